// A label that reports a click the way a push button does: on the release of
// the left button, when the press began on it and the release ends on it.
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

private:
    bool pressed = false;
};

}  // namespace jeu
