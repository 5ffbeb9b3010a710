// Runs each test in a process of its own, several at once: the game's static state never passes from one test to the
// next, and a crash or a hang fails only its test. Only failures are printed.
// GALEBORNE_TEST_JOBS sets how many run at once; 0 runs them all in this process, for a debugger.

#include "engine/core/Process.h"
#include "engine/io/Files.h"
#include "engine/text/Text.h"

#include <gtest/gtest.h>

#include <fnmatch.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace Galeborne;

namespace {

constexpr unsigned TimeLimitSeconds = 600;

// The descriptor is a memory file that parent and child share across the fork; the parent closes
// its own copy in ReapOne.
struct RunningTest {
    std::string name;
    int output;
};

bool MatchesAny(const std::string& name, const std::string& patterns) {
    return std::ranges::any_of(Text::Split(patterns, ':'), [&](const std::string& pattern) {
        return fnmatch(pattern.c_str(), name.c_str(), 0) == 0;
    });
}

std::vector<std::string> SelectedTests() {
    // The part before the dash selects and the part after it excludes. A filter that begins with a
    // dash leaves the first part empty, which selects everything not excluded.
    const auto filter = Text::Split(GTEST_FLAG_GET(filter), '-');
    const auto& all = *testing::UnitTest::GetInstance();
    std::vector<std::string> names;
    for (int s = 0; s < all.total_test_suite_count(); ++s) {
        const auto& suite = *all.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const std::string name = fmt::format("{}.{}", suite.name(), suite.GetTestInfo(t)->name());
            const bool excluded = filter.size() > 1 && MatchesAny(name, filter[1]);
            if ((filter[0].empty() || MatchesAny(name, filter[0])) && !excluded) names.push_back(name);
        }
    }
    return names;
}

// Called in the child only. Line buffering gets finished lines into the file even if the test
// crashes, and the alarm ends a hung test by a signal, which ReapOne reports like a crash.
[[noreturn]] void RunInThisProcess(const RunningTest& test) {
    dup2(test.output, STDOUT_FILENO);
    dup2(test.output, STDERR_FILENO);
    setvbuf(stdout, nullptr, _IOLBF, 0);
    alarm(TimeLimitSeconds);
    GTEST_FLAG_SET(filter, test.name);
    std::exit(RUN_ALL_TESTS());
}

// Blocks until some child ends, so there must be one running: without a child, wait gives no pid
// to find in the map.
bool ReapOne(std::map<pid_t, RunningTest>& running) {
    int status = 0;
    const RunningTest test = running.extract(wait(&status)).mapped();
    if (status != 0) {
        // Opening the path anew starts reading at the beginning, whereas the shared descriptor
        // stands where the child stopped writing.
        const std::string output = Files::Read(fmt::format("/proc/self/fd/{}", test.output)).value_or("");
        fmt::print("FAILED {} {}\n{}\n", test.name, WIFSIGNALED(status) ? strsignal(WTERMSIG(status)) : "", output);
        // Flushed before the next fork, or the child would inherit the buffered text and write it
        // out again.
        std::fflush(stdout);
    }
    close(test.output);
    return status == 0;
}

}

int main(int argc, char** argv) {
    GTEST_FLAG_SET(brief, true);
    testing::InitGoogleTest(&argc, argv);
    // The inner maximum covers systems where the number of hardware threads is unknown and
    // reported as 0.
    const size_t jobs = Text::ParseInt(Process::Environment("GALEBORNE_TEST_JOBS").value_or(""))
                            .value_or(std::max(1u, std::thread::hardware_concurrency()));
    if (jobs == 0 || GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();

    const std::vector<std::string> names = SelectedTests();
    std::map<pid_t, RunningTest> running;
    size_t passed = 0;
    for (const std::string& name : names) {
        if (running.size() == jobs) passed += ReapOne(running);
        // Must exist before the fork, so that both processes hold the same file.
        const RunningTest test{name, memfd_create("output", 0)};
        const pid_t child = fork();
        if (child == 0) RunInThisProcess(test);
        // A fork that fails is not recorded, and its test counts as failed because failures are
        // the names less the passes.
        if (child > 0) running.emplace(child, test);
    }
    while (!running.empty()) passed += ReapOne(running);
    fmt::print("tests: {} passed, {} failed\n", passed, names.size() - passed);
    // A filter that matches nothing also fails the run, so a mistyped name cannot look like
    // success.
    return passed == names.size() && passed > 0 ? 0 : 1;
}
