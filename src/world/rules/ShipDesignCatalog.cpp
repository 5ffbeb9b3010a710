/*
 * Holds the fixed list of ship designs and decides which of them a captain owns. A design is
 * unlocked either by total experience or by story progress, and a chapter above 0 selects the
 * story. The list is built on first use and never changes afterwards, so pointers to its entries
 * stay valid while the game runs.
 */
#include "world/rules/ShipDesignCatalog.h"

#include "engine/text/Text.h"
#include "quests/rules/StoryDesignRewards.h"
#include "world/rules/NpcIdentityCatalog.h"

#include <algorithm>
#include <limits>

namespace Galeborne::World {

namespace {

// A threshold out of reach, so that a comparison by experience alone does not unlock a story
// design.
constexpr int64_t StoryOnly = std::numeric_limits<int64_t>::max();

Color TintOfChapter(int chapter) {
    switch (chapter) {
    case 3: return {0.58f, 0.82f, 1, 1};
    case 6: return {0.64f, 1, 0.79f, 1};
    case 9: return {1, 0.82f, 0.55f, 1};
    default: return Colors::White;
    }
}

}

// Members are initialised in the order of their declaration, so Id is filled before the paths that
// read it. The parameter `id` has been moved from by then and must not be used for them. The
// design story_mist borrows the model elit2, but has an icon under its own id and the tint of
// chapter 3.
ShipDesignDefinition::ShipDesignDefinition(std::string id, std::string displayName, std::string description,
                                           int64_t requiredTotalExperience, std::string_view modelId,
                                           int32_t requiredChapter)
    : Id(std::move(id)),
      DisplayName(std::move(displayName)),
      ResourcePath(std::string(NpcIdentityCatalog::EliteFolder).append(modelId.empty() ? Id : modelId)),
      Description(std::move(description)),
      RequiredTotalExperience(std::max<int64_t>(0, requiredTotalExperience)),
      RequiredChapter(requiredChapter),
      IconPath("UI/ShipDesignIcons/" + Id),
      Tint(TintOfChapter(requiredChapter)) {}

const std::vector<ShipDesignDefinition>& ShipDesignCatalog::All() {
    // Experience designs stand in rising order of their threshold; ShipDesignUnlockTracker queues
    // several unlocks in this order.
    static const std::vector<ShipDesignDefinition> designs = {
        {"elit1", "KARA PUSULA", "Sisli sularda yolunu asla kaybetmeyen karanlık akıncı.", 0},
        {"elit2", "KIZIL FIRTINA", "Hızlı baskınlar için ün salmış kızıl yelkenli.", 300},
        {"elit3", "GECE AKINCISI", "Ay ışığında sessizce yaklaşan çevik savaş gemisi.", 1000},
        {"elit4", "ALTIN UFUK", "Görkemli donanımıyla açık denizlerin asil avcısı.", 2400},
        {"elit5", "DENİZ HAYALETİ", "Ufukta belirip iz bırakmadan kaybolan korsan gemisi.", 4900},
        {"elit6", "DEMİR KRAKEN", "Ağır gövdesi ve ürkütücü siluetiyle denizlerin devi.", 8900},
        {"elit7", "FIRTINA PENÇESİ", "Sert rüzgârları avantaja çeviren saldırı gemisi.", 14900},
        {"elit8", "SESSİZ İNTİKAM", "Düşmanına son ana kadar varlığını hissettirmeyen avcı.", 23900},
        {"elit9", "ZÜMRÜT LEVİATHAN", "Yeşil parıltılı ayrıntılarıyla efsaneleşmiş amiral gemisi.", 36900},
        {"elit10", "KANLI YELKEN", "Yakın muharebede korku salan acımasız borda gemisi.", 50000},
        {"elit11", "TAÇKIRAN", "Kraliyet filolarına meydan okumak için inşa edilmiş savaşçı.", 75000},
        {"elit12", "SON HÜKÜM", "Elite koleksiyonunun en ağır ve heybetli tasarımı.", 100000},
        {"story_mist", "SİS KILAVUZU", "Sislerin ardındaki emirleri açığa çıkaran kaptanın puslu sefer renkleri.",
         StoryOnly, "elit2", 3},
        {"story_siege", "KUŞATMA MUHAFIZI", "Kurtarılan limanların yeşil bronz sefer renkleri.", StoryOnly, "elit4", 6},
        {"story_freedom", "ÖZGÜR DENİZLER", "Kara Mührün hükmünü sona erdiren kaptanın kehribar sefer renkleri.",
         StoryOnly, "elit11", 9},
    };
    return designs;
}

const ShipDesignDefinition* ShipDesignCatalog::TryGet(std::string_view id) {
    for (const ShipDesignDefinition& design : All())
        if (Text::EqualsIgnoreCase(design.Id, id)) return &design;
    return nullptr;
}

bool ShipDesignCatalog::IsUnlocked(const ShipDesignDefinition& design, int64_t totalExperience,
                                   int confirmedQuestIndex) {
    // The threshold itself is enough: elit3 opens at 1000, not at 999. Story designs never get
    // here, whatever the experience.
    if (design.RequiredChapter <= 0) return totalExperience >= design.RequiredTotalExperience;
    return Quests::StoryDesignRewards::Owns(design.Id, confirmedQuestIndex);
}

}
