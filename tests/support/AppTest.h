// The fixture of the app's screen tests: the engine fixture plus a loopback API server and the
// app started as the platform starts it (native entry, then launch with a 1080 x 2340 view), with
// the service settings pointed at the server and the host stand-in. Script replies and set host
// values first, then boot(); time, taps and typing come from the engine fixture.
#pragma once

#include <memory>
#include <string>

#include "support/ApiServer.h"
#include "support/EngineTest.h"

namespace testkit {

class AppTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

public:
    // Native entry and launch: the first screen is the running scene afterwards (no frame has run
    // yet). True when launching reported success.
    bool boot();
    // The app goes to the background and comes back, as the platform tells it.
    void toBackground();
    void toForeground();

    ApiServer& server() { return *server_; }
    // The type name of the running screen ("" when none runs).
    std::string runningScreen() const;
    // The busy overlay over the running screen: its blocker (9999) with the spinner (10000).
    bool busyOverlayShown() const { return exists("9999") && exists("10000"); }

private:
    std::unique_ptr<ApiServer> server_;
};

}  // namespace testkit
