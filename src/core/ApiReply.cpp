/*
 * Turns an HTTP response into a single outcome by a fixed ladder of checks: is there a response,
 * did a partner screen's transfer succeed, does the body parse, is "success" true, does the
 * version rule apply, does the screen's filter take the refusal. The first check that fails sets
 * the outcome and returns, so later steps can rely on what earlier ones proved. The tag is read
 * before the body, so handlers can dispatch even on an unreadable reply. The accessors read from
 * the document held in the reply, and the refusal steps use them too.
 */
#include "core/ApiReply.h"

#include <climits>
#include <string_view>

#include "core/Messages.h"
#include "core/QV_Header.h"
#include "core/ServiceConfig.h"
#include "core/StringTools.h"
#include "core/Texts.h"
#include "engine/Log.h"

namespace ulvet {

namespace {

constexpr const char* kLogTag = "ulvet";

void hideBusyOverlay(engine::Node* screen) {
    QV_Header::g()->Loading(screen, false, ScreenTag::BusyBlocker, ScreenTag::BusyBlocker);
}

// One null shared by all replies, static so that `payload` can return a reference that stays valid
// after the call.
const engine::json::Value& nullValue() {
    static const engine::json::Value value;
    return value;
}

}  // namespace

long decimalValue(std::string_view text) {
    std::size_t i = 0;
    // The blanks of the C locale, the only one the app runs in.
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int digit = text[i] - '0';
        // Tested before multiplying, so `value * 10 + digit` cannot overflow. With a 64-bit long,
        // 922337203685477580 followed by 7 still fits and gives LONG_MAX exactly; followed by 8 it
        // stops here.
        if (value > (LONG_MAX - digit) / 10) return negative ? LONG_MIN : LONG_MAX;
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

void showVersionMismatch() {
    showMessage(kNoMatchVersionText, kFailedTitle);
    const std::string page = ServiceConfig::instance().appDownloadPage();
    QV_Header::g()->CallURL(page.c_str());
}

const engine::json::Value& ApiReply::payload() const {
    const engine::json::Value* member = engine::json::find(root(), "payload");
    return member ? *member : nullValue();
}

std::string ApiReply::errorMessage() const {
    return engine::json::text(engine::json::object(root(), "error"), "message");
}

long ApiReply::errorCode() const {
    return decimalValue(engine::json::textOrNumber(engine::json::object(root(), "error"), "code"));
}

ApiReply ApiReply::open(engine::Node* screen, engine::HttpResponse* response, const ReplyRules& rules,
                        const RefusalFilter& refusalFilter) {
    const int language = rules.partnerScreen ? UiLanguage::Korean : QV_Header::g()->language;
    // The texts of a failure, looked up only when one is shown.
    const auto title = [language] { return messageTitle(language); };
    const auto missing = [language] { return checkInformationText(language); };
    const bool hides = rules.hideOverlay;
    if (hides && rules.partnerScreen) hideBusyOverlay(screen);

    ApiReply reply;
    const auto unknown = [language] { return outcomeUnknownText(language); };
    if (!response) {
        if (hides) hideBusyOverlay(screen);
        showMessage(rules.outcomeMayBeUnknown ? unknown() : missing(), title());
        reply.outcome_ = Outcome::NoResponse;
        return reply;
    }

    // Without a request the tag stays empty and 0.
    if (engine::HttpRequest* request = response->getRequest()) reply.tagText_ = request->getTag();
    if (!reply.tagText_.empty()) {
        const long tag = decimalValue(reply.tagText_);
        // Pinned to the int range, so a huge tag cannot wrap round to another request's number.
        reply.tag_ = tag > INT_MAX ? INT_MAX : tag < INT_MIN ? INT_MIN : static_cast<int>(tag);
        engine::logf(engine::kLogDebug, kLogTag, "%s completed", reply.tagText_.c_str());
    }

    // For other screens a failed transfer is not singled out here: its body goes on to the parser.
    if (rules.partnerScreen && !response->isSucceeded()) {
        showMessage(response->getBodyText(), title());
        reply.outcome_ = Outcome::TransferFailed;
        return reply;
    }

    reply.parsed_ = engine::json::parse(ulvet::withoutByteOrderMark(response->getBodyText()));
    if (!reply.parsed_.ok()) {
        if (hides) hideBusyOverlay(screen);
        // Tested first, so the unknown outcome is told even where `messageWhenUnreadable` is
        // false.
        if (rules.outcomeMayBeUnknown) {
            showMessage(unknown(), title());
        } else if (rules.messageWhenUnreadable) {
            showMessage(kParseErrorText, title());
        }
        reply.outcome_ = Outcome::Unreadable;
        return reply;
    }

    const bool success = engine::json::isTrue(reply.root(), "success");
    // A failure hides the overlay whatever `hideOverlayOnSuccess` says, since no chain follows to
    // hide it.
    if (hides && (!success || rules.hideOverlayOnSuccess)) hideBusyOverlay(screen);
    if (success) {
        reply.outcome_ = Outcome::Succeeded;
        return reply;
    }

    // Comes before the filter, so with the rule on a screen's filter never sees code 99.
    if (rules.versionRule && reply.errorCode() == 99) {
        showVersionMismatch();
        reply.outcome_ = Outcome::VersionMismatch;
        return reply;
    }
    // Set before the filter runs, so the filter gets a finished reply: outcome, tag and document.
    reply.outcome_ = Outcome::Refused;
    if (refusalFilter && refusalFilter(reply)) return reply;
    const engine::json::Value* message =
        engine::json::find(engine::json::object(reply.root(), "error"), "message");
    // A missing, non-text or empty message falls back to the check-information text, so the box is
    // never blank.
    if (message && message->IsString() && message->GetStringLength() > 0) {
        showMessage(engine::json::text(*message), title());
    } else {
        showMessage(missing(), title());
    }
    return reply;
}

}  // namespace ulvet
