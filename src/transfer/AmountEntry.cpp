/*
 * Turns what is typed into an edit box into a grouped mirror text and a checked number. The free
 * functions work on plain text and keep no state; AmountEntry applies them to the box and label
 * that build() adds to the page. The delegate passes an event on when it comes from the entry's
 * own box, so before build() events have no effect.
 */
#include "transfer/AmountEntry.h"

#include <cmath>
#include <cstdlib>

#include "core/AmountText.h"
#include "core/Messages.h"
#include "core/Palette.h"
#include "core/QV_Header.h"
#include "core/SmsText.h"

namespace ulvet {

namespace {

// Counted in bytes, while the limit below is handed to the edit box as its maximum length.
constexpr std::size_t kMirrorLimit = 49;
constexpr int kMaxCharacters = 50;
const engine::Vec2 kOffScreen{-1000, -1000};

}  // namespace

// "1234.50" becomes "1,234" from its integer part, then ".50" is appended from the typed text.
std::string mirroredAmountText(const std::string& typed) {
    if (typed.empty()) return {};
    char grouped[kAmountTextBytes];
    QV_Header::g()->CommaNum(std::atof(typed.c_str()), grouped, true);
    std::string text = grouped;
    // The fraction is copied, not formatted, so a trailing "." or zero stays visible during
    // typing.
    if (const std::size_t point = typed.find('.'); point != std::string::npos) text.append(typed, point);
    return std::string(cutAtCharacterBoundary(text, kMirrorLimit));
}

std::optional<double> typedAmount(const std::string& typed) {
    const double amount = std::atof(typed.c_str());
    // NaN is not below zero, so the finite test is what stops it.
    if (!std::isfinite(amount) || amount < 0) return std::nullopt;
    // "-0" reads as minus zero, which "%f" would send with its sign.
    return amount == 0 ? 0.0 : amount;
}

bool amountWithinBalance(const std::string& typed, double balance) {
    if (typed.empty()) return false;
    const std::optional<double> amount = typedAmount(typed);
    // An amount equal to the balance passes: 5 against 5 is accepted, 5.01 is not.
    return amount && !(*amount > balance);
}

bool AmountEntry::passesSend(int wallet) const {
    // `wallet` indexes the array unchecked, so the caller must pass a valid one.
    const double balance = std::atof(QV_Header::g()->walletBalances[wallet].c_str());
    if (amountWithinBalance(text(), balance)) return true;
    showMessage("");
    return false;
}

void AmountEntry::build(engine::Node* parent, const AmountEntryLook& look,
                        engine::EditBoxDelegate* delegate) {
    box_ = engine::EditBox::create(look.boxSize, look.boxBackground);
    box_->setAnchorPoint(look.boxAnchor);
    box_->setPosition(look.boxPosition);
    box_->setFont("Arial", 32);
    box_->setFontColor(look.boxTextColour);
    box_->setPlaceHolder("");
    box_->setPlaceholderFontSize(30);
    box_->setPlaceholderFontColor(palette::kMidGrey);
    box_->setMaxLength(kMaxCharacters);
    box_->setTextHorizontalAlignment(look.boxAlignment);
    box_->setReturnType(look.returnType);
    box_->setInputMode(look.inputMode);
    box_->setDelegate(delegate);
    parent->addChild(box_);
    // Kept because editingBegan() moves the box away and editingEnded() needs the place to return
    // to.
    home_ = look.boxPosition;

    mirror_ = engine::Label::createWithTTF("", "fonts/2.ttf", 32);
    if (mirror_) {
        mirror_->setTextColor(look.mirrorColour);
        mirror_->setAnchorPoint(look.mirrorAnchor);
        mirror_->setPosition(look.mirrorPosition);
        parent->addChild(mirror_, 0, look.mirrorTag);
    }
}

void AmountEntry::editingBegan() {
    if (!box_) return;
    // editingEnded() restores the position but not the opacity, so the box stays transparent after
    // the first edit.
    box_->setOpacity(0);
    box_->setPosition(kOffScreen);
}

void AmountEntry::editingEnded() {
    if (box_) box_->setPosition(home_);
}

void AmountEntry::refreshMirror() {
    if (mirror_) mirror_->setString(mirroredAmountText(text()));
}

void AmountEntryDelegate::editBoxEditingDidBegin(engine::EditBox* box) {
    if (amountEntry_.owns(box)) amountEntry_.editingBegan();
}

void AmountEntryDelegate::editBoxEditingDidEnd(engine::EditBox* box) {
    if (amountEntry_.owns(box)) amountEntry_.editingEnded();
}

// The text argument is ignored, as refreshMirror() reads the box itself.
void AmountEntryDelegate::editBoxTextChanged(engine::EditBox* box, const std::string&) {
    if (amountEntry_.owns(box)) amountEntry_.refreshMirror();
}

void AmountEntryDelegate::editBoxReturn(engine::EditBox* box) {
    if (amountEntry_.owns(box)) amountEntry_.refreshMirror();
}

}  // namespace ulvet
