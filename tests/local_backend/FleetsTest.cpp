#include "local_backend/BackendFixture.h"
#include "online/backend/records/ReportRecords.h"

namespace Galeborne::LocalBackend {
namespace {

using namespace Online;

/// Rauf has founded the fleet "Kartallar".
class BackendFleets : public Testing::BackendFixture {
protected:
    BackendFleets() {
        Endow(rauf);
        fleetId = Await(Api::CreateFleetAsync(" Kartallar ", "krt", "", 3)).Fleet.value().fleetId;
    }

    void Endow(const AuthResult& captain) {
        backend.Operate({"set-level", captain.Nickname, "3"});
        backend.Operate({"grant", captain.Nickname, "gold", "6000"});
    }

    FleetResult Act(const AuthResult& actor, std::string action, const AuthResult& target = {}, int rank = 0) {
        GameSession::Begin(actor);
        return Await(Api::MutateFleetAsync(std::move(action), target.PlayerId, rank, false));
    }

    AuthResult Applicant(const std::string& name) {
        const AuthResult captain = backend.Register(name);
        GameSession::Begin(captain);
        EXPECT_TRUE(Await(Api::ApplyFleetAsync(fleetId, "Selam")).Success);
        return captain;
    }

    AuthResult Member(const std::string& name, int rank) {
        const AuthResult captain = Applicant(name);
        EXPECT_TRUE(Act(rauf, "accept", captain).Success);
        EXPECT_TRUE(Act(rauf, "rank", captain, rank).Success);
        return captain;
    }

    std::string fleetId;
};

TEST_F(BackendFleets, FoundingChargesOnceAndNeedsALevelAFreeNameAndTheGold) {
    EXPECT_EQ(Json::Read<FleetMutationResponse>(Repeat().body)->economy->gold, 1000);
    EXPECT_EQ(Await(Api::CreateFleetAsync("İkinci", "IKI", "", 0)).Message, "Zaten bir filodasın.");
    EXPECT_EQ(Await(Api::DonateFleetAsync("gold", 400)).Fleet->treasuryGold, 400);
    EXPECT_FALSE(Await(Api::DonateFleetAsync("pearls", 26)).Success);
    EXPECT_EQ(Read<RankingPage>("/api/rankings?category=fleets").entries->at(0).score, 1000);

    GameSession::Begin(backend.Register("Mara"));
    EXPECT_EQ(Await(Api::CreateFleetAsync("Martılar", "MRT", "", 0)).Message, "Filo kurmak için seviye 3 gerekli.");
    backend.Operate({"set-level", "Mara", "3"});
    EXPECT_EQ(Await(Api::CreateFleetAsync("KARTALLAR", "MRT", "", 0)).Message, "Bu filo adı zaten kullanılıyor.");
    EXPECT_EQ(Await(Api::CreateFleetAsync("Martılar", "KRT", "", 0)).Message, "Bu filo etiketi zaten kullanılıyor.");
    EXPECT_EQ(Await(Api::CreateFleetAsync("Martılar", "MRT", "", 0)).Message, "Yeterli altının yok.");
    EXPECT_EQ(Await(Api::SearchFleetsAsync(""))->size(), 1U);
    EXPECT_EQ(Await(Api::SearchFleetsAsync("artal"))->at(0).tag, "KRT");
    EXPECT_TRUE(Await(Api::SearchFleetsAsync("%"))->empty());
}

TEST_F(BackendFleets, EachActionNeedsItsRank) {
    const AuthResult veteran = Member("Kıdemli", 1), officer = Member("Subay", 2), vice = Member("Yardımcı", 3);
    const AuthResult applicant = Applicant("Aday"), stranger = backend.Register("Yabancı");
    const struct {
        AuthResult actor;
        std::string action;
        AuthResult target;
        bool allowed;
    } cases[] = {
        {stranger, "accept", applicant, false},
        {veteran, "accept", applicant, false},
        {officer, "accept", stranger, false},
        {officer, "accept", applicant, true},
        {officer, "kick", applicant, false},
        {vice, "kick", rauf, false},
        {vice, "kick", vice, false},
        {rauf, "kick", stranger, false},
        {vice, "kick", applicant, true},
        {vice, "rank", veteran, false},
        {rauf, "rank", rauf, false},
        {officer, "applications", {}, false},
        {vice, "applications", {}, true},
        {rauf, "leave", {}, false},
        {officer, "leave", {}, true},
        {vice, "disband", {}, false},
    };
    for (const auto& [actor, action, target, allowed] : cases)
        EXPECT_EQ(Act(actor, action, target).Success, allowed)
            << actor.Nickname << ' ' << action << ' ' << target.Nickname;
    EXPECT_FALSE(Act(rauf, "rank", vice, 4).Success);

    GameSession::Begin(veteran);
    EXPECT_FALSE(Await(Api::EditFleetAsync("a", "b")).Success);
    GameSession::Begin(vice);
    EXPECT_EQ(Await(Api::EditFleetAsync("a", "b")).Fleet->announcement, "b");
    GameSession::Begin(stranger);
    EXPECT_EQ(Await(Api::ApplyFleetAsync(fleetId, "")).Message, "Bu filo başvuru kabul etmiyor.");

    EXPECT_FALSE(Act(rauf, "disband").Fleet->active);
    EXPECT_EQ(Await(Api::GetServerFleetAsync(vice.PlayerId))->fleetId, "");
}

TEST_F(BackendFleets, AnApplicationWaitsUntilThereIsRoomOrItIsWithdrawn) {
    const AuthResult late = Applicant("Geç");
    AuthResult member;
    for (int number = 1; number < 30; ++number) member = Member("Tayfa" + std::to_string(number), 0);
    EXPECT_EQ(Act(rauf, "accept", late).Message, "Filo dolu.");
    EXPECT_EQ(Await(Api::GetFleetAsync())->applications.at(0).message, "Selam");
    EXPECT_TRUE(Await(Api::GetServerFleetAsync(member.PlayerId))->applications.empty());

    GameSession::Begin(late);
    EXPECT_EQ(Await(Api::GetOwnFleetApplicationsAsync())->at(0).name, "Kartallar");
    EXPECT_TRUE(Await(Api::WithdrawFleetApplicationAsync(fleetId)).Success);
    EXPECT_FALSE(Await(Api::WithdrawFleetApplicationAsync(fleetId)).Success);
}

}
}
