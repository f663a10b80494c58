#include "generator.h"

#include "Application.h"
#include "ClickLabel.h"
#include "MessageBox.h"
#include "TForm1.h"
#include "ui_TForm1.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QStyleHints>
#include <QTest>
#include <QTimerEvent>
#include <QWindow>

#include <iterator>

namespace monkey {

namespace {
constexpr int doubleClickMs = 8;
}

Generator::Generator(jeu::TForm1& form, Model& model, Checks& checks, Reached& reached, std::uint64_t seed)
    : form(form), model(model), checks(checks), reached(reached), rng(seed), designedSize(form.size())
{
    // Two presses closer than this are a double click (by the events' own
    // times), and a box waits as long for a third (in real time).
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(doubleClickMs);
    // A real box is looked for as soon as the loop it runs turns.
    boxWatch.setInterval(0);
    QObject::connect(&boxWatch, &QTimer::timeout, [this] { inRealBox(); });
    recordBoxes();
}

Generator::~Generator()
{
    platform::setMessageShower({});
    platform::setErrorReporter({});
}

void Generator::activate()
{
    QCoreApplication::processEvents();
    if (!form.isActiveWindow()) {
        form.activateWindow();
        if (!QTest::qWaitForWindowActive(&form))
            checks.fail(QStringLiteral("the window cannot be made active"));
    }
    window = form.windowHandle();
}

void Generator::recordBoxes()
{
    boxWatch.stop();
    platform::setMessageShower([this](const QString& text) {
        checks.messageShown(text, false);
        tickInBox();
    });
    platform::setErrorReporter([this](const QString& text) {
        checks.errorShown(text, false);
        tickInBox();
    });
}

void Generator::realBoxes()
{
    platform::setMessageShower({});
    platform::setErrorReporter({});
    boxWatch.start();
}

void Generator::inRealBox()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    const bool error = box->icon() == QMessageBox::Critical;
    // The whole text: a text too long for the screen is drawn elided, and
    // given whole to assistive technology as the label's name.
    const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    const QString text = label ? label->accessibleName() : box->text();
    if (error)
        checks.errorShown(text, true);
    else
        checks.messageShown(text, true);
    tickInBox();
    if (chance(50)) {
        // A press by an assistive tool on a control of the window, which the box blocks too.
        QWidget* control = anyPressable();
        const std::size_t before = checks.clicks().size();
        if (pressAccessibly(control)) {
            QCoreApplication::processEvents();
            if (checks.clicks().size() != before)
                checks.fail(control->objectName() + QStringLiteral(" took a press while a box was open"));
            ++reached.pressesInBox;
        }
    }
    if (chance(50)) {
        // A click on the window under the box, which the box blocks.
        QWidget* w = anyControl();
        const std::size_t before = checks.clicks().size();
        const QPoint p = centreOf(w);
        mouse(QEvent::MouseButtonPress, p, 1000);
        mouse(QEvent::MouseButtonRelease, p, 50);
        if (checks.clicks().size() != before)
            checks.fail(w->objectName() + QStringLiteral(" took a click while a box was open"));
        ++reached.blockedInBox;
    }
    // Closed as the pupil closes it: Enter, Esc, or a click on "OK".
    QPointer<QMessageBox> open(box);
    switch (below(3)) {
    case 0: QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return); break;
    case 1: QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Escape); break;
    default:
        if (!box->buttons().isEmpty())
            QTest::mouseClick(box->buttons().front(), Qt::LeftButton);
        break;
    }
    if (open && open->isVisible()) {
        checks.fail(QStringLiteral("the box \"%1\" did not close").arg(open->text()));
        open->done(0);
    }
}

void Generator::tick()
{
    QTimerEvent event(form.Timer1.timerId());
    QCoreApplication::sendEvent(&form.Timer1, &event);
}

void Generator::tickInBox()
{
    if (form.Timer1.isActive() && chance(10)) {
        ++reached.ticksInBox;
        tick();
    }
}

QPoint Generator::centreOf(const QWidget* w) { return w->geometry().center(); }

QPoint Generator::pointIn(const QWidget* w)
{
    const QRect r = w->geometry();
    return {r.x() + static_cast<int>(below(static_cast<std::uint64_t>(r.width()))),
            r.y() + static_cast<int>(below(static_cast<std::uint64_t>(r.height())))};
}

QPoint Generator::emptyPoint()
{
    for (;;) {
        const QPoint p(static_cast<int>(below(static_cast<std::uint64_t>(form.width()))),
                       static_cast<int>(below(static_cast<std::uint64_t>(form.height()))));
        if (!form.childAt(p))
            return p;
    }
}

QObject* Generator::clickable(QPoint p)
{
    QWidget* w = form.childAt(p);
    if (qobject_cast<QAbstractButton*>(w) || qobject_cast<jeu::ClickLabel*>(w))
        return w;
    return nullptr;
}

void Generator::mouse(QEvent::Type type, QPoint p, int advance, Qt::MouseButton button)
{
    stamp += advance;
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    qt_handleMouseEvent(window, p, window->mapToGlobal(p), buttons, button, type, Qt::NoModifier, stamp);
}

void Generator::clickAt(QPoint p, const char* what)
{
    describe(QStringLiteral("click %1 at %2,%3").arg(QString::fromLatin1(what)).arg(p.x()).arg(p.y()));
    QObject* target = clickable(p);
    mouse(QEvent::MouseButtonPress, p, 1000);
    mouse(QEvent::MouseButtonRelease, p, 50);
    checks.expectClicks(target ? std::vector<QObject*>{target} : std::vector<QObject*>{});
}

void Generator::key(Qt::Key code, Qt::KeyboardModifiers mods, const QString& text)
{
    qt_handleKeyEvent(window, QEvent::KeyPress, code, mods, text);
    qt_handleKeyEvent(window, QEvent::KeyRelease, code, mods, text);
}

void Generator::typeKeys(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Whatever box holds the focus at a key may change with it.
        checks.typesInto(qobject_cast<QLineEdit*>(form.focusWidget()));
        const QChar ch = text[i];
        if (ch.unicode() < 0x80) {
            key(QTest::asciiToKey(static_cast<char>(ch.unicode())), Qt::NoModifier, ch == u'\t' ? QString() : QString(ch));
        } else if (ch.isHighSurrogate() && i + 1 < text.size()) {
            // A character beyond the basic plane comes whole, in one key.
            key(Qt::Key_unknown, Qt::NoModifier, text.mid(i, 2));
            ++i;
        } else {
            key(Qt::Key_unknown, Qt::NoModifier, QString(ch));
        }
    }
}

QString Generator::digits(int from, int to)
{
    const int n = from + static_cast<int>(below(static_cast<std::uint64_t>(to - from + 1)));
    QString s;
    for (int i = 0; i < n; ++i)
        s += QChar(u'0' + static_cast<char16_t>(below(10)));
    return s;
}

QString Generator::invisible()
{
    // Direction: override, marks, embedding, isolates (opened and closed);
    // nothing shown: zero-width space, joiners, byte-order mark, word
    // joiner, no-break space; combining accents on the character before.
    static const char16_t characters[] = {0x202E, 0x200F, 0x200E, 0x202B, 0x2066, 0x2067, 0x2068, 0x2069,
                                          0x200B, 0x200C, 0x200D, 0xFEFF, 0x2060, 0x00A0, 0x0301, 0x0308, 0x0327};
    return QString(QChar(characters[below(std::size(characters))]));
}

QString Generator::randomText()
{
    static const QString edges[] = {
        "2147483647", "2147483648", "-2147483648", "-2147483649", "$7FFFFFFF", "$80000000", "$FFFFFFFF",
        "$100000000", "$000000001", "0",  "-0", "$0", "  00", "00", "0x", "$", "x", "1.0", "1,5", "5 ", "+-5",
        "-$10", "65536", "-1", "65535", "4096", "\u0663", "\uFF13", "\u0969", "\u0660\u0661", "douze", "abc",
        "X", "*", "/", "\u00F7", "\u00D7", "+", "-", ":", " ", "   ", "", "\u00E9t\u00E9", "7\u00A0",
        "\u202E12", "\u200F-12", "5\U0001F600", "\U0001D7D3"};
    static const QString prefixes[] = {"$", "x", "X", "0x", "0X"};
    switch (below(14)) {
    case 0: return digits(1, 4);
    case 1: return (chance(50) ? QStringLiteral("-") : QStringLiteral("+")) + digits(1, 6);
    case 2: return QString(static_cast<qsizetype>(below(4)), u' ') + digits(1, 5) +
                   QString(static_cast<qsizetype>(below(2)), u' ');
    case 3: return digits(1, 3) + u'\t' + digits(0, 3);
    case 4: {
        static const char hex[] = "0123456789abcdefABCDEF";
        QString s = prefixes[below(5)];
        const int n = 1 + static_cast<int>(below(10));
        for (int i = 0; i < n; ++i)
            s += QChar::fromLatin1(hex[below(sizeof hex - 1)]);
        return chance(10) ? u'-' + s : s;
    }
    case 5: return digits(11, 60);
    case 6: {
        // Over 60 characters: a number padded with zeros, or anything printable.
        if (chance(50))
            return QString(static_cast<qsizetype>(50 + below(100)), u'0') + digits(1, 10);
        QString s;
        const int n = 61 + static_cast<int>(below(140));
        for (int i = 0; i < n; ++i)
            s += QChar(static_cast<char16_t>(0x20 + below(0x5f)));
        return s;
    }
    case 7: {
        // A number with a character that shows nothing, or turns or combines, somewhere in it.
        QString s = digits(1, 4);
        s.insert(static_cast<qsizetype>(below(static_cast<std::uint64_t>(s.size()) + 1)), invisible());
        return s;
    }
    default: return edges[below(std::size(edges))];
    }
}

QString Generator::answerFor(QLineEdit* box)
{
    Ui::TForm1& u = *form.ui;
    QString right;
    if (model.stage == Stage::line1 && (box == u.fn1 || box == u.fn2 || box == u.fn3))
        right = model.line1Answer(box == u.fn1 ? 0 : box == u.fn2 ? 1 : 2);
    else if (model.stage == Stage::line2 && box == u.fn4)
        right = model.line2Answer();
    if (right.isEmpty() || chance(10))
        return randomText();
    switch (below(24)) {
    case 0: return right + u' ';
    case 1: return u'0' + right;
    case 2: return right == QStringLiteral("x") ? QStringLiteral("X") : u'+' + right;
    case 3: return right + invisible();
    case 4: return invisible() + right;
    default: return right;
    }
}

void Generator::typeInto(QLineEdit* box)
{
    Ui::TForm1& u = *form.ui;
    // Zero in all its spellings, for the division by zero.
    static const QString zeros[] = {"0", "-0", "+0", "$0", "  00", "0x0", "X00000000"};
    const QString text = box == u.in2 && chance(20) ? zeros[below(std::size(zeros))]
                         : box == u.in1 || box == u.in2 ? randomText()
                                                        : answerFor(box);
    const QPoint p = pointIn(box);
    describe(QStringLiteral("type \"%1\" into %2").arg(text, box->objectName()));
    mouse(QEvent::MouseButtonPress, p, 1000);
    mouse(QEvent::MouseButtonRelease, p, 50);
    checks.typesInto(qobject_cast<QLineEdit*>(form.focusWidget()));
    if (chance(85))
        key(Qt::Key_A, Qt::ControlModifier);  // so that the text replaces what was there
    if (text.isEmpty() && chance(50))
        key(Qt::Key_Backspace);
    if (chance(15)) {
        // Pasted, tabs and all, sometimes with the line end or the
        // terminating nul that other programs leave on copied text.
        static const QString tails[] = {"\n", "\r\n", "\t", QString(QChar(0))};
        QGuiApplication::clipboard()->setText(chance(30) ? text + tails[below(std::size(tails))] : text);
        checks.typesInto(qobject_cast<QLineEdit*>(form.focusWidget()));
        key(Qt::Key_V, Qt::ControlModifier);
    } else {
        typeKeys(text);
    }
}

QWidget* Generator::anyControl()
{
    Ui::TForm1& u = *form.ui;
    // The exercise's controls come up more often, so that its stages are all reached.
    QWidget* const often[] = {u.demarrer, u.sg1, u.sg2, u.sg1, u.sg2, u.valid, u.valid, u.valid, u.Button3};
    QWidget* const all[] = {u.nb1,      u.sg1,     u.nb2,     u.sg2,     u.nb3,     u.consigne, u.Label1,
                            u.Label2,   u.Bevel1,  u.res,     u.Label3,  u.Bevel2,  u.Label4,   u.Label5,
                            u.demarrer, u.fn1,     u.valid,   u.fn2,     u.fn3,     u.fn4,      u.in1,
                            u.Button1,  u.Button2, u.in2,     u.Button3, u.Button4, u.Button5};
    if (chance(50))
        return often[below(std::size(often))];
    return all[below(std::size(all))];
}

QLineEdit* Generator::anyBox()
{
    Ui::TForm1& u = *form.ui;
    // Mostly the boxes that are open, as a pupil would.
    if (model.stage == Stage::line1 && chance(70)) {
        QLineEdit* const line[] = {u.fn1, u.fn2, u.fn3};
        return line[below(std::size(line))];
    }
    if (model.stage == Stage::line2 && chance(70))
        return u.fn4;
    QLineEdit* const boxes[] = {u.fn1, u.fn2, u.fn3, u.fn4, u.in1, u.in2, u.in1, u.in2};
    return boxes[below(std::size(boxes))];
}

void Generator::pressKey()
{
    struct Key {
        Qt::Key code;
        Qt::KeyboardModifiers mods;
        const char* text;
        const char* name;
    };
    static const Key keys[] = {
        {Qt::Key_Tab, Qt::NoModifier, "", "Tab"},               {Qt::Key_Backtab, Qt::ShiftModifier, "", "Shift+Tab"},
        {Qt::Key_Return, Qt::NoModifier, "\r", "Enter"},        {Qt::Key_Enter, Qt::KeypadModifier, "\r", "keypad Enter"},
        {Qt::Key_Escape, Qt::NoModifier, "\x1b", "Esc"},        {Qt::Key_Space, Qt::NoModifier, " ", "space"},
        {Qt::Key_Backspace, Qt::NoModifier, "\b", "Backspace"}, {Qt::Key_Delete, Qt::NoModifier, "", "Delete"},
        {Qt::Key_Home, Qt::NoModifier, "", "Home"},             {Qt::Key_End, Qt::NoModifier, "", "End"},
        {Qt::Key_Left, Qt::NoModifier, "", "Left"},             {Qt::Key_Z, Qt::ControlModifier, "", "Ctrl+Z"},
        {Qt::Key_X, Qt::ControlModifier, "", "Ctrl+X"},         {Qt::Key_V, Qt::ControlModifier, "", "Ctrl+V"},
    };
    const Key& k = keys[below(std::size(keys))];
    QWidget* focus = form.focusWidget();
    describe(QStringLiteral("press %1 with the focus on %2")
                 .arg(QString::fromLatin1(k.name), focus ? focus->objectName() : QStringLiteral("nothing")));
    checks.typesInto(qobject_cast<QLineEdit*>(focus));
    // The space bar and Enter press the button or the sign that has the focus.
    const bool pressing = k.code == Qt::Key_Space || k.code == Qt::Key_Return || k.code == Qt::Key_Enter;
    const bool press = pressing && (qobject_cast<QAbstractButton*>(focus) || qobject_cast<jeu::ClickLabel*>(focus)) &&
                       focus->isVisible();
    key(k.code, k.mods, QString::fromLatin1(k.text));
    checks.expectClicks(press ? std::vector<QObject*>{focus} : std::vector<QObject*>{});
}

void Generator::otherButtonClick()
{
    QWidget* w = anyControl();
    const QPoint p = chance(70) ? centreOf(w) : pointIn(w);
    const Qt::MouseButton button = chance(70) ? Qt::RightButton : Qt::MiddleButton;
    describe(QStringLiteral("%1 click %2 at %3,%4")
                 .arg(button == Qt::RightButton ? QStringLiteral("right") : QStringLiteral("middle"),
                      w->objectName()).arg(p.x()).arg(p.y()));
    auto* box = qobject_cast<QLineEdit*>(form.childAt(p));
    // A middle click pastes the selection where the platform keeps one.
    if (button == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection())
        checks.typesInto(box);
    mouse(QEvent::MouseButtonPress, p, 1000, button);
    mouse(QEvent::MouseButtonRelease, p, 50, button);
    // Only the left button clicks.
    checks.expectClicks({});
    // The right button opens a box's menu of edits, and no other.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) {
        if (button == Qt::RightButton && box && box->isVisible())
            checks.fail(box->objectName() + QStringLiteral(" opened no menu"));
        return;
    }
    ++reached.menus;
    if (!box)
        checks.fail(QStringLiteral("a menu opened over ") + w->objectName());
    // Now and then one of its edits, then the menu closed as Esc closes it.
    QList<QAction*> edits;
    for (QAction* a : menu->actions())
        if (a->isEnabled() && !a->isSeparator() && !a->menu())
            edits << a;
    if (!edits.isEmpty() && chance(50)) {
        QAction* edit = edits[static_cast<qsizetype>(below(static_cast<std::uint64_t>(edits.size())))];
        describe(event() + QStringLiteral(", then ") + edit->text());
        checks.typesInto(box);
        edit->trigger();
    }
    if (menu->isVisible())
        QTest::keyClick(menu, Qt::Key_Escape);
    if (QApplication::activePopupWidget())
        checks.fail(QStringLiteral("the menu did not close"));
}

void Generator::editAccessibly(QLineEdit* box)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
    QAccessibleEditableTextInterface* edit = iface ? iface->editableTextInterface() : nullptr;
    if (!edit) {
        checks.fail(box->objectName() + QStringLiteral(" has no editable text interface"));
        return;
    }
    const QString before = box->text();
    const QString text = answerFor(box);
    const int length = static_cast<int>(before.size());
    // Offsets within the text mostly, and now and then beyond it, which change nothing.
    const auto offset = [&] { return static_cast<int>(below(static_cast<std::uint64_t>(length) + (chance(10) ? 3 : 1))); };
    int from = offset(), to = offset();
    if (from > to && chance(80))
        std::swap(from, to);
    const bool inRange = from <= to && to <= length;
    QString expected = before;
    checks.typesInto(box);
    switch (below(4)) {
    case 0:
        describe(QStringLiteral("set \"%1\" as the text of %2 by its accessible interface").arg(text, box->objectName()));
        iface->setText(QAccessible::Value, text);
        expected = text;
        break;
    case 1:
        describe(QStringLiteral("insert \"%1\" at %2 in %3 by its accessible interface").arg(text).arg(from).arg(box->objectName()));
        edit->insertText(from, text);
        if (from <= length)
            expected.insert(from, text);
        break;
    case 2:
        describe(QStringLiteral("delete %1 to %2 in %3 by its accessible interface").arg(from).arg(to).arg(box->objectName()));
        edit->deleteText(from, to);
        if (inRange)
            expected.remove(from, to - from);
        break;
    default:
        describe(QStringLiteral("replace %1 to %2 by \"%3\" in %4 by its accessible interface")
                     .arg(from).arg(to).arg(text, box->objectName()));
        edit->replaceText(from, to, text);
        if (inRange)
            expected.replace(from, to - from, text);
        break;
    }
    if (box->text() != expected)
        checks.fail(QStringLiteral("%1 holds \"%2\", not \"%3\"").arg(box->objectName(), box->text(), expected));
    checks.expectClicks({});
    ++reached.accessibleEdits;
}

QWidget* Generator::anyPressable()
{
    Ui::TForm1& u = *form.ui;
    // The exercise's controls come up more often, as in anyControl.
    QWidget* const often[] = {u.sg1, u.sg2, u.valid};
    QWidget* const all[] = {u.demarrer, u.sg1, u.sg2, u.valid, u.Button1, u.Button2, u.Button3, u.Button4, u.Button5};
    if (chance(50))
        return often[below(std::size(often))];
    return all[below(std::size(all))];
}

bool Generator::pressAccessibly(QWidget* control)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
    QAccessibleActionInterface* action = iface ? iface->actionInterface() : nullptr;
    if (!action) {
        checks.fail(control->objectName() + QStringLiteral(" has no action interface"));
        return false;
    }
    action->doAction(QAccessibleActionInterface::pressAction());
    return true;
}

void Generator::pressAccessibly()
{
    QWidget* control = anyPressable();
    describe(QStringLiteral("press %1 by its accessible interface").arg(control->objectName()));
    // Where a click could reach it, the press clicks it.
    const bool reaches = control->isVisible() && control->isEnabled();
    if (!pressAccessibly(control))
        return;
    // From the event loop, as a click comes.
    checks.expectClicks({});
    QCoreApplication::processEvents();
    checks.expectClicks(reaches ? std::vector<QObject*>{control} : std::vector<QObject*>{});
    ++reached.accessiblePresses;
}

void Generator::resizeWindow()
{
    const QSize size = chance(50) ? designedSize
                                  : QSize(200 + static_cast<int>(below(1000)), 150 + static_cast<int>(below(800)));
    describe(QStringLiteral("resize the window to %1 x %2").arg(size.width()).arg(size.height()));
    std::vector<QRect> before;
    const auto controls = form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (const QWidget* w : controls)
        before.push_back(w->geometry());
    form.resize(size);
    QCoreApplication::processEvents();
    if (form.size() != size)
        checks.fail(QStringLiteral("the window is %1 x %2").arg(form.width()).arg(form.height()));
    for (qsizetype i = 0; i < controls.size(); ++i)
        if (controls[i]->geometry() != before[static_cast<std::size_t>(i)])
            checks.fail(controls[i]->objectName() + QStringLiteral(" moved with the window's size"));
    checks.expectClicks({});
    ++reached.resizes;
}

void Generator::oneEvent()
{
    checks.beginEvent();
    if (model.timerRunning)
        model.lastRemaining = form.Timer1.remainingTime();
    // Now and then the real boxes, closed from a timer.
    const bool real = chance(3);
    if (real)
        realBoxes();
    const auto roll = below(1000);
    if (roll < 340) {
        QWidget* w = anyControl();
        clickAt(chance(70) ? centreOf(w) : pointIn(w), w->objectName().toLatin1().constData());
    } else if (roll < 390) {
        clickAt(emptyPoint(), "the empty window");
    } else if (roll < 420) {
        // Pressed on one control, released elsewhere.
        const QPoint from = pointIn(anyControl());
        const QPoint to = chance(50) ? pointIn(anyControl()) : emptyPoint();
        describe(QStringLiteral("drag from %1,%2 to %3,%4").arg(from.x()).arg(from.y()).arg(to.x()).arg(to.y()));
        // The control pressed takes the release, and clicks if it ends
        // on it, even where another control overlaps it ("x" and ":"
        // share a row of pixels).
        QObject* target = clickable(from);
        const bool same = target && static_cast<QWidget*>(target)->geometry().contains(to);
        mouse(QEvent::MouseButtonPress, from, 1000);
        mouse(QEvent::MouseButtonRelease, to, 50);
        checks.expectClicks(same ? std::vector<QObject*>{target} : std::vector<QObject*>{});
        ++reached.drags;
    } else if (roll < 440) {
        QWidget* w = anyControl();
        const QPoint p = centreOf(w);
        describe(QStringLiteral("double click %1").arg(w->objectName()));
        QObject* target = clickable(p);
        mouse(QEvent::MouseButtonPress, p, 1000);
        mouse(QEvent::MouseButtonRelease, p, doubleClickMs / 4);
        mouse(QEvent::MouseButtonPress, p, doubleClickMs / 4);
        mouse(QEvent::MouseButtonRelease, p, doubleClickMs / 4);
        // A box takes a third press soon after a double click as a triple
        // click, until a timer of its own runs out in real time: make one
        // now and then, and wait for that timer, so that the run replays.
        if (qobject_cast<QLineEdit*>(form.childAt(p))) {
            if (chance(30)) {
                mouse(QEvent::MouseButtonPress, p, doubleClickMs / 4);
                mouse(QEvent::MouseButtonRelease, p, doubleClickMs / 4);
            }
            QTest::qWait(doubleClickMs + 2);
        }
        // The first click reaches the control; the second reaches
        // whatever the first has left under the pointer.
        const auto& clicked = checks.clicks();
        if (!target ? !clicked.empty() : (clicked.empty() || clicked.front() != target || clicked.size() > 2))
            checks.fail(QStringLiteral("%1 clicks reported for a double click").arg(clicked.size()));
        ++reached.doubleClicks;
    } else if (roll < 460) {
        otherButtonClick();
        ++reached.otherButtons;
    } else if (roll < 780) {
        typeInto(anyBox());
    } else if (roll < 900) {
        pressKey();
    } else if (roll < 925) {
        pressAccessibly();
    } else if (roll < 955) {
        editAccessibly(anyBox());
    } else if (roll < 960) {
        resizeWindow();
    } else if (form.Timer1.isActive()) {
        describe(QStringLiteral("the reminder's time runs out"));
        tick();
    } else {
        describe(QStringLiteral("click Apparition"));
        clickAt(centreOf(form.ui->Button4), "Button4");
    }
    if (real) {
        recordBoxes();
        // The box gave the focus back to the window, as a desktop does.
        if (!checks.closedByQuit)
            activate();
    }
    if (checks.closedByQuit) {
        // The program would end here; the run opens the window again.
        checks.closedByQuit = false;
        ++reached.quits;
        form.show();
        activate();
    }
    checks.endEvent();
    checks.checkWindow();
}

bool Generator::quitForReal()
{
    checks.beginEvent();
    describe(QStringLiteral("click Quitter in the program's event loop"));
    // As the program runs: the loop ends when its window closes.
    QGuiApplication::setQuitOnLastWindowClosed(true);
    QTimer::singleShot(0, &form, [this] { clickAt(centreOf(form.ui->Button5), "Button5"); });
    QTimer stuck;
    stuck.setSingleShot(true);
    QObject::connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    stuck.start(30000);
    const int status = QApplication::exec();
    stuck.stop();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    checks.expectClicks({form.ui->Button5});
    checks.endEvent();
    if (status != 0 || form.isVisible())
        checks.fail(QStringLiteral("\"Quitter\" did not end the program's event loop"));
    return status == 0 && !form.isVisible();
}

}  // namespace monkey
