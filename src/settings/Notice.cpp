/*
 * Hands its ServicePage base one constant row with the title and path.
 */
#include "settings/Notice.h"

engine::Scene* Notice::createScene() {
    return engine::createNode<Notice>();
}

const ulvet::ServicePageRow& Notice::row() const {
    static constexpr ulvet::ServicePageRow kRow{"공지 사항ㆍ이벤트", "/news", {50, 70}, 70};
    return kRow;
}
