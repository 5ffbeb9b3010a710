#pragma once

#include "../full_server/Testbed.h"

namespace Galeborne::Bench {

/// Watches the session log of a testbed's server while something floods it: how much it grows, every ten seconds, and
/// whether it still records a newcomer who signs in afterwards. It watches the backend's event store too.
class SessionLogWatch {
public:
    struct EventStore {
        std::int64_t events = 0;
        /// MiB of the events themselves, and of the whole database file with its indexes.
        double mebibytes = 0;
        double fileMebibytes = 0;
    };

    explicit SessionLogWatch(Testbed& testbed) : testbed(testbed) {}

    /// Runs `step` for that long, noting the log's growth and the server's share of a core.
    void Measure(double seconds, const std::function<void()>& step);
    /// Whether a captain with the token gets in, trying for a while, with `meanwhile` run at every step.
    [[nodiscard]] bool SignIn(const std::string& token, const std::function<void()>& meanwhile);
    /// Signs in a captain with the token once the flood is over, and looks whether the log recorded it.
    void SignInNewcomer(const std::string& token);

    /// MiB.
    [[nodiscard]] double Growth() const { return logAfter - logBefore; }
    [[nodiscard]] EventStore EventGrowth() const;
    /// What the backend holds now.
    [[nodiscard]] EventStore Events() const;
    [[nodiscard]] double ServerCpuShare() const { return serverCpuShare; }
    [[nodiscard]] bool NewcomerRecorded() const { return newcomerAfter && newcomerLogged; }
    /// The growth, its course, the newcomer and the counts the log wrote, in lines; `minutes` adds the growth a minute.
    [[nodiscard]] std::string Summary(std::string_view flood, std::optional<double> minutes = {}) const;

private:
    [[nodiscard]] double LogMebibytes() const;

    Testbed& testbed;
    double serverCpuShare = 0;
    double logBefore = 0;
    double logAfter = 0;
    EventStore eventsBefore, eventsAfter;
    /// Seconds into the flood, every ten, and the log's growth then in MiB.
    std::vector<std::pair<double, double>> growth;
    bool newcomerAfter = false;
    bool newcomerLogged = false;
    /// What the log wrote of those it left out.
    std::vector<std::string> countLines;
};

}
