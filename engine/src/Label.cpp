/*
 * Turns a text and a font into lines, line widths and a content size for a node. A font name is
 * first resolved to a file path and then to shared measures, which init has to obtain before
 * anything is measured. Changes to the text, the line height or the box then run layOut again,
 * which splits at newlines, wraps when a width is set and updates the content size. A single
 * unwrapped line is only measured there; its entries in the line lists are filled in when a getter
 * asks for them.
 */
#include "engine/Label.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <set>

#include "FontMetrics.h"
#include "engine/FileUtils.h"

namespace engine {

namespace {

// The platform's own font with Korean and Chinese glyphs, for a package without fonts.
constexpr const char* kPlatformFallbackFonts[] = {
    "/usr/share/fonts-droid-fallback/truetype/DroidSansFallback.ttf",
};
constexpr const char* kPackageSystemFont = "fonts/1.ttf";
// Wrapping tolerates rounding in the sum of advances.
constexpr double kWrapSlack = 1e-3;

// Judges by the ending alone, in either letter case: "Title.TTF" passes, while "Arial" has no dot
// and fails.
bool looksLikeFontFile(const std::string& name) {
    const auto dot = name.find_last_of('.');
    if (dot == std::string::npos) return false;
    std::string extension = name.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == "ttf" || extension == "otf" || extension == "ttc";
}

}  // namespace

// Tries the named file, then the package font, then the platform fonts, and returns an empty path
// if none is found. A name without a font ending skips the first lookup, and a font file that
// cannot be found falls through to the next choice.
std::string Label::systemFontFile(const std::string& fontName) {
    FileUtils& files = FileUtils::instance();
    if (looksLikeFontFile(fontName)) {
        if (std::string path = files.fullPathForFilename(fontName); !path.empty()) return path;
    }
    if (std::string path = files.fullPathForFilename(kPackageSystemFont); !path.empty()) return path;
    for (const char* fallback : kPlatformFallbackFonts) {
        if (files.isFileExist(fallback)) return fallback;
    }
    return {};
}

// Files that cannot be found are dropped, the order of the rest is kept. No existing label is laid
// out again here.
void Label::setFallbackFonts(const std::vector<std::string>& fontFiles) {
    std::vector<std::string> paths;
    for (const std::string& file : fontFiles) {
        if (std::string path = FileUtils::instance().fullPathForFilename(file); !path.empty())
            paths.push_back(path);
    }
    FontMetrics::setFallbackFonts(std::move(paths));
}

std::vector<std::string> Label::getFallbackFonts() {
    return FontMetrics::fallbackFonts();
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return createNode<Label>(text, fontFile, fontSize, dimensions, hAlignment, vAlignment);
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment,
                                   TextVAlignment vAlignment) {
    const std::string fontPath = systemFontFile(fontName);
    if (fontPath.empty()) return nullptr;
    Label* label = createNode<Label>(text, fontPath, fontSize, dimensions, hAlignment, vAlignment);
    if (label) {
        // init recorded the resolved path as the name; the name the caller asked for replaces it.
        label->fontName_ = fontName;
        label->systemFont_ = true;
    }
    return label;
}

namespace {

// One copy of each font path for all the labels that use it. Never destroyed: a label may outlive
// static destruction.
const std::string* sharedPath(std::string path) {
    // Set elements stay put when others are inserted, so the pointers handed out remain valid. A
    // path already present yields the existing copy.
    static auto* paths = new std::set<std::string, std::less<>>();
    return &*paths->insert(std::move(path)).first;
}

// The package fonts labels were made with last, by name and size: a list of many labels in a few
// fonts finds each once instead of once a label (a lock and two searches). Package names resolve
// the same until the search paths change; measures, once made, live as long as the process.
struct FontChoice {
    std::string file;
    float size = 0;
    std::uint64_t layout = 0;
    const std::string* path = nullptr;
    // Null marks a slot not filled yet.
    FontMetrics* metrics = nullptr;
};

// Null means only that this shortcut does not apply; init then does its own lookup. The returned
// slot may be overwritten by a later call, so its fields are to be copied out at once. The slots
// are shared without a lock, which requires calls from one thread at a time.
FontChoice* recentFontChoice(const std::string& fontFile, float fontSize) {
    static std::array<FontChoice, 8> recent;
    static std::size_t next = 0;
    const std::uint64_t layout = FileUtils::instance().layoutGeneration();
    for (FontChoice& choice : recent) {
        if (choice.metrics && choice.layout == layout && choice.size == fontSize && choice.file == fontFile)
            return &choice;
    }
    // Absolute paths are looked at on every use, as FileUtils does.
    if (fontFile.empty() || fontFile.front() == '/') return nullptr;
    std::string path = FileUtils::instance().fullPathForFilename(fontFile);
    if (path.empty()) return nullptr;
    FontMetrics* metrics = FontMetrics::find(path, fontSize);
    if (!metrics) return nullptr;
    FontChoice& slot = recent[next];
    // Slots are replaced in turn, whether or not they were used lately: the ninth new font takes
    // the place of the first.
    next = (next + 1) % recent.size();
    slot = FontChoice{fontFile, fontSize, layout, sharedPath(std::move(path)), metrics};
    return &slot;
}

}  // namespace

bool Label::init(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                 TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (const FontChoice* choice = recentFontChoice(fontFile, fontSize)) {
        fontPath_ = choice->path;
        metrics_ = choice->metrics;
    } else {
        std::string path = FileUtils::instance().fullPathForFilename(fontFile);
        if (path.empty()) return false;
        // The measures are looked up before the path is moved away on the next line.
        metrics_ = FontMetrics::find(path, fontSize);
        fontPath_ = sharedPath(std::move(path));
    }
    if (!metrics_) return false;
    fontName_ = fontFile;
    fontSize_ = fontSize;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    text_ = text;
    // Zero means no limit in that direction, and negative sizes are treated the same way.
    dimensions_ = Size(std::max(0.0f, dimensions.width), std::max(0.0f, dimensions.height));
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    layOut();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    layOut();
}

// Needs no new layout, since neither the lines nor the content size depend on alignment.
void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
}

// Zero or less brings back the font's own line height.
void Label::setLineHeight(float height) {
    lineHeight_ = std::max(0.0f, height);
    layOut();
}

float Label::getLineHeight() const {
    if (lineHeight_ > 0) return lineHeight_;
    return metrics_ ? metrics_->lineHeight() : 0;
}

void Label::setDimensions(float width, float height) {
    dimensions_ = Size(std::max(0.0f, width), std::max(0.0f, height));
    layOut();
}

const std::string& Label::getFontPath() const {
    static const std::string none;
    return fontPath_ ? *fontPath_ : none;
}

const std::vector<std::string>& Label::getLines() const {
    listLines();
    return lines_;
}

const std::vector<float>& Label::getLineWidths() const {
    listLines();
    return lineWidths_;
}

// Fills the lists for the single-line case from the width layOut already measured. The lists
// change again with the next layout, and so do the references the getters returned.
void Label::listLines() const {
    if (linesListed_) return;
    lines_.assign(1, text_);
    lineWidths_.assign(1, singleLineWidth_);
    linesListed_ = true;
}

void Label::layOut() {
    lines_.clear();
    lineWidths_.clear();
    linesListed_ = true;
    double widest = 0;
    // Without a wrap width or a newline the text is its own only line, so it is measured without
    // being copied.
    if (dimensions_.width <= 0 && text_.find('\n') == std::string::npos) {
        lineCount_ = text_.empty() ? 0 : 1;
        if (lineCount_ > 0) widest = metrics_->lineWidth(text_);
        singleLineWidth_ = static_cast<float>(widest);
        linesListed_ = lineCount_ == 0;
    } else if (!text_.empty()) {
        std::string_view rest = text_;
        while (true) {
            const auto newline = rest.find('\n');
            const std::string_view line = rest.substr(0, newline);
            if (dimensions_.width > 0) {
                wrapLine(line, dimensions_.width);
            } else {
                lines_.emplace_back(line);
            }
            // Has to come before the prefix is removed: npos + 1 wraps to 0 and the loop would
            // never end. A trailing newline still gives a last, empty line: "a\n" becomes "a" and
            // "".
            if (newline == std::string_view::npos) break;
            rest.remove_prefix(newline + 1);
        }
    }
    if (linesListed_) {
        for (const std::string& line : lines_) {
            const double width = metrics_->lineWidth(line);
            lineWidths_.push_back(static_cast<float>(width));
            widest = std::max(widest, width);
        }
        lineCount_ = static_cast<int>(lines_.size());
    }
    const double textHeight = static_cast<double>(lineCount_) * getLineHeight();
    // A given box side wins over the text's extent; otherwise the extent is rounded up, so three
    // lines of 20.5 give a height of 62.
    setContentSize(
        Size(dimensions_.width > 0 ? dimensions_.width : static_cast<float>(std::ceil(widest)),
             dimensions_.height > 0 ? dimensions_.height : static_cast<float>(std::ceil(textHeight))));
}

// Greedy wrapping: a line breaks at its last space that still fits, or else before the first
// character that does not fit (Korean and Chinese text has no spaces to break at).
void Label::wrapLine(std::string_view line, float maxWidth) {
    std::size_t start = 0;
    // The body runs at least once, so an empty line between two newlines still yields one entry.
    do {
        double width = 0;
        char32_t previous = 0;
        std::size_t at = start;
        std::size_t lastSpace = std::string_view::npos;
        std::size_t overflowAt = std::string_view::npos;
        while (at < line.size()) {
            const std::size_t characterStart = at;
            const char32_t character = nextCodePoint(line, at);
            width += metrics_->advance(previous, character);
            previous = character;
            // Tested before a space is noted, so a space that itself overflows is no break point.
            if (width > maxWidth + kWrapSlack) {
                overflowAt = characterStart;
                break;
            }
            if (character == U' ') lastSpace = characterStart;
        }
        if (overflowAt == std::string_view::npos) {
            lines_.emplace_back(line.substr(start));
            return;
        }
        // The space at the break is dropped. With characters 10 wide and a limit of 35, "ab cd"
        // overflows at "c" and gives "ab" and "cd". A space at the very start is not used, as it
        // would leave an empty line.
        if (lastSpace != std::string_view::npos && lastSpace > start) {
            lines_.emplace_back(line.substr(start, lastSpace - start));
            start = lastSpace + 1;
        } else if (overflowAt > start) {
            lines_.emplace_back(line.substr(start, overflowAt - start));
            start = overflowAt;
        } else {
            // One character wider than the box stands on a line of its own.
            std::size_t next = start;
            // Steps over the whole character, however many bytes it has, so the loop moves on even
            // when nothing fits.
            nextCodePoint(line, next);
            lines_.emplace_back(line.substr(start, next - start));
            start = next;
        }
    } while (start < line.size());
}

}  // namespace engine
