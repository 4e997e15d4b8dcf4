// The app's message boxes: a text under the title of the UI language ("확인", "OK", "确定"). Every
// screen shows its own texts through this one helper instead of carrying its own copy.
#pragma once

#include <string_view>

namespace ulvet {

// Shows `text` titled by the UI language; an empty text shows the check-information text instead.
void showMessage(std::string_view text);

}  // namespace ulvet
