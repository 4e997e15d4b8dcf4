// A nine-slice picture: the corners keep their size and the edges and centre stretch, so one small
// image can back boxes of any size (edit boxes). It starts at the picture's size; setContentSize or
// setPreferredSize stretches it. It prints as a "Sprite" and also matches "Scale9Sprite".
#pragma once

#include <string>

#include "engine/Sprite.h"

namespace engine {

class Scale9Sprite : public Sprite {
public:
    static Scale9Sprite* create();
    static Scale9Sprite* create(const std::string& filename);
    // `capInsets` is the stretched centre in picture pixels; an empty one means the middle third.
    static Scale9Sprite* create(const std::string& filename, const Rect& capInsets);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName);

    using Sprite::init;
    bool init(const std::string& filename, const Rect& capInsets);

    bool isType(std::string_view name) const override {
        return name == "Scale9Sprite" || Sprite::isType(name);
    }

    void setPreferredSize(const Size& size) { setContentSize(size); }
    Size getPreferredSize() const { return getContentSize(); }
    void setContentSize(const Size& size) override;
    // True once a size was set from code: a new picture then keeps that size.
    bool isStretched() const { return stretched_; }

    void setCapInsets(const Rect& insets) { capInsets_ = insets; }
    // The stretched centre in picture pixels (the middle third when none was set).
    Rect getCapInsets() const;

    Scale9Sprite() = default;

protected:
    ~Scale9Sprite() override = default;
    void showFrame(SpriteFrame* frame) override;

private:
    Rect capInsets_;
    bool stretched_ = false;
    bool showingFrame_ = false;
};

}  // namespace engine
