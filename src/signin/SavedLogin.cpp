#include "signin/SavedLogin.h"

#include "engine/CredentialStore.h"
#include "engine/UserDefault.h"

namespace ulvet {

namespace {

constexpr std::string_view kIdKey = "email";
constexpr std::string_view kPasswordEntry = "password";
// The settings key that older installs kept the password under, in the clear.
constexpr std::string_view kPlainPasswordKey = "password";

void dropPlainPassword() {
    engine::UserDefault& settings = engine::UserDefault::instance();
    settings.deleteValueForKey(kPlainPasswordKey);
    settings.flush();
}

}  // namespace

std::string savedLoginId() {
    return engine::UserDefault::instance().getStringForKey(kIdKey, "");
}

void saveLoginId(std::string_view id) {
    engine::UserDefault::instance().setStringForKey(kIdKey, id);
}

std::string takeSavedPassword() {
    engine::CredentialStore& credentials = engine::CredentialStore::instance();
    std::string password = credentials.get(kPasswordEntry);
    const std::string plain = engine::UserDefault::instance().getStringForKey(kPlainPasswordKey, "");
    if (plain.empty()) return password;
    if (!password.empty()) {
        dropPlainPassword();
        return password;
    }
    // The plain copy goes only once the protected one is written, so a failed write loses nothing.
    if (credentials.set(kPasswordEntry, plain)) dropPlainPassword();
    return plain;
}

void savePassword(std::string_view password) {
    // As when the plain copy is moved: it goes only once the protected one is written.
    if (engine::CredentialStore::instance().set(kPasswordEntry, password)) dropPlainPassword();
}

}  // namespace ulvet
