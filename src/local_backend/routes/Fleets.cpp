/*
 * Checks fleet requests and turns them into changes in the fleet tables. Found, Act, Donate and
 * Edit parse a body, pass their change to the player's Once under the body's operation id, and
 * answer from Own afterwards; Apply and Withdraw work without one. Inside a change, the caller's
 * Membership is read first and handed to the helpers, which compare its rank and fleet before they
 * write. Join and Remove are the two ways in and out of fleet_members for a single captain, and
 * Pay carries money for both founding and donating.
 */
#include "local_backend/routes/Fleets.h"

#include "engine/core/Guid.h"
#include "engine/text/Text.h"
#include "social/rules/FleetRules.h"

#include <algorithm>

namespace Galeborne::LocalBackend::Fleets {

using namespace Online;
using namespace Social;

namespace {

constexpr std::string_view AlreadyInFleet = "Zaten bir filodasın.";
constexpr std::string_view FleetFull = "Filo dolu.";
constexpr std::string_view NoSuchApplication = "Başvuru bulunamadı.";

struct Membership {
    int64_t captain;
    std::string fleetId;
    int32_t rank;
};

// Looks up by captain alone and takes the first row, since the code treats a captain as belonging
// to one fleet at most. Remove relies on the same rule when it deletes by captain without naming
// the fleet.
std::optional<Membership> MembershipOf(Context& context, const Captain& captain) {
    Rows row = context.database.Query("SELECT fleet, rank FROM fleet_members WHERE captain = ?", captain.Id());
    if (!row.Next()) return std::nullopt;
    return Membership{captain.Id(), row.Text(0), row.Int(1)};
}

Membership RequireMembership(Call& call) {
    const auto own = MembershipOf(call, call.Player());
    Require(own.has_value(), Conflict, "Bir filoda değilsin.");
    return *own;
}

void RequireAllowed(bool allowed) {
    Require(allowed, Forbidden, "Bu işlem için yetkin yok.");
}

void RequirePermission(const Membership& own, FleetPermission permission) {
    RequireAllowed(FleetRules::HasPermission(own.rank, permission));
}

void RequireShortText(std::string_view text) {
    Require(Text::Length(text) <= FleetRules::MaximumTextLength, BadRequest, FleetRules::TextTooLong);
}

// Meant to run before the new member is inserted, hence the strict comparison: if the maximum were
// 30, a fleet of 29 would pass and grow to 30, while one of 30 would be refused.
void RequireRoom(Context& context, std::string_view fleetId) {
    Require(context.database.Number("SELECT count(*) FROM fleet_members WHERE fleet = ?", fleetId) <
                FleetRules::MaximumMembers,
            Conflict, FleetFull);
}

/// A member of the same fleet and of a lower rank.
Membership RequireSubordinate(Context& context, const Membership& own, std::string_view playerId) {
    // An unknown player, a captain without a fleet and a member of another fleet all end in the
    // same NotFound. Equal ranks fail the check after it, so members can't name themselves as the
    // target: with own rank 2, a target of rank 1 passes and one of rank 2 does not.
    const auto captain = Captain::ByPlayerId(context, playerId);
    const auto member = captain ? MembershipOf(context, *captain) : std::nullopt;
    Require(member && member->fleetId == own.fleetId, NotFound, "Bu kaptan filonun üyesi değil.");
    RequireAllowed(member->rank < own.rank);
    return *member;
}

void Join(Context& context, const Membership& member) {
    context.database.Execute("INSERT INTO fleet_members (captain, fleet, rank, joined_at) VALUES (?, ?, ?, ?)",
                             member.captain, member.fleetId, member.rank, context.now.ticks);
    // Clears the captain's applications to every fleet, not just the one joined. AnswerApplication
    // doesn't look whether the applicant already has a fleet, so an application left behind would
    // let a second fleet accept the same captain.
    context.database.Execute("DELETE FROM fleet_applications WHERE captain = ?", member.captain);
}

void Remove(Context& context, const Membership& member) {
    context.database.Execute("DELETE FROM fleet_members WHERE captain = ?", member.captain);
}

// The delete doubles as the existence check: no row removed means that there was no such
// application, so answering or withdrawing the same one a second time is refused.
void RemoveApplication(Context& context, std::string_view fleetId, int64_t captain) {
    const int removed =
        context.database.Execute("DELETE FROM fleet_applications WHERE fleet = ? AND captain = ?", fleetId, captain);
    Require(removed > 0, NotFound, NoSuchApplication);
}

void AnswerApplication(Context& context, const Membership& own, std::string_view playerId, bool accept) {
    RequirePermission(own, FleetPermission::AcceptApplications);
    const auto applicant = Captain::ByPlayerId(context, playerId);
    // Gives the same answer for an unknown player as for a player who never applied.
    Require(applicant.has_value(), NotFound, NoSuchApplication);
    RemoveApplication(context, own.fleetId, applicant->Id());
    if (!accept) return;
    RequireRoom(context, own.fleetId);
    Join(context, {applicant->Id(), own.fleetId, static_cast<int32_t>(FleetRank::Member)});
}

void Perform(Context& context, const Membership& own, const FleetActionBody& body) {
    if (body.action == "accept" || body.action == "reject") {
        AnswerApplication(context, own, body.targetPlayerId, body.action == "accept");
    } else if (body.action == "rank") {
        RequirePermission(own, FleetPermission::ChangeRank);
        // The upper bound stays one below the owner's rank, so this action can't create a second
        // owner.
        RequireRange(body.rank, 0, FleetRules::OwnerRank - 1);
        // RequireSubordinate runs while the arguments are being built, so a refusal comes before
        // the UPDATE is executed.
        context.database.Execute("UPDATE fleet_members SET rank = ? WHERE captain = ?", body.rank,
                                 RequireSubordinate(context, own, body.targetPlayerId).captain);
    } else if (body.action == "kick") {
        RequirePermission(own, FleetPermission::Kick);
        Remove(context, RequireSubordinate(context, own, body.targetPlayerId));
    } else if (body.action == "leave") {
        // An owner who left would leave behind a fleet that nobody can disband, because disbanding
        // demands the owner's rank.
        Require(own.rank != FleetRules::OwnerRank, Conflict, "Filo sahibi ayrılamaz; filoyu dağıtabilirsin.");
        Remove(context, own);
    } else if (body.action == "disband") {
        RequireAllowed(own.rank == FleetRules::OwnerRank);
        context.database.Execute("DELETE FROM fleets WHERE id = ?", own.fleetId);
    } else {
        // The last branch also receives unknown actions, and turns them away before it looks at
        // the rank.
        RequireValid(body.action == "applications");
        RequireAllowed(FleetRules::CanToggleApplications(own.rank));
        context.database.Execute("UPDATE fleets SET applications_open = ? WHERE id = ?", body.applicationsOpen,
                                 own.fleetId);
    }
}

/// Charges the captain, and notes the payment in the fleet's own book.
void Pay(Call& call, std::string_view fleetId, const std::string& title, int64_t gold, int64_t pearls) {
    // The fleet row must exist by now, because value() throws on an empty result. Create therefore
    // inserts the fleet before it pays, and Donate takes the id from a membership.
    const std::string fleetName = call.database.Text("SELECT name FROM fleets WHERE id = ?", fleetId).value();
    // Amounts arrive as positive costs. They are negated for the captain's book and kept positive
    // in the fleet's: a donation of 500 gold reads -500 in one and 500 in the other.
    call.Player().Book(
        {.category = Category::Economy, .title = title, .details = fleetName, .gold = -gold, .pearls = -pearls});
    call.database.Execute(
        "INSERT INTO fleet_ledger (fleet, actor, description, at, gold, pearls) VALUES (?, ?, ?, ?, ?, ?)", fleetId,
        call.Player().Name(), title, call.now.ticks, gold, pearls);
    // Skips the newest entries up to the maximum and deletes the rest. SQLite accepts OFFSET only
    // after a LIMIT, and -1 there means no limit.
    call.database.Execute("DELETE FROM fleet_ledger WHERE id IN (SELECT id FROM fleet_ledger WHERE fleet = ? ORDER BY "
                          "id DESC LIMIT -1 OFFSET ?)",
                          fleetId, FleetRules::MaximumTransactions);
}

void Create(Call& call, const FleetCreateBody& body) {
    const std::string name = Text::Trim(body.name);
    const std::string tag = FleetRules::SanitizeFleetTag(body.tag);
    Require(!MembershipOf(call, call.Player()), Conflict, AlreadyInFleet);
    if (const auto refusal = FleetRules::FoundingRefusal(call.Player().Level(), name, tag))
        throw Refusal(BadRequest, *refusal);
    RequireValid(std::ranges::none_of(Text::Decode(name), Text::IsControl));
    RequireShortText(body.description);
    RequireRange(body.emblemIndex, 0, FleetRules::EmblemCount - 1);
    // Names and tags are compared by key rather than as typed. The INSERT below has to build its
    // keys with the same KeyOf, or duplicates would slip past these two lookups.
    Require(!call.database.Text("SELECT id FROM fleets WHERE name_key = ?", Captain::KeyOf(name)), Conflict,
            "Bu filo adı zaten kullanılıyor.");
    Require(!call.database.Text("SELECT id FROM fleets WHERE tag_key = ?", Captain::KeyOf(tag)), Conflict,
            "Bu filo etiketi zaten kullanılıyor.");

    const FleetStateData defaults;
    const std::string fleetId = Guid::NewText();
    const std::string description =
        Text::IsBlank(body.description) ? defaults.description : Text::Trim(body.description);
    call.database.Execute("INSERT INTO fleets (id, name, name_key, tag, tag_key, description, announcement, emblem) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                          fleetId, name, Captain::KeyOf(name), tag, Captain::KeyOf(tag), description,
                          defaults.announcement, body.emblemIndex);
    Join(call, {call.Player().Id(), fleetId, FleetRules::OwnerRank});
    // The founding cost is noted in the fleet's ledger but not added to its treasury; only Donate
    // raises that.
    Pay(call, fleetId, "Filo kuruldu", FleetRules::CreationCost, 0);
}

}

FleetMutationResponse Found(Call& call) {
    const auto body = call.Body<FleetCreateBody>();
    call.Player().Once("fleet_create", body.operationId, [&] { Create(call, body); });
    return {call.Player().Balance(), Own(call)};
}

FleetStateData Act(Call& call) {
    const auto body = call.Body<FleetActionBody>();
    // Membership is read inside the lambda because "leave" and "disband" end it. Read outside, a
    // repeat of a finished "leave" would be refused before Once saw its operation id.
    call.Player().Once("fleet_action", body.operationId, [&] { Perform(call, RequireMembership(call), body); });
    return Own(call);
}

FleetMutationResponse Donate(Call& call) {
    const auto body = call.Body<FleetDonationBody>();
    // Requiring a positive amount matters because Pay negates it: a negative donation would credit
    // the captain and drain the fleet.
    RequireValid(body.amount > 0 && (body.currency == "gold" || body.currency == "pearls"));
    call.Player().Once("fleet_donation", body.operationId, [&] {
        const Membership own = RequireMembership(call);
        const int64_t gold = body.currency == "gold" ? body.amount : 0;
        // One of the two is zero: 500 in gold gives 500 and 0, 500 in pearls gives 0 and 500.
        const int64_t pearls = body.amount - gold;
        Pay(call, own.fleetId, "Filo bağışı", gold, pearls);
        // The treasury travels in 32 bits.
        const int stored = call.database.Execute("UPDATE fleets SET gold = gold + ?1, pearls = pearls + ?2 WHERE id = "
                                                 "?3 AND max(gold + ?1, pearls + ?2) <= ?4",
                                                 gold, pearls, own.fleetId, INT32_MAX);
        // The UPDATE matches no row when either sum would pass INT32_MAX. A treasury of 2147483600
        // gold can take 47 more, but a gift of 100 changes nothing and is refused here.
        Require(stored > 0, Conflict, "Filo kasası dolu.");
    });
    return {call.Player().Balance(), Own(call)};
}

FleetStateData Edit(Call& call) {
    const auto body = call.Body<FleetEditBody>();
    RequireShortText(body.description);
    RequireShortText(body.announcement);
    call.Player().Once("fleet_edit", body.operationId, [&] {
        const Membership own = RequireMembership(call);
        RequirePermission(own, FleetPermission::EditAnnouncement);
        // Both texts are overwritten together, so a client must send the one it didn't change as
        // well. Unlike in Create, a blank description is stored as it is.
        call.database.Execute("UPDATE fleets SET description = ?, announcement = ? WHERE id = ?", body.description,
                              body.announcement, own.fleetId);
    });
    return Own(call);
}

SuccessResponse Apply(Call& call) {
    const auto body = call.Body<FleetApplyBody>();
    RequireShortText(body.message);
    const Captain& captain = call.Player();
    Database& database = call.database;
    Require(!MembershipOf(call, captain), Conflict, AlreadyInFleet);
    // Tells two cases apart: no value means that the fleet doesn't exist, zero that it takes no
    // applications.
    const auto open = database.Number("SELECT applications_open FROM fleets WHERE id = ?", body.fleetId);
    Require(open.has_value(), NotFound, "Filo bulunamadı.");
    Require(*open != 0, Conflict, "Bu filo başvuru kabul etmiyor.");
    RequireRoom(call, body.fleetId);

    // Applying again only replaces the message.
    database.Execute("INSERT INTO fleet_applications (fleet, captain, message, at) VALUES (?1, ?2, ?3, ?4) ON CONFLICT "
                     "DO UPDATE SET message = ?3",
                     body.fleetId, captain.Id(), body.message, call.now.ticks);
    // Both counts run after the insert and include the new row, hence "at most" rather than "less
    // than". A repeated application adds no row, so a captain at the limit can still change the
    // message.
    Require(database.Number("SELECT count(*) FROM fleet_applications WHERE captain = ?", captain.Id()) <=
                Tuning::ApplicationsPerCaptain,
            Conflict, "Çok fazla bekleyen başvurun var.");
    Require(database.Number("SELECT count(*) FROM fleet_applications WHERE fleet = ?", body.fleetId) <=
                Tuning::ApplicationsPerFleet,
            Conflict, "Bu filonun başvuru listesi dolu.");
    return {true};
}

SuccessResponse Withdraw(Call& call) {
    // The captain id comes from the call, not from the request, so players can withdraw only their
    // own applications.
    RemoveApplication(call, call.arguments.pathId, call.Player().Id());
    return {true};
}

}
