// The news page: the service's page "/news" in the web view; back to the transaction history page.
#pragma once

#include "settings/ServicePage.h"

class Notice : public ServicePage {
public:
    static engine::Scene* createScene();

    ENGINE_TYPE_NAME(Notice, Scene);

    Notice() = default;

protected:
    ~Notice() override = default;
    const ulvet::ServicePageRow& row() const override;
};
