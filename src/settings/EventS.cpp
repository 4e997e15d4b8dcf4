/*
 * Hands ServicePage a constant row whose static storage keeps the returned reference valid.
 */
#include "settings/EventS.h"

engine::Scene* EventS::createScene() {
    return engine::createNode<EventS>();
}

const ulvet::ServicePageRow& EventS::row() const {
    static constexpr ulvet::ServicePageRow kRow{"이벤트", "/event", {50, 70}, 70};
    return kRow;
}
