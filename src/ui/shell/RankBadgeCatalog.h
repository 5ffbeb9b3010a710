#pragma once

#include "engine/graphics/Texture.h"

#include <string>
#include <string_view>

namespace Galeborne::UI {

/// The rank title and the badge that go with a captain's level.
class RankBadgeCatalog {
public:
    static int FamilyIndex(int level);
    /// 1 to 3.
    static int Grade(int level);
    static std::string_view Roman(int grade);
    static std::string RankName(int level);
    /// Null when the picture is missing.
    static TexturePtr TextureForLevel(int level);
};

}
