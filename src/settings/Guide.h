// The guides page: the service's page "/guides" in the web view; back to the transaction history page.
#pragma once

#include "settings/ServicePage.h"

class Guide : public ServicePage {
public:
    static engine::Scene* createScene();

    ENGINE_TYPE_NAME(Guide, Scene);

    Guide() = default;

protected:
    ~Guide() override = default;
    const ulvet::ServicePageRow& row() const override;
};
