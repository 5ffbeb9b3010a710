/*
 * Keeps the places and sizes of HUD elements as fractions of the screen, so that they scale with
 * it. Each id has its own group of entries, and its "saved" entry tells whether the rest count.
 * Saving ignores unusable input, and loading answers it with the caller's fallback.
 */
#include "ui/shell/HudLayoutPreferences.h"

#include "engine/io/Preferences.h"

namespace Galeborne::UI {
namespace {

// Also false for NaN; it keeps zero out of the divisions when saving.
bool IsUsable(Vec2 size) {
    return size.x > 0 && size.y > 0;
}

bool IsFinitePoint(Vec2 point) {
    return std::isfinite(point.x) && std::isfinite(point.y);
}

Vec2 ReadPair(std::string_view id, std::string_view first, std::string_view second) {
    return {Preferences::GetFloat(HudLayoutPreferences::Key(id, first)),
            Preferences::GetFloat(HudLayoutPreferences::Key(id, second))};
}

void WritePair(std::string_view id, std::string_view first, std::string_view second, Vec2 value) {
    Preferences::SetFloat(HudLayoutPreferences::Key(id, first), value.x);
    Preferences::SetFloat(HudLayoutPreferences::Key(id, second), value.y);
}

}

std::string HudLayoutPreferences::Key(std::string_view id, std::string_view component) {
    return fmt::format("{}{}.{}", Prefix, id, component);
}

bool HudLayoutPreferences::Has(std::string_view id) {
    return Preferences::GetInt(Key(id, "saved")) == 1;
}

Rect HudLayoutPreferences::LoadRect(std::string_view id, const Rect& fallback, Vec2 viewport) {
    if (!Has(id) || !IsUsable(viewport)) return fallback;
    // An x of 480 on a width of 1920 is stored as 0.25 and comes back as 320 on 1280.
    const Rect stored(ReadPair(id, "x", "y") * viewport, ReadPair(id, "w", "h") * viewport);
    return IsFinite(stored) ? stored : fallback;
}

void HudLayoutPreferences::SaveRect(std::string_view id, const Rect& rect, Vec2 viewport) {
    if (!IsFinite(rect) || !IsUsable(viewport)) return;
    // The size goes first, because `SaveAnchoredPosition` sets the mark and saves everything to
    // storage.
    WritePair(id, "w", "h", rect.Size() / viewport);
    SaveAnchoredPosition(id, rect.Position(), viewport);
}

Vec2 HudLayoutPreferences::LoadAnchoredPosition(std::string_view id, Vec2 fallback, Vec2 canvas) {
    if (!Has(id) || !IsUsable(canvas)) return fallback;
    const Vec2 stored = ReadPair(id, "x", "y") * canvas;
    return IsFinitePoint(stored) ? stored : fallback;
}

void HudLayoutPreferences::SaveAnchoredPosition(std::string_view id, Vec2 position, Vec2 canvas) {
    if (!IsFinitePoint(position) || !IsUsable(canvas)) return;
    WritePair(id, "x", "y", position / canvas);
    Preferences::SetInt(Key(id, "saved"), 1);
    Preferences::Save();
}

bool HudLayoutPreferences::IsFinite(const Rect& rect) {
    // Stricter than its name: a width or height of zero or less fails too.
    return IsFinitePoint(rect.Position()) && IsFinitePoint(rect.Size()) && IsUsable(rect.Size());
}

void HudLayoutPreferences::ResetAll() {
    // Only ids in `KnownLayouts` are cleared, so a new element must be listed there.
    for (const std::string_view id : KnownLayouts)
        for (const std::string_view component : {"x", "y", "w", "h", "saved"}) Preferences::Remove(Key(id, component));
    Preferences::Save();
    // Raised after the removal, so that listeners who load again get their fallbacks.
    ResetRequested.Raise();
}

}
