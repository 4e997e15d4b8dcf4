/*
 * Reads sprite sheets, which are property lists naming rectangles of one texture, and keeps the
 * frames by name. addSheet parses the list, finds the texture and then turns each entry into a
 * frame, storing nothing until both list and texture are there. The helpers before it cope with
 * several layouts of such lists and hand back an empty value for what they cannot read. Loaded
 * lists are remembered, so adding one again does no work, and generation_ rises whenever frames
 * are added or removed.
 */
#include "engine/SpriteFrameCache.h"

#include <charconv>
#include <optional>
#include <pugixml.hpp>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

namespace {

// Inside a property-list <dict>, every <key> is followed by its value element.
pugi::xml_node valueFor(pugi::xml_node dict, std::string_view key) {
    // Looks at direct children only, and the first match wins. An empty node has no children and
    // gives an empty result, so lookups can be nested without checks in between.
    for (pugi::xml_node child = dict.first_child(); child; child = child.next_sibling()) {
        if (std::string_view(child.name()) == "key" && child.text().as_string() == key) {
            // Steps over anything between the key and its value that is not an element, such as
            // stray text.
            pugi::xml_node value = child.next_sibling();
            while (value && value.type() != pugi::node_element) value = value.next_sibling();
            return value;
        }
    }
    return {};
}

std::optional<float> numberValue(pugi::xml_node value) {
    const std::string_view kind = value.name();
    if (kind != "integer" && kind != "real") return std::nullopt;
    const std::string_view text = value.text().as_string();
    float number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text has to be a number: 12 is accepted, while 12px or a leading space is refused.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

bool boolValue(pugi::xml_node value) {
    // The element's name is the value here, so a missing entry, whose name is empty, reads as
    // false.
    return std::string_view(value.name()) == "true";
}

// The numbers of a text such as "{{0,128},{128,128}}" or "{64,64}", in order.
std::vector<float> numbersInText(std::string_view text) {
    std::vector<float> numbers;
    const char* at = text.data();
    const char* end = text.data() + text.size();
    while (at < end) {
        if ((*at >= '0' && *at <= '9') || *at == '-' || *at == '.') {
            float number = 0;
            const auto [next, error] = std::from_chars(at, end, number);
            // A lone minus or dot is no number. The empty result then fails the count checks of
            // the callers.
            if (error != std::errc()) return {};
            numbers.push_back(number);
            at = next;
        } else {
            ++at;
        }
    }
    return numbers;
}

std::optional<Rect> rectFromText(pugi::xml_node value) {
    if (std::string_view(value.name()) != "string") return std::nullopt;
    const std::vector<float> n = numbersInText(value.text().as_string());
    if (n.size() != 4) return std::nullopt;
    return Rect(n[0], n[1], n[2], n[3]);
}

std::optional<Rect> frameRect(pugi::xml_node frame) {
    for (const char* key : {"frame", "textureRect"}) {
        // The first key present decides. If its text cannot be read the frame is given up, and no
        // other layout is tried.
        if (pugi::xml_node text = valueFor(frame, key)) return rectFromText(text);
    }
    const auto x = numberValue(valueFor(frame, "x"));
    const auto y = numberValue(valueFor(frame, "y"));
    const auto width = numberValue(valueFor(frame, "width"));
    const auto height = numberValue(valueFor(frame, "height"));
    // In the layout with separate entries all four must be numbers; a single missing one drops the
    // frame.
    if (!x || !y || !width || !height) return std::nullopt;
    return Rect(*x, *y, *width, *height);
}

std::optional<Size> sourceSize(pugi::xml_node frame) {
    for (const char* key : {"sourceSize", "spriteSourceSize"}) {
        pugi::xml_node value = valueFor(frame, key);
        if (!value || std::string_view(value.name()) != "string") continue;
        const std::vector<float> n = numbersInText(value.text().as_string());
        // An unreadable or non-positive size moves on to the next key. If neither key fits, the
        // frame keeps the size of its rectangle.
        if (n.size() == 2 && n[0] > 0 && n[1] > 0) return Size(n[0], n[1]);
    }
    return std::nullopt;
}

std::string textureNameIn(pugi::xml_node root) {
    // Tried in this order. The first value that is a string ends the search even when it is empty,
    // and addSheet then treats the sheet as naming no texture.
    for (const auto& [section, key] :
         {std::pair{"metadata", "textureFileName"}, std::pair{"metadata", "realTextureFileName"},
          std::pair{"texture", "file"}}) {
        pugi::xml_node value = valueFor(valueFor(root, section), key);
        if (value && std::string_view(value.name()) == "string") return value.text().as_string();
    }
    return {};
}

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    // The slash is kept so a name can be appended directly: ui/menu.plist gives ui/, and a name
    // without a folder gives nothing.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withPngExtension(const std::string& plist) {
    const auto dot = plist.find_last_of('.');
    const auto slash = plist.find_last_of('/');
    // A dot counts only after the last slash, so v1.2/menu becomes v1.2/menu.png and not v1.png.
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? plist.substr(0, dot) : plist) + ".png";
}

// The texture a sheet names: beside the list first (the usual layout of exported sheets), then as
// a package name. Names that would leave their folder are refused.
std::string resolveTexture(const std::string& named, const std::string& plistPath) {
    if (!isContainedRelativePath(named)) return {};
    FileUtils& files = FileUtils::instance();
    const std::string beside = files.fullPathForFilename(folderOf(plistPath) + named);
    if (!beside.empty()) return beside;
    return files.fullPathForFilename(named);
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return &cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    // Null leaves the choice of texture to the sheet itself.
    return addSheet(plist, nullptr);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    return addSheet(plist, &textureFile);
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return loadedLists_.contains(plist);
}

bool SpriteFrameCache::addSheet(const std::string& plist, const std::string* textureFile) {
    // Lists are remembered by the name given, so the same file under two names is read twice.
    if (loadedLists_.contains(plist)) return true;
    FileUtils& files = FileUtils::instance();
    const std::string plistPath = files.fullPathForFilename(plist);
    const std::string text = plistPath.empty() ? std::string() : files.getStringFromFile(plistPath);
    pugi::xml_document document;
    // A list that is missing, empty or malformed ends here alike. It is not recorded, so a later
    // call tries again.
    if (text.empty() || !document.load_buffer(text.data(), text.size())) {
        log(kLogWarn, "SpriteFrameCache", "cannot read the sprite sheet " + plist);
        return false;
    }
    pugi::xml_node root = document.child("plist").child("dict");
    pugi::xml_node framesDict = valueFor(root, "frames");
    if (!framesDict || std::string_view(framesDict.name()) != "dict") {
        log(kLogWarn, "SpriteFrameCache", "no frames in the sprite sheet " + plist);
        return false;
    }

    std::string texturePath;
    if (textureFile) {
        // A texture given by the caller is the only one tried; what the sheet names is not
        // consulted.
        texturePath = files.fullPathForFilename(*textureFile);
    } else {
        const std::string named = textureNameIn(root);
        // Sheet ui/menu.plist naming menu.png tries ui/menu.png and then menu.png. If it names
        // none, ui/menu.png is the only candidate.
        texturePath =
            named.empty() ? files.fullPathForFilename(withPngExtension(plist)) : resolveTexture(named, plist);
    }
    Texture2D* texture = texturePath.empty() ? nullptr : TextureCache::instance().addImage(texturePath);
    if (!texture) {
        log(kLogWarn, "SpriteFrameCache", "no texture for the sprite sheet " + plist);
        return false;
    }

    for (pugi::xml_node key = framesDict.child("key"); key; key = key.next_sibling("key")) {
        const std::string name = key.text().as_string();
        pugi::xml_node frameDict = key.next_sibling();
        while (frameDict && frameDict.type() != pugi::node_element) frameDict = frameDict.next_sibling();
        // A faulty entry is skipped by itself: the remaining frames still load and the sheet still
        // counts as loaded.
        if (name.empty() || !frameDict || std::string_view(frameDict.name()) != "dict") continue;
        const std::optional<Rect> rect = frameRect(frameDict);
        if (!rect) continue;
        const bool rotated =
            boolValue(valueFor(frameDict, "rotated")) || boolValue(valueFor(frameDict, "textureRotated"));
        // The result is null when the rectangle does not fit the texture.
        SpriteFrame* frame = SpriteFrame::create(texture, *rect, name, rotated);
        if (!frame) continue;
        if (const auto original = sourceSize(frameDict)) frame->setOriginalSize(*original);
        // A name already in the cache now leads to the new frame, so the sheet added last wins.
        frames_[name] = frame;
        ++generation_;
    }
    loadedLists_.insert(plist);
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    frames_[name] = frame;
    ++generation_;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(std::string_view name) const {
    const auto found = frames_.find(name);
    // The cache keeps its own reference and the caller gets a plain pointer, so a frame needed
    // after its removal from the cache must be retained.
    return found == frames_.end() ? nullptr : found->second.get();
}

// The sheet stays marked as loaded, so adding it again does not bring this frame back.
void SpriteFrameCache::removeSpriteFrameByName(std::string_view name) {
    if (const auto found = frames_.find(name); found != frames_.end()) {
        frames_.erase(found);
        ++generation_;
    }
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    // The lists are forgotten along with the frames; otherwise a sheet added again would pass for
    // loaded and its frames would stay missing.
    loadedLists_.clear();
    ++generation_;
}

}  // namespace engine
