/*
 * Puts the SQLite storage under the local backend through parallel purchases, a full disk, damaged
 * pages, rewinding and a change of schema version. Tests on a file open it in a temporary folder,
 * close it at the end of an inner block and open it again, so that they judge what reached the
 * disk. The rewinding tests mark a state with Keep, change rows and expect Rewind to bring that
 * state back, several times over.
 */
#include "local_backend/Store.h"

#include "engine/io/Files.h"
#include "engine/text/Text.h"
#include "local_backend/OperatorCommands.h"
#include "local_backend/Service.h"
#include "local_backend/Tuning.h"
#include "support/TemporaryFolder.h"

#include <ctime>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>

namespace Galeborne::LocalBackend {
namespace {

class BackendStore : public ::testing::Test {
protected:
    // Must stay declared before the file, whose initializer asks it for its path.
    Testing::TemporaryFolder folder;
    const Files::Path file = folder.Path() / "test.sqlite";
};

// Sixteen threads make ten attempts each, 160 in all, against one balance that pays for 25. A lost
// update would sell more than that, and a refusal that undid another buyer's purchase would leave
// fewer than 25 * 50 admiral shots in the inventory.
TEST_F(BackendStore, ConcurrentPurchasesNeverOverspendAndRefusalsUndoOnlyThemselves) {
    std::atomic<int> sold = 0;
    std::string token;
    {
        Service service({.databaseFile = file, .hashCost = Secrets::HashCost::Minimal});
        token = "Bearer " + service.Logins().Register({"Rauf", "rauf@example.org", "fair-winds"}).accessToken;
        const auto buy = [&](int buyer) {
            for (int attempt = 0; attempt < 10; ++attempt) {
                // The id is unique across the threads: buyer 3 on attempt 4 sends 34, and the ids
                // run from 0 to 159.
                const std::string body =
                    Json::Write(Online::PurchaseBody{std::to_string(buyer * 10 + attempt), "admiral", 0});
                if (service.Handle({"POST", "/api/economy/purchase", token, "", body}).status == Ok) ++sold;
            }
        };
        // Declared after the service and the lambda, so the threads are joined at the end of the
        // block before either of them is destroyed.
        std::vector<std::jthread> buyers;
        for (int buyer = 0; buyer < 16; ++buyer) buyers.emplace_back(buy, buyer);
    }
    EXPECT_EQ(sold, 25);

    // A second service on the same file has to accept the old token and find the purchases, so
    // both were stored. It is a temporary and is closed before the file is read below.
    const Response inventory = Service({.databaseFile = file}).Handle({"GET", "/api/inventory", token});
    EXPECT_EQ(Json::Read<Online::InventoryState>(inventory.body)->admiral, 25 * 50);
    const std::string stored = Files::Read(file).value();
    EXPECT_EQ(stored.find("fair-winds"), std::string::npos);
    // Skips the seven characters of "Bearer ", as the token alone must not be found in the file
    // either.
    EXPECT_EQ(stored.find(token.substr(7)), std::string::npos);
}

TEST_F(BackendStore, AFullDiskFailsTheOperationAndNothingElse) {
    Store store(file);
    const auto run = [&](Sql sql) {
        // The comma runs the statement first and then yields Keep, which asks the store to commit.
        store.Run([&](Database& database) { return database.Execute(sql), Store::Outcome::Keep; });
    };
    run("INSERT INTO audit_events VALUES ('before', 0, '')");
    // SQLite does not shrink a database below its present size, so this limit only stops it from
    // growing. The 200,000 characters that hex makes of 100,000 zero bytes no longer fit, while a
    // tiny row still finds room in a page already there.
    run("PRAGMA max_page_count = 1");
    try {
        run("INSERT INTO audit_events VALUES ('large', 0, hex(zeroblob(100000)))");
        ADD_FAILURE() << "the disk took more than it holds";
    } catch (const DatabaseError& error) {
        // The disk's own fault, not one of putting back what SQLite has already undone.
        EXPECT_TRUE(Text::Contains(error.what(), "full")) << error.what();
    }
    run("INSERT INTO audit_events VALUES ('after', 0, '')");
    // Read over a second connection, which sees only what was committed: the large row left
    // nothing behind, and the store still worked after the failure.
    EXPECT_EQ(Database(file).Text("SELECT group_concat(id) FROM (SELECT id FROM audit_events ORDER BY rowid)"),
              "before,after");
}

TEST_F(BackendStore, ADamagedDatabaseIsRefusedWithItsFaultAndLeftAsItIs) {
    {
        Store store(file);
        store.Run([](Database& database) {
            // Four hundred rows of 200 characters fill enough pages for the last offset below to
            // fall among the events.
            for (int event = 0; event < 400; ++event)
                database.Execute("INSERT INTO audit_events VALUES (?, ?, hex(zeroblob(100)))", std::to_string(event),
                                 event);
            return Store::Outcome::Keep;
        });
    }
    const std::string sound = Files::Read(file).value();
    // An index that only an account's requests read, and the events at the end, which nothing reads at start.
    for (const size_t offset : {size_t{8192}, sound.size() - 3 * 4096}) {
        // Starts from the sound bytes each time, so the second round is not refused for the damage
        // of the first.
        std::string damaged = sound;
        for (size_t at = offset; at < offset + 2048; ++at) damaged[at] = char(at * 7919 % 251);
        Files::WriteAtomically(file, damaged);
        try {
            const Store store(file);
            ADD_FAILURE() << "a database damaged at byte " << offset << " was taken";
        } catch (const DatabaseError& error) {
            const std::string_view message = error.what();
            EXPECT_TRUE(message.starts_with("the database is damaged: ")) << message;
            EXPECT_TRUE(Text::Contains(Text::ToLower(message), "page ")) << message;
            EXPECT_EQ(message.find('\n'), message.npos) << message;
        }
        // Refusing must not write: the file has to stay byte for byte as it was damaged, with
        // nothing repaired or rolled back.
        EXPECT_EQ(Files::Read(file), damaged) << offset;
    }
}

TEST(BackendRewind, PutsBackWhatWasTouchedSinceKeepingAndForgetsTheGuesses) {
    // The registration comes before Keep, so Rauf's token outlives each Rewind and can read the
    // wallet after it.
    Service service({.hashCost = Secrets::HashCost::Minimal});
    const Online::SessionBody rauf = service.Logins().Register({"Rauf", "rauf@example.org", "fair-winds"});
    service.Keep();
    const auto wallet = [&] { return service.Handle({"GET", "/api/economy", "Bearer " + rauf.accessToken}).body; };
    const auto logIn = [&](const std::string& password) {
        return service.Handle({"POST", "/api/auth/login", "", "", Json::Write(Online::LoginBody{"Rauf", password})});
    };
    const auto operate = [&](std::vector<std::string> words) {
        std::istringstream noInput;
        OperatorCommands::Run(service, words, noInput);
    };
    const std::string kept = wallet();

    // Each twice, so that rows which one rewinding put back are rewound by the next.
    const std::function<void()> changes[] = {
        [&] {
            // Number 101 comes up again in the third round only if Rewind takes back the numbering
            // as well as the captain; a name still taken would fail there too.
            EXPECT_EQ(service.Logins().Register({"Mara", "mara@example.org", "fair-winds"}).publicAccountId, 101);
            operate({"grant", "Rauf", "gold", "500"});
            // Guesses until the backend locks the log-in. The correct password is accepted after
            // Rewind only if the count of failures was dropped.
            while (logIn("wrong").status != TooManyRequests) {
            }
        },
        // Only the captain's own row, which the rest of the captain's rows refer to.
        [&] { operate({"set-created", "Rauf", "2026-01-01"}); },
    };
    for (int round = 0; round < 4; ++round) {
        changes[round % 2]();
        service.Rewind();
        EXPECT_EQ(wallet(), kept) << round;
        EXPECT_EQ(logIn("fair-winds").status, Ok) << round;
    }
}

// Rows added above the kept ones go by themselves; any other change puts the whole table back.
TEST(BackendRewind, PutsBackATableWhateverChangedInIt) {
    Database database("");
    // The script ends with an open transaction, since Keep is called inside one here, as Rewind is
    // below. The tags table has no rowid, so its new rows cannot be told from the kept ones by a
    // higher rowid.
    database.RunScript("CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT UNIQUE);"
                       "CREATE TABLE tags (name TEXT PRIMARY KEY, note INTEGER) WITHOUT ROWID;"
                       "INSERT INTO notes VALUES (1, 'one'), (2, 'two'); INSERT INTO tags VALUES ('red', 1);"
                       "BEGIN");
    database.Keep();
    database.RunScript("COMMIT");
    const auto rows = [&] {
        // For the kept state this gives "1one,2two red1". An aggregate over an empty table is
        // NULL, hence the fallbacks.
        return database.Text("SELECT group_concat(id || text) FROM (SELECT * FROM notes ORDER BY id)").value_or("") +
               " " + database.Text("SELECT group_concat(name || note) FROM tags").value_or("");
    };
    const std::string kept = rows();
    const Sql changes[] = {
        "INSERT INTO notes (text) VALUES ('three'), ('four')",
        "INSERT INTO notes (text) VALUES ('three'); UPDATE notes SET text = 'uno' WHERE id = 1",
        "INSERT INTO notes VALUES (0, 'zero')",
        "INSERT OR REPLACE INTO notes (text) VALUES ('two')",
        "UPDATE notes SET id = 7 WHERE id = 1",
        "DELETE FROM notes WHERE id = 2",
        "INSERT INTO tags VALUES ('blue', 2)",
    };
    // Each twice, so that what one rewinding left noted would show in the next.
    for (const Sql change : changes) {
        for (int round = 0; round < 2; ++round) {
            database.RunScript(change);
            database.RunScript("BEGIN");
            database.Rewind();
            database.RunScript("COMMIT");
            EXPECT_EQ(rows(), kept) << change.text;
        }
    }
    // Id 3 follows the kept 1 and 2, so none of the rows added above them is left.
    database.RunScript("INSERT INTO notes (text) VALUES ('three')");
    EXPECT_EQ(database.Number("SELECT max(id) FROM notes"), 3);
}

TEST_F(BackendStore, AStoredDatabaseKeepsItsDataAndForgetsIdsThatNobodySendsAgain) {
    // As the first version left it: every id kept for good.
    {
        // Braces are needed: Store(file); would declare a variable named file. The temporary
        // creates the current schema and closes at once.
        Store{file};
    }
    {
        Database database(file);
        // Turns the fresh schema back into version 1. The index goes first, as SQLite will not
        // drop a column that an index still uses. The long number equals DateTime::MaxTicks, an
        // expiry that never comes.
        database.RunScript(R"(
            DROP INDEX operations_by_age;
            ALTER TABLE operations DROP COLUMN sequence;
            INSERT INTO captains VALUES (100, 'guid', 'Rauf', 'RAUF', 'RAUF@EXAMPLE.ORG', 'hash', 0);
            INSERT INTO operations VALUES (100, 'grant', 'b', 'true', 3155378975999999999),
                                          (100, 'purchase', 'a', 'true', 3155378975999999999),
                                          (100, 'grant', 'd', 'true', 3155378975999999999),
                                          (100, 'consume', 'c', '{}', 5);
            PRAGMA user_version = 1;
        )");
    }
    Store store{file};
    store.Run([](Database& database) {
        EXPECT_EQ(database.Number("PRAGMA user_version"), 2);
        EXPECT_EQ(database.Text("SELECT name FROM captains"), "Rauf");
        const int64_t inADay =
            DateTime::FromUnixSeconds(std::time(nullptr)).AddDays(Tuning::RoutineOperationDays).ticks;
        const auto expiry = [&](Sql sql) { return database.Number(sql).value(); };
        // The purchase now expires after the routine number of days, counted from the upgrade,
        // with a minute's tolerance for the clock. Both grants keep the endless expiry, and the 5
        // of the consume row is left alone because it was already finite.
        EXPECT_NEAR(expiry("SELECT expires_at FROM operations WHERE kind = 'purchase'"), inADay,
                    double(60 * DateTime::TicksPerSecond));
        EXPECT_EQ(expiry("SELECT min(expires_at) FROM operations WHERE kind = 'grant'"), DateTime::MaxTicks);
        EXPECT_EQ(expiry("SELECT expires_at FROM operations WHERE kind = 'consume'"), 5);
        EXPECT_EQ(database.Number("SELECT max(sequence) FROM operations"), 0) << "the oldest";
        EXPECT_EQ(database.Number("SELECT count(*) FROM sqlite_schema WHERE name = 'operations_by_age'"), 1);
        return Store::Outcome::Keep;
    });
}

// The file holds nothing but a version number above the store's own 2, and that alone must make
// opening it throw.
TEST_F(BackendStore, ADatabaseOfANewerVersionIsLeftAlone) {
    Database(file).Execute("PRAGMA user_version = 99");
    EXPECT_THROW(Store{file}, DatabaseError);
}

}
}
