/*
 * Turns a request into a response. Handle maps what Dispatch throws to a status; Dispatch answers
 * the health check and the two login calls itself and finds a route for the rest, which Run
 * carries out as one operation on the store. Presence, the rankings and their kept copies live in
 * memory beside the database. They are used here inside store operations, which run one at a time,
 * and that is what keeps threads apart on them. TrimEvents is a long loop beside the requests and
 * shares the store with them through short transactions.
 */
#include "local_backend/Service.h"

#include "combat/rules/ProgressionRules.h"
#include "engine/core/Guid.h"
#include "engine/core/Log.h"
#include "engine/core/LogThrottle.h"
#include "engine/text/Encoding.h"
#include "engine/text/Text.h"
#include "local_backend/Routes.h"
#include "local_backend/routes/Oversight.h"
#include "online/avatar/rules/LoadTestCaptain.h"
#include "online/backend/records/CommonRecords.h"

#include <chrono>
#include <condition_variable>

namespace Galeborne::LocalBackend {

using namespace Online;

namespace {

// The most that one clean-up takes from a table: 5000 expired rows need five clean-ups, in
// different seconds.
constexpr int ExpiredRowsPerSecond = 1000;
/// After each step of trimming the event store, requests have it to themselves for twice as long as the step took.
constexpr int TrimPausePerStepTime = 2;
constexpr std::chrono::seconds FailedTrimPause{1};

using Steady = std::chrono::steady_clock;

Response Failure(Status status, std::string_view message) {
    return {status, Json::Write(ErrorBody{std::string(message)})};
}

// Plus signs go first: after decoding, a plus sent as %2B could not be told from one that stands
// for a space.
std::string Unescape(std::string_view text) {
    return Encoding::UnescapeUrl(Text::Replace(text, "+", " "));
}

// The result is a view into the request's target, so the request must outlive it. Without a '?'
// `find` gives npos, and the whole target is the path.
std::string_view PathOf(const Request& request) {
    return std::string_view(request.target).substr(0, request.target.find('?'));
}

// Splits before it decodes, so an encoded '&' or '=' stays inside its value. The target
// /a/x%20y?n=2&flag gives the path id "x y" and n = 2; flag has no '=' and is dropped.
Arguments ReadArguments(const Request& request) {
    const std::string_view path = PathOf(request);
    Arguments arguments;
    arguments.pathId = Unescape(path.substr(path.rfind('/') + 1));
    if (path.size() < request.target.size()) {
        for (const std::string& pair : Text::Split(request.target.substr(path.size() + 1), '&')) {
            const size_t equals = pair.find('=');
            if (equals != std::string::npos)
                arguments.query[Unescape(pair.substr(0, equals))] = Unescape(pair.substr(equals + 1));
        }
    }
    if (!request.body.empty()) arguments.body = Json::Value::Parse(request.body);
    return arguments;
}

// A route whose path ends in a slash has the captain's id as the last part of the address; any
// other needs `playerId` in the body.
const std::string& NamedPlayer(const Route& route, const Arguments& arguments) {
    if (route.path.ends_with('/')) return arguments.pathId;
    const Json::Value* playerId = arguments.body.Find("playerId");
    RequireValid(playerId != nullptr);
    return playerId->As<std::string>();
}

/// A load-test bot has no account. It borrows a fresh one for each request, which is then rolled back.
Captain BorrowAccount(Context& context) {
    const std::string id = Guid::NewText();
    Captain bot = Captain::Create(context, id, id, id, "");
    bot.SetLevel(Combat::ProgressionRules::MaximumLevel, 0);
    return bot;
}

}

// The parameter has a name of its own so that `options` below means the member, already filled,
// and not the moved-from argument. This relies on `options` being declared before the members
// built from it.
Service::Service(ServiceOptions serviceOptions)
    : options(std::move(serviceOptions)),
      serverKeyDigest(Secrets::DigestOf(options.serverKey)),
      store(options.databaseFile),
      accounts(*this, options.hashCost) {}

Response Service::Handle(const Request& request) {
    try {
        return {Ok, Dispatch(request)};
    } catch (const Refusal& refusal) {
        // A refusal may bring a finished answer, which is sent as it stands; otherwise its message
        // is wrapped in an ErrorBody.
        if (!refusal.answer.empty()) return {refusal.status, refusal.answer};
        return Failure(refusal.status, refusal.what());
    } catch (const Json::Error&) {
        return Failure(BadRequest, Refusal::Malformed);
    } catch (const std::exception& error) {
        // Callers choose how often, and the path: one kind for them all, never one for each path.
        LogThrottle::Peers().Error("A request failed", "{} failed: {}", Encoding::EscapeUrl(PathOf(request)),
                                   error.what());
        return Failure(InternalError, "Sunucu isteği tamamlayamadı. Tekrar dene.");
    }
}

// An exception from `operation` rolls its changes back and reaches the caller. The clock is read
// once, when the operation runs and not when it is queued, so all its steps share one time.
void Service::Transact(const std::function<void(Context&)>& operation) {
    store.Run([&](Database& database) {
        Context context{database, presence, options.clock()};
        operation(context);
        return Store::Outcome::Keep;
    });
}

void Service::TrimEvents(const std::stop_token& stop) {
    int64_t excess = 0;
    if (!Log::Guard([&] { Transact([&](Context& context) { excess = Oversight::Excess(context); }); }) || excess == 0)
        return;
    Log::Info("[EVENTS] The event store holds {} events more than its ceiling of {}: the oldest go, {} at a time, "
              "while requests are answered",
              excess, Tuning::AuditEvents, EventsPerTrimStep);

    const auto began = Steady::now();
    // Nothing else locks or notifies these two: they only make a sleep that a stop request can end
    // early.
    std::mutex mutex;
    std::condition_variable_any pause;
    std::unique_lock lock(mutex);
    while (!stop.stop_requested()) {
        // Taken before the step queues for the store, so waiting counts too: 30 ms of waiting and
        // work bring a pause of 60 ms.
        const auto stepBegan = Steady::now();
        // Stays empty when the step throws, which differs from 0: a failed step is tried again
        // after `FailedTrimPause`, and only a real 0 ends the loop.
        std::optional<int> taken;
        Log::Guard([&] { taken = TrimEventsOnce(); });
        if (taken == 0) {
            const std::chrono::duration<double> took = Steady::now() - began;
            Log::Info("[EVENTS] The event store is back at its ceiling of {} events after {:.0f} s",
                      Tuning::AuditEvents, took.count());
            return;
        }
        // Meanwhile each new event still pushes out an old one, so the store grows by none.
        const Steady::duration rest = taken ? TrimPausePerStepTime * (Steady::now() - stepBegan) : FailedTrimPause;
        pause.wait_for(lock, stop, rest, [] { return false; });
    }
}

int Service::TrimEventsOnce() {
    int taken = 0;
    Transact([&](Context& context) { taken = Oversight::PushOut(context, EventsPerTrimStep); });
    return taken;
}

// Copying memory inside the store operation keeps it in step with the data, since no request can
// run between the two.
void Service::Keep() {
    store.Run([&](Database& database) {
        database.Keep();
        kept = {presence, rankings};
        return Store::Outcome::Keep;
    });
}

void Service::Rewind() {
    store.Run([&](Database& database) {
        database.Rewind();
        presence = kept.presence;
        rankings = kept.rankings;
        accounts.ForgetGuesses();
        return Store::Outcome::Keep;
    });
    // Lets the next routed request clean up again even if a test's clock still shows the same
    // second.
    lastCleanUpSecond = 0;
}

std::string Service::Dispatch(const Request& request) {
    Require(request.body.size() <= Tuning::MaximumBodyBytes, ContentTooLarge, "İstek çok büyük.");
    const std::string_view path = PathOf(request);
    if (request.method == "GET" && path == "/health") return Json::Write(HealthResponse{options.clock().ToIso()});
    if (request.method == "POST" && path == "/api/auth/login")
        return Json::Write(accounts.LogIn(ReadArguments(request).Body<LoginBody>()));
    if (request.method == "POST" && path == "/api/auth/register")
        return Json::Write(accounts.Register(ReadArguments(request).Body<RegisterBody>()));

    const Route* route = Route::Find(request.method, path);
    Require(route != nullptr, NotFound, "Böyle bir adres yok.");
    // Checked before the clean-up and before the body is parsed, so a wrong key costs no work on
    // the database. A captain's token is checked later, in Run, since that needs the store.
    if (route->access == Access::Server || route->access == Access::ServerForCaptain) RequireServerKey(request);
    ForgetExpired();
    return Run(*route, request, ReadArguments(request));
}

std::string Service::Run(const Route& route, const Request& request, const Arguments& arguments) {
    const std::string_view playerId =
        route.access == Access::ServerForCaptain ? std::string_view(NamedPlayer(route, arguments)) : "";
    const bool isBot = Online::LoadTestCaptain::Is(playerId);

    std::string answer;
    store.Run([&](Database& database) {
        // Discard undoes rows but not memory, so a bot gets a presence of its own that ends with
        // the call.
        Presence nobody;
        Call call{{database, isBot ? nobody : presence, options.clock()}, arguments, rankings};
        if (route.access == Access::Captain) {
            // Runs in the same transaction as the handler, so the session cannot change between
            // the check and the work.
            call.player = Accounts::Authenticate(call, request.authorization);
            Require(call.player.has_value(), Unauthorized, "Oturum geçersiz veya süresi dolmuş. Yeniden giriş yap.");
        } else if (route.access == Access::ServerForCaptain) {
            call.player = isBot ? BorrowAccount(call) : Captain::ByPlayerId(call, playerId);
            Require(call.player.has_value(), NotFound, "Kaptan bulunamadı.");
        }
        answer = route.handle(call);
        return isBot ? Store::Outcome::Discard : Store::Outcome::Keep;
    });
    // Reached only after the commit: if that fails, `store.Run` throws and the prepared answer is
    // never sent.
    return answer;
}

void Service::RequireServerKey(const Request& request) const {
    // The length is that of the configured key and is tested first; otherwise an empty setting
    // would match a request with an empty key.
    const bool accepted =
        options.serverKey.size() >= MinimumServerKeyBytes && Secrets::Matches(request.serverKey, serverKeyDigest);
    Require(accepted, Unauthorized, "Sunucu anahtarı geçersiz.");
}

// A little every second, so that no request ever waits for a large deletion. Each deletion first builds a table of the
// rows it takes, which cost more than most requests, so it runs only when a row is due.
void Service::ForgetExpired() {
    const int64_t second = options.clock().UnixSeconds();
    // The exchange hands the old second to one of the threads that arrive together; the others see
    // the new one and leave.
    if (lastCleanUpSecond.exchange(second) == second) return;
    Transact([](Context& context) {
        const int64_t operationsBefore = context.now.ticks;
        // The limit sits in a subquery because SQLite accepts LIMIT on DELETE itself only when
        // built with that option.
        if (context.database.Number("SELECT 1 FROM operations WHERE expires_at < ? LIMIT 1", operationsBefore))
            context.database.Execute(
                "DELETE FROM operations WHERE rowid IN (SELECT rowid FROM operations WHERE expires_at < ? LIMIT ?)",
                operationsBefore, ExpiredRowsPerSecond);
        const int64_t auditBefore = context.now.AddDays(-Tuning::AuditDays).ticks;
        if (context.database.Number("SELECT 1 FROM audit_events WHERE at < ? LIMIT 1", auditBefore))
            context.database.Execute(
                "DELETE FROM audit_events WHERE rowid IN (SELECT rowid FROM audit_events WHERE at < ? LIMIT ?)",
                auditBefore, ExpiredRowsPerSecond);
    });
}

}
