/*
 * Holds the text of an input box, decides when it is being edited and reports changes to a
 * delegate. At most one box is edited at a time: the shared editing_ pointer names it, and
 * openKeyboard() ends the other box's editing before taking it over. Taps reach openKeyboard()
 * through a touch listener, while the typing and key methods call it themselves, so they need no
 * tap first. State is updated before the delegate hears of it, under a reference that keeps the
 * box alive through the callback.
 */
#include "engine/EditBox.h"

#include "engine/Director.h"
#include "engine/Scale9Sprite.h"

namespace engine {

namespace {

bool isContinuationByte(char byte) {
    // The top two bits are 10 in bytes 0x80 to 0xBF: 0xA9 & 0xC0 gives 0x80, while the lead byte
    // 0xC3 gives 0xC0.
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

std::size_t countCharacters(const std::string& text) {
    std::size_t count = 0;
    for (char byte : text) {
        if (!isContinuationByte(byte)) ++count;
    }
    return count;
}

// The first `characters` characters of `text` (whole UTF-8 sequences only).
std::string firstCharacters(const std::string& text, std::size_t characters) {
    std::size_t end = 0, taken = 0;
    while (end < text.size()) {
        if (!isContinuationByte(text[end])) {
            // Stops at the lead byte of the next character, so the last one taken keeps its
            // continuation bytes: 2 characters of "aéb" are 3 bytes.
            if (taken == characters) break;
            ++taken;
        }
        ++end;
    }
    return text.substr(0, end);
}

}  // namespace

EditBox* EditBox::create(const Size& size, Node* background) {
    return createNode<EditBox>(size, background);
}

EditBox* EditBox::create(const Size& size, const std::string& backgroundPath) {
    EditBox* box = create(size, Scale9Sprite::create(backgroundPath));
    if (box) box->backgroundPath_ = backgroundPath;
    return box;
}

bool EditBox::init(const Size& size, Node* background) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(size);
    if (background) {
        background_ = background;
        // Lower-left at the box's corner, whether the node is placed by its anchor or not.
        background->setAnchorPoint(Vec2(0, 0));
        background->setPosition(Vec2(0, 0));
        background->setContentSize(size);
        addChild(background, -1);
    }
    listener_ = EventListenerTouchOneByOne::create();
    // Once onTouchBegan() accepts a touch, listeners further down the order do not get it.
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    listener_->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    addOwnListener(listener_.get());
    return true;
}

EditBox::~EditBox() {
    // Clears editing_ if it names this box, so the pointer is not left dangling.
    dropKeyboard();
}

std::string EditBox::debugText() const {
    if (!isSecret()) return text_;
    // One star per character, not per byte: "né" gives two stars for three bytes.
    return std::string(countCharacters(text_), '*');
}

std::string EditBox::debugImage() const {
    return backgroundPath_;
}

void EditBox::setText(const std::string& text) {
    // Stored as given, without the length limit or line-break filter of typeText() and without a
    // call to the delegate.
    text_ = text;
}

void EditBox::setFont(const std::string& name, float size) {
    fontName_ = name;
    fontSize_ = size;
}

void EditBox::setPlaceholderFont(const std::string& name, float size) {
    placeholderFontName_ = name;
    placeholderFontSize_ = size;
}

// --- Keyboard -------------------------------------------------------------------------------------

void EditBox::openKeyboard() {
    if (!enabled_ || !isRunning() || isEditing()) return;
    RefPtr<EditBox> keep(this);
    if (RefPtr<EditBox> other = editing_) other->endEditing();
    editing_ = this;
    if (delegate_) delegate_->editBoxEditingDidBegin(this);
}

void EditBox::endEditing() {
    if (!isEditing()) return;
    RefPtr<EditBox> keep(this);
    // Cleared before the callback, so the delegate already finds the box no longer edited.
    editing_ = nullptr;
    if (delegate_) delegate_->editBoxEditingDidEnd(this);
}

void EditBox::dropKeyboard() {
    if (editing_ == this) editing_ = nullptr;
}

bool EditBox::typeText(const std::string& text) {
    if (!isEditing()) openKeyboard();
    // Opening can fail on a disabled or not running box, and the delegate may end editing at once.
    if (!isEditing()) return false;
    std::string typed;
    typed.reserve(text.size());
    for (char byte : text) {
        // Only a multi-line box takes line breaks; on the others the return key does not type.
        if (inputMode_ != InputMode::Any && (byte == '\n' || byte == '\r')) continue;
        typed.push_back(byte);
    }
    if (maxLength_ > 0) {
        const std::size_t limit = static_cast<std::size_t>(maxLength_);
        const std::size_t used = countCharacters(text_);
        // With a limit of 10 and 8 characters present, 2 more fit. The comparison comes first
        // because the unsigned subtraction would wrap if setText() had stored more than the limit.
        typed = used >= limit ? std::string() : firstCharacters(typed, limit - used);
    }
    if (typed.empty()) return false;
    RefPtr<EditBox> keep(this);
    text_ += typed;
    // The delegate gets a copy, which stays unchanged if its callback sets the text again.
    const std::string current = text_;
    if (delegate_) delegate_->editBoxTextChanged(this, current);
    return true;
}

bool EditBox::pressBackspace() {
    if (!isEditing()) openKeyboard();
    if (!isEditing() || text_.empty()) return false;
    // Steps back from the last byte to the lead byte, so a whole character goes: "aé" is cut at
    // index 1.
    std::size_t end = text_.size() - 1;
    while (end > 0 && isContinuationByte(text_[end])) --end;
    RefPtr<EditBox> keep(this);
    text_.erase(end);
    const std::string current = text_;
    if (delegate_) delegate_->editBoxTextChanged(this, current);
    return true;
}

void EditBox::pressReturn() {
    if (!isEditing()) openKeyboard();
    if (!isEditing()) return;
    RefPtr<EditBox> keep(this);
    // The delegate hears that editing ended before it hears of the return key.
    endEditing();
    if (delegate_) delegate_->editBoxReturn(this);
}

// --- Touch ----------------------------------------------------------------------------------------

bool EditBox::takesTapAt(Vec2 location) const {
    if (!enabled_ || !isVisibleInTree()) return false;
    const Size screen = Director::getInstance()->getVisibleSize();
    const Vec2 origin = Director::getInstance()->getVisibleOrigin();
    // The phone's text field exists only where the screen is: the part of a box moved off
    // screen cannot be touched.
    if (!Rect(origin, screen).containsPoint(location)) return false;
    return getWorldBoundingBox().containsPoint(location);
}

bool EditBox::onTouchBegan(Touch* touch, Event*) {
    return takesTapAt(touch->getLocation());
}

void EditBox::onTouchEnded(Touch* touch, Event*) {
    // Checked again on lifting, so a finger that slid off the box opens nothing.
    if (takesTapAt(touch->getLocation())) openKeyboard();
}

void EditBox::onExit() {
    // A box leaving the screen takes its keyboard with it; its delegate (often the screen that is
    // going away too) is not called.
    dropKeyboard();
    Node::onExit();
}

}  // namespace engine
