#include "settings/ServicePage.h"

#include "core/NodeBuilders.h"
#include "core/OpenScreen.h"
#include "core/ServiceConfig.h"
#include "core/WebPage.h"
#include "engine/Director.h"
#include "settings/Help.h"

namespace ulvet {

std::string servicePageAddress(std::string_view path) {
    // Every trailing slash of the host goes, since the path brings its own; the emptiness check
    // keeps `back()` off an empty string.
    std::string address = ServiceConfig::instance().webHost();
    while (!address.empty() && address.back() == '/') address.pop_back();
    return address.append(path);
}

}  // namespace ulvet

bool ServicePage::init() {
    if (!Scene::init()) return false;
    // `row` is virtual, so it is asked for here and not in a constructor, where the derived
    // class's version could not be reached.
    const ulvet::ServicePageRow& page = row();
    const engine::Size visible = ulvet::visibleSize();
    ulvet::buildWebPage(
        this,
        {.title = std::string(page.title),
         .titlePosition = engine::Vec2(visible.width / 2, page.titleY),
         .backPosition = page.backPosition,
         .background = true,
         .address = ulvet::servicePageAddress(page.path)},
        [this](engine::Ref* sender) { menuCallback(sender, 0); }, [this] { onBackKey(); });
    return true;
}

void ServicePage::scrollViewDidScroll(engine::ScrollView*) {}
void ServicePage::scrollViewDidZoom(engine::ScrollView*) {}

void ServicePage::menuCallback(engine::Ref*, int tag) {
    if (tag == 0) ulvet::replaceRunningScreen(Help::createScene());
}

void ServicePage::menuCloseCallback(engine::Ref*) {}

void ServicePage::onBackKey() {
    menuCallback(nullptr, 0);
}
