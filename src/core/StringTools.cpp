/*
 * Replaces, splits and measures text byte by byte, with no knowledge of characters. The two
 * replacers edit the caller's string in place and differ in where they search next. The splitters
 * read through a string stream and return copies.
 */
#include "core/StringTools.h"

#include <sstream>
#include <string_view>

void ReplaceString(std::string& s, const char* from, const char* to) {
    if (!from || !*from) return;
    const std::string_view pattern(from);
    const std::string_view replacement(to ? to : "");
    // Resuming inside a replacement that holds the pattern would find it again without end.
    const bool resumeAfter = replacement.find(pattern) != std::string_view::npos;
    std::size_t at = s.find(pattern);
    while (at != std::string::npos) {
        s.replace(at, pattern.size(), replacement);
        // Searching from the start of the replacement also catches a match that it completes:
        // "abb" with "ab" replaced by "a" becomes "ab", then "a".
        at = s.find(pattern, resumeAfter ? at + replacement.size() : at);
    }
}

std::string ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
    if (from.empty()) return s;
    std::size_t at = s.find(from);
    while (at != std::string::npos) {
        s.replace(at, from.size(), to);
        // Skips the inserted text, so the same "abb" stops at "ab" here.
        at = s.find(from, at + to.size());
    }
    return s;
}

// An empty text gives no piece at all, not one empty piece.
std::vector<std::string> tokenize_getline(const std::string& s, char delim) {
    std::vector<std::string> pieces;
    std::istringstream stream(s);
    std::string piece;
    while (std::getline(stream, piece, delim)) pieces.push_back(piece);
    return pieces;
}

std::vector<std::string> tokenize_operator(const std::string& s) {
    std::vector<std::string> words;
    std::istringstream stream(s);
    std::string word;
    while (stream >> word) words.push_back(word);
    return words;
}

namespace ulvet {

bool byteLengthWithin(const std::string& text, std::size_t least, std::size_t most) {
    return text.size() >= least && text.size() <= most;
}

std::string_view withoutByteOrderMark(std::string_view text) {
    for (unsigned char mark : {0xEFu, 0xBBu, 0xBFu}) {
        if (!text.empty() && static_cast<unsigned char>(text.front()) == mark) text.remove_prefix(1);
    }
    return text;
}

}  // namespace ulvet
