// The text-to-integer conversion of the calculator. Plain C++ on purpose: a
// pure function of its text, so it can be tested and fuzzed on its own.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

// Raised by strToInt; what() is "'<text>' is not a valid integer value",
// with the text exactly as it was given.
class ConvertError : public std::runtime_error {
public:
    explicit ConvertError(std::string_view text);

    // The same message whole: what() ends at the first nul character, and
    // a pasted text can hold one.
    const std::string& fullMessage() const noexcept { return parts->message; }
    // The text that was refused, as given.
    const std::string& text() const noexcept { return parts->text; }

private:
    struct Parts {
        std::string text, message;
    };
    std::shared_ptr<const Parts> parts;  // shared, so that copying cannot throw
};

// Accepts: any number of leading spaces (not tabs), then either an optional
// "+" or "-" and decimal digits within the signed 32-bit range, or a
// hexadecimal prefix ("$", "x", "X", "0x", "0X") and at most 8 significant
// hexadecimal digits of either case, read as 32-bit two's complement.
// Leading zeros are allowed; nothing may follow the last digit.
std::optional<std::int32_t> tryStrToInt(std::string_view text);

// As tryStrToInt, throwing ConvertError for a text it does not accept.
std::int32_t strToInt(std::string_view text);

}  // namespace platform
