// The judge of the pupil's three moves: the choice of the first operation,
// the expression after it, and the final result.
#pragma once

#include <string_view>

namespace exercise {

inline constexpr std::string_view otherOperationFirst = "Non, il faut commencer par l'autre opération.";
inline constexpr std::string_view additionFirst = "Commencez plutôt par l'addition...";
inline constexpr std::string_view leftLineWrong = "Non, le calcul que vous avez écrit n'est pas correct...";
inline constexpr std::string_view rightLineWrong = "Non,le calcul que vous avez écrit n'est pas le bon...";
inline constexpr std::string_view bravo = "Bravo !";
inline constexpr std::string_view resultWrong = "Non, refaites votre calcul...";

enum class Outcome { ignored, refused, accepted };

struct Verdict {
    Outcome outcome;
    std::string_view message;  // empty when there is nothing to say

    friend bool operator==(const Verdict&, const Verdict&) = default;
};

// side 1 is op[1] (between a and b), side 2 is op[2] (between b and c).
Verdict mayStartWith(int side);

// The first answer line: number, sign character, number, as typed.
Verdict checkLine1(std::string_view t1, std::string_view t2, std::string_view t3);

// The final result as typed: accepted with "Bravo !", or refused.
Verdict checkLine2(std::string_view t4);

}  // namespace exercise
