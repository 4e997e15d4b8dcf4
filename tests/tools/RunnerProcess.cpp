/*
 * Runs the binary in a forked child whose input and error stream are files and whose output is a
 * pipe, then packs the exit status and both outputs into a RunResult. The JSON helpers parse that
 * output line by line and pick events by name.
 */
#include "tools/RunnerProcess.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "support/ScratchFolder.h"

namespace runner_test {

namespace {

// Ends when every write end of the pipe is closed, so the parent must close its own copy before
// calling this.
std::string readAll(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    return text;
}

}  // namespace

std::vector<std::string> RunResult::lines() const {
    std::vector<std::string> all;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) all.push_back(line);
    return all;
}

RunResult runRunner(const std::vector<std::string>& arguments, const std::string& input,
                    const std::string& workingFolder) {
    testkit::ScratchFolder scratch;
    const std::string inputFile = scratch / "stdin.txt";
    // With errors in a file there is one pipe to drain, so the child can't block on a full second
    // one.
    const std::string errFile = scratch / "stderr.txt";
    // The temporary stream is flushed and closed at the end of this statement, before the child
    // opens the file.
    std::ofstream(inputFile) << input;

    int outPipe[2];
    if (pipe(outPipe) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        const int in = open(inputFile.c_str(), O_RDONLY);
        const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(in, STDIN_FILENO);
        dup2(outPipe[1], STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        close(outPipe[0]);
        // _exit leaves out the exit handlers and buffered output that the child copied from the
        // test process.
        if (!workingFolder.empty() && chdir(workingFolder.c_str()) != 0) _exit(126);
        std::vector<std::string> argv{ULVET_RUN_BINARY};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        std::vector<char*> pointers;
        // Pointers are taken only once argv is complete, as its growth could move the strings.
        for (std::string& argument : argv) pointers.push_back(argument.data());
        pointers.push_back(nullptr);
        execv(pointers[0], pointers.data());
        _exit(127);
    }
    close(outPipe[1]);
    RunResult result;
    // Read before waiting: a child with more output than the pipe holds would block and never
    // exit.
    result.out = readAll(outPipe[0]);
    close(outPipe[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal gives -1.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errFile);
    std::ostringstream errText;
    errText << err.rdbuf();
    result.err = errText.str();
    return result;
}

std::vector<engine::json::Document> jsonEvents(const RunResult& result) {
    std::vector<engine::json::Document> events;
    for (const std::string& line : result.lines()) {
        engine::json::ParseResult parsed = engine::json::parse(line);
        EXPECT_TRUE(parsed.ok() && parsed.root().IsObject()) << line;
        if (!parsed.ok()) continue;
        engine::json::Document document;
        // Copied into the document's own allocator, because `parsed` goes at the end of this pass.
        document.CopyFrom(parsed.root(), document.GetAllocator());
        events.push_back(std::move(document));
    }
    return events;
}

std::string eventName(const engine::json::Value& event) {
    return engine::json::text(event, "event");
}

// The pointers lead into `events`, so they hold only while that vector lives and is not changed.
std::vector<const engine::json::Value*> eventsNamed(const std::vector<engine::json::Document>& events,
                                                    std::string_view name) {
    std::vector<const engine::json::Value*> found;
    for (const auto& event : events) {
        if (eventName(event) == name) found.push_back(&event);
    }
    return found;
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
}

}  // namespace runner_test
