/*
 * Finds, creates and changes captains in the database. A Captain is a light handle with a pointer
 * to its Context, which it must not outlive; wallet and documents are read afresh on each call.
 * Book changes the wallet, writes the ledger row and passes gained experience on to the weekly
 * score. Recall and Memorize keep the outcomes of operations by id, so that a caller can answer a
 * retry without doing the work twice.
 */
#include "local_backend/Captain.h"

#include "combat/rules/Saturate.h"
#include "combat/rules/StartingKit.h"
#include "engine/core/Guid.h"
#include "engine/text/Text.h"
#include "local_backend/Message.h"
#include "local_backend/Stock.h"
#include "world/rules/WorldMapTopology.h"

namespace Galeborne::LocalBackend {

using Combat::StartingKit;

namespace {

constexpr int64_t FirstPublicId = 100;
constexpr size_t MaximumOperationIdBytes = 64;
/// A stored database may hold more ids than a captain now keeps: each new id takes away this many of the oldest, so
/// that they go without a long deletion.
constexpr int64_t CrowdedOutPerOperation = 2;

}

// Reads the columns by position, so a query that feeds FromFirst must select id, guid, name and
// created_at in this order.
Captain::Captain(Context& context, const Rows& row)
    : context(&context), id(row.Int64(0)), playerId(row.Text(1)), name(row.Text(2)), createdAt{row.Int64(3)} {}

std::optional<Captain> Captain::FromFirst(Context& context, Rows rows) {
    if (!rows.Next()) return std::nullopt;
    return Captain(context, rows);
}

Captain Captain::Create(Context& context, std::string_view playerId, std::string_view name, std::string_view email,
                        std::string_view passwordHash) {
    // The id is one above the highest so far, or 100 in an empty table, where max gives NULL.
    context.database.Execute("INSERT INTO captains (id, guid, name, name_key, email_key, password_hash, created_at) "
                             "VALUES (coalesce((SELECT max(id) + 1 FROM captains), ?), ?, ?, ?, ?, ?, ?)",
                             FirstPublicId, playerId, name, KeyOf(name), KeyOf(email), passwordHash, context.now.ticks);
    // Read back by name to learn the id that the statement chose. The caller must have made sure
    // that the name is free.
    Captain captain = ByName(context, name).value();
    captain.Outfit();
    return captain;
}

void Captain::Outfit() {
    // The wallet must come first, because Book reads the balance, and that throws without one.
    context->database.Execute("INSERT INTO wallets (captain) VALUES (?)", id);
    Book({.category = Category::Loot,
          .title = "Denizlere hoş geldin",
          .details = "Başlangıç donanımı",
          .gold = StartingKit::Gold,
          .pearls = StartingKit::Pearls});

    Online::InventoryState inventory{.powder = StartingKit::Gunpowder, .cebe = StartingKit::Cebe};
    Combat::CannonBattery battery;
    battery.Add(StartingKit::Cannon, StartingKit::MountedCannons, StartingKit::MountedCannons);
    Stock::SetBattery(inventory, battery);
    Save(inventory);
    Save(Online::UpgradeState{.hull = 1, .cannon = 1, .gunnery = 1, .sail = 1, .repairCrew = 1});
    Online::CrewState crew;
    Stock::SetRoster(crew, {});
    Save(crew);
}

std::optional<Captain> Captain::ByPublicId(Context& context, int64_t publicId) {
    return FromFirst(context,
                     context.database.Query("SELECT id, guid, name, created_at FROM captains WHERE id = ?", publicId));
}

std::optional<Captain> Captain::ByPlayerId(Context& context, std::string_view playerId) {
    // Parsing and printing again brings the spellings of a GUID to one form before they are
    // compared.
    const auto guid = Guid::Parse(playerId);
    if (!guid) return std::nullopt;
    return FromFirst(context, context.database.Query("SELECT id, guid, name, created_at FROM captains WHERE guid = ?",
                                                     guid->ToString()));
}

std::optional<Captain> Captain::ByName(Context& context, std::string_view name) {
    return FromFirst(context, context.database.Query(
                                  "SELECT id, guid, name, created_at FROM captains WHERE name_key = ?", KeyOf(name)));
}

std::optional<Captain> Captain::Search(Context& context, std::string_view text) {
    // An id wins over a name: "100" finds the captain with that id, and a captain named "100" only
    // if there is none.
    if (const auto number = Text::ParseInt64(text))
        if (auto captain = ByPublicId(context, *number)) return captain;
    if (auto captain = ByPlayerId(context, text)) return captain;
    return ByName(context, text);
}

// Names and e-mail addresses are stored under this key, so a change here would no longer match the
// stored rows. "ışık", "işik" and "IŞIK" all become "IŞIK".
std::string Captain::KeyOf(std::string_view name) {
    // Turkish pairs i with İ and ı with I, other languages i with I: only one key for all four satisfies both.
    return Text::Replace(Text::Replace(Text::ToUpper(name), "İ", "I"), "ı", "I");
}

// Counts whole weeks from the first day: days 0 to 6 give 0 and day 7 gives 1, so a week turns at
// midnight UTC.
int64_t Captain::WeekOf(DateTime utc) {
    // The calendar's first day was a Monday.
    return utc.ticks / (7 * DateTime::TicksPerDay);
}

Online::EconomyBalance Captain::Balance() const {
    Rows row =
        context->database.Query("SELECT gold, pearls, revision, experience, level FROM wallets WHERE captain = ?", id);
    if (!row.Next()) throw DatabaseError("a captain has no wallet");
    return {row.Int64(0), row.Int64(1), row.Int64(2), row.Int(3), row.Int(4)};
}

void Captain::SetLevel(int32_t level, int32_t experience) {
    context->database.Execute("UPDATE wallets SET level = ?, experience = ?, revision = revision + 1 WHERE captain = ?",
                              level, experience, id);
}

// Amounts are signed, and a price is negative. Both checks come before the first write, so a
// refusal changes neither wallet nor ledger: with 100 gold, -150 is refused, while -100 leaves 0
// and passes.
void Captain::Book(const LedgerEntry& entry) {
    const Online::EconomyBalance before = Balance();
    Require(before.gold + entry.gold >= 0, Conflict, "Yeterli altının yok.");
    Require(before.pearls + entry.pearls >= 0, Conflict, "Yeterli incin yok.");
    // Gold and pearls are added by the statement, but experience is written as a finished sum, so
    // the balance has to come from the same transaction.
    context->database.Execute("UPDATE wallets SET gold = gold + ?, pearls = pearls + ?, experience = ?, revision = "
                              "revision + 1 WHERE captain = ?",
                              entry.gold, entry.pearls, Combat::AddSaturated(before.experience, entry.experience), id);

    // The id of a private instance means nothing to the reader.
    const std::string map = World::WorldMapTopology::IsValid(entry.map) ? entry.map : "";
    context->database.Execute(
        "INSERT INTO ledger (captain, at, category, title, details, map, gold, pearls, experience) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        id, context->now.ticks, entry.category, entry.title, entry.details, map, entry.gold, entry.pearls,
        entry.experience);
    // A loss of experience never lowers the weekly score.
    if (entry.experience > 0) AddScore({.experience = entry.experience});
}

void Captain::Receive(const Online::InventoryState& gain) {
    // Rewrites the whole inventory. A copy that the caller loaded earlier is stale afterwards, and
    // saving it would undo the gain.
    auto inventory = Load<Online::InventoryState>();
    Stock::Add(inventory, gain);
    Save(inventory);
}

void Captain::AddScore(const Score& score) {
    // The first score of a week inserts the row and later ones add to it: 12 kills and 3 more make
    // 15. The parameters are numbered because both halves use the same values.
    context->database.Execute(
        "INSERT INTO weekly_scores (week, captain, experience, npc_kills, pvp_points) VALUES (?1, ?2, ?3, ?4, ?5) "
        "ON CONFLICT DO UPDATE SET experience = experience + ?3, npc_kills = npc_kills + ?4, pvp_points = pvp_points + "
        "?5",
        WeekOf(context->now), id, score.experience, score.npcKills, score.pvpPoints);
}

std::string Captain::LoadDocument(std::string_view kind) const {
    return context->database.Text("SELECT json FROM documents WHERE captain = ? AND kind = ?", id, kind).value_or("");
}

void Captain::SaveDocument(std::string_view kind, std::string_view json) {
    context->database.Execute(
        "INSERT INTO documents (captain, kind, json) VALUES (?1, ?2, ?3) ON CONFLICT DO UPDATE SET json = ?3", id, kind,
        json);
}

std::optional<std::string> Captain::Recall(std::string_view kind, std::string_view operationId) const {
    // A blank or overlong id is refused, while none means that no outcome is remembered. The limit
    // counts bytes, so a letter such as ş takes two.
    RequireValid(!Text::IsBlank(operationId) && operationId.size() <= MaximumOperationIdBytes);
    return context->database.Text("SELECT outcome FROM operations WHERE captain = ? AND kind = ? AND id = ?", id, kind,
                                  operationId);
}

void Captain::Memorize(std::string_view kind, std::string_view operationId, std::string_view outcome,
                       Remember remember) {
    const bool retried = remember == Remember::WhileRetried;
    // An outcome kept WhileRetried bears the latest date there is, so the limit on their number is
    // what removes it here.
    const int64_t expiresAt = retried ? DateTime::MaxTicks : context->now.AddDays(Tuning::RoutineOperationDays).ticks;
    // Numbers run from 1 for each captain and kind, and tell the older of two operations even when
    // both fall on one tick.
    const int64_t sequence =
        context->database
            .Number("SELECT coalesce(max(sequence), 0) + 1 FROM operations WHERE captain = ? AND kind = ?", id, kind)
            .value();
    context->database.Execute(
        "INSERT INTO operations (captain, kind, id, outcome, expires_at, sequence) VALUES (?, ?, ?, ?, ?, ?)", id, kind,
        operationId, outcome, expiresAt, sequence);

    const int64_t ceiling = retried ? Tuning::RetriedOperationsPerKind : Tuning::RoutineOperationsPerKind;
    // Spares the newest entries up to the ceiling. With a ceiling of 100, entry 101 removes number
    // 1. If 150 were stored, entry 151 makes all up to 51 due, but only 1 and 2 go, so each call
    // shrinks the store by one until it fits.
    context->database.Execute("DELETE FROM operations WHERE rowid IN (SELECT rowid FROM operations WHERE captain = ? "
                              "AND kind = ? AND sequence <= ? ORDER BY sequence LIMIT ?)",
                              id, kind, sequence - ceiling, CrowdedOutPerOperation);
}

}
