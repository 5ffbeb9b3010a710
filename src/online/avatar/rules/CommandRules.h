/*
 * A table of compile-time limits, one per kind of command, each pairing a minimum interval with a
 * category name and a penalty weight. The rules hold no state, so whoever applies them must keep
 * the time of the last accepted command.
 */
#pragma once

#include <string_view>

namespace Galeborne::Online {

/// How often a command may come, and what coming earlier adds to the connection's security score.
struct CommandRule {
    /// Seconds after the last accepted command of the same family.
    double interval;
    // A view that owns no text; the rules below point it at string literals, which live as long as
    // the program.
    std::string_view category;
    float violationWeight;
};

namespace CommandRules {
inline constexpr CommandRule Cebe{0.2, "cebe_spam", 0.75f};
inline constexpr CommandRule Design{0.5, "design_spam", 0.5f};
inline constexpr CommandRule UpgradeRefresh{0.5, "upgrade_refresh_spam", 0.75f};
inline constexpr CommandRule Respawn{0.5, "respawn_spam", 1};
inline constexpr CommandRule MapChange{0.5, "map_spam", 1};
// The weight of zero means that coming early adds nothing to the score, although the interval
// still applies.
inline constexpr CommandRule LoadTestMapCycle{1, "load_test_map_cycle_spam", 0};
// With 0.15, a command accepted at 10.00 makes one at 10.10 early. The three attack rules share
// their numbers but have separate categories.
inline constexpr CommandRule PlayerAttack{0.15, "player_attack_spam", 0.5f};
inline constexpr CommandRule NpcAttack{0.15, "npc_attack_spam", 0.5f};
inline constexpr CommandRule TowerAttack{0.15, "tower_attack_spam", 0.5f};
inline constexpr CommandRule Boarding{0.5, "boarding_spam", 1};
inline constexpr CommandRule QuestRefresh{1, "quest_refresh_spam", 0.5f};
inline constexpr CommandRule BonusMap{0.7, "bonus_map_spam", 1};
inline constexpr CommandRule TutorialEntry{1, "tutorial_spam", 0.5f};
inline constexpr CommandRule TutorialTarget{0.5, "tutorial_target_spam", 0.5f};
inline constexpr CommandRule TutorialExit{0.5, "tutorial_exit_spam", 0.5f};
inline constexpr CommandRule FleetRefresh{1, "fleet_refresh_spam", 0.5f};
}

}
