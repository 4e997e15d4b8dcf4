#include "FontMetrics.h"

#include "engine/FileUtils.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <cmath>
#include <map>
#include <memory>
#include <unordered_map>

namespace engine {

namespace {

// Measures must not depend on hinting, which varies with the FreeType build: unhinted outlines.
constexpr FT_Int32 kLoadFlags = FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;

class FreeTypeLibrary {
public:
    FreeTypeLibrary() {
        if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
    }
    ~FreeTypeLibrary() {
        if (library_) FT_Done_FreeType(library_);
    }
    FreeTypeLibrary(const FreeTypeLibrary&) = delete;
    FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;
    FT_Library get() const { return library_; }

private:
    FT_Library library_ = nullptr;
};

}  // namespace

// One open font file. Its FreeType size is switched to whichever size is being measured.
class FontFace {
public:
    explicit FontFace(FT_Face face) : face_(face) {}
    ~FontFace() { FT_Done_Face(face_); }
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    bool selectSize(long size26Dot6) {
        if (size26Dot6 == currentSize_) return true;
        if (FT_Set_Char_Size(face_, 0, size26Dot6, 72, 72) != 0) return false;
        currentSize_ = size26Dot6;
        return true;
    }
    FT_Face face() const { return face_; }

    // Advance of a glyph, 16.16 design units, at the selected size.
    FT_Fixed advance(FT_UInt glyph) {
        auto& sizeCache = advances_[currentSize_];
        if (auto found = sizeCache.find(glyph); found != sizeCache.end()) return found->second;
        FT_Fixed value = 0;
        if (FT_Get_Advance(face_, glyph, kLoadFlags, &value) != 0) value = 0;
        sizeCache.emplace(glyph, value);
        return value;
    }
    FT_UInt glyphFor(char32_t character) {
        if (auto found = glyphs_.find(character); found != glyphs_.end()) return found->second;
        const FT_UInt glyph = FT_Get_Char_Index(face_, character);
        glyphs_.emplace(character, glyph);
        return glyph;
    }

private:
    FT_Face face_;
    long currentSize_ = -1;
    std::unordered_map<char32_t, FT_UInt> glyphs_;
    std::map<long, std::unordered_map<FT_UInt, FT_Fixed>> advances_;
};

namespace {

// The library outlives the faces opened with it: members are destroyed in reverse order.
struct FontRegistry {
    FreeTypeLibrary library;
    std::vector<std::string> fallbacks;
    std::map<std::string, std::unique_ptr<FontFace>, std::less<>> faces;
    std::map<std::pair<std::string, long>, std::unique_ptr<FontMetrics>> metrics;
};

FontRegistry& registry() {
    static FontRegistry fonts;
    return fonts;
}

FontFace* openFace(const std::string& fontPath) {
    FontRegistry& fonts = registry();
    if (auto found = fonts.faces.find(fontPath); found != fonts.faces.end()) return found->second.get();
    if (!fonts.library.get()) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(fonts.library.get(), fontPath.c_str(), 0, &face) != 0) return nullptr;
    if (!FT_IS_SCALABLE(face)) {
        FT_Done_Face(face);
        return nullptr;
    }
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    auto& slot = fonts.faces[fontPath];
    slot = std::make_unique<FontFace>(face);
    return slot.get();
}

}  // namespace

FontMetrics* FontMetrics::find(const std::string& fontPath, float size) {
    if (!(size > 0) || size > 4096) return nullptr;
    const long size26Dot6 = std::lround(static_cast<double>(size) * 64);
    FontRegistry& fonts = registry();
    const auto key = std::make_pair(fontPath, size26Dot6);
    if (auto found = fonts.metrics.find(key); found != fonts.metrics.end()) return found->second.get();
    FontFace* face = openFace(fontPath);
    if (!face || !face->selectSize(size26Dot6)) return nullptr;
    const FT_Size_Metrics& sizeMetrics = face->face()->size->metrics;
    const float ascender = static_cast<float>(std::ceil(static_cast<double>(sizeMetrics.ascender) / 64));
    const float descender = static_cast<float>(std::floor(static_cast<double>(sizeMetrics.descender) / 64));
    auto& slot = fonts.metrics[key];
    slot = std::make_unique<FontMetrics>(face, size, size26Dot6, ascender, ascender - descender);
    return slot.get();
}

void FontMetrics::setFallbackFonts(std::vector<std::string> fontPaths) {
    registry().fallbacks = std::move(fontPaths);
}

const std::vector<std::string>& FontMetrics::fallbackFonts() {
    return registry().fallbacks;
}

bool FontMetrics::hasGlyph(char32_t character) const {
    return face_->glyphFor(character) != 0;
}

// The package's fallback font covers what its main fonts lack (Latin letters and digits), as a
// phone's system fonts would; it is used whenever no other fallback list was set. It is looked up
// again only when the package's search paths change, not for every glyph measured.
static const std::vector<std::string>& packageFallbacks() {
    static std::vector<std::string> searchedIn;
    static std::vector<std::string> found;
    static bool searched = false;
    std::vector<std::string> paths = FileUtils::instance().searchPaths();
    if (!searched || paths != searchedIn) {
        searched = true;
        searchedIn = std::move(paths);
        found.clear();
        if (std::string path = FileUtils::instance().fullPathForFilename("fonts/fallback.ttf"); !path.empty())
            found.push_back(std::move(path));
    }
    return found;
}

double FontMetrics::advance(char32_t previous, char32_t character) const {
    if (hasGlyph(character)) return ownAdvance(hasGlyph(previous) ? previous : 0, character);
    const std::vector<std::string>& fallbacks =
        registry().fallbacks.empty() ? packageFallbacks() : registry().fallbacks;
    for (const std::string& fallback : fallbacks) {
        const FontMetrics* other = find(fallback, size_);
        if (other && other != this && other->hasGlyph(character)) return other->ownAdvance(0, character);
    }
    return ownAdvance(0, character);
}

double FontMetrics::ownAdvance(char32_t previous, char32_t character) const {
    if (!face_->selectSize(size26Dot6_)) return 0;
    const FT_UInt glyph = face_->glyphFor(character);
    double width = static_cast<double>(face_->advance(glyph)) / 65536.0;
    if (previous != 0 && FT_HAS_KERNING(face_->face())) {
        FT_Vector kerning{};
        if (FT_Get_Kerning(face_->face(), face_->glyphFor(previous), glyph, FT_KERNING_UNFITTED, &kerning) ==
            0) {
            width += static_cast<double>(kerning.x) / 64.0;
        }
    }
    return width;
}

double FontMetrics::lineWidth(std::string_view utf8) const {
    double width = 0;
    char32_t previous = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        const char32_t character = nextCodePoint(utf8, at);
        width += advance(previous, character);
        previous = character;
    }
    return width;
}

char32_t nextCodePoint(std::string_view text, std::size_t& at) {
    constexpr char32_t kReplacement = 0xFFFD;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    char32_t value = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
    } else {
        ++at;
        return kReplacement;
    }
    if (at + length > text.size()) {
        ++at;
        return kReplacement;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            ++at;
            return kReplacement;
        }
        value = (value << 6) | (byte(at + i) & 0x3F);
    }
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++at;
        return kReplacement;
    }
    at += length;
    return value;
}

}  // namespace engine
