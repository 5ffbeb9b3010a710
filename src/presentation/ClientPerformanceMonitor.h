#pragma once

#include "engine/core/Component.h"

#include <optional>
#include <string>
#include <vector>

namespace Galeborne::Presentation {

/// Logs how long connecting took, and every half minute the frame times, processor load and memory.
class ClientPerformanceMonitor final : public Component {
public:
    static constexpr double SampleInterval = 30;

    /// Start-up hook.
    static void Install();

    void OnCreate() override;
    void OnFrame() override;

private:
    struct CpuSample {
        static CpuSample Take();

        double ProcessorSeconds;
        double WallSeconds;
    };

    void LogStartup();
    void WriteSample();
    std::string TakeCpuLoad();

    std::vector<float> frameTimesMs;
    /// None on phones.
    std::optional<CpuSample> previousCpu;
    double startupAt = 0;
    double nextSample = 0;
    bool loggedConnected = false;
    bool loggedSpawned = false;
};

}
