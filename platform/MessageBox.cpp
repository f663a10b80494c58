#include "MessageBox.h"

#include "Application.h"
#include "BoxIcon.h"
#include "Frame.h"
#include "WindowLoss.h"

#include <QElapsedTimer>
#include <QIcon>
#include <QLabel>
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

// A text kept to `kept` characters at most, its middle given up for an
// ellipsis: its start and its end, where a quoted text's message is, stay.
QString elided(const QString& text, qsizetype kept)
{
    if (kept >= text.size())
        return text;
    qsizetype head = kept - kept / 2;
    qsizetype tail = kept / 2;
    // Never half a character outside the basic plane.
    if (head > 0 && text.at(head - 1).isHighSurrogate())
        --head;
    if (tail > 0 && text.at(text.size() - tail).isLowSurrogate())
        --tail;
    return text.left(head) + QChar(0x2026) + text.right(tail);
}

// The box of both kinds. It belongs to the main window, so that where the
// window system places windows itself (Wayland) it comes over the window;
// elsewhere it is centred on the screen, frame included. It fits within the
// screen's available geometry, "OK" included: a text too long for it is
// shown elided in its middle, and the whole text is the label's accessible
// name. It is fitted and centred again when its screen or that screen's
// geometry changes.
class Box : public QMessageBox {
public:
    Box(Icon icon, const QString& text)
        : QMessageBox(icon, applicationTitle(), text, QMessageBox::NoButton, owner()), fullText(text)
    {
        keepIconDrawn(*this);
        setTextFormat(Qt::PlainText);
        QPushButton* ok = addButton(QMessageBox::Ok);
        // The plain word, without the icon some styles give standard buttons.
        ok->setText(QStringLiteral("OK"));
        ok->setIcon(QIcon());
        setDefaultButton(ok);
        setEscapeButton(ok);
        if (auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            label->setAccessibleName(text);
            // A screen reader reads the box's text from its description, and
            // once: Orca 43 reads a label of the box that is related to
            // nothing as well, and Orca 48 reads no such label under three
            // words ("Bravo !"). The icon's label, which shows no text, is
            // made the text label's label: nothing changes on screen.
            if (auto* icon = findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label")))
                icon->setBuddy(label);
        }
        setAccessibleDescription(text);
    }

    ~Box() override { forgetWindow(*this); }

protected:
    // QMessageBox sizes itself here, before the box is mapped.
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        // A box another program destroys is closed, so that the program carries on.
        whenDestroyedOutside(*this, [this] { done(QDialog::Rejected); });
        followScreen();
        fitToScreen(true);
    }

    bool event(QEvent* event) override
    {
        // QMessageBox sizes itself again on every layout request, narrower
        // than its caption; its text never changes once it is shown, so the
        // size it took then stands.
        const bool done = event->type() == QEvent::LayoutRequest && isVisible() ? QDialog::event(event)
                                                                                : QMessageBox::event(event);
        // Painted once it is on the screen, where the pupil first sees it.
        if (event->type() == QEvent::Paint && !onScreen.isValid())
            onScreen.start();
        // The frame is known once the window manager has framed the box,
        // which no event of its own reports, and it may read wrong while the
        // frame is still being fitted: whichever event finds a frame other
        // than the one the box was centred with fits and centres it again.
        if (isVisible() && !fitting && framed(windowHandle()) && windowHandle()->frameMargins() != centredWith)
            fitToScreen();
        // The window system may report, late on a loaded machine, a size or
        // a place the box had before it was fitted (the 100 x 30 it was made
        // with), or another client may move or resize it: the box is fitted
        // and centred again. Where a window manager frames the box, a move is
        // the pupil's own and stands, except in its first moments on the
        // screen, when the window manager places a new window its own way
        // over the box's own place (awesome where it overlaps nothing, i3 its
        // frame where the box asked its client to be), and in the moments
        // after the screen changed, when the window manager puts its windows
        // back on the screen from where it last knew them.
        else if (isVisible() && !fitting && event->spontaneous() && geometry() != centredAt &&
                 ((event->type() == QEvent::Resize && size() != minimumSize()) ||
                  (event->type() == QEvent::Move && (!framed(windowHandle()) || placing() || screenSettling()))))
            fitToScreen();
        // QMessageBox may settle at a size other than the one it was centred
        // with after the box was fitted (from its top-left corner): it is
        // centred again at that size.
        else if (isVisible() && !fitting && event->type() == QEvent::Resize && size() == minimumSize() &&
                 size() != centredAt.size())
            centre(frame());
        return done;
    }

private:
    // The box's screen, and each screen it moves to, tell it of their changes.
    void followScreen()
    {
        if (followed || !windowHandle())
            return;
        followed = true;
        connect(windowHandle(), &QWindow::screenChanged, this, [this](QScreen* screen) {
            screenChange.start();
            watchScreen(screen);
            fitToScreen(true);
        });
        watchScreen(windowHandle()->screen());
    }

    // A screen's geometry and its available geometry change one after the
    // other, as the X server and then the window manager tell of them: the
    // box is fitted once the news has been handled.
    void watchScreen(QScreen* screen)
    {
        disconnect(geometryWatch);
        disconnect(availableWatch);
        if (!screen)
            return;
        auto refit = [this] {
            screenChange.start();
            QMetaObject::invokeMethod(this, [this] { fitToScreen(true); }, Qt::QueuedConnection);
        };
        geometryWatch = connect(screen, &QScreen::geometryChanged, this, refit);
        availableWatch = connect(screen, &QScreen::availableGeometryChanged, this, refit);
    }

    bool screenSettling() const { return screenChange.isValid() && screenChange.elapsed() < 3000; }

    // Window managers place a new window as they map it, at the latest
    // (awesome) some 100 ms after it is on the screen; a pupil needs longer
    // to drag it.
    bool placing() const { return !onScreen.isValid() || onScreen.elapsed() < 2000; }

    // The frame the box is given room for: its own once known, until then
    // the main window's.
    QMargins frame() const
    {
        if (framed(windowHandle()))
            return windowHandle()->frameMargins();
        if (owner() && framed(owner()->windowHandle()))
            return owner()->windowHandle()->frameMargins();
        return {};
    }

    // Each try of a text resizes the box: where the box's frame turns out
    // other than the one it was fitted with, or the window system reports a
    // size it had before, the text it shows is kept if it fits, and all of
    // it is tried again only when it is shown or its screen changes.
    void fitToScreen(bool anew = false)
    {
        if (fitting || !isVisible())
            return;
        fitting = true;
        const QMargins margins = frame();
        const QSize room = screen()->availableGeometry().size().shrunkBy(margins);
        const bool keep = !anew && fitsWith(kept, room);
        // The whole text where it fits; else the most of it that fits.
        if (!keep && !fitsWith(kept = fullText.size(), room)) {
            qsizetype fits = 0, fails = fullText.size();
            while (fails - fits > 1) {
                const qsizetype middle = fits + (fails - fits) / 2;
                (fitsWith(middle, room) ? fits : fails) = middle;
            }
            fitsWith(kept = fits, room);
        }
        centre(margins);
        fitting = false;
    }

    // Shows `kept` characters of the text, sized as QMessageBox sizes it
    // and its caption wants, no wider than `room`; whether it fits there,
    // its longest word unclipped.
    bool fitsWith(qsizetype kept, QSize room)
    {
        // QMessageBox sizes itself anew on every setText, even to the same
        // text: a box resized for nothing is placed again by some window
        // managers (openbox), from where they last knew it.
        if (const QString shown = elided(fullText, kept); shown != text())
            setText(shown);
        fitCaption(room.width());
        if (width() > room.width())
            setFixedSize(room.width(), heightFor(room.width()));
        return height() <= room.height() && layout()->totalMinimumSize().width() <= width();
    }

    // As QMessageBox has it: not the box's own height, which another client
    // or a late report of the window system may have made anything.
    int heightFor(int width) const
    {
        return layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width)
                                             : layout()->totalMinimumSize().height();
    }

    // Qt leaves room for a caption in the box's own font. A window manager
    // draws it in a bold and often larger one, and may centre it over the
    // whole title bar, where up to five buttons about a title bar high clip
    // it on either side (Qt's own decorations on Wayland do).
    void fitCaption(int room)
    {
        QFont captionFont = font();
        captionFont.setBold(true);
        const QFontMetrics metrics(captionFont);
        const int wanted = std::min(metrics.horizontalAdvance(windowTitle()) * 5 / 4 + 10 * metrics.height(), room);
        if (width() >= wanted)
            return;
        setFixedSize(wanted, heightFor(wanted));
    }

    // The box keeps the size it was fitted to: a move the window system
    // reports late, on a loaded machine, can carry the size the window had
    // when it was made (100 x 30), which the box is never given.
    void centre(const QMargins& margins)
    {
        centredWith = framed(windowHandle()) ? windowHandle()->frameMargins() : QMargins();
        const QSize kept = size().expandedTo(minimumSize()).boundedTo(maximumSize());
        QRect outer = QRect(QPoint(), kept).marginsAdded(margins);
        outer.moveCenter(screen()->availableGeometry().center());
        centredAt = outer.marginsRemoved(margins);
        setGeometry(centredAt);
    }

    const QString fullText;
    // How many of its characters it shows.
    qsizetype kept = 0;
    // The box's own frame when it was last centred; none until it is framed.
    QMargins centredWith;
    // Where it was last put.
    QRect centredAt;
    bool fitting = false;
    bool followed = false;
    // Since its screen last changed.
    QElapsedTimer screenChange;
    // Since it was first painted.
    QElapsedTimer onScreen;
    QMetaObject::Connection geometryWatch;
    QMetaObject::Connection availableWatch;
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
