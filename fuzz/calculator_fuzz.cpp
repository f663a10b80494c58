// libFuzzer target for the calculator, along the whole way a typed text
// takes: its bytes as the keyboard gives them (UTF-8) become the text a box
// holds (a QString), which "=" converts, in2's first; a refused text's
// message and the error box's text are made as an error in a handler is
// reported; and the result of each operation, codes outside the four
// included, is checked too. Every step is checked against the tests'
// reference. The input is in1's text and in2's, cut at the first newline.
#include "Application.h"
#include "StrToInt.h"
#include "TForm1.h"
#include "arithmetic.h"
#include "conversion.h"
#include "operations.h"

#include <QString>
#include <QStringDecoder>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

[[noreturn]] void mismatch(const char* what)
{
    std::fprintf(stderr, "calculator_fuzz: %s\n", what);
    std::abort();
}

// Every character as typed, a leading U+FEFF included, which a plain
// decoding drops; a sequence cut short at the end is a replacement character.
QString fromUtf8(std::string_view text)
{
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return decoder(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

// The conversion on its own, on any bytes, valid UTF-8 or not.
void checkConversion(std::string_view text)
{
    const auto got = platform::tryStrToInt(text);
    if (got != reference::integerValue(text))
        mismatch("tryStrToInt differs from the reference");
    try {
        const std::int32_t v = platform::strToInt(text);
        if (!got || v != *got)
            mismatch("strToInt differs from tryStrToInt");
    } catch (const platform::ConvertError& e) {
        // The whole message names the text as given, NULs included; what()
        // is a C string and ends at the first of them.
        const std::string expected = reference::notAnInteger(text);
        if (got || e.fullMessage() != expected || std::strcmp(e.what(), expected.c_str()) != 0)
            mismatch("the conversion's error is not the reference's");
    }
}

std::vector<QString> reported;

// "=" on the two texts held by the boxes, with op, as its handler runs it.
void checkEquals(const QString& left, const QString& right, int code)
{
    const auto op = static_cast<exercise::Op>(code);
    const std::string kept = "kept";
    std::optional<std::string> shown;
    reported.clear();
    platform::guard([&] { shown = jeu::calculatorResult(left, right, op, kept); });

    // What the reference expects res to show, or the error box to say.
    std::optional<std::string> expected;
    std::optional<std::string> error;
    std::optional<std::string> refused;  // the text the error names
    const std::string l = left.toStdString(), r = right.toStdString();
    if (left.isEmpty() || right.isEmpty()) {
    } else if (const auto y = reference::integerValue(r); !y) {
        refused = r;
    } else if (const auto x = reference::integerValue(l); !x) {
        refused = l;
    } else if (const char sign = reference::signOfCode(code); !sign) {
        expected = kept;
    } else if (const auto v = reference::calculated(*x, sign, *y)) {
        expected = reference::decimal(*v);
    } else {
        error = reference::divisionByZero;
    }
    if (refused)
        error = reference::notAnInteger(*refused);

    if (shown != expected)
        mismatch("\"=\" shows another result than the reference's");
    const std::vector<QString> box = error ? std::vector<QString>{fromUtf8(reference::errorBoxText(*error))}
                                           : std::vector<QString>{};
    if (reported != box)
        mismatch("the error box's text is not the reference's");
    // On screen, the refused text is set apart from the rest of the message.
    if (refused && platform::isolateQuoted(box.front(), fromUtf8(*refused)) != fromUtf8(reference::shownNotAnInteger(*refused)))
        mismatch("the error box does not show the refused text set apart");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    platform::setErrorReporter([](const QString& text) { reported.push_back(text); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto cut = input.find('\n');
    const std::string_view first = input.substr(0, cut);
    const std::string_view second = cut == std::string_view::npos ? std::string_view{} : input.substr(cut + 1);
    checkConversion(first);
    checkConversion(second);

    // As the boxes hold them: a byte that is not UTF-8 is a replacement character there.
    const QString left = fromUtf8(first), right = fromUtf8(second);
    if (reference::integerValue(left.toStdString()) != reference::integerValue(first))
        mismatch("holding the text in a box changed whether it is a number");
    // The four operations, and codes outside them, which leave res as it
    // was; a text that is refused is refused whatever the operation.
    const bool numbers = reference::integerValue(first) && reference::integerValue(second);
    for (const int code : {0, 1, 2, 3, 4, 127, 128, 255}) {
        checkEquals(left, right, code);
        if (!numbers)
            break;
    }
    return 0;
}
