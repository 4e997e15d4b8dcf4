// Runs the built ulvet-run as a person would start it, with its options, a script and standard
// input, and no shell, and hands back its exit status and output; and reads its --json lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Json.h"

namespace runner_test {

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;

    // The lines of standard output.
    std::vector<std::string> lines() const;
};

// Runs the runner with `arguments`, `input` as its standard input, in `workingFolder` when one is
// given.
RunResult runRunner(const std::vector<std::string>& arguments, const std::string& input = {},
                    const std::string& workingFolder = {});

// The --json lines as parsed documents; a line that is no JSON object fails the test.
std::vector<engine::json::Document> jsonEvents(const RunResult& result);
// The "event" member of one of them.
std::string eventName(const engine::json::Value& event);
std::vector<const engine::json::Value*> eventsNamed(const std::vector<engine::json::Document>& events,
                                                    std::string_view name);

void writeFile(const std::string& path, const std::string& text);

}  // namespace runner_test
