// Text measures from a TrueType font file through FreeType: advance widths (with kerning) and the
// line height at a size. One FreeType face per file, opened once; measures are cached per size.
// Engine thread only. Internal to the engine (labels use it).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FontFace;

class FontMetrics {
public:
    // The face of a font file (absolute path) at a size in design units; null when the file cannot
    // be opened as a font or the size is not positive.
    static FontMetrics* find(const std::string& fontPath, float size);

    // Fonts (absolute paths) that measure the characters a face has no glyph for, tried in order.
    static void setFallbackFonts(std::vector<std::string> fontPaths);
    static const std::vector<std::string>& fallbackFonts();

    // The width of one line of UTF-8 text: the sum of its advances and kerning, unrounded.
    double lineWidth(std::string_view utf8) const;
    // The advance of one character after `previous` (0 for none), kerning included. A character
    // the face lacks takes its advance from the first fallback font that has it, else the face's
    // missing-glyph box.
    double advance(char32_t previous, char32_t character) const;
    bool hasGlyph(char32_t character) const;
    // Ascender minus descender of the face at this size, whole units.
    float lineHeight() const { return lineHeight_; }
    float ascender() const { return ascender_; }

    FontMetrics(FontFace* face, float size, long size26Dot6, float ascender, float lineHeight)
        : face_(face), size_(size), size26Dot6_(size26Dot6), ascender_(ascender), lineHeight_(lineHeight) {}

private:
    double ownAdvance(char32_t previous, char32_t character) const;

    FontFace* face_;
    float size_;
    long size26Dot6_;
    float ascender_;
    float lineHeight_;
};

// Reads one code point from UTF-8 at `at`, moving past it; malformed bytes read as U+FFFD, one
// byte each, so any byte string can be measured.
char32_t nextCodePoint(std::string_view text, std::size_t& at);

}  // namespace engine
