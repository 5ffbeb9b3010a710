/*
 * Carries a captain through a bonus map run: Enter spends a map and opens the run, CompleteWave
 * pays a wave and moves on, and Abandon closes the run early. The three share one stored
 * BonusMapState, whose run id ties later requests to the run they belong to and whose wave is the
 * one to be fought next. Enter and CompleteWave answer through WithRecords, which reads the stored
 * records after the change.
 */
#include "local_backend/routes/BonusMaps.h"

#include "engine/core/Guid.h"
#include "local_backend/Stock.h"

#include <fmt/format.h>

namespace Galeborne::LocalBackend::BonusMaps {

using namespace Online;
using Quests::BonusMapKind;
using Quests::BonusMapRules;

namespace {

// Green is also the fallback for a kind that is neither red nor blue, so a new colour needs its
// own branch here.
const Tuning::WaveReward& RewardOf(const BonusMapKind& kind) {
    if (kind.color == BonusMapRules::Red.color) return Tuning::RedWave;
    return kind.color == BonusMapRules::Blue.color ? Tuning::BlueWave : Tuning::GreenWave;
}

BonusMapResponse WithRecords(BonusMapResponse response, const Captain& captain) {
    response.state = captain.Load<BonusMapState>();
    response.inventory = captain.Load<InventoryState>();
    response.economy = captain.Balance();
    return response;
}

// Gold and experience grow with the wave, while pearls and items stay the same: at 100 gold a
// wave, wave 3 pays 300. It has no guard against paying twice; the Once in CompleteWave provides
// that.
BonusMapResponse PayWave(Captain& captain, const BonusMapKind& kind, int wave) {
    const Tuning::WaveReward& reward = RewardOf(kind);
    const BonusMapResponse paid{
        .rewardGold = reward.gold * wave, .rewardPearls = reward.pearls, .rewardXp = reward.experience * wave};
    captain.Book({.category = Category::Loot,
                  .title = "Bonus harita dalgası",
                  .details = fmt::format("{} HARİTA  •  {}/{}", kind.displayName, wave, kind.waves),
                  .gold = paid.rewardGold,
                  .pearls = paid.rewardPearls,
                  .experience = paid.rewardXp});
    captain.Receive({.iron = reward.iron,
                     .chain = reward.chain,
                     .admiral = reward.admiral,
                     .dragonFire = reward.dragonFire,
                     .healing = reward.healing,
                     .repairKits = reward.repairKits});
    return paid;
}

}

BonusMapResponse Enter(Call& call) {
    const auto body = call.Body<BonusMapEnterBody>();
    RequireValid(BonusMapRules::IsColor(body.color));
    const BonusMapKind& kind = BonusMapRules::For(body.color);
    Captain& captain = call.Player();
    Require(captain.Level() >= kind.requiredLevel, Conflict, "Bu harita için seviyen yetersiz.");

    // An open run goes on at no cost: the answer to the entry that paid for it may have been lost.
    if (const auto run = captain.Load<BonusMapState>(); run.active) {
        Require(run.color == body.color, Conflict, "Önce aktif haritayı tamamla.");
        return WithRecords({}, captain);
    }
    auto inventory = captain.Load<InventoryState>();
    // A reference into the local inventory, so the decrement reaches the record that is saved
    // next.
    int32_t& maps = Stock::Maps(inventory, kind);
    Require(maps > 0, Conflict, "Bu renkte haritan yok.");
    --maps;
    captain.Save(inventory);
    // A fresh run id for each run keeps its wave keys apart from those of earlier runs, which
    // would otherwise count as already paid.
    captain.Save(BonusMapState{.color = body.color, .runId = Guid::NewText(), .wave = 1, .active = true});
    return WithRecords({}, captain);
}

BonusMapResponse CompleteWave(Call& call) {
    const auto body = call.Body<BonusMapWaveBody>();
    Captain& captain = call.Player();
    auto run = captain.Load<BonusMapState>();
    Require(!run.runId.empty() && run.runId == body.runId, Conflict, "Bu bonus harita artık açık değil.");
    // Earlier waves are let through because they may be retries, which Once answers from memory. A
    // wave beyond the current one is refused, so none can be skipped.
    RequireRange(body.wave, 1, run.wave);

    // The game server has a wave fought again when its answer is lost, and then reports it under a new operation id.
    // So it is the run and the wave that make the operation.
    const auto pay = [&] {
        // Checked inside the step and not before it: the last wave closes the run, and a retry of
        // that wave must still get its answer. An unpaid wave of an abandoned run is refused here.
        Require(run.active, Conflict, "Bu bonus harita artık açık değil.");
        const BonusMapKind& kind = BonusMapRules::For(run.color);
        // In a run of 5 waves, finishing wave 4 sets the wave to 5. Finishing wave 5 ends the run
        // and leaves the wave at 5, so a retry still passes the range check above.
        run.active = run.wave < kind.waves;
        if (run.active) ++run.wave;
        captain.Save(run);
        return PayWave(captain, kind, body.wave);
    };
    // A wave may be fought again at any time while its run lasts.
    const BonusMapResponse paid =
        captain.Once("wave", fmt::format("{}/{}", run.runId, body.wave), pay, Remember::WhileRetried);
    return WithRecords(paid, captain);
}

// Succeeds even if nothing was open, so it can be repeated. The run id must match, or a late
// request could close a newer run. The spent map is not given back.
SuccessResponse Abandon(Call& call) {
    const auto body = call.Body<BonusMapAbandonBody>();
    if (auto run = call.Player().Load<BonusMapState>(); run.active && run.runId == body.runId) {
        run.active = false;
        call.Player().Save(run);
    }
    return {true};
}

}
