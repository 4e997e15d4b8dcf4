/*
 * Hands the command line to `runAll` and returns its exit status.
 */
#include "support/SideBySide.h"

int main(int argc, char** argv) {
    return ulvet::bench::runAll(argc, argv);
}
