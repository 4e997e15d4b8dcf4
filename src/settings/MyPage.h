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

#include "core/WindowedRows.h"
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
    // 0 is an empty slot; else kCheckBase + the index of a ticked contact. Each slot keeps the
    // number its contact is texted at: when the phone book changes, the slot follows the contact
    // that now has that number, or is emptied, so it invites nobody it was not meant for.
    std::array<std::int32_t, kSlots> selectedTags{};
    std::array<std::string, kSlots> selectedNumbers{};
    // The slots in use.
    std::int32_t selectedCount = 0;
    engine::WeakPtr<engine::EditBox> searchBox;

    MyPage() = default;

protected:
    ~MyPage() override = default;

private:
    enum class Build { First, Search, AfterBatch };
    // What the rows of one contact list are built from.
    struct ListRows;
    void buildList(Build build);
    // Row `n` of the list, its check box in the list's menu: built as it scrolls near the window.
    ulvet::WindowedRows::Line buildRow(ulvet::WindowedRows& list, const ListRows& rows, std::size_t n);
    void tick(engine::Ref* sender, int tag);
    // The contact list's "payload" array (empty when there is none).
    const engine::json::Value& contacts() const;
    // The number contact `index` is texted at ("" when there is no such contact or no phone).
    std::string numberOf(std::size_t index, bool koreanDevice) const;
    // After the contact list was read again: each slot goes to the contact that has its number now.
    void followSelection(bool koreanDevice);
    // The slot holding `tag`, -1 when none does (`tag` 0: the first empty slot).
    int slotOf(int tag) const;
    void emptySelection();
};
