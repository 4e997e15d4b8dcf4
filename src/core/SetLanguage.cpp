/*
 * Chooses the body template by language; the %s stays in place for the caller's token.
 */
#include "core/SetLanguage.h"

#include "core/ValueSets.h"

namespace ulvet {

std::string_view setLanguageFormat(int language) {
    if (language == UiLanguage::English) return "token=%s&code=en";
    if (language == UiLanguage::Chinese) return "token=%s&code=cn";
    return "token=%s&code=ko";
}

}  // namespace ulvet
