/*
 * Creates the SQLite tables and brings an older database up to date. The scripts in Steps form a
 * chain, and the database's own user_version says how many of them it has been through. Update
 * reads that number and runs the rest in order, all in one transaction. A new database takes the
 * same path from version 0, so it ends with the same tables as one that was upgraded. To change
 * the tables, append a step that ends by setting the next version.
 */
#include "local_backend/Schema.h"

#include "local_backend/Database.h"

#include <iterator>

namespace Galeborne::LocalBackend {

namespace {

// Times are UTC ticks of 100 ns. A column named *_key holds a case-folded text.
constexpr Sql FirstVersion = R"sql(
CREATE TABLE captains (
    id              INTEGER PRIMARY KEY, -- the public account number
    guid            TEXT NOT NULL UNIQUE,
    name            TEXT NOT NULL,
    name_key        TEXT NOT NULL UNIQUE,
    email_key       TEXT NOT NULL UNIQUE,
    password_hash   TEXT NOT NULL,
    created_at      INTEGER NOT NULL
) STRICT;

CREATE TABLE wallets (
    captain         INTEGER PRIMARY KEY REFERENCES captains,
    gold            INTEGER NOT NULL DEFAULT 0 CHECK (gold >= 0),
    pearls          INTEGER NOT NULL DEFAULT 0 CHECK (pearls >= 0),
    experience      INTEGER NOT NULL DEFAULT 0 CHECK (experience >= 0),
    level           INTEGER NOT NULL DEFAULT 1,
    revision        INTEGER NOT NULL DEFAULT 0
) STRICT;

CREATE TABLE sessions (
    token_hash      TEXT PRIMARY KEY,
    captain         INTEGER NOT NULL REFERENCES captains,
    expires_at      INTEGER NOT NULL
) STRICT, WITHOUT ROWID;
CREATE INDEX sessions_by_captain ON sessions (captain, expires_at);

-- Records that are only ever read and written whole: inventory, crew, quest and the like, as JSON.
CREATE TABLE documents (
    captain         INTEGER NOT NULL REFERENCES captains,
    kind            TEXT NOT NULL,
    json            TEXT NOT NULL,
    PRIMARY KEY (captain, kind)
) STRICT, WITHOUT ROWID;

CREATE TABLE snapshots (
    captain         INTEGER PRIMARY KEY REFERENCES captains,
    revision        INTEGER NOT NULL,
    json            TEXT NOT NULL
) STRICT;

CREATE TABLE operations (
    captain         INTEGER NOT NULL REFERENCES captains,
    kind            TEXT NOT NULL,
    id              TEXT NOT NULL,
    outcome         TEXT NOT NULL,
    expires_at      INTEGER NOT NULL,
    UNIQUE (captain, kind, id)
) STRICT;
CREATE INDEX operations_by_expiry ON operations (expires_at);

CREATE TABLE ledger (
    id              INTEGER PRIMARY KEY,
    captain         INTEGER NOT NULL REFERENCES captains,
    at              INTEGER NOT NULL,
    category        TEXT NOT NULL,
    title           TEXT NOT NULL,
    details         TEXT NOT NULL,
    map             TEXT NOT NULL,
    gold            INTEGER NOT NULL,
    pearls          INTEGER NOT NULL,
    experience      INTEGER NOT NULL
) STRICT;
CREATE INDEX ledger_by_captain ON ledger (captain);
CREATE INDEX ledger_by_category ON ledger (captain, category);

-- Running sums of the dated rows by week, so that a ranking never has to scan the ledger.
CREATE TABLE weekly_scores (
    week            INTEGER NOT NULL,
    captain         INTEGER NOT NULL REFERENCES captains,
    experience      INTEGER NOT NULL,
    npc_kills       INTEGER NOT NULL,
    pvp_points      INTEGER NOT NULL,
    PRIMARY KEY (week, captain)
) STRICT, WITHOUT ROWID;

CREATE TABLE pvp_kills (
    attacker        INTEGER NOT NULL REFERENCES captains,
    victim          INTEGER NOT NULL REFERENCES captains,
    at              INTEGER NOT NULL,
    base_points     INTEGER NOT NULL,
    points          INTEGER NOT NULL
) STRICT;
CREATE INDEX pvp_kills_by_pair ON pvp_kills (attacker, victim, at);

CREATE TABLE admin_commands (
    id              INTEGER PRIMARY KEY AUTOINCREMENT,
    captain         INTEGER NOT NULL REFERENCES captains,
    type            TEXT NOT NULL,
    UNIQUE (captain, type)
) STRICT;

CREATE TABLE audit_events (
    id              TEXT NOT NULL UNIQUE,
    at              INTEGER NOT NULL,
    json            TEXT NOT NULL
) STRICT;
CREATE INDEX audit_events_by_time ON audit_events (at);

CREATE TABLE fleets (
    id                  TEXT PRIMARY KEY,
    name                TEXT NOT NULL,
    name_key            TEXT NOT NULL UNIQUE,
    tag                 TEXT NOT NULL,
    tag_key             TEXT NOT NULL UNIQUE,
    description         TEXT NOT NULL,
    announcement        TEXT NOT NULL,
    emblem              INTEGER NOT NULL,
    applications_open   INTEGER NOT NULL DEFAULT 1,
    gold                INTEGER NOT NULL DEFAULT 0,
    pearls              INTEGER NOT NULL DEFAULT 0
) STRICT;

CREATE TABLE fleet_members (
    captain         INTEGER PRIMARY KEY REFERENCES captains,
    fleet           TEXT NOT NULL REFERENCES fleets ON DELETE CASCADE,
    rank            INTEGER NOT NULL,
    joined_at       INTEGER NOT NULL
) STRICT;
CREATE INDEX fleet_members_by_fleet ON fleet_members (fleet);

CREATE TABLE fleet_applications (
    fleet           TEXT NOT NULL REFERENCES fleets ON DELETE CASCADE,
    captain         INTEGER NOT NULL REFERENCES captains,
    message         TEXT NOT NULL,
    at              INTEGER NOT NULL,
    PRIMARY KEY (fleet, captain)
) STRICT;
CREATE INDEX fleet_applications_by_captain ON fleet_applications (captain);

CREATE TABLE fleet_ledger (
    id              INTEGER PRIMARY KEY,
    fleet           TEXT NOT NULL REFERENCES fleets ON DELETE CASCADE,
    actor           TEXT NOT NULL,
    description     TEXT NOT NULL,
    at              INTEGER NOT NULL,
    gold            INTEGER NOT NULL,
    pearls          INTEGER NOT NULL
) STRICT;
CREATE INDEX fleet_ledger_by_fleet ON fleet_ledger (fleet);

CREATE TABLE fleet_islands (
    map             TEXT PRIMARY KEY,
    revision        INTEGER NOT NULL,
    json            TEXT NOT NULL
) STRICT;

PRAGMA user_version = 1;
)sql";

// Operation ids were kept for good. Those that no caller sends twice now go a day after this step, and the others
// when newer ones of their kind crowd them out: `sequence` counts each captain's ids of a kind, and those kept before
// this step count as the oldest. Numbering them too took three times as long, 14 s for a million.
constexpr Sql CrowdedOperations = R"sql(
ALTER TABLE operations ADD COLUMN sequence INTEGER NOT NULL DEFAULT 0;
CREATE INDEX operations_by_age ON operations (captain, kind, sequence);
UPDATE operations SET expires_at = (unixepoch() + 86400) * 10000000 + 621355968000000000
    WHERE expires_at = 3155378975999999999 AND kind NOT IN ('grant', 'pvp_death', 'wave');

PRAGMA user_version = 2;
)sql";

// Step n turns version n into version n + 1, and says so in its last line. A released step never changes.
constexpr Sql Steps[] = {FirstVersion, CrowdedOperations};

}

// Has to run before anything else uses the tables. Calling it on an up-to-date database is
// harmless: with two steps and version 2, the loop has nothing to run and the transaction commits
// empty.
void Schema::Update(Database& database) {
    // Takes the write lock before the version is read. With a plain BEGIN, two programs starting
    // on the same new file could both read version 0, and the later one would then try to create
    // tables that already exist.
    database.Execute("BEGIN IMMEDIATE");
    // SQLite reports 0 for a database in which the number was never set, which is what makes a new
    // file start at the first step.
    const int64_t version = database.Number("PRAGMA user_version").value_or(0);
    if (version < 0 || version > std::ssize(Steps))
        throw DatabaseError("the database was written by a newer version of this program");
    for (int64_t step = version; step < std::ssize(Steps); ++step) database.RunScript(Steps[step]);
    // The version number is part of the transaction, like the tables. If a step throws, this line
    // is not reached, and an uncommitted transaction is rolled back when its connection closes, so
    // no half-finished version is left behind.
    database.Execute("COMMIT");
}

}
