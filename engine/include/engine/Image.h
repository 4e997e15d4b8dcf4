// Decoded pictures: a PNG file read with libpng into 8-bit RGBA rows (top row first), and the
// texture cache that keeps one decoded copy per file, so a picture used by many sprites is read once
// and a file replaced on disk (a downloaded icon) is read again.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    // width * height * 4 bytes: red, green, blue, alpha; the top row first.
    std::vector<std::uint8_t> pixels;

    // The colour at column x, row y (row 0 at the top); x and y must lie inside the picture.
    Color4B pixelAt(int x, int y) const;
};

// Pictures larger than this on either side are refused rather than decoded: a small compressed file
// (a downloaded icon) could otherwise declare a picture of gigabytes. The app's largest is 720 x 1680.
inline constexpr int kMaxImageSide = 4096;

// Decodes a PNG file (absolute path). Nothing when the file is missing, unreadable, not a PNG,
// damaged or too large; `error` then says why.
std::optional<Image> decodePngFile(const std::string& absolutePath, std::string* error = nullptr);
std::optional<Image> decodePngData(const std::vector<std::uint8_t>& bytes, std::string* error = nullptr);
// What a PNG file says of itself before any pixel is read.
struct PngHeader {
    int width = 0;
    int height = 0;
};
// Reads only the start of the file (absolute path): the PNG signature and the IHDR chunk (length,
// fields and checksum). Nothing when the file is missing, not a PNG, declares a picture the decoder
// refuses by its size, or is longer than decodePngFile reads for that size. A file that passes may
// still be damaged further on; only decoding it tells.
std::optional<PngHeader> readPngHeader(const std::string& absolutePath);
// Writes the picture as an 8-bit RGBA PNG; false when it is empty or the file cannot be written.
bool writePngFile(const Image& image, const std::string& absolutePath);

// A decoded picture shared by the sprites that show it.
class Texture2D : public Ref {
public:
    static Texture2D* create(std::string path, Image image);
    const std::string& getPath() const { return path_; }
    const Image& getImage() const { return image_; }
    int getPixelsWide() const { return image_.width; }
    int getPixelsHigh() const { return image_.height; }
    Size getContentSize() const;

private:
    Texture2D() = default;
    std::string path_;
    Image image_;
};

class TextureCache {
public:
    static TextureCache& instance();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of the file at `absolutePath`, decoded on first use or when the file changed
    // since; null when the file is missing or is not a decodable PNG. Not autoreleased: the cache
    // holds it, the caller retains what it keeps.
    Texture2D* addImage(const std::string& absolutePath);
    // Drops textures nobody else holds.
    void removeUnusedTextures();
    void clear();
    std::size_t size() const { return entries_.size(); }

    // While one lives, the change notices of the cached files are read once, at the first texture
    // asked for, instead of at every one: a screen that makes many sprites in one go sees the files
    // as they were when it began, for one file-system call rather than one a sprite. For work that
    // changes no picture file while it lasts. May nest.
    class OneLook {
    public:
        OneLook();
        ~OneLook();
        OneLook(const OneLook&) = delete;
        OneLook& operator=(const OneLook&) = delete;
    };

private:
    TextureCache() = default;
    struct Entry {
        RefPtr<Texture2D> texture;
        long long modified = 0;
        long long fileSize = 0;
        unsigned long lastUse = 0;
        // Its folder is watched and no notice of a change to the file came since it was checked:
        // it is used without asking the file system again.
        bool trusted = false;
    };
    std::size_t decodedBytes() const;
    void trimToBudget();

    // Change notices of the folders that hold cached files (inotify), so that an unchanged file
    // costs no file-system call per use. Without them every use checks the file, as before.
    bool watchFolderOf(const std::string& path);
    void readChangeNotices();
    void distrustFolder(const std::string& folder);

    std::map<std::string, Entry, std::less<>> entries_;
    unsigned long uses_ = 0;
    // Open OneLook scopes, and whether the notices were read since the outermost began.
    int oneLooks_ = 0;
    bool lookedOnce_ = false;
    int notices_ = -1;
    bool noticesTried_ = false;
    // A folder may be watched under several spellings of its path (one watch per folder).
    std::map<int, std::vector<std::string>> foldersOfWatch_;
    std::map<std::string, int, std::less<>> watchOfFolder_;
};

}  // namespace engine
