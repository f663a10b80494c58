// QMessageBox::setIcon (QMessageBoxPrivate::standardIcon), seen with Qt 6.4.2
// and 6.8.2; no Qt bug found for it. The box takes its icon from the
// desktop's icon theme wherever the theme names one ("dialog-error"), even
// when no image reader here can read it, as with a theme of SVG icons and
// no Qt SVG plugin installed: the icon is not null, its pixmap is, and the
// box shows no icon at all, and takes it again from the theme at each
// change of style (QMessageBox::changeEvent), which Qt 6.8 sends when the
// icon theme is set. The style's own pixmap stands in for it, then and after
// each change: with Qt 6.4 it needs no theme; Qt 6.8 asks the theme for it
// too, and the images Qt carries for it (in its resources) stand in then.
#include "BoxIcon.h"

#include <QEvent>
#include <QIcon>
#include <QMessageBox>
#include <QPointer>
#include <QStyle>

namespace platform {

namespace {
void giveDrawnIcon(QMessageBox& box)
{
    QStyle::StandardPixmap standard;
    QString image;
    switch (box.icon()) {
    case QMessageBox::Information:
        standard = QStyle::SP_MessageBoxInformation;
        image = QStringLiteral("information");
        break;
    case QMessageBox::Warning:
        standard = QStyle::SP_MessageBoxWarning;
        image = QStringLiteral("warning");
        break;
    case QMessageBox::Critical:
        standard = QStyle::SP_MessageBoxCritical;
        image = QStringLiteral("critical");
        break;
    case QMessageBox::Question:
        standard = QStyle::SP_MessageBoxQuestion;
        image = QStringLiteral("question");
        break;
    default: return;
    }
    if (!box.iconPixmap().isNull())
        return;
    const int size = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
    QPixmap own = box.style()->standardPixmap(standard, nullptr, &box);
    if (own.isNull()) {
        QIcon carried;
        for (int side : {16, 32, 128})
            carried.addFile(
                QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png").arg(image).arg(side));
        own = carried.pixmap(QSize(size, size), box.devicePixelRatio());
    }
    if (own.isNull())
        return;
    if (own.deviceIndependentSize().toSize() != QSize(size, size))
        own = own.scaled(QSize(size, size) * own.devicePixelRatio(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    box.setIconPixmap(own);
}

// Looks again once the box has taken its icon anew after a change of style.
class AfterStyleChange : public QObject {
public:
    explicit AfterStyleChange(QMessageBox& box) : QObject(&box), box(&box) { box.installEventFilter(this); }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::StyleChange)
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (box)
                        giveDrawnIcon(*box);
                },
                Qt::QueuedConnection);
        return false;
    }

private:
    QPointer<QMessageBox> box;
};
}  // namespace

void keepIconDrawn(QMessageBox& box)
{
    giveDrawnIcon(box);
    new AfterStyleChange(box);
}

}  // namespace platform
