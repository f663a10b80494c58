// QMessageBox::setIcon (QMessageBoxPrivate::standardIcon), seen with Qt 6.4.2
// and 6.8.2; no Qt bug found for it. The box takes its icon from the
// desktop's icon theme wherever the theme names one ("dialog-error"), even
// when no image reader here can read it, as with a theme of SVG icons and
// no Qt SVG plugin installed: the icon is not null, its pixmap is, and the
// box shows no icon at all. The style's own pixmap, which needs no theme,
// stands in for it.
#include "BoxIcon.h"

#include <QMessageBox>
#include <QStyle>

namespace platform {

void keepIconDrawn(QMessageBox& box)
{
    QStyle::StandardPixmap standard;
    switch (box.icon()) {
    case QMessageBox::Information: standard = QStyle::SP_MessageBoxInformation; break;
    case QMessageBox::Warning: standard = QStyle::SP_MessageBoxWarning; break;
    case QMessageBox::Critical: standard = QStyle::SP_MessageBoxCritical; break;
    case QMessageBox::Question: standard = QStyle::SP_MessageBoxQuestion; break;
    default: return;
    }
    if (!box.iconPixmap().isNull())
        return;
    const int size = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
    const QPixmap own = box.style()->standardPixmap(standard, nullptr, &box);
    if (!own.isNull())
        box.setIconPixmap(own.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

}  // namespace platform
