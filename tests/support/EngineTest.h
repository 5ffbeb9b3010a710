#pragma once

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "support/FakeHttp.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace Galeborne::Testing {

/// A running headless engine with an empty scene, a manual clock, seeded chance, its own data folder and no network.
/// A test fails when an exception was logged that it did not take with `TakeExceptions`.
class EngineTest : public ::testing::Test {
protected:
    static constexpr double FrameSeconds = 1.0 / 15;

    explicit EngineTest(EngineOptions options = {}, const StartupHooks& hooks = {});
    ~EngineTest() override;

    void RunFrame(double seconds = FrameSeconds);
    void RunFor(double seconds);
    /// False when the condition did not come true in that much simulated time.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& condition, double maxSeconds = 30);
    /// Runs frames until the task is done, and gives its result.
    template <class T>
    T Await(const Task<T>& task) {
        if (!RunUntil([&] { return task.IsDone(); }, 120)) throw std::runtime_error("the task never finished");
        return task.Result();
    }

    /// How many log records so far hold the text.
    int CountLogged(std::string_view piece) const;
    std::vector<std::string> TakeExceptions() { return std::exchange(exceptions, {}); }

    TemporaryFolder dataFolder;
    std::shared_ptr<FakeHttp> http = std::make_shared<FakeHttp>();
    std::vector<std::string> logged;

private:
    std::vector<std::string> exceptions;
    int logSink;
};

}
