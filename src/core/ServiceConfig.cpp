/*
 * Answers a setting from the first source that has it: an override made in the program, the
 * environment, the package file, then the built-in default. Environment and file are read together
 * on first use and cached; get goes through ensureLoaded, which reads both again when the search
 * paths have changed. The timeouts pass through seconds, which turns the text into a positive
 * whole number. Overrides live apart from the cache, so reload keeps them and clearOverrides drops
 * them.
 */
#include "core/ServiceConfig.h"

#include <charconv>
#include <cstdlib>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Json.h"

namespace ulvet {

namespace {

struct Setting {
    std::string_view fileKey;
    std::string_view environment;
    std::string_view fallback;
};

// Indexed by ServiceConfig::Key. The addresses are placeholders of a reserved domain: a real
// deployment sets its own in the package file.
constexpr std::array<Setting, ServiceConfig::kKeyCount> kSettings = {{
    {"api_base", "ULVET_API_BASE", "https://api.ulvet.example/v1.0/"},
    {"web_host", "ULVET_WEB_HOST", "https://www.ulvet.example"},
    {"app_download_page", "ULVET_APP_DOWNLOAD_PAGE", "https://www.ulvet.example/app"},
    {"shop_page", "ULVET_SHOP_PAGE", "https://shop.ulvet.example"},
    {"deep_link_host", "ULVET_DEEP_LINK_HOST", "app.ulvet.example"},
    {"support_address", "ULVET_SUPPORT_ADDRESS", "help@ulvet.example"},
    {"host_class_path", "ULVET_HOST_CLASS_PATH", "com/quor/wallet/AppActivity"},
    {"ca_file", "ULVET_CA_FILE", ""},
    {"connect_timeout_seconds", "ULVET_CONNECT_TIMEOUT", "10"},
    {"read_timeout_seconds", "ULVET_READ_TIMEOUT", "30"},
    {"transfer_timeout_seconds", "ULVET_TRANSFER_TIMEOUT", "60"},
}};

std::size_t indexOf(ServiceConfig::Key key) {
    return static_cast<std::size_t>(key);
}

std::optional<int> positiveSeconds(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    // The whole text must be a number from 1 up that fits an int: "15" passes, while "", " 15",
    // "15s", "0" and "99999999999" give no value.
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || value < 1) return std::nullopt;
    return value;
}

}  // namespace

ServiceConfig& ServiceConfig::instance() {
    static ServiceConfig config;
    return config;
}

std::string_view ServiceConfig::fileKey(Key key) {
    return kSettings[indexOf(key)].fileKey;
}
std::string_view ServiceConfig::environmentVariable(Key key) {
    return kSettings[indexOf(key)].environment;
}
std::string_view ServiceConfig::defaultValue(Key key) {
    return kSettings[indexOf(key)].fallback;
}

void ServiceConfig::reload() {
    // Forces a new read even with unchanged search paths, which is how an edited file or a changed
    // environment variable gets noticed.
    loaded_ = false;
    ensureLoaded();
}

void ServiceConfig::ensureLoaded() const {
    // The package file is found through the search paths: read it again when they change.
    std::vector<std::string> searchPaths = engine::FileUtils::instance().searchPaths();
    if (loaded_ && searchPaths == loadedFrom_) return;
    // Set before reading, so a missing file is not looked for again at each get.
    loaded_ = true;
    loadedFrom_ = std::move(searchPaths);
    // Emptied first, so a member or variable that has gone leaves no old value behind.
    file_ = {};
    environment_ = {};

    const std::string text = engine::FileUtils::instance().getStringFromFile(kPackageFile);
    if (!text.empty()) {
        engine::json::ParseResult parsed = engine::json::parse(text);
        for (std::size_t i = 0; i < kKeyCount; ++i) {
            const engine::json::Value* member = engine::json::find(parsed.root(), kSettings[i].fileKey);
            // A member of another type, such as true, null or an array, counts as not set.
            if (member && (member->IsString() || member->IsNumber())) {
                file_[i] = engine::json::textOrNumber(*member);
            }
        }
    }
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        const std::string variable(kSettings[i].environment);
        // A variable that is set but empty still counts and hides the file's value. The text is
        // copied because later environment changes may invalidate the pointer.
        if (const char* value = std::getenv(variable.c_str())) environment_[i] = std::string(value);
    }
}

std::string ServiceConfig::get(Key key) const {
    ensureLoaded();
    const std::size_t i = indexOf(key);
    if (overrides_[i]) return *overrides_[i];
    if (environment_[i]) return *environment_[i];
    if (file_[i]) return *file_[i];
    return std::string(kSettings[i].fallback);
}

int ServiceConfig::seconds(Key key) const {
    // An unusable value falls straight to the built-in default, not to the next source: with "0"
    // in the environment and 20 in the file, the connect timeout is 10. The final 1 covers a key
    // whose default is no such number.
    if (std::optional<int> value = positiveSeconds(get(key))) return *value;
    return positiveSeconds(defaultValue(key)).value_or(1);
}

int ServiceConfig::connectTimeoutSeconds() const {
    return seconds(Key::ConnectTimeout);
}
int ServiceConfig::readTimeoutSeconds() const {
    return seconds(Key::ReadTimeout);
}
int ServiceConfig::transferTimeoutSeconds() const {
    return seconds(Key::TransferTimeout);
}

void ServiceConfig::set(Key key, std::string value) {
    // Takes effect at the next get, and an empty text is an override too.
    overrides_[indexOf(key)] = std::move(value);
}

void ServiceConfig::clearOverrides() {
    overrides_ = {};
}

}  // namespace ulvet
