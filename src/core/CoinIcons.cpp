#include "core/CoinIcons.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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

// "SYMBOL.png" when the symbol makes a safe icon name, else "". A symbol of up to eleven
// characters stays in the string's own buffer: the first look asks this of every coin at once.
std::string iconFileOf(std::string_view symbol) {
    if (symbol.empty()) return {};
    for (char c : symbol) {
        if (!isSymbolCharacter(c)) return {};
    }
    std::string file;
    file.reserve(symbol.size() + kIconSuffix.size());
    file.append(symbol).append(kIconSuffix);
    return file;
}

// What the app knows of each icon file for this run: whether the package or the writable folder
// holds a usable one. The first question about a file is answered from the listings of the icon
// folders, kept for the run: every launch asks about every coin at once, and a listing costs what
// one or two file calls do, where reading fifty headers costs two hundred. Each folder is listed
// when first needed: the launch's question is only whether an icon is there, which the downloads
// answer for every coin downloaded before, so the package is listed once a path is asked for or an
// icon is not among the downloads. The files there are the package's own and earlier downloads,
// which began as a PNG; one that does not decode shows the default icon. A file the app downloaded
// in this run is looked at closely instead, its PNG header read, and that answer kept until its
// next download. Everything is dropped when the package or the writable folder is set anew. Never
// destroyed, like the downloads in flight, since a download's reply may be handled as late as the
// shared client's teardown.
class IconChecks {
public:
    enum class Where { Nowhere, Package, Downloads };

    static IconChecks& instance() {
        static auto* checks = new IconChecks();
        return *checks;
    }

    // Where the icon `file` ("SYMBOL.png", a safe name) is to be loaded from: the package's copy
    // before a downloaded one.
    Where find(std::string_view file) {
        followLayout();
        if (const std::optional<Where> closely = closeLook(file)) return *closely;
        if (isInPackage(file)) return Where::Package;
        return isDownloaded(file) ? Where::Downloads : Where::Nowhere;
    }
    // Whether the icon `file` is there at all, as `find` would find it.
    bool isPresent(std::string_view file) {
        followLayout();
        if (const std::optional<Where> closely = closeLook(file)) return *closely != Where::Nowhere;
        return isDownloaded(file) || isInPackage(file);
    }
    // After a download of `file`: the next question reads its file.
    void forget(std::string_view file) {
        auto it = downloaded_.find(file);
        if (it == downloaded_.end()) it = downloaded_.emplace(std::string(file), std::nullopt).first;
        it->second.reset();
    }
    void forgetAll() {
        downloaded_.clear();
        iconFolder_.clear();
        package_.reset();
        downloads_.reset();
    }
    // Creates the folder on its first use in this layout.
    bool ensureFolder(const std::string& folder) {
        followLayout();
        if (folder == iconFolder_) return true;
        if (!engine::FileUtils::instance().createDirectory(folder)) return false;
        iconFolder_ = folder;
        return true;
    }

private:
    static bool isUsablePng(const std::string& path) {
        return !path.empty() && engine::readPngHeader(path).has_value();
    }
    static Where lookClosely(std::string_view file) {
        engine::FileUtils& files = engine::FileUtils::instance();
        const std::string name = std::string(kIconFolder) + std::string(file);
        if (isUsablePng(files.fullPathForFilename(name))) return Where::Package;
        return isUsablePng(files.writablePathFor(name)) ? Where::Downloads : Where::Nowhere;
    }
    void followLayout() {
        const std::uint64_t generation = engine::FileUtils::instance().layoutGeneration();
        if (generation == generation_) return;
        forgetAll();
        generation_ = generation;
    }

    // What a close look found of a file downloaded in this run; none for any other file.
    std::optional<Where> closeLook(std::string_view file) {
        if (downloaded_.empty()) return std::nullopt;
        const auto it = downloaded_.find(file);
        if (it == downloaded_.end()) return std::nullopt;
        if (!it->second) it->second = lookClosely(file);
        return it->second;
    }
    bool isInPackage(std::string_view file) {
        if (!package_) {
            engine::FileUtils& files = engine::FileUtils::instance();
            package_.emplace();
            for (const std::string& path : files.searchPaths())
                package_->push_back(files.listing(path + std::string(iconFolderName())));
        }
        for (const auto& folder : *package_) {
            if (folder->contains(file)) return true;
        }
        return false;
    }
    bool isDownloaded(std::string_view file) {
        if (!downloads_) {
            engine::FileUtils& files = engine::FileUtils::instance();
            const std::string writable = files.writablePathFor(iconFolderName());
            downloads_ = writable.empty() ? std::make_shared<const engine::FileUtils::Listing>()
                                          : files.listing(writable);
        }
        return downloads_->find(file) == engine::FileUtils::EntryKind::File;
    }
    static std::string_view iconFolderName() { return kIconFolder.substr(0, kIconFolder.size() - 1); }

    std::uint64_t generation_ = 0;
    // The icon folder of each search path, and of the writable folder; listed when first needed.
    std::optional<std::vector<std::shared_ptr<const engine::FileUtils::Listing>>> package_;
    std::shared_ptr<const engine::FileUtils::Listing> downloads_;
    // The files downloaded in this run, with what a close look found (none until asked again).
    std::map<std::string, std::optional<Where>, std::less<>> downloaded_;
    std::string iconFolder_;
};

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
    const std::string file = iconFileOf(symbol);
    return !file.empty() && IconChecks::instance().isPresent(file);
}

std::string coinIconPath(std::string_view symbol, std::string_view fallback) {
    const std::string file = iconFileOf(symbol);
    if (file.empty()) return std::string(fallback);
    switch (IconChecks::instance().find(file)) {
        case IconChecks::Where::Package:
            return std::string(kIconFolder) + file;
        case IconChecks::Where::Downloads:
            return engine::FileUtils::instance().writablePathFor(std::string(kIconFolder) + file);
        case IconChecks::Where::Nowhere:
            break;
    }
    return std::string(fallback);
}

void forgetCoinIconChecks() {
    IconChecks::instance().forgetAll();
    engine::FileUtils::instance().forgetListings();
}

engine::Sprite* coinIconSprite(std::string_view symbol, std::string_view defaultIcon) {
    // The texture cache decodes each icon once, so a screen of many rows pays one decode an icon.
    const std::string path = coinIconPath(symbol, defaultIcon);
    if (path != defaultIcon) {
        // A file whose header looks right may still not decode.
        if (engine::Sprite* icon = engine::Sprite::create(path)) return icon;
    }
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
    if (!ulvet::IconChecks::instance().ensureFolder(folder)) return;

    auto* request = new engine::HttpRequest();
    request->setUrl(url);
    request->setMethod(engine::HttpMethod::Get);
    request->setTag(name);
    auto* ticket = new ulvet::DownloadTicket(name);
    request->setResponseCallback(ticket, [target, name](engine::HttpClient*, engine::HttpResponse* response) {
        // Whatever comes of it, the next question about this icon looks at the file again.
        ulvet::IconChecks::instance().forget(std::string_view(name).substr(ulvet::kIconFolder.size()));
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
