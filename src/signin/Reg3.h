// The partner sign-up form: a wished ID, a password typed twice, an optional recommender and a
// centre from the server's list. The recommender and then the wished ID are checked with the
// server; a free ID is kept for the run (nothing is signed up here) and the member goes on to the
// phone-number login.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/EditBox.h"
#include "engine/Json.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

class Reg3 : public engine::Scene, public engine::ScrollViewDelegate, public engine::EditBoxDelegate {
public:
    static constexpr int kMaxCenters = 500;

    struct Center {
        std::string code;
        std::string name;
    };

    // A new screen, or null when its initialisation fails. It does not show itself.
    static engine::Scene* createScene();

    // Lays the page out under the busy overlay and asks for the centre list.
    bool init() override;

    ENGINE_TYPE_NAME(Reg3, Scene);

    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxEditingDidEnd(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    // Return in a filled ID box moves on to the password, in a filled password box to its repeat.
    void editBoxReturn(engine::EditBox* box) override;

    void scrollViewDidScroll(engine::ScrollView* view) override;
    void scrollViewDidZoom(engine::ScrollView* view) override;

    // 0: back to the partner choice screen; 22: the centre picker; 99: the sign-up check.
    void menuCallback(engine::Ref* sender, int tag);
    // Opens the centre picker; the argument is not used.
    void SetTypeT(int unused);
    // A picker row was chosen.
    void menuCallback3(engine::Ref* sender, int row);
    // Checks the form and asks the server about the recommender or the wished ID.
    void menuCloseCallback(engine::Ref* sender);
    void HttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);

    // This screen shows no exit toast; EndBMsg only takes away one that is there.
    void StartBMsg();
    void EndBMsg(engine::Node* node);

    static constexpr int kIdCheckTag = 1;
    static constexpr int kCenterListTag = 3;
    static constexpr int kRecommenderCheckTag = 33;
    static constexpr int kCenterButtonTag = 22;
    static constexpr int kPickerBackdropTag = 77;
    static constexpr int kCenterLabelTag = 45;
    static constexpr int kPickerListTag = 98;
    static constexpr int kPickerDimTag = 97;

    // Owned by the screen's tree.
    engine::WeakPtr<engine::EditBox> idBox;
    engine::WeakPtr<engine::EditBox> passwordBox;
    engine::WeakPtr<engine::EditBox> passwordAgainBox;
    engine::WeakPtr<engine::EditBox> recommenderBox;

    std::array<Center, kMaxCenters> centerList;
    // Entries of centerList that are filled.
    std::int32_t centerCount = 0;
    // 0 while no centre is chosen, else the chosen picker row + 1.
    std::int32_t selectedCenter = 0;

    Reg3() = default;

protected:
    ~Reg3() override = default;

private:
    void fillCenterList(const engine::json::Value& payload);
    void sendIdCheck(int tag, const std::string& id);
    void closePicker();
    void onIdFree();
};
