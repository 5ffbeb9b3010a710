#pragma once

#include "online/backend/records/AuthRecords.h"
#include "support/ScriptedCaptain.h"

namespace Galeborne::Bench {

/// What a crowd of captains has done.
struct Tally {
    /// From sending a broadside at a computer-driven ship to reading its result.
    std::vector<double> broadsideSeconds;
    int duelBroadsides = 0;
    /// The server says nothing when the target has sunk or sailed out of range meanwhile.
    int unansweredBroadsides = 0;
    int rewards = 0;
    int respawns = 0;
    int purchases = 0;
    int linesHeard = 0;
    int failedRequests = 0;
};

/// A captain who never rests: sails to the nearest enemy, circles it and fires whenever the guns are loaded, and
/// meanwhile buys, chats, and asks the backend what the real client asks it.
class BusyCaptain {
public:
    /// A raider hunts other captains where that is allowed. The tally must outlive the captain's requests.
    BusyCaptain(const Online::SessionBody& account, uint16_t port, bool raider, Tally& tally);

    /// Call it every millisecond or two; it acts at a client's frame rate, and oftener only to time a broadside.
    void Update(double now);

    [[nodiscard]] Testing::ScriptedCaptain& Client() { return client; }

private:
    /// Something done at intervals, out of step with the other captains.
    class Habit {
    public:
        explicit Habit(double seconds) : interval(seconds) {}
        [[nodiscard]] bool IsDue(double now);

    private:
        double interval;
        std::optional<double> dueAt;
    };

    struct Broadside {
        double sentAt;
        bool atCaptain;
    };

    void OnReply(const Testing::ScriptedCaptain::Reply& reply);
    void Steer();
    void Fire(double now);
    void CallBackend(double now);
    [[nodiscard]] Net::NetId NearestEnemy() const;

    std::string token;
    bool raider;
    Tally& tally;
    Testing::ScriptedCaptain client;

    Net::NetId target = 0;
    double loadedAt = 0;
    std::optional<Broadside> broadside;
    Habit frame{1.0 / 60}, steer{1}, chat{30}, buy{15}, save{5}, readFleet{5}, readSkills{10};
};

}
