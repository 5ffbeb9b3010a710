#pragma once

#include "../full_server/Testbed.h"

namespace Galeborne::Bench {

/// The real backend, held by callers that each send a request line and then one header line every 10 s, from one
/// address or spread over many of 127.0.0.0/8, and that call again as soon as they are cut off. Meanwhile a captain
/// from 127.0.0.1 logs in and asks for /health, one after the other. Bounded: it ends by itself, also when nobody
/// answers.
class SlowCallers {
public:
    SlowCallers();

    void Run(double seconds, int connections, int addresses);
    /// What was measured, in lines.
    [[nodiscard]] std::string Summary() const;
    /// Throws when the captain waited longer than the backend promises, or was refused.
    void RequirePromises() const;

private:
    struct Probe {
        std::string_view what;
        int status = 0;
        double seconds = 0;
    };

    /// Logs in and asks for /health until `end`.
    void Measure(double end);

    Testbed testbed;
    uint16_t backendPort = 0;
    int callerCount = 0;
    int addressCount = 0;
    double attackSeconds = 0;
    int64_t opened = 0;
    int64_t cutOff = 0;
    int64_t refused = 0;
    int mostConnected = 0;
    double longestHeld = 0;
    double backendMebibytes = 0;
    double quietMebibytes = 0;
    std::vector<Probe> probes;
    std::vector<Probe> afterwards;
};

}
