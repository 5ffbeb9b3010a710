#pragma once

#include "engine/io/Json.h"

#include <string>
#include <string_view>
#include <vector>

namespace Galeborne::Quests {

struct StoryCharacter {
    std::string id;
    std::string name;
    std::string role;
    /// Drawn when there is no portrait.
    std::string initials;
    /// A resource path; may be empty.
    std::string portrait;
    std::string biography;
    std::string introduction;
    JSON_RECORD(id, name, role, initials, portrait, biography, introduction)
};

/// What a character says in each state of one quest.
struct StoryConversation {
    std::string questId;
    std::string characterId;
    std::string offer;
    std::string accepted;
    std::string reminder;
    std::string completion;
    JSON_RECORD(questId, characterId, offer, accepted, reminder, completion)
};

struct StoryCharacterData {
    std::vector<StoryCharacter> characters;
    std::vector<StoryConversation> conversations;
    JSON_RECORD(characters, conversations)
};

/// The story's cast and dialogue, read once. Without the resource there is one character and no dialogue.
class StoryCharacterCatalog {
public:
    static const StoryCharacterData& Data();
    /// An unknown id gives the fallback character.
    static const StoryCharacter& Character(std::string_view id);
    /// Null for a quest without dialogue.
    static const StoryConversation* Conversation(std::string_view questId);
};

}
