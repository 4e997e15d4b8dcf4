// A one-field text input on a stretched background. A tap on a visible, enabled box that lies on
// screen (or openKeyboard from code) begins editing; at most one box is edited at a time. There is
// no real keyboard here: typeText, pressBackspace, pressReturn and endEditing play its part, and
// the delegate hears what a phone's keyboard would cause.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Event.h"
#include "engine/Label.h"
#include "engine/Node.h"

namespace engine {

class EditBox;

class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox* box) { (void)box; }
    // After every change the keyboard makes to the text.
    virtual void editBoxTextChanged(EditBox* box, const std::string& text) {
        (void)box;
        (void)text;
    }
    virtual void editBoxEditingDidEnd(EditBox* box) { (void)box; }
    // The return key: editing has already ended when this is called.
    virtual void editBoxReturn(EditBox* box) { (void)box; }
};

class EditBox : public Node {
public:
    enum class InputMode { Any, EmailAddress, Numeric, PhoneNumber, Url, Decimal, SingleLine };
    enum class InputFlag { Default, Password, Sensitive };
    enum class ReturnType { Default, Done, Send, Search, Go, Next };

    // `background` is stretched to the box (a nine-slice sprite, usually); it may be null.
    static EditBox* create(const Size& size, Node* background);
    // The background from a package image, stretched as a nine-slice sprite; a missing image
    // leaves the box without a background.
    static EditBox* create(const Size& size, const std::string& backgroundPath);
    using Node::init;
    bool init(const Size& size, Node* background);

    ENGINE_TYPE_NAME(EditBox, Node);
    // The text as a dump shows it: a secret box shows one "*" per character.
    std::string debugText() const override;
    std::string debugImage() const override;

    // --- Text ---------------------------------------------------------------------------------
    // Set from code the text is kept whole, whatever the maximum length, and no delegate is told.
    void setText(const std::string& text);
    const std::string& getText() const { return text_; }
    // A limit on typing, in characters (not bytes); 0 or less means no limit.
    void setMaxLength(int characters) { maxLength_ = characters; }
    int getMaxLength() const { return maxLength_; }
    // Marks a box that holds a secret (a PIN, a password, a verification code) although the screen
    // shows it in the clear: like a password box, nothing outside the screen may show or log it.
    void setHoldsSecret(bool secret) { holdsSecret_ = secret; }
    // True for a password box and a box marked as holding a secret.
    bool isSecret() const { return holdsSecret_ || inputFlag_ == InputFlag::Password; }

    // --- Looks (recorded; nothing is drawn) ---------------------------------------------------
    void setFont(const std::string& name, float size);
    void setFontName(const std::string& name) { fontName_ = name; }
    void setFontSize(float size) { fontSize_ = size; }
    const std::string& getFontName() const { return fontName_; }
    float getFontSize() const { return fontSize_; }
    void setFontColor(const Color3B& color) { fontColor_ = Color4B{color.r, color.g, color.b, 255}; }
    void setFontColor(const Color4B& color) { fontColor_ = color; }
    const Color4B& getFontColor() const { return fontColor_; }

    void setPlaceHolder(const std::string& text) { placeholder_ = text; }
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setPlaceholderFont(const std::string& name, float size);
    void setPlaceholderFontName(const std::string& name) { placeholderFontName_ = name; }
    void setPlaceholderFontSize(float size) { placeholderFontSize_ = size; }
    const std::string& getPlaceholderFontName() const { return placeholderFontName_; }
    float getPlaceholderFontSize() const { return placeholderFontSize_; }
    void setPlaceholderFontColor(const Color3B& color) {
        placeholderColor_ = Color4B{color.r, color.g, color.b, 255};
    }
    void setPlaceholderFontColor(const Color4B& color) { placeholderColor_ = color; }
    const Color4B& getPlaceholderFontColor() const { return placeholderColor_; }

    void setTextHorizontalAlignment(TextHAlignment alignment) { alignment_ = alignment; }
    TextHAlignment getTextHorizontalAlignment() const { return alignment_; }
    Node* getBackground() const { return background_.get(); }

    // --- Keyboard -----------------------------------------------------------------------------
    void setInputMode(InputMode mode) { inputMode_ = mode; }
    InputMode getInputMode() const { return inputMode_; }
    void setInputFlag(InputFlag flag) { inputFlag_ = flag; }
    InputFlag getInputFlag() const { return inputFlag_; }
    void setReturnType(ReturnType type) { returnType_ = type; }
    ReturnType getReturnType() const { return returnType_; }

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }
    EditBoxDelegate* getDelegate() const { return delegate_; }

    // Begins editing as a tap would: a box being edited first ends its editing. Does nothing for
    // a disabled box or one outside the running scene.
    void openKeyboard();
    bool isEditing() const { return editing_ == this; }
    // The box whose keyboard is open, or null.
    static EditBox* getEditingBox() { return editing_; }

    // Types text at the end, as a keyboard would: beginning editing first when the keyboard is not
    // open, keeping to the maximum length, one change notice. False when nothing could be typed.
    bool typeText(const std::string& text);
    // Deletes the last character; one change notice.
    bool pressBackspace();
    // The return key: editing ends, then the delegate hears the return. A box whose keyboard is
    // not open opens it first (the key is on the keyboard).
    void pressReturn();
    // Closes the keyboard: the delegate hears that editing ended.
    void endEditing();

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);

    void onExit() override;

protected:
    ~EditBox() override;

private:
    // Takes a tap at this world point: on the screen, on the box, box visible and enabled.
    bool takesTapAt(Vec2 location) const;
    // Closes the keyboard without telling the delegate (the box is going away).
    void dropKeyboard();

    static inline EditBox* editing_ = nullptr;

    std::string text_;
    int maxLength_ = 0;
    RefPtr<Node> background_;
    std::string backgroundPath_;
    std::string fontName_;
    float fontSize_ = 20;
    Color4B fontColor_{255, 255, 255, 255};
    std::string placeholder_;
    std::string placeholderFontName_;
    float placeholderFontSize_ = 20;
    Color4B placeholderColor_{128, 128, 128, 255};
    TextHAlignment alignment_ = TextHAlignment::Left;
    InputMode inputMode_ = InputMode::SingleLine;
    InputFlag inputFlag_ = InputFlag::Default;
    ReturnType returnType_ = ReturnType::Default;
    bool enabled_ = true;
    bool holdsSecret_ = false;
    EditBoxDelegate* delegate_ = nullptr;
    RefPtr<EventListenerTouchOneByOne> listener_;
};

}  // namespace engine
