// Small text helpers the screens share: in-place replacement (stripping the dashes of phone
// numbers) and splitting at a delimiter or at whitespace.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Replaces every occurrence of `from` in `s`, resuming the search where each replacement began, so
// adjacent occurrences all go ("--" by "" leaves nothing). An empty `from` does nothing; with a `to`
// that contains `from` the search resumes after the inserted text, so it ends.
void ReplaceString(std::string& s, const char* from, const char* to);

// Replaces every occurrence of `from` in `s`, resuming after each inserted text; returns a copy of the
// result. An empty `from` changes nothing.
std::string ReplaceAll(std::string& s, const std::string& from, const std::string& to);

// The pieces between delimiters: a leading or doubled delimiter gives an empty piece, a final one none.
std::vector<std::string> tokenize_getline(const std::string& s, char delim);

// The words between runs of whitespace.
std::vector<std::string> tokenize_operator(const std::string& s);

namespace ulvet {

// Whether the UTF-8 text is `least` to `most` bytes long: typed entries are checked in bytes, so a
// Korean syllable counts 3.
bool byteLengthWithin(const std::string& text, std::size_t least, std::size_t most);

// `text` without a leading UTF-8 byte-order mark, its three bytes each dropped when it comes next.
std::string_view withoutByteOrderMark(std::string_view text);

}  // namespace ulvet
