// What the ID and password login keeps on the device: the last ID sent (settings key "email") and
// the password of the last complete sign-in (entry "password" of the protected credential store).
// An older install kept that password in the clear under the settings key "password"; it is moved
// into the credential store the first time it is read.
#pragma once

#include <string>
#include <string_view>

namespace ulvet {

// The ID of the last sign-in request, "" when none was sent.
std::string savedLoginId();
void saveLoginId(std::string_view id);

// The saved password, "" when there is none. A plain settings key "password" is moved into the
// credential store (when that store holds no entry yet) and removed from the settings store.
std::string takeSavedPassword();
// Keeps `password` in the credential store; once it is written there, no plain copy stays in the
// settings store.
void savePassword(std::string_view password);

}  // namespace ulvet
