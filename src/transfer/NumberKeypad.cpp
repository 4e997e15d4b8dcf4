/*
 * Lays a number panel over the content layer and hands back the two labels the caller may update.
 * The panel is the face of a tap-swallowing button and holds the keys, the calling code, Close and
 * Next; the number label is a separate child of the content. Both are found again by tag, which is
 * how removeNumberKeypad takes them away. No typed digits are stored here.
 */
#include "transfer/NumberKeypad.h"

#include <array>
#include <string_view>

#include "core/NodeBuilders.h"
#include "core/Palette.h"
#include "core/QV_Header.h"
#include "core/Texts.h"
#include "core/ValueSets.h"
#include "engine/Menu.h"
#include "engine/Scene.h"

using engine::Color4B;
using engine::Vec2;

namespace ulvet {

namespace {

using ulvet::palette::kBlue;
using ulvet::palette::kSoftInk;
constexpr Color4B kLine{229, 232, 235, 255};
constexpr int kPanelZ = 8;
// The panel covers the page below the search box.
constexpr float kPanelTopDepth = 540;
constexpr float kKeyHeight = 96;

// What a key shows and what it reports are separate, so "C" and "←" need no parsing of the face.
struct Key {
    std::string_view face;
    int tag;
};

// The position in this array is the position on the pad, three to a row, so reordering moves keys.
// For the keys tagged from FirstKey the offset equals the index; index 9 is Clear with its own
// tag.
constexpr std::array<Key, 12> kKeys = {{
    {"1", KeypadTags::FirstKey + 0},
    {"2", KeypadTags::FirstKey + 1},
    {"3", KeypadTags::FirstKey + 2},
    {"4", KeypadTags::FirstKey + 3},
    {"5", KeypadTags::FirstKey + 4},
    {"6", KeypadTags::FirstKey + 5},
    {"7", KeypadTags::FirstKey + 6},
    {"8", KeypadTags::FirstKey + 7},
    {"9", KeypadTags::FirstKey + 8},
    {"C", KeypadTags::Clear},
    {"0", KeypadTags::FirstKey + 10},
    {"←", KeypadTags::FirstKey + 11},
}};

}  // namespace

KeypadNodes addNumberKeypad(engine::Node* content, const std::string& callingCode, const std::string& number,
                            engine::MenuItem::Callback onKey) {
    // Opening twice must not leave two panels under one tag, because removal by tag looks for one
    // child.
    removeNumberKeypad(content);
    const engine::Size visible = visibleSize();
    const float w = visible.width;
    const float h = visible.height;
    const int language = QV_Header::g()->language;
    // The panel's height, and also the y of its upper edge since it starts at the origin: a
    // visible height of 1280 gives 740.
    const float top = h - kPanelTopDepth;

    // The panel is the face of one button that takes every tap its own controls leave, so the
    // rows under it press nothing.
    auto* panel = engine::LayerColor::create(palette::kWhite, w, top);
    engine::MenuItemSprite* swallower = engine::MenuItemSprite::create(panel, panel);
    swallower->setTag(ScreenTag::TapSwallower);
    swallower->setAnchorPoint(Vec2(0, 0));
    swallower->setPosition(Vec2(0, 0));
    content->addChild(menuAtOrigin(swallower), kPanelZ, KeypadTags::Panel);

    addTextButton(panel, std::string(byLanguage(language, "닫기", "Close", "关闭")), "fonts/2.ttf", 28, kBlue,
                  KeypadTags::Close, Vec2(w - 42, top - 36), Vec2(1, 0.5f), onKey);
    KeypadNodes nodes;
    if (engine::MenuItemLabel* code =
            addTextButton(panel, callingCode, "fonts/2.ttf", 40, kBlue, KeypadTags::CallingCode,
                          Vec2(42, top - 100), kLeftMiddle, onKey)) {
        // Stays null when the button is missing or its label is of another type, so the caller has
        // to test it.
        nodes.callingCode = dynamic_cast<engine::Label*>(code->getLabel());
    }
    engine::LayerColor* line = engine::LayerColor::create(kLine, w - 84, 2);
    line->setPosition(Vec2(42, top - 140));
    panel->addChild(line);

    for (std::size_t k = 0; k < kKeys.size(); ++k) {
        // Index 10, the "0", has column 1 and row 3: x = w / 2 and y = top - 200 - 288.
        const Vec2 centre(w / 6 + w / 3 * static_cast<float>(k % 3),
                          top - 200 - kKeyHeight * static_cast<float>(k / 3));
        // The item draws nothing; the face is a separate text at the same centre.
        engine::MenuItem* key = engine::MenuItem::create(engine::Size(w / 3, kKeyHeight), onKey);
        key->setTag(kKeys[k].tag);
        key->setPosition(centre);
        panel->addChild(menuAtOrigin(key));
        addText(panel, std::string(kKeys[k].face), "fonts/2.ttf", 48, kSoftInk, centre);
    }

    addPictureButton(panel, "res/btn.png", KeypadTags::Next, Vec2(w / 2, 141), onKey);
    addText(panel, std::string(byLanguage(language, "다음", "Next", "下一步")), "fonts/2.ttf", 43,
            palette::kWhite, Vec2(w / 2, 141));

    // Added to the content after the panel with the same z, so it is drawn over it. The panel's
    // origin is the content's, which puts the number level with the calling code.
    nodes.number = engine::Label::createWithTTF(number, "fonts/3.ttf", 48);
    if (nodes.number) {
        nodes.number->setTextColor(palette::kInk);
        nodes.number->setAnchorPoint(kLeftMiddle);
        nodes.number->setPosition(Vec2(150, top - 100));
        content->addChild(nodes.number, kPanelZ, KeypadTags::NumberLabel);
    }
    // The pointers refer to nodes in the tree, so the caller must drop them when the keypad is
    // removed.
    return nodes;
}

// Accepts null and a content layer without a keypad, which lets addNumberKeypad call it
// unconditionally.
void removeNumberKeypad(engine::Node* content) {
    if (!content) return;
    if (content->getChildByTag(KeypadTags::Panel)) content->removeChildByTag(KeypadTags::Panel);
    if (content->getChildByTag(KeypadTags::NumberLabel)) content->removeChildByTag(KeypadTags::NumberLabel);
}

}  // namespace ulvet
