#include "engine/gui/TextLayoutCache.h"

#include "engine/text/Text.h"

namespace Galeborne {

template <class String>
size_t TextLayoutCache::KeyHash::operator()(const BasicKey<String>& key) const {
    const size_t flags = size_t(key.align) << 4 | size_t(key.bold) << 3 | size_t(key.wrap) << 2 |
                         size_t(key.ellipsis) << 1 | size_t(key.richText);
    size_t hash = std::hash<std::string_view>()(key.text);
    for (const size_t part :
         {std::hash<const Font*>()(key.font), std::hash<int>()(key.size), std::hash<float>()(key.maxWidth), flags})
        hash = hash * 31 + part;
    return hash;
}

const TextLayout& TextLayoutCache::Get(std::string_view text, const GuiStyle& style, float maxWidth) {
    const Font* font = style.font ? style.font : &Fonts::Default();
    const float width = style.wrap || style.ellipsis ? maxWidth : Math::Infinity;
    const Query query{text,       font,       style.size,     width,         style.align,
                      style.bold, style.wrap, style.ellipsis, style.richText};
    if (const auto found = current.find(query); found != current.end()) return found->second;
    if (current.size() >= Limit) NextFrame();
    // A node moves between the maps without moving its layout.
    if (const auto found = previous.find(query); found != previous.end())
        return current.insert(previous.extract(found)).position->second;
    Key key{std::string(text), font,       style.size,     width,         style.align,
            style.bold,        style.wrap, style.ellipsis, style.richText};
    return current.try_emplace(std::move(key), Text::Decode(text), style, width).first->second;
}

void TextLayoutCache::NextFrame() {
    // The map of the frame to come keeps its buckets, sized for as many texts as a frame paints: a frame moves them all
    // from one map to the other, and a map that started empty grew again in every frame.
    std::swap(previous, current);
    current.clear();
}

}
