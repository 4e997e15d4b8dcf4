// How the app calls the host activity: static methods of the class named by the host-class setting,
// looked up anew by exact name and signature on every call. A missing method is not an error: a
// command then does nothing and a getter gives "".
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/HostBridge.h"

namespace ulvet::host_call {

inline constexpr std::string_view kNoArguments = "()V";
inline constexpr std::string_view kOneText = "(Ljava/lang/String;)V";
inline constexpr std::string_view kTwoTexts = "(Ljava/lang/String;Ljava/lang/String;)V";
inline constexpr std::string_view kThreeTexts = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
inline constexpr std::string_view kTextResult = "()Ljava/lang/String;";

// The getter's text; "" for a missing method and for a null result.
std::string text(std::string_view method);
// The same, to be read a piece at a time: "" for a missing method and for a null result.
std::unique_ptr<engine::HostTextPieces> textInPieces(std::string_view method);
// True when the method was found and called.
bool command(std::string_view method, std::string_view signature,
             const engine::HostArguments& arguments = {});

// A C text argument as the bridge takes it; null reads as "".
inline std::string argument(const char* text) {
    return text ? std::string(text) : std::string();
}

}  // namespace ulvet::host_call
