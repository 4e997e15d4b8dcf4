/*
 * Writes a node and everything below it, as indented text or as a JSON document. Both forms walk
 * the children recursively in the order getChildren() gives, and share the rounding of numbers and
 * the choice of the text to show, so they agree on what they report. The text form leaves out
 * values that are at their default, while the JSON form writes every member for each node. Secret
 * edit boxes are masked in both unless the options ask otherwise.
 */
#include "drive/TreeDump.h"

#include <cmath>
#include <cstdio>

#include "engine/EditBox.h"
#include "engine/Node.h"

namespace ulvet::drive {

namespace {

// Floats carry noise in their last digits (0.1f is 0.100000001); a dump shows what the code meant.
double tidy(float value) {
    // Three decimals are kept: 0.100000001 becomes 0.1.
    const double rounded = std::round(static_cast<double>(value) * 1000.0) / 1000.0;
    // A small negative such as -0.0004 rounds to -0, which compares equal to 0 and is replaced.
    return rounded == 0 ? 0.0 : rounded;  // no "-0"
}

std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", tidy(value));
    std::string result(text);
    // "%.3f" writes a point, so the erasing stops there at the latest: "100.000" becomes "100."
    // and then "100", with the zeros of the whole part kept, and "0.500" becomes "0.5".
    result.erase(result.find_last_not_of('0') + 1);
    if (result.back() == '.') result.pop_back();
    return result;
}

std::string quoted(const std::string& text) {
    std::string result = "\"";
    for (char c : text) {
        if (c == '\n') {
            // A line break is written as two characters, which keeps each node on one line of the
            // dump.
            result += "\\n";
        } else {
            if (c == '"' || c == '\\') result += '\\';
            result += c;
        }
    }
    return result + "\"";
}

// UTF-8 characters: every byte that does not continue a sequence starts one.
std::size_t characterCount(const std::string& text) {
    std::size_t count = 0;
    // Continuing bytes have the top bits 10. "로그인" is 9 bytes, 6 of them continuing, so it counts
    // as 3.
    for (unsigned char c : text) count += (c & 0xC0) != 0x80;
    return count;
}

void appendLines(const engine::Node& node, const DumpOptions& options, int depth, std::string& out) {
    const engine::Vec2 pos = node.getPosition();
    const engine::Size size = node.getContentSize();
    const engine::Rect world = node.getWorldBoundingBox();
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += node.typeName();
    if (node.getTag() != engine::kInvalidTag) out += " tag=" + std::to_string(node.getTag());
    if (node.getLocalZOrder() != 0) out += " z=" + std::to_string(node.getLocalZOrder());
    out += " pos=(" + number(pos.x) + "," + number(pos.y) + ")";
    out += " size=" + number(size.width) + "x" + number(size.height);
    // The lower left corner followed by the size, not two corners.
    out += " world=(" + number(world.minX()) + "," + number(world.minY()) + " " + number(world.size.width) +
           "x" + number(world.size.height) + ")";
    if (!node.isVisible()) out += " hidden";
    if (const std::string text = shownText(node, options); !text.empty()) out += " text=" + quoted(text);
    if (const std::string image = node.debugImage(); !image.empty()) out += " image=" + quoted(image);
    out += '\n';
    // Children of a hidden node are listed too; "hidden" speaks of the node's own flag.
    for (const engine::Node* child : node.getChildren()) appendLines(*child, options, depth + 1, out);
}

engine::json::Value pair(double a, double b, engine::json::Document::AllocatorType& allocator) {
    engine::json::Value value(rapidjson::kArrayType);
    value.PushBack(a, allocator).PushBack(b, allocator);
    return value;
}

engine::json::Value nodeValue(const engine::Node& node, const DumpOptions& options,
                              engine::json::Document::AllocatorType& allocator) {
    using engine::json::Value;
    const engine::Rect world = node.getWorldBoundingBox();
    Value value(rapidjson::kObjectType);
    // Passing the allocator copies the characters into the document, so the JSON does not depend
    // on the node living on.
    value.AddMember(
        "type",
        Value(node.typeName().data(), static_cast<rapidjson::SizeType>(node.typeName().size()), allocator),
        allocator);
    value.AddMember("tag", node.getTag(), allocator);
    value.AddMember("z", node.getLocalZOrder(), allocator);
    value.AddMember("pos", pair(tidy(node.getPosition().x), tidy(node.getPosition().y), allocator),
                    allocator);
    value.AddMember("size",
                    pair(tidy(node.getContentSize().width), tidy(node.getContentSize().height), allocator),
                    allocator);
    // Starts as the corner pair and grows to four numbers: x, y, width, height.
    Value box = pair(tidy(world.minX()), tidy(world.minY()), allocator);
    box.PushBack(tidy(world.size.width), allocator).PushBack(tidy(world.size.height), allocator);
    // AddMember moves the value out, so box is null afterwards and must not be used again.
    value.AddMember("world", box, allocator);
    value.AddMember("visible", node.isVisible(), allocator);
    const std::string text = shownText(node, options);
    // The copy is essential here, since text is a local that is gone when the function returns.
    value.AddMember("text", Value(text.c_str(), static_cast<rapidjson::SizeType>(text.size()), allocator),
                    allocator);
    const std::string image = node.debugImage();
    value.AddMember("image", Value(image.c_str(), static_cast<rapidjson::SizeType>(image.size()), allocator),
                    allocator);
    Value children(rapidjson::kArrayType);
    for (const engine::Node* child : node.getChildren())
        children.PushBack(nodeValue(*child, options, allocator), allocator);
    value.AddMember("children", children, allocator);
    return value;
}

}  // namespace

std::string shownText(const engine::Node& node, const DumpOptions& options) {
    if (const auto* box = dynamic_cast<const engine::EditBox*>(&node)) {
        if (!box->isSecret() || options.showSecrets) return box->getText();
        // One star per character, not per byte, so the mask has the length a person would count.
        return std::string(characterCount(box->getText()), '*');
    }
    return node.debugText();
}

std::string dumpText(const engine::Node& root, const DumpOptions& options) {
    std::string out;
    appendLines(root, options, 0, out);
    return out;
}

engine::json::Document dumpJson(const engine::Node& root, const DumpOptions& options) {
    engine::json::Document document;
    // The tree is built with the document's own allocator, which must live as long as the values
    // do.
    engine::json::Value value = nodeValue(root, options, document.GetAllocator());
    // The cast selects the swap of plain values: the tree moves into the document, and the
    // allocator that holds its memory stays where it is.
    static_cast<engine::json::Value&>(document).Swap(value);
    return document;
}

}  // namespace ulvet::drive
