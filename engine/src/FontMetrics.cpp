#include "FontMetrics.h"

#include <ft2build.h>

#include "engine/FileUtils.h"
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>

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
        FT_Fixed value = 0;
        if (FT_Get_Advance(face_, glyph, kLoadFlags, &value) != 0) value = 0;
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
};

namespace {

// An open font file and its measures by size; the measures go before the face they read.
struct OpenFont {
    std::unique_ptr<FontFace> face;
    std::map<long, std::unique_ptr<FontMetrics>> sizes;
};

// The library outlives the faces opened with it: members are destroyed in reverse order.
struct FontRegistry {
    FreeTypeLibrary library;
    std::vector<std::string> fallbacks;
    // Changes whenever the fallback fonts in use may have changed, so measures taken through
    // fallbacks are taken again.
    std::uint64_t fallbackGeneration = 1;
    std::map<std::string, OpenFont, std::less<>> fonts;
};

FontRegistry& registry() {
    static FontRegistry fonts;
    return fonts;
}

// The open font of a file, opening it on first use; null when it is no scalable font (tried again
// next time).
OpenFont* openFont(const std::string& fontPath) {
    FontRegistry& registered = registry();
    if (auto found = registered.fonts.find(fontPath); found != registered.fonts.end()) return &found->second;
    if (!registered.library.get()) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(registered.library.get(), fontPath.c_str(), 0, &face) != 0) return nullptr;
    if (!FT_IS_SCALABLE(face)) {
        FT_Done_Face(face);
        return nullptr;
    }
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    OpenFont& slot = registered.fonts[fontPath];
    slot.face = std::make_unique<FontFace>(face);
    return &slot;
}

}  // namespace

FontMetrics* FontMetrics::find(const std::string& fontPath, float size) {
    if (!(size > 0) || size > 4096) return nullptr;
    const long size26Dot6 = std::lround(static_cast<double>(size) * 64);
    OpenFont* font = openFont(fontPath);
    if (!font) return nullptr;
    if (auto found = font->sizes.find(size26Dot6); found != font->sizes.end()) return found->second.get();
    FontFace* face = font->face.get();
    if (!face->selectSize(size26Dot6)) return nullptr;
    const FT_Size_Metrics& sizeMetrics = face->face()->size->metrics;
    const float ascender = static_cast<float>(std::ceil(static_cast<double>(sizeMetrics.ascender) / 64));
    const float descender = static_cast<float>(std::floor(static_cast<double>(sizeMetrics.descender) / 64));
    auto& slot = font->sizes[size26Dot6];
    slot = std::make_unique<FontMetrics>(face, size, size26Dot6, ascender, ascender - descender);
    return slot.get();
}

void FontMetrics::setFallbackFonts(std::vector<std::string> fontPaths) {
    registry().fallbacks = std::move(fontPaths);
    ++registry().fallbackGeneration;
}

const std::vector<std::string>& FontMetrics::fallbackFonts() {
    return registry().fallbacks;
}

// The package's fallback font covers what its main fonts lack (Latin letters and digits), as a
// phone's system fonts would; it is used whenever no other fallback list was set. It is looked up
// again only when the package's search paths change, not for every glyph measured.
static const std::vector<std::string>& packageFallbacks() {
    static std::optional<std::uint64_t> searchedAt;
    static std::vector<std::string> found;
    const std::uint64_t generation = FileUtils::instance().layoutGeneration();
    if (searchedAt != generation) {
        searchedAt = generation;
        found.clear();
        if (std::string path = FileUtils::instance().fullPathForFilename("fonts/fallback.ttf"); !path.empty())
            found.push_back(std::move(path));
        ++registry().fallbackGeneration;
    }
    return found;
}

FontMetrics::Character FontMetrics::readCharacter(char32_t code) const {
    Character read;
    read.glyph = face_->glyphFor(code);
    if (face_->selectSize(size26Dot6_))
        read.ownAdvance = static_cast<double>(face_->advance(read.glyph)) / 65536.0;
    return read;
}

FontMetrics::Character& FontMetrics::character(char32_t code) const {
    if (code < ascii_.size()) {
        if (!asciiRead_[code]) {
            ascii_[code] = readCharacter(code);
            asciiRead_[code] = true;
        }
        return ascii_[code];
    }
    if (auto found = others_.find(code); found != others_.end()) return found->second;
    return others_.emplace(code, readCharacter(code)).first->second;
}

double FontMetrics::kerning(std::uint32_t leftGlyph, std::uint32_t rightGlyph) const {
    const std::uint64_t pair = (static_cast<std::uint64_t>(leftGlyph) << 32) | rightGlyph;
    if (auto found = kernings_.find(pair); found != kernings_.end()) return found->second;
    double value = 0;
    FT_Vector kerning{};
    if (face_->selectSize(size26Dot6_) &&
        FT_Get_Kerning(face_->face(), leftGlyph, rightGlyph, FT_KERNING_UNFITTED, &kerning) == 0) {
        value = static_cast<double>(kerning.x) / 64.0;
    }
    kernings_.emplace(pair, value);
    return value;
}

bool FontMetrics::hasGlyph(char32_t code) const {
    return character(code).glyph != 0;
}

std::uint64_t FontMetrics::fallbackGenerationNow() {
    FontRegistry& registered = registry();
    // The package's fallback is followed to the package's current paths first.
    if (registered.fallbacks.empty()) packageFallbacks();
    return registered.fallbackGeneration;
}

// A character the face lacks measures as the first fallback font that has it gives it, without
// kerning, else as this face's missing-glyph box.
double FontMetrics::fallbackAdvance(char32_t code, Character& own, std::uint64_t generation) const {
    if (own.fallbackGeneration == generation) return own.fallbackAdvance;
    const std::vector<std::string>& fallbacks =
        registry().fallbacks.empty() ? packageFallbacks() : registry().fallbacks;
    double width = own.ownAdvance;
    for (const std::string& fallback : fallbacks) {
        const FontMetrics* other = find(fallback, size_);
        if (other && other != this && other->hasGlyph(code)) {
            width = other->character(code).ownAdvance;
            break;
        }
    }
    own.fallbackAdvance = width;
    own.fallbackGeneration = generation;
    return width;
}

double FontMetrics::advance(char32_t previous, char32_t code) const {
    return advance(previous, code, fallbackGenerationNow());
}

double FontMetrics::advance(char32_t previous, char32_t code, std::uint64_t generation) const {
    Character& current = character(code);
    if (current.glyph == 0) return fallbackAdvance(code, current, generation);
    double width = current.ownAdvance;
    if (previous != 0 && FT_HAS_KERNING(face_->face())) {
        const std::uint32_t previousGlyph = character(previous).glyph;
        if (previousGlyph != 0) width += kerning(previousGlyph, current.glyph);
    }
    return width;
}

double FontMetrics::lineWidth(std::string_view utf8) const {
    const std::uint64_t generation = fallbackGenerationNow();
    double width = 0;
    char32_t previous = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        const char32_t character = nextCodePoint(utf8, at);
        width += advance(previous, character, generation);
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
