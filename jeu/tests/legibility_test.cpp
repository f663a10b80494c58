// The calculator's signs as drawn, with whatever font the system gives the
// window: ":" is two dots, which a font's small size can leave as faint
// grey, and must read as well as "x" does.
#include "support.h"

#include <QImage>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QtMath>

namespace {

// The darkest grey inside a button's frame, where its text is drawn.
int darkestOfText(QPushButton* button)
{
    const QImage drawn = button->grab().toImage();
    QStyleOptionButton option;
    option.initFrom(button);
    const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    const qreal scale = drawn.devicePixelRatio();
    int darkest = 255;
    for (int y = qCeil(contents.top() * scale); y < qFloor((contents.bottom() + 1) * scale); ++y)
        for (int x = qCeil(contents.left() * scale); x < qFloor((contents.right() + 1) * scale); ++x)
            darkest = std::min(darkest, qGray(drawn.pixel(x, y)));
    return darkest;
}

using Legibility = WindowTest;

// Black on the light background of a button: half-way is the least that
// reads as a sign rather than a smudge.
constexpr int halfWay = 128;

TEST_F(Legibility, TheCalculatorsSignsAreDrawnDark)
{
    for (QPushButton* button : {ui().Button1, ui().Button2}) {
        SCOPED_TRACE(button->text().toStdString());
        EXPECT_LE(darkestOfText(button), halfWay);
    }
    // What the button itself draws there stays lighter: the measure is of the sign.
    QPushButton blank(&form());
    blank.setGeometry(ui().Button2->geometry());
    blank.setFont(ui().Button2->font());
    EXPECT_GT(darkestOfText(&blank), halfWay);
}

}  // namespace
