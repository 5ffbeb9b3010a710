#pragma once

namespace Galeborne::UI {

/// What the player can bind a key to.
enum class GameAction {
    Attack = 0,
    Stop = 1,
    Board = 2,
    Repair = 3,
    Recenter = 4,
    Market = 5,
    Crew = 6,
    Fleet = 7,
    Quest = 8,
    Chat = 9,
    WorldMap = 10,
};

}
