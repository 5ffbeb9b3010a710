/*
 * Sends chat and party commands from scripted captains to a running server scenario and checks
 * what each connection is told in return. Line builds a chat command, Do or Send issues it for a
 * captain, and Heard flattens the chat which that captain received into one text, so a single
 * comparison covers content, order and silence. The party tests look at the last reply of a type,
 * or at how many came. Where a test needs a certain fleet or a slow mute look-up, the backend's
 * answers are replaced or held first.
 */
#include "engine/text/Text.h"
#include "social/rules/ChatChannel.h"
#include "social/rules/ChatRateLimit.h"
#include "support/ServerScenario.h"

namespace Galeborne::Online {
namespace {

using Social::ChatChannel;
using Testing::ScriptedCaptain;
using AvatarSocial = Testing::ServerScenario;

CmdSendChat Line(ChatChannel channel, std::string text, std::string recipient = "") {
    return {static_cast<int>(channel), std::move(text), std::move(recipient)};
}

// Each line becomes sender:text with a closing bar, so two lines give "Rauf:all|Rauf:map|" and no
// chat gives an empty text. Server notices are chat lines too, under the sender SİSTEM, so a
// refusal shows up in the transcript.
std::string Heard(const ScriptedCaptain& captain) {
    std::string transcript;
    for (const TargetChat& line : captain.All<TargetChat>()) transcript += line.sender + ":" + line.text + "|";
    return transcript;
}

TEST_F(AvatarSocial, ALineReachesExactlyItsChannel) {
    ScriptedCaptain& rauf = Join("Rauf");
    ScriptedCaptain& mate = Join("Tayfa");
    const ScriptedCaptain& near = Join("Yakin");
    const ScriptedCaptain& far = Join("Uzak", {.map = "2/1"});
    Do(rauf, CmdInviteGroup{mate.ShipId()});
    Do(mate, CmdRespondGroupInvite{true});

    for (const CmdSendChat& line : {Line(ChatChannel::General, "<all>"), Line(ChatChannel::Map, "map"),
                                    Line(ChatChannel::Group, "party"), Line(ChatChannel::Private, "psst", "UZAK"),
                                    Line(ChatChannel::Fleet, "fleet"), Line(ChatChannel::System, "forged")})
        Do(rauf, line);
    // Angle brackets are stripped, so "<all>" arrives as "all". The private line finds Uzak on
    // another map although it was addressed to "UZAK", and the sender's own copy keeps the name as
    // typed. The forged System line leaves no trace with any of the four.
    EXPECT_EQ(Heard(rauf), "Rauf:all|Rauf:map|Rauf:party|→ UZAK:psst|SİSTEM:Aktif bir filon yok.|");
    EXPECT_EQ(Heard(mate), "Rauf:all|Rauf:map|Rauf:party|");
    EXPECT_EQ(Heard(near), "Rauf:all|Rauf:map|");
    EXPECT_EQ(Heard(far), "Rauf:all|Rauf:psst|");
}

TEST_F(AvatarSocial, ABurstCostsOneLookUpAndAMutedCaptainReachesNobody) {
    ScriptedCaptain& rauf = Join("Rauf");
    const ScriptedCaptain& listener = Join("Dinleyen");
    // No frames are run between the sends, so the lines pile up before a look-up can answer. One
    // moderation request serves them all, and the listener gets just the first line, "0".
    for (int i = 0; i < 50; ++i) rauf.Send(Line(ChatChannel::Map, std::to_string(i)));
    RunFor(4);
    EXPECT_EQ(http->Count("/moderation/"), 1);
    EXPECT_EQ(Heard(listener), "Rauf:0|");

    backend.Operate({"mute", "Rauf", "90", "spam"});
    // Rauf was already looked up before the mute, so this shows that the earlier answer does not
    // let him go on talking.
    Do(rauf, Line(ChatChannel::Map, "again"));
    EXPECT_EQ(rauf.Last<TargetChat>().text, "Susturuldun. Kalan süre: 2 saat · spam");
    EXPECT_EQ(Heard(listener), "Rauf:0|");
}

TEST_F(AvatarSocial, ALineThatSaysNothingOrCanReachNobodyIsRefused) {
    ScriptedCaptain& rauf = Join("Rauf");
    const ScriptedCaptain& listener = Join("Dinleyen");
    // Under fire, a ship stays at sea for a while after its captain has gone.
    ScriptedCaptain& gone = Join("Giden");
    ShipOf(gone).ServerApplyNpcDamage(100, 0);
    gone.Disconnect();
    Enlist("Yeni");
    ScriptedCaptain& unloaded = Connect("Yeni", {.initialize = false});
    // With initialize off, the captain is given a ship but is not loaded. Waiting for the ship's
    // id makes the next line test that state, not a connection that is still signing in.
    ASSERT_TRUE(RunUntil([&] { return unloaded.ShipId() != 0; }));

    Do(unloaded, Line(ChatChannel::General, "before my ship is loaded"));
    Do(rauf, Line(ChatChannel::General, "<>"));
    Do(rauf, Line(ChatChannel::Private, "to myself", "RAUF"));
    Do(rauf, Line(ChatChannel::Private, "still there?", "GIDEN"));
    // "<>" is empty once its brackets are gone and is dropped without a notice. The line to Giden
    // is echoed to its sender first and refused afterwards, although the ship is still afloat.
    EXPECT_EQ(Heard(rauf),
              "SİSTEM:Kendine özel mesaj gönderemezsin.|→ GIDEN:still there?|SİSTEM:Oyuncu çevrimiçi değil.|");
    EXPECT_EQ(Heard(listener), "");
    EXPECT_EQ(Heard(unloaded), "");
}

TEST_F(AvatarSocial, LinesWaitingForTheMuteLookUpAreCappedAtWhatTheRateLimitWouldPass) {
    ScriptedCaptain& rauf = Join("Rauf");
    // These answers are not released, so no line can be delivered. With a limit of n, the test
    // sends n + 3: n lines wait in silence and the 3 beyond them are refused at once.
    HoldAnswers("/moderation/");
    const int sent = static_cast<int>(Social::ChatRateLimit::LinesPerWindow) + 3;
    for (int i = 0; i < sent; ++i) rauf.Send(Line(ChatChannel::Map, std::to_string(i)));
    RunFor(1);
    EXPECT_EQ(Heard(rauf), "SİSTEM:Çok hızlı mesaj gönderiyorsun.|SİSTEM:Çok hızlı mesaj gönderiyorsun.|"
                           "SİSTEM:Çok hızlı mesaj gönderiyorsun.|");
}

TEST_F(AvatarSocial, AFleetLineFindsAFleetJoinedAtSea) {
    ScriptedCaptain& rauf = Join("Rauf");
    ScriptedCaptain& mate = Join("Tayfa");
    // Set after both have joined, so neither had this fleet on arrival. Tayfa asks for a refresh
    // but Rauf does not, so his membership has to be found when his fleet line is handled. A
    // nullopt leaves other requests to the usual backend.
    backend.interceptor = [](const Http::Request& request) -> std::optional<Http::Response> {
        if (!Text::Contains(request.url, "/server/fleets/")) return std::nullopt;
        return Http::Response{.status = 200, .body = R"({"active":true,"fleetId":"yeni","name":"Yeni","tag":"YNI"})"};
    };
    Do(mate, CmdRefreshFleet{});
    Do(rauf, Line(ChatChannel::Fleet, "welcome"));
    EXPECT_EQ(Heard(mate), "[YNI] Rauf:welcome|");
}

TEST_F(AvatarSocial, APartyPassesToItsEarliestMemberWhenTheLeaderGoes) {
    ScriptedCaptain& rauf = Join("Rauf");
    ScriptedCaptain& second = Join("Ikinci");
    ScriptedCaptain& third = Join("Ucuncu");
    Do(rauf, CmdInviteGroup{Join("Uzak", {.map = "2/1"}).ShipId()});
    EXPECT_EQ(rauf.Last<TargetGroupResult>().message, "Aynı haritadaki başka bir oyuncuyu seç.");
    // Each guest accepts before the next is invited, which fixes the order of joining: Ikinci,
    // then Ucuncu.
    for (ScriptedCaptain* guest : {&second, &third}) {
        Do(rauf, CmdInviteGroup{guest->ShipId()});
        EXPECT_EQ(guest->Last<TargetGroupInvite>().inviterName, "Rauf");
        Do(*guest, CmdRespondGroupInvite{true});
    }

    Kill(rauf);
    RunFor(47);
    EXPECT_EQ(third.Last<TargetSyncGroup>().leaderId, PlayerId("Ikinci"));
    EXPECT_EQ(third.Last<TargetSyncGroup>().names, (std::vector<std::string>{"Ikinci", "Ucuncu"}));
    // The captain who leaves is sent an empty member list, while the party lives on with a single
    // member.
    Do(third, CmdLeaveGroup{});
    EXPECT_TRUE(third.Last<TargetSyncGroup>().members.empty());
    EXPECT_EQ(second.Last<TargetSyncGroup>().members.size(), 1U);
}

TEST_F(AvatarSocial, AnInvitationGoesOnlyToAnotherLoadedCaptainOnTheSameSea) {
    ScriptedCaptain& rauf = Join("Rauf");
    ScriptedCaptain& gone = Join("Giden");
    ShipOf(gone).ServerApplyNpcDamage(100, 0);
    const Net::NetId goneShip = gone.ShipId();
    gone.Disconnect();
    Enlist("Yeni");
    ScriptedCaptain& unloaded = Connect("Yeni", {.initialize = false});
    ASSERT_TRUE(RunUntil([&] { return unloaded.ShipId() != 0; }));

    constexpr std::string_view pickAnother = "Aynı haritadaki başka bir oyuncuyu seç.";
    // An id that belongs to no ship has its own refusal. The other targets do exist but cannot be
    // invited: Rauf himself, a ship without its captain, a captain not yet loaded, and a pirate.
    const std::pair<Net::NetId, std::string_view> cases[] = {
        {987654, "Oyuncu artık bu haritada değil."},
        {rauf.ShipId(), pickAnother},
        {goneShip, pickAnother},
        {unloaded.ShipId(), pickAnother},
        {MoorPirate(rauf).NetworkId(), pickAnother},
    };
    for (const auto& [target, refusal] : cases) {
        Do(rauf, CmdInviteGroup{target});
        EXPECT_EQ(rauf.Last<TargetGroupResult>().message, refusal) << target;
    }
    EXPECT_EQ(rauf.Count<TargetGroupInvite>() + unloaded.Count<TargetGroupInvite>(), 0);
    EXPECT_EQ(rauf.Count<TargetSyncGroup>(), 0);

    Do(unloaded, CmdCreateGroup{});
    EXPECT_EQ(unloaded.Last<TargetGroupResult>().message, "Oyuncu oturumu hazır değil.");
    // No frames are run between these two commands, so the second comes too soon after the first.
    rauf.Send(CmdCreateGroup{});
    Do(rauf, CmdCreateGroup{});
    EXPECT_EQ(rauf.Last<TargetGroupResult>().message, "Lütfen bir an bekle.");
}

TEST_F(AvatarSocial, ARefusedPartyCommandChangesNoParty) {
    ScriptedCaptain& rauf = Join("Rauf");
    ScriptedCaptain& mate = Join("Tayfa");
    ScriptedCaptain& rival = Join("Rakip");
    ScriptedCaptain& loner = Join("Yalniz");
    Do(rauf, CmdInviteGroup{mate.ShipId()});
    Do(rival, CmdInviteGroup{mate.ShipId()});
    EXPECT_EQ(rival.Last<TargetGroupResult>().message, "Oyuncunun bekleyen bir daveti var.");
    EXPECT_EQ(mate.Last<TargetGroupInvite>().inviterName, "Rauf");
    EXPECT_EQ(mate.Count<TargetGroupInvite>(), 1);

    Do(loner, CmdRespondGroupInvite{true});
    EXPECT_EQ(loner.Last<TargetGroupResult>().message, "Geçerli bir davet yok.");
    // Leaving without a party is answered like a real departure, but no party state is sent.
    Do(loner, CmdLeaveGroup{});
    EXPECT_EQ(loner.Last<TargetGroupResult>().message, "Gruptan ayrıldın.");
    EXPECT_EQ(loner.Count<TargetSyncGroup>(), 0);
}

TEST_F(AvatarSocial, ACaptainWhoTakesTheShipBackIsToldOfItsParty) {
    ScriptedCaptain& rauf = Join("Rauf");
    ScriptedCaptain& mate = Join("Tayfa");
    Do(rauf, CmdInviteGroup{mate.ShipId()});
    Do(mate, CmdRespondGroupInvite{true});
    ShipOf(mate).ServerApplyNpcDamage(100, 0);
    mate.Disconnect();
    RunFor(2);

    const ScriptedCaptain& back = Rejoin("Tayfa");
    ASSERT_EQ(back.Count<TargetSyncGroup>(), 1);
    EXPECT_EQ(back.Last<TargetSyncGroup>().names, (std::vector<std::string>{"Rauf", "Tayfa"}));
}

TEST_F(AvatarSocial, AFleetRecordThatIsNotActiveIsNoFleet) {
    // Set before the join, so the first look-up already finds this record. Its name and tag are
    // filled in, which leaves the active flag as the reason to ignore it.
    backend.interceptor = [](const Http::Request& request) -> std::optional<Http::Response> {
        if (!Text::Contains(request.url, "/server/fleets/")) return std::nullopt;
        return Http::Response{.status = 200, .body = R"({"active":false,"fleetId":"gone","name":"Eski","tag":"ESK"})"};
    };
    ScriptedCaptain& rauf = Join("Rauf");
    Do(rauf, Line(ChatChannel::Fleet, "anyone?"));
    EXPECT_EQ(rauf.State().serverFleetTag, "");
    EXPECT_EQ(Heard(rauf), "SİSTEM:Aktif bir filon yok.|");
}

}
}
