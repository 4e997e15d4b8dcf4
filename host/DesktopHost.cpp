/*
 * Plays the phone from one constant table: each row names a method, and its role decides what a
 * call does. Construction runs resetToDefaults, which holds a row's default text and then
 * registers callbacks for it. A bridge call lands in answer or, for a state, possibly in the
 * piecewise reader; both take their texts from values_. The setters swap those texts or take a
 * method out of the registry and put it back, with missing_ remembering which are out. The
 * callbacks keep a pointer to the host and a reference into the table, so they must be
 * unregistered before the host goes.
 */
#include "host/DesktopHost.h"

#include <array>
#include <utility>

#include "engine/Json.h"

namespace host {

namespace {
// JVM method descriptors: the parameter types stand in the parentheses and the return type
// follows, V for void. A method is registered under name and descriptor together, so a row must
// carry the one the app asks with.
constexpr std::string_view kNoResult = "()V";
constexpr std::string_view kTextResult = "()Ljava/lang/String;";
constexpr std::string_view kOneText = "(Ljava/lang/String;)V";
constexpr std::string_view kTwoTexts = "(Ljava/lang/String;Ljava/lang/String;)V";
constexpr std::string_view kThreeTexts = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
}  // namespace

namespace detail {
// The views own nothing, so a row may only point at text that lives as long as the program, as the
// literals in the table do.
struct MethodSpec {
    enum class Role {
        Command,        // recorded with its arguments
        ClipboardCopy,  // a command that also fills the clipboard
        State,          // returns its value for as long as it is set
        Event,          // returns its value once, then ""
        Discard,        // clears the pending value of `discards`, returns its own value
    };
    std::string_view name;
    std::string_view signature;
    Role role;
    std::string_view defaultValue = {};
    // The name of another row, read only for Discard: GetQRInit names GetQR, so calling it empties
    // what GetQR was about to report.
    std::string_view discards = {};
};
}  // namespace detail

namespace {

using detail::MethodSpec;
using Role = MethodSpec::Role;

// A Korean phone with both permissions granted, a fixed device ID and push token, an own number
// and no contacts; no event pending.
constexpr std::array kMethods = {
    MethodSpec{"CallJavaFuntionUV", kNoResult, Role::Command},
    MethodSpec{"CallJavaFuntion", kNoResult, Role::Command},
    MethodSpec{"CallShopView", kThreeTexts, Role::Command},
    MethodSpec{"CallURL", kOneText, Role::Command},
    MethodSpec{"CallURL2", kTwoTexts, Role::Command},
    MethodSpec{"CallCheck", kNoResult, Role::Command},
    MethodSpec{"sendSMS", kTwoTexts, Role::Command},
    MethodSpec{"CallJavaFuntion2", kOneText, Role::ClipboardCopy},
    MethodSpec{"CallJavaFuntion3", kOneText, Role::Command},
    MethodSpec{"CallKakaoLogin", kNoResult, Role::Command},
    MethodSpec{"CallNaverLogin", kNoResult, Role::Command},
    MethodSpec{"CallGoogleLogin", kNoResult, Role::Command},
    MethodSpec{"GetLang", kTextResult, Role::State, "ko"},
    MethodSpec{"GetClipBoard", kTextResult, Role::State},
    MethodSpec{"GetPhoneList", kTextResult, Role::State, R"({"payload":[]})"},
    MethodSpec{"GetMyPhoneNum", kTextResult, Role::State, "010-1234-5678"},
    MethodSpec{"GetCountry", kTextResult, Role::State, "kr"},
    MethodSpec{"GetStart", kTextResult, Role::State},
    MethodSpec{"GetNFC", kTextResult, Role::Event},
    MethodSpec{"CallLogout", kTextResult, Role::Event},
    MethodSpec{"GetUUID", kTextResult, Role::State, "desktop-device-0001"},
    MethodSpec{"GetFCM", kTextResult, Role::State, "desktop-push-0001"},
    MethodSpec{"GetOK", kTextResult, Role::State, "OK"},
    MethodSpec{"GetOK2", kTextResult, Role::State, "OK"},
    MethodSpec{"GetQR", kTextResult, Role::Event},
    MethodSpec{"GetQRInit", kTextResult, Role::Discard, {}, "GetQR"},
    MethodSpec{"GetReflash", kTextResult, Role::Event},
    MethodSpec{"GetReflashInit", kTextResult, Role::Discard, {}, "GetReflash"},
    MethodSpec{"GetLoginID", kTextResult, Role::State},
    MethodSpec{"GetLoginName", kTextResult, Role::State},
    MethodSpec{"GetLoginEmail", kTextResult, Role::State},
};

const MethodSpec* findSpec(std::string_view method) {
    for (const MethodSpec& spec : kMethods) {
        if (spec.name == method) return &spec;
    }
    return nullptr;
}

}  // namespace

std::vector<std::string> DesktopHost::methodNames() {
    std::vector<std::string> names;
    for (const MethodSpec& spec : kMethods) names.emplace_back(spec.name);
    return names;
}

std::string_view DesktopHost::signatureOf(std::string_view method) {
    const MethodSpec* spec = findSpec(method);
    return spec != nullptr ? spec->signature : std::string_view();
}

bool DesktopHost::isEventGetter(std::string_view method) {
    const MethodSpec* spec = findSpec(method);
    return spec != nullptr && spec->role == Role::Event;
}

DesktopHost::DesktopHost(std::string classPath, engine::HostRegistry& registry)
    : classPath_(std::move(classPath)), registry_(registry) {
    resetToDefaults();
}

// Only what this host registered: a newer host on the same class path keeps its methods.
DesktopHost::~DesktopHost() {
    registry_.unregisterOwner(this);
}

void DesktopHost::install(const MethodSpec& spec) {
    auto whole = [this, &spec](const engine::HostArguments& arguments) { return answer(spec, arguments); };
    // Only a state gets the second, piecewise reader. The other roles record, clear or fill
    // something when called, and that happens in answer, which a piecewise read bypasses.
    if (spec.role != Role::State) {
        registry_.registerStaticMethod(classPath_, std::string(spec.name), std::string(spec.signature),
                                       std::move(whole), this);
        return;
    }
    // A state's text is shared as it is held, as a phone hands out a Java string it keeps: read in
    // pieces it is copied a piece at a time, never whole.
    registry_.registerStaticMethod(
        classPath_, std::string(spec.name), std::string(spec.signature), std::move(whole),
        [this, &spec](const engine::HostArguments&) -> std::unique_ptr<engine::HostTextPieces> {
            // This path does not go through answer, so it counts the call itself; otherwise
            // callCount would miss texts read in pieces.
            ++callCounts_[std::string(spec.name)];
            return std::make_unique<engine::SharedTextPieces>(held(spec.name));
        },
        this);
}

// Falls back to one shared empty text, so callers can dereference the result unchecked. The
// returned pointer keeps its text alive even if hold replaces the entry while a reader is still
// taking pieces.
std::shared_ptr<const std::string> DesktopHost::held(std::string_view method) const {
    static const auto kNothing = std::make_shared<const std::string>();
    const auto found = values_.find(method);
    return found != values_.end() && found->second ? found->second : kNothing;
}

void DesktopHost::hold(std::string_view method, std::string text) {
    // The pointer is replaced, not the text behind it: a reader begun on "abc" still finishes
    // "abc" after a change to "xyz".
    values_.insert_or_assign(std::string(method), std::make_shared<const std::string>(std::move(text)));
}

// The observer is kept; only texts, presence and records go back.
void DesktopHost::resetToDefaults() {
    values_.clear();
    missing_.clear();
    for (const MethodSpec& spec : kMethods) {
        // Held before it is installed, so the method has its text from the moment it can be
        // called.
        hold(spec.name, std::string(spec.defaultValue));
        install(spec);
    }
    clearRecords();
}

bool DesktopHost::loadState(std::string_view jsonObject, std::string* error) {
    const auto fail = [error](std::string why) {
        if (error != nullptr) *error = std::move(why);
        return false;
    };
    // The entries of `changes` point into this document, so it has to stay alive until the last
    // one is applied.
    const engine::json::ParseResult parsed = engine::json::parse(jsonObject);
    if (!parsed.ok() || !parsed.root().IsObject()) return fail("the host state is not a JSON object");

    // Checked in full first, so a bad entry leaves the state as it was.
    std::vector<std::pair<std::string, const engine::json::Value*>> changes;
    for (const auto& member : parsed.root().GetObject()) {
        std::string name = engine::json::text(member.name);
        if (findSpec(name) == nullptr) return fail("unknown host method \"" + name + "\"");
        if (!member.value.IsString() && !member.value.IsNull()) {
            return fail("host method \"" + name + "\" needs a text or null");
        }
        changes.emplace_back(std::move(name), &member.value);
    }
    // Applied in document order, so should a name occur twice, the later entry decides.
    for (const auto& [name, value] : changes) {
        if (value->IsNull()) {
            setMissing(name);
        } else {
            setValue(name, engine::json::text(*value));
        }
    }
    return true;
}

bool DesktopHost::setValue(std::string_view method, std::string_view text) {
    const MethodSpec* spec = findSpec(method);
    if (spec == nullptr) return false;
    // A command has no text to return, so the text is dropped and only its presence can change.
    // For the others it is stored first, so a missing method comes back with the new text.
    if (spec->role != Role::Command && spec->role != Role::ClipboardCopy) hold(method, std::string(text));
    if (isMissing(method)) {
        missing_.erase(missing_.find(method));
        install(*spec);
    }
    return true;
}

// Takes the method out of the registry but leaves its text in values_, so value still returns it.
bool DesktopHost::setMissing(std::string_view method) {
    const MethodSpec* spec = findSpec(method);
    if (spec == nullptr) return false;
    registry_.unregisterStaticMethod(classPath_, spec->name, spec->signature);
    missing_.insert_or_assign(std::string(method), true);
    return true;
}

bool DesktopHost::isMissing(std::string_view method) const {
    return missing_.find(method) != missing_.end();
}

std::string DesktopHost::value(std::string_view method) const {
    return *held(method);
}

engine::HostResult DesktopHost::answer(const MethodSpec& spec, const engine::HostArguments& arguments) {
    ++callCounts_[std::string(spec.name)];
    switch (spec.role) {
        case Role::ClipboardCopy:
            // With the argument "abc", GetClipBoard returns "abc" from now on, and the
            // fall-through records the call like any other command. A call without arguments
            // empties the clipboard.
            hold("GetClipBoard", arguments.empty() ? std::string() : arguments.front());
            [[fallthrough]];
        case Role::Command:
            record(HostActivity{HostActivity::Kind::Command, std::string(spec.name), arguments});
            return std::nullopt;
        case Role::State:
            return *held(spec.name);
        case Role::Event: {
            // Reported once: every poll that sees a non-empty value acts on it again.
            std::string reported = *held(spec.name);
            // Emptied before record runs the observer, so a new value the observer sets for this
            // getter survives until the next poll.
            hold(spec.name, std::string());
            // A poll that finds nothing is counted above but leaves no activity entry.
            if (!reported.empty())
                record(HostActivity{HostActivity::Kind::Event, std::string(spec.name), {reported}});
            return reported;
        }
        case Role::Discard:
            hold(spec.discards, std::string());
            return *held(spec.name);
    }
    return std::nullopt;
}

void DesktopHost::record(HostActivity activity) {
    // Stored as a copy while the observer gets the local one, so it may clear the records or cause
    // further calls without invalidating its argument.
    activity_.push_back(activity);
    // Called through a copy, so an observer may replace or remove itself while it runs.
    if (auto observer = observer_) observer(activity);
}

std::vector<HostActivity> DesktopHost::commandCalls() const {
    std::vector<HostActivity> commands;
    for (const HostActivity& entry : activity_) {
        if (entry.kind == HostActivity::Kind::Command) commands.push_back(entry);
    }
    return commands;
}

std::vector<std::vector<std::string>> DesktopHost::callsTo(std::string_view command) const {
    std::vector<std::vector<std::string>> calls;
    for (const HostActivity& entry : activity_) {
        if (entry.kind == HostActivity::Kind::Command && entry.method == command) calls.push_back(entry.args);
    }
    return calls;
}

std::vector<std::string> DesktopHost::reportedEvents(std::string_view getter) const {
    std::vector<std::string> events;
    for (const HostActivity& entry : activity_) {
        // Taking front() is valid because answer records an event with exactly one value.
        if (entry.kind == HostActivity::Kind::Event && entry.method == getter)
            events.push_back(entry.args.front());
    }
    return events;
}

std::size_t DesktopHost::callCount(std::string_view method) const {
    const auto found = callCounts_.find(method);
    return found != callCounts_.end() ? found->second : 0;
}

void DesktopHost::clearRecords() {
    activity_.clear();
    callCounts_.clear();
}

void DesktopHost::setActivityObserver(std::function<void(const HostActivity&)> observer) {
    observer_ = std::move(observer);
}

}  // namespace host
