#include "settings/MyPage.h"

#include <algorithm>
#include <memory>
#include <unordered_set>
#include <utility>

#include "core/BackKey.h"
#include "core/ContactNumber.h"
#include "core/Delays.h"
#include "core/HeaderBar.h"
#include "core/Messages.h"
#include "core/NodeBuilders.h"
#include "core/OpenScreen.h"
#include "core/Palette.h"
#include "core/QV_Header.h"
#include "core/ScrollMenu.h"
#include "core/StringTools.h"
#include "core/Texts.h"
#include "core/ValueSets.h"
#include "core/WindowedRows.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/UserDefault.h"
#include "settings/Help.h"

using engine::Color4B;
using engine::Vec2;
using ulvet::addText;
using ulvet::palette::kBlack;
using ulvet::palette::kWhite;

namespace {

constexpr Color4B kInviteBlue{0, 110, 183, 255};
using ulvet::palette::kSlate;
constexpr Color4B kPhoneGrey{86, 86, 86, 255};
using ulvet::palette::kDarkInk;
constexpr Color4B kPlaceholderGrey{160, 160, 160, 255};
using ulvet::kLeftMiddle;
constexpr const char* kFont = "fonts/2.ttf";
constexpr const char* kInvitedKey = "Already";
constexpr int kBackTag = 0;
constexpr int kSearchLength = 50;
constexpr float kSearchDelay = 0.1f;
constexpr float kListBottom = 220;

std::string countText(bool search, std::size_t shown) {
    const std::string count = std::to_string(shown);
    if (search)
        return std::string(ulvet::uiText("검색결과(" + count + "명)", "Search results (" + count + " person)",
                                         "搜索结果（" + count + "人）"));
    return std::string(ulvet::uiText("휴대폰 연락처(" + count + "명)", "Contacts(" + count + " person)",
                                     "手机联系人（" + count + "人）"));
}

// The number an invitation is texted to: the phone without dashes and, on a Korean device only, a
// single leading character before a "82" dropped. No calling code is added. Numbers are compared
// and stored in this form, so one number written with and without dashes is one number.
std::string textedNumber(std::string phone, bool koreanDevice) {
    ReplaceString(phone, "-", "");
    if (koreanDevice) ulvet::cutBeforeKoreanCode(phone);
    return phone;
}

// The invited numbers in the texted form: entries stored by earlier versions hold the phone as the
// contact list wrote it.
std::unordered_set<std::string> textedForms(const std::vector<std::string>& invited, bool koreanDevice) {
    std::unordered_set<std::string> numbers;
    for (const std::string& entry : invited) numbers.insert(textedNumber(entry, koreanDevice));
    return numbers;
}

// The pictures every row shows, looked up once per list: rows are built again and again as the list
// scrolls, and each would otherwise ask the package and the texture cache for the same files.
struct RowPictures {
    engine::RefPtr<engine::SpriteFrame> icon;
    engine::RefPtr<engine::SpriteFrame> unticked;
    engine::RefPtr<engine::SpriteFrame> ticked;

    RowPictures()
        : icon(ulvet::pictureFrame("res/send/fr.png")),
          unticked(ulvet::pictureFrame("res/agree/chk-btn.png")),
          ticked(ulvet::pictureFrame("res/agree/chk-btn-on.png")) {}

    // A face of the check box: the picture, pressed as the other one.
    engine::MenuItemSprite* checkFace(bool on) const {
        // Both faces need both pictures. With one missing, buildList gives the contacts no check
        // box.
        if (!unticked || !ticked) return nullptr;
        return engine::MenuItemSprite::create(
            engine::Sprite::createWithSpriteFrame((on ? ticked : unticked).get()),
            engine::Sprite::createWithSpriteFrame((on ? unticked : ticked).get()));
    }
};

}  // namespace

struct MyPage::ListRows {
    std::vector<rapidjson::SizeType> shown;
    std::unordered_set<std::string> invited;
    bool koreanDevice = false;
    RowPictures pictures;
};

engine::Scene* MyPage::createScene() {
    return engine::createNode<MyPage>();
}

bool MyPage::init() {
    if (!Scene::init()) return false;
    emptySelection();
    invitedText = engine::UserDefault::instance().getStringForKey(kInvitedKey, "");
    invitedNumbers = tokenize_getline(invitedText, ',');

    const engine::Size visible = ulvet::visibleSize();
    const float w = visible.width;
    const float h = visible.height;
    const bool english = QV_Header::g()->language == UiLanguage::English;
    const auto onButton = [this](engine::Ref* sender) {
        if (auto* node = dynamic_cast<engine::Node*>(sender)) menuCallback(sender, node->getTag());
    };
    const std::string title(ulvet::uiText("친구 초대", "Invite friends", "邀请好友"));

    auto* content = engine::LayerColor::create(kWhite, w, h);
    ulvet::addPicture(content, "res/bg.png", Vec2(w / 2, h / 2));
    ulvet::addHeaderBar(content,
                        {.backTag = kBackTag,
                         .title = ulvet::HeaderTitle{.text = title,
                                                     .size = english ? 34.0f : 42.5f,
                                                     .colour = kBlack,
                                                     .position = Vec2(w / 2, 70)}},
                        onButton);
    addText(content, title, kFont, english ? 34.0f : 38.0f, kInviteBlue, Vec2(42, h - 206), kLeftMiddle);
    addText(content,
            std::string(ulvet::uiText("(한 번에 10명씩 초대가능)", "(You can invite 10 people at a time)",
                                      "（每次可邀请10位好友）")),
            kFont, 24, kInviteBlue, Vec2(english ? 275.0f : 195.0f, h - 206), kLeftMiddle);
    if (engine::Sprite* bar = ulvet::addPicture(content, "res/send/Sback.png", Vec2(522, h - 267))) {
        ulvet::addPictureButton(bar, "res/zoom.png", kSearchIconTag, Vec2(320, 29), onButton);
    }
    ulvet::addInvisibleButton(content, engine::Size(400, 100), kSearchAreaTag, Vec2(522, h - 267), onButton);
    engine::EditBox* box = engine::EditBox::create(engine::Size(273, 57), "res/send/SbackE.png");
    box->setPosition(Vec2(507, h - 267));
    box->setFont("Arial", 30);
    box->setFontColor(kDarkInk);
    box->setPlaceHolder("");
    box->setPlaceholderFont("Arial", 30);
    box->setPlaceholderFontColor(kPlaceholderGrey);
    box->setMaxLength(kSearchLength);
    box->setReturnType(engine::EditBox::ReturnType::Done);
    box->setInputMode(engine::EditBox::InputMode::SingleLine);
    box->setDelegate(this);
    content->addChild(box);
    searchBox = box;
    if (engine::MenuItemSprite* invite =
            ulvet::pictureButton("res/b1.png", [this](engine::Ref* sender) { menuCloseCallback(sender); })) {
        invite->setPosition(Vec2(w / 2, 141));
        content->addChild(ulvet::menuAtOrigin(invite));
    }
    addText(content, std::string(ulvet::uiText("초대하기", "Invite", "邀请")), kFont, 43, kWhite,
            Vec2(w / 2, 141));
    addChild(content, 0, ScreenTag::ContentLayer);
    buildList(Build::First);

    ulvet::listenForBackKey(this, [this] { menuCallback(nullptr, kBackTag); });
    return true;
}

void MyPage::editBoxTextChanged(engine::EditBox*, const std::string& text) {
    // Stored before the delay starts: typing "a" and then "ab" within 0.1 s runs two searches,
    // both for "ab".
    searchText = text;
    // Each change searches on its own, with the text as it is when the search runs.
    ulvet::runAfter(this, kSearchDelay, [this] { myInfoCallback1(); });
}

void MyPage::editBoxReturn(engine::EditBox* box) {
    // The return key counts as one more change, so the search runs again with the box's final
    // text.
    editBoxTextChanged(box, box->getText());
}

void MyPage::scrollViewDidScroll(engine::ScrollView* view) {
    // The contact list builds the rows that scroll near its window.
    if (auto* rows = view ? dynamic_cast<ulvet::WindowedRows*>(view->getContainer()) : nullptr)
        rows->scrollViewDidScroll(view);
}
void MyPage::scrollViewDidZoom(engine::ScrollView*) {}

void MyPage::myInfoCallback1() {
    menuCallback(nullptr, kSearchTag);
}

void MyPage::menuCallback(engine::Ref* sender, int tag) {
    switch (tag) {
        case kBackTag:
            ulvet::replaceRunningScreen(Help::createScene());
            return;
        case kSearchTag:
            buildList(Build::Search);
            return;
        case kSearchAreaTag:
            if (engine::EditBox* box = searchBox.get()) box->openKeyboard();
            return;
        default:
            if (tag >= kCheckBase) tick(sender, tag);
            return;
    }
}

// The reference points into contactsDoc. It must not be kept across buildList, which may put a
// newly parsed document there.
const engine::json::Value& MyPage::contacts() const {
    return engine::json::array(contactsDoc.root(), "payload");
}

// Slots are searched from the front, so asking for tag 0 gives the first free one; -1 means no
// slot has the tag.
int MyPage::slotOf(int tag) const {
    for (int slot = 0; slot < kSlots; ++slot) {
        if (selectedTags[slot] == tag) return slot;
    }
    return -1;
}

void MyPage::emptySelection() {
    selectedTags.fill(0);
    selectedNumbers.fill({});
    selectedCount = 0;
}

std::string MyPage::numberOf(std::size_t index, bool koreanDevice) const {
    const engine::json::Value& list = contacts();
    if (index >= list.Size()) return {};
    return textedNumber(engine::json::text(list[static_cast<rapidjson::SizeType>(index)], "phone"),
                        koreanDevice);
}

void MyPage::followSelection(bool koreanDevice) {
    const std::size_t size = contacts().Size();
    std::array<std::int32_t, kSlots> followed{};
    const auto taken = [&](std::int32_t tag) {
        return std::find(followed.begin(), followed.end(), tag) != followed.end();
    };
    // First the slots whose contact kept its place and number, then the others, each to the first
    // contact with its number that no slot holds yet.
    for (int slot = 0; slot < kSlots; ++slot) {
        const std::int32_t tag = selectedTags[slot];
        if (tag < kCheckBase) continue;
        if (numberOf(static_cast<std::size_t>(tag - kCheckBase), koreanDevice) == selectedNumbers[slot])
            followed[slot] = tag;
    }
    for (int slot = 0; slot < kSlots; ++slot) {
        if (selectedTags[slot] < kCheckBase || followed[slot] != 0) continue;
        for (std::size_t i = 0; i < size && followed[slot] == 0; ++i) {
            const auto tag = static_cast<std::int32_t>(kCheckBase + i);
            if (!taken(tag) && numberOf(i, koreanDevice) == selectedNumbers[slot]) followed[slot] = tag;
        }
    }
    selectedCount = 0;
    for (int slot = 0; slot < kSlots; ++slot) {
        selectedTags[slot] = followed[slot];
        if (followed[slot] == 0) {
            selectedNumbers[slot].clear();
        } else {
            ++selectedCount;
        }
    }
}

void MyPage::buildList(Build build) {
    QV_Header* shared = QV_Header::g();
    engine::Node* content = getChildByTag(ScreenTag::ContentLayer);
    if (!content) return;
    content->removeChildByTag(kCountLabel);
    content->removeChildByTag(kContactList);

    shared->contactsJson = shared->GetPhoneList();
    engine::json::ParseResult parsed = engine::json::parse(ulvet::withoutByteOrderMark(shared->contactsJson));
    // A list that is not JSON leaves the last one read.
    if (parsed.ok()) contactsDoc = std::move(parsed);
    const bool koreanDevice = ulvet::onKoreanDevice();
    followSelection(koreanDevice);

    const engine::json::Value& list = contacts();
    const bool searching = build == Build::Search && !searchText.empty();
    std::vector<rapidjson::SizeType> shown;
    shown.reserve(list.Size());
    for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
        if (searching) {
            const std::string name = engine::json::text(list[i], "name");
            const std::string phone = engine::json::text(list[i], "phone");
            if (name.find(searchText) == std::string::npos && phone.find(searchText) == std::string::npos)
                continue;
        }
        shown.push_back(i);
    }

    const engine::Size visible = ulvet::visibleSize();
    const float w = visible.width;
    const float h = visible.height;
    if (engine::Label* count = addText(content, countText(searching, shown.size()), kFont, 24, kSlate,
                                       Vec2(42, h - 267), kLeftMiddle)) {
        count->setTag(kCountLabel);
    }

    // What the rows need when they are built, as the list scrolls: the shown contacts, the invited
    // numbers in their texted form and the pictures, each found once per list.
    auto rows = std::make_shared<ListRows>();
    rows->shown = std::move(shown);
    rows->invited = textedForms(invitedNumbers, koreanDevice);
    rows->koreanDevice = koreanDevice;
    ulvet::LineTops lines{
        .tops = {}, .height = kRowHeight * static_cast<float>(rows->shown.size()), .tallestLine = kRowHeight};
    lines.tops.reserve(rows->shown.size());
    for (std::size_t n = 0; n < rows->shown.size(); ++n)
        lines.tops.push_back(kRowHeight * static_cast<float>(n));
    const float viewHeight = h - (build == Build::AfterBatch ? 520 : 530);
    ulvet::WindowedRows::addList(
        content, engine::Size(w, viewHeight), Vec2(0, kListBottom), std::move(lines),
        [this, rows](ulvet::WindowedRows& built, std::size_t n) { return buildRow(built, *rows, n); }, this,
        0, kContactList);
}

ulvet::WindowedRows::Line MyPage::buildRow(ulvet::WindowedRows& list, const ListRows& rows, std::size_t n) {
    const auto index = rows.shown[n];
    const engine::json::Value& contact = contacts()[index];
    const float w = ulvet::visibleSize().width;
    const float top = list.contentHeight() - kRowHeight * static_cast<float>(n);
    const std::string phone = engine::json::text(contact, "phone");

    engine::Node* row = engine::Node::create();
    row->setPosition(Vec2(0, top - kRowHeight));
    row->setContentSize(engine::Size(w, kRowHeight));
    ulvet::addPicture(row, rows.pictures.icon.get(), Vec2(77, kRowHeight - 60));
    addText(row, engine::json::text(contact, "name"), kFont, 36, kBlack, Vec2(139, kRowHeight - 42),
            kLeftMiddle);
    addText(row, phone, kFont, 24, kPhoneGrey, Vec2(139, kRowHeight - 80), kLeftMiddle);
    row->addChild(engine::LayerColor::create(kWhite, w, 2));
    list.addChild(row);

    // Neither invited before nor a member the sync found (compared whole, as the host writes it).
    // The members are read as the row is built: a sync that ends while the page is up adds to them.
    // A phone without a digit, or with two numbers in one, reaches nobody.
    const std::string number = textedNumber(phone, rows.koreanDevice);
    if (!ulvet::isOnePhoneNumber(number) || rows.invited.contains(number)) return {.visual = row};
    for (const _J_MYPHONELIST& member : QV_Header::g()->memberContacts) {
        if (member.phone == phone) return {.visual = row};
    }
    engine::MenuItemSprite* off = rows.pictures.checkFace(false);
    engine::MenuItemSprite* on = rows.pictures.checkFace(true);
    if (!off || !on) return {.visual = row};
    auto* box = engine::MenuItemToggle::createWithCallback(
        [this](engine::Ref* sender) {
            if (auto* node = dynamic_cast<engine::Node*>(sender)) menuCallback(sender, node->getTag());
        },
        off, on, nullptr);
    const int tag = kCheckBase + static_cast<int>(index);
    box->setTag(tag);
    box->setPosition(Vec2(657, top - 63));
    // The contacts chosen show ticked, also after a search or a scroll that built their row anew.
    if (slotOf(tag) >= 0) box->setSelectedIndex(1);
    list.menu()->addChild(box);
    return {.visual = row, .tap = box};
}

void MyPage::tick(engine::Ref* sender, int tag) {
    auto* box = dynamic_cast<engine::MenuItemToggle*>(sender);
    const int held = slotOf(tag);
    const bool ticked = box ? box->getSelectedIndex() == 1 : held < 0;
    if (ticked) {
        if (held >= 0) return;
        if (selectedCount >= kSlots) {
            if (box) box->setSelectedIndex(0);
            ulvet::showMessage(ulvet::uiText("한 번에 10명씩 초대가능합니다.",
                                             "You can invite 10 people at a time.", "每次可邀请10位好友。"),
                               ulvet::confirmTitle(QV_Header::g()->language));
            return;
        }
        const int slot = slotOf(0);
        if (slot < 0) return;
        selectedTags[slot] = tag;
        selectedNumbers[slot] = numberOf(static_cast<std::size_t>(tag - kCheckBase), ulvet::onKoreanDevice());
        ++selectedCount;
        return;
    }
    if (held < 0) return;
    selectedTags[held] = 0;
    selectedNumbers[held].clear();
    if (selectedCount > 0) --selectedCount;
}

void MyPage::menuCloseCallback(engine::Ref*) {
    if (selectedCount < 1) return;
    QV_Header* shared = QV_Header::g();
    // Each number once, also when two contacts share it, and none invited before.
    std::unordered_set<std::string> invited = textedForms(invitedNumbers, ulvet::onKoreanDevice());
    const std::string sender = shared->GetMyPhoneNum(true);
    int sent = 0;
    for (int slot = 0; slot < kSlots; ++slot) {
        const std::string& number = selectedNumbers[slot];
        if (selectedTags[slot] < kCheckBase || number.empty() || invited.contains(number)) continue;
        // Only a number the host was handed is kept as invited: without a link, or with one too
        // long for the message, nobody is texted.
        if (!shared->SendSMSInvite(number.c_str(), shared->myInfo.inviteUrl.c_str(), sender.c_str()))
            continue;
        invited.insert(number);
        invitedNumbers.push_back(number);
        ++sent;
    }
    if (sent == 0) {
        // Nothing went out: the choice stays, and the page says that something is wrong.
        ulvet::showMessage({});
        return;
    }

    invitedText.clear();
    for (std::size_t i = 0; i < invitedNumbers.size(); ++i) {
        if (i) invitedText += ',';
        invitedText += invitedNumbers[i];
    }
    engine::UserDefault& settings = engine::UserDefault::instance();
    settings.setStringForKey(kInvitedKey, invitedText);
    settings.flush();

    emptySelection();
    buildList(Build::AfterBatch);
    ulvet::showMessage(ulvet::uiText("초대 메세지를 발송하였습니다.",
                                     "Your invitation message has been sent.", "您的邀请信息已发送。。"));
}
