#pragma once

#include "engine/core/Event.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Galeborne::Social {

/// The client's mirror of its own party. The server owns the party and sends the whole roster after every change.
class PlayerGroup {
public:
    static constexpr int32_t Capacity = 5;

    static inline Event<> Changed;

    [[nodiscard]] static const std::optional<std::string>& LeaderId() { return leaderId; }
    /// The other members, in the server's order.
    [[nodiscard]] static const std::vector<std::string>& RemoteMemberIds() { return members; }
    [[nodiscard]] static bool IsGrouped() { return leaderId.has_value(); }
    /// Counts the local captain too.
    [[nodiscard]] static int32_t MemberCount();
    [[nodiscard]] static bool IsLocalLeader();
    /// Never true of the local captain.
    [[nodiscard]] static bool IsMember(std::string_view playerId);
    [[nodiscard]] static std::string DisplayName(const std::string& playerId);

    static void Replace(std::string_view leader, const std::vector<std::string>& memberIds);
    static void SetNames(const std::vector<std::string>& ids, const std::vector<std::string>& captainNames);
    static void Clear();

private:
    static inline std::optional<std::string> leaderId;
    static inline std::vector<std::string> members;
    static inline std::map<std::string, std::string> names;
};

}
