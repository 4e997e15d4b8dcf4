/*
 * Builds a styled edit box for a form and reads one back through a weak pointer.
 */
#include "settings/FormBox.h"

namespace ulvet {

engine::EditBox* addFormBox(engine::Node* parent, const FormBoxLook& look, engine::Vec2 position,
                            engine::Vec2 anchor, engine::EditBoxDelegate* delegate) {
    engine::EditBox* box = engine::EditBox::create(look.size, look.background);
    if (!box) return nullptr;
    box->setAnchorPoint(anchor);
    box->setPosition(position);
    box->setFont("Arial", look.fontSize);
    box->setFontColor(look.textColour);
    box->setDelegate(delegate);
    parent->addChild(box);
    return box;
}

std::string boxText(const engine::WeakPtr<engine::EditBox>& box) {
    // The weak pointer yields null once the box is gone, so the text is read only from a living
    // box.
    const engine::EditBox* alive = box.get();
    return alive ? alive->getText() : std::string();
}

}  // namespace ulvet
