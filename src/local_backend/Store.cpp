#include "local_backend/Store.h"

#include "engine/core/Log.h"
#include "local_backend/Schema.h"

#include <utility>

namespace Galeborne::LocalBackend {

Store::Store(const std::filesystem::path& file) : database(file) {
    database.RequireIntact();
    Schema::Update(database);
}

void Store::Run(const Operation& operation) {
    Job job{operation};
    std::unique_lock lock(mutex);
    waiting.push_back(&job);
    job.wake.wait(lock, [&] { return job.done || !batchRunning; });

    if (!job.done) {
        const std::vector<Job*> batch = std::exchange(waiting, {});
        batchRunning = true;
        lock.unlock();
        RunBatch(batch);
        lock.lock();
        batchRunning = false;
        if (!waiting.empty()) waiting.front()->wake.notify_one();
        for (Job* finished : batch) {
            finished->done = true;
            finished->wake.notify_one();
        }
    }
    if (job.error) std::rethrow_exception(job.error);
}

void Store::RunBatch(const std::vector<Job*>& batch) {
    try {
        database.Execute("BEGIN IMMEDIATE");
        if (batch.size() == 1) return RunAlone(*batch.front());
        for (Job* job : batch) RunNested(*job);
        database.Execute("COMMIT");
    } catch (...) {
        // Reads and refusals fail too: they may rest on a change that is now lost.
        for (Job* job : batch) job->error = std::current_exception();
        if (database.InTransaction()) Log::Guard([&] { database.Execute("ROLLBACK"); });
    }
}

// Most batches hold one operation, whose transaction is all of it: it needs no savepoint of its own.
void Store::RunAlone(Job& job) {
    Outcome outcome = Outcome::Discard;
    try {
        outcome = job.operation(database);
    } catch (...) {
        job.error = std::current_exception();
    }
    if (outcome == Outcome::Keep && !job.error) {
        database.Execute("COMMIT");
    } else if (database.InTransaction()) {
        // After a full disk or an I/O error SQLite may have dropped the transaction itself.
        database.Execute("ROLLBACK");
    }
}

void Store::RunNested(Job& job) {
    database.Execute("SAVEPOINT operation");
    Outcome outcome = Outcome::Discard;
    try {
        outcome = job.operation(database);
    } catch (...) {
        // After a full disk or an I/O error SQLite may have dropped the whole transaction.
        if (!database.InTransaction()) throw;
        job.error = std::current_exception();
    }
    if (outcome == Outcome::Discard) database.Execute("ROLLBACK TO operation");
    database.Execute("RELEASE operation");
}

}
