// What the runner prints: one line per event, for a person or (with --json) one JSON object per
// line with the app time `t` and the `event` name. Secrets in request bodies and host arguments are
// shown as *** unless the runner was asked to show them.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Json.h"

namespace ulvet::run {

// The text with every byte that does not belong to valid UTF-8 replaced by U+FFFD.
std::string validUtf8(std::string_view text);
// The text as a terminal may show it: valid UTF-8, with line breaks written as \n and \r (so a
// person's event stays on one line) and every other control character as \t or \u00XX, so text a
// server sent cannot move the cursor or send escape sequences to the terminal.
std::string oneLine(std::string_view text);
// Form fields whose values are secrets.
bool isSecretField(std::string_view name);
// The form body with the value of every secret field replaced by ***.
std::string maskFormBody(std::string_view body);
// The address with the value of every secret field of its query string replaced by ***.
std::string maskUrlQuery(std::string_view url);
// The host arguments with the tokens and the share link of an SMS replaced by *** and the secrets
// of addresses masked.
std::vector<std::string> maskHostArguments(std::string_view method, std::vector<std::string> arguments);

class EventLog {
public:
    EventLog(std::ostream& out, bool json, bool showSecrets);

    void scene(double t, std::string_view name);
    void request(double t, std::string_view method, std::string_view url, std::string_view tag,
                 std::string_view body);
    void reply(double t, std::string_view tag, bool ok, long status, std::size_t bytes);
    void message(double t, std::string_view title, std::string_view text);
    // A command the app gave the host with its arguments, or (`reported`) a value an event getter
    // reported, as its one argument.
    void host(double t, std::string_view method, const std::vector<std::string>& arguments,
              bool reported = false);
    void log(double t, std::string_view tag, std::string_view text);
    // The tree as a JSON value, and as text for people.
    void tree(double t, const engine::json::Value& tree, std::string_view text);
    void exit(double t);
    // line 0: not tied to a script line.
    void error(double t, std::string_view text, int line = 0);
    // A command of the script as it starts (people only; JSON lines carry events alone).
    void command(double t, std::string_view text);

    bool showsSecrets() const { return showSecrets_; }

private:
    class JsonLine;
    void human(double t, std::string_view event, std::string_view text);

    std::ostream& out_;
    bool json_;
    bool showSecrets_;
};

}  // namespace ulvet::run
