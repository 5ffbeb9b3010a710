#pragma once

#include "engine/net/MemoryTransport.h"
#include "online/avatar/NetworkPlayerAvatar.h"
#include "online/session/NetworkNpcAvatar.h"
#include "support/EngineTest.h"
#include "support/ScriptedCaptain.h"
#include "support/TestBackend.h"

#include <list>

namespace Galeborne::Testing {

/// Where a captain starts, and with what standing.
struct Berth {
    std::string map = "1/1";
    float x = 0;
    float z = 0;
    /// Level 9 and an account old enough for PvP; otherwise a new captain of level 1.
    bool veteran = true;
};

/// The real game server with the real backend and scripted captains, all in this process, on the in-memory network and
/// a manual clock. The regions stay empty of pirate ships until `PopulateSeas`.
///
///     ScriptedCaptain& rauf = Join("Rauf", {.map = "3/1"});
///     rauf.Send(Online::CmdSetDestination{{20, 0, 0}});
///     RunFor(5);
class ServerScenario : public EngineTest {
protected:
    ServerScenario();
    ~ServerScenario() override;

    /// Registers the account and stores its ship at the berth.
    const Online::AuthResult& Enlist(const std::string& name, const Berth& berth = {});
    /// Begins to connect an enlisted captain, who from then on is updated in every frame.
    ScriptedCaptain& Connect(const std::string& name, CaptainOptions options = {});
    /// Connects an enlisted captain and runs until the ship is fully loaded.
    ScriptedCaptain& Rejoin(const std::string& name);
    ScriptedCaptain& Join(const std::string& name, const Berth& berth = {});
    /// The captain's process dies: the server hears no more of it.
    void Kill(const ScriptedCaptain& captain);

    /// The server's process dies, with nothing more sent or saved. The next one has started, but does not listen yet.
    void CrashServer();
    void StartServer();

    /// Sends the command and runs for a second: long enough for its answer, and for any command's spacing.
    template <class Command>
    void Do(ScriptedCaptain& captain, const Command& command) {
        captain.Send(command);
        RunFor(1.1);
    }

    /// The captain's ship on the server. Throws when there is none.
    [[nodiscard]] static Online::NetworkPlayerAvatar& ShipOf(const ScriptedCaptain& captain);
    [[nodiscard]] const std::string& PlayerId(const std::string& name) const;
    /// As the backend has it.
    int64_t Gold(const std::string& name);
    static void PopulateSeas();

    /// A ship that neither sails nor shoots, three units from the captain.
    static Online::NetworkNpcAvatar& MoorPirate(const ScriptedCaptain& near,
                                                World::NpcArchetype type = World::NpcArchetype::Pirate);

    /// Answers that the backend gives to addresses holding the piece are kept back until `ReleaseAnswers`, or for that
    /// many real seconds each.
    void HoldAnswers(std::string urlPiece, double seconds = Math::Infinity);
    void ReleaseAnswers();

    TestBackend backend{*http};
    std::shared_ptr<Net::MemoryTransport> network;
    std::list<ScriptedCaptain> captains;
    std::map<std::string, Online::AuthResult> accounts;

private:
    class Mailroom;

    std::shared_ptr<Mailroom> mailroom;
};

}
