// The node tree as people and programs read it: for each node its type, tag, local z, position as
// the code set it, content size, box in world (design) units, visibility, text and image, then its
// children in drawing order. A password box's text is masked unless secrets are to be shown.
#pragma once

#include <string>

#include "engine/Json.h"

namespace engine {
class Node;
}

namespace ulvet::drive {

struct DumpOptions {
    bool showSecrets = false;
};

// The text a dump shows for the node: its label or edit-box text, masked for a password box.
std::string shownText(const engine::Node& node, const DumpOptions& options = {});

// One line per node, children indented by two spaces below their parent.
std::string dumpText(const engine::Node& root, const DumpOptions& options = {});

// {"type", "tag", "z", "pos": [x, y], "size": [w, h], "world": [x, y, w, h], "visible", "text",
//  "image", "children": [...]} for the root and, nested, every node below it.
engine::json::Document dumpJson(const engine::Node& root, const DumpOptions& options = {});

}  // namespace ulvet::drive
