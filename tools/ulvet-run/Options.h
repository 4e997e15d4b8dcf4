// The runner's command line: where the package and the writable folder are, which API server and
// host state to use, the screen size, how to print, how fast to play, and which script to play.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace ulvet::run {

struct Options {
    std::string assetsDir;    // the app package; "" means the one the build assembled
    std::string dataDir;      // the writable folder; "" means a fresh temporary one
    std::string apiBase;      // an API server of the caller's
    std::string repliesFile;  // replies for a loopback server started by the runner
    std::string hostFile;     // the host's state as a JSON object
    int screenWidth = 1080;   // the screen in pixels
    int screenHeight = 2340;
    std::optional<std::time_t> now;     // the local wall-clock time at start; none: the machine's
    bool json = false;                  // one JSON object per event line
    bool showSecrets = false;           // print secrets in the clear
    bool realTime = false;              // frames paced to the wall clock; the network not waited for
    std::optional<std::string> script;  // a file, "-" for standard input, none for the default scenario
    bool help = false;
};

// Parses argv[1..]; on a usage error returns nullopt and sets `error`.
std::optional<Options> parseOptions(const std::vector<std::string>& arguments, std::string& error);

std::string usageText();

}  // namespace ulvet::run
