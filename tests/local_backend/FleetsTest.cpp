/*
 * Drives the fleet routes of the local backend through the game's own API calls, and through raw
 * requests where a caller would not normally produce the input. The fixture's constructor founds
 * one fleet for Rauf, and its helpers bring other captains to the state a test needs: registered,
 * applied, accepted, ranked. Who acts is decided by the session begun last, so the order of helper
 * calls matters: a request made after a helper runs as whoever that helper left in session.
 * Refusals are compared by their Turkish message where two rules could answer alike.
 */
#include "local_backend/BackendFixture.h"
#include "online/backend/records/ReportRecords.h"
#include "social/rules/FleetRules.h"

namespace Galeborne::LocalBackend {
namespace {

using namespace Online;

/// Rauf has founded the fleet "Kartallar".
class BackendFleets : public Testing::BackendFixture {
protected:
    // Runs before each test body and leaves Rauf with 1000 gold, the sum later checks start from.
    // The name is sent with spaces around it and the tag in lower case, while the tests expect
    // "Kartallar" and "KRT", so trimming and upper-casing are covered here. The value() call makes
    // a failed founding throw at once instead of leaving an empty fleetId for the tests to stumble
    // over.
    BackendFleets() {
        Endow(rauf);
        fleetId = Await(Api::CreateFleetAsync(" Kartallar ", "krt", "", 3)).Fleet.value().fleetId;
    }

    // Gives a captain what founding demands, level 3 and enough gold. The operator commands find
    // the captain by nickname, so he must be registered first. No session is begun here, so the
    // current actor stays the same.
    void Endow(const AuthResult& captain) {
        backend.Operate({"set-level", captain.Nickname, "3"});
        backend.Operate({"grant", captain.Nickname, "gold", "6000"});
    }

    // Begins the actor's session and leaves it open, so calls after Act run as that actor until
    // another session begins. Without a target the request carries the empty PlayerId of a default
    // AuthResult. The fixed false at the end is the setting for open applications, so the action
    // "applications" sent from here closes the fleet to newcomers.
    FleetResult Act(const AuthResult& actor, std::string action, const AuthResult& target = {}, int rank = 0) {
        GameSession::Begin(actor);
        return Await(Api::MutateFleetAsync(std::move(action), target.PlayerId, rank, false));
    }

    // Registers a captain whose application to Rauf's fleet stays pending. The session is left
    // with the new captain, so a test that wants to go on as Rauf has to begin his session again
    // or go through Act.
    AuthResult Applicant(const std::string& name) {
        const AuthResult captain = backend.Register(name);
        GameSession::Begin(captain);
        EXPECT_TRUE(Await(Api::ApplyFleetAsync(fleetId, "Selam")).Success);
        return captain;
    }

    // Takes a captain the whole way into the fleet: apply, accept, then set the rank. Acceptance
    // has to come first, since a rank can be given only to a member. The last Act is Rauf's, so on
    // return the session is his.
    AuthResult Member(const std::string& name, int rank) {
        const AuthResult captain = Applicant(name);
        EXPECT_TRUE(Act(rauf, "accept", captain).Success);
        EXPECT_TRUE(Act(rauf, "rank", captain, rank).Success);
        return captain;
    }

    // Id of Rauf's fleet, set once in the constructor; the applications and the raw requests name
    // the fleet by it.
    std::string fleetId;
};

TEST_F(BackendFleets, FoundingChargesOnceAndNeedsALevelAFreeNameAndTheGold) {
    // The founding request is sent a second time and must answer with the balance after one
    // charge: 1000 left of the granted 6000. A second charge would show as another sum or as a
    // refusal without an economy.
    EXPECT_EQ(Json::Read<FleetMutationResponse>(Repeat().body)->economy->gold, 1000);
    EXPECT_EQ(Await(Api::CreateFleetAsync("İkinci", "IKI", "", 0)).Message, "Zaten bir filodasın.");
    EXPECT_EQ(Await(Api::DonateFleetAsync("gold", 400)).Fleet->treasuryGold, 400);
    EXPECT_FALSE(Await(Api::DonateFleetAsync("pearls", 26)).Success);
    EXPECT_EQ(Read<RankingPage>("/api/rankings?category=fleets").entries->at(0).score, 1000);

    // Mara meets the refusals one at a time, and each step removes just the cause before it. She
    // has too little gold throughout, so the level, name and tag messages also show that those
    // rules are tested before the price.
    GameSession::Begin(backend.Register("Mara"));
    EXPECT_EQ(Await(Api::CreateFleetAsync("Martılar", "MRT", "", 0)).Message, "Filo kurmak için seviye 3 gerekli.");
    backend.Operate({"set-level", "Mara", "3"});
    // The tag MRT is free, so only the name can be the cause: "KARTALLAR" collides with
    // "Kartallar" because case does not count. The next line turns it round, with a free name and
    // a taken tag.
    EXPECT_EQ(Await(Api::CreateFleetAsync("KARTALLAR", "MRT", "", 0)).Message, "Bu filo adı zaten kullanılıyor.");
    EXPECT_EQ(Await(Api::CreateFleetAsync("Martılar", "KRT", "", 0)).Message, "Bu filo etiketi zaten kullanılıyor.");
    EXPECT_EQ(Await(Api::CreateFleetAsync("Martılar", "MRT", "", 0)).Message, "Yeterli altının yok.");
    // An empty search text matches all fleets, so a size of 1 also proves that Mara's four refused
    // foundings left nothing behind.
    EXPECT_EQ(Await(Api::SearchFleetsAsync(""))->size(), 1U);
    // "artal" stands in the middle of "Kartallar", so the search looks for a part of the name and
    // not just its beginning.
    EXPECT_EQ(Await(Api::SearchFleetsAsync("artal"))->at(0).tag, "KRT");
    // A percent sign is searched for as an ordinary character. Were it passed on as an SQL
    // wildcard, it would match Kartallar and the list would not be empty.
    EXPECT_TRUE(Await(Api::SearchFleetsAsync("%"))->empty());
}

TEST_F(BackendFleets, EachActionNeedsItsRank) {
    // Ranks rise from 1 for the veteran to 3 for the vice, with the founder above them. The
    // applicant stays pending and the stranger never applies, so the table has a captain in each
    // position.
    const AuthResult veteran = Member("Kıdemli", 1), officer = Member("Subay", 2), vice = Member("Yardımcı", 3);
    const AuthResult applicant = Applicant("Aday"), stranger = backend.Register("Yabancı");
    // The rows run in order against one fleet and build on each other. The applicant is accepted
    // in the fourth row, which is why the officer's kick after it is refused for rank and the
    // vice's kick succeeds. The officer leaves near the end, so a new row that needs him must
    // stand before that one.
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
    // Rank 3 is the highest that can be handed out; 4 is refused even from the founder to a
    // present member.
    EXPECT_FALSE(Act(rauf, "rank", vice, 4).Success);

    GameSession::Begin(veteran);
    EXPECT_FALSE(Await(Api::EditFleetAsync("a", "b")).Success);
    // The vice can still edit, so the refused rank change above did not cost him his own rank.
    GameSession::Begin(vice);
    EXPECT_EQ(Await(Api::EditFleetAsync("a", "b")).Fleet->announcement, "b");
    // Applications were closed by the vice's allowed "applications" row, so the stranger is turned
    // away for that reason and not for lack of room.
    GameSession::Begin(stranger);
    EXPECT_EQ(Await(Api::ApplyFleetAsync(fleetId, "")).Message, "Bu filo başvuru kabul etmiyor.");

    // Disbanding still answers with the fleet, now marked inactive, and it frees the members: the
    // vice's fleet id is empty afterwards although he never left himself.
    EXPECT_FALSE(Act(rauf, "disband").Fleet->active);
    EXPECT_EQ(Await(Api::GetServerFleetAsync(vice.PlayerId))->fleetId, "");
}

TEST_F(BackendFleets, AnApplicationWaitsUntilThereIsRoomOrItIsWithdrawn) {
    // The application is made while there is still room, so that it is already waiting when the
    // fleet fills up.
    const AuthResult late = Applicant("Geç");
    AuthResult member;
    // Numbers 1 to 29 add 29 members to the founder, which makes 30, a full fleet. After the loop,
    // member holds the last one, of rank 0.
    for (int number = 1; number < 30; ++number) member = Member("Tayfa" + std::to_string(number), 0);
    EXPECT_EQ(Act(rauf, "accept", late).Message, "Filo dolu.");
    // The refused acceptance must not use up the application. Act left the session with Rauf, who
    // sees it still first in the list; the next line reads the fleet for a plain member, who is
    // shown no applications.
    EXPECT_EQ(Await(Api::GetFleetAsync())->applications.at(0).message, "Selam");
    EXPECT_TRUE(Await(Api::GetServerFleetAsync(member.PlayerId))->applications.empty());

    GameSession::Begin(backend.Register("Sonra"));
    EXPECT_EQ(Await(Api::ApplyFleetAsync(fleetId, "")).Message, "Filo dolu.");
    GameSession::Begin(late);
    EXPECT_EQ(Await(Api::GetOwnFleetApplicationsAsync())->at(0).name, "Kartallar");
    // The first withdrawal removes the application, so the second finds nothing and fails.
    EXPECT_TRUE(Await(Api::WithdrawFleetApplicationAsync(fleetId)).Success);
    EXPECT_FALSE(Await(Api::WithdrawFleetApplicationAsync(fleetId)).Success);
}

TEST_F(BackendFleets, RefusalsLeaveEveryFleetAsItWas) {
    const AuthResult sailor = Member("Tayfa", 0);
    const AuthResult mara = backend.Register("Mara");
    Endow(mara);
    GameSession::Begin(mara);
    const std::string other = Await(Api::CreateFleetAsync("Martılar", "MRT", "", 0)).Fleet.value().fleetId;
    const AuthResult rival = backend.Register("Rakip");
    GameSession::Begin(rival);
    // The rival joins Mara's fleet and two more captains wait at its door. Rauf's requests below
    // name these people to show that a founder's rights end at his own fleet.
    EXPECT_TRUE(Await(Api::ApplyFleetAsync(other, "")).Success);
    EXPECT_TRUE(Act(mara, "accept", rival).Success);
    std::vector<AuthResult> rivalApplicants;
    for (const std::string name : {"Başvuran", "İstekli"}) {
        rivalApplicants.push_back(backend.Register(name));
        GameSession::Begin(rivalApplicants.back());
        EXPECT_TRUE(Await(Api::ApplyFleetAsync(other, "")).Success);
    }
    // One character over the limit, so the length check is tested right at its edge. Beware of the
    // two names: tooLong is the text that is sent, TooLong the message expected back.
    const std::string tooLong(Social::FleetRules::MaximumTextLength + 1, 'a');
    const std::string_view TooLong = Social::FleetRules::TextTooLong;

    // Rauf is a founder with every right in his fleet, so these refusals cannot come from a lack
    // of rank. Each row spoils one thing: the rank -1 goes to a real member, while the rank 1 is
    // valid but goes to a member of the other fleet. The two waiting applicants do exist, yet only
    // for Mara's fleet, hence NotFound. Bodies are written without their outer braces.
    GameSession::Begin(rauf);
    const Refused members[] = {
        {"POST", "/api/fleets/mutate", R"("action":"accept","targetPlayerId":"00000000-0000-0000-0000-000000000009")",
         NotFound, "Başvuru bulunamadı."},
        {"POST", "/api/fleets/mutate",
         fmt::format(R"("action":"rank","targetPlayerId":"{}","rank":-1)", sailor.PlayerId), BadRequest},
        {"POST", "/api/fleets/mutate", fmt::format(R"("action":"rank","targetPlayerId":"{}","rank":1)", rival.PlayerId),
         NotFound, "Bu kaptan filonun üyesi değil."},
        {"POST", "/api/fleets/mutate", fmt::format(R"("action":"kick","targetPlayerId":"{}")", rival.PlayerId),
         NotFound, "Bu kaptan filonun üyesi değil."},
        {"POST", "/api/fleets/mutate",
         fmt::format(R"("action":"accept","targetPlayerId":"{}")", rivalApplicants[0].PlayerId), NotFound,
         "Başvuru bulunamadı."},
        {"POST", "/api/fleets/mutate",
         fmt::format(R"("action":"reject","targetPlayerId":"{}")", rivalApplicants[1].PlayerId), NotFound,
         "Başvuru bulunamadı."},
        {"POST", "/api/fleets/mutate", R"("action":"promote","applicationsOpen":false)", BadRequest},
        {"POST", "/api/fleets/donate", R"("currency":"gold","amount":0)", BadRequest},
        {"POST", "/api/fleets/donate", R"("currency":"gold","amount":-500)", BadRequest},
        {"POST", "/api/fleets/donate", R"("currency":"rum","amount":5)", BadRequest},
        {"POST", "/api/fleets/edit", fmt::format(R"("description":"{}","announcement":"")", tooLong), BadRequest,
         TooLong},
        {"POST", "/api/fleets/edit", fmt::format(R"("description":"","announcement":"{}")", tooLong), BadRequest,
         TooLong},
        {"POST", "/api/fleets/apply", fmt::format(R"("fleetId":"{}","message":"")", other), Conflict,
         "Zaten bir filodasın."},
    };
    ExpectRefused(members);

    // Endowed with level and gold and in no fleet, so those rules cannot refuse the foundings
    // below before the faulty field does.
    const AuthResult stranger = backend.Register("Yabancı");
    Endow(stranger);
    GameSession::Begin(stranger);
    const Refused strangers[] = {
        {"POST", "/api/fleets/apply", fmt::format(R"("fleetId":"{}","message":"{}")", fleetId, tooLong), BadRequest,
         TooLong},
        {"POST", "/api/fleets/apply", R"("fleetId":"nowhere","message":"")", NotFound, "Filo bulunamadı."},
        {"POST", "/api/fleets", R"("name":"Ye\u0007ni","tag":"YNI","description":"","emblemIndex":0)", BadRequest},
        {"POST", "/api/fleets", fmt::format(R"("name":"Yeni","tag":"YNI","description":"{}","emblemIndex":0)", tooLong),
         BadRequest, TooLong},
        {"POST", "/api/fleets", R"("name":"Yeni","tag":"YNI","description":"","emblemIndex":12)", BadRequest},
        {"POST", "/api/fleets", R"("name":"Yeni","tag":"YNI","description":"","emblemIndex":-1)", BadRequest},
    };
    ExpectRefused(strangers);
}

TEST_F(BackendFleets, ATreasuryThatWouldOverflowTakesNothing) {
    // With the 1000 left from the founding, Rauf now holds 3,000,001,000 gold, more than a signed
    // 32-bit number can carry.
    for (int grant = 0; grant < 3; ++grant) backend.Operate({"grant", "Rauf", "gold", "1000000000"});
    EXPECT_TRUE(Await(Api::DonateFleetAsync("gold", 2'000'000'000)).Success);
    const int64_t gold = Wallet().gold;
    // 2,000,000,000 and 200,000,000 make 2,200,000,000, past the signed 32-bit limit of
    // 2,147,483,647. Rauf still has over a billion, so the refusal is about the treasury and not
    // his purse, which must keep the same balance.
    EXPECT_EQ(Await(Api::DonateFleetAsync("gold", 200'000'000)).Message, "Filo kasası dolu.");
    EXPECT_EQ(Wallet().gold, gold);
}

TEST_F(BackendFleets, ARepeatedFleetActionIsAppliedOnce) {
    const AuthResult late = Applicant("Geç");
    EXPECT_TRUE(Act(rauf, "accept", late).Success);
    EXPECT_EQ(Repeat().status, Ok) << "the applicant was accepted, whatever the answer that was lost";

    // Act left Rauf in session, so he is the one who donates. After the repeat the treasury must
    // hold 300 and not 600.
    EXPECT_TRUE(Await(Api::DonateFleetAsync("gold", 300)).Success);
    Repeat();
    EXPECT_EQ(Await(Api::GetFleetAsync())->treasuryGold, 300);

    // Rank 3 lets the second captain edit as well, so that a newer edit by someone else can come
    // between Rauf's edit and its late copy.
    EXPECT_TRUE(Act(rauf, "rank", late, 3).Success);
    EXPECT_TRUE(Await(Api::EditFleetAsync("eski", "eski")).Success);
    // Copied before the next edit is sent, since sent.back() would then be that newer request.
    const Http::Request lost = http->sent.back()->request;
    GameSession::Begin(late);
    EXPECT_TRUE(Await(Api::EditFleetAsync("yeni", "yeni")).Success);
    // Delivers Rauf's old edit after the newer one. Applied again, it would bring "eski" back over
    // "yeni".
    backend.Answer(lost);
    EXPECT_EQ(Await(Api::GetFleetAsync())->announcement, "yeni") << "an edit that arrived late a second time";
}

TEST_F(BackendFleets, ApplicationsAreBoundedAndEndWithJoiningAFleet) {
    std::vector<std::string> fleets = {fleetId};
    // Founds as many fleets as one captain may apply to. With Rauf's there is then one more than
    // the limit. Names and tags come from a letter, "Filo AAA" with AAA first and "Filo BBB" with
    // BBB next, so none collide.
    for (int founder = 0; founder < Tuning::ApplicationsPerCaptain; ++founder) {
        const AuthResult captain = backend.Register("Kurucu" + std::to_string(founder));
        Endow(captain);
        GameSession::Begin(captain);
        const std::string tag(3, static_cast<char>('A' + founder));
        fleets.push_back(Await(Api::CreateFleetAsync("Filo " + tag, tag, "", 0)).Fleet.value().fleetId);
    }
    const AuthResult rover = backend.Register("Gezgin");
    GameSession::Begin(rover);
    // Stops one short of the end: the rover uses up his limit on all fleets but the last, which is
    // kept for the application that must be refused.
    for (size_t fleet = 0; fleet + 1 < fleets.size(); ++fleet)
        EXPECT_TRUE(Await(Api::ApplyFleetAsync(fleets[fleet], "")).Success);
    EXPECT_EQ(Await(Api::ApplyFleetAsync(fleets.back(), "")).Message, "Çok fazla bekleyen başvurun var.");
    EXPECT_EQ(Await(Api::GetOwnFleetApplicationsAsync())->size(), size_t{Tuning::ApplicationsPerCaptain});
    EXPECT_TRUE(Act(rauf, "accept", rover).Success);
    GameSession::Begin(rover);
    EXPECT_TRUE(Await(Api::GetOwnFleetApplicationsAsync())->empty()) << "the other fleets' lists forget the member";

    // The loop runs one past the limit, so the last applicant is the one refused. The count comes
    // out right only if the rover's application to fleets[1] went when he joined Rauf's fleet;
    // left behind, it would take a place and the refusal would come one applicant early.
    for (int applicant = 0; applicant <= Tuning::ApplicationsPerFleet; ++applicant) {
        GameSession::Begin(backend.Register("Aday" + std::to_string(applicant)));
        EXPECT_EQ(Await(Api::ApplyFleetAsync(fleets[1], "")).Message, applicant < Tuning::ApplicationsPerFleet
                                                                          ? "Başvuru gönderildi."
                                                                          : "Bu filonun başvuru listesi dolu.");
    }

    // Act sends false for open applications, so this closes the fleet, and the search then leaves
    // it out although its name matches exactly.
    Act(rauf, "applications");
    EXPECT_TRUE(Await(Api::SearchFleetsAsync("Kartallar"))->empty()) << "a fleet that takes no applications";
}

}
}
