/*
 * Builds a scrolling contact list whose lines become nodes on demand. addContactList splits the
 * layout in two: the line tops go to WindowedRows, which decides what is in view, and the lines
 * themselves go to the builder it calls with an index. Both keep the same order, so one index
 * names the same line in each. buildLine returns the nodes it made, so the list knows what belongs
 * to a line.
 */
#include "transfer/ContactRows.h"

#include <memory>

#include "core/NodeBuilders.h"
#include "core/Palette.h"
#include "core/ScrollMenu.h"
#include "core/WindowedRows.h"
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
    // Without both pictures there is no button, and buildLine then returns the row without a tap
    // area.
    if (!normal || !pressed) return nullptr;
    const engine::Size size = pressed->getContentSize();
    pressed->setScale(1.05f);
    // Half of the 5 % growth: a picture 200 wide grows by 10 and moves 5 to the left.
    pressed->setPosition(Vec2(-size.width * 0.025f, -size.height * 0.025f));
    return engine::MenuItemSprite::create(normal, pressed, std::move(onTap));
}

WindowedRows::Line buildLine(WindowedRows& rows, const ListLine& line, TapArea tapArea,
                             const engine::MenuItem::Callback& onTap) {
    // Tops run down from the list's top while node positions run up from its bottom. With height
    // 1000 and top 30, a row's lower edge is at 1000 - 30 - 119 = 851.
    const float height = rows.contentHeight();
    if (line.caption) {
        return {.visual = addText(&rows, line.name, "fonts/2.ttf", 24, kSlate, Vec2(42, height - line.top),
                                  kLeftMiddle)};
    }
    const float w = visibleSize().width;
    engine::Node* row = engine::Node::create();
    row->setPosition(Vec2(0, height - line.top - kRowHeight));
    row->setContentSize(engine::Size(w, kRowHeight));
    addPicture(row, "res/send/fr.png", Vec2(77, kRowHeight - 60));
    addText(row, line.name, "fonts/2.ttf", 34, kInk, Vec2(139, kRowHeight - 42), kLeftMiddle);
    addText(row, line.phone, "fonts/2.ttf", 28, kAshGrey, Vec2(139, kRowHeight - 80), kLeftMiddle);
    row->addChild(engine::LayerColor::create(kWhite, w, 2));
    rows.addChild(row);

    // The tap item hangs in the shared menu, not in the row, so its place is in list coordinates:
    // height 1000 and top 30 give 907.
    const float tapY = height - (line.top + 63);
    engine::MenuItem* tap = nullptr;
    if (tapArea == TapArea::CheckButton) {
        tap = checkButton(onTap);
        if (tap) tap->setPosition(Vec2(657, tapY));
    } else {
        tap = engine::MenuItem::create(kRowTapSize, onTap);
        tap->setPosition(Vec2(w / 2, tapY));
    }
    if (!tap) return {.visual = row};
    // The tag is how `onTap` tells which contact was pressed.
    tap->setTag(line.tag);
    rows.menu()->addChild(tap);
    return {.visual = row, .tap = tap};
}

}  // namespace

engine::ScrollView* addContactList(engine::Node* parent, engine::Size viewSize, Vec2 origin,
                                   ListLayout layout, TapArea tapKind, engine::MenuItem::Callback onTap,
                                   int z, int tag) {
    // The height and tops must be read before the lines are moved out of the layout below.
    LineTops tops{.tops = {}, .height = layout.height, .tallestLine = kRowHeight};
    tops.tops.reserve(layout.lines.size());
    for (const ListLine& line : layout.lines) tops.tops.push_back(line.top);
    // The builder outlives this call in the list; it keeps the lines it builds from.
    auto lines = std::make_shared<const std::vector<ListLine>>(std::move(layout.lines));
    return WindowedRows::addList(
        parent, viewSize, origin, std::move(tops),
        [lines, tapKind, onTap = std::move(onTap)](WindowedRows& rows, std::size_t index) {
            return buildLine(rows, (*lines)[index], tapKind, onTap);
        },
        nullptr, z, tag);
}

}  // namespace ulvet::contacts
