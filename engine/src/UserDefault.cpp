/*
 * Keeps integer, boolean and string settings in memory and mirrors them to one JSON file in the
 * writable folder. Reads and writes first make sure that the values belong to the current file. A
 * set or delete that changes something is saved straight away. If that save fails, unsaved_ stays
 * set and flush can try again.
 */
#include "engine/UserDefault.h"

#include "engine/FileUtils.h"
#include "engine/Json.h"
#include "engine/Log.h"

namespace engine {

namespace {
constexpr const char* kLogTag = "UserDefault";
}

UserDefault& UserDefault::instance() {
    static UserDefault store;
    return store;
}

std::string UserDefault::filePath() const {
    return FileUtils::instance().writablePathFor(kFileName);
}

void UserDefault::ensureLoaded() {
    // The path is compared on each call, so when the writable folder changes, the values of the
    // new place are loaded instead of mixing with the old ones.
    if (!loaded_ || loadedFrom_ != filePath()) reload();
}

// Discards what is in memory, unsaved changes included. The loaded state is recorded before the
// early returns, so a missing or unreadable file gives an empty store and is not read again on
// each call.
void UserDefault::reload() {
    values_.clear();
    unsaved_ = false;
    loaded_ = true;
    loadedFrom_ = filePath();
    if (loadedFrom_.empty()) return;

    FileUtils& files = FileUtils::instance();
    files.removeStaleTemporaries(loadedFrom_);
    if (!files.isFileExist(loadedFrom_)) return;
    const json::ParseResult parsed = json::parse(files.getStringFromFile(loadedFrom_));
    if (!parsed.ok() || !parsed.root().IsObject()) {
        log(kLogWarn, kLogTag, "settings file unreadable; starting empty");
        return;
    }
    // Values of other kinds, such as fractions, nulls, lists or numbers too large for an int, are
    // passed over and therefore vanish from the file at the next save. If a key is repeated, its
    // last usable value wins.
    for (const auto& member : parsed.root().GetObject()) {
        std::string key(member.name.GetString(), member.name.GetStringLength());
        const json::Value& value = member.value;
        if (value.IsBool()) {
            values_.insert_or_assign(std::move(key), Stored(value.GetBool()));
        } else if (value.IsInt()) {
            values_.insert_or_assign(std::move(key), Stored(value.GetInt()));
        } else if (value.IsString()) {
            values_.insert_or_assign(std::move(key), Stored(json::text(value)));
        }
    }
}

int UserDefault::getIntegerForKey(std::string_view key, int defaultValue) {
    ensureLoaded();
    const auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    // A value of another type counts as absent: a stored true read as an integer gives the
    // default, not 1.
    const int* value = std::get_if<int>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

bool UserDefault::getBoolForKey(std::string_view key, bool defaultValue) {
    ensureLoaded();
    const auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    const bool* value = std::get_if<bool>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

std::string UserDefault::getStringForKey(std::string_view key, std::string_view defaultValue) {
    ensureLoaded();
    const auto found = values_.find(key);
    if (found != values_.end()) {
        if (const std::string* value = std::get_if<std::string>(&found->second)) return *value;
    }
    return std::string(defaultValue);
}

void UserDefault::setIntegerForKey(std::string_view key, int value) {
    store(key, Stored(value));
}

void UserDefault::setBoolForKey(std::string_view key, bool value) {
    store(key, Stored(value));
}

void UserDefault::setStringForKey(std::string_view key, std::string_view value) {
    store(key, Stored(std::string(value)));
}

void UserDefault::deleteValueForKey(std::string_view key) {
    ensureLoaded();
    const auto found = values_.find(key);
    // Deleting an unknown key does not rewrite the file.
    if (found == values_.end()) return;
    values_.erase(found);
    unsaved_ = true;
    save();
}

void UserDefault::store(std::string_view key, Stored value) {
    ensureLoaded();
    const auto found = values_.find(key);
    // The comparison covers the type too, so storing 1 over true is a change. An equal value
    // returns without saving, even if an earlier save failed.
    if (found != values_.end() && found->second == value) return;
    // Memory changes before the file does, so a value reads back even when it could not be
    // written.
    values_.insert_or_assign(std::string(key), std::move(value));
    unsaved_ = true;
    save();
}

bool UserDefault::flush() {
    ensureLoaded();
    // With nothing unsaved this succeeds without touching the file.
    return !unsaved_ || save();
}

bool UserDefault::save() {
    // Without a path the settings live in memory only and stay marked as unsaved.
    if (loadedFrom_.empty()) return false;

    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& [key, value] : values_) {
        // Lengths are passed along so that a zero character inside a key or text does not cut it
        // short.
        writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
        if (const int* number = std::get_if<int>(&value)) {
            writer.Int(*number);
        } else if (const bool* flag = std::get_if<bool>(&value)) {
            writer.Bool(*flag);
        } else {
            const std::string& text = std::get<std::string>(value);
            writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
        }
    }
    writer.EndObject();

    // The folder may not exist yet in a fresh data folder.
    FileUtils& files = FileUtils::instance();
    files.createDirectory(files.getWritablePath());
    if (!files.writeFileAtomically(loadedFrom_, std::string_view(buffer.GetString(), buffer.GetSize()),
                                   0600)) {
        log(kLogWarn, kLogTag, "could not write the settings file");
        return false;
    }
    // Cleared only after a successful write, as flush relies on it to know whether to try again.
    unsaved_ = false;
    return true;
}

}  // namespace engine
