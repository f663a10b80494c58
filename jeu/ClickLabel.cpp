#include "ClickLabel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace jeu {

namespace {
// The focus mark's thickness, in the window's pixels: it grows with the window's scale.
constexpr int focusMarkWidth = 2;

// Relative luminance, by which contrast is measured (WCAG 2).
double luminance(const QColor& c)
{
    const auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The highlight colour where it stands out from the window (3:1, as a
// focus mark must); elsewhere, as some Windows themes' highlight does not,
// the colour of the window's text.
QColor focusMarkColour(const QPalette& palette)
{
    const QColor highlight = palette.color(QPalette::Highlight);
    return contrast(highlight, palette.color(QPalette::Button)) >= 3.0 ? highlight
                                                                       : palette.color(QPalette::WindowText);
}
}  // namespace

void ClickLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        pressed = true;
    QLabel::mousePressEvent(event);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !pressed)
        return;
    pressed = false;
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}

// The keys of a push button that has the focus. A key held down repeats its
// press: only the first one counts.
void ClickLabel::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space:
        if (!event->isAutoRepeat())
            spaceDown = true;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!event->isAutoRepeat())
            emit clicked();
        break;
    default:
        QLabel::keyPressEvent(event);
        return;
    }
    event->accept();
}

void ClickLabel::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Space || event->isAutoRepeat()) {
        QLabel::keyReleaseEvent(event);
        return;
    }
    event->accept();
    if (spaceDown) {
        spaceDown = false;
        emit clicked();
    }
}

void ClickLabel::focusOutEvent(QFocusEvent* event)
{
    // A space bar released elsewhere clicks nothing here.
    spaceDown = false;
    QLabel::focusOutEvent(event);
}

void ClickLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // A solid frame just inside the label, so that nothing around it moves
    // or is covered.
    QPainter painter(this);
    painter.setPen(QPen(focusMarkColour(palette()), focusMarkWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    const int half = focusMarkWidth / 2;
    painter.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
}

}  // namespace jeu
