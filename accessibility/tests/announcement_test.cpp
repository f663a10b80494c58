// What a screen reader is told as things appear, without the focus moving:
// the new expression in French words with the instruction, each answer line
// as it opens, the reminder as it is shown; nothing else, and nothing when
// nothing appears; and what it is answered when it asks over the bus. Qt
// sends accessibility events only while an assistive tool may listen: these
// tests run under scripts/a11y-session, on xcb.
#include "Accessibility.h"
#include "Announcer.h"
#include "MessageBox.h"
#include "announced.h"
#include "support.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QEventLoop>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace {

const QString instruction = QStringLiteral("Cliquez sur l'opération que vous voulez effectuer en premier");
const QString line1Opened = QStringLiteral("Première ligne, écrivez le calcul après la première opération.");
const QString line2Opened = QStringLiteral("Seconde ligne, écrivez le résultat.");
const QString line2Next = QStringLiteral("3 plus 4 fois 5 égale 3 plus 20. Puis Maj+Tab pour revenir à Valider.");
const QString done = QStringLiteral("Calcul terminé, Tab pour aller à Nouveau calcul.");
const QString reminderGone = QStringLiteral("Le rappel a disparu.");
const QString reminder = QStringLiteral(
    "On calcule en priorité l'intérieur des parenthèses. Les multiplications et les divisions ont priorité sur les "
    "additions et les soustractions. Dans le cas d'opérations de même priorité, il faut généralement effectuer les "
    "calculs dans l'ordre de lecture.");

// One announcement as a screen reader gets it, with what was on screen then.
struct Heard {
    QString words;
    QString detail;
    QString screen;
    bool operator==(const Heard&) const = default;
};

void PrintTo(const Heard& h, std::ostream* os)
{
    *os << '{' << h.words.toStdString() << " | " << h.detail.toStdString() << " | " << h.screen.toStdString() << '}';
}

// What a screen reader is told for the announcements: the words and the
// detail as one message, read as two sentences.
std::vector<Heard> told(const std::vector<Heard>& announced)
{
    std::vector<Heard> said;
    for (const Heard& h : announced) {
        const QString message =
            h.detail.isEmpty() ? h.words : h.words + (h.words.endsWith(u'.') ? " " : ". ") + h.detail;
        said.push_back({message, {}, h.screen});
    }
    return said;
}

class Announcements : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        current = this;
        // The recorder hears what the program hands on to assistive
        // technology, behind the program's own handler.
        QAccessible::installUpdateHandler(&record);
        accessibility::install(jeu::TForm1::staticMetaObject, jeu::ClickLabel::staticMetaObject);
        // Qt sends events only while assistive technology listens, which
        // takes an accessibility bus that is switched on.
        ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000))
            << "no accessibility bus: run under scripts/a11y-session";
    }

    void TearDown() override
    {
        QAccessible::installUpdateHandler(nullptr);
        accessibility::install(jeu::TForm1::staticMetaObject, jeu::ClickLabel::staticMetaObject);
        current = nullptr;
        WindowTest::TearDown();
    }

    // What shows of the exercise and the reminder, in short.
    QString screen()
    {
        QStringList shown{expression()};
        for (QWidget* w : std::initializer_list<QWidget*>{ui().consigne, ui().fn1, ui().fn4, ui().valid, ui().Label5})
            if (w->isVisible())
                shown.append(w->objectName());
        return shown.join(u' ');
    }

    std::vector<Heard> heard;
    // Every event sent to assistive technology, in order, and what it is about.
    std::vector<QAccessible::Event> events;
    std::vector<QObject*> about;
    // The events about a control whose window was not made yet.
    std::vector<QAccessible::Event> beforeMade;

private:
    static void record(QAccessibleEvent* event)
    {
        current->events.push_back(event->type());
        current->about.push_back(event->object());
        if (auto* widget = qobject_cast<QWidget*>(event->object()); widget && !widget->window()->windowHandle())
            current->beforeMade.push_back(event->type());
        if (const std::optional<Said> said = saidBy(event))
            current->heard.push_back({said->words, said->detail, current->screen()});
    }

    static inline Announcements* current = nullptr;
};

void tick(QTimer& timer)
{
    ASSERT_TRUE(timer.isActive());
    QTimerEvent event(timer.timerId());
    QCoreApplication::sendEvent(&timer, &event);
}

struct Stage {
    const char* name;
    std::function<void()> act;
    std::vector<Heard> heard;
};

TEST_F(Announcements, SayWhatAppearsAndOnlyThat)
{
    form().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
    const QString line1 = QStringLiteral("3 + 4 x 5 fn1 valid");
    const std::vector<Stage> stages{
        {"start", [] {}, {}},
        {"new exercise", [&] { newExercise({15, 5, 2, 4, 3}); },
         {{"3 plus 4 fois 5", instruction, "3 + 4 x 5 consigne"}}},
        {"refused sign", [&] { click(ui().sg1); }, {}},
        // The expression is recalled with each line.
        {"accepted sign", [&] { click(ui().sg2); }, {{line1Opened, "3 plus 4 fois 5.", line1}}},
        {"sign after the choice", [&] { click(ui().sg1); }, {}},
        {"wrong first line", [&] { typeLine1("3", "+", "21"); click(ui().valid); }, {}},
        {"right first line", [&] { typeLine1("3", "+", "20"); click(ui().valid); },
         {{line2Opened, line2Next, "3 + 4 x 5 fn1 fn4 valid"}}},
        {"wrong result", [&] { type(ui().fn4, "24"); click(ui().valid); }, {}},
        // After "Bravo !", what comes next.
        {"right result", [&] { type(ui().fn4, "23"); click(ui().valid); }, {{done, "", "3 + 4 x 5 fn1 fn4"}}},
        // Nothing shows the calculator's operation, nor that "=" did nothing: both are said.
        {"calculator's boxes", [&] { type(ui().in1, "6"); type(ui().in2, "7"); }, {}},
        {"calculator's sign", [&] { click(ui().Button1); },
         {{"Multiplication choisie.", "", "3 + 4 x 5 fn1 fn4"}}},
        {"calculator's result", [&] { click(ui().Button3); }, {{"égal 42", "", "3 + 4 x 5 fn1 fn4"}}},
        {"the same result again", [&] { click(ui().Button3); }, {{"égal 42", "", "3 + 4 x 5 fn1 fn4"}}},
        {"\"=\" with the second box empty", [&] { type(ui().in2, ""); click(ui().Button3); },
         {{"Il manque le second nombre.", "", "3 + 4 x 5 fn1 fn4"}}},
        {"\"=\" with both empty", [&] { type(ui().in1, ""); click(ui().Button3); },
         {{"Il manque le premier nombre.", "", "3 + 4 x 5 fn1 fn4"}}},
        {"the other sign", [&] { click(ui().Button2); }, {{"Division choisie.", "", "3 + 4 x 5 fn1 fn4"}}},
        {"reminder", [&] { click(ui().Button4); }, {{reminder, "", "3 + 4 x 5 fn1 fn4 Label5"}}},
        {"reminder again", [&] { click(ui().Button4); }, {{reminder, "", "3 + 4 x 5 fn1 fn4 Label5"}}},
        {"reminder goes", [&] { tick(form().Timer1); }, {{reminderGone, "", "3 + 4 x 5 fn1 fn4"}}},
        {"reminder once more", [&] { click(ui().Button4); }, {{reminder, "", "3 + 4 x 5 fn1 fn4 Label5"}}},
        {"next exercise", [&] { newExercise({1, 5, 2, 4, 3}); },
         {{"parenthèse ouvrante 3 plus 4 parenthèse fermante fois 5", instruction, "(3 + 4) x 5 consigne Label5"}}},
    };
    for (const Stage& stage : stages) {
        SCOPED_TRACE(stage.name);
        heard.clear();
        stage.act();
        EXPECT_EQ(heard, told(stage.heard));
    }
    EXPECT_EQ(messages, (std::vector<QString>{"Non, il faut commencer par l'autre opération.",
                                              "Non,le calcul que vous avez écrit n'est pas le bon...",
                                              "Non, refaites votre calcul...", "Bravo !"}));
}

TEST_F(Announcements, ComeAfterWhatTheyAnnounceAndLeaveTheFocus)
{
    ui().Button5->setFocus();
    QWidget* focused = QApplication::focusWidget();
    newExercise({15, 5, 2, 4, 3});
    ASSERT_EQ(heard.size(), 1u);
    // The announcement is the last news of all.
    const std::vector<QAccessible::Event> news = announcerNews(true);
    ASSERT_GE(events.size(), news.size());
    EXPECT_EQ(std::vector(events.end() - news.size(), events.end()), news);
    EXPECT_EQ(QApplication::focusWidget(), focused);
    EXPECT_TRUE(ui().annonce->isHidden());
    EXPECT_EQ(ui().annonce->focusPolicy(), Qt::NoFocus);
}

// Nothing that did not change is told of: each piece of news costs a screen
// reader's round of questions. An announcement said again tells nothing of
// the announcer's unchanged words; a box emptied as it hides says nothing of its caret.
TEST_F(Announcements, TellOfNothingThatDidNotChange)
{
    form().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
    newExercise({15, 5, 2, 4, 3});
    click(ui().sg2);
    typeLine1("3", "+", "20");
    type(ui().in1, "6");
    type(ui().in2, "7");
    click(ui().Button1);
    click(ui().Button3);
    const auto newsOf = [&](QObject* object) {
        std::vector<QAccessible::Event> news;
        for (std::size_t i = 0; i < events.size(); ++i)
            if (about[i] == object)
                news.push_back(events[i]);
        return news;
    };
    // Each is done once before, so that the second time says the same again.
    const std::pair<const char*, std::function<void()>> again[] = {
        {"the same result", [&] { click(ui().Button3); }},
        {"F1", [&] { QTest::keyClick(ui().Button5, Qt::Key_F1); }},
    };
    for (const auto& [name, act] : again) {
        SCOPED_TRACE(name);
        act();
        events.clear();
        about.clear();
        act();
        EXPECT_EQ(newsOf(ui().annonce), announcerNews(false));
    }

    events.clear();
    about.clear();
    newExercise({1, 5, 2, 4, 3});
    for (QLineEdit* box : {ui().fn1, ui().fn2, ui().fn3}) {
        SCOPED_TRACE(box->objectName().toStdString());
        ASSERT_TRUE(box->isHidden());
        ASSERT_EQ(box->text(), "");
        const std::vector<QAccessible::Event> news = newsOf(box);
        EXPECT_NE(std::find(news.begin(), news.end(), QAccessible::ObjectHide), news.end());
        EXPECT_EQ(std::count(news.begin(), news.end(), QAccessible::TextCaretMoved), 0);
        EXPECT_EQ(std::count(news.begin(), news.end(), QAccessible::TextSelectionChanged), 0);
    }
}

// A box is told of as it shows, not as it is built: before its window is
// made, no assistive tool can know its controls.
TEST_F(Announcements, TellOfABoxFromItsShowing)
{
    newExercise({15, 5, 2, 4, 3});
    platform::setMessageShower({});
    bool labelShown = false;
    answerNextBox([&](QMessageBox& box) {
        // The box's text was told of as it showed.
        const QObject* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        for (std::size_t i = 0; i < events.size(); ++i)
            labelShown = labelShown || (about[i] == label && events[i] == QAccessible::ObjectShow);
    });
    events.clear();
    about.clear();
    click(ui().sg1);
    recordBoxes();
    EXPECT_TRUE(labelShown);
    EXPECT_EQ(beforeMade, std::vector<QAccessible::Event>{});
}

// A box that closes is told of as a window that hides, not control by
// control.
TEST_F(Announcements, TellOfABoxGoneByItsWindowAlone)
{
    newExercise({15, 5, 2, 4, 3});
    platform::setMessageShower({});
    const QObject* closed = nullptr;
    QObjectList controls;
    std::size_t shown = 0;
    answerNextBox([&](QMessageBox& box) {
        closed = &box;
        for (QWidget* w : box.findChildren<QWidget*>())
            if (w->isVisible())
                controls.append(w);
        shown = events.size();
    });
    click(ui().sg1);
    recordBoxes();
    ASSERT_FALSE(controls.isEmpty());
    int windowHidden = 0;
    int controlsHidden = 0;
    for (std::size_t i = shown; i < events.size(); ++i) {
        if (events[i] != QAccessible::ObjectHide)
            continue;
        windowHidden += about[i] == closed;
        controlsHidden += controls.contains(about[i]);
    }
    EXPECT_EQ(windowHidden, 1);
    EXPECT_EQ(controlsHidden, 0);
}

// F1 says where the exercise stands, the expression with what to do now,
// whatever has the focus, and changes nothing on screen; after something
// else was said (the calculator, the reminder), that comes first.
TEST_F(Announcements, F1SaysWhereTheExerciseStands)
{
    form().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
    const QString stage2 = line2Opened + u' ' + line2Next;
    const QString finished = done + QStringLiteral(" 3 plus 4 fois 5 égale 3 plus 20 égale 23.");
    const std::vector<Stage> stages{
        {"start", [] {}, {{QStringLiteral("Appuyez sur Nouveau calcul pour commencer."), "", ""}}},
        {"choosing", [&] { newExercise({15, 5, 2, 4, 3}); }, {{"3 plus 4 fois 5", instruction, "3 + 4 x 5 consigne"}}},
        {"after a refusal", [&] { click(ui().sg1); }, {{"3 plus 4 fois 5", instruction, "3 + 4 x 5 consigne"}}},
        {"first line", [&] { click(ui().sg2); }, {{line1Opened, "3 plus 4 fois 5.", "3 + 4 x 5 fn1 valid"}}},
        {"second line", [&] { typeLine1("3", "+", "20"); click(ui().valid); },
         {{line2Opened, line2Next, "3 + 4 x 5 fn1 fn4 valid"}}},
        {"after the calculator's result", [&] { type(ui().in1, "6"); type(ui().in2, "7"); click(ui().Button3); },
         {{"égal 13", stage2, "3 + 4 x 5 fn1 fn4 valid"}}},
        {"done", [&] { type(ui().fn4, "23"); click(ui().valid); },
         {{done, "3 plus 4 fois 5 égale 3 plus 20 égale 23.", "3 + 4 x 5 fn1 fn4"}}},
        {"after the reminder", [&] { click(ui().Button4); }, {{reminder, finished, "3 + 4 x 5 fn1 fn4 Label5"}}},
        {"after its going", [&] { tick(form().Timer1); }, {{reminderGone, finished, "3 + 4 x 5 fn1 fn4"}}},
    };
    for (const Stage& stage : stages) {
        SCOPED_TRACE(stage.name);
        stage.act();
        // The same whatever has the focus, and said anew each time.
        for (QWidget* focused : std::initializer_list<QWidget*>{ui().demarrer, ui().Button5, ui().in1}) {
            SCOPED_TRACE(focused->objectName().toStdString());
            focused->setFocus();
            const QString before = screen();
            const QString typed = ui().in1->text();
            heard.clear();
            QTest::keyClick(focused, Qt::Key_F1);
            EXPECT_EQ(heard, told(stage.heard));
            EXPECT_EQ(screen(), before);
            EXPECT_EQ(QApplication::focusWidget(), focused);
            EXPECT_EQ(ui().in1->text(), typed);
        }
    }
}

// After "Bravo !", what comes next is said once the window is active again:
// a screen reader first tells of the window the box gave back.
TEST_F(Announcements, WhatComesNextIsSaidWhenTheWindowIsBack)
{
    newExercise({15, 5, 2, 4, 3});
    click(ui().sg2);
    typeLine1("3", "+", "20");
    click(ui().valid);
    type(ui().fn4, "23");
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    heard.clear();
    click(ui().valid);
    ASSERT_EQ(messages.back(), "Bravo !");
    EXPECT_EQ(heard, std::vector<Heard>{});
    form().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !heard.empty(); }, 5000));
    EXPECT_EQ(heard, told({{done, "", "3 + 4 x 5 fn1 fn4"}}));
}

// The name of a box that holds a sign follows it, and is told of when it changes, once.
TEST_F(Announcements, TellOfTheSignBoxsNameAsTheSignIsTyped)
{
    newExercise({15, 5, 2, 4, 3});
    click(ui().sg2);
    const auto nameNews = [&] {
        int n = 0;
        for (std::size_t i = 0; i < events.size(); ++i)
            n += events[i] == QAccessible::NameChanged && about[i] == ui().fn2;
        return n;
    };
    // Each text is typed over the last; the name is looked at once the typing is done.
    const std::pair<QString, int> table[] = {{"+", 1}, {"+", 0}, {"-", 1}, {"7", 1}, {"8", 0}, {"", 0}};
    for (const auto& [typed, news] : table) {
        SCOPED_TRACE(typed.toStdString());
        events.clear();
        about.clear();
        type(ui().fn2, typed);
        // The name is told of from the event loop.
        QCoreApplication::processEvents();
        EXPECT_EQ(nameNews(), news);
    }
}

// A screen reader reads a box when it hears of the focus on it, and not when
// it heard of the box's caret first: the focus is the first news of a box
// that takes it, by Tab, Shift+Tab or a click, empty or filled.
TEST_F(Announcements, TellOfTheFocusOnABoxBeforeItsCaret)
{
    newExercise({15, 5, 2, 4, 3});
    click(ui().sg2);
    typeLine1("3", "+", "20");
    click(ui().valid);
    type(ui().fn4, "23");
    type(ui().in1, "27");
    form().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));

    const auto firstNewsOf = [&](QObject* box) {
        const auto at = std::find(about.begin(), about.end(), box);
        return at == about.end() ? QAccessible::InvalidEvent : events[at - about.begin()];
    };
    struct Move {
        const char* name;
        QLineEdit* box;
        std::function<void()> act;
    };
    const std::vector<Move> moves{
        {"Tab from Valider to the filled result box", ui().fn4,
         [&] { ui().valid->setFocus(); QTest::keyClick(ui().valid, Qt::Key_Tab); }},
        {"Shift+Tab twice back to the first line's last box", ui().fn3,
         [&] { QTest::keyClick(ui().fn4, Qt::Key_Backtab); QTest::keyClick(ui().valid, Qt::Key_Backtab); }},
        {"a click in the calculator's filled box", ui().in1, [&] { QTest::mouseClick(ui().in1, Qt::LeftButton); }},
        {"Tab from \":\" to its empty second box", ui().in2,
         [&] { ui().Button2->setFocus(); QTest::keyClick(ui().Button2, Qt::Key_Tab); }},
    };
    for (const Move& move : moves) {
        SCOPED_TRACE(move.name);
        events.clear();
        about.clear();
        move.act();
        ASSERT_EQ(QApplication::focusWidget(), move.box);
        EXPECT_EQ(firstNewsOf(move.box), QAccessible::Focus);
    }
    // Once the focus is told of, the caret's moves are told of again.
    events.clear();
    about.clear();
    QTest::keyClick(ui().in2, Qt::Key_7);
    QTest::keyClick(ui().in2, Qt::Key_Left);
    EXPECT_EQ(ui().in2->text(), "7");
    EXPECT_EQ(std::count(events.begin(), events.end(), QAccessible::TextCaretMoved), 2);
}

// An assistive tool's questions, asked over the accessibility bus from a
// connection of its own, as another process asks them.
class Asker {
public:
    Asker()
    {
        const QDBusMessage address = QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
            "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress"));
        if (!address.arguments().isEmpty())
            bus = QDBusConnection::connectToBus(address.arguments().first().toString(), "asker");
    }
    ~Asker() { QDBusConnection::disconnectFromBus("asker"); }

    bool isConnected() const { return bus.isConnected(); }

    QDBusMessage ask(const QString& path, const QString& interface, const QString& member,
                     const QVariantList& arguments = {})
    {
        QDBusMessage question = QDBusMessage::createMethodCall(QDBusConnection("a11y").baseService(), path,
                                                               interface, member);
        question.setArguments(arguments);
        QDBusPendingCall call = bus.asyncCall(question, 10000);
        // The program answers from its event loop, which runs meanwhile.
        QDBusPendingCallWatcher watcher(call);
        QEventLoop loop;
        QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(15000, &loop, &QEventLoop::quit);
        if (!call.isFinished())
            loop.exec();
        EXPECT_TRUE(call.isFinished()) << member.toStdString();
        return call.reply();
    }

    QVariant property(const QString& path, const QString& name)
    {
        const QDBusMessage reply =
            ask(path, "org.freedesktop.DBus.Properties", "Get", {"org.a11y.atspi.Accessible", name});
        return reply.arguments().isEmpty() ? QVariant() : reply.arguments().first().value<QDBusVariant>().variant();
    }

    QString child(const QString& path, int index)
    {
        const QDBusMessage reply = ask(path, "org.a11y.atspi.Accessible", "GetChildAtIndex", {index});
        if (reply.arguments().isEmpty())
            return {};
        QString service;
        QDBusObjectPath child;
        const QDBusArgument argument = reply.arguments().first().value<QDBusArgument>();
        argument.beginStructure();
        argument >> service >> child;
        argument.endStructure();
        return child.path();
    }

private:
    QDBusConnection bus{QString()};
};

QString pathOf(QAccessibleInterface* interface)
{
    if (!interface)
        return "/org/a11y/atspi/null";
    if (interface->role() == QAccessible::Application)
        return "/org/a11y/atspi/accessible/root";
    return "/org/a11y/atspi/accessible/" + QString::number(QAccessible::uniqueId(interface));
}

// Every question an assistive tool asks most is answered as the controls
// are at that moment: right after each change (the first question after
// news), and asked again (once the program knows nothing changed since).
TEST_F(Announcements, AnswersOverTheBusAreTheControlsAsTheyAreNow)
{
    Asker asker;
    ASSERT_TRUE(asker.isConnected());
    const std::vector<Stage> stages{
        {"start", [] {}, {}},
        {"new exercise", [&] { newExercise({15, 5, 2, 4, 3}); }, {}},
        {"accepted sign", [&] { click(ui().sg2); }, {}},
        {"a sign typed alone", [&] { type(ui().fn2, "-"); }, {}},
        {"right first line", [&] { typeLine1("3", "+", "20"); click(ui().valid); }, {}},
        {"calculator's result", [&] { type(ui().in1, "6"); type(ui().in2, "7"); click(ui().Button3); }, {}},
        {"reminder", [&] { click(ui().Button4); }, {}},
        {"next exercise", [&] { newExercise({1, 5, 2, 4, 3}); }, {}},
    };
    for (const Stage& stage : stages) {
        SCOPED_TRACE(stage.name);
        stage.act();
        for (int time = 0; time < 2; ++time) {
            SCOPED_TRACE(time == 0 ? "first question" : "asked again");
            std::vector<QAccessibleInterface*> toVisit{QAccessible::queryAccessibleInterface(qApp)};
            int visited = 0;
            while (!toVisit.empty()) {
                QAccessibleInterface* interface = toVisit.back();
                toVisit.pop_back();
                const QString path = pathOf(interface);
                SCOPED_TRACE(path.toStdString() + " " + interface->text(QAccessible::Name).toStdString());
                EXPECT_EQ(asker.property(path, "Name").toString(), interface->text(QAccessible::Name));
                EXPECT_EQ(asker.property(path, "Description").toString(),
                          interface->text(QAccessible::Description));
                ASSERT_EQ(asker.property(path, "ChildCount").toInt(), interface->childCount());
                for (int i = 0; i < interface->childCount(); ++i) {
                    QAccessibleInterface* child = interface->child(i);
                    EXPECT_EQ(asker.child(path, i), pathOf(child));
                    if (child)
                        toVisit.push_back(child);
                }
                const QDBusMessage attributes = asker.ask(path, "org.a11y.atspi.Accessible", "GetAttributes");
                EXPECT_EQ(attributes.type(), QDBusMessage::ReplyMessage);
                EXPECT_EQ(attributes.signature(), "a{ss}");
                ++visited;
            }
            EXPECT_GE(visited, 30);
        }
    }
}

// Qt tells of no control made, nor of a hidden one that goes: the answers
// follow them all the same.
TEST_F(Announcements, AnswersFollowControlsMadeAndGoneUntold)
{
    Asker asker;
    ASSERT_TRUE(asker.isConnected());
    const QString window = pathOf(QAccessible::queryAccessibleInterface(&form()));
    const int children = QAccessible::queryAccessibleInterface(&form())->childCount();
    // Asked twice: the second answer comes from what the program last saw.
    for (int time = 0; time < 2; ++time)
        ASSERT_EQ(asker.property(window, "ChildCount").toInt(), children);

    // A label tells of its text: a bare control tells of nothing.
    auto* made = new QWidget(&form());
    EXPECT_EQ(asker.property(window, "ChildCount").toInt(), children + 1);
    const QString path = asker.child(window, children);
    EXPECT_EQ(path, pathOf(QAccessible::queryAccessibleInterface(made)));
    for (int time = 0; time < 2; ++time)
        EXPECT_EQ(asker.ask(path, "org.freedesktop.DBus.Properties", "Get", {"org.a11y.atspi.Accessible", "Name"})
                      .type(),
                  QDBusMessage::ReplyMessage);

    delete made;
    EXPECT_EQ(asker.ask(path, "org.freedesktop.DBus.Properties", "Get", {"org.a11y.atspi.Accessible", "Name"})
                  .errorName(),
              "org.freedesktop.DBus.Error.UnknownInterface");
    EXPECT_EQ(asker.property(window, "ChildCount").toInt(), children);
}

// A box that has gone is no longer answered for, with Qt's own refusals.
TEST_F(Announcements, QuestionsAboutAGoneBoxAreRefusedAsQtRefusesThem)
{
    Asker asker;
    ASSERT_TRUE(asker.isConnected());
    newExercise({15, 5, 2, 4, 3});
    QString boxPath;
    platform::setMessageShower({});
    answerNextBox([&](QMessageBox& box) {
        QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(&box);
        ASSERT_NE(interface, nullptr);
        boxPath = pathOf(interface);
        EXPECT_EQ(asker.property(boxPath, "Name").toString(), interface->text(QAccessible::Name));
        EXPECT_EQ(asker.property(boxPath, "Name").toString(), interface->text(QAccessible::Name));
        QAccessibleInterface* application = QAccessible::queryAccessibleInterface(qApp);
        EXPECT_EQ(asker.property(pathOf(application), "ChildCount").toInt(), application->childCount());
    });
    click(ui().sg1);
    recordBoxes();
    ASSERT_FALSE(boxPath.isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();

    QAccessibleInterface* application = QAccessible::queryAccessibleInterface(qApp);
    for (int time = 0; time < 2; ++time)
        EXPECT_EQ(asker.property(pathOf(application), "ChildCount").toInt(), application->childCount());
    const QDBusMessage name = asker.ask(boxPath, "org.freedesktop.DBus.Properties", "Get",
                                        {"org.a11y.atspi.Accessible", "Name"});
    EXPECT_EQ(name.errorName(), "org.freedesktop.DBus.Error.UnknownInterface");
    EXPECT_EQ(name.errorMessage(), "Interface org.a11y.atspi.Accessible was not found in object " + boxPath);
    const QDBusMessage attributes = asker.ask(boxPath, "org.a11y.atspi.Accessible", "GetAttributes");
    EXPECT_EQ(attributes.errorName(), "org.freedesktop.DBus.Error.UnknownObject");
    EXPECT_EQ(attributes.errorMessage(), "No such object path '" + boxPath + "'");
    const QDBusMessage methodOfNothing = asker.ask(boxPath, "org.freedesktop.DBus.Properties", "Ping");
    EXPECT_EQ(methodOfNothing.errorName(), "org.freedesktop.DBus.Error.UnknownMethod");
    EXPECT_EQ(methodOfNothing.errorMessage(), "No such method 'Ping' in interface 'org.freedesktop.DBus.Properties' "
                                              "at object path '" + boxPath + "' (signature '')");
}

}  // namespace
