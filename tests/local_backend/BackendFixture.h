#pragma once

#include "engine/core/Guid.h"
#include "online/backend/BackendRequest.h"
#include "online/backend/GameSession.h"
#include "online/backend/HttpEconomyAuthority.h"
#include "online/backend/records/CommonRecords.h"
#include "support/EngineTest.h"
#include "support/TestBackend.h"

namespace Galeborne::Testing {

/// The game's own client class against the real service, with the captain Rauf signed in.
class BackendFixture : public EngineTest {
protected:
    using Api = Online::HttpEconomyAuthority;

    BackendFixture() { Online::GameSession::Begin(rauf); }

    ~BackendFixture() override {
        backend.service.Transact([](LocalBackend::Context& context) {
            const auto unbalanced =
                context.database.Number("SELECT count(*) FROM wallets w WHERE (gold, pearls) != (SELECT sum(gold), "
                                        "sum(pearls) FROM ledger WHERE captain = w.captain)");
            EXPECT_EQ(unbalanced, 0) << "wallets that differ from their ledger";
        });
    }

    /// For requests that the client class would never make. Carries both the token and the server key.
    Http::Response Send(std::string_view method, std::string_view path, std::string json = {}) {
        using namespace Online::BackendRequest;
        return backend.Answer(AsServer(AsCaptain(Make(method, path, std::move(json)))));
    }

    template <class Record>
    Record Read(std::string_view path) {
        const Http::Response response = Send("GET", path);
        EXPECT_EQ(response.status, 200) << path << response.body;
        return Json::Read<Record>(response.body).value();
    }

    /// Sends the client's last request once more, as a caller would whose answer was lost.
    Http::Response Repeat() { return backend.Answer(http->sent.back()->request); }

    Online::EconomyBalance Wallet() { return Read<Online::EconomyBalance>("/api/economy"); }
    Online::InventoryState Inventory() { return Read<Online::InventoryState>("/api/inventory"); }

    /// A request that the backend must refuse with `status` and, where it is not empty, `message`.
    struct Refused {
        std::string_view method;
        std::string path;
        /// Members of the body besides "playerId", and a fresh "operationId" unless they name one.
        std::string members;
        int status;
        std::string_view message{};
    };

    /// Sends each with the token and the server key, and expects it refused before anything was written.
    void ExpectRefused(std::span<const Refused> cases) {
        for (const auto& [method, path, members, status, message] : cases) {
            const int64_t before = RowsWritten();
            const std::string operation = members.find(R"("operationId")") != std::string::npos
                                              ? ""
                                              : fmt::format(R"("operationId":"{}",)", Guid::NewText());
            const Http::Response response =
                Send(method, path, fmt::format(R"({{"playerId":"{}",{}{}}})", id, operation, members));
            EXPECT_EQ(response.status, status) << path << ' ' << members;
            if (!message.empty()) EXPECT_EQ(Json::Read<Online::ErrorBody>(response.body)->message, message) << path;
            EXPECT_EQ(RowsWritten(), before) << path << ' ' << members;
        }
    }

    int64_t RowsWritten() {
        int64_t rows = 0;
        backend.service.Transact([&](LocalBackend::Context& context) { rows = context.database.TotalChanges(); });
        return rows;
    }

    TestBackend backend{*http};
    const Online::AuthResult rauf = backend.Register("Rauf");
    const std::string id = rauf.PlayerId;
};

}
