#include "quests/NewCaptainTutorial.h"

#include "combat/ShipCombatController.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "online/backend/GameSession.h"
#include "quests/CaptainIntroVideo.h"
#include "quests/QuestManager.h"
#include "ui/hud/BattleHud.h"
#include "ui/hud/MobileHudLayout.h"
#include "ui/panels/MarketHud.h"
#include "ui/shell/GameLocalization.h"
#include "ui/shell/LocalizedGUI.h"
#include "ui/shell/ModalPanelCoordinator.h"
#include "ui/shell/NoticeLayer.h"
#include "ui/shell/ResponsiveHud.h"
#include "ui/shell/SettingsHud.h"
#include "ui/shell/SimplePanelTheme.h"
#include "ui/shell/Trim.h"
#include "ui/shell/Widgets.h"
#include "world/MapWorldManager.h"

#include <fmt/format.h>

namespace Galeborne::Quests {
using namespace UI;

namespace {

struct StepText {
    std::string_view title;
    std::string_view desktop;
    /// Empty when the desktop's wording serves both.
    std::string_view mobile;
};

constexpr std::array<StepText, NewCaptainTutorial::StepCount> StepTexts{{
    {"HOŞ GELDİN KAPTAN", "Burası sana özel eğitim alanı. Hazır olduğunda öğreticiye başla.", ""},
    {"İLK SEYİR", "Denizde bir noktaya tıklayıp gemini hareket ettir.",
     "Gemini hareket ettirmek için denizde bir noktaya dokun."},
    {"KAMERA", "Fare tekerleğiyle yakınlaş veya uzaklaş. WASD ile bak, Q ile gemiye dön.",
     "Menüden Yakınlaş, Uzaklaş veya Gemiye dön seçeneğini kullan."},
    {"HEDEF SEÇİMİ", "Eğitim korsanı şimdi önünde belirdi. NPC gemisine tıklayarak hedef seç.",
     "Eğitim korsanına dokunarak hedef seç."},
    {"ATEŞ ET", "Seçili hedefe ateş etmek için saldırı düğmesini veya Boşluk tuşunu kullan.",
     "Sağ alttaki Ateş düğmesine dokun."},
    {"ATEŞİ KES", "Saldırıyı durdurmak için iptal düğmesini veya R tuşunu kullan.", "Ateşi kes düğmesine dokun."},
    {"GANİMET", "Korsana yeniden ateş et ve eğitim gemisini batır.", ""},
    {"TAMİR", "Hasar aldıktan sonra T tuşuna veya tamir düğmesine bas.",
     "Hasar aldıktan sonra sağ altta, Ateş'in üstündeki Tamir düğmesine dokun."},
    {"GÖREVLER", "J ile görevleri aç. Görev ayrıntılarına buradan ulaşabilirsin.", "Menü → Kaptan → Görevler'e dokun."},
    {"MARKET", "B ile marketi aç. Top, gülle ve diğer ürünler burada bulunur.", "Menü → Kaptan → Market'e dokun."},
    {"HARİTA GEÇİŞİ", "Sağ tarafa doğru yelken aç. Eğitim sınırına ulaşınca F ile harita geçişini başlat.",
     "Sağa ilerle. Sınıra ulaşınca sağdaki Haritaya geç düğmesine dokun."},
}};

constexpr GuiStyle HeadingStyle = Skin::Label.Sized(14).Bold().Colored({1, 0.74f, 0.29f, 1});
constexpr GuiStyle BodyStyle = Skin::Label.Sized(12).Wrapped().Colored({0.94f, 0.89f, 0.77f, 1});
constexpr GuiStyle ButtonStyle = Skin::Button.Sized(11).Bold().Colored({1, 0.76f, 0.33f, 1});

/// Measures as the guide is drawn, also when another component asks.
struct GuideSpace : GuiScope {
    GuideSpace() { ResponsiveHud::Apply(); }
};

/// A press that travels further than this many HUD units is a drag.
constexpr float ClickSlack = 12;

// The panel's rows, in HUD units from its top: heading, instruction, and the band of the action button.
constexpr float HeadingTop = 10;
constexpr float HeadingLine = 24;
/// The wood under the heading reaches this far below its last line, and the instruction begins just under the wood.
constexpr float PlankBelowHeading = 2;
constexpr float InstructionHeight = 48;
constexpr float ButtonBand = 43;

}

std::string_view NewCaptainTutorial::MobileInstruction(int currentStep) {
    const StepText& text = StepTexts.at(size_t(currentStep));
    return text.mobile.empty() ? text.desktop : text.mobile;
}

Rect NewCaptainTutorial::TutorialPanel(bool mobile) {
    return {(ResponsiveHud::Width() - 410) / 2, mobile ? 104 : 15, 410, 128};
}

Rect NewCaptainTutorial::ActionButtonRect(Rect panel) const {
    const GuideSpace space;
    const std::string caption = GameLocalization::Translate(ActionCaption());
    const float width = std::max(120.0f, Gui::Measure(caption, Gui::Legible(ButtonStyle)).x);
    return panel.Sub(panel.width - 15 - width, panel.height - 34, width, 26);
}

std::string_view NewCaptainTutorial::ActionCaption() const {
    return step == Welcome ? "DEVAM ET" : "BU ADIMI GEÇ";
}

Rect NewCaptainTutorial::TransitionGuide(Rect panel, bool mobile) {
    const float right = mobile ? ResponsiveHud::SafeArea().Right() : ResponsiveHud::Width();
    return {right - 294, std::max(panel.Bottom() + 16, (mobile ? 0.5f : 0.36f) * ResponsiveHud::Height()), 270, 78};
}

bool NewCaptainTutorial::BlocksMobilePointer(Vec2 point) const {
    return GuideContains(point, true);
}

bool NewCaptainTutorial::BlocksPointer(Vec2 point) const {
    return GuideContains(point, Engine::IsMobile());
}

float NewCaptainTutorial::HeadingHeight(float width) const {
    const std::string heading = Heading();
    // Beside a window the guide may be too narrow for its heading, which would otherwise shrink out of reach.
    const GuiStyle style = Gui::Legible(HeadingStyle);
    if (Gui::Measure(heading, style).x <= width - 35) return HeadingLine;
    return std::max(HeadingLine, Gui::MeasureHeight(heading, style.Wrapped(), width - 35));
}

std::optional<Rect> NewCaptainTutorial::PlacedPanel(bool mobile) const {
    const GuideSpace space;
    const std::string instruction = Instruction(mobile);
    const auto heightAt = [&](float width) {
        return InstructionTop(width) +
               std::max(InstructionHeight, Gui::MeasureHeight(instruction, Gui::Legible(BodyStyle), width - 30)) +
               ButtonBand;
    };
    const Rect placed =
        KeptClearOfHud(NoticeLayer::Place(TutorialPanel(mobile), heightAt, NoticeLayer::Side::Left), mobile);
    const std::optional<Rect> window = NoticeLayer::Covered();
    if (window && placed.Overlaps(*window)) return std::nullopt;
    return placed;
}

Rect NewCaptainTutorial::TransitionBox(Rect panel, bool mobile) const {
    return KeptClearOfHud(NoticeLayer::Place(TransitionGuide(panel, mobile)), mobile);
}

// The touch layout's bars and buttons lie over the sea just where a phone's narrower HUD would put the guide; the
// window that the guide was sent beside stays where it is.
Rect NewCaptainTutorial::KeptClearOfHud(const Rect& wanted, bool mobile) const {
    if (!mobile) return wanted;
    std::vector<Rect> reserved;
    if (!ModalPanelCoordinator::ShouldHidePersistentHud(Owner())) {
        const auto* combat = Owner().Get<Combat::ShipCombatController>();
        reserved = MobileHudLayout().ReservedOnScreen(combat && combat->CurrentTarget());
        for (Rect& rect : reserved) rect = ResponsiveHud::FromPixels(rect);
    }
    if (const std::optional<Rect> window = NoticeLayer::Covered())
        reserved.push_back(window->Inset(NoticeLayer::Margin));
    return NoticeLayer::KeepClear(wanted, reserved, ResponsiveHud::SafeArea());
}

std::string NewCaptainTutorial::Heading() const {
    return GameLocalization::Translate(fmt::format("KAPTAN EĞİTİMİ  {}/{}  •  {}", step + 1, StepTexts.size(),
                                                   GameLocalization::Translate(StepTexts.at(size_t(step)).title)));
}

float NewCaptainTutorial::HeaderHeight(float width) const {
    return HeadingTop + HeadingHeight(width) + PlankBelowHeading;
}

float NewCaptainTutorial::InstructionTop(float width) const {
    return HeaderHeight(width) + 1;
}

std::string NewCaptainTutorial::Instruction(bool mobile) const {
    return GameLocalization::Translate(mobile ? MobileInstruction(step) : StepTexts.at(size_t(step)).desktop);
}

float NewCaptainTutorial::GuideBottom() const {
    return Component::IsActive() && ShouldDrawGuide() ? GuidePanel(Engine::IsMobile()).Bottom() + Trim::RailReach : 0;
}

bool NewCaptainTutorial::GuideContains(Vec2 point, bool mobile) const {
    if (!Component::IsActive() || !ShouldDrawGuide()) return false;
    const Rect panel = GuidePanel(mobile);
    // On a desktop the box holds no button, and lies just where the captain is told to sail.
    const bool hasButtonBox = mobile && step == MapTransitionStep;
    return panel.Contains(point) || (hasButtonBox && TransitionBox(panel, mobile).Contains(point));
}

bool NewCaptainTutorial::ShouldDrawGuide() const {
    if (!active || !instanceReady || !Online::GameSession::IsAuthenticated() || CaptainIntroVideo::BlocksInput())
        return false;
    if (Engine::IsMobile() && !World::MapWorldManager::IsTutorialMapId(World::MapWorldManager::CurrentMapId()))
        return false;
    if (SettingsHud::IsOpen() || BattleHud::MobileOverlayOpen()) return false;
    // The journal and the market may stay open under the steps that speak of them; another window that holds the game
    // sends the guide away.
    if (QuestManager::IsJournalOpen() ? step != OpenJournal
        : MarketHud::IsOpen()         ? step < OpenMarket
                                      : SettingsHud::BlocksGameplay())
        return false;
    // Whichever window is open, where it leaves no room beside it the guide waits until it is closed.
    return PlacedPanel(Engine::IsMobile()).has_value();
}

/// Sees a click on the action button even when a control in front of the guide takes the GUI's event.
bool NewCaptainTutorial::ReadActionPointer() {
    const bool usable = ShouldDrawGuide() && step < MapTransitionStep && Input::Touches().size() < 2;
    if (!usable || !ActionButtonRect(GuidePanel(Engine::IsMobile())).Contains(ResponsiveHud::MousePosition())) {
        actionPointerStart.reset();
        return false;
    }
    if (Input::Pressed(MouseButton::Left)) actionPointerStart = Input::Pointer();
    if (actionPointerStart &&
        glm::distance(Input::Pointer(), *actionPointerStart) > ClickSlack * ResponsiveHud::Scale())
        actionPointerStart.reset();
    return Input::Released(MouseButton::Left) && std::exchange(actionPointerStart, std::nullopt).has_value();
}

void NewCaptainTutorial::OnGui() {
    if (!ShouldDrawGuide()) return;
    ResponsiveHud::Apply();
    Gui::SetDepth(ModalPanelCoordinator::ModalDepth - 1);

    const bool mobile = Engine::IsMobile();
    const Rect panel = GuidePanel(mobile);
    // The wood grows with the heading, which wraps where a window leaves the guide too narrow for one line.
    Theme::Frame(panel, HeaderHeight(panel.width));
    const float heading = HeadingHeight(panel.width);
    Widgets::FittedName(panel.Sub(15, HeadingTop, panel.width - 35, heading), Heading(),
                        HeadingStyle.Wrapped(heading > HeadingLine));
    const float top = InstructionTop(panel.width);
    Widgets::FittedName(panel.Sub(15, top, panel.width - 30, panel.height - top - ButtonBand), Instruction(mobile),
                        BodyStyle);

    if (step == MapTransitionStep)
        DrawTransitionGuide(TransitionBox(panel, mobile), mobile);
    else if (LocalizedGUI::Button(ActionButtonRect(panel), ActionCaption(), ButtonStyle))
        ContinueFromButton();
}

void NewCaptainTutorial::DrawTransitionGuide(Rect box, bool mobile) {
    Theme::Frame(box);
    const auto say = [&](std::string_view heading, std::string_view line) {
        LocalizedGUI::Label(box.Sub(18, 12, box.width - 30, 24), heading, HeadingStyle);
        LocalizedGUI::Label(box.Sub(18, 39, box.width - 30, 26), line, BodyStyle.Wrapped(false));
    };

    if (crossing) {
        const double left = crossing->startedAt + TutorialTransitionDuration - Clock::PreciseUnscaledTime();
        say(fmt::format("BÖLGE DEĞİŞİYOR  {}", std::max(0, Math::CeilToInt(left))),
            "Geçiş tamamlanana kadar hareket etme.");
    } else if (DistanceToBorder() > 0) {
        say("SAĞA İLERLE   →",
            fmt::format("Eğitim sınırına yaklaşık {} m kaldı.", Math::CeilToInt(DistanceToBorder())));
    } else if (!mobile) {
        say("[ F ]  HARİTAYA GEÇ", "Eğitimi tamamlamak için F tuşuna bas.");
    } else if (Theme::Button(box.Inset(10), "Haritaya geç", false, 15)) {
        StartTutorialTransition();
    }
}

}
