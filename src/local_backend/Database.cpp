#include "local_backend/Database.h"

#include "engine/text/Text.h"

#include <chrono>
#include <fmt/core.h>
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
    sqlite3_close(connection);
}

void Database::RunScript(Sql script) {
    Check(connection, sqlite3_exec(connection, script.text, nullptr, nullptr, nullptr));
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
