/*
 * Keeps named secrets in memory and, sealed with libsodium's secretbox, in one file whose key
 * lives in a separate file. Lookups and changes first go through ensureLoaded, which reads the
 * file on first use and again when either path has changed. A change made by set or remove ends in
 * save, which rewrites the whole file from entries_ and makes a key if none can be read. A file
 * that cannot be opened leaves the store empty and logs a warning; the caller sees no error.
 */
#include "engine/CredentialStore.h"

#include <sodium.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

namespace {

constexpr const char* kLogTag = "CredentialStore";
// File layout: magic, nonce, then secretbox(MAC + plain text) of the entries.
constexpr std::string_view kMagic = "ULVCRED1";

void wipe(std::string& secret) {
    // sodium_memzero is used because the compiler may drop an ordinary fill of memory that is not
    // read again; clear alone would leave the bytes in the buffer.
    if (!secret.empty()) sodium_memzero(secret.data(), secret.size());
    secret.clear();
}

void wipe(std::vector<std::uint8_t>& bytes) {
    if (!bytes.empty()) sodium_memzero(bytes.data(), bytes.size());
    bytes.clear();
}

// The plain text is a run of (length, name, length, secret), lengths as 4 bytes little-endian.
void appendField(std::vector<std::uint8_t>& out, std::string_view field) {
    const auto length = static_cast<std::uint32_t>(field.size());
    // The lowest byte goes first: a length of 300 is written as 44, 1, 0, 0.
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(length >> shift));
    out.insert(out.end(), field.begin(), field.end());
}

bool readField(const std::vector<std::uint8_t>& in, std::size_t& at, std::string& field) {
    // Needs at <= in.size(), which holds because at moves only past bytes already checked.
    // Comparing what is left, rather than adding length to at, cannot overflow on a huge stored
    // length.
    if (in.size() - at < 4) return false;
    std::uint32_t length = 0;
    for (int i = 0; i < 4; ++i)
        length |= static_cast<std::uint32_t>(in[at + static_cast<std::size_t>(i)]) << (8 * i);
    at += 4;
    if (in.size() - at < length) return false;
    field.assign(reinterpret_cast<const char*>(in.data() + at), length);
    at += length;
    return true;
}

std::string folderOf(const std::string& path) {
    // Drops the last slash and what follows: "a/b/key" gives "a/b".
    return path.substr(0, path.rfind('/'));
}

}  // namespace

CredentialStore& CredentialStore::instance() {
    // Built on first use and destroyed at normal program exit, when the destructor wipes the
    // secrets.
    static CredentialStore store;
    return store;
}

CredentialStore::~CredentialStore() {
    forgetEntries();
}

std::string CredentialStore::storeFilePath() const {
    return FileUtils::instance().writablePathFor(std::string(kFolderName) + "/" +
                                                 std::string(kStoreFileName));
}

std::string CredentialStore::keyFilePath() const {
    // A path given to setKeyFilePath wins over the default; setting an empty one brings the
    // default back.
    if (!keyFilePath_.empty()) return keyFilePath_;
    return FileUtils::instance().writablePathFor(std::string(kFolderName) + "/" + std::string(kKeyFileName));
}

void CredentialStore::setKeyFilePath(std::string path) {
    keyFilePath_ = std::move(path);
}

void CredentialStore::forgetEntries() {
    for (auto& entry : entries_) wipe(entry.second);
    entries_.clear();
}

void CredentialStore::ensureLoaded() {
    // Comparing the paths here lets a new key path take effect at the next access, without
    // setKeyFilePath having to reload.
    if (!loaded_ || loadedFrom_ != storeFilePath() || loadedKeyFrom_ != keyFilePath()) reload();
}

bool CredentialStore::readKey(std::string& key) const {
    const std::string path = keyFilePath();
    FileUtils& files = FileUtils::instance();
    if (path.empty() || !files.isFileExist(path)) return false;
    struct stat status {};
    // The mask picks the group and other bits: 0644 & 077 is 044, so the mode is narrowed, while
    // 0600 gives 0 and is left alone.
    if (::stat(path.c_str(), &status) == 0 && (status.st_mode & 077) != 0) {
        // Someone widened the key's permissions; narrow them again before trusting it.
        log(kLogWarn, kLogTag, "key file was readable by others; permissions narrowed");
        ::chmod(path.c_str(), 0600);
    }
    std::vector<std::uint8_t> bytes = files.getDataFromFile(path);
    // The key file holds exactly 32 raw bytes, so even a trailing newline makes it invalid.
    const bool valid = bytes.size() == crypto_secretbox_KEYBYTES;
    if (valid) key.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    wipe(bytes);
    return valid;
}

// The existing key, or a new one written with user-only permissions.
bool CredentialStore::obtainKey(std::string& key) const {
    if (readKey(key)) return true;
    const std::string path = keyFilePath();
    if (path.empty()) return false;
    FileUtils& files = FileUtils::instance();
    if (!files.createDirectory(folderOf(path))) return false;
    // The string gets its full length first, because keygen writes straight into its buffer.
    key.assign(crypto_secretbox_KEYBYTES, '\0');
    crypto_secretbox_keygen(reinterpret_cast<unsigned char*>(key.data()));
    if (!files.writeFileAtomically(path, key, 0600)) {
        // A key that did not reach the disk must not be used: a store sealed with it could not be
        // opened after a restart.
        wipe(key);
        return false;
    }
    return true;
}

void CredentialStore::reload() {
    forgetEntries();
    // Set before anything can fail, so a failed load counts as an empty store and is not tried
    // again on every access.
    loaded_ = true;
    loadedFrom_ = storeFilePath();
    loadedKeyFrom_ = keyFilePath();
    // sodium_init may be called repeatedly; it returns 1 when the library is already set up, and
    // only a negative result is a failure.
    if (sodium_init() < 0 || loadedFrom_.empty()) return;

    FileUtils& files = FileUtils::instance();
    // A write cut short leaves its temporary file; one of the key file holds the key itself.
    files.removeStaleTemporaries(loadedFrom_);
    if (!loadedKeyFrom_.empty()) files.removeStaleTemporaries(loadedKeyFrom_);
    if (!files.isFileExist(loadedFrom_)) return;
    const std::vector<std::uint8_t> sealed = files.getDataFromFile(loadedFrom_);
    const std::size_t header = kMagic.size() + crypto_secretbox_NONCEBYTES;
    std::string key;
    // The size test comes first so that memcmp stays within the data. With 8 bytes of magic, a
    // 24-byte nonce and a 16-byte MAC, the shortest valid file has 48 bytes. The key is read last,
    // only for a file that looks right.
    if (sealed.size() < header + crypto_secretbox_MACBYTES ||
        std::memcmp(sealed.data(), kMagic.data(), kMagic.size()) != 0 || !readKey(key)) {
        log(kLogWarn, kLogTag, "credential store unreadable; starting empty");
        wipe(key);
        return;
    }
    std::vector<std::uint8_t> plain(sealed.size() - header - crypto_secretbox_MACBYTES);
    const int opened = crypto_secretbox_open_easy(plain.data(), sealed.data() + header,
                                                  sealed.size() - header, sealed.data() + kMagic.size(),
                                                  reinterpret_cast<const unsigned char*>(key.data()));
    wipe(key);
    if (opened != 0) {
        log(kLogWarn, kLogTag, "credential store failed its integrity check; starting empty");
        return;
    }
    std::size_t at = 0;
    std::string name;
    std::string secret;
    // An entry is stored only when both its fields were read whole; a truncated field ends the
    // loop and keeps the entries before it. If a name occurs twice, the later secret wins.
    while (at < plain.size() && readField(plain, at, name) && readField(plain, at, secret)) {
        entries_.insert_or_assign(name, secret);
    }
    wipe(secret);
    wipe(plain);
}

std::string CredentialStore::get(std::string_view name) {
    ensureLoaded();
    const auto found = entries_.find(name);
    // An unknown name and a stored empty secret both give an empty string; contains tells them
    // apart.
    return found != entries_.end() ? found->second : std::string();
}

bool CredentialStore::contains(std::string_view name) {
    ensureLoaded();
    return entries_.find(name) != entries_.end();
}

// False means the change was not saved, yet it stays in entries_ and get returns it until the next
// reload.
bool CredentialStore::set(std::string_view name, std::string_view secret) {
    ensureLoaded();
    auto found = entries_.find(name);
    if (found != entries_.end()) {
        // Wiped before assigning, since a longer secret can make the string move and free its old
        // buffer with the old secret still in it.
        wipe(found->second);
        found->second.assign(secret);
    } else {
        entries_.emplace(std::string(name), std::string(secret));
    }
    return save();
}

bool CredentialStore::remove(std::string_view name) {
    ensureLoaded();
    auto found = entries_.find(name);
    // A name that is not there counts as removed, and the file is not rewritten.
    if (found == entries_.end()) return true;
    wipe(found->second);
    entries_.erase(found);
    return save();
}

bool CredentialStore::save() {
    if (sodium_init() < 0 || loadedFrom_.empty()) return false;
    FileUtils& files = FileUtils::instance();
    const std::string folder = folderOf(loadedFrom_);
    if (!files.createDirectory(folder)) return false;
    ::chmod(folder.c_str(), 0700);

    std::string key;
    if (!obtainKey(key)) {
        log(kLogWarn, kLogTag, "no key for the credential store; nothing written");
        return false;
    }
    // Reserved up front so no stray copy of a secret is left behind in a reallocated buffer.
    std::size_t plainSize = 0;
    // The 8 covers the two 4-byte lengths, so the name "ab" with a 3-byte secret takes 13 bytes.
    for (const auto& [name, secret] : entries_) plainSize += 8 + name.size() + secret.size();
    std::vector<std::uint8_t> plain;
    plain.reserve(plainSize);
    for (const auto& [name, secret] : entries_) {
        appendField(plain, name);
        appendField(plain, secret);
    }
    const std::size_t header = kMagic.size() + crypto_secretbox_NONCEBYTES;
    std::vector<std::uint8_t> sealed(header + crypto_secretbox_MACBYTES + plain.size());
    std::memcpy(sealed.data(), kMagic.data(), kMagic.size());
    // The key stays the same from save to save, so each one needs a fresh nonce; reusing one would
    // undo the encryption. It is stored unencrypted because reload needs it to open the box.
    randombytes_buf(sealed.data() + kMagic.size(), crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(sealed.data() + header, plain.data(), plain.size(), sealed.data() + kMagic.size(),
                          reinterpret_cast<const unsigned char*>(key.data()));
    wipe(key);
    wipe(plain);
    if (!files.writeFileAtomically(loadedFrom_, sealed, 0600)) {
        log(kLogWarn, kLogTag, "could not write the credential store");
        return false;
    }
    return true;
}

}  // namespace engine
