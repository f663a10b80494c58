// Qt's default QAccessibleTextInterface::textBeforeOffset, textAtOffset and
// textAfterOffset, which QAccessibleLineEdit hands on to (seen in Qt 6.4.2,
// still in 6.8.2), never return from a request for the word or sentence at
// the end of the text: the loop that looks for the item's end waits for a
// boundary past the text, and QTextBoundaryFinder answers -1 there. A screen
// reader asking it freezes the program. Qt 6.11.2 returns, but with no text
// and -1 for both ends, so that the word just typed is not read. The items
// are found here from the box's text.
#include "LineEditAccessible.h"

#include <QLineEdit>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <vector>

namespace accessibility {

namespace {

// Where the items of one kind begin and end in text, in order: 0, the breaks
// between items, and the length (for an empty text, 0 alone).
std::vector<int> boundaries(const QString& text, QAccessible::TextBoundaryType boundaryType)
{
    const int length = static_cast<int>(text.size());
    std::vector<int> at{0};
    QTextBoundaryFinder::BoundaryType type = QTextBoundaryFinder::Grapheme;
    switch (boundaryType) {
    case QAccessible::CharBoundary: type = QTextBoundaryFinder::Grapheme; break;
    case QAccessible::WordBoundary: type = QTextBoundaryFinder::Word; break;
    case QAccessible::SentenceBoundary: type = QTextBoundaryFinder::Sentence; break;
    default:
        // A box holds one line, one paragraph: one item.
        if (length > 0)
            at.push_back(length);
        return at;
    }
    QTextBoundaryFinder finder(type, text);
    // Past the last break the finder answers -1, never a position beyond the
    // text: Qt's own loop waits for the latter at the end of the text.
    for (qsizetype p = finder.toNextBoundary(); p > 0 && p < length; p = finder.toNextBoundary()) {
        // As in Qt's own: a break that neither starts nor ends an item (between
        // two punctuation marks, say) does not split one.
        if (finder.boundaryReasons() & (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem))
            at.push_back(static_cast<int>(p));
    }
    if (length > 0)
        at.push_back(length);
    return at;
}

// The item `step` items away from the one at offset (made plain), as the
// box's header says.
QString item(const QString& text, int offset, QAccessible::TextBoundaryType boundaryType, int step, int* startOffset,
             int* endOffset)
{
    *startOffset = *endOffset = -1;
    if (offset < 0 || offset > text.size())
        return {};
    // Item i runs from at[i] to at[i + 1]; there are at.size() - 1 of them.
    const std::vector<int> at = boundaries(text, boundaryType);
    const auto items = static_cast<int>(at.size()) - 1;
    // The item that holds the character at offset. At the end there is no
    // character: the word (or sentence, or line) there is the one just ended.
    auto i = static_cast<int>(std::upper_bound(at.begin(), at.end(), offset) - at.begin()) - 1;
    if (offset == text.size() && boundaryType != QAccessible::CharBoundary)
        i = items - 1;
    i += step;
    if (i < 0 || i >= items)
        return {};
    *startOffset = at[i];
    *endOffset = at[i + 1];
    return text.mid(*startOffset, *endOffset - *startOffset);
}

}  // namespace

QString LineEditAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                             int* endOffset) const
{
    return item(box()->text(), resolved(offset), boundaryType, -1, startOffset, endOffset);
}

QString LineEditAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                            int* endOffset) const
{
    return item(box()->text(), resolved(offset), boundaryType, 1, startOffset, endOffset);
}

QString LineEditAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                         int* endOffset) const
{
    return item(box()->text(), resolved(offset), boundaryType, 0, startOffset, endOffset);
}

}  // namespace accessibility
