// Contact numbers as the app sends them to the server and compares them with its answers: a phone
// text from the device's contact list becomes a number led by its calling code, using the calling
// code remembered from the member's own number when the contact carries none.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ulvet {

// Removes every "-" and keeps the text from the first "82", "63" or "86" when it lies at position 0
// or 1 (tested in that order); true when one did. Otherwise the text only loses its dashes.
bool cutAtCallingCode(std::string_view phone, std::string& number);

// Removes every "-"; keeps the text from a "82", "63" or "86" at position 0 or 1 (tested in that
// order), else puts `countryCode` in front; then drops the first two digits of a doubled code
// ("8686", "6363", "8282", tested in that order). Nothing but "-" is removed.
std::string normaliseContactNumber(std::string_view phone, std::string_view countryCode);

// Whether a phone text (as a contact, a recent slot or the keypad gives it) can reach one person:
// it holds a digit, and no "," that would join two numbers in one. Anything else would be sent as
// the calling code alone or as two numbers at once.
bool isOnePhoneNumber(std::string_view phone);

// Whether the host reports a device in Korea ("kr" in either case), where numbers are texted
// without what stands before their calling code.
bool onKoreanDevice();
// Keeps `phone` from its "82" on when the code stands at position 0 or 1 ("+8210..." gives
// "8210..."), as a Korean device texts it.
void cutBeforeKoreanCode(std::string& phone);

// The number a normalised text stands for when numbers are compared: leading blanks, one sign,
// then digits up to the first other character; 0 without digits; saturated past 64 bits.
std::int64_t contactNumberValue(std::string_view number);

}  // namespace ulvet
