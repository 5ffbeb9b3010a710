/*
 * Sends the name or ID that the player types to the server and shows the answer as three rows.
 * Return or the button stores a Search routine in `search`; it checks the text, waits for the
 * reply and leaves its outcome in `result` and `message`, which OnGui draws. `loading` spans the
 * request and bars a second one. Open and Close stop the routine, so a late reply cannot reach a
 * cleared or closed window.
 */
#include "ui/panels/SpyHud.h"

#include "engine/core/Entity.h"
#include "engine/core/ScopeGuard.h"
#include "engine/text/Text.h"
#include "online/backend/BackendRequest.h"
#include "online/backend/GameSession.h"
#include "ui/shell/LocalizedGUI.h"
#include "ui/shell/ModalFrame.h"
#include "ui/shell/Shortcuts.h"
#include "ui/shell/SimplePanelTheme.h"

namespace Galeborne::UI {

using namespace Online::BackendRequest;
using Online::GameSession;

namespace {

constexpr std::string_view FieldName = "SpyTarget";
// The refusal in Search spells out this number, so the two change together.
constexpr int ShortestTarget = 3;
constexpr int LongestTarget = 24;

constexpr Color Green{0.48f, 0.9f, 0.62f};
constexpr Color Red{0.96f, 0.48f, 0.39f};

constexpr Rect CloseButton{686, 24, 44, 40};
constexpr Rect FieldLabel{30, 116, 540, 24};
constexpr Rect Field{30, 150, 510, 48};
constexpr Rect SearchButton{554, 150, 176, 48};
constexpr Rect MessageLine{30, 210, 700, 48};
constexpr Rect FirstRow{30, 274, 700, 66};
constexpr float RowPitch = 78;
constexpr Rect Note{30, 518, 700, 24};

constexpr GuiStyle FieldStyle = Skin::TextField.Bare()
                                    .Sized(18)
                                    .Padded(17, 12, 5, 5)
                                    .Colored(Theme::Ivory)
                                    .Colored(ControlState::Focused, Colors::White);
constexpr GuiStyle MessageStyle = Theme::LabelStyle(15, true).Wrapped();

void DrawRow(int index, std::string_view label, std::string_view value, Color color = Theme::Ivory) {
    // Rows 0 to 2 start at 274, 352 and 430; the last ends at 496, above the note at 518.
    const Rect row = FirstRow.Moved(0, RowPitch * static_cast<float>(index));
    Theme::Plate(row);
    Theme::Text(row.Sub(18, 0, 240, row.height), label, 13, true, Theme::Muted);
    Theme::Text(row.Sub(270, 0, 412, row.height), value, 18, true, color);
}

}

Rect SpyHud::FitBox(float width, float height) {
    return Theme::Fit(width, height, BaseWidth, BaseHeight, Margin);
}

// Tries the nickname, the public number and the player ID. The number takes part only above 0, and
// the player ID only when it is not blank.
bool SpyHud::IsSelfTarget(std::string_view target) {
    const int64_t publicId = GameSession::PublicAccountId();
    return Text::EqualsIgnoreCase(target, GameSession::Nickname()) ||
           (publicId > 0 && target == std::to_string(publicId)) ||
           (!Text::IsBlank(GameSession::PlayerId()) && Text::EqualsIgnoreCase(target, GameSession::PlayerId()));
}

std::string_view SpyHud::SafeValue(std::string_view text) {
    // The view returned may be `text` itself, so it lives no longer than the argument's storage.
    return Text::IsBlank(text) ? "Bilinmiyor" : text;
}

void SpyHud::Open() {
    ModalPanelCoordinator::CloseOthers(Owner(), this);
    open = true;
    search.Stop();
    target.clear();
    result.reset();
    message = "Bir kaptan adı veya ID girerek casus raporu oluştur.";
}

void SpyHud::Close() {
    open = false;
    search.Stop();
    Gui::ClearFocus();
}

Routine SpyHud::Search() {
    // Spaces at the ends do not count: "  ab  " has a length of 2 and is refused.
    const std::string clean = Text::Trim(target);
    // Cleared before the checks, so that a refused target does not leave the last report standing.
    result.reset();
    if (Text::Length(clean) < ShortestTarget) {
        message = "En az 3 karakter gir.";
        co_return;
    }
    if (IsSelfTarget(clean)) {
        message = "Kendine casus gönderemezsin.";
        co_return;
    }

    // Lowered again on every way out, also when the routine is stopped at the co_await.
    const ScopedFlag inFlight(loading);
    message = "Casus hedefin izini sürüyor...";
    const Http::Response response = co_await Http::Send(AsCaptain(Get("/api/spy?target=" + Escape(clean))));
    try {
        if (response.IsSuccess()) {
            // If reading throws, `result` is still empty from the reset above.
            result = Json::Read<Online::SpyResult>(response.body);
            message = result ? "Casus raporu hazır." : "Casus raporu okunamadı.";
        } else {
            message = response.status == 404 ? "Kaptan bulunamadı." : RefusalText(response, "Casus sorgusu başarısız.");
        }
    } catch (const Json::Error&) {
        message = "Casus sunucusuna ulaşılamadı.";
    }
}

void SpyHud::OnFrame() {
    if (open && (!GameSession::IsAuthenticated() || Shortcuts::TakeWindowEscape())) Close();
}

void SpyHud::OnGui() {
    if (!open) return;
    const ModalFrame frame(BaseWidth, BaseHeight, {.dim = 0.65f, .margin = Margin, .takesEveryPointer = true});
    Theme::Header(frame.Area(), "CASUS RAPORU", "Kaptanların durumunu ve bulunduğu bölgeyi öğren.");
    if (Theme::Button(CloseButton, "×", false, 22)) return Close();
    DrawSearchRow();
    LocalizedGUI::Label(MessageLine, message, MessageStyle);
    DrawReport();
    Theme::Text(Note, "Rapor, son sorgulama anındaki bilgileri gösterir.", 13, false, Theme::Muted);
}

void SpyHud::DrawSearchRow() {
    const bool focused = Gui::FocusedName() == FieldName;
    // Taken before the field is drawn, so that the field does not get the key first; left alone
    // while unfocused or loading.
    const bool submitted = focused && !loading && (Gui::TakeKey(Key::Return) || Gui::TakeKey(Key::PadEnter));

    Theme::Text(FieldLabel, "KAPTAN ADI VEYA ID", 13, true, Theme::Muted);
    Theme::Plate(Field);
    Gui::TextField(Field, target, {.name = FieldName, .maxLength = LongestTarget}, FieldStyle);
    if (target.empty() && !focused)
        Theme::Text(Field.Sub(17, 0, 470, Field.height), "Kaptan adı veya ID", 17, false, Theme::Muted);

    // Begins below the field, which therefore stays editable during a request.
    const GuiEnabledIf idle(!loading);
    // The button stands first in the condition: with `submitted` first, Return would skip drawing
    // it in that pass.
    if (Theme::Button(SearchButton, loading ? "ARANIYOR..." : "CASUSLA", false, 15) || submitted) search = Search();
}

void SpyHud::DrawReport() const {
    // Also false without a report, so the rows below read `result` only where it exists.
    const bool online = result && result->online;
    if (result)
        DrawRow(0, "KAPTANIN DURUMU", online ? "ÇEVRİMİÇİ" : "ÇEVRİMDIŞI", online ? Green : Red);
    else
        DrawRow(0, "KAPTANIN DURUMU", loading ? "Rapor hazırlanıyor" : "Henüz sorgulanmadı");
    DrawRow(1, "BULUNDUĞU HARİTA", online ? SafeValue(result->mapId) : "—");
    DrawRow(2, "SON KOORDİNAT",
            online
                ? fmt::format("{} / {}", Math::RoundToInt(result->coordinateX), Math::RoundToInt(result->coordinateY))
                : "—");
}

}
