/*
 * Sets up a closed world in a temporary folder and on loopback, and starts the programs under test
 * in it. The constructor settles a port, puts the shared key and the frame file's path into the
 * environment, fills the database in this process and only then starts the backend, whose address
 * becomes the base URL. Server and clients get that address and the port through WithAddresses, so
 * they find each other. Frames reads back what the timed server has written.
 */
#include "Testbed.h"

#include "engine/core/Guid.h"
#include "engine/core/Random.h"
#include "engine/net/Transport.h"
#include "engine/text/Text.h"
#include "local_backend/OperatorCommands.h"
#include "local_backend/Service.h"
#include "online/backend/GaleborneApiConfiguration.h"
#include "online/backend/records/CommonRecords.h"
#include "online/backend/records/WorldRecords.h"
#include "world/rules/MapExtent.h"

#include <sstream>

namespace Galeborne::Bench {

using namespace Online;

namespace {

constexpr const char* Loopback = "127.0.0.1";
/// "FIRST-LAST": the ports that the server and the backend listen on, where a machine's ports are shared out. Any free
/// ones by default.
constexpr const char* PortsVariable = "GALEBORNE_BENCH_PORTS";

std::optional<std::pair<int, int>> PortRange() {
    const char* range = std::getenv(PortsVariable);
    if (!range) return std::nullopt;
    const std::vector<std::string> ends = Text::Split(range, '-');
    const auto first = ends.size() == 2 ? Text::ParseInt(ends[0]) : std::nullopt;
    const auto last = ends.size() == 2 ? Text::ParseInt(ends[1]) : std::nullopt;
    // A wrong number of parts leaves both ends empty, so a bad shape fails here along with ports
    // out of range.
    if (!first || !last || *first < 1 || *last > 65535 || *first > *last)
        throw std::runtime_error(fmt::format("{} must be FIRST-LAST, such as 22000-22999", PortsVariable));
    return std::pair(*first, *last);
}

/// Of the range when there is one. The backend then listens on the same number over TCP.
uint16_t FreeUdpPort() {
    const auto range = PortRange();
    // Port 0 lets the system choose. Nothing here keeps the opened transport: the port is only
    // probed, and the server binds it later.
    if (!range) return Net::Transport::Current().Open(Net::Address::Parse(Loopback, 0).value())->Port();
    // An int, because a uint16_t would wrap from 65535 to 0 and never pass a range ending there.
    for (int port = range->first; port <= range->second; ++port) {
        try {
            return Net::Transport::Current().Open(Net::Address::Parse(Loopback, uint16_t(port)).value())->Port();
        } catch (const std::runtime_error&) {
        }
    }
    throw std::runtime_error(fmt::format("no UDP port of {} is free", PortsVariable));
}

/// Old enough for every region and for duels, and too rich to run out of anything.
void Equip(LocalBackend::Service& service, const std::string& name) {
    const std::vector<std::string> commands[] = {
        {"set-level", name, "9"},          {"set-created", name, "2020-01-01"}, {"grant", name, "gold", "1000000"},
        {"grant", name, "iron", "100000"}, {"grant", name, "powder", "10000"},  {"grant", name, "cebe", "10000"}};
    std::istringstream input;
    for (const auto& words : commands) LocalBackend::OperatorCommands::Run(service, words, input);
}

void Submit(LocalBackend::Service& service, const LocalBackend::Request& request) {
    if (const auto response = service.Handle(request); response.status != LocalBackend::Ok)
        throw std::runtime_error(fmt::format("{} was refused: {}", request.target, response.body));
}

}

Testbed::Testbed(int captains, std::span<const std::string> regions) : port(FreeUdpPort()) {
    const std::string serverKey = Guid::NewText();
    // The variables must be set before the first program starts, since a child inherits the
    // environment as it is then.
    setenv(ServerKeyVariable, serverKey.c_str(), 1);
    setenv(FrameFileVariable, (folder.Path() / "frames").c_str(), 1);
    Register(captains, regions, serverKey);
    GaleborneApiConfiguration::SetBaseUrl(StartBackend());
}

std::string Testbed::StartBackend() {
    // With a port range, the number of the UDP port is reused, which does not clash with the
    // server's socket because TCP counts its ports separately; otherwise 0 leaves the choice to
    // the system.
    backend.emplace("galeborne-backend",
                    std::vector<std::string>{"serve", fmt::format("-listen={}:{}", Loopback, PortRange() ? port : 0)},
                    folder.Path());
    backend->WaitUntilListening();
    const std::string announced = backend->Output();
    const int backendPort = std::stoi(announced.substr(announced.rfind(':') + 1));
    return fmt::format("http://{}:{}", Loopback, backendPort);
}

void Testbed::Register(int captains, std::span<const std::string> regions, const std::string& serverKey) {
    // Before the backend runs, and with cheap password hashes: the real ones would take longer than the measurement.
    LocalBackend::Service service({.databaseFile = folder.Path() / "galeborne.sqlite",
                                   .serverKey = serverKey,
                                   .hashCost = LocalBackend::Secrets::HashCost::Minimal});
    const auto anywhere = [] { return Random::Float(-1, 1) * World::MapExtent::NpcMovementLimit; };
    for (int number = 0; number < captains; ++number) {
        const std::string name = fmt::format("Captain{}", number);
        // The reference lasts only until the next emplace_back, so it must not outlive this pass.
        // The random password is not kept, only the session.
        const SessionBody& account =
            accounts.emplace_back(service.Logins().Register({name, name + "@example.org", Guid::NewText()}));
        Equip(service, name);
        // Regions are dealt in turn: with 2 of them, captains 0 to 4 get 0, 1, 0, 1, 0. An empty
        // list is allowed only with no captains, as the remainder would divide by zero.
        const WorldState berth{.mapId = regions[number % regions.size()],
                               .positionX = anywhere(),
                               .positionY = 0.52f,
                               .positionZ = anywhere(),
                               .healthRatio = 1};
        // The berth is stored with the server's key, while the quest is accepted with the
        // captain's own access token.
        Submit(service, {"PUT", "/api/server/world/" + account.playerId, "", serverKey, Json::Write(berth)});
        Submit(service, {"POST", "/api/quests/accept", "Bearer " + account.accessToken, "", "{}"});
    }
}

std::vector<std::string> Testbed::WithAddresses(std::vector<std::string> arguments) const {
    arguments.push_back(fmt::format("-backend={}", GaleborneApiConfiguration::BaseUrl()));
    arguments.push_back(fmt::format("-port={}", port));
    return arguments;
}

double Testbed::StartServer(std::string program, std::vector<std::string> arguments,
                            const std::function<void()>& meanwhile) {
    LaunchServer(std::move(program), std::move(arguments));
    return server->WaitUntilListening(meanwhile);
}

void Testbed::LaunchServer(std::string program, std::vector<std::string> arguments) {
    arguments.push_back(fmt::format("-bind={}", Loopback));
    // emplace stops the old server first, which frees the port that the new one is given.
    server.emplace(std::move(program), WithAddresses(std::move(arguments)), folder.Path() / "server");
}

// Each nickname has its own data folder, so two clients of one account running at once would share
// an output file. The braces build the Program in place, since it cannot be copied.
Program Testbed::StartClient(const SessionBody& account, std::vector<std::string> arguments) const {
    const Files::Path data = folder.Path() / account.nickname, session = data / "session.json";
    Files::WriteAtomically(session, Json::Write(account));
    arguments.insert(arguments.end(),
                     {"-headless", "-session-file=" + session.string(), fmt::format("-host={}", Loopback)});
    return {"galeborne", WithAddresses(std::move(arguments)), data};
}

Program Testbed::StartBot() const {
    return StartClient({"bot", "Bot", "unused"}, {"-local-load-test=load1"});
}

std::vector<FrameSample> Testbed::Frames(double from, double to) const {
    const std::string bytes = Files::Read(folder.Path() / "frames").value();
    // The division drops a last sample that is only partly written: at 24 bytes each, 100 bytes
    // would give 4. Writer and reader must agree on the layout of FrameSample.
    std::vector<FrameSample> frames(bytes.size() / sizeof(FrameSample));
    std::memcpy(frames.data(), bytes.data(), frames.size() * sizeof(FrameSample));
    std::erase_if(frames, [&](const FrameSample& frame) { return frame.beganAt < from || frame.beganAt >= to; });
    return frames;
}

}
