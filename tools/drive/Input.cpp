#include "drive/Input.h"

#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/Event.h"
#include "engine/Node.h"

namespace ulvet::drive {

namespace {

engine::EventDispatcher& dispatcher() {
    return *engine::Director::getInstance()->getEventDispatcher();
}

// The length of the UTF-8 character that starts with `lead` (1 for a stray byte).
std::size_t characterLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

InputOutcome openKeyboardOf(engine::Node& node, engine::EditBox*& box) {
    box = dynamic_cast<engine::EditBox*>(&node);
    if (!box) return InputOutcome::failure("a " + std::string(node.typeName()) + " is no edit box");
    if (box->isEditing()) return {};
    // Nobody types into a box they cannot see, unless the app itself opened its keyboard.
    if (!box->isVisibleInTree()) return InputOutcome::failure("the edit box is hidden");
    // Only a tap that reaches the box opens it: a box under a busy overlay, off screen or disabled
    // takes no typing, as on the phone. A box whose keyboard the app opened itself takes it at once.
    tapNode(*box);
    if (!box->isEditing()) {
        return InputOutcome::failure(
            "the edit box takes no tap here (covered, off screen, disabled, or not on the running screen)");
    }
    return {};
}

}  // namespace

engine::Vec2 worldCentre(const engine::Node& node) {
    const engine::Rect box = node.getWorldBoundingBox();
    return {box.midX(), box.midY()};
}

void tapAt(engine::Vec2 point) {
    dispatcher().touchBegan(kTouchId, point);
    dispatcher().touchEnded(kTouchId, point);
}

void tapNode(const engine::Node& node) {
    tapAt(worldCentre(node));
}

void drag(engine::Vec2 from, engine::Vec2 to, int moves) {
    if (moves < 1) moves = 1;
    dispatcher().touchBegan(kTouchId, from);
    for (int i = 1; i <= moves; ++i) {
        dispatcher().touchMoved(kTouchId,
                                from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves)));
    }
    dispatcher().touchEnded(kTouchId, to);
}

InputOutcome typeInto(engine::Node& node, std::string_view text) {
    engine::RefPtr<engine::Node> keep(&node);  // the screen may drop the box while it reacts
    engine::EditBox* box = nullptr;
    if (InputOutcome opened = openKeyboardOf(node, box); !opened) return opened;
    // One key at a time, as a keyboard sends them: screens react to every change.
    for (std::size_t at = 0; at < text.size() && box->isEditing();) {
        const std::size_t length =
            std::min(characterLength(static_cast<unsigned char>(text[at])), text.size() - at);
        box->typeText(std::string(text.substr(at, length)));
        at += length;
    }
    if (box->isEditing()) box->endEditing();
    return {};
}

InputOutcome pressReturn(engine::Node& node) {
    engine::RefPtr<engine::Node> keep(&node);
    engine::EditBox* box = nullptr;
    if (InputOutcome opened = openKeyboardOf(node, box); !opened) return opened;
    box->pressReturn();
    return {};
}

void pressBack() {
    dispatcher().keyPressed(engine::kKeyCodeBack);
    dispatcher().keyReleased(engine::kKeyCodeBack);
}

}  // namespace ulvet::drive
