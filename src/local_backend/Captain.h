#pragma once

#include "engine/io/Json.h"
#include "local_backend/Context.h"
#include "online/backend/records/AdminRecords.h"
#include "online/backend/records/BattleRecords.h"
#include "online/backend/records/BonusMapRecords.h"
#include "online/backend/records/CrewRecords.h"
#include "online/backend/records/QuestRecords.h"

namespace Galeborne::LocalBackend {

/// The name under which a captain's one record of a type is stored.
template <class Record>
inline constexpr std::string_view DocumentKind = Record::Kind;
template <>
inline constexpr std::string_view DocumentKind<Online::InventoryState> = "inventory";
template <>
inline constexpr std::string_view DocumentKind<Online::UpgradeState> = "upgrades";
template <>
inline constexpr std::string_view DocumentKind<Online::CrewState> = "crew";
template <>
inline constexpr std::string_view DocumentKind<Online::QuestState> = "quest";
template <>
inline constexpr std::string_view DocumentKind<Online::PvpState> = "pvp";
template <>
inline constexpr std::string_view DocumentKind<Online::NpcStats> = "npc_kills";
template <>
inline constexpr std::string_view DocumentKind<Online::BonusMapState> = "bonus_run";
template <>
inline constexpr std::string_view DocumentKind<Online::ModerationState> = "moderation";

/// The tabs of the logbook.
namespace Category {
inline constexpr std::string_view Combat = "combat";
inline constexpr std::string_view Quest = "quest";
inline constexpr std::string_view Loot = "loot";
inline constexpr std::string_view Economy = "economy";
}

/// A line of the logbook, with what it does to the wallet. Charges are negative.
struct LedgerEntry {
    std::string_view category;
    std::string title;
    std::string details{};
    std::string map{};
    int64_t gold = 0;
    int64_t pearls = 0;
    int32_t experience = 0;
};

/// What the rankings count.
struct Score {
    int32_t experience = 0;
    int32_t npcKills = 0;
    int32_t pvpPoints = 0;
};

/// How long an operation id is kept, which is as long as the same id can come again.
enum class Remember {
    /// The caller makes a new id for each call and never sends it again: only the request itself can come twice.
    ForADay,
    /// The game server sends the same id until the backend has answered it, across its own restarts.
    WhileRetried,
};

/// One account, for the length of one operation.
class Captain {
public:
    static Captain Create(Context& context, std::string_view playerId, std::string_view name, std::string_view email,
                          std::string_view passwordHash);
    static std::optional<Captain> ByPublicId(Context& context, int64_t publicId);
    static std::optional<Captain> ByPlayerId(Context& context, std::string_view playerId);
    static std::optional<Captain> ByName(Context& context, std::string_view name);
    /// By public id, player id or name, whichever the text is.
    static std::optional<Captain> Search(Context& context, std::string_view text);

    /// The form in which names are compared.
    static std::string KeyOf(std::string_view name);
    /// The number of the ranking week, which begins on Monday at 00:00 UTC.
    static int64_t WeekOf(DateTime utc);

    [[nodiscard]] int64_t Id() const { return id; }
    [[nodiscard]] const std::string& PlayerId() const { return playerId; }
    [[nodiscard]] const std::string& Name() const { return name; }
    [[nodiscard]] DateTime CreatedAt() const { return createdAt; }

    [[nodiscard]] Online::EconomyBalance Balance() const;
    [[nodiscard]] int32_t Level() const { return Balance().level; }
    void SetLevel(int32_t level, int32_t experience);
    /// The only way in which gold and pearls move, so a wallet always equals its ledger. Refuses what it cannot pay.
    void Book(const LedgerEntry& entry);
    /// Adds every count of `gain` to the inventory.
    void Receive(const Online::InventoryState& gain);
    void AddScore(const Score& score);

    /// A default record when none was saved yet.
    template <class Record>
    [[nodiscard]] Record Load() const {
        return Parse<Record>(LoadDocument(DocumentKind<Record>));
    }

    template <class Record>
    void Save(Record record) {
        if constexpr (requires { record.revision; }) ++record.revision;
        SaveDocument(DocumentKind<Record>, Json::Write(record));
    }

    /// Runs `apply` unless this operation id has been applied before. Either way gives what `apply` returned, if
    /// anything. Of each kind a captain has only so many ids kept, the oldest going first.
    template <class Apply>
    auto Once(std::string_view kind, std::string_view operationId, Apply apply, Remember remember = Remember::ForADay) {
        using Outcome = decltype(apply());
        if constexpr (std::is_void_v<Outcome>) {
            Once(kind, operationId, [&] { return apply(), true; }, remember);
        } else {
            if (const auto earlier = Recall(kind, operationId)) return Parse<Outcome>(*earlier);
            const int64_t changesBefore = context->database.TotalChanges();
            Outcome outcome = apply();
            // What changed nothing cannot be applied twice, and need not wait for the disk.
            if (context->database.TotalChanges() != changesBefore)
                Memorize(kind, operationId, Json::Write(outcome), remember);
            return outcome;
        }
    }

private:
    Captain(Context& context, const Rows& row);
    static std::optional<Captain> FromFirst(Context& context, Rows rows);

    template <class Stored>
    static Stored Parse(std::string_view json) {
        try {
            return Json::Read<Stored>(json).value_or(Stored{});
        } catch (const Json::Error& error) {
            throw DatabaseError(std::string("a stored record is damaged: ") + error.what());
        }
    }

    void Outfit();
    [[nodiscard]] std::string LoadDocument(std::string_view kind) const;
    void SaveDocument(std::string_view kind, std::string_view json);
    [[nodiscard]] std::optional<std::string> Recall(std::string_view kind, std::string_view operationId) const;
    void Memorize(std::string_view kind, std::string_view operationId, std::string_view outcome, Remember remember);

    Context* context;
    int64_t id;
    std::string playerId;
    std::string name;
    DateTime createdAt;
};

}
