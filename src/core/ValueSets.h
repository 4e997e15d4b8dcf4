// The small integer value sets that the shared state and the screens store in plain int members:
// languages, sign-in kinds, PIN and verification results, pad and picker modes, shared child tags,
// and the calling-code table of the country pickers.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/Event.h"

namespace UiLanguage {
inline constexpr std::int32_t Korean = 0;
inline constexpr std::int32_t English = 1;
inline constexpr std::int32_t Chinese = 2;
}  // namespace UiLanguage

namespace LoginProvider {
inline constexpr std::int32_t Kakao = 0;
inline constexpr std::int32_t Naver = 1;
inline constexpr std::int32_t Google = 2;
inline constexpr std::int32_t OwnAccount = 99;
}  // namespace LoginProvider

namespace PinResult {
inline constexpr std::int32_t None = 0;
inline constexpr std::int32_t PinVerified = 1;
inline constexpr std::int32_t Confirming = 2;
inline constexpr std::int32_t Confirmed = 3;
}  // namespace PinResult

namespace PhoneVerifyResult {
inline constexpr std::int32_t None = 0;
inline constexpr std::int32_t Verified = 1;
}  // namespace PhoneVerifyResult

namespace MyPhoneType {
inline constexpr std::int32_t Standalone = 0;
inline constexpr std::int32_t Popup = 1;
}  // namespace MyPhoneType

// The recipient argument of the amount screen: negative means the address in qrParts[0], 0 to 9999
// an index into the contact list, RecentBase + i the recent-recipient slot i.
namespace RecipientRef {
inline constexpr std::int32_t Address = -1;
inline constexpr std::int32_t RecentBase = 10000;
}  // namespace RecipientRef

// The only modes the PIN pad accepts.
namespace PassMode {
inline constexpr std::int32_t SetPin = 0;
inline constexpr std::int32_t ConfirmPin = 1;
inline constexpr std::int32_t VerifyForSettings = 2;
inline constexpr std::int32_t VerifyForTransfer = 3;
inline constexpr std::int32_t VerifyForPhoneChange = 4;
inline constexpr std::int32_t Otp = 9;
}  // namespace PassMode

// Picker modes. 2 to 9 all mean the language list and 10 and above (except 99, 254, 255) the
// wallet list; the names below are the values the screens pass.
namespace SelMode {
inline constexpr std::int32_t DisplayCurrency = 0;
inline constexpr std::int32_t DisplayCurrencyIcons = 1;
inline constexpr std::int32_t Language = 2;
inline constexpr std::int32_t WalletList = 10;
inline constexpr std::int32_t CallingCode = 99;
inline constexpr std::int32_t Token = 254;
inline constexpr std::int32_t AmountShare = 255;
}  // namespace SelMode

// Larger than any picker row, so a receiver that gets it only removes the picker.
inline constexpr std::int32_t SelDismissed = 67;

// The amount-share rows of the picker, as percentages of the balance.
inline constexpr std::array<std::string_view, 6> SharePreset = {"5%", "10%", "25%", "50%", "75%", "100%"};

// Child tags that several screens share.
namespace ScreenTag {
inline constexpr int ContentLayer = 99;
inline constexpr int PickerPopup = 100;
inline constexpr int PermissionPage = 123;
inline constexpr int BackToast = 33;
inline constexpr int ExitButton = 44;
inline constexpr int ExitPopup = 1999;
inline constexpr int ExitOk = 25000;
inline constexpr int ExitCancel = 20000;
inline constexpr int ExitBackdrop = 30000;
inline constexpr int TapSwallower = 12345;
inline constexpr int BusyBlocker = 9999;
inline constexpr int BusySpinner = 10000;
inline constexpr int FullBusyOverlay = 9998;
}  // namespace ScreenTag

// The device back key; screens act when it is released.
inline constexpr int BackKeyCode = engine::kKeyCodeBack;

struct CallingCodeRow {
    int code;
    std::string_view country;
};

// The rows of the calling-code picker, in order.
inline constexpr std::array<CallingCodeRow, 6> CallingCodeTable = {{
    {86, "中国"},
    {82, "한국"},
    {63, "Philippines"},
    {1, "USA"},
    {44, "英国"},
    {81, "日本"},
}};
