#pragma once

#include "engine/gui/Gui.h"

namespace Galeborne {

/// Positions count code points. The anchor is the selection's other end.
struct TextSelection {
    size_t caret = 0;
    size_t anchor = 0;

    size_t Begin() const { return std::min(caret, anchor); }
    size_t End() const { return std::max(caret, anchor); }
    bool operator==(const TextSelection&) const = default;
};

/// The editing commands of a text field, apart from its geometry.
class TextEditor {
public:
    /// Pulls the selection into the text, which its owner may have rewritten.
    TextEditor(std::u32string& text, TextSelection& selection, const TextFieldOptions& options);

    /// Replaces the selection by as much as fits, without control characters.
    void Insert(std::string_view typed);
    /// False for a key that is no editing command.
    bool HandleKey(const GuiEvent& event);
    void MoveTo(size_t index, bool extend);
    void SelectWordAt(size_t index);

private:
    bool HandleShortcut(Key key);
    void Erase(size_t from, size_t to);
    size_t Before(bool byWord) const;
    size_t After(bool byWord) const;

    std::u32string& text;
    TextSelection& selection;
    const TextFieldOptions& options;
};

}
