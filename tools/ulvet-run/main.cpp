// ulvet-run: plays the app headless from a script (or its default scenario) and prints every event.
#include <iostream>
#include <string>
#include <vector>

#include "Runner.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return ulvet::run::runnerMain(arguments, std::cin, std::cout, std::cerr);
}
