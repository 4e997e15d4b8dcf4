/*
 * Resolves names against an ordered list of search folders, and reads, writes and removes files.
 * Two lookups stand side by side: fullPathForFilename() asks the file system and remembers what it
 * found in resolved_, while fullPathFromListings() answers from whole folder listings kept in
 * listings_. One mutex guards both caches and the configured folders, and it is released while the
 * disk is read. Changing the folders empties the caches and raises layoutGeneration_, by which
 * FontMetrics knows to look up its fallback font again. Remembered answers are not checked against
 * the disk until the caches are emptied, which forgetListings() does on its own.
 */
#include "engine/FileUtils.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <utility>

#include "engine/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

bool hasNul(std::string_view path) {
    // C file calls stop at the first NUL, so such a path would be checked as one name and opened
    // as another.
    return path.find('\0') != std::string_view::npos;
}

bool isUsableAbsolute(std::string_view path) {
    return !path.empty() && path.front() == '/' && !hasNul(path);
}

std::string withTrailingSlash(std::string folder) {
    // An empty folder stays empty rather than becoming "/", so writablePathFor() can still tell
    // that none was set.
    if (!folder.empty() && folder.back() != '/') folder.push_back('/');
    return folder;
}

bool writeAll(int fd, std::string_view bytes) {
    const char* next = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, left);
        if (written < 0) {
            // A signal arrived before anything was written; the same bytes are tried again.
            if (errno == EINTR) continue;
            return false;
        }
        // A write may take only part of the bytes: if 6 of 10 are taken, the next round sends the
        // remaining 4.
        next += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

constexpr const char* kLogTag = "FileUtils";
// mkostemp replaces these six characters with letters and digits.
constexpr std::string_view kTemporaryPattern = "XXXXXX";

// The name of a temporary file of `fileName` without its six random characters.
std::string temporaryPrefixFor(std::string_view fileName) {
    // "save.json" gives ".save.json.tmp-". writeFileAtomically() and removeStaleTemporaries() both
    // build names from this, so they must keep sharing it.
    return "." + std::string(fileName) + ".tmp-";
}

// Nothing is written through a relative path: it would depend on the process's working folder.
bool refuseUnlessAbsolute(std::string_view path, const char* what) {
    if (isUsableAbsolute(path)) return false;
    // The view need not end in a NUL, so its length is passed along, capped at 512 bytes to keep
    // the log line short.
    logf(kLogError, kLogTag, "%s refused: \"%.*s\" is not an absolute path", what,
         static_cast<int>(std::min<std::size_t>(path.size(), 512)), path.data());
    return true;
}

FileUtils::EntryKind kindOf(const std::string& path) {
    struct stat status {};
    // stat follows links, so a link takes the kind of its target, and one whose target is missing
    // counts as None.
    if (::stat(path.c_str(), &status) != 0) return FileUtils::EntryKind::None;
    if (S_ISREG(status.st_mode)) return FileUtils::EntryKind::File;
    if (S_ISDIR(status.st_mode)) return FileUtils::EntryKind::Folder;
    return FileUtils::EntryKind::Other;
}

// A rename is durable only once the folder entry itself has reached the disk.
void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool isContainedRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || hasNul(path)) return false;
    std::size_t start = 0;
    // Compares whole steps: "a/../b" is refused, "a..b" is accepted. The <= lets a path ending in
    // a slash have its empty last step examined, at a position substr still accepts.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

FileUtils& FileUtils::instance() {
    static FileUtils fileUtils;
    return fileUtils;
}

void FileUtils::setSearchPaths(std::vector<std::string> folders) {
    for (auto& folder : folders) folder = withTrailingSlash(std::move(folder));
    std::lock_guard lock(mutex_);
    searchPaths_ = std::move(folders);
    forgetLayoutLocked();
    ++layoutGeneration_;
}

void FileUtils::addSearchPath(std::string folder) {
    std::lock_guard lock(mutex_);
    searchPaths_.push_back(withTrailingSlash(std::move(folder)));
    forgetLayoutLocked();
    ++layoutGeneration_;
}

// The caller must hold mutex_. Raising learnt_ tells a listing() call that is reading the disk at
// this moment not to store its result.
void FileUtils::forgetLayoutLocked() const {
    resolved_.clear();
    listings_.clear();
    ++learnt_;
}

// The folders themselves are unchanged, so layoutGeneration_ stays as it is.
void FileUtils::forgetListings() const {
    std::lock_guard lock(mutex_);
    forgetLayoutLocked();
}

std::uint32_t FileUtils::Listing::hashOf(std::string_view name) {
    // FNV-1a: names differ in a few characters, often the last ones.
    std::uint32_t hash = 2166136261u;
    // The cast keeps bytes above 0x7F from being sign-extended where char is signed, which would
    // change the hash.
    for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

FileUtils::EntryKind FileUtils::Listing::find(std::string_view name) const {
    const std::uint32_t hash = hashOf(name);
    // Entries are sorted by hash alone, so this finds the first of those sharing the hash, and the
    // loop compares names to tell collisions apart.
    auto entry = std::lower_bound(
        entries_.begin(), entries_.end(), hash,
        [](const Entry& candidate, std::uint32_t wanted) { return candidate.hash < wanted; });
    for (; entry != entries_.end() && entry->hash == hash; ++entry) {
        if (nameOf(*entry) == name) return entry->kind;
    }
    return EntryKind::None;
}

// Callers share ownership of the listing, so it stays valid for them even when another thread
// empties the cache.
std::shared_ptr<const FileUtils::Listing> FileUtils::listing(std::string_view folder) const {
    // "" stands for the root, as the folder of "/name".
    if (!folder.empty() && !isUsableAbsolute(folder)) return std::make_shared<const Listing>();
    std::uint64_t learnt = 0;
    {
        std::lock_guard lock(mutex_);
        if (auto found = listings_.find(folder); found != listings_.end()) return found->second;
        learnt = learnt_;
    }
    auto listing = std::make_shared<Listing>();
    readListing(folder, *listing);
    std::lock_guard lock(mutex_);
    // Listed before a forget: handed to this caller, kept for nobody.
    if (learnt != learnt_) return listing;
    // If another thread stored the same folder meanwhile, emplace keeps that listing and both
    // callers get it.
    return listings_.emplace(std::string(folder), std::move(listing)).first->second;
}

void FileUtils::readListing(std::string_view folder, Listing& listing) {
    const std::string path = folder.empty() ? std::string("/") : std::string(folder);
    // The entries straight from the kernel: opendir would add a stat of the folder, and readdir a
    // copy of each entry, to a walk made once for fifty names.
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened leaves the listing empty, and listing() remembers that like
    // any other result.
    if (fd < 0) return;
    alignas(dirent64) char buffer[16 * 1024];
    while (true) {
        const ssize_t got = ::getdents64(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        for (ssize_t at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
            // Records vary in length, so the step to the next one uses the record's own size and
            // comes before any continue.
            at += entry->d_reclen;
            const std::string_view name = entry->d_name;
            if (name == "." || name == "..") continue;
            EntryKind kind = EntryKind::Other;
            if (entry->d_type == DT_REG) {
                kind = EntryKind::File;
            } else if (entry->d_type == DT_DIR) {
                kind = EntryKind::Folder;
            } else if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
                // What a link names, as a look at the path itself would find.
                kind = kindOf(path + (path.back() == '/' ? "" : "/") + std::string(name));
            }
            // A link without a target is left out, so find() reports None for it, as kindOf()
            // would.
            if (kind == EntryKind::None) continue;
            // Names lie end to end in one string, and an entry holds offset and length because
            // pointers would break when the string grows. The offset must be taken before the name
            // is appended.
            listing.entries_.push_back({Listing::hashOf(name),
                                        static_cast<std::uint32_t>(listing.names_.size()),
                                        static_cast<std::uint32_t>(name.size()), kind});
            listing.names_.append(name);
        }
    }
    ::close(fd);
    // find() does a binary search by hash, so the listing is usable only after this sort.
    std::sort(listing.entries_.begin(), listing.entries_.end(),
              [](const Listing::Entry& a, const Listing::Entry& b) { return a.hash < b.hash; });
}

FileUtils::EntryKind FileUtils::entryKind(std::string_view absolutePath) const {
    if (!isUsableAbsolute(absolutePath)) return EntryKind::None;
    // "/data/a.png" splits into folder "/data" and name "a.png"; "/a.png" leaves an empty folder,
    // which listing() takes as the root.
    const std::size_t slash = absolutePath.rfind('/');
    const std::string_view name = absolutePath.substr(slash + 1);
    // A path that ends in a folder step names no entry of a listing.
    if (name.empty() || name == "." || name == "..") return kindOf(std::string(absolutePath));
    return listing(absolutePath.substr(0, slash))->find(name);
}

std::vector<std::string> FileUtils::searchPaths() const {
    std::lock_guard lock(mutex_);
    // Returns a copy, so the lookups can walk the folders without holding the lock during disk
    // access.
    return searchPaths_;
}

std::string FileUtils::fullPathForFilename(std::string_view filename) const {
    std::error_code error;
    if (isUsableAbsolute(filename)) {
        std::string path(filename);
        return fs::exists(path, error) ? path : std::string();
    }
    if (!isContainedRelativePath(filename)) return {};
    {
        std::lock_guard lock(mutex_);
        if (auto found = resolved_.find(filename); found != resolved_.end()) return found->second;
    }
    // Folders are tried in order and the first match wins. Only matches are remembered, so a name
    // not found is searched for again at the next call.
    for (const auto& folder : searchPaths()) {
        std::string candidate = folder + std::string(filename);
        if (fs::exists(candidate, error)) {
            std::lock_guard lock(mutex_);
            resolved_.emplace(std::string(filename), candidate);
            return candidate;
        }
    }
    return {};
}

std::string FileUtils::fullPathFromListings(std::string_view filename) const {
    if (isUsableAbsolute(filename))
        return entryKind(filename) != EntryKind::None ? std::string(filename) : std::string();
    if (!isContainedRelativePath(filename)) return {};
    for (const auto& folder : searchPaths()) {
        std::string candidate = folder + std::string(filename);
        // Listings also remember absence, so a file created after its folder was listed is not
        // found here until the caches are emptied. Relative search folders give no match, since
        // entryKind() takes absolute paths only.
        if (entryKind(candidate) != EntryKind::None) return candidate;
    }
    return {};
}

void FileUtils::setWritablePath(std::string folder) {
    std::lock_guard lock(mutex_);
    writablePath_ = withTrailingSlash(std::move(folder));
    forgetLayoutLocked();
    ++layoutGeneration_;
}

std::string FileUtils::getWritablePath() const {
    std::lock_guard lock(mutex_);
    return writablePath_;
}

std::string FileUtils::writablePathFor(std::string_view relative) const {
    std::string folder = getWritablePath();
    // An empty result means that no writable folder is set or that the path could lead out of it.
    if (folder.empty() || !isContainedRelativePath(relative)) return {};
    return folder + std::string(relative);
}

bool FileUtils::isFileExist(std::string_view path) const {
    const std::string full = fullPathForFilename(path);
    std::error_code error;
    return !full.empty() && fs::is_regular_file(full, error);
}

bool FileUtils::isDirectoryExist(std::string_view absolutePath) const {
    if (!isUsableAbsolute(absolutePath)) return false;
    std::error_code error;
    return fs::is_directory(std::string(absolutePath), error);
}

bool FileUtils::createDirectory(std::string_view absolutePath) const {
    if (refuseUnlessAbsolute(absolutePath, "creating a folder")) return false;
    const std::string path(absolutePath);
    std::error_code error;
    fs::create_directories(path, error);
    // Asks for the outcome, because create_directories returns false when the folder already
    // exists.
    return fs::is_directory(path, error);
}

bool FileUtils::removeFile(std::string_view absolutePath) const {
    if (!isUsableAbsolute(absolutePath)) return false;
    // Removes a link itself, not its target.
    return ::unlink(std::string(absolutePath).c_str()) == 0;
}

// Empty data can mean a missing file, a failed read, something other than a regular file, or an
// empty file; callers cannot tell these apart.
std::vector<std::uint8_t> FileUtils::getDataFromFile(std::string_view path) const {
    const std::string full = fullPathForFilename(path);
    if (full.empty()) return {};
    const int fd = ::open(full.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    std::vector<std::uint8_t> data;
    struct stat status {};
    // Asks the open descriptor, so type and size belong to the very file being read even if the
    // path is replaced meanwhile.
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        data.resize(static_cast<std::size_t>(status.st_size));
        std::size_t filled = 0;
        bool failed = false;
        // Reads to the end even if the file grew since fstat.
        while (true) {
            // The end shows only as a read of 0 bytes, which needs free room: a 100-byte file
            // fills the buffer, grows it to 4196, reads 0 and is cut back to 100.
            if (filled == data.size()) data.resize(data.size() + 4096);
            const ssize_t got = ::read(fd, data.data() + filled, data.size() - filled);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) failed = true;
            if (got <= 0) break;
            filled += static_cast<std::size_t>(got);
        }
        // After a read error nothing is returned, rather than part of a file that looks whole.
        data.resize(failed ? 0 : filled);
    }
    ::close(fd);
    return data;
}

std::string FileUtils::getStringFromFile(std::string_view path) const {
    const std::vector<std::uint8_t> data = getDataFromFile(path);
    return std::string(data.begin(), data.end());
}

bool FileUtils::writeFileAtomically(std::string_view absolutePath, std::string_view bytes,
                                    unsigned mode) const {
    // The first check also rules out an empty path, which back() relies on.
    if (refuseUnlessAbsolute(absolutePath, "writing a file") || absolutePath.back() == '/') return false;
    const std::string target(absolutePath);
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == 0 ? std::string("/") : target.substr(0, slash);
    // Same folder as the target, so the rename never crosses a file system.
    std::string temporary =
        folder + "/" + temporaryPrefixFor(target.substr(slash + 1)) + std::string(kTemporaryPattern);

    // Replaces the pattern inside the string itself, so temporary holds the real name for the
    // rename or unlink below.
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return false;
    // mkostemp creates the file for its owner only; fchmod then sets the requested permissions,
    // unaffected by the process's umask.
    bool written = writeAll(fd, bytes) && ::fchmod(fd, static_cast<mode_t>(mode & 07777)) == 0;
    // Synced before the rename, or a crash could leave the target's name on incomplete content.
    // The calls stand left of && so that fsync and close run even after a failure and the
    // descriptor is released.
    written = ::fsync(fd) == 0 && written;
    written = ::close(fd) == 0 && written;
    // The rename replaces the target in one step: readers see the old content or the new, and
    // after a failure the old file is still there.
    if (!written || ::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    // The new content is in place now; a folder that cannot be synced only weakens durability.
    syncFolder(folder);
    return true;
}

bool FileUtils::writeFileAtomically(std::string_view absolutePath, const std::vector<std::uint8_t>& bytes,
                                    unsigned mode) const {
    return writeFileAtomically(
        absolutePath, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), mode);
}

// Clears temporaries left by a write that stopped before its rename. It must not run during a
// write to the same target, since it cannot tell a temporary in use from an old one.
void FileUtils::removeStaleTemporaries(std::string_view absolutePath) const {
    if (!isUsableAbsolute(absolutePath) || absolutePath.back() == '/') return;
    const fs::path target{std::string(absolutePath)};
    const std::string prefix = temporaryPrefixFor(target.filename().string());
    std::error_code error;
    // If the folder cannot be opened, the error overload yields an empty range and the loop does
    // nothing.
    for (const fs::directory_entry& entry : fs::directory_iterator(target.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        // For "a.txt" the prefix ".a.txt.tmp-" has 11 characters, so only names of exactly 17 go
        // on to the check of the last six.
        if (name.size() != prefix.size() + kTemporaryPattern.size() || !name.starts_with(prefix)) continue;
        const bool random = std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                                        [](unsigned char c) { return std::isalnum(c) != 0; });
        if (random && entry.is_regular_file(error) && !entry.is_symlink(error))
            ::unlink(entry.path().c_str());
    }
}

void FileUtils::reset() {
    std::lock_guard lock(mutex_);
    searchPaths_.clear();
    writablePath_.clear();
    forgetLayoutLocked();
    // Raised rather than set back to its start, so whoever kept an earlier number sees that the
    // layout changed.
    ++layoutGeneration_;
}

}  // namespace engine
