/*
 * Ties each design to a chapter by its place in Ids, so reordering that list changes which chapter
 * awards what. Chapter holds this mapping, and ForChapter and Owns build on it.
 */
#include "quests/rules/StoryDesignRewards.h"

#include "quests/rules/StoryCampaignRules.h"

namespace Galeborne::Quests {

namespace {

constexpr int ChaptersPerDesign = 3;

}

int StoryDesignRewards::Chapter(std::string_view id) {
    int chapter = 0;
    for (const std::string_view design : Ids) {
        chapter += ChaptersPerDesign;
        if (design == id) return chapter;
    }
    return 0;
}

std::optional<std::string_view> StoryDesignRewards::ForChapter(int chapter) {
    for (const std::string_view design : Ids)
        if (Chapter(design) == chapter) return design;
    return std::nullopt;
}

bool StoryDesignRewards::Owns(std::string_view id, int confirmedQuestIndex) {
    const int chapter = Chapter(id);
    // The first design belongs to chapter 3 and is owned from index 21, right after that chapter's
    // finale at 20. Without the test for 0, an unknown id would count as owned at index 0.
    return chapter != 0 && confirmedQuestIndex >= chapter * StoryCampaignRules::QuestsPerChapter;
}

std::string_view StoryDesignRewards::Recognition(int chapter) {
    switch (chapter) {
    case 3: return "Sislerin ardındaki emirleri açığa çıkardın. Sis Kılavuzu, bu sularda açtığın yolun hatırası.";
    case 6: return "Kuşatmayı kaldırdın. Kurtardığın limanlar seni Kuşatma Muhafızı tasarımıyla onurlandırıyor.";
    default:
        return "Kara Mührün hükmünü sona erdirdin. Özgür Denizler, birleşen limanların kaptanlarına bıraktığın miras.";
    }
}

}
