// Text measures from a TrueType font file through FreeType: advance widths (with kerning) and the
// line height at a size. One FreeType face per file, opened once; measures are cached per size.
// Engine thread only. Internal to the engine (labels use it).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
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
    // What a label needs of one character at this size, read from FreeType once: its glyph in
    // this face (0 when the face lacks it) and that glyph's advance. For a character the face
    // lacks, the advance a fallback font gives it, valid while the fallback fonts stay the same.
    struct Character {
        std::uint32_t glyph = 0;
        double ownAdvance = 0;
        double fallbackAdvance = 0;
        std::uint64_t fallbackGeneration = 0;  // 0: not looked up yet
    };

    Character& character(char32_t code) const;
    Character readCharacter(char32_t code) const;
    double kerning(std::uint32_t leftGlyph, std::uint32_t rightGlyph) const;
    // `generation` is the fallback fonts' generation now (fallbackGenerationNow), asked once for
    // a whole line rather than for every character.
    double advance(char32_t previous, char32_t character, std::uint64_t generation) const;
    double fallbackAdvance(char32_t code, Character& own, std::uint64_t generation) const;
    static std::uint64_t fallbackGenerationNow();

    FontFace* face_;
    float size_;
    long size26Dot6_;
    float ascender_;
    float lineHeight_;
    // Plain ASCII, the bulk of what labels show, by code; everything else by hash.
    mutable std::array<Character, 128> ascii_{};
    mutable std::array<bool, 128> asciiRead_{};
    mutable std::unordered_map<char32_t, Character> others_;
    mutable std::unordered_map<std::uint64_t, double> kernings_;
};

// Reads one code point from UTF-8 at `at`, moving past it; malformed bytes read as U+FFFD, one
// byte each, so any byte string can be measured.
char32_t nextCodePoint(std::string_view text, std::size_t& at);

}  // namespace engine
