// Covers: testkit::AppTest (tests/support/AppTest.h).
// The app fixture boots the real app through its native entry on the loopback server and the host
// stand-in: the first screen runs, its first request reaches the server, the host answers it.
#include <gtest/gtest.h>

#include "support/AppTest.h"

namespace {

class AppFixture : public testkit::AppTest {};

TEST_F(AppFixture, BootRunsTheFirstScreenAgainstTheLoopbackServerAndTheHost) {
    server().script("getVersion", testkit::Reply::json(R"({"success":true,"data":{"version":"0.0.0"}})"));
    ASSERT_TRUE(boot());
    EXPECT_EQ(runningScreen(), "HelloWorld2");
    EXPECT_TRUE(logged("ulvet_native_entry"));
    EXPECT_GT(host().callCount("GetLang"), 0u) << "the app found the host under the configured class path";

    frames(1);
    const auto requests = server().requestsTo("getVersion");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].field("device"), "android");
}

TEST_F(AppFixture, TheBackgroundStopsTheFramesUntilTheAppComesBack) {
    ASSERT_TRUE(boot());
    frames(2);
    toBackground();
    EXPECT_TRUE(frames(10).stopped);
    toForeground();
    EXPECT_EQ(frames(10).frames, 10);
}

}  // namespace
