#pragma once

#include "engine/gui/TextLayout.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace Galeborne {

/// The layouts of the texts that the interface paints in frame after frame, each made once. What a frame did not ask
/// for is forgotten at the next.
class TextLayoutCache {
public:
    /// Good until the next call.
    const TextLayout& Get(std::string_view text, const GuiStyle& style, float maxWidth = Math::Infinity);
    void NextFrame();

private:
    /// All that a layout depends on.
    template <class String>
    struct BasicKey {
        String text;
        const Font* font;
        int size;
        /// Infinite for a style that neither wraps nor shortens, whatever was asked.
        float maxWidth;
        Align align;
        bool bold;
        bool wrap;
        bool ellipsis;
        bool richText;

        template <class Other>
        bool operator==(const BasicKey<Other>& other) const {
            return text == other.text && font == other.font && size == other.size && maxWidth == other.maxWidth &&
                   align == other.align && bold == other.bold && wrap == other.wrap && ellipsis == other.ellipsis &&
                   richText == other.richText;
        }
    };
    using Key = BasicKey<std::string>;
    using Query = BasicKey<std::string_view>;

    struct KeyHash {
        using is_transparent = void;
        template <class String>
        size_t operator()(const BasicKey<String>& key) const;
    };
    struct KeyEqual {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return a == b;
        }
    };
    using Layouts = std::unordered_map<Key, TextLayout, KeyHash, KeyEqual>;

    /// Past this many in one frame, those of the last are given up early.
    static constexpr size_t Limit = 4096;

    Layouts current;
    Layouts previous;
};

}
