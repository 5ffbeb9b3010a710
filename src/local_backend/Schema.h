#pragma once

namespace Galeborne::LocalBackend {

class Database;

/// The tables of the backend, as a list of steps that bring any older database up to date.
class Schema {
public:
    /// Refuses a database that a newer version of the program has written.
    static void Update(Database& database);
};

}
