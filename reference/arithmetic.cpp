#include "arithmetic.h"

namespace reference {

char signOfCode(int code)
{
    switch (code) {
    case 0: return '+';
    case 1: return '-';
    case 2: return 'x';
    case 3: return ':';
    }
    return '\0';
}

int level(char sign)
{
    return sign == 'x' || sign == ':' ? 2 : 1;
}

std::optional<long long> exact(long long x, char sign, long long y)
{
    if (sign == ':' && (y == 0 || x % y != 0))
        return std::nullopt;
    return calculated(x, sign, y);
}

std::optional<long long> calculated(long long x, char sign, long long y)
{
    switch (sign) {
    case '+': return x + y;
    case '-': return x - y;
    case 'x': return x * y;
    case ':':
        if (y == 0)
            return std::nullopt;
        return x / y;
    }
    return std::nullopt;
}

std::string decimal(long long v)
{
    // Digit by digit from the lowest, on the magnitude, so that no
    // formatting routine of the library stands in for the rule.
    unsigned long long magnitude = v < 0 ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    if (v < 0)
        digits.insert(0, 1, '-');
    return digits;
}

}  // namespace reference
