#pragma once

#include "local_backend/Database.h"

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <vector>

namespace Galeborne::LocalBackend {

/// The database as many threads share it: one operation at a time, each all or nothing, each on disk before it returns.
///
/// Operations that arrive while a commit is under way form the next batch. One of their threads runs them all, nested
/// in one transaction, so they share a flush, and the database never waits for a thread to be scheduled in between.
class Store {
public:
    enum class Outcome { Keep, Discard };
    using Operation = std::function<Outcome(Database&)>;

    /// Refuses a damaged database, then creates or updates the schema. An empty path keeps the data in memory.
    explicit Store(const std::filesystem::path& file);

    /// The operation may run on another caller's thread. An exception from it undoes it and is passed on.
    void Run(const Operation& operation);

private:
    struct Job {
        const Operation& operation;
        std::exception_ptr error{};
        bool done = false;
        std::condition_variable wake{};
    };

    void RunBatch(const std::vector<Job*>& batch);
    void RunAlone(Job& job);
    void RunNested(Job& job);

    Database database;
    std::mutex mutex;
    std::vector<Job*> waiting;
    bool batchRunning = false;
};

}
