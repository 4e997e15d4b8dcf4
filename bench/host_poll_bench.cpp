// Screens poll the host from their timers (two getters every 0.1 s on the permission page, three
// every 0.5 s on the home screen), each with a fresh lookup by class, name and signature.
#include <benchmark/benchmark.h>

#include "engine/HostBridge.h"
#include "host/DesktopHost.h"

namespace {

void pollPermissionState(benchmark::State& state) {
    host::DesktopHost desktop;
    for (auto _ : state) {
        auto granted =
            engine::HostBridge::callStaticString(desktop.classPath(), "GetOK", "()Ljava/lang/String;");
        benchmark::DoNotOptimize(granted);
    }
}
BENCHMARK(pollPermissionState);

}  // namespace
