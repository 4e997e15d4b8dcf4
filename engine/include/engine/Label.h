// A line or block of text in a TrueType font (a package font such as "fonts/1.ttf", or a system font
// name such as "Arial"). Its content size is measured with FreeType from the real font, the same on
// every run, because screens lay out by label widths: the widest line's advances (kerning included)
// rounded up, by the number of lines times the line height. With a box set (dimensions) the content
// size is the box, and lines wider than the box wrap. Text is UTF-8; "\n" breaks lines.
#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

class FontMetrics;

class Label : public Node {
public:
    // Null when the font file is missing or is not a font.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size(),
                                TextHAlignment hAlignment = TextHAlignment::Left,
                                TextVAlignment vAlignment = TextVAlignment::Top);
    // System font names map to the package's first font ("fonts/1.ttf"), or to the platform's
    // fallback font when the package has none. A name that is itself a font file is used as one.
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size(),
                                       TextHAlignment hAlignment = TextHAlignment::Left,
                                       TextVAlignment vAlignment = TextVAlignment::Top);
    // The font file a system font name stands for ("" when there is none).
    static std::string systemFontFile(const std::string& fontName);
    // Fonts that measure the characters a label's font has no glyph for, tried in order, as a
    // platform falls back from font to font (package-relative or absolute; missing ones are left
    // out). None by default: a missing glyph then measures as the font's missing-glyph box.
    // Measures taken afterwards use them.
    static void setFallbackFonts(const std::vector<std::string>& fontFiles);
    static std::vector<std::string> getFallbackFonts();

    // A label needs a font: use the create functions.
    bool init() override { return false; }
    bool init(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
              TextHAlignment hAlignment, TextVAlignment vAlignment);

    ENGINE_TYPE_NAME(Label, Node);
    std::string debugText() const override { return text_; }

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }

    // The font file as the caller named it, and its resolved path.
    const std::string& getFontName() const { return fontName_; }
    const std::string& getFontPath() const;
    float getFontSize() const { return fontSize_; }
    bool isSystemFont() const { return systemFont_; }

    // Text colour with alpha (drawing only); setColor tints the whole node as for any node.
    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }

    void setAlignment(TextHAlignment hAlignment) { hAlignment_ = hAlignment; }
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    void setHorizontalAlignment(TextHAlignment alignment) { hAlignment_ = alignment; }
    void setVerticalAlignment(TextVAlignment alignment) { vAlignment_ = alignment; }
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }

    // A line height of 0 (the default) is the font's own: ascender minus descender.
    void setLineHeight(float height);
    float getLineHeight() const;

    // The text box; 0 in a dimension leaves that dimension to the text.
    void setDimensions(float width, float height);
    void setDimensions(const Size& dimensions) { setDimensions(dimensions.width, dimensions.height); }
    const Size& getDimensions() const { return dimensions_; }

    // Styles are recorded for drawing; they do not change the measure.
    void enableItalics() { italic_ = true; }
    void enableBold() { bold_ = true; }
    void disableEffects() { italic_ = bold_ = false; }
    bool isItalic() const { return italic_; }
    bool isBold() const { return bold_; }

    // The laid-out lines (after "\n" breaks and wrapping) and each one's width, unrounded.
    const std::vector<std::string>& getLines() const;
    const std::vector<float>& getLineWidths() const;
    int getStringNumLines() const { return lineCount_; }

    Label() = default;

protected:
    ~Label() override = default;

private:
    void layOut();
    void wrapLine(std::string_view line, float maxWidth);
    // Lists a single line (the text itself), which the layout measures without listing it.
    void listLines() const;

    std::string text_;
    std::string fontName_;
    // Shared by every label of the font (null before init).
    const std::string* fontPath_ = nullptr;
    float fontSize_ = 0;
    bool systemFont_ = false;
    FontMetrics* metrics_ = nullptr;
    Color4B textColor_{255, 255, 255, 255};
    TextHAlignment hAlignment_ = TextHAlignment::Left;
    TextVAlignment vAlignment_ = TextVAlignment::Top;
    float lineHeight_ = 0;
    Size dimensions_;
    bool italic_ = false;
    bool bold_ = false;
    // Most labels are one line: theirs is listed only when asked for, so a screen of many labels
    // does not copy every text into a list of one.
    mutable std::vector<std::string> lines_;
    mutable std::vector<float> lineWidths_;
    mutable bool linesListed_ = true;
    int lineCount_ = 0;
    float singleLineWidth_ = 0;
};

}  // namespace engine
