#include "BusyCaptain.h"

#include "FrameSample.h"
#include "combat/rules/BroadsideRules.h"
#include "combat/rules/ShipUpgradeRules.h"
#include "engine/core/Guid.h"
#include "engine/core/Random.h"
#include "online/backend/BackendRequest.h"
#include "online/backend/records/EconomyRecords.h"
#include "online/backend/records/PlayerAccountSnapshot.h"
#include "social/rules/ChatChannel.h"
#include "world/rules/PvpZonePolicy.h"

namespace Galeborne::Bench {

using namespace Online;
using namespace Online::BackendRequest;

namespace {

/// Both ships sail on while the command travels.
constexpr float FiringDistance = Combat::BroadsideRules::Range - 2;
constexpr float CircleRadius = 7;
constexpr float CircleStepDegrees = 100;
constexpr int Shot = static_cast<int>(Combat::AmmunitionType::Iron);
/// Seconds. Spreads the commands evenly over the server's frame.
constexpr float LongestHesitation = 2.0f / 15;
constexpr double LongestWaitForResult = 2;

Task<> Ask(Http::Request request, int& failures) {
    if (!co_await Submit(std::move(request))) ++failures;
}

}

bool BusyCaptain::Habit::IsDue(double now) {
    if (!dueAt) dueAt = now + interval * Random::Value();
    if (now < dueAt) return false;
    dueAt = now + interval;
    return true;
}

BusyCaptain::BusyCaptain(const SessionBody& account, uint16_t port, bool raider, Tally& tally)
    : token(account.accessToken),
      raider(raider),
      tally(tally),
      client(token, {.port = port, .record = false, .clock = Now}) {
    client.onReply = [this](const auto& reply) { OnReply(reply); };
}

void BusyCaptain::Update(double now) {
    if (!frame.IsDue(now) && !broadside) return;
    client.Update();
    if (!client.IsActive() || !client.IsInitialized()) return;

    if (steer.IsDue(now)) Steer();
    Fire(now);
    if (chat.IsDue(now)) {
        const auto channel = Random::Int(0, 2) == 0 ? Social::ChatChannel::General : Social::ChatChannel::Map;
        client.Send(CmdSendChat{static_cast<int>(channel), "Kuzeyde korsan var, yardıma gelen olur mu?", ""});
    }
    CallBackend(now);
}

void BusyCaptain::OnReply(const Testing::ScriptedCaptain::Reply& reply) {
    if (std::holds_alternative<TargetInitialized>(reply)) client.Send(CmdSetCebeActive{true});
    tally.rewards += std::holds_alternative<TargetGrantNpcReward>(reply);
    tally.respawns += std::holds_alternative<TargetRespawned>(reply);
    tally.linesHeard += std::holds_alternative<TargetChat>(reply);
    if (!std::holds_alternative<TargetBroadsideResult>(reply) || !broadside) return;

    if (broadside->atCaptain)
        ++tally.duelBroadsides;
    else
        tally.broadsideSeconds.push_back(Now() - broadside->sentAt);
    broadside.reset();
    loadedAt = Now() + Combat::ShipUpgradeRules::ReloadTime(1) + Random::Float(0, LongestHesitation);
}

Net::NetId BusyCaptain::NearestEnemy() const {
    Net::NetId nearest = 0;
    float least = Math::Infinity;
    const auto consider = [&](Net::NetId id) {
        const float distance = Math::FlatDistance(client.PositionOf(id), client.Position());
        if (distance < least) std::tie(nearest, least) = std::pair(id, distance);
    };
    if (raider && !World::PvpZonePolicy::IsSafeZone(client.State().mapId))
        for (const auto& [id, captain] : client.captains)
            if (id != client.ShipId() && captain.normalizedHealth > 0) consider(id);
    if (nearest == 0)
        for (const auto& [id, npc] : client.npcs)
            if (!npc.sunk) consider(id);
    return nearest;
}

void BusyCaptain::Steer() {
    const bool sunk = client.State().normalizedHealth <= 0;
    target = sunk ? 0 : NearestEnemy();
    if (sunk) client.Send(CmdRequestRespawn{});
    if (target == 0) return;

    const Vec3 enemy = client.PositionOf(target);
    const Vec3 offset = client.Position() - enemy;
    const float bearing = std::atan2(offset.z, offset.x) + glm::radians(CircleStepDegrees);
    client.Send(CmdSetDestination{enemy + Vec3(std::cos(bearing), 0, std::sin(bearing)) * CircleRadius});
}

void BusyCaptain::Fire(double now) {
    if (broadside && now > broadside->sentAt + LongestWaitForResult) {
        ++tally.unansweredBroadsides;
        loadedAt = broadside->sentAt + Combat::ShipUpgradeRules::ReloadTime(1) + LongestHesitation;
        broadside.reset();
    }
    if (broadside || now < loadedAt || client.State().normalizedHealth <= 0) return;

    const auto npc = client.npcs.find(target);
    const auto captain = client.captains.find(target);
    const bool atCaptain = captain != client.captains.end();
    const bool afloat =
        atCaptain ? captain->second.normalizedHealth > 0 : npc != client.npcs.end() && !npc->second.sunk;
    if (!afloat || Math::FlatDistance(client.PositionOf(target), client.Position()) > FiringDistance) return;

    broadside = {Now(), atCaptain};
    atCaptain ? client.Send(CmdRequestBroadside{target, Shot, true})
              : client.Send(CmdRequestNpcBroadside{target, Shot, true});
}

void BusyCaptain::CallBackend(double now) {
    const auto ask = [this](Http::Request request) {
        Ask(WithBearer(std::move(request), token), tally.failedRequests);
    };
    if (buy.IsDue(now)) {
        ++tally.purchases;
        ask(Post("/api/economy/purchase", PurchaseBody{Guid::NewText(), "iron", 0}));
    }
    // From revision 1, as a client that has read its snapshot: the backend refuses one from 0 over a stored snapshot.
    if (save.IsDue(now))
        ask(Put("/api/player/state", StateRequest{1, PlayerAccountSnapshot{.Gold = Random::Int(0, 9999)}}));
    if (readFleet.IsDue(now)) ask(Get("/api/fleets/me"));
    if (readSkills.IsDue(now)) ask(Get("/api/skills"));
}

}
