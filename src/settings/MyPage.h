// The invite-friends page: the device's contacts, narrowed by a search box, up to ten of which that
// are neither members nor invited before can be ticked and sent one SMS invitation each with the
// member's invite link. Invited numbers are kept under the settings key "Already", so their rows
// get no check box again. Back to the transaction history page.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/EditBox.h"
#include "engine/Json.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"

class MyPage : public engine::Scene, public engine::EditBoxDelegate, public engine::ScrollViewDelegate {
public:
    static engine::Scene* createScene();

    bool init() override;

    ENGINE_TYPE_NAME(MyPage, Scene);

    // Every change of the search box, and its return key, search 0.1 s later.
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::EditBox* box) override;

    void scrollViewDidScroll(engine::ScrollView* view) override;
    void scrollViewDidZoom(engine::ScrollView* view) override;

    // Tag 0 back, 22 the search, 23 the search icon (nothing), 24 the area around the search box,
    // kCheckBase + i the check box of contact i.
    void menuCallback(engine::Ref* sender, int tag);
    // The Invite button: the invitation batch.
    void menuCloseCallback(engine::Ref* sender);
    // The delayed search.
    void myInfoCallback1();

    static constexpr int kSearchTag = 22;
    static constexpr int kSearchIconTag = 23;
    static constexpr int kSearchAreaTag = 24;
    static constexpr int kCheckBase = 100;
    static constexpr int kSlots = 10;
    // Child tags of the content layer.
    static constexpr int kCountLabel = 98;
    static constexpr int kContactList = 99;
    static constexpr float kRowHeight = 119;

    engine::json::ParseResult contactsDoc;
    std::string searchText;
    std::string invitedText;
    std::vector<std::string> invitedNumbers;
    // 0 is an empty slot; else kCheckBase + the index of a ticked contact. Each slot remembers the
    // phone its contact had when ticked, so a changed list invites nobody it was not meant for.
    std::array<std::int32_t, kSlots> selectedTags{};
    std::array<std::string, kSlots> selectedPhones{};
    std::int32_t selectedCount = 0;
    engine::WeakPtr<engine::EditBox> searchBox;

    MyPage() = default;

protected:
    ~MyPage() override = default;

private:
    enum class Build { First, Search, AfterBatch };
    void buildList(Build build);
    void tick(engine::Ref* sender, int tag);
    // The contact list's "payload" array (empty when there is none).
    const engine::json::Value& contacts() const;
    bool mayInvite(const std::string& phone) const;
    // The slot holding `tag`, -1 when none does (`tag` 0: the first empty slot).
    int slotOf(int tag) const;
    // Whether `tag` is chosen for the contact that has `phone`.
    bool isSelected(int tag, const std::string& phone) const;
};
