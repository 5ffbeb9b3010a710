/*
 * Sails a ship to the edge of a map and follows the crossing from the offer through the countdown
 * to arrival. F accepts the offer. With nobody subscribed to MapTransitionRequested the manager
 * changes the map itself, while with a subscriber it sends the request and waits for
 * SynchronizeAuthoritativeMap. The last test covers private instances, which lie over the public
 * map.
 */
#include "world/SeaTest.h"

using namespace Galeborne;
using namespace Galeborne::World;

namespace {

class BorderCrossing : public Testing::SeaTest {
protected:
    // The frame lets the manager look at the new position, so the offer can be read straight
    // after.
    void PlaceAt(int level, int column, float x, float z) {
        map.SynchronizeAuthoritativeMap(level, column, {x, 0.52f, z}, {}, false);
        RunFrame();
    }

    // Subscribing is what makes the manager wait for an answer, so this comes before the key is
    // pressed.
    void ListenAsServer() {
        MapWorldManager::MapTransitionRequested.Subscribe([this](const std::string& id) { requested.push_back(id); });
    }

    std::vector<std::string> requested;
};

}

TEST_F(BorderCrossing, TheFirstBorderInReachDecidesTheOffer) {
    // A corner is near two edges at once. The border chosen leads to a locked map, and the offer
    // says so; F then gives a notice and starts no countdown.
    PlaceAt(2, 1, 171, 171);
    EXPECT_EQ(map.OfferedMapPrompt(), "KİLİTLİ  •  3/2 HARİTASI  •  SV.3 GEREKLİ");
    Press(Key::F);
    EXPECT_FALSE(map.IsTransitioning());
    EXPECT_EQ(map.Notice(), "3/2 haritası kilitli • SV.3 gerekli.");

    PlaceAt(9, 1, -171, 171);
    EXPECT_FALSE(map.HasTransitionOffer());
    PlaceAt(1, 1, 170, 0);
    EXPECT_EQ(map.OfferedMapPrompt(), "[F]  1/2 HARİTASINA GEÇ");
}

TEST_F(BorderCrossing, WithoutAServerTheShipArrivesAtTheOppositeBorder) {
    PlaceAt(1, 1, 172, 40);
    Press(Key::F);
    // The change falls between 2.5 and 3.1 seconds after the key. The ship keeps its z of 40 and
    // comes out at the other end of x, with the camera already in place behind it.
    RunFor(2.5);
    EXPECT_EQ(MapWorldManager::CurrentMapId(), "1/1");
    RunFor(0.6);
    EXPECT_EQ(MapWorldManager::CurrentMapId(), "1/2");
    EXPECT_EQ(ship.Position(), Vec3(-170, 0.52f, 40));
    EXPECT_EQ(camera.Owner().Position(), ship.Position() + view.offset);
}

TEST_F(BorderCrossing, MovingOrDamageCancelsTheCountdown) {
    const std::pair<std::function<void()>, bool> cases[] = {
        {[&] { ship.SetPosition(ship.Position() + Vec3(0.4f, 0, 0)); }, true},
        {[&] { ship.SetPosition(ship.Position() + Vec3(0.6f, 0, 0)); }, false},
        {[&] { health.TakeDamage(5, nullptr); }, false},
    };
    for (const auto& [disturb, goesOn] : cases) {
        // The first case leaves its countdown running, and placing the ship anew ends it, so each
        // case starts afresh.
        PlaceAt(1, 1, 172, 0);
        Press(Key::F);
        disturb();
        RunFrame();
        EXPECT_EQ(map.IsTransitioning(), goesOn);
    }
    EXPECT_EQ(map.Notice(), "Harita geçişi iptal edildi.");
}

TEST_F(BorderCrossing, WithAServerOnlyItsAnswerChangesTheMap) {
    ListenAsServer();
    PlaceAt(1, 1, 172, 0);
    Press(Key::F);
    // The request goes out once, and the wait for its answer ends between 12.5 and 13.5 seconds
    // after the key. The map stays as it was and F can be pressed again.
    RunFor(12.5);
    EXPECT_EQ(requested, std::vector<std::string>{"1/2"});
    EXPECT_TRUE(map.IsTransitioning());
    RunFor(1);
    EXPECT_EQ(map.Notice(), "Harita sunucusu yanıt vermedi. Tekrar dene.");
    EXPECT_EQ(MapWorldManager::CurrentMapId(), "1/1");

    Press(Key::F);
    RunFor(4);
    map.SynchronizeAuthoritativeMap(1, 2, {-170, 0.52f, 0}, {}, true);
    EXPECT_FALSE(map.IsTransitioning());
    EXPECT_EQ(map.Notice(), "1/2 haritasına geçildi.");
}

TEST_F(BorderCrossing, APrivateInstanceHasNoBordersAndHidesThePublicMap) {
    std::vector<std::string> changes;
    MapWorldManager::MapChanged.Subscribe([&](const std::string& id) { changes.push_back(id); });
    map.EnterBonusMap("tutorial:rauf", {}, {});
    // At x 175 a public map would be within reach of a border.
    map.EnterBonusMap("bonus:red:rauf", {175, 0, 0}, {});
    // The account's map changes underneath, as Current shows, while the label stays with the
    // instance and no change is announced.
    map.RestoreAccountMap(5, 3);
    RunFrame();
    EXPECT_FALSE(map.HasTransitionOffer());
    EXPECT_EQ(MapWorldManager::CurrentMapLabel(), "BONUS HARİTA");
    EXPECT_EQ(map.Current().Id(), "5/2");

    map.ExitBonusMap(3, 3, {}, {});
    EXPECT_EQ(changes, (std::vector<std::string>{"bonus:red:rauf", "1/1"}));
}
