#include "MessageBox.h"

#include "Application.h"
#include "Frame.h"

#include <QIcon>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace platform {

namespace {
MessageShower& currentShower()
{
    static MessageShower shower;
    return shower;
}

QPointer<QWidget>& owner()
{
    static QPointer<QWidget> window;
    return window;
}

// The box of both kinds. It belongs to the main window, so that where the
// window system places windows itself (Wayland) it comes over the window;
// elsewhere it is centred on the screen, frame included.
class Box : public QMessageBox {
public:
    Box(Icon icon, const QString& text)
        : QMessageBox(icon, applicationTitle(), text, QMessageBox::NoButton, owner())
    {
        setTextFormat(Qt::PlainText);
        QPushButton* ok = addButton(QMessageBox::Ok);
        // The plain word, without the icon some styles give standard buttons.
        ok->setText(QStringLiteral("OK"));
        ok->setIcon(QIcon());
        setDefaultButton(ok);
        setEscapeButton(ok);
    }

protected:
    // QMessageBox sizes itself here, before the box is mapped.
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        fitCaption();
        centre();
    }

    bool event(QEvent* event) override
    {
        // QMessageBox sizes itself again on every layout request, narrower
        // than its caption; its text never changes once it is shown, so the
        // size it took then stands.
        const bool done = event->type() == QEvent::LayoutRequest && isVisible() ? QDialog::event(event)
                                                                                : QMessageBox::event(event);
        // The frame is known once the window manager has framed the box,
        // which no event of its own reports, and it may read wrong while the
        // frame is still being fitted: whichever event finds a frame other
        // than the one the box was centred with centres it again.
        if (isVisible() && framed(windowHandle()) && windowHandle()->frameMargins() != centredWith)
            centre();
        return done;
    }

private:
    // Qt leaves room for a caption in the box's own font. A window manager
    // draws it in a bold and often larger one, and may centre it over the
    // whole title bar, where up to five buttons about a title bar high clip
    // it on either side (Qt's own decorations on Wayland do).
    void fitCaption()
    {
        QFont captionFont = font();
        captionFont.setBold(true);
        const QFontMetrics metrics(captionFont);
        const int wanted = std::min(metrics.horizontalAdvance(windowTitle()) * 5 / 4 + 10 * metrics.height(),
                                    screen()->availableGeometry().width());
        if (width() >= wanted)
            return;
        const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(wanted) : this->height();
        setFixedSize(wanted, height);
    }

    // Until the box's own frame is known, the main window's stands in for it.
    // The box keeps the size it took when shown: a move the window system
    // reports late, on a loaded machine, can carry the size the window had
    // when it was made (100 x 30), which the box is never given.
    void centre()
    {
        QMargins frame;
        centredWith = QMargins();
        if (framed(windowHandle()))
            frame = centredWith = windowHandle()->frameMargins();
        else if (owner() && framed(owner()->windowHandle()))
            frame = owner()->windowHandle()->frameMargins();
        const QSize kept = size().expandedTo(minimumSize()).boundedTo(maximumSize());
        QRect outer = QRect(QPoint(), kept).marginsAdded(frame);
        outer.moveCenter(screen()->availableGeometry().center());
        setGeometry(outer.marginsRemoved(frame));
    }

    // The box's own frame when it was last centred; none until it is framed.
    QMargins centredWith;
};

void runBox(QMessageBox::Icon icon, const QString& text)
{
    Box box(icon, text);
    box.exec();
}
}  // namespace

void setBoxOwner(QWidget* window)
{
    owner() = window;
}

void showMessage(const QString& text)
{
    if (const auto& shower = currentShower())
        shower(text);
    else
        runBox(QMessageBox::NoIcon, text);
}

void setMessageShower(MessageShower shower)
{
    currentShower() = std::move(shower);
}

void showErrorBox(const QString& text)
{
    runBox(QMessageBox::Critical, text);
}

}  // namespace platform
