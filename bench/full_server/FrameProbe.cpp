// Linked with the server's own main, this makes galeborne-server-timed: the same server, which also times its frames.

#include "FrameSample.h"
#include "engine/core/Engine.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace Galeborne::Bench {
namespace {

class FrameProbe {
public:
    /// Runs before `main`, and so hears of a frame before the network does.
    FrameProbe() {
        const char* path = std::getenv(FrameFileVariable);
        file = path ? std::fopen(path, "wb") : nullptr;
        if (!file) return;
        std::setbuf(file, nullptr);
        Engine::FrameBegan.Subscribe(this, &FrameProbe::BeginFrame);
        Engine::Presenting.Subscribe(this, [this] { frame.wall = Now() - frame.beganAt; });
    }

private:
    void BeginFrame() {
        const double cpu = ReadClock(CLOCK_THREAD_CPUTIME_ID);
        frame.cpu = cpu - std::exchange(cpuAtBegin, cpu);
        if (frame.beganAt > 0) std::fwrite(&frame, sizeof frame, 1, file);
        frame.beganAt = Now();
    }

    std::FILE* file = nullptr;
    FrameSample frame;
    double cpuAtBegin = 0;
};

FrameProbe probe;

}
}
