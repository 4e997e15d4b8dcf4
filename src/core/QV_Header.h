// The one shared state and services object of the app. Every screen reads and writes its public
// members directly; it is created on first use by QV_Header::g and lives until the process ends.
// Its services (URLs, host calls, formatting, phone numbers, overlays, QR images) are in core/*.cpp.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Records.h"
#include "core/ValueSets.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {
class HostTextPieces;
class Node;
class ClippingNode;
}  // namespace engine

class QV_Header;

// Null until the first QV_Header::g.
extern QV_Header* g_Header;

class QV_Header {
public:
    static constexpr int kTokenSize = 100;
    static constexpr int kMaxCoins = 50;
    static constexpr int kMaxWallets = 50;
    static constexpr int kMaxTransactions = 100;
    static constexpr int kMaxRecent = 12;
    static constexpr int kDigitBufferSize = 7;

    // The one object, created on first use.
    static QV_Header* g();

    QV_Header();
    QV_Header(const QV_Header&) = delete;
    QV_Header& operator=(const QV_Header&) = delete;

    // The start-up reset, once before the first screen: flags and the UI language from the host.
    void Init();

    // --- URLs, icons (ApiRequest.cpp, CoinIcons.cpp) -----------------------------------------------
    // The API base URL, the name, and a "/" unless the name holds ".php" after its first character.
    std::string CallURLName(const std::string& name) const;
    // Downloads a coin icon to the writable folder under `name` ("res/coin/SYMBOL.png").
    void DownURLFile(const std::string& url, const std::string& name);

    // --- Amounts (CommaNum.cpp); `out` needs ulvet::kAmountTextBytes (core/AmountText.h) -------
    int CommaNum(double x, char* out, bool integerOnly);
    int CommaNum(std::int32_t value, char* out);
    int CommaNum(std::int64_t value, char* out);
    int CommaNum(float value, char* out);
    std::string CommaNum(std::int64_t value);
    void CommaNum(char* in, char* out);

    // --- Host activity (HostCalls.cpp, SmsText.cpp) -----------------------------------------------
    int GetLanguge();
    void CallCheck();
    std::string GetOK();
    std::string GetOK2();
    std::string GetUUID();
    std::string GetFCM();
    std::string GetCountry();
    std::string GetPhoneList();
    // The same list, to be read in place or copied a piece at a time: a phone book of many
    // thousand contacts is several megabytes, too much to copy within one frame.
    std::unique_ptr<engine::HostTextPieces> GetPhoneListInPieces();
    // A non-empty text is the host's logout: reading it ends the sign-in (core/SignInSession.h),
    // as every screen that polls it leaves for a sign-in screen at once.
    std::string GetLogout();
    std::string GetNFC();
    std::string GetStart();
    std::string GetQR(bool init);
    std::string GetReflash(bool init);
    std::string GetLogin(int which);
    std::string GetClipBoard();
    void QRView();
    void ShopView(const char* url, const char* shopToken, const char* symbol);
    void CallURL(const char* url);
    void CallURL2(const char* url, const char* pageToken);
    void SetClipBoard(const char* text);
    void SelectPicture();
    void SendSMS(const char* phone, const char* link, const char* sender, float amount, const char* symbol);
    void SendSMSInvite(const char* phone, const char* link, const char* sender);
    void UpdateView();
    void CallKakaoLogin();
    void CallNaverLogin();
    void CallGoogleLogin();

    // --- Own number and recent recipients (PhoneNumber.cpp, RecentRecipients.cpp) ----------------
    std::string GetMyPhoneNum(bool withCode);
    void GetSendList();
    void SetSendList(std::string phone, std::string name);

    // --- Busy overlays and messages (Overlays.cpp) -----------------------------------------------
    void Loading(engine::Node* screen, bool show, int tag, int z);
    void Loading2(engine::Node* screen, bool show, int tag, int z);
    void Loading3(engine::Node* screen, bool show, int tag, int z);
    void endKill(engine::Node* node, int tag);
    void MSGPop();

    // --- QR image and rounded mask (QrImage.cpp) -------------------------------------------------
    void QRGenerator(engine::Node* layer, const char* text, engine::Vec2 pos, int module, int, int);
    void QRGenerator2(engine::Node* layer, const char* text, engine::Vec2 pos, int module, int);
    void appendCubicBezier(int start, std::vector<engine::Vec2>& verts, engine::Vec2 from, engine::Vec2 c1,
                           engine::Vec2 c2, engine::Vec2 to, unsigned segments);
    engine::ClippingNode* createRoundedRectMaskNode(engine::Size size, float r, float, int n);

    // --- Sign-in state and start-up --------------------------------------------------------------
    char token[kTokenSize] = {};
    std::int32_t language = UiLanguage::Korean;
    std::int32_t loginProvider = 0;
    bool versionCheckOn = false;
    bool mainStartPending = false;
    bool openShopOnStart = false;
    bool pushEnabled = false;
    bool autoLogin = false;
    bool attendedToday = false;
    // Moves on each time the host's logout is acted on; the screen that was running then
    // (core/SignInSession.h).
    std::uint64_t signInGeneration = 0;
    engine::WeakPtr<engine::Node> signedOutScreen;

    // --- Onboarding and security flags -----------------------------------------------------------
    bool agreeFlags[5] = {};
    bool securityStepDone[3] = {};
    bool phoneChangePinEntered = false;
    std::string pendingPhoneNumber;
    bool partnerVerified = false;
    std::string partnerUserId;
    std::string partnerPassword;
    std::string partnerRecommender;
    std::string partnerCenterCode;

    // --- PIN and result exchange -----------------------------------------------------------------
    char pinDigits[kDigitBufferSize] = {};
    std::int32_t pinCount = 0;
    char otpDigits[kDigitBufferSize] = {};
    std::int32_t otpCount = 0;
    std::int32_t pinResult = PinResult::None;
    std::int32_t phoneVerifyResult = PhoneVerifyResult::None;

    // --- Account ---------------------------------------------------------------------------------
    _J_MYINFO myInfo;
    std::string countryCode;

    // --- Coin catalogue --------------------------------------------------------------------------
    _J_COIN coins[kMaxCoins];
    std::int32_t coinCount = 0;
    std::string coinIconUrls[kMaxCoins];

    // --- Wallet list: entry i of every array is wallet i -----------------------------------------
    std::string walletSymbols[kMaxWallets];
    std::string walletAddresses[kMaxWallets];
    std::string walletNames[kMaxWallets];
    std::string walletConfirmed[kMaxWallets];
    std::string walletUnconfirmed[kMaxWallets];
    std::string walletBalances[kMaxWallets];
    std::string walletEvaluated[kMaxWallets];
    std::string walletPrices[kMaxWallets];
    std::int32_t walletCoinCount = 0;
    std::string houseTokenAddress;

    // --- Transaction history ---------------------------------------------------------------------
    _J_TLIST transactions[kMaxTransactions];
    std::int32_t transactionCount = 0;

    // --- Contacts --------------------------------------------------------------------------------
    // Replaced as a whole by each parse of the host's list; the previous array goes with it.
    std::vector<_J_MYPHONELIST> deviceContacts;
    std::vector<_J_MYPHONELIST> nonMemberContacts;
    std::vector<_J_MYPHONELIST> memberContacts;
    std::string contactsJson;

    // --- Recent recipients, slot 0 the newest ----------------------------------------------------
    std::int32_t recentCount = 0;
    std::string recentNames[kMaxRecent];
    std::string recentPhones[kMaxRecent];

    // --- Transfer recipient and shared pop-ups ---------------------------------------------------
    std::string qrParts[3];
    // The screens holding the overlays; weak, so a destroyed screen reads as null.
    engine::WeakPtr<engine::Node> loadingScene;
    engine::WeakPtr<engine::Node> fullLoadingScene;
    std::int32_t displayCurrency = 0;

private:
    // Whether the recent list in memory holds the stored one, so a rewrite loses no stored entry.
    bool recentListLoaded_ = false;
};
