#include "core/Messages.h"

#include "core/QV_Header.h"
#include "core/Texts.h"
#include "engine/MessageBox.h"

namespace ulvet {

void showMessage(std::string_view text) {
    const int language = QV_Header::g()->language;
    engine::messageBox(text.empty() ? checkInformationText(language) : text, messageTitle(language));
}

void showMessage(std::string_view text, std::string_view title) {
    engine::messageBox(text, title);
}

}  // namespace ulvet
