#include "engine/Image.h"

#include <fcntl.h>
#include <png.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <new>

namespace engine {

namespace {

// A PNG bigger than this is not one of ours; refusing it keeps a broken download from eating memory.
constexpr std::uintmax_t kMaxPngFileBytes = 64u * 1024 * 1024;
// Decoded textures kept beyond this are dropped, least recently used first, when nobody holds them.
constexpr std::size_t kTextureBudgetBytes = 256u * 1024 * 1024;

void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

struct FileStamp {
    bool exists = false;
    long long modified = 0;
    long long size = 0;
};

FileStamp stampOf(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return {};
    return {true, static_cast<long long>(status.st_mtim.tv_sec) * 1000000000LL + status.st_mtim.tv_nsec,
            static_cast<long long>(status.st_size)};
}

}  // namespace

Color4B Image::pixelAt(int x, int y) const {
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return Color4B{pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
}

std::optional<Image> decodePngData(const std::vector<std::uint8_t>& bytes, std::string* error) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (bytes.empty() || !png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        setError(error, bytes.empty() ? "empty file" : std::string("not a PNG: ") + png.message);
        return std::nullopt;
    }
    if (png.width == 0 || png.height == 0 || png.width > kMaxImageSide || png.height > kMaxImageSide) {
        setError(error, "unsupported picture size");
        png_image_free(&png);
        return std::nullopt;
    }
    png.format = PNG_FORMAT_RGBA;
    Image image;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    const std::size_t stride = static_cast<std::size_t>(png.width) * 4;
    try {
        image.pixels.resize(stride * png.height);
    } catch (const std::bad_alloc&) {
        setError(error, "not enough memory for the picture");
        png_image_free(&png);
        return std::nullopt;
    }
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), static_cast<png_int_32>(stride),
                               nullptr)) {
        // finish_read frees the image on failure.
        setError(error, std::string("damaged PNG: ") + png.message);
        return std::nullopt;
    }
    return image;
}

namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Signature, then the IHDR chunk: length, type, width, height, five single bytes, CRC.
constexpr std::size_t kPngHeadBytes = 8 + 8 + 13 + 4;

std::uint32_t bigEndian32(const std::uint8_t* at) {
    return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) | (std::uint32_t{at[2]} << 8) | at[3];
}

// The largest file that can hold a picture of this size: every row uncompressed at 16 bits per
// channel behind its filter byte, room for interlaced passes and for the framing of deflate
// blocks and chunks, and a megabyte of metadata chunks. Anything longer is no picture we decode.
std::uintmax_t largestFileFor(std::uint32_t width, std::uint32_t height) {
    const std::uintmax_t raw = std::uintmax_t{height} * (1 + 8 * std::uintmax_t{width});
    const std::uintmax_t slack = 16 * std::uintmax_t{height} + raw / 256 + 1024 * 1024;
    return std::min(kMaxPngFileBytes, kPngHeadBytes + raw + slack);
}

}  // namespace

std::optional<Image> decodePngFile(const std::string& absolutePath, std::string* error) {
    const FileStamp stamp = stampOf(absolutePath);
    if (!stamp.exists) {
        setError(error, "no such file");
        return std::nullopt;
    }
    if (static_cast<std::uintmax_t>(stamp.size) > kMaxPngFileBytes) {
        setError(error, "file too large");
        return std::nullopt;
    }
    std::ifstream in(absolutePath, std::ios::binary);
    if (!in) {
        setError(error, "unreadable file");
        return std::nullopt;
    }
    // The head says whether the file is a PNG and how large its picture is, before the rest is
    // read: a large file that is no picture, or declares one too large, is not read through.
    std::vector<std::uint8_t> bytes(kPngHeadBytes);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    const bool pngHead = bytes.size() == kPngHeadBytes &&
                         std::equal(std::begin(kPngSignature), std::end(kPngSignature), bytes.begin()) &&
                         std::equal(bytes.begin() + 12, bytes.begin() + 16, "IHDR");
    if (!pngHead) return decodePngData(bytes, error);  // says why it is not a picture
    const std::uint32_t width = bigEndian32(bytes.data() + 16);
    const std::uint32_t height = bigEndian32(bytes.data() + 20);
    if (width == 0 || height == 0 || width > kMaxImageSide || height > kMaxImageSide) {
        setError(error, "unsupported picture size");
        return std::nullopt;
    }
    // Read in pieces up to one byte past the limit, whatever the file's size said a moment ago.
    const std::uintmax_t limit = largestFileFor(width, height);
    char piece[64 * 1024];
    while (in.read(piece, sizeof piece), in.gcount() > 0) {
        bytes.insert(bytes.end(), piece, piece + in.gcount());
        if (bytes.size() > limit) {
            setError(error, "file too large");
            return std::nullopt;
        }
    }
    return decodePngData(bytes, error);
}

namespace {

// Bit depths libpng takes for each colour type of the IHDR chunk.
bool isValidDepthForColourType(unsigned depth, unsigned colourType) {
    switch (colourType) {
        case 0:  // grey
            return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        case 3:  // palette
            return depth == 1 || depth == 2 || depth == 4 || depth == 8;
        case 2:  // RGB
        case 4:  // grey and alpha
        case 6:  // RGBA
            return depth == 8 || depth == 16;
        default:
            return false;
    }
}

}  // namespace

std::optional<PngHeader> readPngHeader(const std::string& absolutePath) {
    const int fd = ::open(absolutePath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat status {};
    std::uint8_t head[kPngHeadBytes];
    ssize_t got = -1;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) got = ::pread(fd, head, kPngHeadBytes, 0);
    ::close(fd);
    if (got != static_cast<ssize_t>(kPngHeadBytes)) return std::nullopt;
    if (!std::equal(std::begin(kPngSignature), std::end(kPngSignature), head)) return std::nullopt;
    const std::uint8_t* chunk = head + 8;
    if (bigEndian32(chunk) != 13 || !std::equal(chunk + 4, chunk + 8, "IHDR")) return std::nullopt;
    const std::uint8_t* fields = chunk + 8;
    const auto checksum = static_cast<std::uint32_t>(crc32(0L, chunk + 4, 4 + 13));
    if (checksum != bigEndian32(fields + 13)) return std::nullopt;
    const std::uint32_t width = bigEndian32(fields);
    const std::uint32_t height = bigEndian32(fields + 4);
    if (width == 0 || height == 0 || width > kMaxImageSide || height > kMaxImageSide) return std::nullopt;
    const unsigned depth = fields[8];
    const unsigned colourType = fields[9];
    if (!isValidDepthForColourType(depth, colourType) || fields[10] != 0 || fields[11] != 0 || fields[12] > 1)
        return std::nullopt;
    // The decoder reads no further than the largest file a picture of this size can need.
    if (static_cast<std::uintmax_t>(status.st_size) > largestFileFor(width, height)) return std::nullopt;
    return PngHeader{static_cast<int>(width), static_cast<int>(height)};
}

bool writePngFile(const Image& image, const std::string& absolutePath) {
    const std::size_t expected = static_cast<std::size_t>(std::max(0, image.width)) *
                                 static_cast<std::size_t>(std::max(0, image.height)) * 4;
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() != expected) return false;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    const bool written = png_image_write_to_file(&png, absolutePath.c_str(), 0, image.pixels.data(),
                                                 static_cast<png_int_32>(image.width * 4), nullptr) != 0;
    png_image_free(&png);
    return written;
}

// --- Texture2D ------------------------------------------------------------------------------------

Texture2D* Texture2D::create(std::string path, Image image) {
    auto* texture = new Texture2D();
    texture->path_ = std::move(path);
    texture->image_ = std::move(image);
    texture->autorelease();
    return texture;
}

Size Texture2D::getContentSize() const {
    return Size(static_cast<float>(image_.width), static_cast<float>(image_.height));
}

// --- TextureCache ---------------------------------------------------------------------------------

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

TextureCache::~TextureCache() {
    if (notices_ >= 0) ::close(notices_);
}

namespace {

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash == 0 ? 1 : slash);
}

// Every way a folder's entries can change: a file written, replaced, renamed, removed or touched,
// and the folder itself going away.
constexpr std::uint32_t kFolderChanges = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_MOVED_FROM |
                                         IN_MOVED_TO | IN_CREATE | IN_DELETE | IN_DELETE_SELF | IN_MOVE_SELF;

// A file that is itself a link can change without a notice in its folder.
bool isPlainFile(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

bool TextureCache::watchFolderOf(const std::string& path) {
    if (!noticesTried_) {
        noticesTried_ = true;
        notices_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    }
    if (notices_ < 0) return false;
    const std::string folder = folderOf(path);
    if (folder.empty()) return false;
    if (watchOfFolder_.contains(folder)) return true;
    const int watch = ::inotify_add_watch(notices_, folder.c_str(), kFolderChanges | IN_ONLYDIR);
    if (watch < 0) return false;
    watchOfFolder_[folder] = watch;
    foldersOfWatch_[watch].push_back(folder);
    return true;
}

void TextureCache::distrustFolder(const std::string& folder) {
    for (auto& [path, entry] : entries_) {
        if (folderOf(path) == folder) entry.trusted = false;
    }
}

TextureCache::OneLook::OneLook() {
    TextureCache& cache = instance();
    if (cache.oneLooks_++ == 0) cache.lookedOnce_ = false;
}

TextureCache::OneLook::~OneLook() {
    --instance().oneLooks_;
}

void TextureCache::readChangeNotices() {
    if (notices_ < 0) return;
    if (oneLooks_ > 0) {
        if (lookedOnce_) return;
        lookedOnce_ = true;
    }
    alignas(inotify_event) char buffer[16 * 1024];
    while (true) {
        const ssize_t got = ::read(notices_, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return;
        for (std::size_t at = 0; at + sizeof(inotify_event) <= static_cast<std::size_t>(got);) {
            inotify_event notice{};
            std::memcpy(&notice, buffer + at, sizeof notice);
            const char* name = buffer + at + sizeof(inotify_event);
            at += sizeof(inotify_event) + notice.len;
            if (notice.mask & IN_Q_OVERFLOW) {
                // The lost notices may have told of a folder going away, leaving its watch dead:
                // every file is checked again and every folder watched anew.
                for (auto& [path, entry] : entries_) entry.trusted = false;
                for (const auto& [watch, folders] : foldersOfWatch_) ::inotify_rm_watch(notices_, watch);
                foldersOfWatch_.clear();
                watchOfFolder_.clear();
                continue;
            }
            auto folders = foldersOfWatch_.find(notice.wd);
            if (folders == foldersOfWatch_.end()) continue;
            if (notice.len > 0 && !(notice.mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED))) {
                const std::string file(name, strnlen(name, notice.len));
                for (const std::string& folder : folders->second) {
                    auto found = entries_.find(folder == "/" ? "/" + file : folder + "/" + file);
                    if (found != entries_.end()) found->second.trusted = false;
                }
                continue;
            }
            if (notice.mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT)) {
                // The folder is gone or elsewhere: its files are checked again, and watched anew.
                for (const std::string& folder : folders->second) {
                    distrustFolder(folder);
                    watchOfFolder_.erase(folder);
                }
                if (!(notice.mask & IN_IGNORED)) ::inotify_rm_watch(notices_, notice.wd);
                foldersOfWatch_.erase(folders);
            }
        }
    }
}

Texture2D* TextureCache::addImage(const std::string& absolutePath) {
    readChangeNotices();
    auto found = entries_.find(absolutePath);
    if (found != entries_.end() && found->second.trusted) {
        found->second.lastUse = ++uses_;
        return found->second.texture.get();
    }
    // Watched before it is looked at: a change from here on sends a notice.
    const bool watched = watchFolderOf(absolutePath);
    const FileStamp stamp = stampOf(absolutePath);
    if (!stamp.exists) return nullptr;
    const bool trusted = watched && isPlainFile(absolutePath);
    if (found != entries_.end()) {
        if (found->second.modified == stamp.modified && found->second.fileSize == stamp.size) {
            found->second.lastUse = ++uses_;
            found->second.trusted = trusted;
            return found->second.texture.get();
        }
        // The file changed on disk: sprites made from now on show the new picture.
        entries_.erase(found);
    }
    std::optional<Image> image = decodePngFile(absolutePath);
    if (!image) return nullptr;
    Entry entry;
    entry.texture = Texture2D::create(absolutePath, std::move(*image));
    entry.modified = stamp.modified;
    entry.fileSize = stamp.size;
    entry.lastUse = ++uses_;
    entry.trusted = trusted;
    Texture2D* texture = entry.texture.get();
    entries_[absolutePath] = std::move(entry);
    trimToBudget();
    return texture;
}

std::size_t TextureCache::decodedBytes() const {
    std::size_t total = 0;
    for (const auto& [path, entry] : entries_) total += entry.texture->getImage().pixels.size();
    return total;
}

void TextureCache::trimToBudget() {
    std::size_t total = decodedBytes();
    while (total > kTextureBudgetBytes) {
        auto oldest = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            // Only the cache holds it (the creation reference may still wait in the pool).
            const unsigned holders = AutoreleasePool::instance().contains(it->second.texture.get()) ? 2 : 1;
            if (it->second.texture->referenceCount() > holders) continue;
            if (it->second.lastUse == uses_) continue;  // the one just asked for
            if (oldest == entries_.end() || it->second.lastUse < oldest->second.lastUse) oldest = it;
        }
        if (oldest == entries_.end()) return;
        total -= oldest->second.texture->getImage().pixels.size();
        entries_.erase(oldest);
    }
}

void TextureCache::removeUnusedTextures() {
    std::erase_if(entries_, [](const auto& item) {
        const Texture2D* texture = item.second.texture.get();
        const unsigned holders = AutoreleasePool::instance().contains(texture) ? 2 : 1;
        return texture->referenceCount() <= holders;
    });
}

void TextureCache::clear() {
    entries_.clear();
}

}  // namespace engine
