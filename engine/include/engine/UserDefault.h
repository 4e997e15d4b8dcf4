// The key-value settings store: integers, booleans and texts under text keys. Every change is
// written through to a JSON file in the writable folder, replaced atomically, so values survive a
// restart. Never put a secret here: the protected credential store is for those.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class UserDefault {
public:
    static constexpr std::string_view kFileName = "UserDefault.json";

    static UserDefault& instance();

    // A key that is missing or holds another type reads as the default.
    int getIntegerForKey(std::string_view key, int defaultValue = 0);
    bool getBoolForKey(std::string_view key, bool defaultValue = false);
    std::string getStringForKey(std::string_view key, std::string_view defaultValue = {});

    void setIntegerForKey(std::string_view key, int value);
    void setBoolForKey(std::string_view key, bool value);
    void setStringForKey(std::string_view key, std::string_view value);
    void deleteValueForKey(std::string_view key);

    // Writes the file if a change has not reached it yet; true when the file holds every value.
    bool flush();

    // Forgets what is in memory and reads the file of the current writable folder again. A change of
    // the writable folder triggers this on the next access too.
    void reload();

    // Where the values are kept; "" while no writable folder is set (values then live in memory only).
    std::string filePath() const;

private:
    using Stored = std::variant<int, bool, std::string>;

    UserDefault() = default;
    void ensureLoaded();
    void store(std::string_view key, Stored value);
    bool save();

    std::map<std::string, Stored, std::less<>> values_;
    std::string loadedFrom_;
    bool loaded_ = false;
    bool unsaved_ = false;
};

}  // namespace engine
