// The events page: the service's page "/event" in the web view; back to the transaction history page.
#pragma once

#include "settings/ServicePage.h"

class EventS : public ServicePage {
public:
    static engine::Scene* createScene();

    std::string_view typeName() const override { return "EventS"; }
    bool isType(std::string_view name) const override { return name == "EventS" || Scene::isType(name); }

    EventS() = default;

protected:
    ~EventS() override = default;
    const ulvet::ServicePageRow& row() const override;
};
