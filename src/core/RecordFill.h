// How replies fill the shared records, so every screen keeps them consistent: the coin catalogue
// (first screen and home screen forms), the wallet list, the account record, the device contacts,
// the history and the login token. Items past a record array's bound are ignored; a member that
// is missing or not text reads as "".
#pragma once

#include <string_view>

#include "core/QV_Header.h"
#include "engine/Json.h"

namespace ulvet {

// Only items whose "menu" is exactly "Y" enter the catalogue and the wallet list.
bool isMenuItem(const engine::json::Value& item);

// The first screen's "getCurrency": every record reset (texts "", addable true, addSelected false,
// icon addresses ""), then symbol, name, fees, price and "icon_url" of each menu item.
void fillFirstScreenCatalogue(QV_Header& shared, const engine::json::Value& payload);
// The home screen's "getCurrency": symbol, name and price reset with addSelected; then symbol,
// name, price and "crypto_currency" of each menu item. Fees, addable and icon addresses stay.
void fillHomeCatalogue(QV_Header& shared, const engine::json::Value& payload);
// When the home screen builds its rows: each wallet takes the name of the first catalogue coin with
// its symbol, and that coin is no longer addable.
void markWalletCoins(QV_Header& shared);

// The balance reply: the whole list reset, then one wallet per menu item; the "MXR" wallet's
// address becomes the house-token address. A payload object with a text "symbol" is one item.
void fillWalletList(QV_Header& shared, const engine::json::Value& payload);

// "getMyInfo": the 20 texts of the account record; pushEnabled follows bool_push.
void fillMyInfo(QV_Header& shared, const engine::json::Value& payload);
// The 20 texts of the account record emptied.
void clearMyInfo(_J_MYINFO& info);

// The host's contact list (its parsed document): a new array replaces the old one.
void fillDeviceContacts(QV_Header& shared, const engine::json::Value& contactList);

// A history reply's items, in order.
void fillTransactions(QV_Header& shared, const engine::json::Value& items);

// Stores a sign-in token; an empty token or one of 100 characters or more is refused and the old
// one kept.
bool storeToken(QV_Header& shared, std::string_view token);

}  // namespace ulvet
