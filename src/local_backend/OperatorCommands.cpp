/*
 * Turns the operator's words into a change to accounts or islands. Help, Check and Run all read
 * the Commands table, whose argument text is both shown to the operator and used to count the
 * words. Run finds the row, packs the service, the remaining words and the input into an
 * Invocation, and calls the row's function. That function reaches the store through the service,
 * by way of ForCaptain if a captain is named, and returns the sentence to show. Words it cannot
 * accept end in a UsageError.
 */
#include "local_backend/OperatorCommands.h"

#include "combat/rules/ProgressionRules.h"
#include "engine/text/Text.h"
#include "local_backend/Service.h"
#include "local_backend/Stock.h"
#include "local_backend/routes/Oversight.h"
#include "local_backend/routes/Saves.h"
#include "online/session/rules/RegistrationRules.h"
#include "quests/rules/StoryCampaignRules.h"
#include "world/rules/FleetTowerState.h"
#include "world/rules/MapExtent.h"
#include "world/rules/WorldMapTopology.h"

#include <fmt/format.h>
#include <istream>

namespace Galeborne::LocalBackend {

using namespace Online;
using UsageError = OperatorCommands::UsageError;

namespace {

// Ten years of 365 days, or 5,256,000 minutes, which fits the int that Mute keeps it in.
constexpr int LongestMuteMinutes = 10 * 365 * 24 * 60;

// What a command's function works with. It owns nothing: the service and the input are references
// and the words a view, so it must not outlive the Run call that builds it.
struct Invocation {
    Service& service;
    /// Those after the command's name.
    std::span<const std::string> words;
    std::istream& input;

    // The index must be below the count that Command::Accepts has secured, since a span's
    // operator[] does no check that can be relied on. Both bounds are inclusive and have to fit
    // int32_t.
    [[nodiscard]] int32_t Integer(size_t index, int64_t lowest, int64_t highest) const {
        const auto value = Text::ParseInt(words[index]);
        if (!value || *value < lowest || *value > highest)
            throw UsageError(fmt::format("'{}' is not a whole number from {} to {}", words[index], lowest, highest));
        return *value;
    }

    /// Runs `change` on the captain whom the first word names, and gives that captain's name.
    std::string ForCaptain(const std::function<void(Context&, Captain&)>& change) const {
        std::string name;
        // The name is copied out because the captain is gone once the lambda returns. Both lookups
        // come before `change`, so a word that names nobody, or two captains, alters nothing.
        service.Transact([&](Context& context) {
            // One word can fit two captains. If somebody has taken the name 1042 and another
            // captain's public id is 1042, the two lookups disagree and the command is refused. If
            // nobody bears the word as a name, or both lookups give the same captain, it goes
            // ahead.
            auto captain = Captain::Search(context, words[0]);
            if (!captain) throw UsageError(fmt::format("there is no captain '{}'", words[0]));
            // Anybody may take another's number as a name, and then ask for "their" password to be set.
            if (const auto namesake = Captain::ByName(context, words[0]); namesake && namesake->Id() != captain->Id())
                throw UsageError(fmt::format("'{}' is one captain's name and another's public id: say {} for the "
                                             "first, {} for the second",
                                             words[0], namesake->PlayerId(), captain->PlayerId()));
            change(context, *captain);
            name = captain->Name();
        });
        return name;
    }
};

std::string Mute(const Invocation& call) {
    const int minutes = call.Integer(1, 0, LongestMuteMinutes);
    const std::string name = call.ForCaptain([&](Context& context, Captain& captain) {
        // The state is replaced whole, so a new mute overrides the old end and reason and does not
        // add to them. With 0 minutes the flag is false and the end is now. Without a reason there
        // are just two words, and subspan(2) is then an empty view, not an error.
        captain.Save(ModerationState{minutes > 0, context.now.AddMinutes(minutes).ToIso(),
                                     Text::Join(call.words.subspan(2), " ")});
    });
    return minutes > 0 ? fmt::format("{} is muted for {} minutes.", name, minutes) : name + " may chat again.";
}

std::string Teleport(const Invocation& call) {
    const std::string& map = call.words[1];
    if (!World::WorldMapTopology::IsValid(map)) throw UsageError(fmt::format("there is no map '{}'", map));
    // The cast drops any fraction, so the largest coordinate accepted here never exceeds the real
    // limit.
    constexpr auto Limit = static_cast<int>(World::MapExtent::PlayerMovementLimit);
    const int x = call.Integer(2, -Limit, Limit);
    const int z = call.Integer(3, -Limit, Limit);
    const std::string name = call.ForCaptain([&](Context& context, Captain& captain) {
        Saves::Teleport(context, captain, map, static_cast<float>(x), static_cast<float>(z));
    });
    return fmt::format("{} is moved to {} at {}, {}.", name, map, x, z);
}

// Points at the count inside `inventory` that the item names, or at nothing. "green_map" splits
// into the color "green" and the rest "_map". "dragon_fire" starts with no color, so the whole
// word goes to Stock::Supply, as does "iron", which has no underscore. A color with any other
// ending, or with none, gives null, which Grant reports as an unknown item.
int32_t* CountOf(InventoryState& inventory, std::string_view item) {
    const std::string_view color = item.substr(0, item.find('_'));
    if (!Quests::BonusMapRules::IsColor(color)) return Stock::Supply(inventory, item);
    const Quests::BonusMapKind& kind = Quests::BonusMapRules::For(color);
    if (item.substr(color.size()) == "_map") return &Stock::Maps(inventory, kind);
    return item.substr(color.size()) == "_fragment" ? &Stock::Fragments(inventory, kind) : nullptr;
}

std::string Grant(const Invocation& call) {
    const std::string& item = call.words[1];
    const int amount = call.Integer(2, 1, Tuning::MaximumGrant);
    LedgerEntry entry{.category = Category::Loot, .title = "Yönetici hediyesi"};
    InventoryState gain;
    if (item == "gold")
        entry.gold = amount;
    else if (item == "pearls")
        entry.pearls = amount;
    else if (item == "experience")
        entry.experience = amount;
    else if (int32_t* count = CountOf(gain, item))
        *count = amount;
    else
        throw UsageError(fmt::format("there is no item '{}'", item));

    const std::string name = call.ForCaptain([&](Context& context, Captain& captain) {
        // Both calls are made whatever the item is. For iron the entry carries just its category
        // and title, and for gold the gain is still a default InventoryState.
        captain.Book(entry);
        captain.Receive(gain);
        Oversight::Queue(context, captain, Oversight::RefreshInventory);
    });
    return fmt::format("{} has received {} {}.", name, amount, item);
}

std::string SetLevel(const Invocation& call) {
    const int level = call.Integer(1, 1, Combat::ProgressionRules::MaximumLevel);
    const std::string name = call.ForCaptain([&](Context& context, Captain& captain) {
        // The present experience is handed back in, so that the command sets the level alone.
        captain.SetLevel(level, captain.Balance().experience);
        Oversight::Queue(context, captain, Oversight::RefreshInventory);
    });
    return fmt::format("{} is now of level {}.", name, level);
}

std::string SetQuest(const Invocation& call) {
    const int index = call.Integer(1, 0, Quests::StoryCampaignRules::QuestCount);
    const std::string name = call.ForCaptain([&](Context& /*context*/, Captain& captain) {
        // Revision and daily quests are carried over from the old state; every other field of
        // QuestState falls back to its default.
        const auto old = captain.Load<QuestState>();
        captain.Save(QuestState{.questIndex = index, .revision = old.revision, .daily = old.daily});
    });
    return fmt::format("{} now has {} story quests behind them.", name, index);
}

std::string SetCreated(const Invocation& call) {
    const auto date = DateTime::Parse(call.words[1]);
    if (!date) throw UsageError(fmt::format("'{}' is not a date such as 2026-01-31", call.words[1]));
    const std::string name = call.ForCaptain([&](Context& context, Captain& captain) {
        context.database.Execute("UPDATE captains SET created_at = ? WHERE id = ?", date->ticks, captain.Id());
    });
    return fmt::format("The account of {} now dates from {}.", name, date->Format("yyyy-MM-dd HH:mm UTC"));
}

std::string SetPassword(const Invocation& call) {
    int64_t publicId = 0;
    // Changes nothing: ForCaptain serves here to resolve the word to an id. An unknown captain is
    // thus reported before any input is read.
    const std::string name = call.ForCaptain([&](Context& /*context*/, Captain& captain) { publicId = captain.Id(); });
    std::string password;
    std::getline(call.input, password);
    if (!RegistrationRules::IsValidPassword(password)) throw UsageError("the password must have at least 8 characters");
    call.service.Logins().SetPassword(publicId, password);
    return name + " has a new password, and must log in again.";
}

std::string SetTowers(const Invocation& call) {
    const std::string& map = call.words[0];
    if (!World::FleetIslandLayout::HasIsland(map))
        throw UsageError(fmt::format("there is no fleet island on '{}'", map));
    // Towers that all start fallen could never take the shot that conquers the island.
    const int health = call.Integer(1, 1, static_cast<int64_t>(World::FleetTowerState::MaximumHealth));
    call.service.Transact([&](Context& context) { Saves::SetTowerHealth(context, map, static_cast<float>(health)); });
    return fmt::format("Every tower on {} has {} health from the game server's next start.", map, health);
}

struct Command {
    std::string_view name;
    std::string_view arguments;
    std::string_view help;
    std::string (*run)(const Invocation&);

    /// A last argument in brackets stands for any number of words.
    [[nodiscard]] bool Accepts(size_t count) const {
        // The argument text is the grammar. "MAP HEALTH" asks for exactly two words, while
        // "CAPTAIN MINUTES [REASON]" lists three and accepts two or more. Rewording it, even by a
        // space, can change what is accepted.
        const size_t listed = Text::Split(arguments, ' ').size();
        return arguments.ends_with(']') ? count >= listed - 1 : count == listed;
    }
};

// Help prints the rows in this order. The ranges in the texts are written by hand, so they must be
// changed along with the constants that the functions check against.
constexpr Command Commands[] = {
    {"mute", "CAPTAIN MINUTES [REASON]", "keep a captain out of the chat; 0 minutes lifts the mute", Mute},
    {"teleport", "CAPTAIN MAP X Z", "move a ship, at once if it is at sea", Teleport},
    {"grant", "CAPTAIN ITEM AMOUNT",
     "ITEM: gold, pearls, experience, iron, chain, admiral, dragon_fire, healing, powder, cebe,\n"
     "      or green, blue or red followed by _map or _fragment",
     Grant},
    {"set-level", "CAPTAIN LEVEL", "set the level, 1 to 9", SetLevel},
    {"set-quest", "CAPTAIN FINISHED", "set how many story quests are finished, 0 to 63", SetQuest},
    {"set-created", "CAPTAIN DATE", "redate the account; PvP is closed to it for its first three days", SetCreated},
    {"set-password", "CAPTAIN", "set the password to the first line of standard input", SetPassword},
    {"set-towers", "MAP HEALTH", "set the health of an island's towers; stop the game server first", SetTowers},
};

const Command& Find(std::span<const std::string> words) {
    if (words.empty()) throw UsageError("a command is missing");
    const Command* command = std::ranges::find(Commands, words[0], &Command::name);
    if (command == std::end(Commands)) throw UsageError(fmt::format("there is no command '{}'", words[0]));
    if (!command->Accepts(words.size() - 1))
        throw UsageError(fmt::format("the command is: {} {}", command->name, command->arguments));
    return *command;
}

}

std::string OperatorCommands::Help() {
    std::string help;
    for (const Command& command : Commands)
        help += fmt::format("  {} {}\n      {}\n", command.name, command.arguments, command.help);
    return help;
}

// Needs no Service, so a command line can be refused before one exists.
void OperatorCommands::Check(std::span<const std::string> words) {
    Find(words);
}

std::string OperatorCommands::Run(Service& service, std::span<const std::string> words, std::istream& input) {
    const Command& command = Find(words);
    // Find has thrown if there were no words, so subspan(1) is valid, and the functions may index
    // the arguments from 0.
    return command.run({service, words.subspan(1), input});
}

}
