#include "online/session/PvpRewardOutboxStore.h"

#include "engine/core/Guid.h"
#include "engine/io/Files.h"
#include "support/EngineTest.h"

#include <fstream>

namespace Galeborne::Online {
namespace {

using Testing::EngineTest;

class OutboxStore : public EngineTest {
protected:
    /// In place, as an operator's editor may: the same file, and here the same length.
    static void Overwrite(const std::filesystem::path& file, const std::string& text) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }

    [[nodiscard]] std::vector<std::string> PendingOperations() {
        std::vector<std::string> operations;
        for (const PendingPvpReward& reward : store.Pending()) operations.push_back(reward.operation);
        return operations;
    }

    PvpRewardOutboxStore store{dataFolder.Path() / "outbox"};
};

// Each poll lists the folder again. What a file holds now decides, however little it changed since the last listing.
TEST_F(OutboxStore, EachListingTakesAFileAsItIsNow) {
    const PendingPvpReward kill{Guid::NewText(), Guid::NewText(), Guid::NewText(), "3/1"};
    store.Enqueue(kill);
    const std::filesystem::path file = store.PathFor(kill.operation);
    const std::string sound = Files::Read(file).value();
    std::string damaged = sound;
    damaged.front() = '[';

    EXPECT_EQ(PendingOperations(), std::vector{kill.operation});
    Overwrite(file, damaged);
    EXPECT_TRUE(PendingOperations().empty());
    EXPECT_TRUE(PendingOperations().empty());
    EXPECT_EQ(CountLogged("Invalid PvP outbox record retained"), 2);
    Overwrite(file, sound);
    EXPECT_EQ(PendingOperations(), std::vector{kill.operation});
    store.Acknowledge(kill.operation);
    EXPECT_TRUE(PendingOperations().empty());
}

}
}
