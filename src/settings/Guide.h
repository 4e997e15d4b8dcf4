// The guides page: the service's page "/guides" in the web view; back to the transaction history page.
#pragma once

#include "settings/ServicePage.h"

class Guide : public ServicePage {
public:
    static engine::Scene* createScene();

    std::string_view typeName() const override { return "Guide"; }
    bool isType(std::string_view name) const override { return name == "Guide" || Scene::isType(name); }

    Guide() = default;

protected:
    ~Guide() override = default;
    const ulvet::ServicePageRow& row() const override;
};
