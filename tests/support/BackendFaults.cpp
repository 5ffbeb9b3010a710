#include "support/BackendFaults.h"

#include "engine/io/Json.h"

namespace Galeborne::Testing {
namespace {

constexpr std::string_view Nonsense[] = {"",          "null",
                                         "{}",        "[]",
                                         "7",         "<html>Bad Gateway</html>",
                                         "\xff\xfe{", R"({"economy":[],"level":"9","revision":{}})"};
constexpr int64_t AbsurdNumbers[] = {0,
                                     -1,
                                     1000,
                                     std::numeric_limits<int32_t>::max(),
                                     std::numeric_limits<int32_t>::min(),
                                     std::numeric_limits<int64_t>::max()};

/// Keeps the shape, so that the answer gets past its reader.
void Distort(Json::Value& value, RandomStream& random) {
    if (auto* members = std::get_if<Json::Members>(&value.data)) {
        for (Json::Member& member : *members) Distort(member.value, random);
    } else if (random.Int(0, 8) == 0) {
        const bool isNumber = std::holds_alternative<int64_t>(value.data) || std::holds_alternative<double>(value.data);
        value = isNumber ? Json::Value{AbsurdNumbers[random.Int(0, std::size(AbsurdNumbers))]} : Json::Value{};
    } else if (auto* items = std::get_if<Json::Array>(&value.data)) {
        for (Json::Value& item : *items) Distort(item, random);
    }
}

}

void BackendFaults::Set(BackendFault kind, double share) {
    fault = kind;
    faultyShare = share;
}

BackendFaults::Fate BackendFaults::Decide() {
    if (fault == BackendFault::None || random.Fraction() >= faultyShare) return {BackendFault::None, true};
    return {fault, random.Int(0, 2) == 0};
}

std::optional<Http::Response> BackendFaults::Spoil(BackendFault kind, std::optional<Http::Response> answer) {
    switch (kind) {
    case BackendFault::None: return answer;
    case BackendFault::Hang: return std::nullopt;
    case BackendFault::Down: return Http::Response{.outcome = Http::Outcome::NoConnection, .error = "connection lost"};
    case BackendFault::Error: return Http::Response{.status = 500, .body = "Internal Server Error"};
    case BackendFault::Rubbish: break;
    }
    const bool plausible = answer && answer->IsSuccess() && random.Int(0, 4) > 0;
    return Http::Response{.status = 200,
                          .body = plausible ? Garble(answer->body)
                                            : std::string(Nonsense[random.Int(0, std::size(Nonsense))])};
}

bool BackendFaults::Explain(std::string_view loggedException) {
    return loggedException.starts_with("Galeborne::Json::Error") || loggedException.starts_with("std::overflow_error");
}

std::string BackendFaults::Garble(const std::string& json) {
    if (random.Int(0, 4) == 0) return json.substr(0, json.size() / 2);
    Json::Value value = Json::Value::Parse(json);
    Distort(value, random);
    return value.ToString();
}

}
