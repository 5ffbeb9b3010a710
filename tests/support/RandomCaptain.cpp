#include "support/RandomCaptain.h"

#include "engine/core/Guid.h"
#include "online/backend/BackendRequest.h"
#include "online/backend/records/EconomyRecords.h"
#include "social/rules/ChatChannel.h"

namespace Galeborne::Testing {

using namespace Online;

namespace {

constexpr float GunRange = 13;
constexpr int MapChannel = static_cast<int>(Social::ChatChannel::Map);
constexpr std::string_view TrialLine = "Duyan var mı?";
constexpr const char* Products[] = {"iron", "chain", "healing", "powder", "cebe", "cannon_0"};
constexpr const char* Regions[] = {"3/1", "3/2", "4/1"};

}

RandomCaptain::RandomCaptain(std::string accessToken, CaptainOptions options, uint64_t seed)
    : accessToken(std::move(accessToken)), options(std::move(options)), random(seed) {
    this->options.record = false;
}

WorldState RandomCaptain::Berth(int number) {
    const auto offset = static_cast<float>(number % 16);
    if (number % 3 == 2) return {"3/1", 15 * offset - 120, 0.52f, 40 * float(number % 5) - 100, 0, 1};
    return {"3/1", 150 + offset, 0.52f, 174, 0, 0.002f};
}

ScriptedCaptain* RandomCaptain::Session() const {
    return session && session->IsActive() && session->IsInitialized() ? session.get() : nullptr;
}

void RandomCaptain::Update() {
    if (formerSession) formerSession->Update();
    if (session) session->Update();
    if (options.clock() < nextAction) return;
    nextAction = options.clock() + random.Float(0.8f, 1.4f);

    if (!session || !session->IsActive())
        Connect();
    else if (Session())
        Act();
}

void RandomCaptain::Connect() {
    session = std::make_unique<ScriptedCaptain>(accessToken, options);
    session->onReply = [this](const ScriptedCaptain::Reply& reply) { Hear(reply); };
    barrels.clear();
    if (trial) trial->start.reset();
}

void RandomCaptain::Leave() {
    if (session) session->Disconnect();
}

void RandomCaptain::Vanish() {
    session.reset();
    formerSession.reset();
}

void RandomCaptain::SignInAgain() {
    formerSession = std::move(session);
    Connect();
}

void RandomCaptain::Hear(const ScriptedCaptain::Reply& reply) {
    if (const auto* snapshot = std::get_if<TargetPearlSnapshot>(&reply)) barrels = snapshot->positions;
    if (!trial || !Session()) return;
    if (std::holds_alternative<TargetRespawned>(reply)) trial->start.reset();
    if (const auto* line = std::get_if<TargetChat>(&reply))
        trial->heard |= line->text == TrialLine && line->sender == session->State().captainName;
}

void RandomCaptain::Act() {
    if (session->State().normalizedHealth <= 0) return session->Send(CmdRequestRespawn{});
    if (trial) return ContinueTrial();
    if (random.Int(0, 3) == 0) return Dabble();
    if (Fight()) return;

    const auto distance = [&](Vec3 point) { return Math::FlatDistance(point, session->Position()); };
    session->Send(CmdSetDestination{barrels.empty() ? Anywhere() : std::ranges::min(barrels, {}, distance)});
}

bool RandomCaptain::Fight() {
    const auto inRange = [&](Net::NetId id) {
        return id != session->ShipId() && Math::FlatDistance(session->PositionOf(id), session->Position()) < GunRange;
    };
    const int ammunition = random.Int(0, 6);
    const bool powder = random.Int(0, 2) == 0;
    for (const auto& [id, state] : session->captains) {
        if (!inRange(id) || state.normalizedHealth <= 0 || random.Int(0, 3) == 0) continue;
        session->Send(CmdRequestBroadside{id, ammunition, powder});
        return true;
    }
    for (const auto& [id, state] : session->npcs) {
        if (!inRange(id) || state.sunk) continue;
        session->Send(CmdRequestNpcBroadside{id, ammunition, powder});
        session->Send(CmdRequestBoarding{id});
        return true;
    }
    return false;
}

void RandomCaptain::Dabble() {
    const auto& [otherShip, other] =
        *std::next(session->captains.begin(), random.Int(0, int(session->captains.size())));
    switch (random.Int(0, 20)) {
    case 0: return session->Send(CmdSetCebeActive{random.Int(0, 2) == 0});
    case 1: return session->Send(CmdToggleNormalRepair{});
    case 2: return session->Send(CmdRefreshUpgrades{});
    case 3: return session->Send(CmdRefreshQuest{});
    case 4: return session->Send(CmdRefreshFleet{});
    case 5: return session->Send(CmdChangeMap{Regions[random.Int(0, std::size(Regions))]});
    case 6: return session->Send(CmdEnterBonusMap{"green"});
    case 7: return session->Send(CmdEnterTutorial{});
    case 8: return session->Send(CmdRequestTutorialTarget{});
    case 9: return session->Send(CmdCreateGroup{});
    case 10: return session->Send(CmdInviteGroup{otherShip});
    case 11: return session->Send(CmdRespondGroupInvite{true});
    case 12: return session->Send(CmdLeaveGroup{});
    case 13: return session->Send(CmdTowerSnapshot{});
    case 14: return session->Send(CmdSendChat{random.Int(0, 6), "Selam!", other.captainName});
    case 15:
    case 16: return Buy();
    default: session->Send(CmdExitBonusMap{}); return session->Send(CmdExitTutorial{});
    }
}

void RandomCaptain::Buy() {
    using namespace BackendRequest;
    const PurchaseBody order{Guid::NewText(), Products[random.Int(0, std::size(Products))]};
    Http::Begin(WithBearer(Post("/api/economy/purchase", order), accessToken));
}

void RandomCaptain::BeginTrial() {
    trial = Trial{};
}

void RandomCaptain::ContinueTrial() {
    if (!trial->start) trial->start = session->Position();
    trial->sailed |= Math::FlatDistance(*trial->start, session->Position()) > 2;
    if (!trial->sailed) session->Send(CmdSetDestination{Anywhere()});
    if (!trial->heard && random.Int(0, 2) == 0) session->Send(CmdSendChat{MapChannel, std::string(TrialLine), ""});
}

Vec3 RandomCaptain::Anywhere() {
    return {random.Float(-178, 178), 0, random.Float(-178, 178)};
}

}
