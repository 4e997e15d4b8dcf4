// What the four service pages (news, events, guides, one-to-one inquiry) share: one page of the
// service's web host in the web view under a header, a title in every language the same, and a
// back button to the transaction history page. Each page class gives its table row; the back key
// does what the back button does unless the class says otherwise.
#pragma once

#include <string>
#include <string_view>

#include "engine/Geometry.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"

namespace ulvet {

struct ServicePageRow {
    std::string_view title;
    // The path on the service's web host, from its first "/".
    std::string_view path;
    engine::Vec2 backPosition;
    // The title's height in the header; it is centred across.
    float titleY;
};

// The address of `path` on the service's web host (the setting), without a doubled "/".
std::string servicePageAddress(std::string_view path);

}  // namespace ulvet

class ServicePage : public engine::Scene, public engine::ScrollViewDelegate {
public:
    bool init() override;

    void scrollViewDidScroll(engine::ScrollView* view) override;
    void scrollViewDidZoom(engine::ScrollView* view) override;

    // Tag 0 (the back button): a new transaction history page replaces the running screen.
    void menuCallback(engine::Ref* sender, int tag);
    void menuCloseCallback(engine::Ref* sender);

protected:
    ~ServicePage() override = default;
    virtual const ulvet::ServicePageRow& row() const = 0;
    virtual void onBackKey();
};
