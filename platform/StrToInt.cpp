#include "StrToInt.h"

namespace platform {

namespace {
int hexDigit(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

std::optional<std::int32_t> hexadecimal(std::string_view digits)
{
    if (digits.empty())
        return std::nullopt;
    std::uint32_t value = 0;
    int significant = 0;
    for (const char ch : digits) {
        const int digit = hexDigit(ch);
        if (digit < 0)
            return std::nullopt;
        if (significant > 0 || digit != 0)
            ++significant;
        if (significant > 8)
            return std::nullopt;
        value = value << 4 | static_cast<std::uint32_t>(digit);
    }
    // Eight digits from 8 to F on are negative, as in two's complement.
    return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> decimal(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    // The magnitude is gathered in 64 bits and checked digit by digit, so
    // no run of digits can overflow it.
    const std::int64_t limit = negative ? std::int64_t{INT32_MAX} + 1 : INT32_MAX;
    std::int64_t magnitude = 0;
    for (const char ch : text) {
        if (ch < '0' || ch > '9')
            return std::nullopt;
        magnitude = magnitude * 10 + (ch - '0');
        if (magnitude > limit)
            return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

std::string message(std::string_view text)
{
    // Appended piece by piece: GCC 12 warns (-Wrestrict, wrongly) on the
    // same text built with operator+.
    constexpr std::string_view tail = "' is not a valid integer value";
    std::string m;
    m.reserve(text.size() + 1 + tail.size());
    m += '\'';
    m += text;
    m += tail;
    return m;
}
}  // namespace

ConvertError::ConvertError(std::string_view text)
    : std::runtime_error(message(text)), parts(std::make_shared<const Parts>(Parts{std::string(text), message(text)}))
{
}

std::optional<std::int32_t> tryStrToInt(std::string_view text)
{
    const auto start = text.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return std::nullopt;
    text.remove_prefix(start);

    if (text.front() == '$' || text.front() == 'x' || text.front() == 'X')
        return hexadecimal(text.substr(1));
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        return hexadecimal(text.substr(2));
    return decimal(text);
}

std::int32_t strToInt(std::string_view text)
{
    if (const auto value = tryStrToInt(text))
        return *value;
    throw ConvertError(text);
}

}  // namespace platform
