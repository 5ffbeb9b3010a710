#include "local_backend/Database.h"

#include "engine/text/Text.h"

#include <algorithm>
#include <chrono>
#include <fmt/core.h>
#include <map>
#include <ranges>
// The system's library has the hook, which its header declares only when asked.
#define SQLITE_ENABLE_PREUPDATE_HOOK
#include <sqlite3.h>
#include <thread>
#include <utility>

namespace Galeborne::LocalBackend {

namespace {

constexpr int BusyAttempts = 20'000;
constexpr std::chrono::microseconds BusyPause{250};

// The pause stays short because a loaded service frees the write lock only for moments, and an operator's command
// has to slip into one of them.
int WaitForOtherProcess(void* /*context*/, int attempts) {
    std::this_thread::sleep_for(BusyPause);
    return attempts < BusyAttempts ? 1 : 0;
}

void Check(sqlite3* connection, int result) {
    if (result != SQLITE_OK) throw DatabaseError(sqlite3_errmsg(connection));
}

}

Rows::Rows(Rows&& other) noexcept : statement(std::exchange(other.statement, nullptr)) {}

Rows::~Rows() {
    sqlite3_reset(statement);
}

bool Rows::Next() {
    const int result = sqlite3_step(statement);
    if (result != SQLITE_ROW && result != SQLITE_DONE) Check(sqlite3_db_handle(statement), result);
    return result == SQLITE_ROW;
}

int32_t Rows::Int(int column) const {
    return sqlite3_column_int(statement, column);
}

int64_t Rows::Int64(int column) const {
    return sqlite3_column_int64(statement, column);
}

std::string Rows::Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text == nullptr) return {};
    return {text, static_cast<size_t>(sqlite3_column_bytes(statement, column))};
}

void Rows::Bind(int index, std::string_view value) {
    // A null pointer would bind NULL instead of the empty text.
    const char* bytes = value.empty() ? "" : value.data();
    Check(sqlite3_db_handle(statement),
          sqlite3_bind_text64(statement, index, bytes, value.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

void Rows::BindInteger(int index, int64_t value) {
    Check(sqlite3_db_handle(statement), sqlite3_bind_int64(statement, index, value));
}

Database::Database(const std::filesystem::path& file) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    try {
        const int opened = sqlite3_open_v2(file.empty() ? ":memory:" : file.c_str(), &connection, flags, nullptr);
        Check(connection, opened);
        // SQLite falls back to reading a file that it may not write, and every write would then fail.
        if (sqlite3_db_readonly(connection, "main") == 1) throw DatabaseError("the file is not writable");
        sqlite3_busy_handler(connection, WaitForOtherProcess, nullptr);
        RunScript("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON;"
                  "PRAGMA temp_store = MEMORY; PRAGMA cache_size = -16000");
    } catch (const DatabaseError&) {
        sqlite3_close(connection);
        throw;
    }
}

Database::~Database() {
    for (const auto& [text, statement] : statements) sqlite3_finalize(statement);
    ForgetKept();
    sqlite3_close(connection);
}

void Database::RunScript(Sql script) {
    Check(connection, sqlite3_exec(connection, script.text, nullptr, nullptr, nullptr));
}

// Each table is copied beside itself, among the connection's temporary ones. Its name comes from the schema, so these
// statements are put together here and no outside text reaches them.
void Database::Keep() {
    std::vector<std::string> tables;
    std::multimap<std::string, std::string> parents;
    for (Rows rows = Query("SELECT name FROM main.sqlite_schema WHERE type = 'table'"); rows.Next();)
        tables.push_back(rows.Text(0));
    for (Rows rows = Query("SELECT m.name, f.\"table\" FROM main.sqlite_schema m, pragma_foreign_key_list(m.name) f "
                           "WHERE m.type = 'table' AND f.\"table\" != m.name");
         rows.Next();)
        parents.emplace(rows.Text(0), rows.Text(1));

    // Parents first: rows go children first and come back parents first, so that no reference is ever left dangling.
    ForgetKept();
    const auto placed = [&](const std::string& name) {
        return std::ranges::find(kept, name, &KeptTable::name) != kept.end();
    };
    while (kept.size() < tables.size()) {
        const size_t before = kept.size();
        for (const std::string& table : tables) {
            const auto [first, last] = parents.equal_range(table);
            if (!placed(table) && std::all_of(first, last, [&](const auto& parent) { return placed(parent.second); }))
                kept.push_back({table});
        }
        if (kept.size() == before) throw DatabaseError("the tables refer to each other in a circle");
    }
    // A table goes back with all that refer to it, which would otherwise hold references to rows that are gone.
    for (size_t parent = 0; parent < kept.size(); ++parent) {
        kept[parent].withChildren = {parent};
        for (size_t child = parent + 1; child < kept.size(); ++child) {
            const auto [first, last] = parents.equal_range(kept[child].name);
            const auto refersToThese = [&](const auto& link) {
                const size_t referred = std::ranges::find(kept, link.second, &KeptTable::name) - kept.begin();
                return std::ranges::count(kept[parent].withChildren, referred) > 0;
            };
            if (std::any_of(first, last, refersToThese)) kept[parent].withChildren.push_back(child);
        }
    }

    for (KeptTable& table : kept) {
        const std::string script = fmt::format(
            R"(DROP TABLE IF EXISTS temp."kept {0}"; CREATE TEMP TABLE "kept {0}" AS SELECT * FROM main."{0}")",
            table.name);
        Check(connection, sqlite3_exec(connection, script.c_str(), nullptr, nullptr, nullptr));
        table.empty = Prepare(fmt::format(R"(DELETE FROM main."{}")", table.name));
        // A table that was empty goes back by emptying it: most are, and a statement costs even when it copies nothing.
        bool hasRows = false;
        const auto note = [](void* flag, int /*columns*/, char** values, char** /*names*/) {
            *static_cast<bool*>(flag) = values[0] != nullptr && values[0] != std::string_view("0");
            return 0;
        };
        const std::string any = fmt::format(R"(SELECT EXISTS (SELECT 1 FROM temp."kept {}"))", table.name);
        Check(connection, sqlite3_exec(connection, any.c_str(), note, &hasRows, nullptr));
        if (hasRows)
            table.refill = Prepare(fmt::format(R"(INSERT INTO main."{0}" SELECT * FROM temp."kept {0}")", table.name));
        // Most changes of a table of entries only add rows, and those can go again by themselves.
        bool hasRowids = false;
        const std::string kind =
            fmt::format("SELECT 1 FROM pragma_table_list WHERE schema = 'main' AND name = '{}' AND wr = 0", table.name);
        Check(connection, sqlite3_exec(connection, kind.c_str(), note, &hasRowids, nullptr));
        const auto keepLast = [](void* last, int /*columns*/, char** values, char** /*names*/) {
            if (values[0] != nullptr) *static_cast<int64_t*>(last) = std::stoll(values[0]);
            return 0;
        };
        if (hasRows && hasRowids) {
            const std::string last = fmt::format(R"(SELECT max(rowid) FROM main."{}")", table.name);
            Check(connection, sqlite3_exec(connection, last.c_str(), keepLast, &table.lastRowid, nullptr));
            table.trim = Prepare(fmt::format(R"(DELETE FROM main."{}" WHERE rowid > {})", table.name, table.lastRowid));
        }
    }
    touched.assign(kept.size(), true);
    added.assign(kept.size(), false);
    sqlite3_preupdate_hook(connection, &Database::NoteChange, this);
}

void Database::ForgetKept() {
    for (const KeptTable& table : kept) {
        sqlite3_finalize(table.empty);
        sqlite3_finalize(table.refill);
        sqlite3_finalize(table.trim);
    }
    kept.clear();
}

void Database::NoteChange(void* database, sqlite3* /*connection*/, int operation, const char* schema, const char* table,
                          long long /*before*/, long long after) {
    auto& self = *static_cast<Database*>(database);
    if (std::string_view(schema) != "main") return;
    const auto found = std::ranges::find(self.kept, std::string_view(table), &KeptTable::name);
    if (found == self.kept.end()) return;
    const bool onlyAdded = operation == SQLITE_INSERT && found->trim != nullptr && after > found->lastRowid;
    (onlyAdded ? self.added : self.touched)[found - self.kept.begin()] = true;
}

void Database::Rewind() {
    std::vector<bool> going(kept.size());
    for (size_t table = 0; table < kept.size(); ++table)
        if (touched[table])
            for (const size_t child : kept[table].withChildren) going[child] = true;
    const auto run = [](sqlite3_stmt* statement) {
        Rows rows(statement);
        while (rows.Next()) {
        }
    };
    for (size_t table = kept.size(); table-- > 0;) {
        if (going[table])
            run(kept[table].empty);
        else if (added[table])
            run(kept[table].trim);
    }
    for (size_t table = 0; table < kept.size(); ++table)
        if (going[table] && kept[table].refill) run(kept[table].refill);
    // Putting the rows back has touched them again.
    touched.assign(kept.size(), false);
    added.assign(kept.size(), false);
}

// The quick check reads every page once. The full check also compares each index with its table, which took 13 s
// instead of 2 s on a database of 1 GB: too long for every start and every operator's command.
void Database::RequireIntact() {
    std::vector<std::string> faults;
    try {
        for (Rows rows = Query("PRAGMA quick_check"); rows.Next();) {
            // A fault may span several lines, under a heading that names the schema.
            for (const std::string& line : Text::Split(rows.Text(0), '\n', Text::EmptyPieces::Drop))
                if (line != "ok" && !line.starts_with("***")) faults.push_back(line);
        }
    } catch (const DatabaseError& error) {
        // Some damage stops the check itself.
        faults.emplace_back(error.what());
    }
    if (faults.empty()) return;
    const std::string count = faults.size() > 1 ? fmt::format(" ({} faults in all)", faults.size()) : "";
    throw DatabaseError(fmt::format("the database is damaged: {}{}", faults.front(), count));
}

bool Database::InTransaction() const {
    return sqlite3_get_autocommit(connection) == 0;
}

int64_t Database::TotalChanges() const {
    return sqlite3_total_changes64(connection);
}

sqlite3_stmt* Database::Prepare(const std::string& text) {
    sqlite3_stmt* statement = nullptr;
    Check(connection, sqlite3_prepare_v3(connection, text.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr));
    return statement;
}

sqlite3_stmt* Database::Prepared(Sql sql) {
    sqlite3_stmt*& statement = statements[sql.text];
    if (statement == nullptr)
        Check(connection, sqlite3_prepare_v3(connection, sql.text, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr));
    return statement;
}

int Database::ChangedRows() const {
    return sqlite3_changes(connection);
}

}
