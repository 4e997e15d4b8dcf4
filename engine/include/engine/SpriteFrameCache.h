// The cache of named sprite frames. A sprite sheet is a texture plus an XML property list whose
// "frames" dictionary maps each frame name to its rectangle; adding a sheet makes every frame
// available by name (`Sprite::createWithSpriteFrameName`, frame animations).
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/SpriteFrame.h"

namespace engine {

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // Reads the property list (package-relative or absolute) and its texture: the file the list
    // names ("metadata"/"textureFileName" or "texture"/"file", looked up beside the list first,
    // then as a package name), or the list's own name with ".png". A frame rectangle is read from
    // "frame" ("{{x,y},{w,h}}") or from the integers "x", "y", "width", "height". Frames that
    // do not fit the texture are skipped. False when the list or the texture cannot be read.
    bool addSpriteFramesWithFile(const std::string& plist);
    // The same with the texture given by the caller.
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null when no frame has that name.
    SpriteFrame* getSpriteFrameByName(std::string_view name) const;
    void removeSpriteFrameByName(std::string_view name);
    void removeSpriteFrames();
    std::size_t size() const { return frames_.size(); }
    // Changes whenever a frame is added, replaced or removed, so that a caller that keeps frames it
    // looked up by name can tell when to look them up again.
    std::uint64_t generation() const { return generation_; }

private:
    SpriteFrameCache() = default;
    bool addSheet(const std::string& plist, const std::string* textureFile);

    std::map<std::string, RefPtr<SpriteFrame>, std::less<>> frames_;
    std::set<std::string, std::less<>> loadedLists_;
    std::uint64_t generation_ = 0;
};

}  // namespace engine
