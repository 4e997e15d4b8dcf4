// The amount entry of the send screens: an edit box whose own text is invisible, and a label that
// mirrors what is typed with thousands separators. While the keyboard is open the box moves off
// screen; when it closes the box returns to its place, still transparent. The screen passes its
// edit-box callbacks on; it reads the amount and checks it against the balance here.
#pragma once

#include <optional>
#include <string>

#include "core/Palette.h"
#include "engine/EditBox.h"
#include "engine/Geometry.h"
#include "engine/Label.h"
#include "engine/Node.h"

namespace ulvet {

struct AmountEntryLook {
    engine::Size boxSize;
    const char* boxBackground = "res/editfont.png";
    engine::Vec2 boxPosition;
    engine::Vec2 boxAnchor{0.5f, 0.5f};
    // Drawn with alpha 0: only the mirror shows the amount.
    engine::Color4B boxTextColour{51, 61, 75, 0};
    engine::TextHAlignment boxAlignment = engine::TextHAlignment::Left;
    engine::EditBox::ReturnType returnType = engine::EditBox::ReturnType::Done;
    engine::EditBox::InputMode inputMode = engine::EditBox::InputMode::SingleLine;
    engine::Vec2 mirrorPosition;
    engine::Vec2 mirrorAnchor{0, 0.5f};
    engine::Color4B mirrorColour = palette::kInk;
    int mirrorTag = 10;
};

// The mirror of a typed amount: the integer part grouped (CommaNum, integer only), then the text
// from its first "." unchanged, cut to 49 bytes on a character boundary; "" for an empty text.
std::string mirroredAmountText(const std::string& typed);

// The typed amount as a number, as atof reads it ("" and text without digits read 0); nothing when
// it is negative or not finite, which no transfer can carry.
std::optional<double> typedAmount(const std::string& typed);

// Whether Send may go on to the PIN: a text was typed, it reads as a usable amount and it is not
// above the balance (the fee is not counted).
bool amountWithinBalance(const std::string& typed, double balance);

class AmountEntry {
public:
    // Whether Send may go on to the PIN with what is typed, against the balance of wallet `wallet`;
    // when it may not, the check-information text is shown.
    bool passesSend(int wallet) const;

    // Adds the box and then the mirror to `parent`; `delegate` hears the box's events.
    void build(engine::Node* parent, const AmountEntryLook& look, engine::EditBoxDelegate* delegate);

    engine::EditBox* box() const { return box_; }
    engine::Label* mirror() const { return mirror_; }
    bool owns(const engine::EditBox* box) const { return box && box == box_; }
    std::string text() const { return box_ ? box_->getText() : std::string(); }

    // The box's editing began: it goes transparent and off screen.
    void editingBegan();
    // Editing ended: back to its place.
    void editingEnded();
    // The text changed or return was pressed: the mirror follows.
    void refreshMirror();

private:
    // Both belong to the page; they go with it.
    engine::EditBox* box_ = nullptr;
    engine::Label* mirror_ = nullptr;
    engine::Vec2 home_;
};

// The edit-box delegate of a send screen whose only box events are those of its amount entry:
// they go to the entry, the events of any other box are ignored.
class AmountEntryDelegate : public engine::EditBoxDelegate {
public:
    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxEditingDidEnd(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::EditBox* box) override;

protected:
    AmountEntry amountEntry_;
};

}  // namespace ulvet
