#include "Scale.h"

#include "StartAgain.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace platform {

qreal scaleThatFits(QSize outerSize, QSize available, qreal scale)
{
    const qreal fit =
        std::min(qreal(available.width()) / outerSize.width(), qreal(available.height()) / outerSize.height());
    if (fit >= scale)
        return scale;
    // Below the designed size the text would be harder to read than cut.
    return std::min(scale, std::max(qreal(1), std::floor(fit * 64) / 64));
}

std::optional<int> runAtScaleThatFits(QSize outerSize)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return std::nullopt;
    const qreal scale = screen->devicePixelRatio();
    const QSize available = (QSizeF(screen->availableGeometry().size()) * scale).toSize();
    const qreal fits = scaleThatFits(outerSize, available, scale);
    if (fits >= scale)
        return std::nullopt;
    // Qt multiplies the desktop's scale by this factor, which may have been asked already.
    bool asked = false;
    const double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&asked);
    return startAgain("QT_SCALE_FACTOR",
                      QByteArray::number((asked && factor > 0 ? factor : 1) * fits / scale, 'g', 17));
}

}  // namespace platform
