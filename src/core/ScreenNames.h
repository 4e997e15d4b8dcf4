// The names of the registered screens, for opening a screen of another subsystem by name
// (core/OpenScreen.h). A name is one of these constants or nothing: a misspelt name does not
// compile, and the registry's test checks that each of them names a registered screen of that type.
#pragma once

#include <array>
#include <string_view>

namespace ulvet {

class ScreenName {
public:
    constexpr std::string_view text() const { return text_; }
    friend constexpr bool operator==(ScreenName, ScreenName) = default;

private:
    friend struct screens;
    explicit constexpr ScreenName(std::string_view text) : text_(text) {}

    std::string_view text_;
};

// The only place a ScreenName is made, one constant for each row of src/app/ScreenRegistry.cpp.
struct screens {
    screens() = delete;

    static constexpr ScreenName kHelloWorld2{"HelloWorld2"};
    static constexpr ScreenName kHelloWorld{"HelloWorld"};
    static constexpr ScreenName kAgree{"Agree"};
    static constexpr ScreenName kAgree2{"Agree2"};
    static constexpr ScreenName kAgree3{"Agree3"};
    static constexpr ScreenName kJoin{"Join"};
    static constexpr ScreenName kMyName{"MyName"};
    static constexpr ScreenName kMyPass{"MyPass"};
    static constexpr ScreenName kJoinCheck{"JoinCheck"};
    static constexpr ScreenName kReg2{"Reg2"};
    static constexpr ScreenName kReg3{"Reg3"};
    static constexpr ScreenName kMain{"Main"};
    static constexpr ScreenName kRecvS{"RecvS"};
    static constexpr ScreenName kSendS{"SendS"};
    static constexpr ScreenName kSendS1{"SendS1"};
    static constexpr ScreenName kSendS2{"SendS2"};
    static constexpr ScreenName kExchange{"Exchange"};
    static constexpr ScreenName kQRScan{"QRScan"};
    static constexpr ScreenName kWalletAdd{"WalletAdd"};
    static constexpr ScreenName kWalletSet{"WalletSet"};
    static constexpr ScreenName kSetting{"Setting"};
    static constexpr ScreenName kPersonSet{"PersonSet"};
    static constexpr ScreenName kSecuritySet{"SecuritySet"};
    static constexpr ScreenName kMyPhone{"MyPhone"};
    static constexpr ScreenName kMyCard{"MyCard"};
    static constexpr ScreenName kHelp{"Help"};
    static constexpr ScreenName kNotice{"Notice"};
    static constexpr ScreenName kEventS{"EventS"};
    static constexpr ScreenName kGuide{"Guide"};
    static constexpr ScreenName kInfo1{"Info1"};
    static constexpr ScreenName kMyPage{"MyPage"};
    static constexpr ScreenName kAlliance{"Alliance"};

    // Every constant above, in the registry's order.
    static constexpr std::array kAll = {
        kHelloWorld2, kHelloWorld, kAgree,     kAgree2,    kAgree3,  kJoin,      kMyName,      kMyPass,
        kJoinCheck,   kReg2,       kReg3,      kMain,      kRecvS,   kSendS,     kSendS1,      kSendS2,
        kExchange,    kQRScan,     kWalletAdd, kWalletSet, kSetting, kPersonSet, kSecuritySet, kMyPhone,
        kMyCard,      kHelp,       kNotice,    kEventS,    kGuide,   kInfo1,     kMyPage,      kAlliance,
    };
};

}  // namespace ulvet
