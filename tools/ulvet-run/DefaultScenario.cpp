#include "DefaultScenario.h"

namespace ulvet::run {

// A server that accepts the app's version and lists three coins: two whose icons the package
// holds and one ("ULV") whose icon the first screen downloads from the server's own files.
std::string_view defaultReplies() {
    return R"json({
  "getVersion": {"success": true, "payload": {"version": "1.02.7"}},
  "getCurrency": {"success": true, "payload": [
    {"symbol": "MXR", "name": "Mixer", "fee_out": "1", "fee_out_ratio": "0", "crypto_currency": "MXR",
     "price": "25", "menu": "Y", "icon_url": "{{server}}/files/res/coin/MXR.png"},
    {"symbol": "ETH", "name": "Ethereum", "fee_out": "0.01", "fee_out_ratio": "0", "crypto_currency": "ETH",
     "price": "3500000", "menu": "Y", "icon_url": "{{server}}/files/res/coin/ETH.png"},
    {"symbol": "OLD", "name": "Retired coin", "fee_out": "0", "fee_out_ratio": "0", "crypto_currency": "OLD",
     "price": "0", "menu": "N", "icon_url": ""},
    {"symbol": "ULV", "name": "Ulvet Coin", "fee_out": "0.5", "fee_out_ratio": "0", "crypto_currency": "ULV",
     "price": "1200", "menu": "Y", "icon_url": "{{server}}/files/res/coin/ETH.png"}
  ]}
})json";
}

// Start-up, the version check, the catalogue and the icon download of the first screen.
std::string_view defaultScript() {
    return R"(# the first screen: splash, version check, permissions, coin catalogue, icons
wait 3
dump
)";
}

}  // namespace ulvet::run
