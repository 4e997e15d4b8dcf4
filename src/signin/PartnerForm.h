// What the partner-membership forms share: the white header with its back button and title, the
// captions and boxes of their fields, the wide submit button, their message boxes (Korean and
// titled "확인" in every UI language) and the way they send a request.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "core/ApiReply.h"
#include "core/ApiRequest.h"
#include "core/QV_Header.h"
#include "engine/EditBox.h"
#include "engine/MenuItem.h"
#include "engine/Node.h"

namespace ulvet::partner {

inline constexpr std::string_view kMessageTitle = "확인";
inline constexpr std::string_view kCheckInformation = "정보를 확인해주세요";
inline constexpr std::string_view kRegistered = "가입되셨습니다.로그인 후 이용하세요";

// Tags of the forms' buttons.
inline constexpr int kBackButtonTag = 0;
inline constexpr int kSubmitButtonTag = 99;

void showMessage(std::string_view text);

// The reply rules of the partner forms: overlay hidden first, Korean texts, a failed transfer shows
// the body itself.
ReplyRules replyRules();

// The white w x 140 bar at the top of `content`: the back button (tag 0) and the title.
void addHeader(engine::Node* content, const std::string& title, engine::MenuItem::Callback onButton);
// A field's caption, its top-left corner at (40, y).
void addCaption(engine::Node* content, const std::string& text, float y);

enum class FieldKind { Email, Password };

// A 650 x 80 box centred at (w/2, y) on `content`, with the forms' font, colours and Next key.
engine::EditBox* addFieldBox(engine::Node* content, float y, const std::string& placeholder, int maxLength,
                             FieldKind kind, engine::EditBoxDelegate* delegate);

// The wide button (tag 99) at (w/2, y) with its white label.
void addSubmitButton(engine::Node* content, float y, const std::string& label,
                     engine::MenuItem::Callback onButton);

// The text of a box that may already be gone with its screen.
std::string textOf(const engine::WeakPtr<engine::EditBox>& box);

// Sends a form request under the common body limit. A body that does not fit is not sent: the
// screen's busy overlay goes and the check-information text is shown, in Korean as every text here.
template <typename Screen>
bool sendRequest(Screen* screen, void (Screen::*handler)(engine::HttpClient*, engine::HttpResponse*),
                 std::string_view endpoint, std::string_view tag, std::string_view format,
                 std::initializer_list<FormArg> values) {
    std::optional<std::string> body = formatFormBody(format, values, kRequestBodyLimit);
    if (!body) {
        QV_Header::g()->Loading2(screen, false, ScreenTag::BusyBlocker, ScreenTag::BusyBlocker);
        showMessage(kCheckInformation);
        return false;
    }
    return sendApiRequestBody(screen, handler, endpoint, tag, std::move(*body));
}

}  // namespace ulvet::partner
