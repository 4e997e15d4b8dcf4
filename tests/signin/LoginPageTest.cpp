// Covers: HelloWorld2's login page (src/signin/HelloWorld2Login.cpp).
// The login page of the first screen: its layout and texts by language, the entry checks before a
// sign-in, the saved ID and password, the find-password page, the exit pop-up and the back key.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/CredentialStore.h"
#include "engine/EditBox.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/UserDefault.h"
#include "signin/LoginTest.h"
#include "support/Replies.h"

namespace signin_test {
namespace {

using testkit::refusal;
using testkit::Reply;

engine::Size visible() {
    return engine::Director::getInstance()->getVisibleSize();
}

// Raw bytes of the file, read in binary mode; a path that cannot be opened gives an empty string.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

using LoginPage = LoginTest;

TEST_F(LoginPage, ReplacesTheSplashOnceTheCatalogueIsCompleteAndHidesTheOverlay) {
    // Stops with the catalogue answered but the page not yet built: overlay up, no entry boxes.
    // The next 0.2 s bring the page.
    bootToCatalogue(catalogue(coinItem("ETH")));
    EXPECT_TRUE(busyOverlayShown());
    EXPECT_FALSE(exists("99/@EditBox"));
    wait(0.2);
    EXPECT_FALSE(busyOverlayShown());

    const float w = visible().width, h = visible().height;
    std::size_t contentLayers = 0;
    // The splash and the page both use tag 99, so finding 99 would not tell them apart; the count
    // must be one. The comparison adds 0 or 1.
    for (engine::Node* child : screen()->getChildren()) contentLayers += child->getTag() == 99;
    EXPECT_EQ(contentLayers, 1u) << "the splash is gone";
    engine::Node* page = find("99");
    EXPECT_EQ(page->debugImage(), "rgba(255,255,255,255)") << dump("99");
    EXPECT_EQ(page->getContentSize(), visible());
    EXPECT_EQ(page->getLocalZOrder(), 0);
    EXPECT_TRUE(exists("\"ver1.02.7\"")) << "the version label stays under the page";

    struct Picture {
        const char* image;
        engine::Vec2 position;
    };
    // In the order of the page's children, which is compared too. The two edit2 pictures share the
    // positions of the ID and password boxes, 550 and 670 below the top.
    const Picture pictures[] = {{"res/bg.png", {w / 2, h / 2}},
                                {"res/title_logo.png", {w / 2, h - 260}},
                                {"res/edit2.png", {w / 2, h - 550}},
                                {"res/edit2.png", {w / 2, h - 670}}};
    std::vector<std::pair<std::string, engine::Vec2>> found;
    for (engine::Node* child : page->getChildren()) {
        if (child->typeName() == "Sprite") found.emplace_back(child->debugImage(), child->getPosition());
    }
    // Must stop the test on a mismatch: the loop below indexes pictures with the positions of
    // found.
    ASSERT_EQ(found.size(), std::size(pictures));
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].first, pictures[i].image);
        EXPECT_EQ(found[i].second, pictures[i].position) << pictures[i].image;
    }

    struct Button {
        const char* path;
        const char* image;
        engine::Vec2 position;
    };
    // The login button carries tag 99 like the page that holds it, hence the path 99/99.
    for (const Button& b : {Button{"99/44", "res/poweroff.png", {w - 55, h - 70}},
                            Button{"99/99", "res/btn.png", {w / 2, h - 850}}}) {
        auto* button = findAs<engine::MenuItemSprite>(b.path);
        ASSERT_NE(button, nullptr) << b.path;
        EXPECT_EQ(button->getNormalImage()->debugImage(), b.image);
        EXPECT_FLOAT_EQ(button->getSelectedImage()->getScale(), 1.05f);
        EXPECT_EQ(button->getPosition(), b.position);
    }
    // The two links, 155 for sign-up on the left and 156 for find-password on the right. They are
    // bare touch areas of 180 x 50; the words on them are separate labels at the same places.
    for (int tag : {155, 156}) {
        engine::Node* link = find("99/" + std::to_string(tag));
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->typeName(), "MenuItem");
        EXPECT_EQ(link->getContentSize(), engine::Size(180, 50));
        EXPECT_EQ(link->getPosition(), engine::Vec2(w / 2 + (tag == 155 ? -140 : 140), h - 955));
    }
    auto* separator = findAs<engine::Label>("99/\"|\"");
    ASSERT_NE(separator, nullptr);
    EXPECT_EQ(separator->getPosition(), engine::Vec2(w / 2 - 10, h - 955));
    EXPECT_EQ(separator->getTextColor(), (engine::Color4B{178, 189, 204, 255}));

    auto* idBox = findAs<engine::EditBox>(kIdBox);
    auto* passwordBox = findAs<engine::EditBox>(kPasswordBox);
    ASSERT_TRUE(idBox && passwordBox);
    // Slots 0 and 1 of editBoxes belong to this page and slot 2 to the find-password page, so the
    // order is fixed.
    EXPECT_EQ(screen()->editBoxes[0].get(), idBox);
    EXPECT_EQ(screen()->editBoxes[1].get(), passwordBox);
    for (engine::EditBox* box : {idBox, passwordBox}) {
        EXPECT_EQ(box->getContentSize(), engine::Size(614, 77));
        EXPECT_EQ(box->debugImage(), "res/editfont2.png");
        EXPECT_EQ(box->getFontName(), "Arial");
        EXPECT_EQ(box->getFontSize(), 36);
        EXPECT_EQ(box->getFontColor(), (engine::Color4B{51, 61, 75, 255}));
        EXPECT_EQ(box->getMaxLength(), 50);
        EXPECT_EQ(box->getPlaceholderFontSize(), 32);
        EXPECT_EQ(box->getPlaceholderFontColor(), (engine::Color4B{139, 149, 161, 255}));
        EXPECT_EQ(box->getDelegate(), screen());
    }
    EXPECT_EQ(idBox->getPosition(), engine::Vec2(w / 2, h - 550));
    EXPECT_EQ(idBox->getPlaceHolder(), "아이디");
    EXPECT_EQ(idBox->getInputMode(), engine::EditBox::InputMode::EmailAddress);
    EXPECT_EQ(idBox->getReturnType(), engine::EditBox::ReturnType::Next);
    EXPECT_FALSE(idBox->isSecret());
    EXPECT_EQ(passwordBox->getPosition(), engine::Vec2(w / 2, h - 670));
    EXPECT_EQ(passwordBox->getPlaceHolder(), "비밀번호");
    EXPECT_EQ(passwordBox->getInputMode(), engine::EditBox::InputMode::SingleLine);
    EXPECT_EQ(passwordBox->getReturnType(), engine::EditBox::ReturnType::Done);
    EXPECT_TRUE(passwordBox->isSecret());
    // Nothing is saved yet, so both start empty; the tests on saved values below fill them.
    EXPECT_EQ(idBox->getText(), "");
    EXPECT_EQ(passwordBox->getText(), "");
}

TEST_F(LoginPage, TextsFollowTheLanguage) {
    struct Case {
        const char* language;
        std::vector<const char*> labels;
    };
    // A language without texts of its own, here fr, gets the Chinese ones.
    const Case cases[] = {
        {"ko", {"로그인", "회원가입>", "비밀번호 찾기>"}},
        {"en", {"Log in", "Sign up>", "Find password>"}},
        {"zh", {"登录", "注册>", "找回密码>"}},
        {"fr", {"登录", "注册>", "找回密码>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        TearDown();
        SetUp();
        host().setValue("GetLang", c.language);
        bootToLoginPage();
        const float w = visible().width, h = visible().height;
        // In the order of the labels in a case: login, sign-up, find-password. The loop pairs them
        // by index.
        const engine::Vec2 positions[] = {{w / 2, h - 850}, {w / 2 - 140, h - 955}, {w / 2 + 140, h - 955}};
        for (std::size_t i = 0; i < c.labels.size(); ++i) {
            auto* label = findAs<engine::Label>(std::string("99/\"") + c.labels[i] + "\"");
            ASSERT_NE(label, nullptr) << c.labels[i];
            EXPECT_EQ(label->getFontName(), "fonts/3.ttf");
            EXPECT_EQ(label->getFontSize(), 32);
            EXPECT_EQ(label->getPosition(), positions[i]);
            const engine::Color4B colour =
                i == 0 ? engine::Color4B{255, 255, 255, 255} : engine::Color4B{78, 89, 104, 255};
            EXPECT_EQ(label->getTextColor(), colour);
        }
        // The placeholders are the same in every language.
        EXPECT_EQ(findAs<engine::EditBox>(kIdBox)->getPlaceHolder(), "아이디");
    }
}

TEST_F(LoginPage, WithoutThePermissionWhenThePageIsDueTheAppEnds) {
    bootToCatalogue(catalogue(coinItem("ETH")));
    // Taken away after the catalogue was loaded and before the page is due, so it is the check
    // made for the page that ends the app.
    host().setValue("GetOK", "");
    wait(0.2);
    EXPECT_TRUE(appEnded());
    EXPECT_FALSE(exists("99/@EditBox"));
}

TEST_F(LoginPage, EntriesOutsideSixToTwentyBytesAreRefusedIdFirst) {
    struct Case {
        const char* id;
        const char* password;
        const char* shown;  // "" when the sign-in goes out
    };
    // Six to twenty bytes for both entries: abcde is 5 and a to u is 21. When both are wrong, as
    // in the third row, the ID's message is the one shown. 비밀번호 has four syllables of three bytes,
    // 12, and passes; 한 has 3 and fails.
    const Case cases[] = {
        {"abcde", "secret1", "확인|아이디를 확인해 주세요"},
        {"abcdefghijklmnopqrstu", "secret1", "확인|아이디를 확인해 주세요"},
        {"abcde", "abc", "확인|아이디를 확인해 주세요"},
        {"abcdef", "abcdefghijklmnopqrstu", "확인|비밀번호를 확인해 주세요"},
        {"abcdef", "abcde", "확인|비밀번호를 확인해 주세요"},
        {"홍길", "secret1", ""},  // two syllables are six bytes
        {"abcdefghijklmnopqrst", "비밀번호", ""},
        {"한", "secret1", "확인|아이디를 확인해 주세요"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " / " + c.password);
        TearDown();
        SetUp();
        bootToLoginPage();
        signInWith(c.id, c.password);
        const bool sent = *c.shown == '\0';
        EXPECT_EQ(busyOverlayShown(), sent);
        settle();
        EXPECT_EQ(requestsTo("socialLogin"), sent ? 1u : 0u);
        EXPECT_EQ(shownMessages(), sent ? std::vector<std::string>{} : std::vector<std::string>{c.shown});
        // The ID is stored with a sign-in that goes out; a refused entry leaves the key empty.
        EXPECT_EQ(engine::UserDefault::instance().getStringForKey("email"), sent ? c.id : "");
    }
}

TEST_F(LoginPage, EntryMessagesFollowTheLanguage) {
    struct Case {
        const char* language;
        const char* id;
        const char* password;
        const char* email;
    };
    const Case cases[] = {
        {"en", "OK|Please check your ID.", "OK|Please check your password.",
         "OK|Please check your e-mail address."},
        {"zh", "确定|请检查账号", "确定|请检查密码", "确定|请检查电子邮件地址"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        TearDown();
        SetUp();
        host().setValue("GetLang", c.language);
        bootToLoginPage();
        // Three refusals in one run: both boxes empty, then the ID filled and the password empty,
        // then the find-password page with no address.
        pressLogin();
        type(kIdBox, "abcdef");
        pressLogin();
        tap("99/156");
        tap("199/501");
        EXPECT_EQ(shownMessages(), (std::vector<std::string>{c.id, c.password, c.email}));
        EXPECT_EQ(postedEndpoints().size(), 2u) << "version and catalogue only";
    }
}

TEST_F(LoginPage, SignInSendsTheEntriesAndTheDeviceAndKeepsTheIdWhateverTheReply) {
    server().script("socialLogin", Reply::json(refusal("아이디 또는 비밀번호가 틀립니다")));
    bootToLoginPage();
    // A different provider first, so that the change to OwnAccount by the sign-in shows.
    shared().loginProvider = LoginProvider::Kakao;
    // In a form body & and = separate fields and a space needs encoding, so the password comes
    // back whole only if it is escaped.
    signInWith("member@x.kr", "pa ss&w=1");
    EXPECT_TRUE(busyOverlayShown()) << "shown just before the request";
    EXPECT_EQ(shared().loginProvider, LoginProvider::OwnAccount);
    // Stored before the reply is in, hence independent of its result.
    EXPECT_EQ(engine::UserDefault::instance().getStringForKey("email"), "member@x.kr");
    settle();

    const auto sent = server().requestsTo("socialLogin");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].form, (testkit::FormFields{{"social_id", "member@x.kr"},
                                                 {"userpw", "pa ss&w=1"},
                                                 {"social_name", ""},
                                                 {"uuid", "desktop-device-0001"},
                                                 {"os", "Android"},
                                                 {"fcm_tokenid", "desktop-push-0001"}}));
    // The refusal: its message, the overlay gone, the page as it was and usable again.
    EXPECT_EQ(shownMessages(), std::vector<std::string>{"확인|아이디 또는 비밀번호가 틀립니다"});
    EXPECT_FALSE(busyOverlayShown());
    EXPECT_EQ(findAs<engine::EditBox>(kPasswordBox)->getText(), "pa ss&w=1");
    pressLogin();
    settle();
    EXPECT_EQ(requestsTo("socialLogin"), 2u);

    // The next login page starts with the ID sent last.
    engine::Director::getInstance()->replaceScene(HelloWorld2::createScene());
    // Time for the new screen to get through its version check and catalogue and to build the
    // login page.
    wait(1.2);
    EXPECT_EQ(findAs<engine::EditBox>(kIdBox)->getText(), "member@x.kr");
    EXPECT_EQ(findAs<engine::EditBox>(kPasswordBox)->getText(), "") << "only a complete sign-in saves it";
}

TEST_F(LoginPage, ASignInTooLongToSendKeepsNoIdAndLeavesThePageUsable) {
    // Makes the request body too long although both entries pass their checks.
    host().setValue("GetFCM", std::string(500, 'f'));
    bootToLoginPage();
    signInWith("member@x.kr", "secret1");
    EXPECT_FALSE(busyOverlayShown());
    EXPECT_EQ(shownMessages(), std::vector<std::string>{"확인|정보를 확인해주세요"});
    // The fallback "none" tells a key that was never written from one holding an empty text. The
    // ID is not stored for a sign-in that could not be sent.
    EXPECT_EQ(engine::UserDefault::instance().getStringForKey("email", "none"), "none");
    settle();
    EXPECT_EQ(requestsTo("socialLogin"), 0u);
}

TEST_F(LoginPage, TheSavedPasswordFillsThePasswordBox) {
    // Stored before the start, because the page fills its box when it is built.
    engine::CredentialStore::instance().set("password", "saved-secret");
    bootToLoginPage();
    auto* box = findAs<engine::EditBox>(kPasswordBox);
    EXPECT_EQ(box->getText(), "saved-secret");
    // One star for each of the 12 characters of saved-secret.
    EXPECT_EQ(box->debugText(), "************") << "shown hidden";
}

TEST_F(LoginPage, APlainPasswordKeyMovesIntoTheCredentialStoreAtOnce) {
    struct Case {
        const char* name;
        const char* stored;  // already in the credential store
        const char* shown;
    };
    // A plain value moves to the credential store when that has none. When both exist, the plain
    // one is dropped, and neither overwrites the store nor reaches the box.
    const Case cases[] = {{"only the plain key", "", "plain-secret"},
                          {"both: the protected entry wins", "protected-secret", "protected-secret"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        engine::UserDefault::instance().setStringForKey("password", "plain-secret");
        // Puts the plain value on disk first; without it the check of the file below could pass
        // even if the page removed nothing.
        engine::UserDefault::instance().flush();
        // An empty text stands for no entry, so nothing is stored for it.
        if (*c.stored) engine::CredentialStore::instance().set("password", c.stored);
        bootToLoginPage();

        EXPECT_EQ(findAs<engine::EditBox>(kPasswordBox)->getText(), c.shown);
        EXPECT_EQ(engine::CredentialStore::instance().get("password"), c.shown);
        // Gone from the settings file on disk, not only from memory.
        const std::string settingsFile = engine::UserDefault::instance().filePath();
        EXPECT_EQ(fileText(settingsFile).find("plain-secret"), std::string::npos) << fileText(settingsFile);
        // Read again from disk, so that the answer below comes from the file and not from memory.
        engine::UserDefault::instance().reload();
        EXPECT_EQ(engine::UserDefault::instance().getStringForKey("password", "none"), "none");
        EXPECT_EQ(fileText(engine::CredentialStore::instance().storeFilePath()).find(c.shown),
                  std::string::npos)
            << "encrypted at rest";
    }
}

TEST_F(LoginPage, SignUpLinkOpensTheSignUpForm) {
    bootToLoginPage();
    tap("99/155");
    frames(1);
    EXPECT_EQ(runningScreen(), "Join");
    // The two are the version and catalogue requests of the start; opening the form adds none.
    EXPECT_EQ(postedEndpoints().size(), 2u);
}

// Opens the find-password page over the login page, which stays beneath it. Both hold edit boxes,
// so paths here begin with 199 and those of the login page with 99.
class FindPassword : public LoginTest {
protected:
    void openPage() {
        bootToLoginPage();
        tap("99/156");
        ASSERT_TRUE(exists("199"));
    }
    static constexpr std::string_view kEmailBox = "199/@EditBox";
};

TEST_F(FindPassword, PageCoversTheLoginPageWithItsOwnControls) {
    openPage();
    const float w = visible().width, h = visible().height;
    engine::Node* page = find("199");
    EXPECT_EQ(page->typeName(), "Menu");
    EXPECT_EQ(page->getLocalZOrder(), 999);
    // A white item centred on the page. It takes the taps that fall beside the other controls, so
    // they do not reach the login page beneath. Normal and selected image are the same node, so a
    // press changes nothing to see.
    auto* swallower = findAs<engine::MenuItemSprite>("199/12345");
    ASSERT_NE(swallower, nullptr);
    EXPECT_EQ(swallower->getNormalImage(), swallower->getSelectedImage());
    EXPECT_EQ(swallower->getNormalImage()->debugImage(), "rgba(255,255,255,255)");
    EXPECT_EQ(swallower->getPosition(), engine::Vec2(w / 2, h / 2));

    auto* back = findAs<engine::MenuItemSprite>("199/500");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getNormalImage()->debugImage(), "res/back.png");
    EXPECT_EQ(back->getPosition(), engine::Vec2(50, 70));
    // The button's 50, 70 counts inside the header, and the header begins at h - 140: the button
    // appears at 50, h - 70, as long as the menu between the two lies at 0.
    EXPECT_EQ(back->getParent()->getParent()->getPosition(), engine::Vec2(0, h - 140)) << "inside the header";
    EXPECT_EQ(findAs<engine::MenuItemSprite>("199/501")->getPosition(), engine::Vec2(w / 2, 141));

    // Found by its place among the labels, the third. The text is long, so just its beginning is
    // compared: rfind with position 0 matches at the very start or not at all.
    auto* explanation = findAs<engine::Label>("199/@Label[3]");
    ASSERT_NE(explanation, nullptr);
    EXPECT_EQ(explanation->getString().rfind("비밀번호가 기억 나지 않는 경우", 0), 0u);
    EXPECT_EQ(explanation->getDimensions(), engine::Size(640, 120));
    EXPECT_EQ(explanation->getLineHeight(), 38);
    EXPECT_EQ(explanation->getPosition(), engine::Vec2(w / 2, h - 354));

    auto* box = findAs<engine::EditBox>(kEmailBox);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(screen()->editBoxes[2].get(), box);
    EXPECT_EQ(box->getPosition(), engine::Vec2(w / 2, h - 647));
    EXPECT_EQ(box->getFontSize(), 30);
    EXPECT_EQ(box->getPlaceholderFontSize(), 28);
    EXPECT_EQ(box->getPlaceHolder(), "example@email.com");
    EXPECT_EQ(box->getInputMode(), engine::EditBox::InputMode::EmailAddress);
    EXPECT_EQ(box->getReturnType(), engine::EditBox::ReturnType::Done);

    // A tap on the page where the login button lies beneath reaches nothing of the login page.
    tapAt(w / 2, h - 850);
    // The place of the sign-up link; a tap that came through would open Join and change the
    // running screen.
    tapAt(w / 2 - 140, h - 955);
    settle();
    EXPECT_EQ(postedEndpoints().size(), 2u);
    EXPECT_EQ(runningScreen(), "HelloWorld2");
    EXPECT_TRUE(exists("199"));
}

TEST_F(FindPassword, TextsFollowTheLanguage) {
    struct Case {
        const char* language;
        std::vector<const char*> texts;
    };
    const Case cases[] = {
        {"ko", {"비밀번호 찾기", "비밀번호가 기억나지 않으시나요?", "가입시 이메일 주소", "확인"}},
        {"en", {"Find password", "Forgot your password?", "E-mail address used at sign-up", "Complete"}},
        {"zh", {"找回密码", "忘记密码了吗？", "注册时的电子邮件地址", "完成"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        TearDown();
        SetUp();
        host().setValue("GetLang", c.language);
        openPage();
        for (const char* text : c.texts) EXPECT_TRUE(exists(std::string("199/\"") + text + "\"")) << text;
    }
}

TEST_F(FindPassword, OnlyAddressesOfSixToFiftyBytesAreSent) {
    struct Case {
        std::string address;
        bool sent;
    };
    const Case cases[] = {{"a@b.c", false},
                          {"a@b.cd", true},
                          {std::string(44, 'm') + "@x.com", true},
                          {std::string(45, 'm') + "@x.com", false},
                          {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        TearDown();
        SetUp();
        server().script("findinfo/findpw.php", Reply::json(R"({"success": true})"));
        openPage();
        // Set from code: the box limits typing to 50 characters, and the check counts bytes.
        findAs<engine::EditBox>(kEmailBox)->setText(c.address);
        tap("199/501");
        // Shown at the press for an address that goes out, and not at all for a refused one; by
        // the check after settle it is gone in both cases.
        EXPECT_EQ(busyOverlayShown(), c.sent);
        settle();
        const auto sent = server().requestsTo("findinfo/findpw.php");
        ASSERT_EQ(sent.size(), c.sent ? 1u : 0u);
        if (c.sent) {
            EXPECT_EQ(sent[0].form, (testkit::FormFields{{"address", c.address}, {"address_type", "email"}}));
            EXPECT_EQ(shownMessages(),
                      std::vector<std::string>{"확인|이메일을 발송했습니다\n메일을 확인해주세요"});
        } else {
            EXPECT_EQ(shownMessages(), std::vector<std::string>{"확인|이메일을 확인해 주세요"});
        }
        EXPECT_FALSE(busyOverlayShown());
        EXPECT_TRUE(exists("199")) << "the page stays open";
    }
}

TEST_F(FindPassword, SentMessageByLanguageAndARefusalShowsTheServersText) {
    host().setValue("GetLang", "en");
    // Two replies in order for the two presses. The payload 7 shows that a success does not depend
    // on a payload of a certain form.
    server().script("findinfo/findpw.php", {Reply::json(R"({"success": true, "payload": 7})"),
                                            Reply::json(refusal("No member uses this address"))});
    openPage();
    type(kEmailBox, "member@x.kr");
    tap("199/501");
    settle();
    // The page stays open with the address in its box, so the same one goes out again.
    tap("199/501");
    settle();
    EXPECT_EQ(shownMessages(),
              (std::vector<std::string>{"OK|The e-mail has been sent.\nPlease check your mail.",
                                        "OK|No member uses this address"}));
    EXPECT_FALSE(busyOverlayShown());
    EXPECT_TRUE(exists("199"));
}

TEST_F(FindPassword, BackRemovesThePageAndTheLoginPageIsAsItWas) {
    bootToLoginPage();
    // Typed before the page opens, to be found again after it closes.
    type(kIdBox, "member1");
    tap("99/156");
    type(kEmailBox, "member@x.kr");
    tap("199/500");
    frames(1);
    EXPECT_FALSE(exists("199"));
    // Slot 2 is emptied with the page, so it keeps no box that is no longer on screen.
    EXPECT_EQ(screen()->editBoxes[2].get(), nullptr);
    EXPECT_EQ(findAs<engine::EditBox>(kIdBox)->getText(), "member1");
    type(kPasswordBox, "secret1");
    pressLogin();
    settle();
    EXPECT_EQ(requestsTo("socialLogin"), 1u);
    // An address typed and then left by the back button is not sent.
    EXPECT_EQ(requestsTo("findinfo/findpw.php"), 0u);
}

TEST_F(LoginPage, ExitPopupCancelClosesItOkEndsTheAppAndNothingElseActs) {
    host().setValue("GetLang", "en");
    bootToLoginPage();
    tap("99/44");
    ASSERT_TRUE(exists("1999"));
    EXPECT_EQ(find("1999")->getLocalZOrder(), 999);
    EXPECT_TRUE(exists("1999/\"Do you want to exit Ulvet?\""));
    EXPECT_TRUE(exists("1999/\"OK\""));
    EXPECT_TRUE(exists("1999/\"Cancel\""));

    // The dim area, the panel beside its buttons, and the login button under them: nothing.
    const float w = visible().width, h = visible().height;
    tapAt(20, 20);
    tapAt(w / 2, h / 2 + 200);
    tapAt(w / 2, h - 850);
    settle();
    EXPECT_TRUE(exists("1999"));
    // Still the two requests of the start: the tap over the login button did not reach it.
    EXPECT_EQ(postedEndpoints().size(), 2u);
    EXPECT_FALSE(appEnded());

    // 20000 is Cancel and 25000 is OK. The pop-up is gone a frame after Cancel, and the exit
    // button can open it again.
    tap("1999/20000");
    frames(1);
    EXPECT_FALSE(exists("1999"));
    tap("99/44");
    tap("1999/25000");
    EXPECT_TRUE(appEnded());
}

TEST_F(LoginPage, BackKeyShowsTheToastOverThePagesAndClosesNeither) {
    bootToLoginPage();
    tap("99/156");
    back();
    EXPECT_TRUE(exists("33"));
    EXPECT_TRUE(exists("199"));
    // Outlasts the toast, so the next back press counts as a first one again; pressed sooner it
    // would end the app.
    wait(2.5);
    tap("199/500");
    tap("99/44");
    // The pop-up does not take the key: this press is the first of a pair, and the next one ends
    // the app without a tap on OK.
    back();
    EXPECT_TRUE(exists("1999"));
    back();
    EXPECT_TRUE(appEnded());
}

}  // namespace
}  // namespace signin_test
