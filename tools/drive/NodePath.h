// PATH queries: find a node below a root by steps joined with "/". A step is a tag (`99`), the
// text of a label in double quotes (`"로그인"`) or a type name (`@EditBox`), optionally ending in
// `[N]` for the N-th match (from 1). Each step searches depth first below the node the previous
// step found, a node before its children and children in drawing order (by z, then as added); it
// passes through the nodes that do not match and does not look inside a node that does.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {
class Node;
}

namespace ulvet::drive {

struct PathStep {
    enum class Kind { Tag, LabelText, TypeName };
    Kind kind = Kind::Tag;
    int tag = 0;
    std::string text;  // the label text, or the type name without "@"
    int index = 1;     // which match to take, from 1

    // The step as it is written in a PATH.
    std::string spelling() const;
};

// The steps of a PATH, or a text that says why it cannot be read.
using ParsedPath = std::variant<std::vector<PathStep>, std::string>;
ParsedPath parsePath(std::string_view path);

// True when `node` is what the step (ignoring its index) asks for.
bool matchesStep(const engine::Node& node, const PathStep& step);

struct NodeQuery {
    engine::Node* node = nullptr;  // null when the PATH found nothing
    std::string error;             // why, when it found nothing

    explicit operator bool() const { return node != nullptr; }
};

// Resolves PATH below `root` (the root itself is never a match).
NodeQuery findNode(engine::Node* root, std::string_view path);
// Resolves PATH below the director's running scene.
NodeQuery findInRunningScene(std::string_view path);

}  // namespace ulvet::drive
