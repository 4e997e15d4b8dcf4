#include "EventLog.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace ulvet::run {

namespace {

constexpr std::string_view kMask = "***";

std::string quoted(std::string_view text) {
    std::string out = "\"";
    out.append(text);
    out += '"';
    return out;
}

}  // namespace

std::string oneLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else {
            out += c;
        }
    }
    return out;
}

bool isSecretField(std::string_view name) {
    static constexpr std::array<std::string_view, 5> kSecrets = {"token", "userpw", "pin", "otppw",
                                                                 "password"};
    for (std::string_view secret : kSecrets) {
        if (name == secret) return true;
    }
    return false;
}

std::string maskFormBody(std::string_view body) {
    std::string out;
    out.reserve(body.size());
    while (true) {
        const std::size_t amp = body.find('&');
        const std::string_view pair = body.substr(0, amp);
        const std::size_t equals = pair.find('=');
        if (equals != std::string_view::npos && isSecretField(pair.substr(0, equals))) {
            out.append(pair.substr(0, equals + 1));
            out.append(kMask);
        } else {
            out.append(pair);
        }
        if (amp == std::string_view::npos) break;
        out += '&';
        body.remove_prefix(amp + 1);
    }
    return out;
}

std::vector<std::string> maskHostArguments(std::string_view method, std::vector<std::string> arguments) {
    // The shop view and the partner pages get the login token as their second argument.
    if ((method == "CallShopView" || method == "CallURL2") && arguments.size() > 1) arguments[1] = kMask;
    return arguments;
}

// Builds one JSON event line: {"t":..,"event":..,...}.
class EventLog::JsonLine {
public:
    JsonLine(double t, std::string_view event) : writer_(buffer_) {
        writer_.StartObject();
        key("t");
        // App time in milliseconds precision keeps lines stable across platforms.
        writer_.Double(std::round(t * 1000.0) / 1000.0);
        field("event", event);
    }
    void key(std::string_view name) {
        writer_.Key(name.data(), static_cast<rapidjson::SizeType>(name.size()));
    }
    void field(std::string_view name, std::string_view value) {
        key(name);
        writer_.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
    }
    void field(std::string_view name, long long value) {
        key(name);
        writer_.Int64(value);
    }
    void flag(std::string_view name, bool value) {
        key(name);
        writer_.Bool(value);
    }
    void texts(std::string_view name, const std::vector<std::string>& values) {
        key(name);
        writer_.StartArray();
        for (const auto& value : values)
            writer_.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
        writer_.EndArray();
    }
    void value(std::string_view name, const engine::json::Value& value) {
        key(name);
        value.Accept(writer_);
    }
    void finish(std::ostream& out) {
        writer_.EndObject();
        out << buffer_.GetString() << '\n';
        out.flush();
    }

private:
    rapidjson::StringBuffer buffer_;
    rapidjson::Writer<rapidjson::StringBuffer> writer_;
};

EventLog::EventLog(std::ostream& out, bool json, bool showSecrets)
    : out_(out), json_(json), showSecrets_(showSecrets) {}

void EventLog::human(double t, std::string_view event, std::string_view text) {
    char time[32];
    std::snprintf(time, sizeof time, "%8.3f", t);
    out_ << time << "  " << event;
    if (!text.empty()) out_ << "  " << oneLine(text);
    out_ << '\n';
    out_.flush();
}

void EventLog::scene(double t, std::string_view name) {
    if (!json_) return human(t, "scene", name);
    JsonLine line(t, "scene");
    line.field("name", name);
    line.finish(out_);
}

void EventLog::request(double t, std::string_view method, std::string_view url, std::string_view tag,
                       std::string_view body) {
    const std::string shown = showSecrets_ ? std::string(body) : maskFormBody(body);
    if (!json_) {
        std::string text = std::string(method) + " " + std::string(url) + "  tag " + quoted(tag);
        if (!shown.empty()) text += "  " + shown;
        return human(t, "request", text);
    }
    JsonLine line(t, "request");
    line.field("method", method);
    line.field("url", url);
    line.field("tag", tag);
    line.field("body", shown);
    line.finish(out_);
}

void EventLog::reply(double t, std::string_view tag, bool ok, long status, std::size_t bytes) {
    if (!json_) {
        return human(t, "reply",
                     "tag " + quoted(tag) + (ok ? "  ok" : "  failed") + "  status " +
                         std::to_string(status) + "  " + std::to_string(bytes) + " bytes");
    }
    JsonLine line(t, "reply");
    line.field("tag", tag);
    line.flag("ok", ok);
    line.field("status", static_cast<long long>(status));
    line.field("bytes", static_cast<long long>(bytes));
    line.finish(out_);
}

void EventLog::message(double t, std::string_view title, std::string_view text) {
    if (!json_) return human(t, "message", "[" + std::string(title) + "] " + std::string(text));
    JsonLine line(t, "message");
    line.field("title", title);
    line.field("text", text);
    line.finish(out_);
}

void EventLog::host(double t, std::string_view method, const std::vector<std::string>& arguments,
                    bool reported) {
    const std::vector<std::string> shown = showSecrets_ ? arguments : maskHostArguments(method, arguments);
    if (!json_ && reported)
        return human(t, "host", std::string(method) + " reported " + quoted(shown.empty() ? "" : shown[0]));
    if (!json_) {
        std::string text = std::string(method) + "(";
        for (std::size_t i = 0; i < shown.size(); ++i) text += (i ? ", " : "") + quoted(shown[i]);
        return human(t, "host", text + ")");
    }
    JsonLine line(t, "host");
    line.field("method", method);
    line.texts("args", shown);
    line.finish(out_);
}

void EventLog::log(double t, std::string_view tag, std::string_view text) {
    if (!json_) return human(t, "log", std::string(tag) + ": " + std::string(text));
    JsonLine line(t, "log");
    line.field("tag", tag);
    line.field("text", text);
    line.finish(out_);
}

void EventLog::tree(double t, const engine::json::Value& tree, std::string_view text) {
    if (!json_) {
        human(t, "tree", "");
        out_ << text;
        if (!text.empty() && text.back() != '\n') out_ << '\n';
        out_.flush();
        return;
    }
    JsonLine line(t, "tree");
    line.value("tree", tree);
    line.finish(out_);
}

void EventLog::exit(double t) {
    if (!json_) return human(t, "exit", "the app ended");
    JsonLine line(t, "exit");
    line.finish(out_);
}

void EventLog::error(double t, std::string_view text, int lineNumber) {
    if (!json_) {
        return human(t, "error",
                     lineNumber > 0 ? "line " + std::to_string(lineNumber) + ": " + std::string(text)
                                    : std::string(text));
    }
    JsonLine line(t, "error");
    line.field("text", text);
    if (lineNumber > 0) line.field("line", static_cast<long long>(lineNumber));
    line.finish(out_);
}

void EventLog::command(double t, std::string_view text) {
    if (!json_) human(t, ">", text);
}

}  // namespace ulvet::run
