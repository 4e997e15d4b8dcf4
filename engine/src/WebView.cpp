/*
 * Follows the loading of one page, from a file or over HTTP, and reports how it ended. Both kinds
 * begin in beginLoad, where shouldStart_ may refuse, and end in report, which picks the callback.
 * generation_ rises with each load and stop, so a late HTTP reply to an earlier load can be told
 * apart and dropped.
 */
#include "engine/WebView.h"

#include "engine/FileUtils.h"
#include "engine/HttpClient.h"

namespace engine {

namespace {
const std::string kFileLoadTimer = "WebView.fileLoad";
}

WebView* WebView::create() {
    return createNode<WebView>();
}

bool WebView::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool WebView::beginLoad(const std::string& url) {
    // The callback may drop the last outside reference to the view, which is still needed below.
    RefPtr<WebView> keep(this);
    if (shouldStart_ && !shouldStart_(this, url)) return false;
    ++generation_;
    url_ = url;
    loading_ = true;
    return true;
}

void WebView::loadFile(const std::string& path) {
    if (!beginLoad(path)) return;
    // A page never reports from inside the call that loads it: the outcome comes on the next frame.
    scheduleOnce([this](float) { reportFileOutcome(); }, 0, kFileLoadTimer);
}

void WebView::reportFileOutcome() {
    // Uses url_ as it stands when the timer fires, so the load checked is the latest one.
    if (!loading_ || url_.empty()) return;
    report(FileUtils::instance().isFileExist(url_));
}

void WebView::loadURL(const std::string& url) {
    if (!beginLoad(url)) return;
    // A file check still waiting from an earlier load would otherwise report on this address.
    unschedule(kFileLoadTimer);
    const unsigned long load = generation_;
    auto* request = new HttpRequest();
    request->setUrl(url);
    request->setMethod(HttpMethod::Get);
    request->setTag("WebView");
    request->setResponseCallback(this, [this, load](HttpClient*, HttpResponse* response) {
        // A page replaced by another load, or a view no longer on screen, reports nothing.
        if (load != generation_ || !loading_ || !isRunning()) return;
        report(response->isSucceeded());
    });
    HttpClient::getInstance()->send(request);
    request->release();
}

void WebView::stopLoading() {
    loading_ = false;
    ++generation_;
    unschedule(kFileLoadTimer);
}

void WebView::report(bool finished) {
    RefPtr<WebView> keep(this);
    loading_ = false;
    unschedule(kFileLoadTimer);
    // Address and callback are copied first because the callback may start another load or replace
    // the handlers.
    const std::string url = url_;
    const LoadingCallback callback = finished ? didFinish_ : didFail_;
    if (callback) callback(this, url);
}

void WebView::fireFinished() {
    // Makes a reply still under way stale, so the same load is not reported twice.
    ++generation_;
    report(true);
}

void WebView::fireFailed() {
    ++generation_;
    report(false);
}

}  // namespace engine
