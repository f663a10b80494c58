#include "conversion.h"

namespace reference {

namespace {

int digitValue(char c, int base)
{
    int v = -1;
    if (c >= '0' && c <= '9')
        v = c - '0';
    else if (c >= 'a' && c <= 'f')
        v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        v = c - 'A' + 10;
    return v < base ? v : -1;
}

// The whole of digits in base; nothing when one is not a digit, there are
// none, or more than mostSignificant of them count (leading zeros do not).
// At most 11 decimal or 8 hexadecimal digits are asked for: 64 bits hold them.
std::optional<long long> number(std::string_view digits, int base, std::size_t mostSignificant)
{
    if (digits.empty())
        return std::nullopt;
    long long v = 0;
    std::size_t significant = 0;
    for (const char c : digits) {
        const int d = digitValue(c, base);
        if (d < 0)
            return std::nullopt;
        if (v == 0 && d == 0)
            continue;
        if (++significant > mostSignificant)
            return std::nullopt;
        v = v * base + d;
    }
    return v;
}

bool startsWith(std::string_view s, std::string_view prefix)
{
    return s.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::optional<std::int32_t> integerValue(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);

    // The longest prefix first: "0x1" is hexadecimal, not a 0 followed by "x1".
    for (const std::string_view prefix : {"0x", "0X", "$", "x", "X"})
        if (startsWith(text, prefix)) {
            const auto v = number(text.substr(prefix.size()), 16, 8);
            if (!v)
                return std::nullopt;
            // Eight digits read as 32-bit two's complement.
            return static_cast<std::int32_t>(*v >= (1ll << 31) ? *v - (1ll << 32) : *v);
        }

    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Eleven significant digits are more than any 32-bit value has.
    const auto magnitude = number(text, 10, 11);
    if (!magnitude)
        return std::nullopt;
    const long long v = negative ? -*magnitude : *magnitude;
    if (v < -(1ll << 31) || v >= (1ll << 31))
        return std::nullopt;
    return static_cast<std::int32_t>(v);
}

std::string notAnInteger(std::string_view text)
{
    // Appended in turn: GCC 12 warns wrongly (-Wrestrict) on operator+ here.
    std::string message(1, '\'');
    message.append(text).append("' is not a valid integer value");
    return message;
}

std::string shownNotAnInteger(std::string_view text)
{
    // Each isolate initiator (U+2066 to U+2068) is closed by the next
    // U+2069 that no later initiator took: the text is framed so that those
    // it leaves unmatched on either side are matched by the frame.
    constexpr std::string_view pdi = "\u2069", initiators[] = {"\u2066", "\u2067", "\u2068"};
    std::size_t unclosed = 0, unopened = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::string_view at = text.substr(i, 3);
        if (at == initiators[0] || at == initiators[1] || at == initiators[2])
            ++unclosed;
        else if (at == pdi)
            unclosed > 0 ? --unclosed : ++unopened;
    }
    std::string framed;
    for (std::size_t i = 0; i <= unopened; ++i)
        framed += "\u2068";
    framed += text;
    for (std::size_t i = 0; i <= unclosed; ++i)
        framed += pdi;
    return errorBoxText(notAnInteger(framed));
}

std::string errorBoxText(std::string_view message)
{
    // As bytes, the last byte of a character beyond ASCII sorts after "." too.
    const bool stop = !message.empty() && static_cast<unsigned char>(message.back()) > '.';
    return std::string(message) + (stop ? "." : "");
}

}  // namespace reference
