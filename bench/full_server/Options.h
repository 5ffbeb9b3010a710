/*
 * Makes option readers that store a number and accept it only within inclusive bounds; unparsable
 * text counts as 0.
 */
#pragma once

#include "engine/core/CommandLine.h"
#include "engine/text/Text.h"

namespace Galeborne::Bench {

inline CommandLine::Reader Between(int lowest, int highest, int& target) {
    return [=, &target](std::string_view value) {
        target = Text::ParseInt(value).value_or(0);
        return target >= lowest && target <= highest;
    };
}

}
