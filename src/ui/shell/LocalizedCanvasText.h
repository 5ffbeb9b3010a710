#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/gui/CanvasText.h"

namespace Galeborne::UI {

/// Keeps a retained label in the chosen language.
class LocalizedCanvasText : public Component {
public:
    /// A label that is bound again only gets the new text.
    static void Bind(CanvasText& label, std::string source);
    void Refresh();

private:
    void OnEnable() override;
    void OnDisable() override;

    Handle<CanvasText> label;
    std::string source;
};

}
