/*
 * Gives ServicePage its text and path through a row that outlives the call.
 */
#include "settings/Guide.h"

engine::Scene* Guide::createScene() {
    return engine::createNode<Guide>();
}

const ulvet::ServicePageRow& Guide::row() const {
    static constexpr ulvet::ServicePageRow kRow{"이용 가이드", "/guides", {50, 70}, 70};
    return kRow;
}
