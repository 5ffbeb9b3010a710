/*
 * Maps an HTTP method and path to the function that answers it. Each row of the table pairs them
 * with the access the route asks for, which neither Find nor the wrappers here check, so a new row
 * must state the right one. A handler takes the Call, usually by way of its captain, and gives
 * back JSON text. Handlers that return a record are wrapped by To, stored documents are served by
 * Document, and features this server does without have functions that throw a Refusal.
 */
#include "local_backend/Routes.h"

#include "local_backend/routes/Battles.h"
#include "local_backend/routes/BonusMaps.h"
#include "local_backend/routes/Campaign.h"
#include "local_backend/routes/Crews.h"
#include "local_backend/routes/Fleets.h"
#include "local_backend/routes/LoginRewards.h"
#include "local_backend/routes/Market.h"
#include "local_backend/routes/Oversight.h"
#include "local_backend/routes/Reports.h"
#include "local_backend/routes/Saves.h"
#include "online/backend/records/AuthRecords.h"

namespace Galeborne::LocalBackend {

using namespace Online;

namespace {

// Fits a handler that returns a record to the plain function pointer that Route::handle needs. The
// handler is a template argument, so each one gets a function of its own and nothing has to be
// captured. A Refusal thrown inside passes straight through, as nothing is caught here.
template <auto Handler>
std::string To(Call& call) {
    return Json::Write(Handler(call));
}

// Serves a stored record just as it is loaded, for routes that need no logic. It asks the call for
// its captain, so it belongs only in rows whose access names one: Captain or ServerForCaptain.
template <class Record>
std::string Document(Call& call) {
    return Json::Write(call.Player().Load<Record>());
}

// Shared by the captain's own route and the game server's. Which captain is meant is settled by
// the call, not here.
EconomyBalance Wallet(Call& call) {
    return call.Player().Balance();
}

// Tells the holder of a token whose it is. The creation time goes out as ISO text, not as the
// ticks the database keeps.
ValidateResponse Identity(Call& call) {
    const Captain& captain = call.Player();
    return {captain.PlayerId(), captain.Name(), captain.CreatedAt().ToIso()};
}

// Refuses without looking at the call, so the answer is the same whether or not an account exists
// for it. That matters because this route is open to anyone.
std::string NoPasswordMail(Call& /*call*/) {
    throw Refusal(BadRequest, "Bu sunucu e-posta göndermiyor. Yeni şifre için sunucu yöneticisine başvur.");
}

// The 401 is the route's fixed answer and says nothing about the server key that came with the
// call.
std::string NoGameTickets(Call& /*call*/) {
    throw Refusal(Unauthorized, "Bu sunucu oyun bileti vermiyor.");
}

// Stands behind accept, cancel and claim alike. With rows of their own they answer with this
// reason, where Find would otherwise give null.
std::string NoTimedQuests(Call& /*call*/) {
    throw Refusal(NotFound, "Bu sunucuda süreli görev yok.");
}

// clang-format off
constexpr Route Table[] = {
    {"POST",   "/api/auth/password/forgot",      Access::Anyone,           NoPasswordMail},

    {"GET",    "/api/auth/validate",             Access::Captain,          To<Identity>},
    {"GET",    "/api/player/state",              Access::Captain,          To<Saves::Snapshot>},
    {"PUT",    "/api/player/state",              Access::Captain,          To<Saves::SaveSnapshot>},
    {"GET",    "/api/economy",                   Access::Captain,          To<Wallet>},
    {"GET",    "/api/inventory",                 Access::Captain,          Document<InventoryState>},
    {"GET",    "/api/upgrades",                  Access::Captain,          Document<UpgradeState>},
    {"POST",   "/api/economy/purchase",          Access::Captain,          To<Market::Purchase>},
    {"POST",   "/api/cannons/action",            Access::Captain,          To<Market::CannonAction>},
    {"POST",   "/api/upgrades/buy",              Access::Captain,          To<Market::Upgrade>},
    {"GET",    "/api/skills",                    Access::Captain,          To<Crews::Skills>},
    {"POST",   "/api/skills/spend",              Access::Captain,          To<Crews::SpendSkill>},
    {"POST",   "/api/crew/purchase",             Access::Captain,          To<Crews::Purchase>},
    {"GET",    "/api/quests",                    Access::Captain,          To<Campaign::State>},
    {"POST",   "/api/quests/accept",             Access::Captain,          To<Campaign::Accept>},
    {"POST",   "/api/quests/timed/accept",       Access::Captain,          NoTimedQuests},
    {"POST",   "/api/quests/timed/cancel",       Access::Captain,          NoTimedQuests},
    {"POST",   "/api/quests/timed/claim",        Access::Captain,          NoTimedQuests},
    {"GET",    "/api/login-rewards",             Access::Captain,          To<LoginRewards::Calendar>},
    {"POST",   "/api/login-rewards/claim",       Access::Captain,          To<LoginRewards::Claim>},
    {"GET",    "/api/fleets/me",                 Access::Captain,          To<Fleets::Own>},
    {"GET",    "/api/fleets/search",             Access::Captain,          To<Fleets::Search>},
    {"POST",   "/api/fleets",                    Access::Captain,          To<Fleets::Found>},
    {"POST",   "/api/fleets/mutate",             Access::Captain,          To<Fleets::Act>},
    {"POST",   "/api/fleets/donate",             Access::Captain,          To<Fleets::Donate>},
    {"POST",   "/api/fleets/edit",               Access::Captain,          To<Fleets::Edit>},
    {"POST",   "/api/fleets/apply",              Access::Captain,          To<Fleets::Apply>},
    {"GET",    "/api/fleets/applications/me",    Access::Captain,          To<Fleets::OwnApplications>},
    {"DELETE", "/api/fleets/applications/",      Access::Captain,          To<Fleets::Withdraw>},
    {"GET",    "/api/rankings",                  Access::Captain,          To<Reports::Rankings>},
    {"GET",    "/api/spy",                       Access::Captain,          To<Reports::Spy>},
    {"GET",    "/api/logbook",                   Access::Captain,          To<Reports::Logbook>},

    {"GET",    "/api/server/economy/",           Access::ServerForCaptain, To<Wallet>},
    {"GET",    "/api/server/inventory/",         Access::ServerForCaptain, Document<InventoryState>},
    {"GET",    "/api/server/upgrades/",          Access::ServerForCaptain, Document<UpgradeState>},
    {"GET",    "/api/server/crew/",              Access::ServerForCaptain, Document<CrewState>},
    {"GET",    "/api/server/quests/",            Access::ServerForCaptain, To<Campaign::State>},
    {"GET",    "/api/server/pvp/",               Access::ServerForCaptain, To<Battles::PvpRecord>},
    {"GET",    "/api/server/fleets/",            Access::ServerForCaptain, To<Fleets::Own>},
    {"GET",    "/api/server/moderation/",        Access::ServerForCaptain, To<Oversight::Moderation>},
    {"GET",    "/api/server/admin/commands/",    Access::ServerForCaptain, To<Oversight::TakeCommands>},
    {"GET",    "/api/server/world/",             Access::ServerForCaptain, To<Saves::Position>},
    {"PUT",    "/api/server/world/",             Access::ServerForCaptain, To<Saves::SavePosition>},
    {"GET",    "/api/server/bonus-map/",         Access::ServerForCaptain, Document<BonusMapState>},
    {"POST",   "/api/server/bonus-map/enter",    Access::ServerForCaptain, To<BonusMaps::Enter>},
    {"POST",   "/api/server/bonus-map/wave",     Access::ServerForCaptain, To<BonusMaps::CompleteWave>},
    {"POST",   "/api/server/bonus-map/abandon",  Access::ServerForCaptain, To<BonusMaps::Abandon>},
    {"POST",   "/api/server/inventory/consume",  Access::ServerForCaptain, To<Battles::Consume>},
    {"POST",   "/api/server/economy/grant",      Access::ServerForCaptain, To<Battles::Grant>},
    {"POST",   "/api/server/npc/sink",           Access::ServerForCaptain, To<Battles::SinkNpc>},
    {"POST",   "/api/server/boarding/resolve",   Access::ServerForCaptain, To<Crews::Board>},
    {"POST",   "/api/server/quests/event",       Access::ServerForCaptain, To<Campaign::Report>},

    {"POST",   "/api/server/pvp/sink",           Access::Server,           To<Battles::SinkCaptain>},
    {"POST",   "/api/server/events",             Access::Server,           To<Oversight::Audit>},
    {"GET",    "/api/server/fleet-islands",      Access::Server,           To<Saves::Islands>},
    {"PUT",    "/api/server/fleet-islands",      Access::Server,           To<Saves::SaveIsland>},
    {"POST",   "/api/server/auth/game-ticket",   Access::Server,           NoGameTickets},
};
// clang-format on

}

// The table is a constant of the whole program, so the span and its rows stay valid for good.
std::span<const Route> Route::All() {
    return Table;
}

// Expects the path without its query, since it is compared whole. Null means that no row fits both
// method and path, so a known path with the wrong method looks the same as an unknown one. Rows
// are tried in order and the first match wins.
const Route* Route::Find(std::string_view method, std::string_view path) {
    // Everything up to and including the last slash. "/api/server/economy/42" gives
    // "/api/server/economy/", which matches the row that expects an id, while a second slash after
    // the id would match nothing. Without any slash, npos + 1 wraps to 0 and the folder is empty.
    // The method keeps GET on that folder apart from POST on "/api/server/economy/grant".
    const std::string_view folder = path.substr(0, path.rfind('/') + 1);
    for (const Route& route : Table)
        if (route.method == method && (route.path == path || route.path == folder)) return &route;
    return nullptr;
}

}
