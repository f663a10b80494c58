// The texts the pupil reads in the exercise's boxes, as the tests expect them.
#pragma once

#include "expressions.h"

#include <string_view>

namespace reference {

inline constexpr std::string_view otherFirst = "Non, il faut commencer par l'autre opération.";
inline constexpr std::string_view additionFirst = "Commencez plutôt par l'addition...";
// A wrong first line, after choosing the left or the right operation.
inline constexpr std::string_view leftLineWrong = "Non, le calcul que vous avez écrit n'est pas correct...";
inline constexpr std::string_view rightLineWrong = "Non,le calcul que vous avez écrit n'est pas le bon...";
inline constexpr std::string_view bravo = "Bravo !";
inline constexpr std::string_view resultWrong = "Non, refaites votre calcul...";

// The refusal a choice gets; empty when it is accepted.
inline constexpr std::string_view refusal(First first)
{
    switch (first) {
    case First::accepted: break;
    case First::otherFirst: return otherFirst;
    case First::additionFirst: return additionFirst;
    }
    return {};
}

}  // namespace reference
