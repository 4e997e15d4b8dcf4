// The events page: the service's page "/event" in the web view; back to the transaction history page.
#pragma once

#include "settings/ServicePage.h"

class EventS : public ServicePage {
public:
    static engine::Scene* createScene();

    ENGINE_TYPE_NAME(EventS, Scene);

    EventS() = default;

protected:
    ~EventS() override = default;
    const ulvet::ServicePageRow& row() const override;
};
