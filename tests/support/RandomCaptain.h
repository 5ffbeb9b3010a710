#pragma once

#include "engine/core/Random.h"
#include "online/backend/records/WorldRecords.h"
#include "support/ScriptedCaptain.h"

namespace Galeborne::Testing {

/// An honest player without a plan: about once a second it fights, fetches a barrel, buys or tries some other command,
/// and it reconnects by itself. All its choices follow from the seed.
class RandomCaptain {
public:
    RandomCaptain(std::string accessToken, CaptainOptions options, uint64_t seed);

    /// Where to store the n-th captain's ship for a lively run: some in a heap, one hit from sinking, the others apart.
    [[nodiscard]] static Online::WorldState Berth(int number);

    void Update();

    void Leave();
    /// As when the process is killed.
    void Vanish();
    /// From a second device, while the first stays connected.
    void SignInAgain();

    /// From now on it only tries to sail and to chat.
    void BeginTrial();
    [[nodiscard]] bool PassedTrial() const { return trial && trial->sailed && trial->heard; }

    /// Null unless it is at sea.
    [[nodiscard]] ScriptedCaptain* Session() const;

private:
    struct Trial {
        std::optional<Vec3> start;
        bool sailed = false;
        bool heard = false;
    };

    void Connect();
    void Hear(const ScriptedCaptain::Reply& reply);
    void Act();
    bool Fight();
    void Dabble();
    void Buy();
    void ContinueTrial();
    Vec3 Anywhere();

    std::string accessToken;
    CaptainOptions options;
    RandomStream random;
    std::unique_ptr<ScriptedCaptain> session;
    std::unique_ptr<ScriptedCaptain> formerSession;
    std::vector<Vec3> barrels;
    double nextAction = 0;
    std::optional<Trial> trial;
};

}
