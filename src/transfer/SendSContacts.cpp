// The recipient screen's contacts and recent-recipients mode: the recent list and the phone book
// with its search, a typed number on the keypad, the member check of a picked number with the
// server and, for a number outside the service, the pop-up before the transfer.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/ApiReply.h"
#include "core/ApiRequest.h"
#include "core/ContactNumber.h"
#include "core/Delays.h"
#include "core/MemberReply.h"
#include "core/Messages.h"
#include "core/NodeBuilders.h"
#include "core/OpenScreen.h"
#include "core/Palette.h"
#include "core/QV_Header.h"
#include "core/Sel.h"
#include "core/StringTools.h"
#include "core/Texts.h"
#include "core/ValueSets.h"
#include "engine/Director.h"
#include "transfer/ContactRows.h"
#include "transfer/NonMemberPopup.h"
#include "transfer/NumberKeypad.h"
#include "transfer/SendS.h"
#include "transfer/SendS1.h"
#include "transfer/SendS2.h"

using engine::Color4B;
using engine::Vec2;
using ulvet::byLanguage;
using ulvet::replaceRunningScreen;
namespace contacts = ulvet::contacts;

namespace {

using ulvet::palette::kSlate;
constexpr Color4B kLine{229, 232, 235, 255};
using ulvet::kLeftMiddle;
using ulvet::palette::kBlue;
using ulvet::palette::kDarkInk;
constexpr int kMaxSearchCharacters = 50;
// A normalised number is held in 50 bytes: a longer one is refused, never cut.
constexpr std::size_t kLongestNumber = 49;
// pressKey puts a zero byte after the last digit, so typedNumber needs room for at least 12
// characters.
constexpr std::size_t kMaxTypedDigits = 11;
// Together with the limit above, a number of 10 or 11 digits goes to the server.
constexpr std::size_t kShortestTypedNumber = 10;

// The count comes from recentSlots and is not negative, so the cast to an unsigned type cannot
// wrap round.
std::string recentCaption(int language, int count) {
    return contacts::withCount(
        byLanguage(language, "최근송금(%d명)", "Recently(%d person)", "最近汇款（%d人）"),
        static_cast<std::size_t>(count));
}

// Recent slots in use: the count read from the store, bounded by the slots there are.
int recentSlots() {
    // A stored count of -1 gives 0 and one above kMaxRecent gives kMaxRecent, so loops over the
    // recent arrays stay inside them.
    return std::clamp(QV_Header::g()->recentCount, 0, QV_Header::kMaxRecent);
}

// Makes one line for each slot in use. The tag carries the slot, which tapRow gets back by
// subtracting kRecentTagBase; slot 2 starts two row heights down.
contacts::ListLayout recentLayout() {
    const QV_Header* shared = QV_Header::g();
    contacts::ListLayout layout;
    for (int slot = 0; slot < recentSlots(); ++slot) {
        contacts::ListLine line;
        line.name = shared->recentNames[slot];
        line.phone = shared->recentPhones[slot];
        line.tag = contacts::kRecentTagBase + slot;
        line.top = contacts::kRowHeight * static_cast<float>(slot);
        layout.lines.push_back(std::move(line));
        ++layout.rows;
    }
    layout.height = contacts::kRowHeight * static_cast<float>(layout.rows);
    return layout;
}

void addLine(engine::Node* content, float y) {
    engine::LayerColor* line = engine::LayerColor::create(kLine, ulvet::visibleSize().width, 2);
    line->setPosition(Vec2(0, y));
    content->addChild(line);
}

}  // namespace

// Builds the mode from top to bottom: search box, recent list, phone book. The contacts have to be
// read before the two lists, and the height of the recent list decides where the phone book
// starts.
void SendS::buildContactsContent(engine::Node* content) {
    const engine::Size visible = ulvet::visibleSize();
    const float w = visible.width;
    const float h = visible.height;
    QV_Header* shared = QV_Header::g();
    const int language = shared->language;
    const engine::MenuItem::Callback onButton = buttonCallback();

    if (engine::Sprite* background = ulvet::addPicture(content, "res/edit.png", Vec2(w / 2, h - 481))) {
        ulvet::addPictureButton(background, "res/search.png", kSearchButton, Vec2(586, 53), onButton);
    }
    // Centred at x 522 and 400 wide, it takes taps from 322 to 722 and opens the keyboard of the
    // search box.
    ulvet::addInvisibleButton(content, engine::Size(400, 100), kSearchArea, Vec2(522, h - 481), onButton);
    searchBox = engine::EditBox::create(engine::Size(534, 77), "res/editfont.png");
    searchBox->setPosition(Vec2(w / 2 - 40, h - 481));
    searchBox->setFont("Arial", 30);
    searchBox->setFontColor(kDarkInk);
    searchBox->setPlaceHolder("");
    searchBox->setPlaceholderFontSize(30);
    searchBox->setPlaceholderFontColor(ulvet::palette::kMidGrey);
    searchBox->setMaxLength(kMaxSearchCharacters);
    searchBox->setReturnType(engine::EditBox::ReturnType::Done);
    searchBox->setInputMode(engine::EditBox::InputMode::SingleLine);
    // The search that the list shows survives a change of mode, and so does its text.
    searchBox->setText(searchText);
    // Attached after the old text is back in place, so edits reach takeSearchText only from here
    // on.
    searchBox->setDelegate(this);
    content->addChild(searchBox);

    // Must come first: showDeviceNames and a running search both read the contactsDoc that this
    // fills.
    readContactList();
    const int recents = recentSlots();
    // Has to run before recentLayout copies the recent names, or a name changed here would miss
    // the list.
    contacts::showDeviceNames(engine::json::array(contactsDoc.root(), "payload"), shared->recentNames,
                              shared->recentPhones, recents);

    ulvet::addText(content, recentCaption(language, recents), "fonts/2.ttf", 24, kSlate, Vec2(42, h - 615),
                   kLeftMiddle);
    ulvet::addTextButton(
        content, std::string(byLanguage(language, "번호 직접 입력", "Enter a number", "输入号码")),
        "fonts/2.ttf", 24, kBlue, kKeypadButton, Vec2(w - 42, h - 615), Vec2(1, 0.5f), onButton);
    addLine(content, h - 598);
    const float recentHeight = contacts::kRowHeight * static_cast<float>(recents);
    // The view is one row high at most. With three recents the list is three rows high inside that
    // single row; with none the view has no height.
    const float recentView = std::min(recentHeight, contacts::kRowHeight);
    contacts::addContactList(content, engine::Size(w, recentView), Vec2(0, h - 632 - recentView),
                             recentLayout(), contacts::TapArea::WholeRow, onButton);

    // Moves the phone book down by the recent view plus 34. Without recents k is 34: the caption
    // sits at h - 690 and the list's upper edge at 50 + h - 743 - 34 = h - 727, which is 37 below
    // it.
    const float k = recentView + 34;
    addPhoneBook(content, h - (k + 656), Vec2(0, 50), engine::Size(w, h - 743 - k), false);
    addLine(content, h - (k + 639));
}

// Keeps the shared text and the parsed document in step. A picked contact is passed on as an index
// into "payload", which means the same person only while both come from the same text.
void SendS::readContactList() {
    QV_Header* shared = QV_Header::g();
    shared->contactsJson = shared->GetPhoneList();
    contactsDoc = engine::json::parse(ulvet::withoutByteOrderMark(shared->contactsJson));
}

// Shows the whole book in sections, or the matches of searchText while a search is active. The
// caption counts all contacts in the first case and the rows found in the second.
void SendS::addPhoneBook(engine::Node* content, float captionY, Vec2 origin, engine::Size viewSize,
                         bool checkButtons) {
    const QV_Header* shared = QV_Header::g();
    const int language = shared->language;
    const std::size_t all = shared->memberContacts.size() + shared->nonMemberContacts.size();
    contacts::ListLayout layout;
    std::string caption;
    if (searchActive == 0) {
        layout = contacts::sectionedPhoneBook(shared->memberContacts, shared->nonMemberContacts, language);
        caption = contacts::withCount(
            byLanguage(language, "휴대폰 연락처(%d명)", "Contacts(%d person)", "手机联系人（%d人）"), all);
    } else {
        layout = contacts::searchMatches(engine::json::array(contactsDoc.root(), "payload"), all, searchText);
        caption = contacts::withCount(
            byLanguage(language, "검색결과(%d명)", "Search results(%d person)", "搜索结果（%d人）"),
            static_cast<std::size_t>(layout.rows));
    }
    if (engine::Label* label =
            ulvet::addText(content, caption, "fonts/2.ttf", 24, kSlate, Vec2(42, captionY), kLeftMiddle)) {
        // SetSend222 finds the caption and the list by their tags when it replaces them.
        label->setTag(kPhoneBookCaption);
    }
    // The layout is moved away here, so the row count for the caption has to be read before this
    // call.
    contacts::addContactList(content, viewSize, origin, std::move(layout),
                             checkButtons ? contacts::TapArea::CheckButton : contacts::TapArea::WholeRow,
                             buttonCallback(), 0, kPhoneBookList);
}

// Replaces only the caption and the list of the phone book. The search box and the recent list
// stay, so the member can go on typing. The argument is not used.
void SendS::SetSend222(int) {
    engine::Node* content = getChildByTag(ScreenTag::ContentLayer);
    if (!content) return;
    // The old nodes go before new ones with the same tags are added; otherwise a later search by
    // tag could find the wrong one.
    if (content->getChildByTag(kPhoneBookCaption)) content->removeChildByTag(kPhoneBookCaption);
    if (content->getChildByTag(kPhoneBookList)) content->removeChildByTag(kPhoneBookList);
    readContactList();
    const engine::Size visible = ulvet::visibleSize();
    // The caption moves down when there is a recent list above it. On a screen 1280 high with
    // recents it sits at 450, and the list is 380 high from 30 up to 410.
    const float top = recentSlots() >= 1 ? 830 : 711;
    const engine::Size viewSize(visible.width, visible.height - top - 70);
    addPhoneBook(content, visible.height - top, Vec2(0, 30), viewSize, true);
}

// Runs the search through the same tag path as a button, so the mode test and the choice between
// book and matches stay in one place.
void SendS::myInfoCallback1() {
    menuCallback(nullptr, kSearchTag);
}

// Sorts taps by tag range first, rows and then keypad keys, and by single tag after that. A new
// single tag must lie outside both ranges or it would be taken for a row or a key.
void SendS::contactsMenuCallback(engine::Ref*, int tag) {
    if (tag >= contacts::kRowTagBase && tag < ulvet::KeypadTags::FirstKey) {
        tapRow(tag);
        return;
    }
    // Covers twelve keys, numbered 0 to 11 for pressKey.
    if (tag >= ulvet::KeypadTags::FirstKey && tag <= ulvet::KeypadTags::FirstKey + 11) {
        pressKey(tag - ulvet::KeypadTags::FirstKey);
        return;
    }
    engine::Node* content = getChildByTag(ScreenTag::ContentLayer);
    switch (tag) {
        case kSearchTag:
            // A search is started with a delay and may arrive after the mode has changed; it must
            // not put a phone book into the other mode's page.
            if (mode != RecipientMode::Contacts) return;
            // An empty text ends the search and brings the sectioned book back.
            searchActive = searchText.empty() ? 0 : 1;
            SetSend222(0);
            break;
        case kSearchArea:
            if (searchBox) searchBox->openKeyboard();
            break;
        case ulvet::NonMemberPopupTags::OkForRow:
            // recipientIsMember keeps its default of false, since this button belongs to the
            // pop-up for a number outside the service.
            if (SendS1* next = SendS1::createScene()) {
                next->SetSend22(wallet, recipientRef);
                replaceRunningScreen(next);
            }
            break;
        case ulvet::NonMemberPopupTags::OkForTypedNumber:
            openPhoneSend();
            break;
        case ulvet::NonMemberPopupTags::Cancel:
            if (content && content->getChildByTag(ulvet::NonMemberPopupTags::Popup))
                content->removeChildByTag(ulvet::NonMemberPopupTags::Popup);
            // Takes the keypad away with the pop-up. The typed digits stay in typedNumber and show
            // again when the keypad is next opened.
            closeKeypad();
            break;
        case kKeypadButton:
            openKeypad();
            break;
        case ulvet::KeypadTags::Close:
            closeKeypad();
            break;
        case ulvet::KeypadTags::Clear:
            // The number being checked stays the one that opens the next screen.
            if (typedCheckPending_) return;
            // The text and its length have to change together: pressKey writes at the length,
            // while other readers stop at the zero byte.
            std::memset(typedNumber, 0, sizeof typedNumber);
            typedLength = 0;
            showTypedNumber();
            break;
        case ulvet::KeypadTags::Next:
            checkTypedNumber();
            break;
        case ulvet::KeypadTags::CallingCode:
            if (Sel* picker = Sel::createScene()) {
                // The picker answers through its delegate: closeM2 with the chosen row, closeM
                // without one.
                picker->SetType(SelMode::CallingCode);
                picker->setDelegate(this);
                addChild(picker, 100, ScreenTag::PickerPopup);
            }
            break;
        default:
            break;
    }
}

// Keys 0 to 8 give the digits 1 to 9, so key 4 types a 5. Key 10 types 0, key 11 deletes the last
// digit and key 9 does nothing.
void SendS::pressKey(int key) {
    // The number being checked stays the one that opens the next screen.
    if (typedCheckPending_) return;
    // The bound keeps the writes below within 12 characters, whatever typedLength holds.
    const std::size_t length = static_cast<std::size_t>(std::clamp(typedLength, 0, 11));
    if (key == 11) {
        if (length == 0) return;
        typedNumber[length - 1] = '\0';
        typedLength = static_cast<std::int32_t>(length - 1);
    } else if (key == 9) {
        return;
    } else {
        // The eleventh digit goes to index 10 and its zero byte to index 11; a twelfth is ignored.
        if (length >= kMaxTypedDigits) return;
        typedNumber[length] = key == 10 ? '0' : static_cast<char>('1' + key);
        typedNumber[length + 1] = '\0';
        typedLength = static_cast<std::int32_t>(length + 1);
    }
    showTypedNumber();
}

// Looks the label up on each call, because it exists only while the keypad is open. Without a
// keypad the number still changes, just unseen.
void SendS::showTypedNumber() {
    engine::Node* content = getChildByTag(ScreenTag::ContentLayer);
    auto* label = content
                      ? dynamic_cast<engine::Label*>(content->getChildByTag(ulvet::KeypadTags::NumberLabel))
                      : nullptr;
    if (label) label->setString(typedNumber);
}

// Does nothing while a keypad is open, so a second tap cannot stack another one. The label it
// keeps lets closeM2 show a newly picked calling code.
void SendS::openKeypad() {
    engine::Node* content = getChildByTag(ScreenTag::ContentLayer);
    if (!content || keypadOpen()) return;
    callingCodeLabel =
        ulvet::addNumberKeypad(content, callingCode, typedNumber, buttonCallback()).callingCode;
}

// Reads the state from the page itself, so there is no separate flag to fall out of step when the
// page is rebuilt.
bool SendS::keypadOpen() const {
    const engine::Node* content = getChildByTag(ScreenTag::ContentLayer);
    return content && content->getChildByTag(ulvet::KeypadTags::Panel);
}

void SendS::closeKeypad() {
    ulvet::removeNumberKeypad(getChildByTag(ScreenTag::ContentLayer));
    // The label belongs to the keypad just removed, so the pointer must not outlive it.
    callingCodeLabel = nullptr;
}

// Turns a row's tag into recipientRef and a phone number, then asks the server about the number. A
// phone-book row becomes its index, the tag less kRowTagBase; a recent row keeps the whole tag,
// which tells the two kinds apart later.
void SendS::tapRow(int tag) {
    // The reply is matched with recipientRef, so another row must not replace it while a check is
    // out.
    if (checkPending) return;
    QV_Header* shared = QV_Header::g();
    std::string phone;
    if (tag < contacts::kRecentTagBase) {
        recipientRef = tag - contacts::kRowTagBase;
        // Parsed again from the shared text, as the next screen looks the same index up there.
        contactsDoc = engine::json::parse(ulvet::withoutByteOrderMark(shared->contactsJson));
        phone = contacts::contactField(contactsDoc, recipientRef, "phone");
    } else {
        const int slot = tag - contacts::kRecentTagBase;
        // Leaves before recipientRef changes, so a tap on an unused slot keeps the earlier choice.
        if (!contacts::recentSlotInUse(slot)) return;
        recipientRef = tag;
        phone = shared->recentPhones[slot];
    }
    if (!ulvet::isOnePhoneNumber(phone)) {
        // Checked, it would be the calling code alone or two numbers in one: nobody to send to.
        ulvet::showMessage({});
        return;
    }
    // Holds whether a request really started; when none did, the rows stay usable.
    checkPending =
        sendMemberCheck(ulvet::normaliseContactNumber(phone, shared->countryCode), kRowCheckRequest);
}

// Asks about the number on the keypad. Nine digits only bring the message, ten go to the server,
// and until the reply comes the keys and Clear are locked.
void SendS::checkTypedNumber() {
    if (typedCheckPending_) return;
    if (static_cast<std::size_t>(typedLength) < kShortestTypedNumber) {
        ulvet::showMessage({});
        return;
    }
    typedCheckPending_ = sendMemberCheck(
        ulvet::normaliseContactNumber(typedNumber, QV_Header::g()->countryCode), kTypedCheckRequest);
}

// Used for both a tapped row and a typed number. The result says whether a request is out, and the
// callers store it as their waiting flag.
bool SendS::sendMemberCheck(const std::string& number, int tag) {
    if (number.size() > kLongestNumber) {
        ulvet::showMessage({});
        return false;
    }
    const std::optional<std::string> body =
        ulvet::formatFormBody("token=%s&media=mobile&ids=%s", {QV_Header::g()->token, number});
    // The tag serves twice: sent along, it tells the reply handler which check was answered;
    // captured, it picks the waiting flag to clear.
    return ulvet::sendApiRequest(
        this,
        [this, tag](engine::HttpClient* client, engine::HttpResponse* response) {
            // Whatever the reply, its button may ask again.
            (tag == kRowCheckRequest ? checkPending : typedCheckPending_) = false;
            HttpRequestCompleted(client, response);
        },
        "checkJoin", std::to_string(tag), body);
}

// A member picked from a row goes on to SendS1, a typed member number to SendS2, and a number that
// is not a member's gets the pop-up first.
void SendS::HttpRequestCompleted(engine::HttpClient*, engine::HttpResponse* response) {
    const ulvet::ApiReply reply = ulvet::ApiReply::open(this, response);
    if (!reply.succeeded()) return;
    const int tag = reply.tag();
    if (tag != kRowCheckRequest && tag != kTypedCheckRequest) return;
    // A member who left this screen, or its contacts mode, meanwhile is not taken back to a transfer.
    if (engine::Director::getInstance()->getRunningScene() != this || mode != RecipientMode::Contacts) return;
    const bool member = ulvet::isMemberAnswer(reply.payload());
    if (member && tag == kRowCheckRequest) {
        if (SendS1* next = SendS1::createScene()) {
            // Set before SetSend22, because that call builds the page.
            next->recipientIsMember = true;
            next->SetSend22(wallet, recipientRef);
            replaceRunningScreen(next);
        }
        return;
    }
    if (member) {
        // Only the typed number is left here, as a row with a member has returned above.
        openPhoneSend();
        return;
    }
    showNonMemberPopup(tag);
}

// Chooses the name to show by the kind of check: the number itself when typed, otherwise the
// stored name of the recent slot or of the contact. A slot no longer in use leaves the name empty.
void SendS::showNonMemberPopup(int tag) {
    engine::Node* content = getChildByTag(ScreenTag::ContentLayer);
    if (!content) return;
    std::string name;
    if (tag == kTypedCheckRequest) {
        name = ulvet::normaliseContactNumber(std::string(callingCode) + typedNumber,
                                             QV_Header::g()->countryCode);
    } else if (recipientRef >= contacts::kRecentTagBase) {
        const int slot = recipientRef - contacts::kRecentTagBase;
        if (contacts::recentSlotInUse(slot)) name = QV_Header::g()->recentNames[slot];
    } else {
        name = contacts::contactField(contactsDoc, recipientRef, "name");
    }
    // A pop-up still open is replaced, so that Cancel, which removes one, leaves none behind.
    if (content->getChildByTag(ulvet::NonMemberPopupTags::Popup))
        content->removeChildByTag(ulvet::NonMemberPopupTags::Popup);
    const engine::MenuItem::Callback onButton = buttonCallback();
    // The OK tag remembers where the number came from, since a row continues in SendS1 and a typed
    // number in SendS2.
    ulvet::addNonMemberPopup(content, name,
                             tag == kTypedCheckRequest ? ulvet::NonMemberPopupTags::OkForTypedNumber
                                                       : ulvet::NonMemberPopupTags::OkForRow,
                             onButton);
}

// Hands over the digits and the calling code separately; SendS2 joins them itself for display and
// for the request.
void SendS::openPhoneSend() {
    if (SendS2* next = SendS2::createScene()) {
        next->SetSend22(wallet, typedNumber, callingCode);
        replaceRunningScreen(next);
    }
}

void SendS::closeM(int) {
    removeChildByTag(ScreenTag::PickerPopup);
}

// Closes the picker whatever the row is. A row outside the table leaves the calling code as it
// was.
void SendS::closeM2(int, int row) {
    removeChildByTag(ScreenTag::PickerPopup);
    if (row < 0 || row >= static_cast<int>(CallingCodeTable.size())) return;
    // Writes digits without a plus sign, so 82 becomes "82", the form SendS2 compares with.
    std::snprintf(callingCode, sizeof callingCode, "%d",
                  CallingCodeTable[static_cast<std::size_t>(row)].code);
    // The label goes with the keypad: a picker answer after it closed only keeps the code.
    if (!callingCodeLabel || !keypadOpen()) return;
    callingCodeLabel->setString(callingCode);
    if (auto* button = dynamic_cast<engine::MenuItemLabel*>(callingCodeLabel->getParent())) {
        // The new code may be wider or narrower than the old one, so the button is fitted to its
        // label again.
        button->updateSizeFromLabel();
    }
}

void SendS::editBoxTextChanged(engine::EditBox* box, const std::string& text) {
    takeSearchText(box, text);
}

// Takes the final text as well, so the list matches the box once editing ends.
void SendS::editBoxReturn(engine::EditBox* box) {
    if (box) takeSearchText(box, box->getText());
}

// Ignores other boxes and the other mode. The text is stored at once and the search follows 0.1 s
// later; it reads searchText when it runs, so even a search queued by an earlier letter uses the
// newest text.
void SendS::takeSearchText(engine::EditBox* box, const std::string& text) {
    if (mode != RecipientMode::Contacts || !box || box != searchBox) return;
    searchText = text;
    ulvet::runAfter(this, 0.1f, [this] { myInfoCallback1(); });
}
