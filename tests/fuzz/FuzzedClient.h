#pragma once

#include "app/StartupHooks.h"
#include "engine/net/MemoryTransport.h"
#include "fuzz/Arbitrary.h"
#include "support/BackendFaults.h"
#include "support/GuiTest.h"
#include "support/TestBackend.h"

namespace Galeborne::Testing {

/// The whole client, with its views, HUD and windows but without art, on the in-memory network.
class FuzzedClient : public GuiTest {
protected:
    explicit FuzzedClient(std::vector<std::string> arguments = {}, const StartupHooks& hooks = App::ClientHooks({}))
        : GuiTest({.arguments = std::move(arguments), .headless = false}, hooks) {
        Net::Transport::Install(network);
        // A fuzzer reads none of the drawn texts, and keeping them copies every text of every painted frame.
        GuiSystem::SetRecording(false);
    }
    ~FuzzedClient() override { Net::Transport::Install(nullptr); }

    /// `paint` false leaves out the GUI passes, which cost the most, and `shown` false runs them without drawing.
    void RunCheckedFrame(double seconds, bool paint = true, bool shown = true) {
        painting = paint;
        seen = shown;
        RunFrame(seconds);
        painting = seen = true;
        for (const std::string& exception : TakeExceptions()) Require(BackendFaults::Explain(exception), exception);
    }

    /// Opens or closes one of the windows, or chooses a quick slot.
    void PressSomeKey(Arbitrary& input, bool shown = true) {
        const Key keys[] = {Key::Escape, Key::Return, Key::Space, Key::Tab};
        InputFeed::KeyDown(input.OneIn(4) ? input.Pick(keys) : Key::A + input.ConsumeIntegralInRange(0, 25));
        RunCheckedFrame(FrameSeconds, true, shown);
        InputFeed::ReleaseAll();
    }

    std::shared_ptr<Net::MemoryTransport> network =
        std::make_shared<Net::MemoryTransport>(1, Clock::PreciseUnscaledTime);

private:
    void TestBody() override {}
};

}
