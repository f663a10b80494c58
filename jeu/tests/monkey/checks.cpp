#include "checks.h"

#include "TForm1.h"
#include "arithmetic.h"
#include "conversion.h"
#include "exercise.h"
#include "messages.h"
#include "support.h"
#include "ui_TForm1.h"

#include <QStringList>

#include <algorithm>

namespace monkey {

Checks::Checks(jeu::TForm1& form, Model& model, Reached& reached) : form(form), model(model), reached(reached) {}

void Checks::fail(const QString& what)
{
    if (firstFailure.isEmpty())
        firstFailure = what;
}

void Checks::clickReported(QObject* control)
{
    clicked.push_back(control);
    ++reached.clicks[control->objectName().toStdString()];
}

void Checks::expectClicks(const std::vector<QObject*>& expected)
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

QLineEdit* Checks::box(std::size_t i) const
{
    Ui::TForm1& u = *form.ui;
    QLineEdit* const boxes[boxCount] = {u.fn1, u.fn2, u.fn3, u.fn4, u.in1, u.in2};
    return boxes[i];
}

BoxTexts Checks::boxTexts() const
{
    BoxTexts texts;
    for (std::size_t i = 0; i < boxCount; ++i)
        texts[i] = box(i)->text();
    return texts;
}

void Checks::beginEvent()
{
    clicked.clear();
    before = atClick = boxTexts();
    typed.fill(false);
    emptied.fill(false);
}

void Checks::typesInto(const QLineEdit* target)
{
    for (std::size_t i = 0; i < boxCount; ++i)
        if (box(i) == target)
            typed[i] = true;
}

void Checks::endEvent()
{
    for (std::size_t i = 0; i < boxCount; ++i) {
        const QString expected = emptied[i] ? QString() : before[i];
        if (!typed[i] && box(i)->text() != expected)
            fail(QStringLiteral("%1 holds \"%2\", not \"%3\", though the event typed nothing into it")
                     .arg(box(i)->objectName(), box(i)->text(), expected));
    }
}

void Checks::expectBoxesKept(std::initializer_list<std::size_t> emptiedNow)
{
    for (const std::size_t i : emptiedNow)
        emptied[i] = true;
    for (std::size_t i = 0; i < boxCount; ++i) {
        const bool empties = std::find(emptiedNow.begin(), emptiedNow.end(), i) != emptiedNow.end();
        const QString expected = empties ? QString() : atClick[i];
        if (box(i)->text() != expected)
            fail(QStringLiteral("the handler left \"%1\" in %2, which held \"%3\"")
                     .arg(box(i)->text(), box(i)->objectName(), atClick[i]));
    }
}

void Checks::boxShown(std::vector<Shown>& list, const QString& text, bool real)
{
    list.push_back({text, real});
    if (real)
        ++reached.realBoxes;
    // The box opens before the handler goes on: the window is still as it
    // was, and so are the pupil's texts.
    checkState();
    for (std::size_t i = 0; i < boxCount; ++i)
        if (box(i)->text() != atClick[i])
            fail(QStringLiteral("%1 holds \"%2\" as the box \"%3\" opens, not \"%4\"")
                     .arg(box(i)->objectName(), box(i)->text(), text, atClick[i]));
}

void Checks::messageShown(const QString& text, bool real) { boxShown(messages, text, real); }
void Checks::errorShown(const QString& text, bool real) { boxShown(errors, text, real); }

void Checks::expectBoxes(std::vector<Shown>& shown, std::size_t& seen, const std::vector<Expected>& expected,
                         const char* kind)
{
    const std::vector<Shown> got(shown.begin() + static_cast<std::ptrdiff_t>(seen), shown.end());
    seen = shown.size();
    bool same = got.size() == expected.size();
    for (std::size_t i = 0; same && i < got.size(); ++i)
        same = got[i].text == (got[i].real ? expected[i].real : expected[i].recorded);
    if (!same) {
        QString list;
        for (const Shown& t : got)
            list += QStringLiteral(" \"") + t.text + u'"' + (t.real ? QStringLiteral(" (real)") : QString());
        // Each as the box that showed would have it, real or recorded.
        QString want;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const bool real = i < got.size() && got[i].real;
            want += QStringLiteral(" \"") + (real ? expected[i].real : expected[i].recorded) + u'"' +
                    (real ? QStringLiteral(" (real)") : QString());
        }
        fail(QStringLiteral("%1 boxes: got%2, expected%3").arg(QString::fromLatin1(kind), list, want));
    }
}

void Checks::expectMessages(const std::vector<QString>& expected)
{
    std::vector<Expected> both;
    for (const QString& t : expected)
        both.push_back({t, t});
    expectBoxes(messages, messagesSeen, both, "message");
}

void Checks::expectErrors(const std::vector<Expected>& expected)
{
    expectBoxes(errors, errorsSeen, expected, "error");
}

void Checks::afterNewExercise()
{
    expectMessages({});
    Ui::TForm1& u = *form.ui;
    Model& m = model;
    QString t[5] = {u.nb1->text(), u.sg1->text(), u.nb2->text(), u.sg2->text(), u.nb3->text()};
    for (int i = 0; i < 5; ++i)
        m.shownTexts[i] = t[i];
    const Parens parens = t[0].startsWith(u'(') ? Parens::left : t[2].startsWith(u'(') ? Parens::right : Parens::none;
    const bool closed = parens == Parens::left    ? t[2].endsWith(u')') && !t[4].endsWith(u')')
                        : parens == Parens::right ? t[4].endsWith(u')') && !t[2].endsWith(u')')
                                                  : !t[2].endsWith(u')') && !t[4].endsWith(u')');
    if (!closed)
        fail(QStringLiteral("unbalanced parentheses in ") + t[0] + t[1] + t[2] + t[3] + t[4]);
    const auto number = [](QString s) {
        s.remove(u'(').remove(u')');
        bool ok = false;
        const long long v = s.toLongLong(&ok);
        return ok && v > 0 ? v : -1;
    };
    m.a = number(t[0]);
    m.b = number(t[2]);
    m.c = number(t[4]);
    const auto o1 = signOf(t[1]);
    const auto o2 = signOf(t[3]);
    if (m.a < 0 || m.b < 0 || m.c < 0 || !o1 || !o2) {
        fail(QStringLiteral("the expression reads ") + t[0] + t[1] + t[2] + t[3] + t[4]);
        return;
    }
    m.shape = {parens, *o1, *o2};

    // One line, each label starting where the previous one ends.
    QLabel* labels[] = {u.nb1, u.sg1, u.nb2, u.sg2, u.nb3};
    int left = 104;
    for (QLabel* l : labels) {
        if (l->x() != left || l->size() != l->sizeHint() || l->y() != (l == u.sg1 || l == u.sg2 ? 80 : 84))
            fail(l->objectName() + QStringLiteral(" is not placed end to end"));
        left = l->x() + l->width();
    }

    // The engine holds what the window shows.
    const auto& s = exercise::state;
    if (s.a != m.a || s.b != m.b || s.c != m.c || reference::signOfCode(static_cast<int>(s.op[1])) != m.shape.op1 ||
        reference::signOfCode(static_cast<int>(s.op[2])) != m.shape.op2 || !s.awaiting)
        fail(QStringLiteral("the engine holds %1 %2 %3, the window shows %4 %5 %6")
                 .arg(s.a).arg(s.b).arg(s.c).arg(m.a).arg(m.b).arg(m.c));
    m.kind = s.kind;

    // Every exercise can be solved in positive whole numbers, in each
    // order that is accepted, and to the same result in both when both are.
    const QString shown = t[0] + t[1] + t[2] + t[3] + t[4];
    std::optional<long long> finals[3];
    for (const int side : {1, 2}) {
        if (reference::mayComeFirst(side, m.shape, m.b, m.c) != reference::First::accepted)
            continue;
        const auto first = side == 1 ? reference::exact(m.a, m.shape.op1, m.b) : reference::exact(m.b, m.shape.op2, m.c);
        const auto last = !first        ? std::nullopt
                          : side == 1 ? reference::exact(*first, m.shape.op2, m.c)
                                      : reference::exact(m.a, m.shape.op1, *first);
        if (!first || *first < 1 || !last || *last < 1)
            fail(QStringLiteral("side %1 of %2 does not work out in positive whole numbers").arg(side).arg(shown));
        finals[side] = last;
    }
    if (!finals[1] && !finals[2])
        fail(QStringLiteral("no side may start ") + shown);
    if (finals[1] && finals[2] && *finals[1] != *finals[2])
        fail(QStringLiteral("the two orders of %1 give %2 and %3").arg(shown).arg(*finals[1]).arg(*finals[2]));

    // Both lines emptied, the calculator's boxes kept.
    expectBoxesKept({0, 1, 2, 3});
    m.stage = Stage::choosing;
    ++reached.exercises;
}

void Checks::afterSign(int side)
{
    Model& m = model;
    if (m.stage != Stage::choosing) {
        expectMessages({});
        expectBoxesKept({});
        return;
    }
    const reference::First first = reference::mayComeFirst(side, m.shape, m.b, m.c);
    if (first != reference::First::accepted) {
        expectMessages({qtext(reference::refusal(first))});
        expectBoxesKept({});
        ++reached.refusedChoices;
        return;
    }
    expectMessages({});
    // The first line opens empty.
    expectBoxesKept({0, 1, 2});
    m.stage = Stage::line1;
    m.which = side;
    ++reached.acceptedChoices;
}

void Checks::afterValid()
{
    Model& m = model;
    // Judged as the pupil typed them, when "Valider" was clicked.
    const BoxTexts& typedLine = atClick;
    if (m.stage == Stage::line1) {
        const bool right = typedLine[0] == m.line1Answer(0) && typedLine[1] == m.line1Answer(1) &&
                           typedLine[2] == m.line1Answer(2);
        if (!right) {
            expectMessages({qtext(m.which == 1 ? reference::leftLineWrong : reference::rightLineWrong)});
            expectBoxesKept({});
            ++reached.wrongLines;
            return;
        }
        expectMessages({});
        // The second line opens empty; the first keeps the pupil's text.
        expectBoxesKept({3});
        if (m.which == 1) {
            m.a = *reference::exact(m.a, m.shape.op1, m.b);
            m.which = 2;
        } else {
            m.c = *reference::exact(m.b, m.shape.op2, m.c);
            m.which = 1;
        }
        m.stage = Stage::line2;
        ++reached.rightLines;
    } else if (m.stage == Stage::line2) {
        expectBoxesKept({});
        if (typedLine[3] == m.line2Answer()) {
            expectMessages({qtext(reference::bravo)});
            m.stage = Stage::done;
            ++reached.bravos;
        } else {
            expectMessages({qtext(reference::resultWrong)});
            ++reached.wrongResults;
        }
    } else {
        fail(QStringLiteral("\"Valider\" was clicked in stage %1").arg(QString::fromLatin1(stageName(m.stage))));
    }
}

void Checks::afterTimes()
{
    expectBoxesKept({});
    model.calc = 'x';
}

void Checks::afterDivide()
{
    expectBoxesKept({});
    model.calc = ':';
}

void Checks::afterEquals()
{
    Ui::TForm1& u = *form.ui;
    // Converted as the pupil typed them, when "=" was clicked.
    const QString left = atClick[4];
    const QString right = atClick[5];
    expectBoxesKept({});
    const auto refused = [](const QString& text) {
        const std::string t = text.toStdString();
        return Expected{qtext(reference::errorBoxText(reference::notAnInteger(t))),
                        qtext(reference::shownNotAnInteger(t))};
    };
    if (left.isEmpty() || right.isEmpty()) {
        expectErrors({});
    } else if (const auto y = reference::integerValue(right.toStdString()); !y) {
        expectErrors({refused(right)});
        ++reached.calcErrors;
    } else if (const auto x = reference::integerValue(left.toStdString()); !x) {
        expectErrors({refused(left)});
        ++reached.calcErrors;
    } else if (const auto v = reference::calculated(*x, model.calc, *y); !v) {
        const QString text = qtext(reference::errorBoxText(reference::divisionByZero));
        expectErrors({{text, text}});
        ++reached.divisionsByZero;
    } else {
        expectErrors({});
        model.res = QString::fromStdString(reference::decimal(*v));
        ++reached.results;
        if (u.res->size() != u.res->sizeHint())
            fail(QStringLiteral("res is not sized to its text"));
    }
    if (u.res->text() != model.res)
        fail(QStringLiteral("res shows \"") + u.res->text() + QStringLiteral("\" for \"") + left +
             QStringLiteral("\" and \"") + right + QStringLiteral("\", not \"") + model.res + u'"');
}

void Checks::afterApparition()
{
    expectBoxesKept({});
    QTimer& timer = form.Timer1;
    if (!timer.isActive() || form.ui->Label5->isHidden())
        fail(QStringLiteral("\"Apparition\" did not show the reminder and run its timer"));
    // A second click within the countdown must not restart it.
    if (model.timerRunning && timer.remainingTime() > model.lastRemaining)
        fail(QStringLiteral("\"Apparition\" restarted the countdown: %1 ms left, was %2")
                 .arg(timer.remainingTime()).arg(model.lastRemaining));
    model.timerRunning = true;
    model.lastRemaining = timer.remainingTime();
}

void Checks::afterQuit()
{
    expectBoxesKept({});
    if (form.isVisible())
        fail(QStringLiteral("\"Quitter\" left the window open"));
    closedByQuit = true;
}

void Checks::afterTick()
{
    if (form.Timer1.isActive() || !form.ui->Label5->isHidden())
        fail(QStringLiteral("the tick left the reminder on screen"));
    model.timerRunning = false;
    ++reached.ticks;
}

void Checks::checkWindow()
{
    expectMessages({});
    expectErrors({});
    checkState();
    // Qt moves the focus off a control it hides only while its window is
    // active, and the run keeps it active outside the boxes.
    if (const QWidget* focus = form.focusWidget(); focus && focus != &form && focus->isHidden())
        fail(focus->objectName() + QStringLiteral(" is hidden and holds the keyboard focus"));
}

void Checks::checkState()
{
    Ui::TForm1& u = *form.ui;
    const Model& m = model;
    if (!form.isVisible())
        fail(QStringLiteral("the window is not on screen"));

    // The visible lines are those of the stage, and "Valider" stands where the stage says.
    const reference::Shown shown = linesShown(form);
    const reference::Shown expected = reference::shownAt(m.stage);
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (shown[i] != expected[i])
            fail(QStringLiteral("%1 is %2 in stage %3")
                     .arg(QString::fromLatin1(reference::lineControls[i]),
                          shown[i] ? QStringLiteral("shown") : QStringLiteral("hidden"),
                          QString::fromLatin1(stageName(m.stage))));
    if (!u.valid->isHidden() && u.valid->y() != reference::validTopAt(m.stage))
        fail(QStringLiteral("\"Valider\" stands at %1 in stage %2").arg(u.valid->y()).arg(stageName(m.stage)));
    // The signs are tab stops while the first operation is to be chosen, and only then.
    for (const QWidget* sign : {static_cast<QWidget*>(u.sg1), static_cast<QWidget*>(u.sg2)})
        if ((sign->focusPolicy() == Qt::TabFocus) != (m.stage == Stage::choosing))
            fail(sign->objectName() + QStringLiteral(" is %1a tab stop in stage %2")
                                          .arg(sign->focusPolicy() == Qt::TabFocus ? "" : "not ")
                                          .arg(QString::fromLatin1(stageName(m.stage))));

    // The engine is where the window is.
    const auto& s = exercise::state;
    if (m.stage == Stage::none) {
        if (s.kind != 0 || !u.nb1->text().isEmpty())
            fail(QStringLiteral("an exercise exists before \"Nouveau calcul\""));
    } else {
        if (s.awaiting != (m.stage == Stage::choosing))
            fail(QStringLiteral("the engine is %1awaiting a choice in stage %2")
                     .arg(s.awaiting ? "" : "not ").arg(stageName(m.stage)));
        if (m.stage != Stage::choosing && s.which != m.which)
            fail(QStringLiteral("the engine expects operation %1, not %2").arg(s.which).arg(m.which));
        if (s.kind != m.kind || s.a != m.a || s.c != m.c)
            fail(QStringLiteral("the engine holds %1 and %2, expected %3 and %4").arg(s.a).arg(s.c).arg(m.a).arg(m.c));
        const QLabel* labels[] = {u.nb1, u.sg1, u.nb2, u.sg2, u.nb3};
        for (int i = 0; i < 5; ++i)
            if (labels[i]->text() != m.shownTexts[i])
                fail(labels[i]->objectName() + QStringLiteral(" changed to ") + labels[i]->text());
    }

    if (u.res->text() != m.res)
        fail(QStringLiteral("res changed to \"") + u.res->text() + QStringLiteral("\" outside \"=\""));
    if (reference::signOfCode(static_cast<int>(jeu::calcOp)) != m.calc)
        fail(QStringLiteral("the calculator's operation changed outside \"x\" and \":\""));

    // The reminder is on screen exactly while its timer runs.
    const bool reminder = !u.Label5->isHidden();
    if (reminder != form.Timer1.isActive() || reminder != m.timerRunning)
        fail(QStringLiteral("the reminder is %1 with its timer %2")
                 .arg(reminder ? "shown" : "hidden", form.Timer1.isActive() ? "running" : "stopped"));
}

}  // namespace monkey
