// The transaction history page: the last month of the house-token wallet, loaded once when the page
// is made, one row per transaction (amount and direction, type, date, the two parties) and a
// detail overlay with the parties' whole names or addresses. Back to the home screen.
#pragma once

#include <string_view>

#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"

namespace engine {
class HttpClient;
class HttpResponse;
class LayerColor;
}  // namespace engine

class Help : public engine::Scene, public engine::ScrollViewDelegate {
public:
    static engine::Scene* createScene();

    bool init() override;

    ENGINE_TYPE_NAME(Help, Scene);

    void scrollViewDidScroll(engine::ScrollView* view) override;
    void scrollViewDidZoom(engine::ScrollView* view) override;

    // The back button (0), the parties text of row i (kDetailBase + i) and the detail overlay's
    // full-screen button (kDetailClose).
    void menuCallback(engine::Ref* sender, int tag);

    // The history reply: the records, then the rows.
    void HttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);
    // The list of the records in QV_Header, replacing the empty page.
    void buildRows();

    static constexpr int kDetailBase = 10000;
    static constexpr int kDetailClose = 9999;
    // Child tags of the content layer.
    static constexpr int kSeparatorTop = 31;
    static constexpr int kList = 32;  // first the "no history" label, then the list's scroll view
    static constexpr int kSeparatorBottom = 33;
    static constexpr int kDetailCloser = 34;
    static constexpr float kRowHeight = 152;

    // The open detail overlay; the list's scroll view owns it.
    engine::WeakPtr<engine::LayerColor> detailOverlay;

    Help() = default;

protected:
    ~Help() override = default;

private:
    void requestHistory();
    void openDetail(int row);
    void closeDetail();
    engine::ScrollView* list() const;
};
