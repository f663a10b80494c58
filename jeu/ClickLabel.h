// A label that reports a click the way a push button does: on the release of
// the left button, when the press began on it and the release ends on it;
// and, while it is a tab stop and holds the focus, on the space bar (when
// released) or Enter, with a focus mark drawn round it.
#pragma once

#include <QLabel>

namespace jeu {

class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool pressed = false;
    bool spaceDown = false;
};

}  // namespace jeu
