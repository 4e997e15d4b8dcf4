// The personal-details page: name, mobile number, e-mail and PIN with verification codes. Its PIN
// box starts with the PIN just checked by the pad, and a phone-number change that the pad took the
// PIN for is sent from here.
#pragma once

#include <string>
#include <string_view>

#include "core/QVSelDelegate.h"
#include "engine/EditBox.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"

namespace engine {
class HttpClient;
class HttpResponse;
class Label;
}  // namespace engine

class PersonSet : public engine::Scene,
                  public engine::EditBoxDelegate,
                  public engine::ScrollViewDelegate,
                  public QVSelDelegate {
public:
    // A new screen, or null when its initialisation fails. It does not show itself.
    static engine::Scene* createScene();

    // Builds the page and starts the 0.5 s tick.
    bool init() override;

    std::string_view typeName() const override { return "PersonSet"; }
    bool isType(std::string_view name) const override { return name == "PersonSet" || Scene::isType(name); }

    void editBoxEditingDidBegin(engine::EditBox*) override {}
    void editBoxEditingDidEnd(engine::EditBox*) override {}
    void editBoxTextChanged(engine::EditBox*, const std::string&) override {}
    void editBoxReturn(engine::EditBox*) override {}
    void scrollViewDidScroll(engine::ScrollView*) override {}
    void scrollViewDidZoom(engine::ScrollView*) override {}

    // The picker's results: both remove the picker; a row of the calling-code list shows its code.
    void closeM(int v) override;
    void closeM2(int mode, int row) override;

    // Builds the page anew (content layer 99) from the shared state.
    void Reflash();
    // Every 0.5 s: sends the phone-number change once the PIN pad has taken the PIN for it.
    void myTick(float dt);
    // The reply handler of this page's requests.
    void HttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);

    static constexpr int kChangePhoneNumberTag = 33;

    engine::WeakPtr<engine::EditBox> pinBox;
    // The calling code chosen in the picker, as decimal text.
    char callingCode[20] = {};

    PersonSet() = default;

protected:
    ~PersonSet() override = default;

private:
    engine::WeakPtr<engine::Label> callingCodeLabel_;
};
