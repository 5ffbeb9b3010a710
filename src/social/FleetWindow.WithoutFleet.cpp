/*
 * Draws the three pages for a captain without a fleet: search with its detail view, own
 * applications, and founding. Everything is redrawn on each pass, so form texts, selection and
 * scroll positions are kept in the desk. Buttons change the desk directly or start a controller
 * call, whose results a later pass reads back from the desk. Two pages also start their own first
 * load, and rely on flags set by the controller to avoid repeating it.
 */
#include "social/FleetWindow.h"

#include "engine/text/Text.h"
#include "social/FleetWindowSkin.h"
#include "ui/shell/LocalizedGUI.h"
#include "ui/shell/Widgets.h"

namespace Galeborne::Social {

using namespace FleetWindowSkin;
using UI::LocalizedGUI;
using UI::Widgets;
using View = FleetDesk::InactiveView;

namespace {

// A template, because search hits and own applications are different types that both have a tag
// and a name.
std::string TaggedName(const auto& listed) {
    return fmt::format("[{}] {}", listed.tag, listed.name);
}

}

void FleetWindow::DrawPagesWithoutFleet() {
    // Switches the view at once, so the page drawn below already matches the click, and reports
    // the click for extra work.
    const auto chosen = [this](View view, std::string_view label) {
        const bool clicked = V3Tab(static_cast<int>(view), label, desk.inactiveView == view);
        if (clicked) desk.inactiveView = view;
        return clicked;
    };
    // Clicking the search tab also leaves the detail view, even if search was already the open
    // page.
    if (chosen(View::Search, "FİLO ARA")) desk.selectedFleet.reset();
    if (chosen(View::OwnApplications, "BAŞVURULARIM")) controller.LoadOwnApplications();
    chosen(View::Founding, "FİLO KUR");

    switch (desk.inactiveView) {
    case View::Search: return desk.selectedFleet ? DrawV3FleetDetail(*desk.selectedFleet) : DrawV3Search();
    case View::OwnApplications: return DrawV3OwnApplications();
    case View::Founding: return DrawV3Creation();
    }
}

void FleetWindow::DrawV3Search() {
    V3Input({36, 164, 675, 44}, desk.fleetSearch, FleetRules::MaximumNameLength, "SearchV3");
    // The button stands first so that it is drawn on every pass; behind a true left side it would
    // be skipped. The controller sets searchLoaded before its request, so the automatic search
    // starts once.
    if (V3Button({725, 164, 138, 44}, "ARA") || !desk.searchLoaded) controller.LoadFleetSearch();
    LocalizedGUI::Label({40, 217, 820, 24}, "Başvurusu açık ve boş yeri olan filolar", Small);

    const auto& results = desk.fleetSearchResults;
    Widgets::ScrollList(
        {36, 251, 827, 283}, desk.fleetSearchScroll, static_cast<int>(results.size()), 87,
        [&](int index, float y) { DrawSearchRow(results[static_cast<size_t>(index)], {0, y, 804, 79}); });
    if (results.empty()) LocalizedGUI::Label({90, 334, 720, 50}, "Başvuruya açık filo bulunamadı.", Centered(16));
}

void FleetWindow::DrawSearchRow(const Online::FleetSearchData& found, const Rect& row) {
    V3Panel(row);
    DrawFleetEmblem(row.Sub(12, 13, 52, 52), found.emblemIndex);
    Widgets::FittedName(row.Sub(80, 11, 325, 25), TaggedName(found), Header);
    LocalizedGUI::Label(row.Sub(80, 43, 325, 23), "● Başvurular açık", Small);
    Widgets::FittedName(row.Sub(420, 25, 95, 28), fmt::format("{} / 30", found.memberCount), Body);
    // Stored first so that both buttons are drawn even when this one is clicked. Either opens the
    // detail page; an application is sent only from there.
    const bool inspected = V3Button(row.Sub(539, 18, 120, 44), "İNCELE");
    if (V3Button(row.Sub(674, 18, 116, 44), "BAŞVUR", Tone::Positive) || inspected) {
        // A copy, so a later search that replaces the results leaves the open detail page intact.
        // Clearing the message keeps text written for one fleet from going to another.
        desk.selectedFleet = found;
        desk.applicationMessage.clear();
    }
}

void FleetWindow::DrawV3FleetDetail(const Online::FleetSearchData& found) {
    V3Panel({36, 165, 827, 120});
    DrawFleetEmblem({54, 181, 86, 86}, found.emblemIndex);
    Widgets::FittedName({160, 182, 650, 30}, TaggedName(found), Header);
    LocalizedGUI::Label({160, 225, 650, 25}, fmt::format("{} / 30 üye  •  Başvurular açık", found.memberCount), Body);
    V3TextCard({36, 299, 827, 88}, "FİLO AÇIKLAMASI", found.description);
    LocalizedGUI::Label({40, 398, 810, 25}, "BAŞVURU MESAJIN  (EN FAZLA 120 KARAKTER)", Small);
    V3Input({36, 427, 827, 54}, desk.applicationMessage, FleetRules::MaximumTextLength, "ApplicationMessage",
            Lines::Many);
    // The parameter refers into selectedFleet, so nothing below this reset may read it. The submit
    // call checks the selection for itself.
    if (V3Button({36, 493, 140, 44}, "GERİ")) desk.selectedFleet.reset();
    if (V3Button({623, 493, 240, 44}, "BAŞVURU GÖNDER", Tone::Positive)) controller.SubmitV3Application();
}

void FleetWindow::DrawV3OwnApplications() {
    LocalizedGUI::Label({40, 166, 580, 27}, "BEKLEYEN BAŞVURULARIM", Header);
    // ownApplicationsLoaded turns true only with the answer. Until then each pass calls again, and
    // the controller returns early while its request is running.
    if (V3Button({713, 161, 150, 44}, "YENİLE") || !desk.ownApplicationsLoaded) controller.LoadOwnApplications();

    const auto& applications = desk.ownApplications;
    Widgets::ScrollList(
        {36, 226, 827, 308}, desk.ownApplicationsScroll, static_cast<int>(applications.size()), 83,
        [&](int index, float y) {
            const Online::FleetOwnApplicationData& application = applications[static_cast<size_t>(index)];
            const Rect row{0, y, 804, 75};
            V3Panel(row);
            DrawFleetEmblem(row.Sub(12, 12, 50, 50), application.emblemIndex);
            Widgets::FittedName(row.Sub(78, 9, 430, 26), TaggedName(application), Header);
            LocalizedGUI::Label(row.Sub(78, 40, 430, 25), "Bekliyor  •  " + V3Date(application.createdUtc), Small);
            // The id is copied into the call, which therefore does not depend on this row staying
            // in the list.
            if (V3Button(row.Sub(590, 16, 199, 44), "BAŞVURUYU GERİ ÇEK", Tone::Danger))
                controller.WithdrawV3Application(application.fleetId);
        });
    // An empty list has two meanings, and the pending flag tells a running request from a captain
    // with no applications.
    if (applications.empty())
        LocalizedGUI::Label({100, 316, 700, 60},
                            desk.ownApplicationsPending ? "Başvurular yükleniyor..." : "Bekleyen başvurun yok.",
                            Centered(16));
}

void FleetWindow::DrawV3Creation() {
    LocalizedGUI::Label({40, 168, 600, 26}, "YENİ FİLO KUR", Header);
    LocalizedGUI::Label({40, 210, 560, 24}, "FİLO ADI  •  3–24 KARAKTER", Small);
    LocalizedGUI::Label({660, 210, 200, 24}, "ETİKET  •  3 HARF", Small);
    V3Input({36, 239, 599, 44}, desk.fleetName, FleetRules::MaximumNameLength, "NameV3");
    V3Input({651, 239, 212, 44}, desk.fleetTag, FleetRules::TagLength, "TagV3");
    // Sanitized on every pass, so the field shows the tag in the form that founding will use.
    desk.fleetTag = FleetRules::SanitizeFleetTag(desk.fleetTag);
    LocalizedGUI::Label({40, 299, 800, 24}, "FİLO AÇIKLAMASI", Small);
    V3Input({36, 330, 827, 94}, desk.fleetDescription, FleetRules::MaximumTextLength, "DescriptionV3", Lines::Many);

    DrawFleetEmblem({43, 445, 66, 66}, desk.selectedEmblem);
    // Steps through the emblems and wraps: from index EmblemCount - 1 the next is 0.
    if (V3Button({123, 455, 177, 44}, "ARMA DEĞİŞTİR"))
        desk.selectedEmblem = (desk.selectedEmblem + 1) % FleetRules::EmblemCount;
    LocalizedGUI::Label({330, 450, 310, 65}, "Seviye 3 gerekli\nKuruluş: 5.000 altın", Body);
    // Nothing is checked here; CreateFleet tests level, name and tag and leaves any refusal in the
    // status line.
    if (V3Button({668, 455, 195, 44}, "FİLOYU KUR", Tone::Positive)) controller.CreateFleet();
}

}
