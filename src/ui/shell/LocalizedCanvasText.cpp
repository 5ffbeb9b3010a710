/*
 * Ties a source text to a label and translates it again when the language changes while the
 * component is enabled.
 */
#include "ui/shell/LocalizedCanvasText.h"

#include "engine/core/Entity.h"
#include "ui/shell/GameLocalization.h"

namespace Galeborne::UI {

void LocalizedCanvasText::Bind(CanvasText& label, std::string source) {
    auto& binding = label.Owner().Ensure<LocalizedCanvasText>();
    binding.label = &label;
    binding.source = std::move(source);
    binding.Refresh();
}

void LocalizedCanvasText::Refresh() {
    // Starts from the untranslated source each time, not from the label's previous translation.
    if (label) label->SetText(GameLocalization::Translate(source));
}

void LocalizedCanvasText::OnEnable() {
    GameLocalization::Changed.Subscribe(this, &LocalizedCanvasText::Refresh);
}
void LocalizedCanvasText::OnDisable() {
    GameLocalization::Changed.Unsubscribe(this);
}

}
