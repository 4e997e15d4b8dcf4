// The layers of the tree, read from the sources: the engine knows nothing of the app, the core
// knows no screen (it opens screens by name through the registry above the subsystems), the
// subsystems point one way (signin, settings and transfer include no other, the wallet only
// transfer; every other hand-off goes by name), and the host and the driving tools know nothing of
// the app.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace coretest {
namespace {

struct Layer {
    const char* folder;
    std::vector<std::string> forbidden;  // include prefixes the folder must not use
};

// Every `#include "prefix/..."` (or `<prefix/...>`) under `folder` whose prefix is forbidden, as "file:
// line".
std::vector<std::string> offendingIncludes(const Layer& layer) {
    namespace fs = std::filesystem;
    static const std::regex include(R"(^\s*#\s*include\s*["<]([^/">]+)/)");
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(ULVET_SOURCE_DIR) / layer.folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream file(entry.path());
        std::string line;
        std::smatch match;
        while (std::getline(file, line)) {
            if (!std::regex_search(line, match, include)) continue;
            for (const std::string& prefix : layer.forbidden) {
                if (match[1] == prefix) found.push_back(entry.path().filename().string() + ": " + line);
            }
        }
    }
    return found;
}

TEST(Layering, NoFolderIncludesALayerAboveIt) {
    const Layer layers[] = {
        {"engine", {"app", "core", "signin", "wallet", "transfer", "settings", "host"}},
        {"src/core", {"app", "signin", "wallet", "transfer", "settings"}},
        {"host", {"app", "core", "signin", "wallet", "transfer", "settings"}},
        {"tools/drive", {"app", "core", "signin", "wallet", "transfer", "settings"}},
    };
    for (const Layer& layer : layers) {
        EXPECT_EQ(offendingIncludes(layer), std::vector<std::string>{}) << layer.folder;
    }
}

// A screen of another subsystem is opened by name; only the wallet's two hand-offs that pass a
// wallet to a transfer screen include it.
TEST(Layering, SubsystemsPointOneWay) {
    const Layer layers[] = {
        {"src/signin", {"app", "wallet", "transfer", "settings"}},
        {"src/settings", {"app", "signin", "wallet", "transfer"}},
        {"src/transfer", {"app", "signin", "wallet", "settings"}},
        {"src/wallet", {"app", "signin", "settings"}},
    };
    for (const Layer& layer : layers) {
        EXPECT_EQ(offendingIncludes(layer), std::vector<std::string>{}) << layer.folder;
    }
}

}  // namespace
}  // namespace coretest
