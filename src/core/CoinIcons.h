// Coin icons: the file name of a symbol's icon, where an icon is loaded from (the app package, else
// the copy downloaded to the writable folder, else a default icon), and the downloads in flight.
// A symbol that is not a safe file name never reaches a path: it gets the default icon.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {
class Sprite;
}  // namespace engine

namespace ulvet {

inline constexpr std::string_view kDefaultCoinIcon = "res/coin/ETH.png";
inline constexpr std::string_view kHouseCoinIcon = "res/coin/MXR.png";

// "res/coin/" + one or more of A-Z a-z 0-9 "_" "-" + ".png".
bool isSafeIconName(std::string_view name);
// "res/coin/SYMBOL.png", or "" when the symbol would not make a safe name.
std::string coinIconName(std::string_view symbol);

// True when the package or the writable folder holds the symbol's icon, remembered for the run: only
// the app changes these files. The first question is answered from one listing of the downloaded
// icons' folder, then, for an icon not among them, of the package's; after a download of the icon,
// from its file's PNG header (which the decoder must accept), read without decoding.
bool isCoinIconPresent(std::string_view symbol);
// What to load for the symbol: the package name, the absolute path of the downloaded copy, or
// `fallback` (a package name).
std::string coinIconPath(std::string_view symbol, std::string_view fallback = kDefaultCoinIcon);
// Makes the next questions look at the files again (tests and benchmarks that change them behind
// the app's back).
void forgetCoinIconChecks();

// A sprite of the symbol's icon found as coinIconPath finds it; the `defaultIcon` sprite when that
// cannot be loaded. Null only when the default is missing too.
engine::Sprite* coinIconSprite(std::string_view symbol, std::string_view defaultIcon = kDefaultCoinIcon);

// Downloads started by QV_Header::DownURLFile whose reply has not been handled yet.
std::size_t iconDownloadsInFlight();
bool isIconDownloadInFlight(std::string_view name);

}  // namespace ulvet
