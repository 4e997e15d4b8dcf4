#include "engine/MessageBox.h"

#include <utility>

namespace engine {

namespace {

// Message boxes come from the engine thread only, so no lock is taken.
struct MessageBoxState {
    std::vector<MessageBoxRecord> shown;
    std::function<void(const MessageBoxRecord&)> observer;
};

MessageBoxState& state() {
    static MessageBoxState instance;
    return instance;
}

}  // namespace

void messageBox(std::string_view text, std::string_view title) {
    MessageBoxState& boxes = state();
    MessageBoxRecord record{std::string(text), std::string(title)};
    boxes.shown.push_back(record);
    // Copies of both: the observer may replace itself or show another box.
    if (auto observer = boxes.observer) observer(record);
}

const std::vector<MessageBoxRecord>& shownMessageBoxes() {
    return state().shown;
}

void clearShownMessageBoxes() {
    state().shown.clear();
}

void setMessageBoxObserver(std::function<void(const MessageBoxRecord&)> observer) {
    state().observer = std::move(observer);
}

}  // namespace engine
