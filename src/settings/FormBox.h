// The edit boxes of the settings forms: one look (background, "Arial" font, text colour) placed on
// the form with the screen as delegate, and a safe read of a box that a rebuild may have replaced.
#pragma once

#include <string>

#include "engine/EditBox.h"
#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/Ref.h"

namespace ulvet {

struct FormBoxLook {
    engine::Size size;
    const char* background;
    float fontSize;
    engine::Color4B textColour;
};

// A box of `look` at `position` (with `anchor`) in `parent`, reporting to `delegate`; null (and
// nothing added) when the box cannot be made.
engine::EditBox* addFormBox(engine::Node* parent, const FormBoxLook& look, engine::Vec2 position,
                            engine::Vec2 anchor, engine::EditBoxDelegate* delegate);

// The text of the box, "" when there is none.
std::string boxText(const engine::WeakPtr<engine::EditBox>& box);

}  // namespace ulvet
