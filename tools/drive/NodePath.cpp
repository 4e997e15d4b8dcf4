/*
 * Turns a PATH text into steps and walks the node tree with them. The text is split at slashes,
 * each piece is parsed into a kind, a value and an index, and the search then takes one step at a
 * time, starting below the node that the step before it found. Errors travel back as text, through
 * a string reference while parsing and in the result afterwards, so a caller can print them as
 * they are. Nothing is kept between calls.
 */
#include "drive/NodePath.h"

#include <charconv>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace ulvet::drive {

namespace {

// Empty text is refused, and so is a sign, which from_chars would accept as a minus.
bool allDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// A positive decimal integer that fits an int; 0 when the text is anything else.
int positiveNumber(std::string_view digits) {
    int value = 0;
    if (!allDigits(digits)) return 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // A number too large for an int ends here as 0, which readIndex rejects just like a written 0.
    if (error != std::errc() || end != digits.data() + digits.size()) return 0;
    return value;
}

// Splits at "/" outside double quotes, so a label text may hold a "/".
std::vector<std::string_view> splitSteps(std::string_view path) {
    // The pieces are views into the caller's text and must not outlive it.
    std::vector<std::string_view> steps;
    bool quoted = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        // An opening quote that is never closed makes the rest of the path one piece, and
        // parseStep then reports the missing quote.
        if (path[i] == '"') quoted = !quoted;
        if (path[i] == '/' && !quoted) {
            steps.push_back(path.substr(start, i - start));
            start = i + 1;
        }
    }
    // The last piece is added even when empty, so "99/" yields "99" and "", and the second fails
    // as an empty step.
    steps.push_back(path.substr(start));
    return steps;
}

// Reads "[N]" at the end of a step; `rest` is what follows the step's body.
bool readIndex(std::string_view rest, int& index, std::string& error) {
    // Without brackets the index keeps its default of 1.
    if (rest.empty()) return true;
    if (rest.front() != '[' || rest.back() != ']') {
        error = "unexpected \"" + std::string(rest) + "\" after the step";
        return false;
    }
    // The text has at least the two brackets here, so the subtraction cannot wrap; "[]" leaves no
    // digits and is refused.
    index = positiveNumber(rest.substr(1, rest.size() - 2));
    if (index < 1) {
        error = "the index in \"" + std::string(rest) + "\" must be a whole number from 1";
        return false;
    }
    return true;
}

bool parseStep(std::string_view text, PathStep& step, std::string& error) {
    if (text.empty()) {
        error = "empty step";
        return false;
    }
    std::string_view rest;
    if (text.front() == '"') {
        // The next quote closes the text, with no escapes, so a label that contains a double quote
        // cannot be written as a step.
        const std::size_t close = text.find('"', 1);
        if (close == std::string_view::npos) {
            error = "the label text " + std::string(text) + " has no closing quote";
            return false;
        }
        step.kind = PathStep::Kind::LabelText;
        step.text = std::string(text.substr(1, close - 1));
        rest = text.substr(close + 1);
    } else if (text.front() == '@') {
        const std::size_t bracket = text.find('[');
        step.kind = PathStep::Kind::TypeName;
        // "@EditBox[2]" gives the name "EditBox" and leaves "[2]" for readIndex.
        step.text = std::string(text.substr(1, bracket == std::string_view::npos ? text.npos : bracket - 1));
        if (step.text.empty()) {
            error = "\"@\" wants a type name";
            return false;
        }
        if (bracket != std::string_view::npos) rest = text.substr(bracket);
    } else {
        const std::size_t bracket = text.find('[');
        const std::string_view digits = text.substr(0, bracket);
        step.kind = PathStep::Kind::Tag;
        if (!allDigits(digits)) {
            error = "\"" + std::string(text) + "\" is no tag (digits), label text (\"...\") or type (@Name)";
            return false;
        }
        // The digits are already checked, so the failure left is a value beyond int.
        const auto [end, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), step.tag);
        if (failure != std::errc() || end != digits.data() + digits.size()) {
            error = "the tag " + std::string(digits) + " is too large";
            return false;
        }
        if (bracket != std::string_view::npos) rest = text.substr(bracket);
    }
    return readIndex(rest, step.index, error);
}

// Depth first in drawing order; a matching node is taken and not searched further.
engine::Node* nthMatchBelow(engine::Node& from, const PathStep& step, int& seen) {
    for (engine::Node* child : from.getChildren()) {
        if (matchesStep(*child, step)) {
            // The count is shared by the whole recursion: with index 2, a first match deep in one
            // branch and a second in the next branch give the second.
            if (++seen == step.index) return child;
            continue;
        }
        if (engine::Node* found = nthMatchBelow(*child, step, seen)) return found;
    }
    return nullptr;
}

std::string describe(const engine::Node& node) {
    std::string text(node.typeName());
    if (node.getTag() != engine::kInvalidTag) text += " " + std::to_string(node.getTag());
    return text;
}

std::string plural(int count, std::string_view word) {
    return std::to_string(count) + " " + std::string(word) + (count == 1 ? "" : "es");
}

}  // namespace

std::string PathStep::spelling() const {
    std::string written;
    switch (kind) {
        case Kind::Tag:
            written = std::to_string(tag);
            break;
        case Kind::LabelText:
            written = "\"" + text + "\"";
            break;
        case Kind::TypeName:
            written = "@" + text;
            break;
    }
    // Index 1 is left out, so "99[1]" is spelled "99" in messages.
    if (index != 1) written += "[" + std::to_string(index) + "]";
    return written;
}

ParsedPath parsePath(std::string_view path) {
    if (path.empty()) return std::string("empty PATH");
    std::vector<PathStep> steps;
    const auto texts = splitSteps(path);
    // Stops at the first bad step and names it counting from 1.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        PathStep step;
        std::string error;
        if (!parseStep(texts[i], step, error)) {
            return "PATH \"" + std::string(path) + "\", step " + std::to_string(i + 1) + ": " + error;
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

bool matchesStep(const engine::Node& node, const PathStep& step) {
    switch (step.kind) {
        case PathStep::Kind::Tag:
            return node.getTag() == step.tag;
        case PathStep::Kind::LabelText:
            // The whole text must be equal; a part of it is no match.
            return node.isType("Label") && node.debugText() == step.text;
        case PathStep::Kind::TypeName:
            return node.isType(step.text);
    }
    return false;
}

NodeQuery findNode(engine::Node* root, std::string_view path) {
    NodeQuery query;
    // Parsed before the root is checked, so a malformed path is reported even when no screen runs.
    ParsedPath parsed = parsePath(path);
    if (auto* error = std::get_if<std::string>(&parsed)) {
        query.error = std::move(*error);
        return query;
    }
    if (!root) {
        query.error = "there is no running screen to search for \"" + std::string(path) + "\"";
        return query;
    }
    const auto& steps = std::get<std::vector<PathStep>>(parsed);
    engine::Node* current = root;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // Counting starts afresh for each step. A step's choice is final: for "10/20", if the
        // first node tagged 10 has no 20 below it, the query fails even when another 10 has one.
        int seen = 0;
        engine::Node* found = nthMatchBelow(*current, steps[i], seen);
        if (!found) {
            // The count tells a wrong index from a wrong step: "5[3]" with two nodes tagged 5
            // reports 2 matches.
            query.error = "PATH \"" + std::string(path) + "\" finds nothing: step " + std::to_string(i + 1) +
                          " (" + steps[i].spelling() + ") has " + plural(seen, "match") + " below " +
                          describe(*current);
            return query;
        }
        current = found;
    }
    query.node = current;
    return query;
}

NodeQuery findInRunningScene(std::string_view path) {
    // With no running scene the null root becomes an error text in findNode.
    return findNode(engine::Director::getInstance()->getRunningScene(), path);
}

}  // namespace ulvet::drive
