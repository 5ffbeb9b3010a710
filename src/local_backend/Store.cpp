#include "local_backend/Store.h"

#include "local_backend/Schema.h"

#include <exception>

namespace Galeborne::LocalBackend {

Store::Store(const std::filesystem::path& file) : database(file) {
    Schema::Update(database);
}

void Store::Run(const Operation& operation) {
    ++arriving;
    std::unique_lock lock(mutex);
    --arriving;

    if (!openBatch) {
        database.Execute("BEGIN IMMEDIATE");
        openBatch = std::make_shared<Batch>();
    }
    const std::shared_ptr<Batch> batch = openBatch;
    ++batch->operations;

    std::exception_ptr error;
    try {
        RunNested(operation);
    } catch (...) {
        error = std::current_exception();
    }

    // Whoever leaves last commits. Reads and refusals wait too: they may rest on a change that is not on disk yet.
    if (arriving == 0 || batch->operations >= MaximumBatchSize || !database.InTransaction()) Finish(*batch);
    batchFinished.wait(lock, [&] { return batch->finished; });

    if (batch->failure) throw DatabaseError(*batch->failure);
    if (error) std::rethrow_exception(error);
}

void Store::RunNested(const Operation& operation) {
    const auto undo = [this] {
        database.Execute("ROLLBACK TO operation");
        database.Execute("RELEASE operation");
    };

    database.Execute("SAVEPOINT operation");
    Outcome outcome = Outcome::Discard;
    try {
        outcome = operation(database);
    } catch (const DatabaseError& error) {
        // After a full disk or an I/O error SQLite may have dropped the outer transaction, and the batch with it.
        if (database.InTransaction())
            undo();
        else
            openBatch->failure = error.what();
        throw;
    } catch (...) {
        undo();
        throw;
    }
    if (outcome == Outcome::Keep)
        database.Execute("RELEASE operation");
    else
        undo();
}

void Store::Finish(Batch& batch) {
    openBatch.reset();
    batch.finished = true;
    batchFinished.notify_all(); // The waiters run only once the caller has released the mutex.
    if (batch.failure) return;
    try {
        database.Execute("COMMIT");
    } catch (const DatabaseError& error) {
        batch.failure = error.what();
        if (database.InTransaction()) database.Execute("ROLLBACK");
    }
}

}
