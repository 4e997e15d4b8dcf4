// The common head of every reply handler: the checks a reply passes before a screen looks at its
// data, with the busy overlay hidden and the failure shown in a message box as the rules say. The
// body is read only through the engine's capped parser; a screen reads the payload from here.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/HttpResponse.h"
#include "engine/Json.h"
#include "engine/Node.h"

namespace ulvet {

// How a screen's handler departs from the plain envelope.
struct ReplyRules {
    // False: an unreadable body only hides the overlay (the first screen, the phone login, the home screen).
    bool messageWhenUnreadable = true;
    // False: a successful reply leaves the overlay up for the chain that follows (the sign-in screens).
    bool hideOverlayOnSuccess = true;
    // False: no overlay is touched at all (the contact sync keeps its own full-screen overlay).
    bool hideOverlay = true;
    // "error"."code" 99 (as text or as a number) shows "No Match Version" and opens the download page.
    bool versionRule = false;
    // The request moves tokens or creates or deletes a wallet, and may have reached the server
    // though its reply is missing or unreadable: that reply says the outcome is not known.
    bool outcomeMayBeUnknown = false;
    // The partner screens: the overlay goes first, texts are Korean in every language, and a failed
    // transfer shows the reply body itself.
    bool partnerScreen = false;
};

class ApiReply {
public:
    enum class Outcome {
        NoResponse,       // no response object: check-information text
        TransferFailed,   // partner screens only: the body was shown as the message
        Unreadable,       // not one JSON document within the caps: "Parse error" (or nothing)
        Refused,          // "success" not true: "error"."message" (or check-information text)
        VersionMismatch,  // the version rule took the refusal
        Succeeded,
    };

    // Called for a refusal before its message is shown; true means the screen answers it itself
    // (the home screen's silent new sign-in, the phone login's sign-up) and no message is shown.
    using RefusalFilter = std::function<bool(const ApiReply&)>;

    // Runs the checks for `screen` (the handler's own screen, whose overlay is hidden).
    static ApiReply open(engine::Node* screen, engine::HttpResponse* response, const ReplyRules& rules = {},
                         const RefusalFilter& refusalFilter = {});

    Outcome outcome() const { return outcome_; }
    bool succeeded() const { return outcome_ == Outcome::Succeeded; }
    // The request's tag as text and as the integer the handler dispatches on (0 when empty).
    const std::string& tagText() const { return tagText_; }
    int tag() const { return tag_; }

    // The whole document (a JSON null when there is none) and its "payload" member (null when missing).
    const engine::json::Value& root() const { return parsed_.root(); }
    const engine::json::Value& payload() const;
    // "error"."message" as text ("" when missing or not text), and "error"."code" as its integer.
    std::string errorMessage() const;
    long errorCode() const;

private:
    ApiReply() = default;

    Outcome outcome_ = Outcome::NoResponse;
    std::string tagText_;
    int tag_ = 0;
    engine::json::ParseResult parsed_;
};

// Decimal text as atoi reads it, without its undefined overflow: leading blanks, a sign, digits,
// and anything after them ignored; 0 when there are no digits.
long decimalValue(std::string_view text);

// "No Match Version" titled "Failed", and the host opens the app-download page.
void showVersionMismatch();

}  // namespace ulvet
