// The picker in every mode, opened by a small screen that receives its results as the app's
// screens do (removing the picker itself), through real touches and the device back key.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "CoreTest.h"
#include "core/BackKey.h"
#include "core/Sel.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"

namespace coretest {
namespace {

using engine::Vec2;

// What a receiver was told, as "closeM v" or "closeM2 mode row".
class PickerScreen : public engine::Scene, public QVSelDelegate {
public:
    static PickerScreen* create() { return engine::createNode<PickerScreen>(); }
    // The screen listens for the back key before a picker is opened on it. If a press got past the
    // picker, "screen back" would show up in the results and break the exact comparisons in the
    // tests.
    bool init() override {
        if (!Scene::init()) return false;
        ulvet::listenForBackKey(this, [this] { results.push_back("screen back"); });
        return true;
    }
    std::string_view typeName() const override { return "PickerScreen"; }

    // The receiver takes the picker down, and does so before it records the result, so a test that
    // sees a result can open the next picker under the same tag straight away.
    void closeM(int v) override {
        removeChildByTag(ScreenTag::PickerPopup, true);
        results.push_back("closeM " + std::to_string(v));
    }
    void closeM2(int mode, int row) override {
        removeChildByTag(ScreenTag::PickerPopup, true);
        results.push_back("closeM2 " + std::to_string(mode) + " " + std::to_string(row));
    }

    // Results pile up in call order across several pickers. Tests either clear the list between
    // steps or compare with the whole history.
    std::vector<std::string> results;
};

class Picker : public CoreTest {
protected:
    // The base set-up has to come first, as it prepares the engine and the shared state used here.
    // The height is kept because the picker's rows hang from the top of the screen, so the tests
    // write positions as h minus a distance.
    void SetUp() override {
        CoreTest::SetUp();
        screen = PickerScreen::create();
        engine::Director::getInstance()->runWithScene(screen);
        h = engine::Director::getInstance()->getVisibleSize().height;
    }

    // Opens the picker as an opener does; `text` makes it the toast form instead.
    Sel* open(int mode, std::optional<std::string> text = {}) {
        Sel* picker = Sel::createScene();
        if (text) {
            picker->SetText(text->c_str(), 1);
        } else {
            picker->SetType(mode);
        }
        picker->setDelegate(screen);
        screen->addChild(picker, 100, ScreenTag::PickerPopup);
        return picker;
    }
    bool pickerShown() const { return screen->getChildByTag(ScreenTag::PickerPopup) != nullptr; }
    std::vector<std::string> results() const { return screen->results; }
    void setWallets(std::vector<std::string> names, std::vector<std::string> symbols = {}) {
        shared().walletCoinCount = static_cast<int>(names.size());
        for (std::size_t i = 0; i < names.size(); ++i) {
            shared().walletNames[i] = names[i];
            shared().walletSymbols[i] = i < symbols.size() ? symbols[i] : "ETH";
        }
    }

    PickerScreen* screen = nullptr;
    float h = 0;
};

using Results = std::vector<std::string>;

// Runs one table of modes through two ways of leaving without a choice. The wanted number depends
// on the mode and is not a common "cancelled" value, so a receiver has to know which picker it
// opened.
TEST_F(Picker, TouchesOutsideTheRowsAndTheBackKeyReportTheModesDismissal) {
    struct Case {
        int mode;
        const char* outsideTouch;  // nullptr: nothing reported, the picker stays
        const char* backKey;
        // When set, mode is just a trace number and the picker is opened with a text instead.
        bool toast = false;
    };
    shared().language = UiLanguage::English;
    // Both display currency modes answer the back key with this value, 3, and so report the choice
    // already in force.
    shared().displayCurrency = 3;
    setWallets({"Bitcoin", "Ether"});
    for (const Case& c : {
             Case{SelMode::AmountShare, "closeM 67", "closeM 67"},
             Case{SelMode::Token, "closeM 254", "closeM 254"},
             Case{SelMode::CallingCode, "closeM 99", "closeM 99"},
             Case{SelMode::Language, "closeM 1", "closeM 1"},
             Case{9, "closeM 1", "closeM 1"},
             Case{SelMode::WalletList, "closeM 10", "closeM 10"},
             Case{12, "closeM 12", "closeM 12"},
             Case{SelMode::DisplayCurrency, nullptr, "closeM 3"},
             Case{SelMode::DisplayCurrencyIcons, nullptr, "closeM 3"},
             Case{0, "closeM 67", "closeM 67", true},
         }) {
        SCOPED_TRACE(c.mode);
        screen->results.clear();
        open(c.mode, c.toast ? std::optional<std::string>("saved") : std::nullopt);
        // The top right corner: no mode puts anything there.
        tapAt(700, h - 20);
        EXPECT_EQ(results(), c.outsideTouch ? Results{c.outsideTouch} : Results{});
        // An outside touch has closed most pickers by now, so a new one is opened for the back
        // key. The display currency modes ignored the touch, and there the key goes to the picker
        // that is still open.
        if (!pickerShown()) open(c.mode, c.toast ? std::optional<std::string>("saved") : std::nullopt);
        screen->results.clear();
        back();
        // The press belongs to the picker: the screen behind it does not act on it too.
        EXPECT_EQ(results(), Results{c.backKey});
        EXPECT_FALSE(pickerShown());
    }
}

TEST_F(Picker, AmountSharePopUpReportsTheRowOrTheCloseButton) {
    shared().language = UiLanguage::Chinese;
    Sel* picker = open(SelMode::AmountShare);
    engine::Node* panel = picker->getChildren().back();
    EXPECT_EQ(panel->debugImage(), "res/exchange/pop.png");
    EXPECT_EQ(panel->getPosition(), Vec2(360, 420));
    EXPECT_EQ(textsBelow(panel), (Results{"교환수량", "5%", "10%", "25%", "50%", "75%", "100%"}));

    // The panel's lower-left corner is the world origin here.
    tapAt(156, 300);
    EXPECT_EQ(results(), Results{"closeM 3"});

    open(SelMode::AmountShare);
    tap("100/@MenuItemSprite");
    open(SelMode::AmountShare);
    tapAt(500, 300);  // the panel's free space
    EXPECT_EQ(results(), (Results{"closeM 3", "closeM 67", "closeM 67"}));
}

TEST_F(Picker, TokenRowsAreTheWalletsByName) {
    setWallets({"Bitcoin", "Ether"});
    shared().coinCount = 2;
    shared().coins[0].name = "Catalogue first";
    shared().coins[1].name = "Catalogue second";
    Sel* picker = open(SelMode::Token);
    engine::Node* panel = picker->getChildren().back();
    EXPECT_EQ(panel->getPosition(), Vec2(360, 20));
    EXPECT_EQ(textsBelow(panel), (Results{"토큰선택", "Bitcoin", "Ether"}));
    tap("100/\"Ether\"");
    EXPECT_EQ(results(), Results{"closeM 1"});

    setWallets({});
    open(SelMode::Token);
    EXPECT_EQ(textsBelow(screen->getChildByTag(ScreenTag::PickerPopup)), Results{"토큰선택"});
    tap("100/@MenuItemSprite");
    EXPECT_EQ(results(), (Results{"closeM 1", "closeM 67"}));
}

TEST_F(Picker, CallingCodesScrollInTheirWindow) {
    shared().language = UiLanguage::English;
    open(SelMode::CallingCode);
    auto* list = findAs<engine::ScrollView>("100/@ScrollView");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getTag(), 99);
    EXPECT_EQ(list->getViewSize(), engine::Size(641, 356));
    EXPECT_EQ(list->getContentSize(), engine::Size(641, 420));
    EXPECT_EQ(list->getPosition(), Vec2(40, h - 918));
    EXPECT_EQ(list->getContentOffset(), Vec2(0, -64));
    EXPECT_EQ(textsBelow(list),
              (Results{"中国 +86", "한국 +82", "Philippines +63", "USA +1", "英国 +44", "日本 +81"}));

    // Row i is centred at world y = h - 918 - 64 + 385 - 70 i.
    const float row1 = h - 918 - 64 + 315;
    tapAt(60, row1);  // inside the list, beside the row
    EXPECT_EQ(results(), Results{});
    tapAt(360, row1);
    EXPECT_EQ(results(), Results{"closeM2 99 1"});

    open(SelMode::CallingCode);
    tapAt(360, h - 1000);  // below the list and its last row
    EXPECT_EQ(results(), (Results{"closeM2 99 1", "closeM 99"}));

    // The last row reaches below the window; its hidden part is outside the list.
    screen->results.clear();
    open(SelMode::CallingCode);
    tapAt(360, h - 950);
    EXPECT_EQ(results(), Results{"closeM 99"});
}

// The check images are read from the picker's direct children in row order. Chinese is the current
// language and its mark is the third. Both a row's text and its check area can be pressed, and
// they report the row through closeM.
TEST_F(Picker, LanguageRowsMarkTheCurrentLanguage) {
    shared().language = UiLanguage::Chinese;
    Sel* picker = open(SelMode::Language);
    std::vector<std::string> checks;
    for (engine::Node* child : picker->getChildren()) {
        if (dynamic_cast<engine::Sprite*>(child)) checks.push_back(child->debugImage());
    }
    EXPECT_EQ(checks, (Results{"res/chkeck-disable.png", "res/chkeck-disable.png", "res/check-abled.png"}));
    tap("100/\"English\"");
    open(SelMode::Language);
    tapAt(620, h - 640);
    EXPECT_EQ(results(), (Results{"closeM 1", "closeM 0"}));
}

// The band is 356 points high. Five rows need 350, so the view shrinks to that and moves up by
// (356 - 350) / 2 = 3. Seven rows need 490, so the view keeps the full height and scrolls.
TEST_F(Picker, WalletListsAreCentredInTheBandAndScrollWhenLong) {
    setWallets({"w0", "w1", "w2", "w3", "w4"});
    open(11);
    auto* five = findAs<engine::ScrollView>("100/@ScrollView");
    ASSERT_NE(five, nullptr);
    EXPECT_EQ(five->getViewSize(), engine::Size(641, 350));
    EXPECT_EQ(five->getPosition(), Vec2(40, h - 918 + 3));
    back();

    setWallets({"w0", "w1", "w2", "w3", "w4", "w5", "w6"});
    open(12);
    auto* seven = findAs<engine::ScrollView>("100/@ScrollView");
    ASSERT_NE(seven, nullptr);
    EXPECT_EQ(seven->getViewSize(), engine::Size(641, 356));
    EXPECT_EQ(seven->getPosition(), Vec2(40, h - 918));
    // Rows go from the bottom up: row i at world y = h - 918 + 35 + 70 i until the list moves.
    drag(Vec2(360, h - 700), Vec2(360, h - 840));
    EXPECT_EQ(results(), Results{"closeM 11"});
    EXPECT_EQ(seven->getContentOffset(), Vec2(0, -134)) << "the drag scrolled, as far as the list goes";
    // Row 6 was centred 455 points above the band's bottom edge, out of view. After the scroll it
    // is at 455 - 134 = 321, inside the 356 points that take touches.
    tapAt(360, h - 918 + 35 + 420 - 134);
    EXPECT_EQ(results(), (Results{"closeM 11", "closeM2 12 6"}));
}

// The four wallets cover the ways to an icon: ETH from the package, DL from a file written to the
// writable folder, and two that fall back to MXR.png, one because its symbol contains path parts
// and one because no image has its name.
TEST_F(Picker, WalletIconsComeOnlyFromSafeSymbols) {
    const std::string png = engine::FileUtils::instance().getStringFromFile("res/coin/ETH.png");
    ASSERT_TRUE(engine::FileUtils::instance().createDirectory(writablePath() + "res/coin"));
    ASSERT_TRUE(engine::FileUtils::instance().writeFileAtomically(writablePath() + "res/coin/DL.png", png));
    setWallets({"a", "b", "c", "d"}, {"ETH", "DL", "../../coin/ETH", "NONE"});
    open(SelMode::WalletList);
    std::vector<std::string> icons;
    // Each icon is the only child of its name label, placed to the left of the text, so it is
    // reached through the label.
    for (const char* name : {"\"a\"", "\"b\"", "\"c\"", "\"d\""}) {
        engine::Node* label = find(std::string("100/") + name);
        ASSERT_NE(label, nullptr);
        ASSERT_EQ(label->getChildrenCount(), 1u);
        EXPECT_EQ(label->getChildren()[0]->getPosition(), Vec2(-30, 18));
        icons.push_back(label->getChildren()[0]->debugImage());
    }
    EXPECT_EQ(icons, (Results{"res/coin/ETH.png", writablePath() + "res/coin/DL.png", "res/coin/MXR.png",
                              "res/coin/MXR.png"}));
}

TEST_F(Picker, DisplayCurrencyChecksReportTheirRow) {
    shared().displayCurrency = 2;
    Sel* plain = open(SelMode::DisplayCurrency);
    EXPECT_EQ(textsBelow(plain), (Results{"KRW", "TAV"}));
    EXPECT_EQ(find("100/\"TAV\"")->getPosition(), Vec2(350, h - 545));
    tapAt(763, h - 430 - 114 * 4);
    EXPECT_EQ(results(), Results{"closeM 4"});

    Sel* icons = open(SelMode::DisplayCurrencyIcons);
    EXPECT_EQ(textsBelow(icons), (Results{"ZEL", "BTC", "ETH", "LTC", "BCH", "ETC", "QTUM"}));
    std::vector<std::string> images;
    for (engine::Node* child : icons->getChildren()) {
        if (dynamic_cast<engine::Sprite*>(child)) images.push_back(child->debugImage());
    }
    ASSERT_EQ(images.size(), 14u);
    EXPECT_EQ(images[1], "res/BTC.png");
    EXPECT_EQ(images[7 + 2], "res/check-abled.png");
    EXPECT_EQ(images[7 + 3], "res/chkeck-disable.png");
}

TEST_F(Picker, TheToastFormShowsItsTextOnItsLine) {
    Sel* toast = open(0, "Copied");
    ASSERT_EQ(toast->getChildrenCount(), 1u) << "the dim layer is replaced";
    engine::Node* cover = toast->getChildByTag(99);
    ASSERT_NE(cover, nullptr);
    engine::Node* band = cover->getChildByTag(99);
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->getPosition(), Vec2(0, h - 830));
    EXPECT_EQ(band->getContentSize(), engine::Size(720, 140));
    EXPECT_EQ(textsBelow(band), Results{"Copied"});
    EXPECT_EQ(toast->mode, 255);
}

}  // namespace
}  // namespace coretest
