// File access of the app: package-relative names resolved against the package folders (search
// paths), the writable folder for everything the app keeps, and atomic replacement of files, so a
// crash mid-write leaves either the old or the new content. Paths are UTF-8; absolute ones pass as is.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// True for a non-empty relative path with no ".." step and no NUL byte: joined to a folder it
// stays inside that folder.
bool isContainedRelativePath(std::string_view path);

class FileUtils {
public:
    static FileUtils& instance();

    // Package folders, searched in order for package-relative names.
    void setSearchPaths(std::vector<std::string> folders);
    void addSearchPath(std::string folder);
    std::vector<std::string> searchPaths() const;

    // The absolute path of a package-relative name found in a search path, or "" when none holds it
    // or the name would leave the folder. An absolute path comes back unchanged when it exists.
    // The package does not change while the app runs, so a name found once is not looked up again
    // until the search paths change; a name not found is looked for again on every call.
    std::string fullPathForFilename(std::string_view filename) const;

    enum class EntryKind { None, File, Folder, Other };
    // What the absolute path names (links followed), answered from one listing of its folder, read
    // the first time the folder is asked about: a folder of fifty icons costs one listing instead of
    // fifty file calls, and a name it does not hold costs nothing more. The listing is kept until
    // the search paths or the writable folder change or `forgetListings` is called: for callers that
    // ask about many names of a folder only they change, and forget when they change it.
    EntryKind entryKind(std::string_view absolutePath) const;
    // As fullPathForFilename, answered from the listings of the search paths' folders.
    std::string fullPathFromListings(std::string_view filename) const;
    // The entries of one folder by name, read in one go: every name in one block of text, found by
    // a binary search over the names' hashes, so that a folder costs a few allocations however many
    // entries it holds and a question a few integer comparisons.
    class Listing {
    public:
        // What the folder's entry of that name is; None when it holds none.
        EntryKind find(std::string_view name) const;
        bool contains(std::string_view name) const { return find(name) != EntryKind::None; }
        std::size_t size() const { return entries_.size(); }

    private:
        friend class FileUtils;
        struct Entry {
            std::uint32_t hash;
            std::uint32_t offset;
            std::uint32_t length;
            EntryKind kind;
        };
        static std::uint32_t hashOf(std::string_view name);
        std::string_view nameOf(const Entry& entry) const {
            return std::string_view(names_).substr(entry.offset, entry.length);
        }
        std::string names_;
        std::vector<Entry> entries_;  // by hash
    };
    // The listing `entryKind` answers from: the entries of the folder (absolute, no trailing "/"),
    // for a caller that asks about many names of it at once.
    std::shared_ptr<const Listing> listing(std::string_view absoluteFolder) const;
    void forgetListings() const;

    // The folder for the app's own files; stored with a trailing "/". "" means none is set.
    void setWritablePath(std::string folder);
    std::string getWritablePath() const;
    // The writable folder joined with a contained relative path; "" when there is no writable
    // folder or the path would leave it.
    std::string writablePathFor(std::string_view relative) const;

    // A regular file, by package-relative name or absolute path.
    bool isFileExist(std::string_view path) const;
    bool isDirectoryExist(std::string_view absolutePath) const;
    // Creates the folder and its missing parents; true when it exists afterwards. A path that is
    // not absolute is refused, and the refusal logged as an error.
    bool createDirectory(std::string_view absolutePath) const;
    bool removeFile(std::string_view absolutePath) const;

    // The whole file; empty when it is missing or unreadable.
    std::vector<std::uint8_t> getDataFromFile(std::string_view path) const;
    std::string getStringFromFile(std::string_view path) const;

    // Writes a temporary file in the same folder, syncs it, renames it over `absolutePath` and syncs
    // the folder. `mode` is the new file's permission bits. False (old file untouched) on any failure;
    // a path that is not absolute is refused, and the refusal logged as an error.
    bool writeFileAtomically(std::string_view absolutePath, std::string_view bytes,
                             unsigned mode = 0644) const;
    bool writeFileAtomically(std::string_view absolutePath, const std::vector<std::uint8_t>& bytes,
                             unsigned mode = 0644) const;

    // Removes the temporary files that writes of `absolutePath` left in its folder when the process
    // died before renaming them. For a store to call when it opens, when no write of it runs.
    void removeStaleTemporaries(std::string_view absolutePath) const;

    // Back to no search paths and no writable folder (tests).
    void reset();

    // Changes whenever the search paths or the writable folder change, so that what a caller
    // remembers about where files lie can tell it has to look again.
    std::uint64_t layoutGeneration() const { return layoutGeneration_.load(std::memory_order_acquire); }

private:
    FileUtils() = default;

    // Drops the names resolved and the listings; the caller holds the lock.
    void forgetLayoutLocked() const;
    static void readListing(std::string_view folder, Listing& listing);

    mutable std::mutex mutex_;
    std::vector<std::string> searchPaths_;
    mutable std::map<std::string, std::string, std::less<>> resolved_;
    // Folder -> its listing; never changed once made, only dropped.
    mutable std::map<std::string, std::shared_ptr<const Listing>, std::less<>> listings_;
    // Counts the forgets, so that what was learnt before one is not stored after it.
    mutable std::uint64_t learnt_ = 0;
    std::string writablePath_;
    std::atomic<std::uint64_t> layoutGeneration_{0};
};

}  // namespace engine
