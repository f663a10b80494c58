// libFuzzer target for the calculator's two steps: the text-to-integer
// conversion, checked against a reference model written here in another way,
// and the result of the four operations, checked against 128-bit arithmetic.
// The input is two texts separated by the first newline.
#include "StrToInt.h"
#include "operations.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void mismatch() { std::abort(); }

bool isDec(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return isDec(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Reference: strip the blanks, recognise the whole text as one of the two
// forms, then compute the value in 128 bits and check its range.
std::optional<std::int32_t> reference(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    std::string t(s.substr(i));
    std::size_t prefix = 0;
    if (t.rfind("0x", 0) == 0 || t.rfind("0X", 0) == 0)
        prefix = 2;
    else if (!t.empty() && (t[0] == '$' || t[0] == 'x' || t[0] == 'X'))
        prefix = 1;
    if (prefix) {
        std::string digits = t.substr(prefix);
        if (digits.empty())
            return std::nullopt;
        for (char c : digits)
            if (!isHex(c))
                return std::nullopt;
        const auto firstSignificant = digits.find_first_not_of('0');
        if (firstSignificant != std::string::npos && digits.size() - firstSignificant > 8)
            return std::nullopt;
        const unsigned long v = std::strtoul(digits.c_str(), nullptr, 16);
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    }
    bool negative = false;
    if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
        negative = t[0] == '-';
        t.erase(0, 1);
    }
    if (t.empty())
        return std::nullopt;
    __int128 v = 0;
    for (char c : t) {
        if (!isDec(c))
            return std::nullopt;
        v = v * 10 + (c - '0');
        if (v > (__int128{1} << 40))
            return std::nullopt;
    }
    if (negative)
        v = -v;
    if (v < INT32_MIN || v > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(v);
}

void checkConversion(std::string_view text)
{
    const auto got = jeu::tryStrToInt(text);
    if (got != reference(text))
        mismatch();
    try {
        const std::int32_t v = jeu::strToInt(text);
        if (!got || v != *got)
            mismatch();
    } catch (const jeu::ConvertError& e) {
        // The whole message names the text as given, NULs included; what()
        // is a C string and ends at the first of them.
        const std::string expected = "'" + std::string(text) + "' is not a valid integer value";
        if (got || e.fullMessage() != expected || std::strcmp(e.what(), expected.c_str()) != 0)
            mismatch();
    }
}

std::string decimal(__int128 v)
{
    if (v == 0)
        return "0";
    const bool negative = v < 0;
    std::string out;
    for (; v != 0; v /= 10)
        out.insert(out.begin(), static_cast<char>('0' + (negative ? -(v % 10) : v % 10)));
    return negative ? "-" + out : out;
}

void checkResults(std::int32_t x, std::int32_t y)
{
    using exercise::Op;
    const __int128 X = x, Y = y;
    const std::pair<Op, std::optional<__int128>> cases[] = {
        {Op::add, X + Y}, {Op::sub, X - Y}, {Op::mul, X * Y},
        {Op::div, Y == 0 ? std::nullopt : std::optional<__int128>(X / Y)}};
    for (const auto& [op, expected] : cases) {
        std::string text = "kept";
        try {
            exercise::calcText(x, y, op, text);
            if (!expected || text != decimal(*expected))
                mismatch();
        } catch (const exercise::DivisionByZero&) {
            if (expected || text != "kept")
                mismatch();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto cut = input.find('\n');
    const std::string_view first = input.substr(0, cut);
    const std::string_view second = cut == std::string_view::npos ? std::string_view{} : input.substr(cut + 1);
    checkConversion(first);
    checkConversion(second);
    const auto x = jeu::tryStrToInt(first), y = jeu::tryStrToInt(second);
    if (x && y)
        checkResults(*x, *y);
    return 0;
}
