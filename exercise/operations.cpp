/*
 * Writes and computes the four operations. signTexts is indexed by the Op code, so known() guards
 * every lookup. calculate widens both operands to 64 bits before the switch, and calcText turns
 * its result into decimal text.
 */
#include "operations.h"

namespace exercise {

namespace {
constexpr const char* signTexts[] = {" + ", " - ", " x ", " : "};

bool known(Op op) { return static_cast<std::uint8_t>(op) <= 3; }
}  // namespace

void signText(Op op, std::string& text)
{
    if (known(op))
        text = signTexts[static_cast<std::uint8_t>(op)];
}

char signChar(Op op)
{
    return known(op) ? signTexts[static_cast<std::uint8_t>(op)][1] : '\0';
}

std::optional<std::int64_t> calculate(std::int32_t x, std::int32_t y, Op op)
{
    const std::int64_t l = x;
    const std::int64_t r = y;
    switch (op) {
    case Op::add: return l + r;
    case Op::sub: return l - r;
    case Op::mul: return l * r;
    case Op::div:
        if (r == 0)
            throw DivisionByZero();
        return l / r;
    }
    // Reached only for a code above 3, which no case of the switch matches.
    return std::nullopt;
}

void calcText(std::int32_t x, std::int32_t y, Op op, std::string& text)
{
    if (const auto result = calculate(x, y, op))
        text = std::to_string(*result);
}

}  // namespace exercise
