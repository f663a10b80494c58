#include "support.h"

#include "Application.h"
#include "MessageBox.h"
#include "draws.h"
#include "exercise.h"

#include <algorithm>
#include <stdexcept>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

void WindowTest::SetUp()
{
    // The engine's state and calcOp live for the whole run; each test starts
    // from the values they have when the program starts.
    exercise::state = {};
    jeu::calcOp = exercise::Op::add;
    recordBoxes();
    window = std::make_unique<jeu::TForm1>();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
}

void WindowTest::recordBoxes()
{
    platform::setMessageShower([this](const QString& text) { messages.push_back(text); });
    platform::setErrorReporter([this](const QString& text) { errors.push_back(text); });
}

void WindowTest::TearDown()
{
    window.reset();
    exercise::setDrawSource({});
    platform::setMessageShower({});
    platform::setErrorReporter({});
}

void WindowTest::scriptDraws(const std::vector<int>& values)
{
    draws.assign(values.begin(), values.end());
    std::reverse(draws.begin(), draws.end());
    exercise::setDrawSource([this](int lo, int hi) {
        // Any value given here could keep a redraw loop drawing for ever
        // (b is drawn again while it equals c): the handler that drew is
        // stopped instead, by an error that its guard() reports.
        if (draws.empty()) {
            ADD_FAILURE() << "the scripted draws ran out: one more drawn from " << lo << " to " << hi;
            throw std::logic_error("the scripted draws ran out");
        }
        const int value = draws.back();
        draws.pop_back();
        EXPECT_TRUE(value >= lo && value <= hi) << value << " drawn from " << lo << " to " << hi;
        return value;
    });
}

void WindowTest::newExercise(const std::vector<int>& values)
{
    scriptDraws(values);
    click(ui().demarrer);
    EXPECT_TRUE(draws.empty()) << draws.size() << " scripted draws left";
}

void WindowTest::click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton);
}

void WindowTest::type(QLineEdit* box, const QString& text)
{
    click(box);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    // QTest types ASCII only; any other character comes as the text of a key.
    for (const QChar ch : text) {
        if (ch.unicode() < 0x80)
            QTest::keyClick(box, static_cast<char>(ch.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
    ASSERT_EQ(box->text(), text);
}

void WindowTest::typeLine1(const QString& t1, const QString& t2, const QString& t3)
{
    type(ui().fn1, t1);
    type(ui().fn2, t2);
    type(ui().fn3, t3);
}

QString WindowTest::expression()
{
    return ui().nb1->text() + ui().sg1->text() + ui().nb2->text() + ui().sg2->text() + ui().nb3->text();
}

reference::Shown linesShown(const QWidget& window)
{
    reference::Shown shown{};
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const auto* control = window.findChild<const QWidget*>(QString::fromLatin1(reference::lineControls[i]));
        shown[i] = control && control->isVisible();
    }
    return shown;
}

void answerNextBox(std::function<void(QMessageBox&)> inspect, Qt::Key key)
{
    // Owned by the application, so it goes at the end even if never deleted here.
    auto* poll = new QTimer(qApp);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, inspect = std::move(inspect), key, tries = 200]() mutable {
        QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) {
            if (--tries == 0) {
                ADD_FAILURE() << "no box appeared";
                poll->stop();
                poll->deleteLater();
            }
            return;
        }
        poll->stop();
        poll->deleteLater();
        inspect(*box);
        QWidget* target = box->focusWidget() ? box->focusWidget() : box.data();
        QTest::keyClick(target, key);
        if (box && box->isVisible()) {
            ADD_FAILURE() << "the key left the box open";
            box->done(0);
        }
    });
    poll->start();
}
