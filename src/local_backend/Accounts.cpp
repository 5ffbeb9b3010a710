/*
 * Registers captains, logs them in and recognises their sessions. Hashing a password is slow and
 * happens before or between the store's transactions; a HashingTurn lets two run at a time and
 * makes the others wait. As the store is free meanwhile, LogIn checks in its second transaction
 * what it read in the first. A session's token goes out to the client, and the database keeps only
 * its hash.
 */
#include "local_backend/Accounts.h"

#include "engine/core/Guid.h"
#include "engine/text/Text.h"
#include "local_backend/Service.h"
#include "online/session/rules/RegistrationRules.h"

namespace Galeborne::LocalBackend {

using namespace Online;

namespace {

constexpr int ParallelHashes = 2;
constexpr int MaximumWaitingHashes = 128;
constexpr std::string_view WrongCredentials = "Kullanıcı adı veya şifre hatalı.";
/// The game shows this name for a captain who has none.
constexpr std::string_view ReservedName = "Kaptan";

// Must run in the transaction that creates the captain, or another registration could take the
// name in between. The reserved name counts as taken in every spelling that KeyOf folds together.
void RequireUnused(Context& context, std::string_view name, std::string_view email) {
    const bool reserved = Captain::KeyOf(name) == Captain::KeyOf(ReservedName);
    Require(!reserved && !Captain::ByName(context, name), Conflict, RegistrationRules::UsernameTaken);
    Require(!context.database.Number("SELECT id FROM captains WHERE email_key = ?", Captain::KeyOf(email)), Conflict,
            RegistrationRules::EmailTaken);
}

std::string StoredHash(Context& context, int64_t publicId) {
    return context.database.Text("SELECT password_hash FROM captains WHERE id = ?", publicId).value();
}

SessionBody OpenSession(Context& context, const Captain& captain) {
    const std::string token = Secrets::NewToken();
    const DateTime expiresAt = context.now.AddDays(Tuning::TokenDays);
    // Makes room before the insert: with a limit of 3, OFFSET 2 spares the two sessions that
    // expire last, and the new one is the third. LIMIT -1 sets no upper bound.
    context.database.Execute(
        "DELETE FROM sessions WHERE token_hash IN "
        "(SELECT token_hash FROM sessions WHERE captain = ? ORDER BY expires_at DESC LIMIT -1 OFFSET ?)",
        captain.Id(), Tuning::SessionsPerCaptain - 1);
    context.database.Execute("INSERT INTO sessions (token_hash, captain, expires_at) VALUES (?, ?, ?)",
                             Secrets::HashToken(token), captain.Id(), expiresAt.ticks);
    return {.playerId = captain.PlayerId(),
            .nickname = captain.Name(),
            .accessToken = token,
            .accessExpiresAt = expiresAt.ToIso(),
            .accountCreatedAt = captain.CreatedAt().ToIso(),
            .publicAccountId = captain.Id()};
}

}

SessionBody Accounts::Register(const RegisterBody& form) {
    const std::string name = Text::Trim(form.username);
    const std::string email = Text::Trim(form.email);
    if (const auto refusal = RegistrationRules::Refusal(name, email, form.password))
        throw Refusal(BadRequest, *refusal);

    // Comes after the form's check, so that a malformed form costs no hashing, and before the
    // transaction, because it may have to wait for a turn.
    const std::string hash = Hash(form.password);
    SessionBody session;
    service.Transact([&](Context& context) {
        RequireUnused(context, name, email);
        session = OpenSession(context, Captain::Create(context, Guid::NewText(), name, email, hash));
    });
    return session;
}

SessionBody Accounts::LogIn(const LoginBody& form) {
    // Only the id and the hash leave the first transaction, since a Captain points to the Context
    // it was read in.
    int64_t publicId = 0;
    std::string hash;
    service.Transact([&](Context& context) {
        // Captains' names are public, so answering sooner for an unknown one gives nothing away.
        const auto captain = Captain::ByName(context, Text::Trim(form.username));
        Require(captain.has_value(), Unauthorized, WrongCredentials);
        publicId = captain->Id();
        hash = StoredHash(context, publicId);
        CountGuess(publicId, context.now);
    });

    Require(Verify(hash, form.password), Unauthorized, WrongCredentials);

    SessionBody session;
    service.Transact([&](Context& context) {
        // The operator may have replaced the password while it was being checked.
        Require(StoredHash(context, publicId) == hash, Unauthorized, WrongCredentials);
        // Only a completed login clears the count; a wrong password has already thrown above.
        guesses.erase(publicId);
        session = OpenSession(context, Captain::ByPublicId(context, publicId).value());
    });
    return session;
}

// A guess counts before it is checked, or many at once would all slip through.
void Accounts::CountGuess(int64_t publicId, DateTime now) {
    Guesses& made = guesses[publicId];
    // After the pause the count still stands at the limit, so a single guess passes and starts the
    // next pause. With a limit of 5, the sixth guess must wait until the pause after the fifth is
    // over.
    const bool throttled =
        made.count >= Tuning::LoginAttempts && now.SecondsSince(made.last) < Tuning::LoginPauseSeconds;
    // A refused guess throws before the time is renewed, so trying again does not lengthen the
    // pause.
    Require(!throttled, TooManyRequests, "Çok fazla hatalı deneme. Bir dakika sonra tekrar dene.");
    made = {made.count + 1, now};
}

void Accounts::SetPassword(int64_t publicId, std::string_view password) {
    const std::string hash = Hash(password);
    // A LogIn that is still checking the old password finds another hash in its second transaction
    // and opens no session after this deletion. An unknown id changes no row and raises no error.
    service.Transact([&](Context& context) {
        context.database.Execute("UPDATE captains SET password_hash = ? WHERE id = ?", hash, publicId);
        context.database.Execute("DELETE FROM sessions WHERE captain = ?", publicId);
    });
}

std::optional<Captain> Accounts::Authenticate(Context& context, std::string_view authorization) {
    constexpr std::string_view Scheme = "Bearer ";
    if (!authorization.starts_with(Scheme)) return std::nullopt;
    // A session whose expiry equals the present tick no longer counts.
    const auto publicId =
        context.database.Number("SELECT captain FROM sessions WHERE token_hash = ? AND expires_at > ?",
                                Secrets::HashToken(authorization.substr(Scheme.size())), context.now.ticks);
    return publicId ? Captain::ByPublicId(context, *publicId) : std::nullopt;
}

std::string Accounts::Hash(std::string_view password) {
    const HashingTurn turn(*this);
    return Secrets::HashPassword(password, cost);
}

bool Accounts::Verify(const std::string& hash, std::string_view password) {
    const HashingTurn turn(*this);
    return Secrets::VerifyPassword(hash, password);
}

Accounts::HashingTurn::HashingTurn(Accounts& accounts) : accounts(accounts) {
    // A constructor that throws gets no destructor call, so the refusal has to come before either
    // counter changes.
    std::unique_lock lock(accounts.turnMutex);
    // Each waiter holds a connection, and the game server needs the others.
    Require(accounts.waiting < MaximumWaitingHashes, Unavailable, "Sunucu şu an çok yoğun. Biraz sonra tekrar dene.");
    ++accounts.waiting;
    // Gives up the mutex while it sleeps. The condition is tested again on waking, as a newcomer
    // may have taken the free place first.
    accounts.turnEnded.wait(lock, [&] { return accounts.hashing < ParallelHashes; });
    --accounts.waiting;
    ++accounts.hashing;
}

Accounts::HashingTurn::~HashingTurn() {
    const std::lock_guard lock(accounts.turnMutex);
    --accounts.hashing;
    // One place has come free, so waking one waiter is enough.
    accounts.turnEnded.notify_one();
}

}
