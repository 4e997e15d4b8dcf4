// The recipient screen's scrolling lists of contact rows (icon, name, number, separator and a tap
// area) and section captions, built as they scroll near the list's window (core/WindowedRows).
#pragma once

#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "transfer/ContactBook.h"

namespace ulvet::contacts {

enum class TapArea {
    // An invisible item over the whole row.
    WholeRow,
    // A check-box button at the row's right end.
    CheckButton,
};

// Adds to `parent` (at `z` with `tag`) a vertical, bouncing scroll view of `viewSize` at `origin`
// (in the screen's space), scrolled to show its top, over the lines of `layout`; a row's tap area
// calls `onTap` with the row as sender, and only for a tap inside the view's window.
engine::ScrollView* addContactList(engine::Node* parent, engine::Size viewSize, engine::Vec2 origin,
                                   ListLayout layout, TapArea tapKind, engine::MenuItem::Callback onTap,
                                   int z = 0, int tag = engine::kInvalidTag);

}  // namespace ulvet::contacts
