#pragma once

#include "engine/core/Rect.h"

#include <cstdint>
#include <string>

namespace Galeborne {
class Entity;
}

namespace Galeborne::UI {

/// The captain's profile card, which the captain menu shows as one of its pages.
class CaptainProfilePanel {
public:
    static constexpr float Width = 1080;
    static constexpr float Height = 780;

    enum class Action { None = 0, Close = 1, Settings = 2 };

    /// A figure whose component is missing from the ship keeps its default.
    struct Data {
        std::string Nickname = "Kaptan";
        std::string Fleet = "—";
        std::string AccountId = "—";
        std::string DesignId;
        std::string DesignName = "Başlangıç gemisi";
        std::string Created = "—";
        int32_t Level = 1;
        int64_t TotalXp = 0;
        int32_t BattlePoints = 0;
        int32_t SeasonPoints = 0;
        bool CareerAvailable = false;
        double Damage = 0;
        int32_t PlayersSunk = 0;
        int32_t NpcsSunk = 0;
        double PlayedSeconds = 0;
        int32_t QuestStage = 0;
        int32_t Cannons = 0;
        int32_t CannonCapacity = 0;
        int32_t Cargo = 0;
        int32_t CargoCapacity = 0;
        float MaximumHealth = 0;
    };

    static Rect Fit(float width, float height);
    static Data Read(Entity& ship);
    /// Draws in the card's own units, in the space that the caller has set up.
    static Action Draw(const Data& data);

    static Rect StatRect(int index);
    static Rect MedalRect(int index);
    static std::string Value(const Data& data, int index);
    /// "hh:mm:ss", with as many hours as there are.
    static std::string Duration(double seconds);
};

}
