/*
 * Draws the fleet window's frame, status line and confirmation box, and the pages for a captain
 * who has a fleet. Each pass reads the fleet record and the desk, and clicks either change the
 * desk or call the controller. Changing a rank, removing a member, leaving and disbanding first
 * store a confirmation in the desk; a later pass shows the question and only its yes button runs
 * the action. While a question is open or a change is in flight, the page controls are disabled.
 * Ranks and permissions decide which tabs and buttons appear.
 */
#include "social/FleetWindow.h"

#include "engine/graphics/Assets.h"
#include "engine/text/Text.h"
#include "social/FleetWindowSkin.h"
#include "ui/shell/GameLocalization.h"
#include "ui/shell/LocalizedGUI.h"
#include "ui/shell/Widgets.h"

namespace Galeborne::Social {

using namespace FleetWindowSkin;
using UI::LocalizedGUI;
using UI::Widgets;
using Action = FleetDesk::Action;
using Tab = FleetDesk::Tab;

namespace {

constexpr int Capacity = FleetRules::MaximumMembers;

// Works from the member copied when the question was raised, so the wording stays the same if a
// poll replaces the record meanwhile.
std::string Question(const FleetDesk::Confirmation& asked) {
    const FleetMemberData& member = asked.member;
    switch (asked.action) {
    case Action::Disband: return "Filo kalıcı olarak dağıtılacak. Devam edilsin mi?";
    case Action::Kick: return member.nickname + " filodan çıkarılsın mı?";
    // Names the rank that CycleRank will send, since both apply NextRank to the same copy.
    case Action::Rank:
        return fmt::format("{} için yeni rütbe: {}", member.nickname,
                           FleetRules::RankName(FleetRules::NextRank(member.rank)));
    // Covers Leave.
    default: return "Filodan ayrılmak istiyor musun?";
    }
}

}

int FleetWindow::OnlineCount() const {
    return static_cast<int>(std::ranges::count(fleet.members, true, &FleetMemberData::online));
}

void FleetWindow::DrawFleetV3() {
    DrawHeader();
    // A confirmation raised in this pass must not see the click that raised it.
    const bool confirming = desk.confirmation.has_value();
    {
        // The surrounding braces end this guard before the status line and the confirmation box,
        // whose buttons must still work while the pages are disabled.
        const GuiEnabledIf usable(!desk.economyPending && !confirming);
        if (fleet.active)
            DrawFleetPages();
        else
            DrawPagesWithoutFleet();
    }
    // A running change hides the stored status, which still holds the previous outcome.
    LocalizedGUI::Label({38, 553, 820, 26}, desk.economyPending ? "İşlem sunucuda doğrulanıyor..." : desk.status,
                        Small);
    if (confirming) DrawV3Confirmation();
}

void FleetWindow::DrawHeader() {
    const Rect frame{0, 0, WindowWidth, WindowHeight};
    // If the frame picture cannot be loaded, a plain panel keeps the window readable.
    if (const TexturePtr picture = Assets::LoadTexture("UI/FleetV2/fleet_frame_v3"))
        Gui::Picture(frame, picture);
    else
        DrawDarkPanel(frame);

    if (fleet.active) {
        DrawFleetEmblem({36, 28, 52, 52}, fleet.emblemIndex);
        Widgets::FittedName({104, 27, 590, 30}, fmt::format("[{}]  {}", fleet.tag, fleet.name), Header);
        LocalizedGUI::Label({104, 60, 625, 20},
                            fmt::format("{} / 30 ÜYE  •  {} ÇEVRİMİÇİ", MemberCount(), OnlineCount()), Small);
    } else {
        LocalizedGUI::Label({40, 27, 590, 30}, "FİLO", Header);
        LocalizedGUI::Label({40, 60, 625, 20}, "Bir filoya başvur veya kendi filonu kur.", Small);
    }
    // Drawn outside the guarded block, so the window can be closed during a call or an open
    // question.
    if (V3Button({817, 28, 46, 46}, "×", Tone::Danger)) controller.ClosePanel();
}

void FleetWindow::DrawV3Confirmation() {
    // A copy, because the reset below destroys the stored confirmation before the chosen action
    // reads its member.
    const FleetDesk::Confirmation asked = *desk.confirmation;
    const Rect box{175, 197, 550, 236};
    Gui::Fill(box, Colors::Black);
    V3Panel(box);
    LocalizedGUI::Label({198, 218, 500, 32}, "İŞLEMİ ONAYLA", Centered(20));
    LocalizedGUI::Label({203, 265, 494, 73}, Question(asked), Centered(15).Wrapped());

    const GuiEnabledIf usable(!desk.economyPending);
    // Stored first so that the cancel button is drawn in the same pass. Either answer closes the
    // question, and only a yes goes on to the switch.
    const bool confirmed = V3Button({216, 360, 208, 44}, "ONAYLA", Tone::Danger);
    if (V3Button({476, 360, 208, 44}, "VAZGEÇ") || confirmed) desk.confirmation.reset();
    if (!confirmed) return;
    switch (asked.action) {
    case Action::Disband: controller.Disband(); break;
    case Action::Kick: controller.Kick(asked.member); break;
    case Action::Rank: controller.CycleRank(asked.member); break;
    case Action::Leave: controller.LeaveFleet(); break;
    }
}

void FleetWindow::DrawFleetPages() {
    const auto offer = [this](Tab tab, std::string_view label, bool permitted) {
        // Permissions can change with any poll. A captain who loses the right to the open tab
        // falls back to the overview before the page is chosen below, so the forbidden page is not
        // drawn.
        if (!permitted && desk.tab == tab) desk.tab = Tab::Overview;
        // Without permission the test stops before V3Tab, so the tab is not drawn at all.
        if (permitted && V3Tab(static_cast<int>(tab), label, desk.tab == tab)) desk.tab = tab;
    };
    // Permitted unconditionally, as it is the page the others fall back to.
    offer(Tab::Overview, "GENEL", true);
    offer(Tab::Members, "ÜYELER", true);
    offer(Tab::Applications, fmt::format("BAŞVURULAR ({})", fleet.applications.size()),
          controller.HasPermission(FleetPermission::AcceptApplications));
    offer(Tab::Management, "YÖNETİM", controller.HasPermission(FleetPermission::EditAnnouncement));

    switch (desk.tab) {
    case Tab::Overview: return DrawV3Overview();
    case Tab::Members: return DrawV3Members();
    case Tab::Applications: return DrawV3Applications();
    case Tab::Management: return DrawV3Management();
    }
}

void FleetWindow::DrawV3Overview() {
    // The owner is found by rank; a record with no such member shows a dash instead of a name.
    const auto owner = std::ranges::find(fleet.members, FleetRules::OwnerRank, &FleetMemberData::rank);
    V3Panel({36, 165, 220, 369});
    DrawFleetEmblem({83, 191, 126, 126}, fleet.emblemIndex);
    Widgets::FittedName({51, 335, 190, 30}, fmt::format("[{}]", fleet.tag), Centered(22));
    Widgets::FittedName({53, 387, 190, 50},
                        UI::GameLocalization::Translate("Filo sahibi") + "\n" +
                            (owner == fleet.members.end() ? "—" : owner->nickname),
                        Body.Wrapped());
    LocalizedGUI::Label({53, 466, 190, 30}, fleet.applicationsOpen ? "● Başvurular açık" : "Başvurular kapalı", Small);

    V3Panel({273, 165, 590, 85});
    LocalizedGUI::Label({293, 181, 240, 24}, "FİLO DURUMU", Header);
    // The lower bound keeps the free places from going negative. With a capacity of 30, 27 members
    // leave 3, while 31 would show 0 rather than -1.
    LocalizedGUI::Label({293, 213, 550, 25},
                        fmt::format("Üye: {} / 30     Çevrimiçi: {}     Boş yer: {}", MemberCount(), OnlineCount(),
                                    std::max(0, Capacity - MemberCount())),
                        Body);
    V3TextCard({273, 264, 590, 100}, "AÇIKLAMA", fleet.description);
    V3TextCard({273, 378, 590, 100}, "FİLO DUYURUSU", fleet.announcement);

    if (V3Button({273, 490, 200, 44}, "ÜYELERİ GÖR")) desk.tab = Tab::Members;
    // For the owner the first test already returns, so no leave button is drawn; the owner's way
    // out is disbanding, on the management page.
    if (controller.GetLocalRank() == FleetRules::OwnerRank ||
        !V3Button({663, 490, 200, 44}, "FİLODAN AYRIL", Tone::Danger))
        return;
    // If the captain is not in the member list, no question is raised.
    if (const FleetMemberData* self = FleetRules::FindMember(fleet, desk.playerId))
        desk.confirmation = {Action::Leave, *self};
}

void FleetWindow::DrawV3Members() {
    LocalizedGUI::Label({40, 164, 820, 26}, fmt::format("ÜYELER  •  {} / 30", MemberCount()), Header);
    V3Panel({36, 202, 827, 34});
    LocalizedGUI::Label({52, 207, 275, 24}, "OYUNCU", Small);
    LocalizedGUI::Label({335, 207, 75, 24}, "SEVİYE", Small);
    LocalizedGUI::Label({425, 207, 190, 24}, "RÜTBE", Small);
    LocalizedGUI::Label({645, 207, 200, 24}, "İŞLEMLER", Small);
    Widgets::ScrollList({36, 240, 827, 294}, desk.memberScroll, MemberCount(), 60, [this](int index, float y) {
        DrawMemberRow(fleet.members[static_cast<size_t>(index)], {0, y, 804, 54});
    });
}

void FleetWindow::DrawMemberRow(const FleetMemberData& member, const Rect& row) {
    V3Panel(row);
    Widgets::FittedName(row.Sub(12, 14, 270, 26), (member.online ? "●  " : "○  ") + member.nickname, Body);
    Widgets::FittedName(row.Sub(300, 14, 60, 26), std::to_string(member.level), Body);
    LocalizedGUI::Label(row.Sub(390, 14, 185, 26), FleetRules::RankName(member.rank), Body);

    // No buttons on the captain's own row or on members of equal or higher rank: a captain of rank
    // 2 may act on rank 1, but not on another 2.
    if (member.playerId == desk.playerId || member.rank >= controller.GetLocalRank()) return;
    // Stores a copy of the member; the row's reference points into a record that may be replaced
    // before the answer.
    if (controller.HasPermission(FleetPermission::ChangeRank) && V3Button(row.Sub(594, 5, 94, 44), "RÜTBE"))
        desk.confirmation = {Action::Rank, member};
    if (controller.HasPermission(FleetPermission::Kick) && V3Button(row.Sub(697, 5, 94, 44), "ÇIKAR", Tone::Danger))
        desk.confirmation = {Action::Kick, member};
}

void FleetWindow::DrawV3Applications() {
    const auto& applications = fleet.applications;
    LocalizedGUI::Label({40, 164, 790, 26}, fmt::format("BEKLEYEN BAŞVURULAR  •  {}", applications.size()), Header);
    V3Panel({36, 202, 448, 332});
    LocalizedGUI::Label({50, 211, 210, 25}, "OYUNCU", Small);
    LocalizedGUI::Label({268, 211, 65, 25}, "SEVİYE", Small);
    LocalizedGUI::Label({338, 211, 130, 25}, "TARİH", Small);
    V3Panel({500, 202, 363, 332});
    LocalizedGUI::Label({518, 216, 325, 25}, "BAŞVURU DETAYI", Header);
    if (applications.empty()) {
        LocalizedGUI::Label({52, 285, 410, 60}, "Bekleyen başvuru yok.", Centered(15));
        LocalizedGUI::Label({518, 282, 320, 65}, "Oyuncu başvuruları burada gösterilir.", Body.Wrapped());
        return;
    }

    // The selection is kept as a player id rather than an index, so it stays on the same applicant
    // when a poll adds or removes others.
    const auto selected = std::ranges::find(applications, desk.selectedApplicationId, &FleetApplicationData::playerId);
    // If the selected applicant is gone, or none was chosen yet, the first one is shown. The early
    // return above guarantees that there is a first.
    const FleetApplicationData& shown = selected == applications.end() ? applications.front() : *selected;
    desk.selectedApplicationId = shown.playerId;
    Widgets::ScrollList({44, 241, 432, 281}, desk.applicationScroll, static_cast<int>(applications.size()), 57,
                        [&](int index, float y) {
                            const FleetApplicationData& application = applications[static_cast<size_t>(index)];
                            // Addresses can be compared because both references point into the
                            // same list. The button has no label, and the applicant's texts are
                            // drawn over it; a click changes the detail panel on the next pass.
                            if (V3Button({0, y, 406, 49}, "", &application == &shown ? Tone::Positive : Tone::Neutral))
                                desk.selectedApplicationId = application.playerId;
                            Widgets::FittedName({10, y + 12, 196, 25}, application.nickname, Body);
                            Widgets::FittedName({226, y + 12, 45, 25}, std::to_string(application.level), Body);
                            Widgets::FittedName({291, y + 12, 110, 25}, V3Date(application.createdUtc), Small);
                        });
    DrawApplicationDetail(shown);
}

void FleetWindow::DrawApplicationDetail(const FleetApplicationData& application) {
    Widgets::FittedName({518, 259, 325, 27}, application.nickname, Header);
    LocalizedGUI::Label({518, 294, 325, 25},
                        fmt::format("Seviye {}  •  {}", application.level, V3Date(application.createdUtc)), Body);
    V3TextCard({517, 333, 329, 120}, "BAŞVURU MESAJI", application.message);
    {
        // A full fleet disables only accepting. The guard ends with its block, so rejecting does
        // not depend on free places.
        const bool full = MemberCount() >= Capacity;
        const GuiEnabledIf hasRoom(!full);
        if (V3Button({517, 474, 156, 44}, full ? "FİLO DOLU" : "KABUL ET", Tone::Positive))
            controller.ResolveApplication(application, true);
    }
    if (V3Button({689, 474, 157, 44}, "REDDET", Tone::Danger)) controller.ResolveApplication(application, false);
}

void FleetWindow::DrawV3Management() {
    // The fields are filled only when the fleet id differs from the last one copied. Copying on
    // every pass would overwrite what the captain is typing.
    if (desk.loadedEditFleetId != fleet.fleetId) {
        desk.loadedEditFleetId = fleet.fleetId;
        desk.editDescription = fleet.description;
        desk.editAnnouncement = fleet.announcement;
    }
    DrawEditorPanel({36, 165, 827, 114}, "FİLO AÇIKLAMASI", desk.editDescription, "DescriptionV3");
    DrawEditorPanel({36, 292, 827, 114}, "FİLO DUYURUSU", desk.editAnnouncement, "AnnouncementV3");
    // Read from the record, so this text and the button's label change only once the server's
    // answer has been adopted.
    LocalizedGUI::Label({42, 423, 490, 27},
                        fleet.applicationsOpen ? "● Oyuncu başvuruları açık" : "Oyuncu başvuruları kapalı", Body);

    // Toggling applications and disbanding have rank tests of their own, beyond the permission
    // that opens this tab.
    const int32_t rank = controller.GetLocalRank();
    if (FleetRules::CanToggleApplications(rank) &&
        V3Button({613, 414, 250, 44}, fleet.applicationsOpen ? "BAŞVURULARI KAPAT" : "BAŞVURULARI AÇ"))
        controller.SetApplicationsOpen(!fleet.applicationsOpen);
    if (V3Button({36, 490, 200, 44}, "DEĞİŞİKLİKLERİ KAYDET", Tone::Positive)) controller.SaveFleetTexts();
    // The member stays empty, since neither the question nor the action for disbanding reads it.
    if (rank == FleetRules::OwnerRank && V3Button({663, 490, 200, 44}, "FİLOYU DAĞIT", Tone::Danger))
        desk.confirmation = {Action::Disband, {}};
}

}
