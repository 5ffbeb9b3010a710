#pragma once

#include "FrameSample.h"
#include "Program.h"
#include "online/backend/records/AuthRecords.h"
#include "support/TemporaryFolder.h"

#include <span>

namespace Galeborne::Bench {

/// A world of its own on loopback: a temporary database with registered captains, and the backend serving it.
class Testbed {
public:
    /// The captains are dealt out over the regions, each to a random place.
    Testbed(int captains, std::span<const std::string> regions);

    /// Stops the one before. Gives the seconds until it listened.
    double StartServer(std::string program, std::vector<std::string> arguments = {},
                       const std::function<void()>& meanwhile = {});
    /// The same without waiting.
    void LaunchServer(std::string program, std::vector<std::string> arguments = {});
    /// Stops the one before. Gives the address, which is a new one every time.
    std::string StartBackend();
    /// The real client without a window, signed in.
    [[nodiscard]] Program StartClient(const Online::SessionBody& account,
                                      std::vector<std::string> arguments = {}) const;
    /// The same as a load-test bot.
    [[nodiscard]] Program StartBot() const;

    [[nodiscard]] Program& Server() { return *server; }
    [[nodiscard]] Program& Backend() { return *backend; }
    [[nodiscard]] const Files::Path& Folder() const { return folder.Path(); }
    [[nodiscard]] uint16_t Port() const { return port; }
    [[nodiscard]] const std::vector<Online::SessionBody>& Accounts() const { return accounts; }
    /// Those frames of galeborne-server-timed that began in the interval.
    [[nodiscard]] std::vector<FrameSample> Frames(double from, double to) const;

private:
    void Register(int captains, std::span<const std::string> regions, const std::string& serverKey);
    [[nodiscard]] std::vector<std::string> WithAddresses(std::vector<std::string> arguments) const;

    Testing::TemporaryFolder folder;
    std::vector<Online::SessionBody> accounts;
    uint16_t port;
    std::optional<Program> backend, server;
};

}
