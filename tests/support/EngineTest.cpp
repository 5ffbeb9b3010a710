#include "support/EngineTest.h"

#include "engine/core/Random.h"
#include "engine/text/Text.h"

namespace Galeborne::Testing {

EngineTest::EngineTest(EngineOptions options, const StartupHooks& hooks)
    : logSink(Log::AddSink([this](Log::Kind kind, std::string_view message, std::string_view) {
          logged.emplace_back(message);
          if (kind == Log::Kind::Exception || kind == Log::Kind::UnobservedTask) exceptions.emplace_back(message);
      })) {
    Clock::UseManualTime(DateTime::FromCivil(2026, 3, 11, 9, 30));
    Random::Seed(1);
    Http::SetTransport(http);
    options.dataFolder = dataFolder.Path();
    Engine::Start(std::move(options), hooks);
}

EngineTest::~EngineTest() {
    Engine::Shutdown();
    Log::RemoveSink(logSink);
    for (const std::string& exception : exceptions) ADD_FAILURE() << "An exception was logged: " << exception;
    if (HasFailure())
        for (const std::string& line : std::span(logged).last(std::min<size_t>(logged.size(), 20)))
            fmt::print("  log: {}\n", line);
}

void EngineTest::RunFrame(double seconds) {
    Clock::Advance(seconds);
    Engine::RunFrame();
}

void EngineTest::RunFor(double seconds) {
    for (int frames = Math::CeilToInt(seconds / FrameSeconds - 1e-6); frames > 0; --frames) RunFrame();
}

bool EngineTest::RunUntil(const std::function<bool()>& condition, double maxSeconds) {
    for (double elapsed = 0; !condition(); elapsed += FrameSeconds) {
        if (elapsed >= maxSeconds) return false;
        RunFrame();
    }
    return true;
}

int EngineTest::CountLogged(std::string_view piece) const {
    return int(std::ranges::count_if(logged, [&](const std::string& line) { return Text::Contains(line, piece); }));
}

}
