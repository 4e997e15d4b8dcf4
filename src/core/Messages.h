// The app's message boxes: a text under the title of the UI language ("확인", "OK", "确定") or under a
// title of the screen's own. Every screen shows its boxes through this one helper; none calls the
// engine's message box itself.
#pragma once

#include <string_view>

namespace ulvet {

// Shows `text` titled by the UI language; an empty text shows the check-information text instead.
void showMessage(std::string_view text);
// Shows `text` as it is under `title`, for the boxes whose title is not the UI language's.
void showMessage(std::string_view text, std::string_view title);

}  // namespace ulvet
