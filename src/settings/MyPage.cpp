#include "settings/MyPage.h"

#include <unordered_set>
#include <utility>

#include "core/BackKey.h"
#include "core/Delays.h"
#include "core/HeaderBar.h"
#include "core/Messages.h"
#include "core/NodeBuilders.h"
#include "core/Palette.h"
#include "core/QV_Header.h"
#include "core/ScrollMenu.h"
#include "core/StringTools.h"
#include "core/Texts.h"
#include "core/ValueSets.h"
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
using ulvet::palette::kClear;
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
// single leading character before a "82" dropped. No calling code is added.
std::string smsNumber(std::string phone) {
    ReplaceString(phone, "-", "");
    const std::string country = QV_Header::g()->GetCountry();
    if (country == "kr" || country == "KR") {
        const std::size_t at = phone.find("82");
        if (at == 0 || at == 1) phone.erase(0, at);
    }
    return phone;
}

// The pictures every row shows, looked up once per list: a list of thousands of rows would
// otherwise ask the package and the texture cache for the same three files thousands of times.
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
        if (!unticked || !ticked) return nullptr;
        return engine::MenuItemSprite::create(
            engine::Sprite::createWithSpriteFrame((on ? ticked : unticked).get()),
            engine::Sprite::createWithSpriteFrame((on ? unticked : ticked).get()));
    }
};

}  // namespace

engine::Scene* MyPage::createScene() {
    return engine::createNode<MyPage>();
}

bool MyPage::init() {
    if (!Scene::init()) return false;
    selectedTags.fill(0);
    selectedPhones.fill({});
    selectedCount = 0;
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
    searchText = text;
    // Each change searches on its own, with the text as it is when the search runs.
    ulvet::runAfter(this, kSearchDelay, [this] { myInfoCallback1(); });
}

void MyPage::editBoxReturn(engine::EditBox* box) {
    editBoxTextChanged(box, box->getText());
}

void MyPage::scrollViewDidScroll(engine::ScrollView*) {}
void MyPage::scrollViewDidZoom(engine::ScrollView*) {}

void MyPage::myInfoCallback1() {
    menuCallback(nullptr, kSearchTag);
}

void MyPage::menuCallback(engine::Ref* sender, int tag) {
    switch (tag) {
        case kBackTag:
            engine::Director::getInstance()->replaceScene(Help::createScene());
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

const engine::json::Value& MyPage::contacts() const {
    return engine::json::array(contactsDoc.root(), "payload");
}

int MyPage::slotOf(int tag) const {
    for (int slot = 0; slot < kSlots; ++slot) {
        if (selectedTags[slot] == tag) return slot;
    }
    return -1;
}

bool MyPage::isSelected(int tag, const std::string& phone) const {
    const int slot = slotOf(tag);
    return slot >= 0 && selectedPhones[slot] == phone;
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

    // Compared whole, byte for byte: the invited numbers as stored and the members the sync found.
    std::unordered_set<std::string_view> excluded(invitedNumbers.begin(), invitedNumbers.end());
    for (const _J_MYPHONELIST& member : shared->memberContacts) excluded.insert(member.phone);

    const float viewHeight = h - (build == Build::AfterBatch ? 520 : 530);
    const float height = kRowHeight * static_cast<float>(shown.size());
    auto* rows = engine::LayerColor::create(kClear, w, height);
    engine::ScrollView* view = ulvet::addListFromTop(
        content, engine::Size(w, viewHeight), Vec2(0, kListBottom), rows, height, this, 0, kContactList);
    const RowPictures pictures;
    // One menu holds every check box: a list of thousands of contacts would otherwise register
    // thousands of touch listeners, each removed one by one when the list is rebuilt. Hit tests do
    // not clip: only a box inside the list's window ticks.
    ScrollMenu* boxes = ScrollMenu::create(nullptr);
    boxes->setPosition(Vec2(0, 0));
    boxes->setActiveArea(view);
    for (std::size_t n = 0; n < shown.size(); ++n) {
        const engine::json::Value& contact = list[shown[n]];
        const float top = height - kRowHeight * static_cast<float>(n);
        const std::string phone = engine::json::text(contact, "phone");
        ulvet::addPicture(rows, pictures.icon.get(), Vec2(77, top - 60));
        addText(rows, engine::json::text(contact, "name"), kFont, 36, kBlack, Vec2(139, top - 42),
                kLeftMiddle);
        addText(rows, phone, kFont, 24, kPhoneGrey, Vec2(139, top - 80), kLeftMiddle);
        if (!excluded.contains(phone)) {
            const int tag = kCheckBase + static_cast<int>(shown[n]);
            engine::MenuItemSprite* off = pictures.checkFace(false);
            engine::MenuItemSprite* on = pictures.checkFace(true);
            if (off && on) {
                auto* box = engine::MenuItemToggle::createWithCallback(
                    [this](engine::Ref* sender) {
                        if (auto* node = dynamic_cast<engine::Node*>(sender))
                            menuCallback(sender, node->getTag());
                    },
                    off, on, nullptr);
                box->setTag(tag);
                box->setPosition(Vec2(657, top - 63));
                // A search shows the contacts already chosen ticked; a slot whose contact has
                // another number now is not this contact's, and the batch will skip it.
                if (isSelected(tag, phone)) box->setSelectedIndex(1);
                boxes->addChild(box);
            }
        }
        auto* separator = engine::LayerColor::create(kWhite, w, 2);
        separator->setPosition(Vec2(0, top - kRowHeight));
        rows->addChild(separator);
    }
    rows->addChild(boxes);
}

void MyPage::tick(engine::Ref* sender, int tag) {
    auto* box = dynamic_cast<engine::MenuItemToggle*>(sender);
    const engine::json::Value& list = contacts();
    const auto index = static_cast<rapidjson::SizeType>(tag - kCheckBase);
    const std::string phone = index < list.Size() ? engine::json::text(list[index], "phone") : std::string();
    const bool ticked = box ? box->getSelectedIndex() == 1 : !isSelected(tag, phone);
    if (ticked) {
        const int held = slotOf(tag);
        if (held >= 0) {
            // The slot was taken for the contact this place of the phone book held before it
            // changed: it now stands for the contact ticked here.
            selectedPhones[held] = phone;
            return;
        }
        if (selectedCount >= kSlots) {
            if (box) box->setSelectedIndex(0);
            ulvet::showMessage(ulvet::uiText("한 번에 10명씩 초대가능합니다.",
                                             "You can invite 10 people at a time.", "每次可邀请10位好友。"),
                               ulvet::uiText("확인", "Confirm", "确定"));
            return;
        }
        const int slot = slotOf(0);
        if (slot < 0) return;
        selectedTags[slot] = tag;
        selectedPhones[slot] = phone;
        ++selectedCount;
        return;
    }
    const int slot = slotOf(tag);
    if (slot < 0) return;
    selectedTags[slot] = 0;
    selectedPhones[slot].clear();
    if (selectedCount > 0) --selectedCount;
}

bool MyPage::mayInvite(const std::string& phone) const {
    for (const std::string& invited : invitedNumbers) {
        if (invited == phone) return false;
    }
    return true;
}

void MyPage::menuCloseCallback(engine::Ref*) {
    if (selectedCount < 1) return;
    QV_Header* shared = QV_Header::g();
    const engine::json::Value& list = contacts();
    const std::string sender = shared->GetMyPhoneNum(true);
    for (int slot = 0; slot < kSlots; ++slot) {
        const int tag = selectedTags[slot];
        if (tag <= 0) continue;
        const auto index = static_cast<rapidjson::SizeType>(tag - kCheckBase);
        if (tag < kCheckBase || index >= list.Size()) continue;
        const std::string phone = engine::json::text(list[index], "phone");
        // The list changed since the tick, or the number was invited meanwhile: nobody is texted
        // who was not chosen, and nobody twice.
        if (phone != selectedPhones[slot] || !mayInvite(phone)) continue;
        invitedNumbers.push_back(phone);
        shared->SendSMSInvite(smsNumber(phone).c_str(), shared->myInfo.inviteUrl.c_str(), sender.c_str());
    }

    invitedText.clear();
    for (std::size_t i = 0; i < invitedNumbers.size(); ++i) {
        if (i) invitedText += ',';
        invitedText += invitedNumbers[i];
    }
    engine::UserDefault& settings = engine::UserDefault::instance();
    settings.setStringForKey(kInvitedKey, invitedText);
    settings.flush();

    selectedTags.fill(0);
    selectedPhones.fill({});
    selectedCount = 0;
    buildList(Build::AfterBatch);
    ulvet::showMessage(ulvet::uiText("초대 메세지를 발송하였습니다.",
                                     "Your invitation message has been sent.", "您的邀请信息已发送。。"));
}
