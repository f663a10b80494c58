#include "ClickLabel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace jeu {

namespace {
// The focus mark's thickness, in the window's pixels: it grows with the window's scale.
constexpr int focusMarkWidth = 2;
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
    // A solid frame in the highlight colour just inside the label, so that
    // nothing around it moves or is covered.
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::Highlight), focusMarkWidth, Qt::SolidLine, Qt::SquareCap,
                        Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    const int half = focusMarkWidth / 2;
    painter.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
}

}  // namespace jeu
