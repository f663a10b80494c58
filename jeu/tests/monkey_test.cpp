// A long seeded run of random clicks, typing and ticks on the real window,
// with the window checked after every event against a model of its own.
//
//   KALMENO_MONKEY_EVENTS  number of events (100000 when unset)
//   KALMENO_MONKEY_SEED    seed of the run (a fixed one when unset, so that
//                          the test suite runs the same events every time)
//
// A failure names the seed and the event, so that the run can be replayed.
#include "Application.h"
#include "MessageBox.h"
#include "draws.h"
#include "exercise.h"
#include "support.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QTimerEvent>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <random>
#include <unistd.h>

namespace {

using exercise::Op;

// ---------------------------------------------------------------------------
// What the window must do, worked out here from first principles rather than
// from the engine's own tables.

std::optional<Op> opFromSign(const QString& sign)
{
    // The signs are matched with the blanks around them, as the labels show them; any other text
    // gives no operation, and afterNewExercise then reports the expression.
    if (sign == QStringLiteral(" + ")) return Op::add;
    if (sign == QStringLiteral(" - ")) return Op::sub;
    if (sign == QStringLiteral(" x ")) return Op::mul;
    if (sign == QStringLiteral(" : ")) return Op::div;
    return std::nullopt;
}

// The sign a pupil types into the middle box of the first line: the bare letter x or colon, with
// no blanks.
QChar typedSign(Op op)
{
    switch (op) {
    case Op::add: return u'+';
    case Op::sub: return u'-';
    case Op::mul: return u'x';
    case Op::div: return u':';
    }
    return {};
}

// x op y when it is a whole number (an exact division); nothing otherwise.
std::optional<long long> exact(long long x, Op op, long long y)
{
    // Division gives a value only when y divides x: exact(12, div, 4) is 3, while exact(12, div,
    // 5) and exact(12, div, 0) give nothing.
    switch (op) {
    case Op::add: return x + y;
    case Op::sub: return x - y;
    case Op::mul: return x * y;
    case Op::div:
        // The zero test comes first so that x % y never runs with a zero divisor.
        if (y == 0 || x % y != 0)
            return std::nullopt;
        return x / y;
    }
    return std::nullopt;
}

// An empty value is not positive, so a division that does not come out fails this test too.
bool positive(std::optional<long long> v) { return v && *v > 0; }

// The calculator's conversion, restated: leading spaces, then a signed
// decimal within 32 bits, or a hexadecimal prefix and at most 8 significant
// digits in two's complement.
std::optional<std::int32_t> convert(const QString& text)
{
    // Group 1 is the sign and group 2 the decimal digits; group 3 holds hexadecimal digits after
    // $, x, X, 0x or 0X. No sign may precede a prefix, and \z ends the match at the very end, so a
    // trailing blank or line end is refused.
    static const QRegularExpression form(
        QStringLiteral("^ *(?:([+-]?)([0-9]+)|(?:\\$|x|X|0x|0X)([0-9A-Fa-f]+))\\z"));
    const auto m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    if (m.capturedLength(2) > 0) {
        QString digits = m.captured(2);
        // Leading zeros are dropped but one is kept, so "  00" becomes "0" and converts to 0.
        while (digits.size() > 1 && digits.front() == u'0')
            digits.remove(0, 1);
        // More than 10 significant digits cannot fit 32 bits, and the cut keeps toLongLong within
        // its own range: 11 digits are refused here, while "2147483648" passes to the range test
        // below.
        if (digits.size() > 10)
            return std::nullopt;
        long long v = digits.toLongLong();
        if (m.captured(1) == QStringLiteral("-"))
            v = -v;
        // The range includes INT32_MIN: "-2147483648" converts, "2147483648" and "-2147483649" do
        // not.
        if (v < INT32_MIN || v > INT32_MAX)
            return std::nullopt;
        return static_cast<std::int32_t>(v);
    }
    QString digits = m.captured(3);
    while (digits.size() > 1 && digits.front() == u'0')
        digits.remove(0, 1);
    // Up to 8 digits are read unsigned and cast: "$FFFFFFFF" becomes -1 and "$80000000" INT32_MIN;
    // "$100000000" has 9 digits and is refused, while "$000000001" strips to 1.
    if (digits.size() > 8)
        return std::nullopt;
    return static_cast<std::int32_t>(digits.toUInt(nullptr, 16));
}

// left brackets the first two numbers, (a op1 b) op2 c; right brackets the last two, a op1 (b op2
// c).
enum class Parens { none, left, right };

// refusal is the exact message box text expected when the choice is refused; it is empty when
// accepted.
struct Choice {
    bool accepted;
    QString refusal;
};

// Which operation may come first: the one in parentheses; else the one of
// higher priority (x and : over + and -); between equals, the left one, and
// the right one too when doing it first gives the same exact value through
// positive whole intermediate results.
Choice mayStartWith(int side, Parens parens, long long a, Op op1, long long b, Op op2, long long c)
{
    const QString other = QStringLiteral("Non, il faut commencer par l'autre opération.");
    // The comparison of two booleans accepts only side 1 with left parentheses and side 2 with
    // right ones.
    if (parens != Parens::none)
        return {(parens == Parens::left) == (side == 1), other};
    const auto level = [](Op op) { return op == Op::mul || op == Op::div ? 2 : 1; };
    // For 3 + 4 x 5 the levels are 1 and 2, so side 2 is accepted and side 1 refused.
    if (level(op1) != level(op2))
        return {(level(op1) > level(op2)) == (side == 1), other};
    // Between equal levels the left operation is always accepted.
    if (side == 1)
        return {true, {}};
    // 10 - 4 + 2 gives 8 left first and 10 - 6 = 4 right first, so side 2 is refused; 10 + 4 - 2
    // gives 12 both ways through 2, so it is accepted; 10 + 2 - 4 also gives 8 both ways, but its
    // inner result is -2, so the addition message is expected.
    const auto leftFirst = [&]() -> std::optional<long long> {
        const auto first = exact(a, op1, b);
        return first ? exact(*first, op2, c) : std::nullopt;
    }();
    const auto inner = exact(b, op2, c);
    const auto rightFirst = inner ? exact(a, op1, *inner) : std::nullopt;
    if (!leftFirst || !rightFirst || *leftFirst != *rightFirst)
        return {false, other};
    if (!positive(inner) || !positive(rightFirst))
        return {false, QStringLiteral("Commencez plutôt par l'addition...")};
    return {true, {}};
}

// ---------------------------------------------------------------------------
// The run.

struct Config {
    // How many events the run sends.
    long events;
    // The seed of both random streams of the run.
    std::uint64_t seed;
};

Config config()
{
    Config c{100000, 0};
    // QByteArray::toLong gives 0 for text that is not a number, so such a value runs no events and
    // skips the coverage checks.
    if (const QByteArray e = qgetenv("KALMENO_MONKEY_EVENTS"); !e.isEmpty())
        c.events = e.toLong();
    // Likewise a seed that does not read as a number becomes 0.
    if (const QByteArray s = qgetenv("KALMENO_MONKEY_SEED"); !s.isEmpty())
        c.seed = s.toULongLong();
    else
        c.seed = 20261216;
    return c;
}

// Read by the crash handler: a crash names the event that caused it too.
volatile std::sig_atomic_t crashEvent = -1;
// Set once in SetUp, before the handler is installed.
std::uint64_t crashSeed = 0;

void writeNumber(unsigned long long n)
{
    char digits[24];
    int i = sizeof digits;
    do digits[--i] = static_cast<char>('0' + n % 10); while ((n /= 10) && i > 0);
    // Writes straight to descriptor 2, as write may be called from a signal handler; its result is
    // not used.
    [[maybe_unused]] auto r = write(2, digits + i, sizeof digits - i);
}

// Only write and static arrays are used before the signal is raised again with its default action,
// so the process still ends by that signal after the report.
extern "C" void onCrash(int sig)
{
    static const char what[] = "\nmonkey: crashed at seed ";
    [[maybe_unused]] auto r = write(2, what, sizeof what - 1);
    writeNumber(crashSeed);
    static const char event[] = ", event ";
    r = write(2, event, sizeof event - 1);
    writeNumber(static_cast<unsigned long long>(crashEvent));
    r = write(2, "\n", 1);
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

// Only where nobody handles the signal yet: a sanitizer's own report comes first.
void nameTheEventOnCrash()
{
    // The signals a crash raises; sigaction with a null new action only reads the handler in
    // place.
    for (const int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
        struct sigaction old {};
        sigaction(sig, nullptr, &old);
        // Only a default action is replaced, so an ignored signal or one a sanitizer already
        // handles keeps its handler.
        if (old.sa_handler == SIG_DFL)
            std::signal(sig, onCrash);
    }
}

// none lasts until the first "Nouveau calcul"; choosing waits for a sign click; line1 follows an
// accepted sign, line2 a right first line and done the "Bravo !". No shown step returns to none.
enum class Stage { none, choosing, line1, line2, done };

const char* stageName(Stage s)
{
    switch (s) {
    case Stage::none: return "no exercise";
    case Stage::choosing: return "choosing";
    case Stage::line1: return "first line";
    case Stage::line2: return "second line";
    case Stage::done: return "done";
    }
    return "?";
}

class Monkey : public WindowTest {
protected:
    // rng drives the events and draws the exercises; both come from the one seed, draws mixed with
    // a constant so that its stream differs from rng's.
    void SetUp() override
    {
        WindowTest::SetUp();
        cfg = config();
        rng.seed(cfg.seed);
        draws.seed(cfg.seed ^ 0x9e3779b97f4a7c15ull);
        crashSeed = cfg.seed;
        // After crashSeed is stored, so a crash from here on names the right seed.
        nameTheEventOnCrash();
        std::printf("monkey: seed %llu, %ld events\n", static_cast<unsigned long long>(cfg.seed), cfg.events);
        // Flushed at once, so the seed is printed even if the run then crashes.
        std::fflush(stdout);

        // The exercises come from the run's own seed, so that it replays.
        exercise::setDrawSource([this](int lo, int hi) {
            // Maps a draw into lo..hi inclusive: for 1..9 there are 9 values, draws() % 9 gives 0
            // to 8, plus 1.
            return lo + static_cast<int>(draws() % static_cast<std::uint64_t>(hi - lo + 1));
        });
        // Every box is closed as it opens; now and then the reminder's time
        // runs out while one is open.
        jeu::setMessageShower([this](const QString& text) {
            messages.push_back(text);
            // A tick here lands inside the handler that raised the box, as if the reminder ran out
            // while the box was open.
            tickInBox();
        });
        jeu::setErrorReporter([this](const QString& text) {
            errors.push_back(text);
            tickInBox();
        });
        // The form exists since WindowTest::SetUp, so these slots come after the window's own and,
        // in Qt's connection order, run after them.
        watchHandlers();
        activate();
        window = form().windowHandle();
        ASSERT_NE(window, nullptr);
        // The model starts from what res shows, so later checks compare against it.
        res = ui().res->text();
    }

    // Each handler's effect is checked as it ends: these run after the
    // window's own connections.
    void watchHandlers()
    {
        // Records the click for expectClicks and counts it by object name for the coverage checks
        // at the end, then runs the check.
        const auto watch = [this](QAbstractButton* button, void (Monkey::*check)()) {
            QObject::connect(button, &QAbstractButton::clicked, &form(), [this, button, check] {
                clicked.push_back(button);
                ++counts[button->objectName().toStdString()];
                (this->*check)();
            });
        };
        watch(ui().demarrer, &Monkey::afterNewExercise);
        watch(ui().valid, &Monkey::afterValid);
        watch(ui().Button1, &Monkey::afterTimes);
        watch(ui().Button2, &Monkey::afterDivide);
        watch(ui().Button3, &Monkey::afterEquals);
        watch(ui().Button4, &Monkey::afterApparition);
        watch(ui().Button5, &Monkey::afterQuit);
        for (const int side : {1, 2}) {
            jeu::ClickLabel* sign = side == 1 ? ui().sg1 : ui().sg2;
            QObject::connect(sign, &jeu::ClickLabel::clicked, &form(), [this, sign, side] {
                clicked.push_back(sign);
                ++counts[sign->objectName().toStdString()];
                afterSign(side);
            });
        }
        // Runs after the window's own timeout slot, so afterTick sees what that slot left.
        QObject::connect(&form().Timer1, &QTimer::timeout, &form(), [this] { afterTick(); });
    }

    // --- what each handler must have done -----------------------------------

    void fail(const QString& what)
    {
        // Only the first failure is kept, so the report names the earliest mismatch.
        if (failure.isEmpty())
            failure = what;
    }

    // The boxes shown since the last look: exactly `expected`.
    void expectBoxes(std::vector<QString>& shown, std::size_t& seen, const std::vector<QString>& expected,
                     const char* kind)
    {
        // Only the boxes after seen are judged, and seen then moves to the end, so a box a handler
        // expected is not judged again by checkWindow, which expects none.
        const std::vector<QString> got(shown.begin() + static_cast<std::ptrdiff_t>(seen), shown.end());
        seen = shown.size();
        // Count, order and text all matter: two equal boxes where one is expected fail.
        if (got != expected) {
            QString list;
            for (const QString& t : got)
                list += QStringLiteral(" \"") + t + u'"';
            QString want;
            for (const QString& t : expected)
                want += QStringLiteral(" \"") + t + u'"';
            fail(QStringLiteral("%1 boxes: got%2, expected%3").arg(QString::fromLatin1(kind), list, want));
        }
    }
    void expectMessages(const std::vector<QString>& expected) { expectBoxes(messages, messagesSeen, expected, "message"); }
    void expectErrors(const std::vector<QString>& expected) { expectBoxes(errors, errorsSeen, expected, "error"); }

    void afterNewExercise()
    {
        expectMessages({});
        Ui::TForm1& u = ui();
        QString t[5] = {u.nb1->text(), u.sg1->text(), u.nb2->text(), u.sg2->text(), u.nb3->text()};
        for (int i = 0; i < 5; ++i)
            shownTexts[i] = t[i];
        // nb1 opening with "(" means left; else nb2 opening with "(" means right.
        parens = t[0].startsWith(u'(') ? Parens::left : t[2].startsWith(u'(') ? Parens::right : Parens::none;
        // "(12", " + ", "3)", " x ", "4" is left and closed: nb2 ends with ")" and nb3 does not.
        const bool closed = parens == Parens::left   ? t[2].endsWith(u')') && !t[4].endsWith(u')')
                            : parens == Parens::right ? t[4].endsWith(u')') && !t[2].endsWith(u')')
                                                      : !t[2].endsWith(u')') && !t[4].endsWith(u')');
        if (!closed)
            fail(QStringLiteral("unbalanced parentheses in ") + t[0] + t[1] + t[2] + t[3] + t[4]);
        // Parentheses are removed before parsing; a text that is not a positive whole number
        // becomes -1, which fails below.
        const auto number = [](QString s) {
            s.remove(u'(').remove(u')');
            bool ok = false;
            const long long v = s.toLongLong(&ok);
            return ok && v > 0 ? v : -1;
        };
        a = number(t[0]);
        b = number(t[2]);
        c = number(t[4]);
        const auto o1 = opFromSign(t[1]);
        const auto o2 = opFromSign(t[3]);
        if (a < 0 || b < 0 || c < 0 || !o1 || !o2) {
            fail(QStringLiteral("the expression reads ") + t[0] + t[1] + t[2] + t[3] + t[4]);
            // The model's stage stays as it was, since no exercise could be read.
            return;
        }
        op1 = *o1;
        op2 = *o2;

        // One line, each label starting where the previous one ends.
        QLabel* labels[] = {u.nb1, u.sg1, u.nb2, u.sg2, u.nb3};
        // The first label starts at x 104, each next one where the previous ends; signs stand at y
        // 80 and numbers at 84, each at its size hint.
        int left = 104;
        for (QLabel* l : labels) {
            if (l->x() != left || l->size() != l->sizeHint() || l->y() != (l == u.sg1 || l == u.sg2 ? 80 : 84))
                fail(l->objectName() + QStringLiteral(" is not placed end to end"));
            left = l->x() + l->width();
        }

        // The engine holds what the window shows.
        const auto& s = exercise::state;
        if (s.a != a || s.b != b || s.c != c || s.op[1] != op1 || s.op[2] != op2 || !s.awaiting)
            fail(QStringLiteral("the engine holds %1 %2 %3, the window shows %4 %5 %6")
                     .arg(s.a).arg(s.b).arg(s.c).arg(a).arg(b).arg(c));
        // kind is taken from the engine, not worked out; checkWindow then requires it to stay the
        // same.
        kind = s.kind;

        // Every exercise can be solved in positive whole numbers, in each
        // order that is accepted.
        bool some = false;
        // For 12 : 4 x 2, side 1 gives 3, then 3 x 2 = 6, both positive; a side refused by
        // mayStartWith is not tried.
        for (const int side : {1, 2}) {
            if (!mayStartWith(side, parens, a, op1, b, op2, c).accepted)
                continue;
            some = true;
            const auto first = side == 1 ? exact(a, op1, b) : exact(b, op2, c);
            const auto last = !first ? std::nullopt : side == 1 ? exact(*first, op2, c) : exact(a, op1, *first);
            if (!positive(first) || !positive(last))
                fail(QStringLiteral("side %1 of %2 does not work out in positive whole numbers")
                         .arg(side).arg(t[0] + t[1] + t[2] + t[3] + t[4]));
        }
        if (!some)
            fail(QStringLiteral("no side may start ") + t[0] + t[1] + t[2] + t[3] + t[4]);

        for (QLineEdit* box : {u.fn1, u.fn2, u.fn3, u.fn4})
            if (!box->text().isEmpty())
                fail(box->objectName() + QStringLiteral(" was not emptied"));
        // The stage moves on even when a check above failed, as fail stops nothing.
        stage = Stage::choosing;
        ++exercises;
    }

    void afterSign(int side)
    {
        // Outside choosing a sign click shows no box and changes nothing.
        if (stage != Stage::choosing) {
            expectMessages({});
            return;
        }
        const Choice choice = mayStartWith(side, parens, a, op1, b, op2, c);
        if (!choice.accepted) {
            // A refused choice keeps the stage at choosing, so another sign may be tried.
            expectMessages({choice.refusal});
            ++refusedChoices;
            return;
        }
        expectMessages({});
        stage = Stage::line1;
        which = side;
        ++acceptedChoices;
        // fn4 is checked later, when the first line is right.
        for (QLineEdit* box : {ui().fn1, ui().fn2, ui().fn3})
            if (!box->text().isEmpty())
                fail(box->objectName() + QStringLiteral(" was not emptied"));
    }

    // What the first line must read, box by box, and what the second must.
    QString line1Answer(int box) const
    {
        // For 3 + 4 x 5 with which 2 the boxes read "3", "+" and "20"; for (3 + 4) x 5 with which
        // 1, "7", "x" and "5". The dereference relies on the side's exact value, which
        // afterNewExercise checked.
        if (which == 1)
            return box == 0 ? QString::number(*exact(a, op1, b)) : box == 1 ? QString(typedSign(op2)) : QString::number(c);
        return box == 0 ? QString::number(a) : box == 1 ? QString(typedSign(op1)) : QString::number(*exact(b, op2, c));
    }
    // a or c already holds the first result and which names the operation left: 3 + 4 x 5 reaches
    // c = 20, which = 1, so the answer is 3 + 20 = 23.
    QString line2Answer() const { return QString::number(*exact(a, which == 1 ? op1 : op2, c)); }

    void afterValid()
    {
        Ui::TForm1& u = ui();
        if (stage == Stage::line1) {
            const bool right = u.fn1->text() == line1Answer(0) && u.fn2->text() == line1Answer(1) &&
                               u.fn3->text() == line1Answer(2);
            if (!right) {
                // The expected texts depend on the side and are compared character for character,
                // spacing included.
                expectMessages({which == 1 ? QStringLiteral("Non, le calcul que vous avez écrit n'est pas correct...")
                                           : QStringLiteral("Non,le calcul que vous avez écrit n'est pas le bon...")});
                ++wrongLines;
                return;
            }
            expectMessages({});
            if (which == 1) {
                // The first result is folded into a or c, and which switches to the other
                // operation, as the engine's own which must.
                a = *exact(a, op1, b);
                which = 2;
            } else {
                c = *exact(b, op2, c);
                which = 1;
            }
            stage = Stage::line2;
            ++rightLines;
            if (!u.fn4->text().isEmpty())
                fail(QStringLiteral("fn4 was not emptied"));
        } else if (stage == Stage::line2) {
            // A wrong result stays in line2, so the pupil can try again.
            if (u.fn4->text() == line2Answer()) {
                expectMessages({QStringLiteral("Bravo !")});
                stage = Stage::done;
                ++bravos;
            } else {
                expectMessages({QStringLiteral("Non, refaites votre calcul...")});
                ++wrongResults;
            }
        } else {
            // Outside line1 and line2 "Valider" is expected hidden, so a click on it is itself a
            // failure.
            fail(QStringLiteral("\"Valider\" was clicked in stage %1").arg(QString::fromLatin1(stageName(stage))));
        }
    }

    // The model's operation starts as addition and changes only here; checkWindow compares it with
    // jeu::calcOp after each event.
    void afterTimes() { calc = Op::mul; }
    void afterDivide() { calc = Op::div; }

    void afterEquals()
    {
        const QString left = ui().in1->text();
        const QString right = ui().in2->text();
        // With either box empty nothing is shown and res keeps its text.
        if (left.isEmpty() || right.isEmpty()) {
            expectErrors({});
        } else if (const auto y = convert(right); !y) {
            expectErrors({u'\'' + right + QStringLiteral("' is not a valid integer value.")});
            ++calcErrors;
        } else if (const auto x = convert(left); !x) {
            expectErrors({u'\'' + left + QStringLiteral("' is not a valid integer value.")});
            ++calcErrors;
        } else if (calc == Op::div && *y == 0) {
            expectErrors({QStringLiteral("Division by zero.")});
            ++divisionsByZero;
        } else {
            expectErrors({});
            const long long l = *x, r = *y;
            // Worked in long long: 2147483647 x 2147483647 keeps its full product, and division
            // truncates toward zero, so -7 : 2 is -3.
            const long long v = calc == Op::add ? l + r : calc == Op::sub ? l - r : calc == Op::mul ? l * r : l / r;
            res = QString::number(v);
            ++results;
            if (ui().res->size() != ui().res->sizeHint())
                fail(QStringLiteral("res is not sized to its text"));
        }
        // Checked in every branch: after an error res must still show the last result.
        if (ui().res->text() != res)
            fail(QStringLiteral("res shows \"") + ui().res->text() + QStringLiteral("\" for \"") + left + QStringLiteral("\" and \"") + right + QStringLiteral("\", not \"") + res +
                 u'"');
    }

    void afterApparition()
    {
        QTimer& timer = form().Timer1;
        if (!timer.isActive() || ui().Label5->isHidden())
            fail(QStringLiteral("\"Apparition\" did not show the reminder and run its timer"));
        // A second click within the countdown must not restart it.
        if (timerRunning && timer.remainingTime() > lastRemaining)
            fail(QStringLiteral("\"Apparition\" restarted the countdown: %1 ms left, was %2")
                     .arg(timer.remainingTime()).arg(lastRemaining));
        timerRunning = true;
        lastRemaining = timer.remainingTime();
    }

    void afterQuit()
    {
        // The window must be hidden; the flag makes oneEvent count the quit and reopen it.
        if (form().isVisible())
            fail(QStringLiteral("\"Quitter\" left the window open"));
        closedByQuit = true;
    }

    void afterTick()
    {
        // The tick must stop the timer and hide the reminder.
        if (form().Timer1.isActive() || !ui().Label5->isHidden())
            fail(QStringLiteral("the tick left the reminder on screen"));
        timerRunning = false;
        ++ticks;
    }

    // --- after each event -----------------------------------------------------

    void checkWindow()
    {
        Ui::TForm1& u = ui();
        // Any box not taken by a handler's check makes the event fail here.
        expectMessages({});
        expectErrors({});
        if (!form().isVisible())
            fail(QStringLiteral("the window is not on screen"));
        // A hidden widget with the focus would take typed keys without showing them.
        if (const QWidget* focus = form().focusWidget(); focus && focus != &form() && focus->isHidden())
            fail(focus->objectName() + QStringLiteral(" is hidden and holds the keyboard focus"));

        // The visible lines are those of the stage, and "Valider" stands where the stage says.
        const bool shown[] = {!u.consigne->isHidden(), !u.Label1->isHidden(), !u.fn1->isHidden(),
                              !u.fn2->isHidden(),      !u.fn3->isHidden(),    !u.valid->isHidden(),
                              !u.Label2->isHidden(),   !u.fn4->isHidden()};
        const bool line1 = stage == Stage::line1 || stage == Stage::line2 || stage == Stage::done;
        const bool line2 = stage == Stage::line2 || stage == Stage::done;
        const bool valid = stage == Stage::line1 || stage == Stage::line2;
        // consigne shows only while choosing; Label1 and fn1 to fn3 from line1 on; valid in line1
        // and line2; Label2 and fn4 from line2 on; in none all are hidden.
        const bool expected[] = {stage == Stage::choosing, line1, line1, line1, line1, valid, line2, line2};
        for (int i = 0; i < 8; ++i)
            if (shown[i] != expected[i]) {
                static const char* const names[] = {"consigne", "Label1", "fn1", "fn2", "fn3", "valid", "Label2", "fn4"};
                fail(QStringLiteral("%1 is %2 in stage %3")
                         .arg(QString::fromLatin1(names[i]), shown[i] ? QStringLiteral("shown") : QStringLiteral("hidden"),
                              QString::fromLatin1(stageName(stage))));
            }
        // "Valider" stands at y 120 under the first line and 168 under the second.
        if (valid && u.valid->y() != (stage == Stage::line1 ? 120 : 168))
            fail(QStringLiteral("\"Valider\" stands at %1 in stage %2").arg(u.valid->y()).arg(stageName(stage)));

        // The engine is where the window is.
        const auto& s = exercise::state;
        if (stage == Stage::none) {
            // Before the first exercise the engine's kind must be 0 and nb1 empty.
            if (s.kind != 0 || !u.nb1->text().isEmpty())
                fail(QStringLiteral("an exercise exists before \"Nouveau calcul\""));
        } else {
            if (s.awaiting != (stage == Stage::choosing))
                fail(QStringLiteral("the engine is %1awaiting a choice in stage %2")
                         .arg(s.awaiting ? "" : "not ").arg(stageName(stage)));
            // which is compared only after a choice: while choosing, the model's which still holds
            // the last exercise's value.
            if (stage != Stage::choosing && s.which != which)
                fail(QStringLiteral("the engine expects operation %1, not %2").arg(s.which).arg(which));
            if (s.kind != kind || s.a != a || s.c != c)
                fail(QStringLiteral("the engine holds %1 and %2, expected %3 and %4").arg(s.a).arg(s.c).arg(a).arg(c));
            const QLabel* labels[] = {u.nb1, u.sg1, u.nb2, u.sg2, u.nb3};
            for (int i = 0; i < 5; ++i)
                if (labels[i]->text() != shownTexts[i])
                    fail(labels[i]->objectName() + QStringLiteral(" changed to ") + labels[i]->text());
        }

        if (u.res->text() != res)
            fail(QStringLiteral("res changed to \"") + u.res->text() + QStringLiteral("\" outside \"=\""));
        if (jeu::calcOp != calc)
            fail(QStringLiteral("the calculator's operation changed outside \"x\" and \":\""));

        // The reminder is on screen exactly while its timer runs.
        const bool reminder = !u.Label5->isHidden();
        // The label, the timer and the model's timerRunning must all agree.
        if (reminder != form().Timer1.isActive() || reminder != timerRunning)
            fail(QStringLiteral("the reminder is %1 with its timer %2")
                     .arg(reminder ? "shown" : "hidden", form().Timer1.isActive() ? "running" : "stopped"));
    }

    // --- the events -------------------------------------------------------------

    std::uint64_t below(std::uint64_t n) { return rng() % n; }
    // chance(10) holds for rolls 0 to 9 out of 0 to 99.
    bool chance(int percent) { return below(100) < static_cast<std::uint64_t>(percent); }

    // What the timer does when its interval runs out.
    void tick()
    {
        // Sends the timer's own timer event, so timeout fires at once, within this call, as when
        // its interval ends.
        QTimerEvent event(form().Timer1.timerId());
        QCoreApplication::sendEvent(&form().Timer1, &event);
    }

    void tickInBox()
    {
        // Only while the timer runs, since a stopped timer has no timer id to send.
        if (form().Timer1.isActive() && chance(10)) {
            ++ticksInBox;
            tick();
        }
    }

    QPoint centreOf(const QWidget* w) { return w->geometry().center(); }
    QPoint pointIn(const QWidget* w)
    {
        // A point drawn evenly inside the control's geometry.
        const QRect r = w->geometry();
        return {r.x() + static_cast<int>(below(static_cast<std::uint64_t>(r.width()))),
                r.y() + static_cast<int>(below(static_cast<std::uint64_t>(r.height())))};
    }
    QPoint emptyPoint()
    {
        // Draws points over the whole form until one lies on no child.
        for (;;) {
            const QPoint p(static_cast<int>(below(static_cast<std::uint64_t>(form().width()))),
                           static_cast<int>(below(static_cast<std::uint64_t>(form().height()))));
            if (!form().childAt(p))
                return p;
        }
    }

    // What a click at p reaches, if it is something that reports clicks.
    QObject* clickable(QPoint p)
    {
        // childAt gives the deepest widget under p; only buttons and ClickLabels report clicks, so
        // labels and line edits expect none.
        QWidget* w = form().childAt(p);
        if (qobject_cast<QAbstractButton*>(w) || qobject_cast<jeu::ClickLabel*>(w))
            return w;
        return nullptr;
    }

    void mouse(QEvent::Type type, QPoint p, int advance)
    {
        // 1000 ms before a press keeps separate clicks well apart in time, while the 50 ms steps
        // of a double click fall close together.
        stamp += advance;
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        // The event enters through the window as real input does, so press and release pairing and
        // focus follow Qt's usual path; the press carries the left button, the release none.
        qt_handleMouseEvent(window, p, window->mapToGlobal(p), buttons, Qt::LeftButton, type, Qt::NoModifier, stamp);
    }

    void clickAt(QPoint p, const char* what)
    {
        describe(QStringLiteral("click %1 at %2,%3").arg(QString::fromLatin1(what)).arg(p.x()).arg(p.y()));
        // Taken before the press, since the click may change what lies under the pointer.
        QObject* target = clickable(p);
        mouse(QEvent::MouseButtonPress, p, 1000);
        mouse(QEvent::MouseButtonRelease, p, 50);
        expectClicks(target ? std::vector<QObject*>{target} : std::vector<QObject*>{});
    }

    void expectClicks(const std::vector<QObject*>& expected)
    {
        if (clicked != expected) {
            const auto names = [](const std::vector<QObject*>& list) {
                QStringList n;
                for (const QObject* o : list)
                    n << o->objectName();
                return n.join(QStringLiteral(", "));
            };
            fail(QStringLiteral("clicks reported: [%1], expected: [%2]").arg(names(clicked), names(expected)));
        }
    }

    void key(Qt::Key code, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {})
    {
        // Goes to whatever widget of the window has the focus.
        qt_handleKeyEvent(window, QEvent::KeyPress, code, mods, text);
        qt_handleKeyEvent(window, QEvent::KeyRelease, code, mods, text);
    }

    // Types text key by key into whatever has the focus: a tab moves it on,
    // a blank on a button presses it.
    void typeKeys(const QString& text)
    {
        // ASCII maps to its key; the tab goes without text so that it moves the focus; any other
        // character goes as an unknown key carrying its text, which a line edit inserts.
        for (const QChar ch : text) {
            if (ch.unicode() < 0x80)
                key(QTest::asciiToKey(static_cast<char>(ch.unicode())), Qt::NoModifier, ch == u'\t' ? QString() : QString(ch));
            else
                key(Qt::Key_unknown, Qt::NoModifier, QString(ch));
        }
    }

    QString digits(int from, int to)
    {
        // Length from `from` to `to` inclusive; the digits may start with zeros.
        const int n = from + static_cast<int>(below(static_cast<std::uint64_t>(to - from + 1)));
        QString s;
        for (int i = 0; i < n; ++i)
            s += QChar(u'0' + static_cast<char16_t>(below(10)));
        return s;
    }

    QString randomText()
    {
        // Texts at convert's edges: 32-bit limits in decimal and with $, zeros, bare prefixes,
        // signs, words and symbols, blanks, empty text and texts outside ASCII.
        static const QString edges[] = {
            "2147483647", "2147483648", "-2147483648", "-2147483649", "$7FFFFFFF", "$80000000", "$FFFFFFFF",
            "$100000000", "$000000001", "0",  "-0", "$0", "  00", "00", "0x", "$", "x", "1.0", "1,5", "5 ", "+-5",
            "-$10", "65536", "-1", "65535", "4096", "\u0663", "\uFF13", "\u0969", "\u0660\u0661", "douze", "abc",
            "X", "*", "/", "\u00F7", "\u00D7", "+", "-", ":", " ", "   ", "", "\u00E9t\u00E9", "7\u00A0"};
        static const QString prefixes[] = {"$", "x", "X", "0x", "0X"};
        // Cases 0 to 5 each come one time in ten; 6 to 9 fall to the table of edges, four times in
        // ten.
        switch (below(10)) {
        case 0: return digits(1, 4);
        case 1: return (chance(50) ? QStringLiteral("-") : QStringLiteral("+")) + digits(1, 6);
        case 2: return QString(static_cast<qsizetype>(below(4)), u' ') + digits(1, 5) +
                       QString(static_cast<qsizetype>(below(2)), u' ');
        // Typed, the tab moves the focus on, so the digits after it go to the next control;
        // pasted, it stays in the text.
        case 3: return digits(1, 3) + u'\t' + digits(0, 3);
        case 4: {
            static const char hex[] = "0123456789abcdefABCDEF";
            QString s = prefixes[below(5)];
            const int n = 1 + static_cast<int>(below(10));
            for (int i = 0; i < n; ++i)
                s += QChar::fromLatin1(hex[below(sizeof hex - 1)]);
            // A minus before a prefix, which convert refuses.
            return chance(10) ? u'-' + s : s;
        }
        // 11 to 60 digits: too long for 32 bits unless enough of them are leading zeros.
        case 5: return digits(11, 60);
        default: return edges[below(std::size(edges))];
        }
    }

    // Mostly the right answer for an open box of the exercise, or a near miss.
    QString answerFor(QLineEdit* box)
    {
        QString right;
        if (stage == Stage::line1 && (box == ui().fn1 || box == ui().fn2 || box == ui().fn3))
            right = line1Answer(box == ui().fn1 ? 0 : box == ui().fn2 ? 1 : 2);
        else if (stage == Stage::line2 && box == ui().fn4)
            right = line2Answer();
        // Boxes with no right answer now, the calculator's included, and one time in ten the
        // others, get random text.
        if (right.isEmpty() || chance(10))
            return randomText();
        // Cases 0 to 2 are near misses, 3 in 20: a trailing blank, a leading zero, a plus or "X"
        // for "x"; the other 17 in 20 give the right answer.
        switch (below(20)) {
        case 0: return right + u' ';
        case 1: return u'0' + right;
        case 2: return right == QStringLiteral("x") ? QStringLiteral("X") : u'+' + right;
        default: return right;
        }
    }

    void typeInto(QLineEdit* box)
    {
        // Zero in all its spellings, for the division by zero.
        static const QString zeros[] = {"0", "-0", "+0", "$0", "  00", "0x0", "X00000000"};
        // in2 gets a zero one time in five, for ":"; the calculator boxes get random text and the
        // exercise's boxes an answer.
        const QString text = box == ui().in2 && chance(20) ? zeros[below(std::size(zeros))]
                             : box == ui().in1 || box == ui().in2 ? randomText()
                                                                  : answerFor(box);
        const QPoint p = pointIn(box);
        describe(QStringLiteral("type \"%1\" into %2").arg(text, box->objectName()));
        // The click puts the focus and the cursor in the box before typing.
        mouse(QEvent::MouseButtonPress, p, 1000);
        mouse(QEvent::MouseButtonRelease, p, 50);
        if (chance(85))
            key(Qt::Key_A, Qt::ControlModifier);  // so that the text replaces what was there
        // With an empty text, Backspace deletes the selection and so empties the box.
        if (text.isEmpty() && chance(50))
            key(Qt::Key_Backspace);
        if (chance(15)) {
            // Pasted, tabs and all, sometimes with the line end or the
            // terminating nul that other programs leave on copied text.
            static const QString tails[] = {"\n", "\r\n", "\t", QString(QChar(0))};
            // Three pastes in ten carry one of the tails.
            QGuiApplication::clipboard()->setText(chance(30) ? text + tails[below(std::size(tails))] : text);
            key(Qt::Key_V, Qt::ControlModifier);
        } else {
            typeKeys(text);
        }
    }

    QWidget* anyControl()
    {
        Ui::TForm1& u = ui();
        // The exercise's controls come up more often, so that its stages are all reached.
        QWidget* const often[] = {u.demarrer, u.sg1, u.sg2, u.sg1, u.sg2, u.valid, u.valid, u.valid, u.Button3};
        QWidget* const all[] = {u.nb1,    u.sg1,     u.nb2,  u.sg2, u.nb3,     u.consigne, u.Label1,
                                u.Label2, u.Bevel1,  u.res,  u.Label3, u.Bevel2, u.Label4,  u.Label5,
                                u.demarrer, u.fn1,   u.valid, u.fn2, u.fn3,    u.fn4,      u.in1,
                                u.Button1, u.Button2, u.in2,  u.Button3, u.Button4, u.Button5};
        if (chance(50))
            return often[below(std::size(often))];
        return all[below(std::size(all))];
    }

    QLineEdit* anyBox()
    {
        Ui::TForm1& u = ui();
        // Mostly the boxes that are open, as a pupil would.
        if (stage == Stage::line1 && chance(70)) {
            QLineEdit* const line[] = {u.fn1, u.fn2, u.fn3};
            return line[below(std::size(line))];
        }
        if (stage == Stage::line2 && chance(70))
            return u.fn4;
        // in1 and in2 come twice, so half of these picks fall on the calculator.
        QLineEdit* const boxes[] = {u.fn1, u.fn2, u.fn3, u.fn4, u.in1, u.in2, u.in1, u.in2};
        return boxes[below(std::size(boxes))];
    }

    void pressKey()
    {
        struct Key {
            Qt::Key code;
            Qt::KeyboardModifiers mods;
            const char* text;
            const char* name;
        };
        // Navigation, editing and clipboard keys; the text is what each key would type.
        static const Key keys[] = {
            {Qt::Key_Tab, Qt::NoModifier, "", "Tab"},           {Qt::Key_Backtab, Qt::ShiftModifier, "", "Shift+Tab"},
            {Qt::Key_Return, Qt::NoModifier, "\r", "Enter"},    {Qt::Key_Enter, Qt::KeypadModifier, "\r", "keypad Enter"},
            {Qt::Key_Escape, Qt::NoModifier, "\x1b", "Esc"},    {Qt::Key_Space, Qt::NoModifier, " ", "space"},
            {Qt::Key_Backspace, Qt::NoModifier, "\b", "Backspace"}, {Qt::Key_Delete, Qt::NoModifier, "", "Delete"},
            {Qt::Key_Home, Qt::NoModifier, "", "Home"},         {Qt::Key_End, Qt::NoModifier, "", "End"},
            {Qt::Key_Left, Qt::NoModifier, "", "Left"},         {Qt::Key_Z, Qt::ControlModifier, "", "Ctrl+Z"},
            {Qt::Key_X, Qt::ControlModifier, "", "Ctrl+X"},     {Qt::Key_V, Qt::ControlModifier, "", "Ctrl+V"},
        };
        const Key& k = keys[below(std::size(keys))];
        QWidget* focus = form().focusWidget();
        describe(QStringLiteral("press %1 with the focus on %2")
                     .arg(QString::fromLatin1(k.name), focus ? focus->objectName() : QStringLiteral("nothing")));
        auto* button = qobject_cast<QAbstractButton*>(focus);
        // Only the space bar presses the button that has the focus.
        const bool press = button && k.code == Qt::Key_Space && button->isVisible();
        key(k.code, k.mods, QString::fromLatin1(k.text));
        expectClicks(press ? std::vector<QObject*>{button} : std::vector<QObject*>{});
    }

    // The text a failure report names as the event.
    void describe(const QString& what) { event = what; }

    // Input reaches only the active window, as on a desktop: Qt moves the
    // focus off a control it hides only while its window is active.
    void activate()
    {
        // Lets the pending show and other events settle before waiting.
        QCoreApplication::processEvents();
        if (!form().isActiveWindow() && !QTest::qWaitForWindowActive(&form()))
            fail(QStringLiteral("the window cannot be made active"));
    }

    void oneEvent()
    {
        // Emptied so that expectClicks sees only this event's clicks.
        clicked.clear();
        // Taken before the event, for afterApparition to compare against.
        if (timerRunning)
            lastRemaining = form().Timer1.remainingTime();
        // 0-34 clicks a control, 35-39 the empty window, 40-42 drags, 43-44 double clicks, 45-82
        // types, 83-94 presses a key, 95-99 lets the reminder run out, or clicks "Apparition" when
        // it is not running.
        const auto roll = below(100);
        if (roll < 35) {
            QWidget* w = anyControl();
            clickAt(chance(70) ? centreOf(w) : pointIn(w), w->objectName().toLatin1().constData());
        } else if (roll < 40) {
            clickAt(emptyPoint(), "the empty window");
        } else if (roll < 43) {
            // Pressed on one control, released elsewhere.
            const QPoint from = pointIn(anyControl());
            const QPoint to = chance(50) ? pointIn(anyControl()) : emptyPoint();
            describe(QStringLiteral("drag from %1,%2 to %3,%4").arg(from.x()).arg(from.y()).arg(to.x()).arg(to.y()));
            // The control pressed takes the release, and clicks if it ends
            // on it, even where another control overlaps it ("x" and ":"
            // share a row of pixels).
            QObject* target = clickable(from);
            // geometry and to are both in the form's coordinates.
            const bool same = target && static_cast<QWidget*>(target)->geometry().contains(to);
            mouse(QEvent::MouseButtonPress, from, 1000);
            mouse(QEvent::MouseButtonRelease, to, 50);
            expectClicks(same ? std::vector<QObject*>{target} : std::vector<QObject*>{});
            ++drags;
        } else if (roll < 45) {
            QWidget* w = anyControl();
            const QPoint p = centreOf(w);
            describe(QStringLiteral("double click %1").arg(w->objectName()));
            QObject* target = clickable(p);
            mouse(QEvent::MouseButtonPress, p, 1000);
            mouse(QEvent::MouseButtonRelease, p, 50);
            mouse(QEvent::MouseButtonPress, p, 50);
            mouse(QEvent::MouseButtonRelease, p, 50);
            // The first click reaches the control; the second reaches
            // whatever the first has left under the pointer.
            if (!target ? !clicked.empty() : (clicked.empty() || clicked.front() != target || clicked.size() > 2))
                fail(QStringLiteral("%1 clicks reported for a double click").arg(clicked.size()));
            ++doubleClicks;
        } else if (roll < 83) {
            typeInto(anyBox());
        } else if (roll < 95) {
            pressKey();
        } else if (form().Timer1.isActive()) {
            describe(QStringLiteral("the reminder's time runs out"));
            tick();
        } else {
            describe(QStringLiteral("click Apparition"));
            clickAt(centreOf(ui().Button4), "Button4");
        }
        // Reopened after the event's own checks, before checkWindow, which requires the window on
        // screen.
        if (closedByQuit) {
            // The program would end here; the run opens the window again.
            closedByQuit = false;
            ++quits;
            form().show();
            activate();
        }
        checkWindow();
    }

    Config cfg;
    std::mt19937_64 rng;
    std::mt19937_64 draws;
    // Becomes null if the window is destroyed.
    QPointer<QWindow> window;
    // The time stamp of the last mouse event, in milliseconds.
    int stamp = 0;
    QString event;
    QString failure;
    std::vector<QObject*> clicked;

    // The model.
    Stage stage = Stage::none;
    Parens parens = Parens::none;
    long long a = 0, b = 0, c = 0;
    Op op1 = Op::add, op2 = Op::add;
    // 0 until the first accepted choice, then 1 or 2: the operation the engine waits for.
    int which = 0;
    int kind = 0;
    QString shownTexts[5];
    Op calc = Op::add;
    QString res;
    bool timerRunning = false;
    // Milliseconds left on the reminder, taken before each event while it runs.
    int lastRemaining = 0;
    bool closedByQuit = false;
    std::size_t messagesSeen = 0, errorsSeen = 0;

    // What the run has reached.
    std::map<std::string, long> counts;
    // Counts of what the run reached, printed at the end and required above zero in long runs.
    long exercises = 0, refusedChoices = 0, acceptedChoices = 0, wrongLines = 0, rightLines = 0, bravos = 0,
         wrongResults = 0, results = 0, calcErrors = 0, divisionsByZero = 0, ticks = 0, ticksInBox = 0, quits = 0,
         drags = 0, doubleClicks = 0;
};

// Found by the run above: copied text can end in a nul character, and the
// error box cut its message there ("'7." for "'7\0' is not a valid integer value.").
using Pasted = WindowTest;

// Starts from a result of 13, so the test can see that the error leaves it.
TEST_F(Pasted, TextWithANulIsNamedWholeInTheErrorBox)
{
    type(ui().in1, QStringLiteral("6"));
    type(ui().in2, QStringLiteral("7"));
    click(ui().Button3);
    ASSERT_EQ(ui().res->text(), "13");

    const QString pasted = QStringLiteral("7") + QChar(0);
    QGuiApplication::clipboard()->setText(pasted);
    click(ui().in2);
    // The text is selected first, so the paste replaces the "7".
    ui().in2->selectAll();
    QTest::keyClick(ui().in2, Qt::Key_V, Qt::ControlModifier);
    // The line edit keeps the nul, so the text reaching "=" holds it.
    ASSERT_EQ(ui().in2->text(), pasted);
    click(ui().Button3);
    EXPECT_EQ(errors, std::vector<QString>{u'\'' + pasted + QStringLiteral("' is not a valid integer value.")});
    EXPECT_EQ(ui().res->text(), "13");
}

TEST_F(Monkey, KeepsTheWindowConsistentThroughRandomEvents)
{
    for (long n = 0; n < cfg.events; ++n) {
        // Set before the event, so a crash during it names it.
        crashEvent = static_cast<std::sig_atomic_t>(n);
        oneEvent();
        // Paint now and then: the posted updates, without a full event loop.
        if (n % 16 == 15)
            QCoreApplication::processEvents();
        // FAIL leaves the test, so the run stops at the first failing event; n + 1 events replay
        // the run through it.
        if (!failure.isEmpty()) {
            FAIL() << "seed " << cfg.seed << ", event " << n << " (" << event.toStdString() << ", in stage "
                   << stageName(stage) << "): " << failure.toStdString() << "\nreplay: KALMENO_MONKEY_SEED="
                   << cfg.seed << " KALMENO_MONKEY_EVENTS=" << n + 1;
        }
    }
    // The run is over: a later crash names -1.
    crashEvent = -1;

    std::printf("monkey: %ld exercises, %ld refused and %ld accepted choices, %ld wrong and %ld right first lines, "
                "%ld wrong results and %ld bravos; %ld results, %ld bad texts and %ld divisions by zero; "
                "%ld ticks (%ld in a box), %ld quits, %ld drags, %ld double clicks\n",
                exercises, refusedChoices, acceptedChoices, wrongLines, rightLines, wrongResults, bravos, results,
                calcErrors, divisionsByZero, ticks, ticksInBox, quits, drags, doubleClicks);
    // A run of this length that never reached one of these has not driven the window.
    if (cfg.events >= 50000) {
        // Each control that starts a handler must have clicked at least once.
        for (const char* name : {"demarrer", "sg1", "sg2", "valid", "Button1", "Button2", "Button3", "Button4",
                                 "Button5"})
            EXPECT_GT(counts[name], 0) << name << " never clicked";
        // Each outcome of the exercise and the calculator, and each kind of tick, must have
        // happened.
        for (const long reached : {refusedChoices, acceptedChoices, wrongLines, rightLines, wrongResults, bravos,
                                   results, calcErrors, divisionsByZero, ticks, ticksInBox})
            EXPECT_GT(reached, 0);
    }
}

}  // namespace
