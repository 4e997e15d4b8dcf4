#include "CommandEcho.h"

#include <initializer_list>
#include <vector>

#include "core/MyPass.h"
#include "drive/NodePath.h"
#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/Node.h"

namespace ulvet::run {

namespace {

constexpr std::string_view kMask = "***";

bool isDigitLabel(const engine::Node& node) {
    const auto* label = dynamic_cast<const engine::Label*>(&node);
    if (!label) return false;
    const std::string& text = label->getString();
    return text.size() == 1 && text[0] >= '0' && text[0] <= '9';
}

bool liesIn(const engine::Node* node, const engine::Node* ancestor) {
    for (; node; node = node->getParent()) {
        if (node == ancestor) return true;
    }
    return false;
}

// The PATH up to the step that reaches `key`, then *** for the steps from there on: the steps
// before it (such as `@MyPass`) say which pad, the rest would say which digit.
std::string pathWithKeyMasked(const std::string& path, const engine::Node* key) {
    const drive::ParsedPath parsed = drive::parsePath(path);
    const auto* steps = std::get_if<std::vector<drive::PathStep>>(&parsed);
    if (!steps) return std::string(kMask);
    std::string shown;
    std::string prefix;
    for (const drive::PathStep& step : *steps) {
        prefix += (prefix.empty() ? "" : "/") + step.spelling();
        const drive::NodeQuery query = drive::findInRunningScene(prefix);
        if (!query || liesIn(query.node, key)) break;
        shown = prefix;
    }
    return shown.empty() ? std::string(kMask) : shown + "/" + std::string(kMask);
}

// True when the design point lies on a digit key of a PIN pad of the running screen: a touch there
// enters that digit, so the point would spell it as well as the key's label does.
bool liesOnPinPadDigit(const engine::Node& node, engine::Vec2 point) {
    if (!node.isVisible()) return false;
    if (dynamic_cast<const engine::MenuItem*>(&node) && pinPadDigitKey(node) == &node &&
        node.getWorldBoundingBox().containsPoint(point))
        return true;
    for (const engine::Node* child : node.getChildren()) {
        if (liesOnPinPadDigit(*child, point)) return true;
    }
    return false;
}

bool touchesPinPadDigit(std::initializer_list<engine::Vec2> points) {
    const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return false;
    for (const engine::Vec2 point : points) {
        if (liesOnPinPadDigit(*scene, point)) return true;
    }
    return false;
}

}  // namespace

const engine::Node* pinPadDigitKey(const engine::Node& node) {
    const engine::Node* key = &node;
    while (key && !dynamic_cast<const engine::MenuItem*>(key)) key = key->getParent();
    if (!key) return nullptr;
    bool inPad = false;
    for (const engine::Node* above = key->getParent(); above && !inPad; above = above->getParent())
        inPad = dynamic_cast<const MyPass*>(above) != nullptr;
    if (!inPad) return nullptr;
    for (const engine::Node* child : key->getChildren()) {
        if (isDigitLabel(*child)) return key;
    }
    return nullptr;
}

std::string echoedCommand(const Command& command, std::string_view line, bool showSecrets) {
    if (showSecrets) return std::string(line);
    if (command.kind == CommandKind::Type) {
        // A PATH that misses, or hits a password box, may well have been given a password.
        const drive::NodeQuery query = drive::findInRunningScene(command.path);
        const auto* box = dynamic_cast<const engine::EditBox*>(query.node);
        if (!box || box->isSecret()) return "type " + command.path + " " + std::string(kMask);
    }
    if (command.kind == CommandKind::Tap) {
        const drive::NodeQuery query = drive::findInRunningScene(command.path);
        if (const engine::Node* key = query ? pinPadDigitKey(*query.node) : nullptr)
            return "tap " + pathWithKeyMasked(command.path, key);
    }
    if (command.kind == CommandKind::TapAt && touchesPinPadDigit({{command.x1, command.y1}}))
        return "tap-at " + std::string(kMask);
    // A drag presses the key it ends on, and where it starts may be a key too.
    if (command.kind == CommandKind::Drag &&
        touchesPinPadDigit({{command.x1, command.y1}, {command.x2, command.y2}}))
        return "drag " + std::string(kMask);
    return std::string(line);
}

}  // namespace ulvet::run
