// The native message box: a text, a title and one button. Showing one never blocks and several
// may stack. Here every box is recorded in the order shown, for tests, and handed to an observer
// (the runner prints it). Callers keep secrets out of the text.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct MessageBoxRecord {
    std::string text;
    std::string title;
};

void messageBox(std::string_view text, std::string_view title);

// Every box shown since the last clear, oldest first.
const std::vector<MessageBoxRecord>& shownMessageBoxes();
void clearShownMessageBoxes();
// Called for each box as it is shown; an empty function removes the observer.
void setMessageBoxObserver(std::function<void(const MessageBoxRecord&)> observer);

}  // namespace engine
