// The personal-details page: name, mobile number, e-mail and PIN. The number and the e-mail are each
// confirmed with a code the server sends (by SMS, by e-mail) before the save sends the four values.
// Its PIN box starts with the PIN just checked by the pad, a phone-number change that the pad took
// the PIN for is sent from here, and a logout asked by the host leads to the phone-number login.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/FormEncoding.h"
#include "core/QVSelDelegate.h"
#include "engine/EditBox.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

// The state of one verification, also as stored under "MYPHONECON" and "MYPHONEEMAILCON".
namespace ConfirmState {
inline constexpr std::int32_t NotVerified = 0;
inline constexpr std::int32_t CodeSent = 1;
inline constexpr std::int32_t Verified = 2;
}  // namespace ConfirmState

class PersonSet : public engine::Scene,
                  public engine::EditBoxDelegate,
                  public engine::ScrollViewDelegate,
                  public QVSelDelegate {
public:
    // A new screen, or null when its initialisation fails. It does not show itself.
    static engine::Scene* createScene();

    // The stored verification states, the page, the 0.5 s tick and the back key.
    bool init() override;

    ENGINE_TYPE_NAME(PersonSet, Scene);

    // This page opens no picker: both only remove one.
    void closeM(int v) override;
    void closeM2(int mode, int row) override;

    // Builds the page anew (content layer 99) from the states, `myInfo` and the pad's PIN: what
    // was typed and not yet taken into `myInfo` is replaced.
    void Reflash();
    // The back button (tag 0, also the back key) and the code buttons of the two verified rows.
    void menuCallback(engine::Ref* sender, int tag);
    // The save button.
    void menuCloseCallback(engine::Ref* sender);
    // Every 0.5 s: the host's logout, and the phone-number change once the pad took its PIN.
    void myTick(float dt);
    // The reply handler of every request of this page.
    void HttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);

    static constexpr int kBackTag = 0;
    // A row's index times 10000, plus 2345 to request its code and 2346 to check it.
    static constexpr int kMobileCodeRequestTag = 12345;
    static constexpr int kMobileCodeCheckTag = 12346;
    static constexpr int kEmailCodeRequestTag = 32345;
    static constexpr int kEmailCodeCheckTag = 32346;
    static constexpr int kSaveTag = 99;
    static constexpr int kChangePhoneNumberTag = 33;

    std::int32_t phoneConfirmState = ConfirmState::NotVerified;
    std::int32_t emailConfirmState = ConfirmState::NotVerified;
    engine::WeakPtr<engine::EditBox> nameBox;
    engine::WeakPtr<engine::EditBox> mobileBox;
    engine::WeakPtr<engine::EditBox> emailBox;
    engine::WeakPtr<engine::EditBox> pinBox;
    // Only while the row's state is CodeSent.
    engine::WeakPtr<engine::EditBox> mobileCodeBox;
    engine::WeakPtr<engine::EditBox> emailCodeBox;

    PersonSet() = default;

protected:
    ~PersonSet() override = default;

private:
    // The mobile box's number behind the fixed calling code 82, a typed leading 82 not doubled.
    std::string numberWithCode() const;
    // The message of the first save check that fails, empty when all pass.
    std::string_view firstFailedSaveCheck() const;
    void requestCode(int tag);
    void checkCode(int tag);
    // Shows the busy overlay and sends; the overlay goes again when the body cannot be sent.
    void send(std::string_view endpoint, int tag, std::string_view format,
              std::initializer_list<ulvet::FormArg> values);
    // A successful save: the values it sent become the device's and the account's.
    void keepSavedValues();

    // Reflash's steps, in the order the page is laid out: the content layer with its header bar, the
    // name, the mobile number and the e-mail address (each with its state's button and, while a code
    // is out, the code row under it), the PIN and the save button.
    struct Page;
    Page startPage();
    void addNameField(const Page& page, const std::string& name);
    // Field `line` of the page, whose request and check buttons are tagged by `row`.
    void addVerifiedField(Page& page, int line, int row, std::int32_t state, const std::string& value,
                          engine::WeakPtr<engine::EditBox>& box, engine::WeakPtr<engine::EditBox>& codeBox);
    void addPinField(const Page& page, const std::string& pin);
    void addSaveButton(const Page& page);
    static void addFieldLabel(const Page& page, int line);
    engine::EditBox* addWideBox(const Page& page, int line);
    // The short box of a number or an address, and its request button or, once verified, the mark.
    engine::EditBox* addShortBoxWithState(const Page& page, int line, int row, std::int32_t state);
    // The code row under field `line` whose code was sent; the fields below it move down.
    engine::EditBox* addCodeRow(Page& page, int line, int row);

    // What the save in flight sent, stored only when the server takes it.
    struct SavedValues {
        std::string name, mobile, email;
    } saved_;
    // The number and the address of the code request or check in flight: they become the account's
    // only when the server takes them, so a refused or lost one leaves `myInfo` (which the settings
    // tab shows as the member's) as the server knows it.
    struct CodeValues {
        std::string mobile, email;
    } codeSentFor_;
};
