// The service addresses and network time-outs of the app. Each value comes, in rising precedence,
// from the built-in default, the package file config/service.json, an environment variable
// (ULVET_API_BASE ...) and a setter (the runner's flags, tests).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ulvet {

class ServiceConfig {
public:
    static constexpr std::string_view kPackageFile = "config/service.json";

    enum class Key {
        ApiBase,          // ends in "/v1.0/"
        WebHost,          // the service's web pages
        AppDownloadPage,  // opened after a version mismatch
        ShopPage,
        DeepLinkHost,     // host of the app's own deep link
        SupportAddress,   // support e-mail address
        HostClassPath,    // the host activity class the bridge calls
        CaFile,           // extra trusted CA file, "" for none
        ConnectTimeout,   // seconds
        ReadTimeout,      // seconds
        TransferTimeout,  // seconds: the deadline of a whole request or download
    };
    static constexpr std::size_t kKeyCount = 11;

    static ServiceConfig& instance();

    // The value in force; the file and the environment are read on first use and again whenever the
    // package folders have changed.
    std::string get(Key key) const;
    std::string apiBase() const { return get(Key::ApiBase); }
    std::string webHost() const { return get(Key::WebHost); }
    std::string appDownloadPage() const { return get(Key::AppDownloadPage); }
    std::string shopPage() const { return get(Key::ShopPage); }
    std::string deepLinkHost() const { return get(Key::DeepLinkHost); }
    std::string supportAddress() const { return get(Key::SupportAddress); }
    std::string hostClassPath() const { return get(Key::HostClassPath); }
    std::string caFile() const { return get(Key::CaFile); }
    // Whole seconds of at least 1; a value that is not a positive number falls back to the default.
    int connectTimeoutSeconds() const;
    int readTimeoutSeconds() const;
    int transferTimeoutSeconds() const;

    // Overrides that win over file and environment until cleared.
    void set(Key key, std::string value);
    void setApiBase(std::string value) { set(Key::ApiBase, std::move(value)); }
    void setWebHost(std::string value) { set(Key::WebHost, std::move(value)); }
    void setAppDownloadPage(std::string value) { set(Key::AppDownloadPage, std::move(value)); }
    void setShopPage(std::string value) { set(Key::ShopPage, std::move(value)); }
    void setDeepLinkHost(std::string value) { set(Key::DeepLinkHost, std::move(value)); }
    void setSupportAddress(std::string value) { set(Key::SupportAddress, std::move(value)); }
    void setHostClassPath(std::string value) { set(Key::HostClassPath, std::move(value)); }
    void setCaFile(std::string value) { set(Key::CaFile, std::move(value)); }
    void setConnectTimeoutSeconds(int seconds) { set(Key::ConnectTimeout, std::to_string(seconds)); }
    void setReadTimeoutSeconds(int seconds) { set(Key::ReadTimeout, std::to_string(seconds)); }
    void setTransferTimeoutSeconds(int seconds) { set(Key::TransferTimeout, std::to_string(seconds)); }
    void clearOverrides();

    // Reads the package file and the environment again (after the package folder changed).
    void reload();

    // The file's key, the environment variable and the built-in default of a setting.
    static std::string_view fileKey(Key key);
    static std::string_view environmentVariable(Key key);
    static std::string_view defaultValue(Key key);

private:
    ServiceConfig() = default;
    void ensureLoaded() const;
    int seconds(Key key) const;

    using Layer = std::array<std::optional<std::string>, kKeyCount>;
    mutable Layer file_;
    mutable Layer environment_;
    Layer overrides_;
    mutable bool loaded_ = false;
    mutable std::vector<std::string> loadedFrom_;
};

}  // namespace ulvet
