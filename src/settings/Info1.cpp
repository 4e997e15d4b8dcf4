/*
 * Supplies the inquiry page's row and routes the back key through StartBMsg to the toast, whose
 * callback hands the band to EndBMsg.
 */
#include "settings/Info1.h"

#include "core/BackKey.h"

engine::Scene* Info1::createScene() {
    return engine::createNode<Info1>();
}

const ulvet::ServicePageRow& Info1::row() const {
    static constexpr ulvet::ServicePageRow kRow{"1:1 안내 문의", "/mtom", {50, 37}, 42};
    return kRow;
}

void Info1::onBackKey() {
    StartBMsg();
}

void Info1::StartBMsg() {
    ulvet::startBackToast(this, [this](engine::Node* band) { EndBMsg(band); });
}

void Info1::EndBMsg(engine::Node*) {
    ulvet::endBackToast(this);
}
