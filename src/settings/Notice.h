// The news page: the service's page "/news" in the web view; back to the transaction history page.
#pragma once

#include "settings/ServicePage.h"

class Notice : public ServicePage {
public:
    static engine::Scene* createScene();

    std::string_view typeName() const override { return "Notice"; }
    bool isType(std::string_view name) const override { return name == "Notice" || Scene::isType(name); }

    Notice() = default;

protected:
    ~Notice() override = default;
    const ulvet::ServicePageRow& row() const override;
};
