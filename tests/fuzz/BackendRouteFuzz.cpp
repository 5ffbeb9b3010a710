// Plays sequences of requests with hostile contents. None may fail inside the service, or reach another account.

// Its captains are made once, and only the tables that an input touched are put back.
#define GALEBORNE_FUZZ_KEEPS_ITS_WORLD
#include "fuzz/Arbitrary.h"
#include "local_backend/OperatorCommands.h"
#include "local_backend/Routes.h"
#include "local_backend/Service.h"
#include "support/RewardAudit.h"

#include <sstream>

using namespace Galeborne;
using namespace Galeborne::LocalBackend;
using Testing::Require;

namespace {

// The service is built with this key and Call puts it into its requests, so the server's own
// routes are reached too. At 32 characters it is longer than the 20 that Call may put in its
// place, so a made-up key can never match it.
const std::string ServerKey(32, 'k');

// Random bytes would never get past the JSON reader, so bodies are put together from the words that the routes know.
constexpr const char* NumberKeys[] = {
    "amount",      "cannonType", "ammunition", "npcType",     "npcLevel", "enemyProtection",
    "gold",        "pearls",     "experience", "cargo",       "iron",     "rank",
    "emblemIndex", "wave",       "revision",   "healthRatio", "positionX"};
// A key and its value are drawn apart, so "mapId" may well come with "sword" or with a captain's
// id.
constexpr const char* TextKeys[] = {
    "productCode",    "action",           "upgradeCode",    "skill",  "eventType",   "mapId",   "color",
    "runId",          "currency",         "name",           "tag",    "description", "message", "fleetId",
    "targetPlayerId", "attackerPlayerId", "victimPlayerId", "eventId"};
constexpr const char* Words[] = {
    "iron",    "powder",   "cannon_3",     "equip",  "unequip", "discard",  "upgrade", "hull", "cannon",
    "gunnery", "boarding", "pirate_elite", "sword",  "officer", "quarters", "travel",  "kill", "damage",
    "1/1",     "5/2",      "green",        "red",    "gold",    "pearls",   "accept",  "rank", "kick",
    "leave",   "disband",  "applications", "fleets", "players", "combat"};

/// Set up once. Each input begins from the world as it was kept, and leaves it rewound.
struct World {
    World() {
        // Call compares two readings of Belongings. If the queries matched no inventory, both
        // readings could be empty and equal, and the comparison would prove nothing.
        for (const Online::SessionBody& captain : captains)
            Require(Belongings(captain).find("inventory{") != std::string::npos, "belongings are found where they lie");
        // Comes after the captains are registered and endowed, since the state kept here is what
        // Rewind returns to after each input.
        service.Keep();
    }

    // Must stay declared before the captains: members are initialised in this order, and Endowed
    // already calls the service.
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
        // Kinds 2 and 3 both end in a known word, so about half of all texts are words, a quarter
        // random and a quarter a captain's id.
        const int kind = data.ConsumeIntegralInRange(0, 3);
        if (kind == 0) return data.ConsumeRandomLengthString(140);
        return kind == 1 ? captains[data.ConsumeBool()].playerId : data.PickValueInArray(Words);
    }

    std::string Body(FuzzedDataProvider& data, const std::string& playerId) {
        // One body in sixteen is raw bytes, which keeps the JSON reader itself under test.
        if (data.ConsumeIntegralInRange(0, 15) == 15) return data.ConsumeRandomLengthString();
        // The operation id is one of only 256 values, so a sequence can repeat one and send the
        // same operation twice, even with other contents.
        Json::Members members = {{"playerId", {playerId}},
                                 {"operationId", {std::to_string(data.ConsumeIntegral<uint8_t>())}},
                                 {"finalBlow", {true}}};
        // Members are appended without a look at those already there, so a key may occur twice in
        // one body.
        for (int count = data.ConsumeIntegralInRange(0, 6); count > 0; --count) {
            if (data.ConsumeBool()) {
                members.emplace_back(data.PickValueInArray(TextKeys), Json::Value{AnyText(data)});
                continue;
            }
            // Half of the numbers span the whole 32-bit range. The others lie from -1 to 9, around
            // zero and among small counts and indices.
            const int64_t number =
                data.ConsumeBool() ? data.ConsumeIntegral<int32_t>() : data.ConsumeIntegralInRange(-1, 9);
            members.emplace_back(data.PickValueInArray(NumberKeys), Json::Value{number});
        }
        return Json::Value{std::move(members)}.ToString();
    }

    /// What a captain owns, as it is stored: the wallet, the goods, upgrades and crew, the ship's place and bonus run.
    std::string Belongings(const Online::SessionBody& captain) {
        std::string all;
        service.Transact([&](Context& context) {
            Database& database = context.database;
            // Wallet and documents are read within one Transact call, so that both belong to the
            // same moment.
            for (Rows rows = database.Query("SELECT gold || ' ' || pearls || ' ' || experience || ' ' || level "
                                            "FROM wallets WHERE captain = ?",
                                            captain.publicAccountId);
                 rows.Next();)
                all += rows.Text(0);
            // The order is fixed because the result is compared as one string: without it, the
            // same rows in another order would look like a change.
            for (Rows rows = database.Query("SELECT kind || json FROM documents WHERE captain = ? AND kind IN "
                                            "('inventory', 'upgrades', 'crew', 'world', 'bonus_run') ORDER BY kind",
                                            captain.publicAccountId);
                 rows.Next();)
                all += rows.Text(0);
        });
        return all;
    }

    void Call(Testing::Arbitrary& data) {
        // The range includes both ends, hence the size less one.
        const Route& route = Route::All()[data.ConsumeIntegralInRange<size_t>(0, Route::All().size() - 1)];
        const bool second = data.ConsumeBool();
        const Online::SessionBody &caller = captains[second], &other = captains[!second];
        // A captain's token must count for more than whom the request names.
        const bool asCaptain = route.access == Access::Captain;
        const std::string& named = asCaptain ? other.playerId : caller.playerId;

        Request request{std::string(route.method), std::string(route.path), "Bearer " + caller.accessToken, ServerKey};
        // A path that ends in a slash takes the named player's id as its last part. Other GET
        // routes get a query, whose texts go in unescaped.
        if (request.target.ends_with('/'))
            request.target += named;
        else if (route.method == "GET")
            request.target += fmt::format("?category={}&target={}&query={}&page={}", AnyText(data), AnyText(data),
                                          AnyText(data), data.Next<int64_t>());
        if (route.method != "GET") request.body = Body(data, named);

        // Spoils only the key that this route asks for. The other stays valid, so a route that
        // accepted the wrong kind of key would be caught.
        if (route.access != Access::Anyone && data.OneIn(16)) {
            (asCaptain ? request.authorization : request.serverKey) = data.ConsumeRandomLengthString(20);
            return Require(service.Handle(request).status != Ok, "a route needs its own key");
        }
        // Only a captain's changing requests are compared, as there the body names the other
        // captain while the token is the caller's.
        const bool watched = asCaptain && route.method != "GET";
        const std::string before = watched ? Belongings(other) : "";
        // A refusal is a fine answer to nonsense; only a status from InternalError upwards counts
        // as a failure.
        Require(service.Handle(request).status < InternalError, request.target);
        Require(!watched || Belongings(other) == before, "nobody moves or spends for another");
    }

    /// The routes that need no key.
    void Knock(Testing::Arbitrary& data) {
        // Rauf is already registered, so a login can get as far as his password and a registration
        // can meet a taken name.
        const std::string name = data.OneIn(4) ? "Rauf" : AnyText(data);
        const bool login = data.ConsumeBool();
        const std::string body = Json::Write(Online::RegisterBody{name, AnyText(data) + "@example.org", AnyText(data)});
        const int status =
            service.Handle({"POST", login ? "/api/auth/login" : "/api/auth/register", "", "", body}).status;
        Require(status < InternalError, "no login fails inside the service");
    }
};

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    // Built at the first input and shared by all later ones, which is why each must end with
    // Rewind.
    static World world;
    Testing::Arbitrary data(bytes, size);
    while (!data.IsSpent()) data.OneIn(16) ? world.Knock(data) : world.Call(data);
    // Runs once the whole sequence is played and before Rewind, which would undo the very wallets
    // it audits.
    world.service.Transact([](Context& context) {
        for (const std::string& line : Testing::RewardAudit::UnbalancedWallets(context.database)) Require(false, line);
    });
    world.service.Rewind();
    return 0;
}
