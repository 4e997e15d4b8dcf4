// The desktop stand-in for the host activity: every static method the app calls through the host
// bridge, registered under one class path and answered from state that tests and the runner set.
// Event getters report a value once and then ""; command calls and reported events are recorded.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/HostBridge.h"

namespace host {

namespace detail {
struct MethodSpec;
}

inline constexpr std::string_view kDefaultHostClassPath = "com/quor/wallet/AppActivity";

// One thing the host did that the app asked for or was told: a command with its arguments, or an
// event getter that reported a non-empty value (the value is its one argument).
struct HostActivity {
    enum class Kind { Command, Event };
    Kind kind = Kind::Command;
    std::string method;
    std::vector<std::string> args;
};

class DesktopHost {
public:
    // Registers every host method under `classPath`, with the defaults of a Korean phone whose
    // permissions are granted. The registry must outlive the host.
    explicit DesktopHost(std::string classPath = std::string(kDefaultHostClassPath),
                         engine::HostRegistry& registry = engine::HostRegistry::instance());
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    const std::string& classPath() const { return classPath_; }

    // The names of every host method, and the signature the bridge finds each by ("" if unknown).
    static std::vector<std::string> methodNames();
    static std::string_view signatureOf(std::string_view method);
    static bool isEventGetter(std::string_view method);

    // Every method present with its default value; records cleared.
    void resetToDefaults();
    // A JSON object of method name -> text, or null to make the method missing. Nothing changes
    // when the object names an unknown method or holds another type; `error` then says why.
    bool loadState(std::string_view jsonObject, std::string* error = nullptr);
    // The getter returns `text` from now on (an event getter: once). For a command it only makes
    // the method present again. False for an unknown method.
    bool setValue(std::string_view method, std::string_view text);
    bool setMissing(std::string_view method);
    bool isMissing(std::string_view method) const;
    // What the getter would return now, without reporting it.
    std::string value(std::string_view method) const;

    // Commands and reported events, in the order they happened.
    const std::vector<HostActivity>& activity() const { return activity_; }
    std::vector<HostActivity> commandCalls() const;
    // The arguments of every call of one command, oldest first.
    std::vector<std::vector<std::string>> callsTo(std::string_view command) const;
    // The values one event getter reported, oldest first.
    std::vector<std::string> reportedEvents(std::string_view getter) const;
    // How often the app called the method, getters included.
    std::size_t callCount(std::string_view method) const;
    void clearRecords();
    // Told of each activity as it happens (the runner prints them).
    void setActivityObserver(std::function<void(const HostActivity&)> observer);

private:
    void install(const detail::MethodSpec& spec);
    engine::HostResult answer(const detail::MethodSpec& spec, const engine::HostArguments& arguments);
    // The text a getter holds ("" when none), shared: the host never changes a text it handed out.
    std::shared_ptr<const std::string> held(std::string_view method) const;
    void hold(std::string_view method, std::string text);
    void record(HostActivity activity);

    std::string classPath_;
    engine::HostRegistry& registry_;
    std::map<std::string, std::shared_ptr<const std::string>, std::less<>> values_;
    std::map<std::string, bool, std::less<>> missing_;
    std::map<std::string, std::size_t, std::less<>> callCounts_;
    std::vector<HostActivity> activity_;
    std::function<void(const HostActivity&)> observer_;
};

}  // namespace host
