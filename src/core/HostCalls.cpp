/*
 * Connects the app's shared header object to static methods of the host class, through three
 * helpers: one for a text result, one for a text read in pieces and one for commands. Getters pass
 * the host's text on, though a few replace an empty one or act on it. The login commands also
 * record the provider, and the logout getter can end the sign-in.
 */
#include "core/HostCalls.h"

#include "core/QV_Header.h"
#include "core/ServiceConfig.h"
#include "core/SignInSession.h"

namespace ulvet::host_call {

std::string text(std::string_view method) {
    const std::string classPath = ServiceConfig::instance().hostClassPath();
    // The bridge's optional is flattened here, so callers cannot tell a failed call from a method
    // that returned an empty text.
    return engine::HostBridge::callStaticString(classPath, method, kTextResult).value_or(std::string());
}

std::unique_ptr<engine::HostTextPieces> textInPieces(std::string_view method) {
    const std::string classPath = ServiceConfig::instance().hostClassPath();
    std::unique_ptr<engine::HostTextPieces> pieces =
        engine::HostBridge::callStaticStringInPieces(classPath, method, kTextResult);
    // A null from the bridge is replaced by a reader over an empty string, so callers can read
    // without a null test.
    return pieces ? std::move(pieces)
                  : std::make_unique<engine::SharedTextPieces>(std::make_shared<const std::string>());
}

// The signature and the number of arguments must agree: kTwoTexts, for example, goes with exactly
// two entries. The result is ignored by the commands below, which carry on the same way when the
// host lacks the method.
bool command(std::string_view method, std::string_view signature, const engine::HostArguments& arguments) {
    const std::string classPath = ServiceConfig::instance().hostClassPath();
    return engine::HostBridge::callStaticVoid(classPath, method, signature, arguments);
}

}  // namespace ulvet::host_call

using ulvet::host_call::argument;
using ulvet::host_call::command;
using ulvet::host_call::text;
namespace sig = ulvet::host_call;

// --- Getters -----------------------------------------------------------------------------------

int QV_Header::GetLanguge() {
    // Chinese is the fallback for every other answer, including the empty text of a host without
    // this method.
    const std::string lang = text("GetLang");
    if (lang == "ko") return UiLanguage::Korean;
    if (lang == "en") return UiLanguage::English;
    return UiLanguage::Chinese;
}

std::string QV_Header::GetOK() {
    return text("GetOK");
}
std::string QV_Header::GetOK2() {
    return text("GetOK2");
}

std::string QV_Header::GetUUID() {
    std::string id = text("GetUUID");
    // An empty id is replaced by a fixed text, so the result is never empty. It therefore does not
    // prove that the host supplied an id.
    return id.empty() ? std::string("1234") : id;
}

std::string QV_Header::GetFCM() {
    return text("GetFCM");
}
std::string QV_Header::GetCountry() {
    return text("GetCountry");
}
std::string QV_Header::GetPhoneList() {
    return text("GetPhoneList");
}
std::unique_ptr<engine::HostTextPieces> QV_Header::GetPhoneListInPieces() {
    return ulvet::host_call::textInPieces("GetPhoneList");
}
std::string QV_Header::GetLogout() {
    std::string logout = text("CallLogout");
    // This getter has a side effect: a non-empty answer ends the sign-in here, before the caller
    // sees the text. An empty answer leaves the session as it is.
    if (!logout.empty()) ulvet::endSignIn();
    return logout;
}
std::string QV_Header::GetNFC() {
    return text("GetNFC");
}
std::string QV_Header::GetStart() {
    return text("GetStart");
}
std::string QV_Header::GetQR(bool init) {
    // The host getters take no arguments, so the flag chooses between two method names instead of
    // being passed along.
    return text(init ? "GetQRInit" : "GetQR");
}
std::string QV_Header::GetReflash(bool init) {
    return text(init ? "GetReflashInit" : "GetReflash");
}
std::string QV_Header::GetClipBoard() {
    return text("GetClipBoard");
}

std::string QV_Header::GetLogin(int which) {
    // Taken as unsigned, so a negative value is as out of range as a large one.
    switch (static_cast<unsigned>(which)) {
        case 0:
            return text("GetLoginID");
        case 1:
            return text("GetLoginName");
        case 2:
            return text("GetLoginEmail");
        default:
            return {};
    }
}

// --- Commands ----------------------------------------------------------------------------------

void QV_Header::CallCheck() {
    command("CallCheck", sig::kNoArguments);
}
void QV_Header::QRView() {
    command("CallJavaFuntion", sig::kNoArguments);
}
void QV_Header::UpdateView() {
    command("CallJavaFuntionUV", sig::kNoArguments);
}

void QV_Header::ShopView(const char* url, const char* shopToken, const char* symbol) {
    // The three texts go over by position: url, shop token, symbol. A null pointer becomes an
    // empty text in argument(), so the count still fits the signature.
    command("CallShopView", sig::kThreeTexts, {argument(url), argument(shopToken), argument(symbol)});
}

void QV_Header::CallURL(const char* url) {
    command("CallURL", sig::kOneText, {argument(url)});
}

void QV_Header::CallURL2(const char* url, const char* pageToken) {
    command("CallURL2", sig::kTwoTexts, {argument(url), argument(pageToken)});
}

void QV_Header::SetClipBoard(const char* clipText) {
    command("CallJavaFuntion2", sig::kOneText, {argument(clipText)});
}

void QV_Header::SelectPicture() {
    // The signature requires one text, so a constant is sent; leaving it out would no longer match
    // kOneText.
    command("CallJavaFuntion3", sig::kOneText, {"test"});
}

// The provider is recorded even when the host lacks the login: the sign-in that follows asks by it.
void QV_Header::CallKakaoLogin() {
    command("CallKakaoLogin", sig::kNoArguments);
    loginProvider = LoginProvider::Kakao;
}

void QV_Header::CallNaverLogin() {
    command("CallNaverLogin", sig::kNoArguments);
    // Set whatever command() returned, as for the Kakao login above; the Google login below keeps
    // the same rule.
    loginProvider = LoginProvider::Naver;
}

void QV_Header::CallGoogleLogin() {
    command("CallGoogleLogin", sig::kNoArguments);
    loginProvider = LoginProvider::Google;
}
