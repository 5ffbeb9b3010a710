/*
 * Edits a text and its selection in place, both owned by the caller, in answer to typed text and
 * keys. A key is tried as a shortcut first, then as a movement or deletion. Changes to the text
 * end in `MoveTo`, which leaves caret and anchor together. The methods count on both lying within
 * the text, as the constructor ensures.
 */
#include "engine/gui/TextEditor.h"

#include "engine/text/Text.h"

namespace Galeborne {

TextEditor::TextEditor(std::u32string& text, TextSelection& selection, const TextFieldOptions& options)
    : text(text), selection(selection), options(options) {
    // In a text cut to 5 characters, a caret at 9 comes back to 5. Beyond the end, `insert` and
    // `erase` would throw.
    selection = {std::min(selection.caret, text.size()), std::min(selection.anchor, text.size())};
}

void TextEditor::Insert(std::string_view typed) {
    std::u32string piece = Text::Decode(typed);
    std::erase_if(piece, [&](char32_t c) { return Text::IsControl(c) && !(c == U'\n' && options.multiline); });
    // Leaving before the erasure keeps the selection when nothing remains to replace it.
    if (piece.empty()) return;

    Erase(selection.Begin(), selection.End());
    // Measured after the erasure, so the replaced text counts as room: a full field of 10 plain
    // letters with 3 selected takes 3 new ones. A limit of zero means none.
    if (options.maxLength > 0) {
        const int room = std::max(0, options.maxLength - Text::Length(Text::Encode(text)));
        piece = Text::Decode(Text::Truncate(Text::Encode(piece), room));
    }
    text.insert(selection.caret, piece);
    MoveTo(selection.caret + piece.size(), false);
}

bool TextEditor::HandleKey(const GuiEvent& event) {
    // Some systems report AltGr, which types characters, as Control with Alt.
    const bool control = event.control && !event.alt;
    if (control && HandleShortcut(event.key)) return true;

    const bool selected = selection.caret != selection.anchor;
    const bool collapses = selected && !event.shift;
    // Without an earlier line feed `rfind` gives `npos`, and adding 1 wraps it to 0. In "ab\ncd" a
    // caret at 4 finds the feed at 2, so its line starts at 3.
    const size_t lineStart = selection.caret == 0 ? 0 : text.rfind(U'\n', selection.caret - 1) + 1;
    const size_t lineEnd = std::min(text.find(U'\n', selection.caret), text.size());
    switch (event.key) {
    // With 2 to 5 selected and no shift, Left goes to 2 and Right to 5, without a further step.
    case Key::Left: MoveTo(collapses ? selection.Begin() : Before(control), event.shift); return true;
    case Key::Right: MoveTo(collapses ? selection.End() : After(control), event.shift); return true;
    case Key::Home: MoveTo(control ? 0 : lineStart, event.shift); return true;
    case Key::End: MoveTo(control ? text.size() : lineEnd, event.shift); return true;
    // Without a selection both of its ends are the caret, so this erases from the step before up
    // to the caret, and nothing at the start of the text.
    case Key::Backspace: Erase(selected ? selection.Begin() : Before(control), selection.End()); return true;
    case Key::Delete: Erase(selection.Begin(), selected ? selection.End() : After(control)); return true;
    case Key::Return:
    case Key::PadEnter:
        if (options.multiline) Insert("\n");
        return options.multiline;
    default: return false;
    }
}

bool TextEditor::HandleShortcut(Key key) {
    switch (key) {
    case Key::A: selection = {text.size(), 0}; return true;
    case Key::V: Insert(Input::Clipboard()); return true;
    case Key::C:
    case Key::X:
        // The key still counts as handled, though the clipboard keeps what it had.
        if (options.password || selection.caret == selection.anchor) return true;
        Input::SetClipboard(Text::Encode(text.substr(selection.Begin(), selection.End() - selection.Begin())));
        if (key == Key::X) Erase(selection.Begin(), selection.End());
        return true;
    default: return false;
    }
}

void TextEditor::MoveTo(size_t index, bool extend) {
    selection.caret = index;
    if (!extend) selection.anchor = index;
}

// Both ends spread from the index until they meet a blank: index 5 in "one two" selects 4 to 7.
void TextEditor::SelectWordAt(size_t index) {
    // A password is one word: its blanks must not show.
    const auto inWord = [&](size_t at) { return options.password || !Text::IsWhiteSpace(text[at]); };
    selection = {index, index};
    while (selection.anchor > 0 && inWord(selection.anchor - 1)) --selection.anchor;
    while (selection.caret < text.size() && inWord(selection.caret)) ++selection.caret;
}

void TextEditor::Erase(size_t from, size_t to) {
    text.erase(from, to - from);
    MoveTo(from, false);
}

// By word it skips blanks first and then the word, so from the end of "one two " it lands on 4.
size_t TextEditor::Before(bool byWord) const {
    size_t index = selection.caret;
    if (index == 0 || (byWord && options.password)) return 0;
    if (!byWord) return index - 1;
    while (index > 0 && Text::IsWhiteSpace(text[index - 1])) --index;
    while (index > 0 && !Text::IsWhiteSpace(text[index - 1])) --index;
    return index;
}

// By word it skips the rest of the word and then the blanks, which lands on the start of the next
// word: from 0 in "one two" to 4.
size_t TextEditor::After(bool byWord) const {
    size_t index = selection.caret;
    if (index == text.size() || (byWord && options.password)) return text.size();
    if (!byWord) return index + 1;
    while (index < text.size() && !Text::IsWhiteSpace(text[index])) ++index;
    while (index < text.size() && Text::IsWhiteSpace(text[index])) ++index;
    return index;
}

}
