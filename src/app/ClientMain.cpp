/*
 * Starts the game client, with a window or headless. main declares the options first, then Prepare
 * parses them into the variables and engine options they are bound to, and only then are those
 * values read. The desktop is opened before the engine starts, as the engine is handed its
 * graphics device.
 */
#include "app/GameProgram.h"
#include "app/StartupHooks.h"
#include "engine/desktop/Desktop.h"
#include "engine/text/Text.h"
#include "online/session/LoadTestLogin.h"

using namespace Galeborne;

namespace {

constexpr int HeadlessFrameRate = 15;

std::optional<DisplayMode> ParseWindowSize(std::string_view text) {
    const auto sides = Text::Split(text, 'x');
    if (sides.size() != 2) return std::nullopt;
    // Text that is no number becomes 0 and fails the lower limit. The limits apply to the shorter
    // and the longer side, so 720x1280 passes just as 1280x720 does.
    const DisplayMode size{Text::ParseInt(sides[0]).value_or(0), Text::ParseInt(sides[1]).value_or(0)};
    const auto [shorter, longer] = std::minmax(size.Width, size.Height);
    return shorter >= 240 && longer <= 16384 ? std::optional(size) : std::nullopt;
}

// Declared without a variable to fill: here they only become known to the parser, and the
// load-test id is checked.
void DeclareSessionOptions(CommandLine& commandLine) {
    commandLine.Value("-session-file", "FILE", "a session handed over by a launcher");
    commandLine.Value("-access-token", "TOKEN", "passed by launchers; not used, and kept out of the log");
    commandLine.Value("-refresh-token", "TOKEN", "the same");
    commandLine.Value("-local-load-test", "ID", "be the load-test bot load<n> (with -session-file)",
                      [](std::string_view value) { return Online::LoadTestLogin::IsValidId(Text::Trim(value)); });
    commandLine.Flag("-local-map-cycle-test", "bot: sail from map to map");
    commandLine.Flag("-local-pvp-isolation-test", "bot: check that other maps are out of reach");
    commandLine.Flag("-local-pvp-sync-test", "bot: check that a duel looks the same to both");
    commandLine.Flag("-local-pvp-lifecycle-test", "bot: sink and respawn");
    commandLine.Flag("-local-combat-resume-reconnect", "bot: return to a ship left in combat");
}

}

int main(int argc, char** argv) {
    App::GameProgram program("galeborne", "client", "The Galeborne client.");
    App::SceneOptions scene;
    std::optional<DisplayMode> window;
    bool headless = false;

    CommandLine& commandLine = program.commandLine;
    commandLine.Value("-host", "NAME", "the game server's name or address");
    // A size that does not parse empties window and makes the reader give false, which refuses the
    // value.
    commandLine.Value("-window", "WxH", "a window of this size, such as 1280x720",
                      [&](std::string_view value) { return (window = ParseWindowSize(value)).has_value(); });
    commandLine.Flag("-mobile", "the touch layout", &program.engineOptions.mobile);
    commandLine.Flag("-headless", "no window, art or sound", &headless);
    commandLine.Flag("-classic-hud", "the classic battle layout", &scene.classicHud);
    commandLine.Flag("-dev", "the developer panels", &scene.developerTools);
    DeclareSessionOptions(commandLine);
    // A value means that the program ends here with that exit code.
    if (const auto exitCode = program.Prepare(argc, argv)) return *exitCode;

    program.engineOptions.headless = headless;
    if (headless) Engine::SetTargetFrameRate(HeadlessFrameRate);
    // Lives in main's scope so that it lasts through Engine::Run, and stays empty when there is no
    // window.
    std::optional<Desktop> desktop;
    try {
        if (!headless) desktop.emplace(DesktopOptions{"Galeborne", window, program.engineOptions.mobile});
    } catch (const std::runtime_error& error) {
        return program.Fail(error.what());
    }
    if (desktop) program.engineOptions.graphicsDevice = desktop->GraphicsDevice();
    Engine::Start(program.engineOptions, App::ClientHooks(scene));
    return Engine::Run();
}
