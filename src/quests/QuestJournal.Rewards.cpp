/*
 * Builds and draws the lower part of a quest's page: the spoken line, the objective, the reward
 * cards and a status line, stacked in one scrolling area. Everything is measured before anything
 * is drawn, because each block starts where the one above ends and the scroll area needs the total
 * height. Cards are first gathered as plain data, then given rectangles, then drawn by pairing the
 * two lists by index. Measuring and drawing must therefore keep using the same texts, styles and
 * widths.
 */
#include "quests/QuestJournal.h"

#include "engine/gui/GuiScrollView.h"
#include "engine/text/Text.h"
#include "quests/QuestManager.h"
#include "quests/QuestRewardCardLayout.h"
#include "quests/rules/StoryCampaignRules.h"
#include "quests/rules/StoryDesignRewards.h"
#include "ui/shell/GameLocalization.h"
#include "ui/shell/LocalizedGUI.h"
#include "ui/shell/Widgets.h"
#include "world/rules/ShipDesignCatalog.h"

#include <fmt/format.h>

namespace Galeborne::Quests {
using namespace UI;
using namespace JournalStyle;

namespace {

// In the journal's 1020 by 600 page units. The content is 22 units narrower than the viewport, the
// same margin that DrawScrollingText keeps.
constexpr Rect Viewport{313, 235, 670, 294};
constexpr float ContentWidth = 648;
constexpr GuiStyle RewardTitle = Body.Sized(15).Bold();
constexpr GuiStyle RewardValue = Body.Sized(18).Bold().Colored(Theme::Gold);
constexpr GuiStyle RewardStatus = Small.Sized(14);

// Measures the translation, which may wrap into more lines than the source text; the result never
// falls below the least height.
float HeightOf(std::string_view text, const GuiStyle& style, float width, float least) {
    return std::max(least, Gui::MeasureHeight(GameLocalization::Translate(text), style, width));
}

// Name and Value are owned, but Status, IconPath and Fallback are only views, so they must point
// at literals or catalog text that outlives the card. ValueStyle likewise has to point at a style
// that stays alive.
struct RewardCard {
    std::string Name;
    std::string Value;
    std::string_view Status;
    std::string_view IconPath;
    /// Letters drawn when the icon is missing.
    std::string_view Fallback;
    float DesiredWidth = 0;
    const GuiStyle* ValueStyle = &RewardValue;
    /// A ship design, whose card opens the chapter's reward page.
    bool Design = false;

    [[nodiscard]] float IconWidth() const { return Design ? 82 : 42; }
    // The 28 units are the 20 between icon and text that DrawCard adds, plus 8 at the right. A
    // card of 150 with the small icon leaves 150 - 42 - 28 = 80 for text. The cap covers a card
    // that asks for more than a whole row.
    [[nodiscard]] float TextWidth() const { return std::min(DesiredWidth, ContentWidth) - IconWidth() - 28; }
    [[nodiscard]] float NameHeight() const { return HeightOf(Name, RewardTitle, TextWidth(), 24); }
    [[nodiscard]] float ValueHeight() const { return HeightOf(Value, *ValueStyle, TextWidth(), 24); }
    [[nodiscard]] float Height() const {
        // The 28 units here are DrawCard's vertical gaps: 9 above the name, 4 and 5 between the
        // texts, and 10 left at the bottom.
        return NameHeight() + ValueHeight() + HeightOf(Status, RewardStatus, TextWidth(), 0) + 28;
    }
    /// Wide enough for each of its words at the layout's smallest text.
    [[nodiscard]] float LeastWidth() const {
        return IconWidth() + 28 +
               std::max({LocalizedGUI::LeastWidth(Name, RewardTitle), LocalizedGUI::LeastWidth(Value, *ValueStyle),
                         LocalizedGUI::LeastWidth(Status, RewardStatus)});
    }
};

/// The least widths are in pixels as well, so that cards stay legible when the journal shrinks.
std::vector<RewardCard> BuildCards(QuestManager& quests, int index, bool completed, float pixelScale) {
    // The index is not checked here; the caller must pass one that lies within the quest list.
    const QuestDefinition& quest = quests.AllQuests()[size_t(index)];
    std::vector<RewardCard> cards;
    const auto addAmount = [&](const char* name, int amount, std::string_view icon, std::string_view letters) {
        if (amount <= 0) return;
        const std::string value = Text::Amount(amount);
        // Dividing by the scale turns pixels into page units: at a scale of 0.5, 112 pixels need
        // 224 units, which then wins over 150. The 71 covers the icon (42), the margins (28) and
        // one spare unit.
        const float width = std::max({150.0f, 112 / pixelScale, Gui::Measure(value, RewardValue).x + 71});
        cards.push_back({name, value, completed ? "Kazanıldı" : "Görev ödülü", icon, letters, width});
    };
    addAmount("Altın", quest.GoldReward, "UI/Icons/Clean/icon_gold", "A");
    addAmount("XP", quest.XpReward, "UI/Icons/Clean/icon_quest", "XP");

    const auto* design = World::ShipDesignCatalog::TryGet(StoryDesignRewards::ForChapter(quest.Level).value_or(""));
    // The design card appears only on a chapter's last quest. Ownership is asked for with the
    // index that the server confirmed, not with the local quest index.
    if (design && StoryCampaignRules::IsFinale(index)) {
        const bool owned = StoryDesignRewards::Owns(design->Id, quests.ConfirmedStoryQuestIndex());
        cards.push_back({design->DisplayName, "Yalnızca görünüm", owned ? "Sahipsin • İncele" : "Tasarımı incele",
                         design->IconPath, "G", std::max(320.0f, 240 / pixelScale), &RewardTitle, true});
    }

    // A receipt is the server's own text for what was won, so it replaces the general wording and
    // marks the card as won even if the quest does not count as completed yet. It is drawn in the
    // smaller title style.
    const std::optional<std::string> receipt = quests.StoryRewardReceipt(index);
    if (receipt || QuestManager::UsesServerAuthority())
        cards.push_back({"Harita parçası", receipt.value_or(completed ? "Rastgele ek ödül" : "1–3 parça"),
                         completed || receipt ? "Kazanıldı" : "Rastgele renk", "UI/Icons/Clean/icon_map", "?",
                         std::max(230.0f, 150 / pixelScale), receipt ? &RewardTitle : &RewardValue});
    // Runs last, over all cards, so that a long translated word widens its card: a word of 100
    // units beside a small icon needs 42 + 28 + 100 = 170.
    for (RewardCard& card : cards) card.DesiredWidth = std::max(card.DesiredWidth, card.LeastWidth());
    return cards;
}

// Every card gets the height of the tallest, and at least 104, so that rows stay even.
// DrawRewardDetails relies on getting one rectangle for each card, in the same order.
std::vector<Rect> PlaceCards(const std::vector<RewardCard>& cards) {
    float rowHeight = 104;
    std::vector<float> widths;
    for (const RewardCard& card : cards) {
        rowHeight = std::max(rowHeight, card.Height());
        widths.push_back(card.DesiredWidth);
    }
    return QuestRewardCardLayout::Arrange(ContentWidth, widths, rowHeight, 10);
}

void DrawCard(const RewardCard& card, Rect rect) {
    Widgets::Panel(rect, {0.025f, 0.065f, 0.09f, 1}, Brass);
    PictureOrLetters(rect.Sub(10, 17, card.IconWidth(), rect.height - 34), card.IconPath, card.Fallback, 20);

    // Uses the card's own text width and not that of the rectangle, so that lines break exactly as
    // they did when the height was measured.
    const Rect name = rect.Sub(card.IconWidth() + 20, 9, card.TextWidth(), card.NameHeight());
    const Rect value(name.x, name.Bottom() + 4, name.width, card.ValueHeight());
    LocalizedGUI::Label(name, card.Name, RewardTitle);
    LocalizedGUI::Label(value, card.Value, *card.ValueStyle);
    LocalizedGUI::Label(Rect::FromEdges(name.x, value.Bottom() + 5, name.Right(), rect.Bottom()), card.Status,
                        RewardStatus);
}

// Prefers the objective written into the description, which is whatever follows the marker,
// trimmed. Without the marker the line is composed from the quest's objective and target map.
std::string TargetLine(const QuestDefinition& quest) {
    constexpr std::string_view Marker = "HEDEF:";
    const size_t at = quest.Description.find(Marker);
    if (at == std::string::npos) return QuestManager::ObjectiveText(quest, quest.TargetMap);
    return Text::Trim(quest.Description.substr(at + Marker.size()));
}

/// Translated here: given the whole line, the target's template would take the count for a part of the map's name.
std::string StatusLine(const QuestManager& quests, bool completed) {
    // Checked first, because State and Progress describe the current quest and would be wrong for
    // an earlier one that is being reread.
    if (completed) return GameLocalization::Translate("Tamamlandı — ödüller hesabına eklendi.");
    if (quests.State() == QuestState::Available) return GameLocalization::Translate("Görev henüz kabul edilmedi.");
    return fmt::format("{} / {}   •   {}", quests.Progress(), quests.Required(),
                       GameLocalization::Translate(quests.TargetName()));
}

}

void QuestJournal::DrawRewardDetails(std::string_view dialogue, float pixelScale) {
    const bool completed = selectedStoryIndex < quests.QuestIndex();
    const std::string target = TargetLine(quests.AllQuests()[size_t(selectedStoryIndex)]);
    const std::string status = StatusLine(quests, completed);
    const std::vector<RewardCard> cards = BuildCards(quests, selectedStoryIndex, completed, pixelScale);
    const std::vector<Rect> places = PlaceCards(cards);

    // With the least heights, the dialogue ends at 54, the dividing line lies at 64, the target
    // runs from 76 to 116, the rewards title starts at 118 and the cards at 146.
    const Rect dialogueRect(0, 0, ContentWidth, HeightOf(dialogue, Body, ContentWidth, 54));
    const Rect targetRect(0, dialogueRect.Bottom() + 22, ContentWidth, HeightOf(target, Body, ContentWidth, 40));
    const float rewardTop = targetRect.Bottom() + 2;
    const float cardsTop = rewardTop + 28;
    const GuiStyle statusStyle = Gui::Legible(Small);
    // The last rectangle's bottom stands for the end of the whole card block, so the last card has
    // to lie in the lowest row.
    const Rect statusRect(0, cardsTop + (places.empty() ? 0 : places.back().Bottom()) + 12, ContentWidth,
                          Gui::MeasureHeight(status, statusStyle, ContentWidth));

    // Must stay a named object until the end of the method, since the scroll area lasts as long as
    // it does.
    const GuiScrollView scrolling(Viewport, storyScroll, {ContentWidth, std::max(290.0f, statusRect.Bottom())});
    LocalizedGUI::Label(dialogueRect, dialogue, Body);
    Gui::Fill({0, dialogueRect.Bottom() + 10, ContentWidth, 1}, {0.32f, 0.29f, 0.22f, 1});
    LocalizedGUI::Label(targetRect, target, Body);
    Theme::Text({0, rewardTop, ContentWidth, 24}, "Görev Ödülleri", 16, true, Theme::Gold);
    for (size_t i = 0; i < cards.size(); ++i) {
        // The rectangles are relative to the card block and are moved below the title here.
        const Rect rect = places[i].Moved(0, cardsTop);
        DrawCard(cards[i], rect);
        // The page changes at the next Draw; this pass still finishes the story page.
        if (cards[i].Design && Gui::InvisibleButton(rect)) Show(View::DesignReward);
    }
    // The status is translated already, so it goes to the plain label.
    Gui::Label(statusRect, status, statusStyle);
}

}
