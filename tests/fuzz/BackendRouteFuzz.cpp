// Plays sequences of requests with valid keys and hostile contents. None may fail inside the service.

#include "local_backend/OperatorCommands.h"
#include "local_backend/Routes.h"
#include "local_backend/Service.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <sstream>

using namespace Galeborne;
using namespace Galeborne::LocalBackend;

namespace {

const std::string ServerKey(32, 'k');

// Random bytes would never get past the JSON reader, so bodies are put together from the words that the routes know.
constexpr const char* NumberKeys[] = {
    "amount",      "cannonType", "ammunition", "npcType",     "npcLevel", "enemyProtection",
    "gold",        "pearls",     "experience", "cargo",       "iron",     "rank",
    "emblemIndex", "wave",       "revision",   "healthRatio", "positionX"};
constexpr const char* TextKeys[] = {
    "productCode",    "action",           "upgradeCode",    "skill",  "eventType",   "mapId",   "color",
    "runId",          "currency",         "name",           "tag",    "description", "message", "fleetId",
    "targetPlayerId", "attackerPlayerId", "victimPlayerId", "eventId"};
constexpr const char* Words[] = {
    "iron",    "powder",   "cannon_3",     "equip",  "unequip", "discard",  "upgrade", "hull", "cannon",
    "gunnery", "boarding", "pirate_elite", "sword",  "officer", "quarters", "travel",  "kill", "damage",
    "1/1",     "5/2",      "green",        "red",    "gold",    "pearls",   "accept",  "rank", "kick",
    "leave",   "disband",  "applications", "fleets", "players", "combat"};

struct World {
    Service service{{.serverKey = ServerKey, .hashCost = Secrets::HashCost::Minimal}};
    std::array<Online::SessionBody, 2> captains = {Endowed("Rauf"), Endowed("Mara")};

    Online::SessionBody Endowed(const std::string& name) {
        Online::SessionBody session = service.Logins().Register({name, name + "@example.org", "fair-winds"});
        const std::vector<std::string> commands[] = {{"set-level", name, "9"},
                                                     {"grant", name, "gold", "1000000000"},
                                                     {"grant", name, "pearls", "1000000"},
                                                     {"grant", name, "green_map", "3"}};
        std::istringstream input;
        for (const auto& words : commands) OperatorCommands::Run(service, words, input);
        return session;
    }

    std::string AnyText(FuzzedDataProvider& data) {
        const int kind = data.ConsumeIntegralInRange(0, 3);
        if (kind == 0) return data.ConsumeRandomLengthString(140);
        return kind == 1 ? captains[data.ConsumeBool()].playerId : data.PickValueInArray(Words);
    }

    std::string Body(FuzzedDataProvider& data, const std::string& playerId) {
        if (data.ConsumeIntegralInRange(0, 15) == 15) return data.ConsumeRandomLengthString();
        Json::Members members = {{"playerId", {playerId}},
                                 {"operationId", {std::to_string(data.ConsumeIntegral<uint8_t>())}},
                                 {"finalBlow", {true}}};
        for (int count = data.ConsumeIntegralInRange(0, 6); count > 0; --count) {
            if (data.ConsumeBool()) {
                members.emplace_back(data.PickValueInArray(TextKeys), Json::Value{AnyText(data)});
                continue;
            }
            const int64_t number =
                data.ConsumeBool() ? data.ConsumeIntegral<int32_t>() : data.ConsumeIntegralInRange(-1, 9);
            members.emplace_back(data.PickValueInArray(NumberKeys), Json::Value{number});
        }
        return Json::Value{std::move(members)}.ToString();
    }
};

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    FuzzedDataProvider data(bytes, size);
    World world;
    while (data.remaining_bytes() > 0) {
        const Route& route = Route::All()[data.ConsumeIntegralInRange<size_t>(0, Route::All().size() - 1)];
        const Online::SessionBody& captain = world.captains[data.ConsumeBool()];
        std::string target(route.path);
        if (target.ends_with('/'))
            target += captain.playerId;
        else if (route.method == "GET")
            target +=
                "?category=" + world.AnyText(data) + "&target=" + world.AnyText(data) + "&query=" + world.AnyText(data);

        const std::string body = route.method == "GET" ? "" : world.Body(data, captain.playerId);
        const Response response =
            world.service.Handle({std::string(route.method), target, "Bearer " + captain.accessToken, ServerKey, body});
        if (response.status >= InternalError) __builtin_trap();
    }
    return 0;
}
