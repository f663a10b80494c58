#include "FirstLine.h"

#include <QLineEdit>
#include <QValidator>

#include <algorithm>

namespace platform {

namespace {
bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r';
}

// QLineEdit hands every change of its text to its validator: an insertion
// replaces the selection, or goes in at the cursor, which then stands just
// after the inserted text. The box never holds a line break, so the first
// one is within the inserted text, and what follows the cursor is the box's
// own: the inserted text's tail from that first line break is left out.
class FirstLine : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& text, int& cursor) const override
    {
        const auto first = std::find_if(text.cbegin(), text.cend(), isLineBreak);
        if (first == text.cend())
            return Acceptable;
        const auto cut = static_cast<int>(first - text.cbegin());
        // Never a line break kept, wherever the cursor was left.
        const auto last = std::find_if(text.crbegin(), text.crend(), isLineBreak);
        const int end = std::max(cursor, static_cast<int>(text.crend() - last));
        text = text.left(cut) + text.mid(end);
        cursor = cut;
        return Acceptable;
    }
};
}  // namespace

void keepFirstLine(QLineEdit& box)
{
    box.setValidator(new FirstLine(&box));
}

}  // namespace platform
