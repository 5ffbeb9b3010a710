#pragma once

#include "app/ClientScene.h"
#include "engine/core/Entity.h"
#include "support/GuiTest.h"
#include "support/TestBackend.h"

namespace Galeborne::Testing {

/// The client's scene with the captain's windows, the real backend and no game server, worked through what the screen
/// shows.
class CaptainWindowTest : public GuiTest {
protected:
    explicit CaptainWindowTest(EngineOptions options = {}, App::SceneOptions scene = {});
    /// Ends the game server of `Embark` while the whole fixture still stands.
    void TearDown() override;

    /// Registers the captain, with what the operator grants them, and waits until the account is loaded.
    void SignIn(const std::string& name, const std::map<std::string, int>& grants = {}, int level = 1);
    /// The same, with a game server in this process that takes the captain's ship to sea.
    void Embark(const std::string& name, const std::map<std::string, int>& grants = {}, int level = 1);

    /// The middle of the n-th text on screen that reads exactly so. Throws when there is none.
    static Vec2 Locate(std::string_view text, int nth = 0);
    /// Clicks that text and gives the backend time to answer.
    void Choose(std::string_view text, int nth = 0);

    TestBackend backend{*http};
    Entity& ship;

private:
    bool embarked = false;
};

}
