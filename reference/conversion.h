// The calculator's text-to-integer conversion as the tests know it, and the
// errors it reports.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace reference {

// The value of text (UTF-8) as the calculator reads it: leading spaces (not
// tabs), then either an optional "+" or "-" and decimal digits within the
// signed 32-bit range, or one of the prefixes "$", "x", "X", "0x", "0X" and
// hexadecimal digits of either case, at most 8 significant ones, eight from
// 8 to F on being negative; nothing after the last digit. Nothing for any
// other text.
std::optional<std::int32_t> integerValue(std::string_view text);

// The error's message for a text that is refused, the text exactly as given.
std::string notAnInteger(std::string_view text);

// The message of the other error.
inline constexpr std::string_view divisionByZero = "Division by zero";

// What the error box says for an error's message: a full stop is added when
// the last character sorts after ".".
std::string errorBoxText(std::string_view message);

// What the error box shows on screen for a refused text: the same, with the
// text set in a bidirectional isolate (U+2068 ... U+2069) inside its quotes,
// so that nothing typed can reorder the rest of the message; as many more
// open before it as it closes without opening, and close after it as it
// leaves open.
std::string shownNotAnInteger(std::string_view text);

}  // namespace reference
