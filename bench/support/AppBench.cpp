#include "support/AppBench.h"

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/HttpRequest.h"
#include "engine/Node.h"

namespace ulvet::bench {

engine::RefPtr<engine::HttpResponse> finishedResponse(std::string tag, std::string_view body) {
    auto* request = new engine::HttpRequest();
    request->setTag(std::move(tag));
    engine::HttpResult result;
    result.succeeded = true;
    result.statusCode = 200;
    result.body.assign(body.begin(), body.end());
    auto* response = new engine::HttpResponse(request, std::move(result));
    request->release();
    engine::RefPtr<engine::HttpResponse> held(response);
    response->release();
    return held;
}

void settle(engine::Node* screen) {
    if (screen) screen->stopAllActions();
    // The step of no time lets the action manager let go of what was stopped, as a frame does.
    engine::Director::getInstance()->getActionManager()->update(0);
    engine::AutoreleasePool::instance().drain();
}

}  // namespace ulvet::bench
