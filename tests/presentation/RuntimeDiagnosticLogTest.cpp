/*
 * Runs the engine with the session log installed, then reads the log file back to check what was
 * written and which old logs survive pruning. The fixture passes arguments that need cleaning, and
 * the tests compare the file line by line.
 */
#include "presentation/RuntimeDiagnosticLog.h"

#include "engine/io/Files.h"
#include "engine/text/Text.h"
#include "support/EngineTest.h"

#include <thread>

namespace Galeborne::Presentation {
namespace {

class SessionLogTest : public Testing::EngineTest {
protected:
    SessionLogTest()
        : EngineTest({.arguments = {"galeborne", "-SERVER-key=secret", "a\r\nb"}},
                     {.beforeScene = {RuntimeDiagnosticLog::Install}}) {}

    std::vector<std::string> Lines() const { return Text::Split(*Files::Read(path), '\n', Text::EmptyPieces::Drop); }

    // The base class has started the engine by now, so the log exists. The copied path stays
    // readable after Shutdown.
    const Files::Path path = Scene::First<RuntimeDiagnosticLog>()->LogPath();
};

TEST_F(SessionLogTest, HoldsARedactedHeaderWholeLinesOfEveryThreadAndTheClosingLine) {
    std::thread worker([] {
        for (int i = 0; i < 50; ++i) Log::Warning("squall\n");
    });
    for (int i = 0; i < 50; ++i) Log::Warning("gale\n");
    worker.join();
    Engine::Shutdown();
    Log::Info("too late");

    const auto lines = Lines();
    // The switch is lowercased and its value hidden; "\r" and "\n" become one space each, so the
    // header stays one line.
    EXPECT_TRUE(Text::Contains(lines.front(), "args=[galeborne -server-key=[REDACTED] a  b] path="));
    EXPECT_EQ(std::ranges::count(lines, "2026-03-11T09:30:00.0000000Z [WARN] [WARNING] squall"), 50);
    EXPECT_EQ(std::ranges::count(lines, "2026-03-11T09:30:00.0000000Z [WARN] [WARNING] gale"), 50);
    EXPECT_TRUE(lines.back().ends_with("[INFO] [SESSION] Clean application shutdown."));
}

TEST_F(SessionLogTest, TheRecordThatReachesTheLimitIsTheLast) {
    // The header plus this message passes the limit, yet the record is written; the next one is
    // not.
    Log::Info("{}", std::string(RuntimeDiagnosticLog::MaximumFileBytes, 'x'));
    Log::Error("dropped");
    EXPECT_EQ(Lines().size(), 2u);
}

TEST_F(SessionLogTest, PruningKeepsTheNewestAndThoseStillWritten) {
    const Files::Path folder = path.parent_path();
    const auto now = std::filesystem::last_write_time(path);
    for (int i = 1; i <= 25; ++i) {
        const Files::Path newer = folder / fmt::format("galeborne-{}.log", i);
        Files::WriteAtomically(newer, "");
        std::filesystem::last_write_time(newer, now + std::chrono::hours(i));
    }
    RuntimeDiagnosticLog::DeleteExpiredLogs(folder);
    // Files 1 to 5 go: the 20 newest stay, plus the open log, although it is the oldest.
    const auto left = Files::ListOldestFirst(folder, "", "");
    ASSERT_EQ(left.size(), 21u);
    EXPECT_EQ(left[0], path);
    EXPECT_EQ(left[1].filename(), "galeborne-6.log");
}

}
}
