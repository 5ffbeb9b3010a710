#pragma once

#include "local_backend/Database.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace Galeborne::LocalBackend {

/// The database as many threads share it: one operation at a time, each all or nothing, each on disk before it returns.
///
/// Operations that arrive together are nested in one outer transaction and share its flush, so a slow disk costs
/// every request one flush of waiting instead of one for each request ahead of it.
class Store {
public:
    enum class Outcome { Keep, Discard };
    using Operation = std::function<Outcome(Database&)>;

    /// Creates or updates the schema. An empty path keeps the data in memory.
    explicit Store(const std::filesystem::path& file);

    /// An exception from the operation undoes it and is passed on.
    void Run(const Operation& operation);

private:
    struct Batch {
        int operations = 0;
        bool finished = false;
        std::optional<std::string> failure;
    };

    static constexpr int MaximumBatchSize = 32;

    void RunNested(const Operation& operation);
    void Finish(Batch& batch);

    Database database;
    std::mutex mutex;
    std::condition_variable batchFinished;
    std::atomic<int> arriving = 0;
    std::shared_ptr<Batch> openBatch;
};

}
