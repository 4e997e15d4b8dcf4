/*
 * Reads the image list line by line into specs and errors. A line is stripped of its comment,
 * split at whitespace, and checked for field count, path, size, colour and repetition in that
 * order; the first check that fails records an error and drops the line. Parsing then goes on, so
 * one run reports the faulty lines together, and a caller has to look at errors before using
 * images.
 */
#include "ImageList.h"

#include <charconv>
#include <set>
#include <sstream>

namespace make_assets {

namespace {

// Succeeds only if the whole token is a number in low..high: "12px" stops short of the end and
// "+5" is not accepted by from_chars. On failure out keeps its old value.
bool parseInt(const std::string& token, int low, int high, int& out) {
    int value = 0;
    const char* end = token.data() + token.size();
    auto [ptr, ec] = std::from_chars(token.data(), end, value);
    if (ec != std::errc() || ptr != end || value < low || value > high) return false;
    out = value;
    return true;
}

bool isPathCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
}

}  // namespace

bool isSafePackagePath(const std::string& path) {
    constexpr std::string_view kSuffix = ".png";
    if (path.size() <= kSuffix.size() || !path.ends_with(kSuffix)) return false;
    std::size_t start = 0;
    // Walks the components between slashes; a leading or doubled slash shows up as an empty one.
    // For "res/coin/ETH.png" start takes 0, 4 and 9, then 17, which is past the size of 16 and
    // ends the loop.
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        const std::string component = path.substr(start, slash - start);
        if (component.empty() || component == "." || component == "..") return false;
        for (char c : component) {
            if (!isPathCharacter(c)) return false;
        }
        start = slash + 1;
    }
    return true;
}

ImageList parseImageList(const std::string& text) {
    ImageList list;
    std::set<std::string> seen;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        // Blank and comment lines count too, so the number matches what an editor shows.
        ++lineNumber;
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream fields(line);
        std::vector<std::string> tokens;
        for (std::string token; fields >> token;) tokens.push_back(token);
        if (tokens.empty()) continue;

        auto fail = [&](std::string message) { list.errors.push_back({lineNumber, std::move(message)}); };
        if (tokens.size() != 3 && tokens.size() != 6 && tokens.size() != 7) {
            fail("expected PATH WIDTH HEIGHT [R G B [A]]");
            continue;
        }
        ImageSpec spec;
        spec.path = tokens[0];
        if (!isSafePackagePath(spec.path)) {
            fail("not a plain relative .png path: " + spec.path);
            continue;
        }
        if (!parseInt(tokens[1], 1, kMaxImageSide, spec.width) ||
            !parseInt(tokens[2], 1, kMaxImageSide, spec.height)) {
            fail("size must be two integers from 1 to " + std::to_string(kMaxImageSide));
            continue;
        }
        if (tokens.size() > 3) {
            // Alpha starts at 255, so a six-field line, which fills just the first three channels,
            // is opaque.
            int channel[4] = {0, 0, 0, 255};
            bool ok = true;
            for (std::size_t i = 3; i < tokens.size(); ++i)
                ok = ok && parseInt(tokens[i], 0, 255, channel[i - 3]);
            if (!ok) {
                fail("colour channels must be integers from 0 to 255");
                continue;
            }
            spec.fill = Rgba{static_cast<std::uint8_t>(channel[0]), static_cast<std::uint8_t>(channel[1]),
                             static_cast<std::uint8_t>(channel[2]), static_cast<std::uint8_t>(channel[3])};
        }
        // Inserted after the other checks, so a rejected line does not claim its path and a
        // corrected repeat further down is accepted.
        if (!seen.insert(spec.path).second) {
            fail("listed twice: " + spec.path);
            continue;
        }
        list.images.push_back(std::move(spec));
    }
    return list;
}

}  // namespace make_assets
