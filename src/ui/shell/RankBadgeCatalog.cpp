#include "ui/shell/RankBadgeCatalog.h"

#include "engine/graphics/Assets.h"

#include <array>
#include <fmt/format.h>

namespace Galeborne::UI {
namespace {

constexpr int GradesInFamily = 3;

constexpr std::array<std::string_view, 14> Families = {
    "Güverte Acemisi", "Denizci",        "Usta Denizci",  "Topçu",          "Kaptan",
    "Filo Kaptanı",    "Komodor",        "Tuğamiral",     "Koramiral",      "Oramiral",
    "Büyük Amiral",    "Deniz Muhafızı", "Okyanus Lordu", "Efsanevi Kaptan"};

/// The families beyond these wear the last badge.
constexpr std::array<std::string_view, 7> IconFiles = {
    "rank_01_03_stripes",      "rank_04_06_anchor",  "rank_07_09_helm", "rank_10_12_cannons",
    "rank_13_15_blade_anchor", "rank_16_18_compass", "rank_19_21_crown"};

// Zero-based, with levels below 1 taken as 1. Level 8 gives 7, so family 7 / 3 = 2 and grade 7 % 3
// + 1 = 2: "Usta Denizci II".
int RankIndex(int level) {
    return std::max(level, 1) - 1;
}

}

int RankBadgeCatalog::FamilyIndex(int level) {
    return RankIndex(level) / GradesInFamily;
}
int RankBadgeCatalog::Grade(int level) {
    return RankIndex(level) % GradesInFamily + 1;
}
std::string_view RankBadgeCatalog::Roman(int grade) {
    return grade == 1 ? "I" : grade == 2 ? "II" : "III";
}

std::string RankBadgeCatalog::RankName(int level) {
    const auto family = size_t(FamilyIndex(level));
    if (family < Families.size()) return fmt::format("{} {}", Families[family], Roman(Grade(level)));
    // Reached from level 43, whose family index is 14: "Deniz Rütbesi 15 I".
    return fmt::format("Deniz Rütbesi {} {}", family + 1, Roman(Grade(level)));
}

TexturePtr RankBadgeCatalog::TextureForLevel(int level) {
    // Seven badges cover levels 1 to 21; from level 22 on the index stays at 6.
    const size_t badge = std::min(size_t(FamilyIndex(level)), IconFiles.size() - 1);
    return Assets::LoadTexture(fmt::format("UI/RankBadges/{}", IconFiles[badge]));
}

}
