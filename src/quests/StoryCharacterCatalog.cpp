/*
 * Looks up story characters and quest dialogue in a JSON resource that is loaded on first use and
 * kept for the rest of the run. The references and pointers handed out point into that unchanging
 * data or to the built-in character, so callers may keep them.
 */
#include "quests/StoryCharacterCatalog.h"

#include "engine/io/Files.h"

namespace Galeborne::Quests {
namespace {

const StoryCharacter& Fallback() {
    static const StoryCharacter rauf{
        .id = "rauf",
        .name = "Kaptan Rauf",
        .role = "Eski donanma kaptanı",
        .initials = "KR",
        .portrait = "",
        .biography = "Limanın kurtulanlarına güvenli bir rota arayan tecrübeli kaptan.",
        .introduction = "Önce kıyıdaki insanları güvene alalım. Sonra bu saldırının hesabını sorarız."};
    return rauf;
}

/// Of two entries with one key the later counts.
template <class Entry>
const Entry* FindLast(const std::vector<Entry>& entries, std::string Entry::* key, std::string_view wanted) {
    // An empty key finds nothing, even if an entry has left its own key blank.
    if (wanted.empty()) return nullptr;
    const auto found =
        std::find_if(entries.rbegin(), entries.rend(), [&](const Entry& entry) { return entry.*key == wanted; });
    return found == entries.rend() ? nullptr : &*found;
}

}

const StoryCharacterData& StoryCharacterCatalog::Data() {
    // A missing resource becomes empty text, which fails to parse just as a malformed file does;
    // both end in the built-in cast.
    static const StoryCharacterData cached =
        Json::TryRead<StoryCharacterData>(Files::ReadResource("Narrative/StoryCharacters", ".json").value_or(""))
            .value_or(StoryCharacterData{.characters = {Fallback()}, .conversations = {}});
    return cached;
}

const StoryCharacter& StoryCharacterCatalog::Character(std::string_view id) {
    const StoryCharacter* character = FindLast(Data().characters, &StoryCharacter::id, id);
    // The built-in character also steps in when the file was read but lacks this id.
    return character ? *character : Fallback();
}

const StoryConversation* StoryCharacterCatalog::Conversation(std::string_view questId) {
    return FindLast(Data().conversations, &StoryConversation::questId, questId);
}

}
