// Running the app in a benchmark the way the screen tests run it: a fixture of the test kit (the
// loopback server, the host stand-in, the package, a fresh writable folder, the virtual clock), set
// up when made and torn down when destroyed, and replies handed to a screen's handler directly.
//
//     class Booted : public signin_test::FirstScreenTest {
//     public:
//         using FirstScreenTest::bootToCatalogue;  // what the benchmark needs, made public
//     };
//     ulvet::bench::Running<Booted> app;
#pragma once

#include <string>
#include <string_view>

#include "engine/HttpResponse.h"
#include "engine/Log.h"
#include "engine/Ref.h"

namespace engine {
class Node;
}  // namespace engine

namespace ulvet::bench {

// The app runs as on a member's phone, where no debug line is printed: the fixture captures only
// lines of higher priority.
template <typename Fixture>
class Running final : public Fixture {
public:
    Running() {
        this->SetUp();
        this->captureLogsFrom(engine::kLogInfo);
    }
    ~Running() override { this->TearDown(); }
    void TestBody() override {}
};

// A response as the HTTP client hands it over once the transfer finished: status 200, the request's
// tag, the body.
engine::RefPtr<engine::HttpResponse> finishedResponse(std::string tag, std::string_view body);

// What the next frame would do after a handler ran: the actions it started on the screen are dropped
// (they would run later, not now) and what it autoreleased is released. Called inside the timed loop,
// so that cost counts against the handler.
void settle(engine::Node* screen);

}  // namespace ulvet::bench
