// An embedded web page, without a renderer: it loads a file of the app package or an http(s)
// address and reports the outcome on a later frame, as a real page would. A package file finishes
// when it exists and fails otherwise; an address finishes when a GET answers 2xx. It takes child
// nodes (an overlay over the page). Placed by its centre.
#pragma once

#include <functional>
#include <string>

#include "engine/Node.h"

namespace engine {

class WebView : public Node {
public:
    // Asked before a load starts; false cancels it.
    using ShouldStartLoading = std::function<bool(WebView* view, const std::string& url)>;
    using LoadingCallback = std::function<void(WebView* view, const std::string& url)>;

    static WebView* create();
    bool init() override;

    ENGINE_TYPE_NAME(WebView, Node);
    // The page being shown: the package file or the address last loaded.
    std::string debugText() const override { return url_; }

    // Recorded only: nothing is drawn.
    void setScalesPageToFit(bool fit) { scalesPageToFit_ = fit; }
    bool getScalesPageToFit() const { return scalesPageToFit_; }
    void setJavascriptInterfaceScheme(const std::string& scheme) { javascriptScheme_ = scheme; }
    const std::string& getJavascriptInterfaceScheme() const { return javascriptScheme_; }

    // A file of the app package (or an absolute file).
    void loadFile(const std::string& path);
    // An http or https address, fetched with a GET through the shared HTTP client.
    void loadURL(const std::string& url);
    // Forgets the load in progress: its outcome is never reported.
    void stopLoading();
    bool isLoading() const { return loading_; }
    const std::string& getCurrentURL() const { return url_; }

    void setOnShouldStartLoading(ShouldStartLoading callback) { shouldStart_ = std::move(callback); }
    void setOnDidFinishLoading(LoadingCallback callback) { didFinish_ = std::move(callback); }
    void setOnDidFailLoading(LoadingCallback callback) { didFail_ = std::move(callback); }

    // For tests: the page reports now, ending the load in progress.
    void fireFinished();
    void fireFailed();

private:
    // False when the should-start answer cancelled the load.
    bool beginLoad(const std::string& url);
    void reportFileOutcome();
    void report(bool finished);

    std::string url_;
    bool loading_ = false;
    // Counts loads, so that the outcome of a superseded one is dropped.
    unsigned long generation_ = 0;
    bool scalesPageToFit_ = false;
    std::string javascriptScheme_;
    ShouldStartLoading shouldStart_;
    LoadingCallback didFinish_;
    LoadingCallback didFail_;
};

}  // namespace engine
