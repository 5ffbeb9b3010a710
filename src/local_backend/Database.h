#pragma once

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Galeborne::LocalBackend {

class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The text of a statement. It can only be made from a constant, so outside input reaches SQL as bound values alone.
struct Sql {
    consteval Sql(const char* literal) : text(literal) {}

    const char* text;
};

/// The rows of one running statement.
class Rows {
public:
    explicit Rows(sqlite3_stmt* statement) : statement(statement) {}
    Rows(Rows&& other) noexcept;
    Rows& operator=(Rows&&) = delete;
    ~Rows();

    [[nodiscard]] bool Next();

    [[nodiscard]] int32_t Int(int column) const;
    [[nodiscard]] int64_t Int64(int column) const;
    [[nodiscard]] std::string Text(int column) const;

private:
    friend class Database;

    void Bind(int index, std::integral auto value) { BindInteger(index, static_cast<int64_t>(value)); }
    void Bind(int index, std::string_view value);
    void BindInteger(int index, int64_t value);

    sqlite3_stmt* statement;
};

/// One SQLite connection with its prepared statements. A commit has reached the disk when it returns.
/// Not thread-safe; every failure is a DatabaseError.
class Database {
public:
    /// An empty path keeps the data in memory.
    explicit Database(const std::filesystem::path& file);
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    /// The same statement must not be started again while its rows are alive.
    template <typename... Values>
    [[nodiscard]] Rows Query(Sql sql, const Values&... values) {
        Rows rows(Prepared(sql));
        [[maybe_unused]] int index = 0;
        (rows.Bind(++index, values), ...);
        return rows;
    }

    /// Returns the number of rows changed.
    template <typename... Values>
    int Execute(Sql sql, const Values&... values) {
        Rows rows = Query(sql, values...);
        while (rows.Next()) {
        }
        return ChangedRows();
    }

    /// The first column of the first row, if there is one.
    template <typename... Values>
    [[nodiscard]] std::optional<int64_t> Number(Sql sql, const Values&... values) {
        Rows rows = Query(sql, values...);
        return rows.Next() ? std::optional(rows.Int64(0)) : std::nullopt;
    }

    template <typename... Values>
    [[nodiscard]] std::optional<std::string> Text(Sql sql, const Values&... values) {
        Rows rows = Query(sql, values...);
        return rows.Next() ? std::optional(rows.Text(0)) : std::nullopt;
    }

    /// Runs several statements that take no values.
    void RunScript(Sql script);

    /// Remembers every row, so that `Rewind` can put them all back: a test sets a world up once and begins each case
    /// from it. Both run inside a transaction.
    void Keep();
    void Rewind();

    /// Refuses a file whose pages are damaged, naming the first fault, so that nothing is written into it.
    void RequireIntact();

    [[nodiscard]] bool InTransaction() const;
    /// Grows with every row that this connection writes.
    [[nodiscard]] int64_t TotalChanges() const;

private:
    sqlite3_stmt* Prepared(Sql sql);
    [[nodiscard]] int ChangedRows() const;

    struct KeptTable {
        std::string name;
        /// Itself first, then every table that refers to it, directly or not.
        std::vector<size_t> withChildren{};
        sqlite3_stmt* empty = nullptr;
        /// None for a table that was kept empty.
        sqlite3_stmt* refill = nullptr;
        /// For a table of rowids kept with rows: takes away the rows above the last kept one, which puts it back when
        /// adding them was all that changed. None for the others.
        sqlite3_stmt* trim = nullptr;
        int64_t lastRowid = 0;
    };

    static void NoteChange(void* database, sqlite3* connection, int operation, const char* schema, const char* table,
                           long long before, long long after);
    sqlite3_stmt* Prepare(const std::string& text);
    void ForgetKept();

    sqlite3* connection = nullptr;
    std::unordered_map<const char*, sqlite3_stmt*> statements;
    /// Parents before the tables that refer to them.
    std::vector<KeptTable> kept;
    /// Changed otherwise than by rows added above the kept ones, and changed by those alone.
    std::vector<bool> touched, added;
};

}
