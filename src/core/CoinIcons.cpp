#include "core/CoinIcons.h"

#include <map>
#include <string>

#include "core/ApiRequest.h"
#include "core/QV_Header.h"
#include "core/ServiceConfig.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"
#include "engine/Image.h"
#include "engine/Sprite.h"

namespace ulvet {

namespace {

constexpr std::string_view kIconFolder = "res/coin/";
constexpr std::string_view kIconSuffix = ".png";
// A downloaded icon is written only when it begins as a PNG and is no larger than this: coin
// icons are a few kilobytes, and anything else would later be read whole before being refused.
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
constexpr std::size_t kMaxIconBytes = 1024 * 1024;

// Name -> number of its downloads still waiting for their reply. Never destroyed: the shared
// client lets go of its requests when it is torn down at process exit, possibly after a static
// map here would already be gone.
std::map<std::string, std::size_t, std::less<>>& inFlight() {
    static auto* downloads = new std::map<std::string, std::size_t, std::less<>>();
    return *downloads;
}

bool isSymbolCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

bool isWebAddress(std::string_view url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

bool isDecodablePng(const std::string& path) {
    return !path.empty() && engine::decodePngFile(path).has_value();
}

// The package's copy, or "" when the package has none that decodes.
std::string packageIcon(const std::string& name) {
    const std::string path = engine::FileUtils::instance().fullPathForFilename(name);
    return isDecodablePng(path) ? path : std::string();
}

std::string downloadedIcon(const std::string& name) {
    const std::string path = engine::FileUtils::instance().writablePathFor(name);
    return isDecodablePng(path) ? path : std::string();
}

// Counts one download of `name` as in flight for as long as its request holds it: the request lets
// go after the reply was handled, and also when the client drops the request unanswered.
class DownloadTicket final : public engine::Ref {
public:
    explicit DownloadTicket(std::string name) : name_(std::move(name)) { ++inFlight()[name_]; }

private:
    ~DownloadTicket() override {
        auto& downloads = inFlight();
        auto it = downloads.find(name_);
        if (it != downloads.end() && --it->second == 0) downloads.erase(it);
    }
    std::string name_;
};

}  // namespace

bool isSafeIconName(std::string_view name) {
    if (!name.starts_with(kIconFolder) || !name.ends_with(kIconSuffix)) return false;
    if (name.size() <= kIconFolder.size() + kIconSuffix.size()) return false;
    const std::string_view symbol =
        name.substr(kIconFolder.size(), name.size() - kIconFolder.size() - kIconSuffix.size());
    for (char c : symbol) {
        if (!isSymbolCharacter(c)) return false;
    }
    return true;
}

std::string coinIconName(std::string_view symbol) {
    std::string name(kIconFolder);
    name.append(symbol);
    name.append(kIconSuffix);
    return isSafeIconName(name) ? name : std::string();
}

bool isCoinIconPresent(std::string_view symbol) {
    const std::string name = coinIconName(symbol);
    if (name.empty()) return false;
    return !packageIcon(name).empty() || !downloadedIcon(name).empty();
}

std::string coinIconPath(std::string_view symbol, std::string_view fallback) {
    const std::string name = coinIconName(symbol);
    if (name.empty()) return std::string(fallback);
    if (!packageIcon(name).empty()) return name;
    if (std::string downloaded = downloadedIcon(name); !downloaded.empty()) return downloaded;
    return std::string(fallback);
}

engine::Sprite* coinIconSprite(std::string_view symbol, std::string_view defaultIcon) {
    if (engine::Sprite* icon = engine::Sprite::create(coinIconPath(symbol, defaultIcon))) return icon;
    return engine::Sprite::create(std::string(defaultIcon));
}

std::size_t iconDownloadsInFlight() {
    std::size_t count = 0;
    for (const auto& [name, pending] : inFlight()) count += pending;
    return count;
}

bool isIconDownloadInFlight(std::string_view name) {
    return inFlight().contains(name);
}

}  // namespace ulvet

void QV_Header::DownURLFile(const std::string& url, const std::string& name) {
    // The name comes from a server symbol: only a plain file name may become a path.
    if (!ulvet::isSafeIconName(name) || !ulvet::isWebAddress(url)) return;
    engine::FileUtils& files = engine::FileUtils::instance();
    const std::string target = files.writablePathFor(name);
    if (target.empty()) return;
    const std::string folder = target.substr(0, target.find_last_of('/'));
    if (!files.createDirectory(folder)) return;

    auto* request = new engine::HttpRequest();
    request->setUrl(url);
    request->setMethod(engine::HttpMethod::Get);
    request->setTag(name);
    auto* ticket = new ulvet::DownloadTicket(name);
    request->setResponseCallback(ticket, [target](engine::HttpClient*, engine::HttpResponse* response) {
        if (!response || !response->isSucceeded()) return;
        const long status = response->getStatusCode();
        if (status < 200 || status > 299) return;
        const std::string_view body = response->getBodyText();
        if (body.size() > ulvet::kMaxIconBytes || !body.starts_with(ulvet::kPngSignature)) return;
        // Written beside the target and renamed over it, so a reader never sees half an icon.
        engine::FileUtils::instance().writeFileAtomically(target, body);
    });
    ticket->release();

    engine::HttpClient* client = engine::HttpClient::getInstance();
    ulvet::applyClientSettings(*client);
    client->send(request);
    request->release();
}
