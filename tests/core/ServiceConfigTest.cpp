/*
 * The tests read the service settings through one shared ServiceConfig and check where a value
 * comes from. A setter wins over the environment, the environment over the package file, and the
 * file over the built-in default. Environment and file changes are followed by reload() before
 * they are checked, while clearOverrides() drops setter values at once. Because the object and the
 * process environment outlive a test, the fixture restores both.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "CoreTest.h"
#include "engine/FileUtils.h"

namespace coretest {
namespace {

using ulvet::ServiceConfig;

class Settings : public CoreTest {
protected:
    void TearDown() override {
        for (const char* variable : {"ULVET_API_BASE", "ULVET_READ_TIMEOUT", "ULVET_HOST_CLASS_PATH"})
            unsetenv(variable);
        // The variables are gone by now, but the settings still hold what was read from them;
        // without this reload the next test would start with those values.
        ServiceConfig::instance().reload();
        CoreTest::TearDown();
    }
    ServiceConfig& config() { return ServiceConfig::instance(); }
};

TEST_F(Settings, ThePackageFileGivesTheAddresses) {
    // Values from setters would hide the file, so they are dropped before it is checked.
    config().clearOverrides();
    const std::string api = config().apiBase();
    EXPECT_TRUE(api.starts_with("https://"));
    EXPECT_TRUE(api.ends_with("/v1.0/"));
    EXPECT_EQ(config().hostClassPath(), "com/quor/wallet/AppActivity");
    EXPECT_EQ(config().connectTimeoutSeconds(), 10);
    EXPECT_EQ(config().readTimeoutSeconds(), 30);
    EXPECT_EQ(config().transferTimeoutSeconds(), 60);
    EXPECT_FALSE(config().appDownloadPage().empty());
    EXPECT_FALSE(config().shopPage().empty());
    EXPECT_FALSE(config().webHost().empty());
    EXPECT_FALSE(config().deepLinkHost().empty());
    EXPECT_FALSE(config().supportAddress().empty());
    EXPECT_EQ(config().caFile(), "");
}

TEST_F(Settings, FileThenEnvironmentThenSetter) {
    const std::string folder = writablePath() + "pkg/";
    engine::FileUtils& files = engine::FileUtils::instance();
    files.createDirectory(folder + "config");
    files.writeFileAtomically(
        folder + "config/service.json",
        R"({"api_base":"https://file.test/v1.0/","read_timeout_seconds":12,"shop_page":7})");
    // The search path now leads to the folder written above, so the next reload reads this
    // service.json.
    files.setSearchPaths({folder});
    config().clearOverrides();
    config().reload();
    EXPECT_EQ(config().apiBase(), "https://file.test/v1.0/");
    EXPECT_EQ(config().readTimeoutSeconds(), 12);
    // A number in the file is handed out as text when the setting is a text.
    EXPECT_EQ(config().shopPage(), "7");
    // The file has no web host, so the built-in default fills in for that one setting.
    EXPECT_EQ(config().webHost(), std::string(ServiceConfig::defaultValue(ServiceConfig::Key::WebHost)));

    setenv("ULVET_API_BASE", "https://env.test/v1.0/", 1);
    setenv("ULVET_READ_TIMEOUT", "0", 1);  // not a positive number: the default
    config().reload();
    EXPECT_EQ(config().apiBase(), "https://env.test/v1.0/");
    EXPECT_EQ(config().readTimeoutSeconds(), 30);

    config().setApiBase("http://127.0.0.1:1/v1.0/");
    config().setReadTimeoutSeconds(5);
    // Reloading after the setters shows that it reads the lower layers again without discarding
    // the setter values.
    config().reload();
    EXPECT_EQ(config().apiBase(), "http://127.0.0.1:1/v1.0/");
    EXPECT_EQ(config().readTimeoutSeconds(), 5);
    config().clearOverrides();
    // The environment value was there all along beneath the setter and returns without another
    // reload.
    EXPECT_EQ(config().apiBase(), "https://env.test/v1.0/");
}

TEST_F(Settings, TheHostClassPathIsASetting) {
    setenv("ULVET_HOST_CLASS_PATH", "other/Activity", 1);
    config().reload();
    config().clearOverrides();
    EXPECT_EQ(shared().GetOK(), "");  // the desktop host sits under another class
    // Removing the variable brings back the class path under which the desktop host answers, so
    // the same call now succeeds.
    unsetenv("ULVET_HOST_CLASS_PATH");
    config().reload();
    EXPECT_EQ(shared().GetOK(), "OK");
}

}  // namespace
}  // namespace coretest
