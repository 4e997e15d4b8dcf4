#include "transfer/ContactRows.h"

#include <algorithm>

#include "core/NodeBuilders.h"
#include "core/Palette.h"
#include "core/ScrollMenu.h"
#include "engine/Sprite.h"

using engine::Color4B;
using engine::Vec2;

namespace ulvet::contacts {

namespace {

using ulvet::kLeftMiddle;
using ulvet::palette::kAshGrey;
using ulvet::palette::kInk;
using ulvet::palette::kSlate;
using ulvet::palette::kWhite;
constexpr engine::Size kRowTapSize{720 - 70, 114};

// The check-box button: its pressed face is the ticked picture, 5 % larger and re-centred.
engine::MenuItem* checkButton(engine::MenuItem::Callback onTap) {
    engine::Sprite* normal = engine::Sprite::create("res/agree/chk-btn.png");
    engine::Sprite* pressed = engine::Sprite::create("res/agree/chk-btn-on.png");
    if (!normal || !pressed) return nullptr;
    const engine::Size size = pressed->getContentSize();
    pressed->setScale(1.05f);
    pressed->setPosition(Vec2(-size.width * 0.025f, -size.height * 0.025f));
    return engine::MenuItemSprite::create(normal, pressed, std::move(onTap));
}

}  // namespace

engine::ScrollView* ContactRows::addList(engine::Node* parent, engine::Size viewSize, Vec2 origin,
                                         ListLayout layout, TapArea tapKind, engine::MenuItem::Callback onTap,
                                         int z, int tag) {
    const float height = layout.height;
    const engine::Rect window(origin.x, origin.y, viewSize.width, viewSize.height);
    auto* rows = engine::createNode<ContactRows>(std::move(layout), tapKind, window, std::move(onTap));
    if (!rows) return nullptr;
    engine::ScrollView* view = addListFromTop(parent, viewSize, origin, rows, height, rows, z, tag);
    rows->showLinesNear(*view);
    return view;
}

bool ContactRows::init(ListLayout layout, TapArea tapArea, engine::Rect window,
                       engine::MenuItem::Callback onTap) {
    if (!Layer::init()) return false;
    layout_ = std::move(layout);
    tapArea_ = tapArea;
    onTap_ = std::move(onTap);
    built_.assign(layout_.lines.size(), Built{});
    menu_ = ScrollMenu::createWithArray({});
    if (!menu_) return false;
    menu_->setPosition(Vec2(0, 0));
    menu_->setActiveArea(window);
    addChild(menu_, 1);
    return true;
}

void ContactRows::scrollViewDidScroll(engine::ScrollView* view) {
    if (view) showLinesNear(*view);
}

void ContactRows::scrollViewDidZoom(engine::ScrollView*) {}

std::size_t ContactRows::builtLines() const {
    return end_ - first_;
}

void ContactRows::showLinesNear(const engine::ScrollView& view) {
    // A line's top, counted down from the content's top, is near when the line lies within one
    // window's height above or below the window.
    const float window = view.getViewSize().height;
    const float shownTop = layout_.height + view.getContentOffset().y - window;
    const float low = shownTop - window - kRowHeight;
    const float high = shownTop + 2 * window;
    const auto byTop = [](const ListLine& line, float top) { return line.top < top; };
    const auto begin = layout_.lines.begin();
    const std::size_t first =
        static_cast<std::size_t>(std::lower_bound(begin, layout_.lines.end(), low, byTop) - begin);
    const std::size_t end = std::max(
        first, static_cast<std::size_t>(std::lower_bound(begin, layout_.lines.end(), high, byTop) - begin));

    for (std::size_t line = first_; line < end_; ++line) {
        if (line < first || line >= end) dropLine(line);
    }
    for (std::size_t line = first; line < end; ++line) {
        if (line < first_ || line >= end_) buildLine(line);
    }
    first_ = first;
    end_ = end;
}

void ContactRows::buildLine(std::size_t index) {
    const ListLine& line = layout_.lines[index];
    const float height = layout_.height;
    Built& built = built_[index];
    if (line.caption) {
        built.visual =
            addText(this, line.name, "fonts/2.ttf", 24, kSlate, Vec2(42, height - line.top), kLeftMiddle);
        return;
    }
    const float w = visibleSize().width;
    engine::Node* row = engine::Node::create();
    row->setPosition(Vec2(0, height - line.top - kRowHeight));
    row->setContentSize(engine::Size(w, kRowHeight));
    addPicture(row, "res/send/fr.png", Vec2(77, kRowHeight - 60));
    addText(row, line.name, "fonts/2.ttf", 34, kInk, Vec2(139, kRowHeight - 42), kLeftMiddle);
    addText(row, line.phone, "fonts/2.ttf", 28, kAshGrey, Vec2(139, kRowHeight - 80), kLeftMiddle);
    row->addChild(engine::LayerColor::create(kWhite, w, 2));
    addChild(row);
    built.visual = row;

    const float tapY = height - (line.top + 63);
    engine::MenuItem* tap = nullptr;
    if (tapArea_ == TapArea::CheckButton) {
        tap = checkButton(onTap_);
        if (tap) tap->setPosition(Vec2(657, tapY));
    } else {
        tap = engine::MenuItem::create(kRowTapSize, onTap_);
        tap->setPosition(Vec2(w / 2, tapY));
    }
    if (!tap) return;
    tap->setTag(line.tag);
    menu_->addChild(tap);
    built.tap = tap;
}

void ContactRows::dropLine(std::size_t index) {
    Built& built = built_[index];
    if (built.visual) removeChild(built.visual);
    if (built.tap) menu_->removeChild(built.tap);
    built = Built{};
}

}  // namespace ulvet::contacts
