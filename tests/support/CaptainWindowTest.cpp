#include "support/CaptainWindowTest.h"

#include "combat/CrewSystem.h"
#include "combat/ShipRepairController.h"
#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/net/Manager.h"
#include "engine/net/MemoryTransport.h"
#include "online/backend/AutomaticAccountPersistence.h"
#include "online/backend/GameSession.h"
#include "online/session/NetworkBootstrap.h"
#include "quests/DailyLoginRewardsHud.h"
#include "quests/EventCalendarHud.h"
#include "quests/NewCaptainTutorial.h"
#include "ui/panels/BonusStatusHud.h"
#include "ui/panels/SkillsHud.h"
#include "ui/panels/WealthHud.h"
#include "ui/shell/SettingsHud.h"
#include "world/MapWorldBootstrap.h"

namespace Galeborne::Testing {
namespace {

template <class... Components>
void AddAll(Entity& entity) {
    (entity.Ensure<Components>(), ...);
}

}

CaptainWindowTest::CaptainWindowTest(EngineOptions options, App::SceneOptions scene)
    : GuiTest(std::move(options), {.resetStatics = {},
                                   .beforeScene = {},
                                   .scene = {[scene] { App::BuildClientScene(scene); }},
                                   .afterScene = {}}),
      ship(*Scene::Find("PlayerShip")) {
    AddAll<Combat::CrewSystem, Combat::ShipRepairController, Online::AutomaticAccountPersistence,
           Quests::DailyLoginRewardsHud, UI::SettingsHud, Quests::NewCaptainTutorial, UI::SkillsHud, UI::WealthHud,
           Quests::EventCalendarHud, UI::BonusStatusHud>(ship);
}

void CaptainWindowTest::TearDown() {
    if (!embarked) return;
    Net::Manager::Instance()->StopHost();
    RunFor(0.5);
}

void CaptainWindowTest::SignIn(const std::string& name, const std::map<std::string, int>& grants, int level) {
    const Online::AuthResult account = backend.Register(name);
    for (const auto& [item, amount] : grants) backend.Operate({"grant", name, item, std::to_string(amount)});
    if (level > 1) backend.Operate({"set-level", name, std::to_string(level)});
    Online::GameSession::Begin(account);
    ASSERT_TRUE(RunUntil([&] { return ship.Get<Online::AutomaticAccountPersistence>()->IsLoaded(); }));
    RunFor(0.5);
}

void CaptainWindowTest::Embark(const std::string& name, const std::map<std::string, int>& grants, int level) {
    Net::Transport::Install(std::make_shared<Net::MemoryTransport>(1, Clock::PreciseUnscaledTime));
    World::MapWorldBootstrap::Create();
    SignIn(name, grants, level);
    Online::NetworkBootstrap::CreateRuntime();
    Net::Manager::Instance()->StopHost();
    Net::Manager::Instance()->StartHost();
    embarked = true;
}

Vec2 CaptainWindowTest::Locate(std::string_view text, int nth) {
    for (const DrawnText& drawn : GuiSystem::DrawnTexts())
        if (drawn.text == text && nth-- == 0) return drawn.rect.Intersection(drawn.clip).Center();
    throw std::runtime_error("not on the screen: " + std::string(text));
}

void CaptainWindowTest::Choose(std::string_view text, int nth) {
    RunFor(0.5);
    Click(Locate(text, nth));
    RunFor(0.5);
}

}
