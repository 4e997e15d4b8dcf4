// The one-to-one inquiry page: the service's page "/mtom" in the web view. Its back button leads
// to the transaction history page; its back key is a root screen's: press again within 2 s to exit.
#pragma once

#include "settings/ServicePage.h"

class Info1 : public ServicePage {
public:
    static engine::Scene* createScene();

    ENGINE_TYPE_NAME(Info1, Scene);

    // The press-again toast; a press while it shows ends the app.
    void StartBMsg();
    void EndBMsg(engine::Node* band);

    Info1() = default;

protected:
    ~Info1() override = default;
    const ulvet::ServicePageRow& row() const override;
    void onBackKey() override;
};
