// The window as assistive technology sees it through Qt's accessibility
// interfaces: every control with its role, name and description, and the
// signs' press action and the keys on a sign that has the focus, which must
// do what a click does.
#include "exercise.h"
#include "messages.h"
#include "support.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QSet>
#include <QTest>
#include <QWindow>

#include <map>

namespace {

const std::vector<int> rightFirst345{15, 5, 2, 4, 3};  // 3 + 4 x 5

// Set by CMake for the Qt the tests are built with.
constexpr bool qtAnnounces = KALMENO_QT_ANNOUNCES;

QAccessibleInterface* accessible(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

class Accessibility : public WindowTest {
protected:
    jeu::ClickLabel* sign(int side) { return side == 1 ? ui().sg1 : ui().sg2; }

    // Shows a op[1] b op[2] c of kind as a new exercise would.
    void showExercise(std::uint8_t kind, std::uint16_t a, std::uint16_t b, std::uint16_t c)
    {
        exercise::state.kind = kind;
        exercise::setOperators();
        exercise::state.a = a;
        exercise::state.b = b;
        exercise::state.c = c;
        jeu::showExpression();
    }
};

TEST_F(Accessibility, EveryControlIsReachedFromTheApplication)
{
    QAccessibleInterface* app = accessible(qApp);
    ASSERT_NE(app, nullptr);
    QAccessibleInterface* window = nullptr;
    for (int i = 0; i < app->childCount(); ++i)
        if (app->child(i)->object() == &form())
            window = app->child(i);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), "KALMENO");

    QSet<QObject*> reached;
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface* child = window->child(i);
        ASSERT_NE(child, nullptr);
        EXPECT_TRUE(child->isValid());
        EXPECT_EQ(child->parent()->object(), &form());
        EXPECT_EQ(window->indexOfChild(child), i);
        reached.insert(child->object());
    }
    QSet<QObject*> controls;
    for (QWidget* w : form().findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        controls.insert(w);
    EXPECT_EQ(reached, controls);
}

struct Expected {
    QAccessible::Role role;
    const char* name;
    const char* description;
};

TEST_F(Accessibility, ControlsHaveTheirRoleNameAndDescription)
{
    // Every label and the calculator's result with a text: 3 + 4 x 5, 12 x 12 = 144.
    newExercise(rightFirst345);
    type(ui().in1, "12");
    type(ui().in2, "12");
    click(ui().Button1);
    click(ui().Button3);
    ASSERT_EQ(ui().res->text(), "144");

    const char* const choose = "Cliquez sur l'opération concernée";
    const std::map<QString, Expected> table{
        {"nb1", {QAccessible::StaticText, "3", ""}},
        // A sign tells where it stands.
        {"sg1", {QAccessible::Button, "addition", "entre 3 et 4"}},
        {"nb2", {QAccessible::StaticText, "4", ""}},
        {"sg2", {QAccessible::Button, "multiplication", "entre 4 et 5"}},
        {"nb3", {QAccessible::StaticText, "5", ""}},
        {"consigne", {QAccessible::StaticText, "Cliquez sur l'opération que vous voulez effectuer en premier", ""}},
        {"Label1", {QAccessible::StaticText, "=", ""}},
        {"Label2", {QAccessible::StaticText, "=", ""}},
        {"Bevel1", {QAccessible::Border, "", ""}},
        {"res", {QAccessible::StaticText, "144", ""}},
        {"Label3", {QAccessible::StaticText, "Calculette pour les cas difficiles", ""}},
        {"Bevel2", {QAccessible::Border, "", ""}},
        {"Label4", {QAccessible::StaticText, "Rappels express", ""}},
        {"Label5",
         {QAccessible::StaticText,
          "On calcule en priorité l'intérieur des parenthèses. Les multiplications et "
          "les divisions ont priorité sur les additions et les soustractions. Dans le cas d'opérations de même "
          "priorité, il faut généralement effectuer les calculs dans l'ordre de lecture.",
          ""}},
        {"demarrer", {QAccessible::Button, "Nouveau calcul", ""}},
        {"fn1", {QAccessible::EditableText, "Premier nombre de la ligne", ""}},
        {"valid", {QAccessible::Button, "Valider", ""}},
        {"fn2", {QAccessible::EditableText, "Signe", ""}},
        {"fn3", {QAccessible::EditableText, "Second nombre de la ligne", ""}},
        {"fn4", {QAccessible::EditableText, "Résultat", ""}},
        {"in1", {QAccessible::EditableText, "Premier nombre de la calculette", "Entrez le premier nombre"}},
        // The calculator's signs by their words; they show "x", ":" and "=".
        {"Button1", {QAccessible::Button, "fois", choose}},
        {"Button2", {QAccessible::Button, "divisé par", choose}},
        {"in2", {QAccessible::EditableText, "Second nombre de la calculette", "Entrez le second nombre"}},
        {"Button3", {QAccessible::Button, "égal", "Cliquez unr fois les nombres tapés et l'opération choisie"}},
        {"Button4", {QAccessible::Button, "Apparition", "Cliquez pour faire apparaître un rappel de cours"}},
        {"Button5", {QAccessible::Button, "Quitter", ""}},
        // Never drawn: below Qt 6.8 it holds the last words a screen reader
        // was told; from 6.8 on they go in Qt's own announcement instead.
        {"annonce", {QAccessible::Notification, qtAnnounces ? "" : "égal 144", ""}},
    };
    QSet<QString> seen;
    for (QWidget* w : form().findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        SCOPED_TRACE(w->objectName().toStdString());
        const auto row = table.find(w->objectName());
        ASSERT_NE(row, table.end());
        seen.insert(w->objectName());
        QAccessibleInterface* iface = accessible(w);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), row->second.role);
        EXPECT_EQ(iface->text(QAccessible::Name), QString::fromUtf8(row->second.name));
        EXPECT_EQ(iface->text(QAccessible::Description), QString::fromUtf8(row->second.description));
        // Hidden controls are in the tree too, marked so.
        EXPECT_EQ(iface->state().invisible, !w->isVisible());
    }
    EXPECT_EQ(seen.size(), qsizetype(table.size()));
}

struct Signs {
    std::uint8_t kind;
    const char* left;
    const char* leftWord;
    const char* right;
    const char* rightWord;
};

TEST_F(Accessibility, SignsArePressableButtonsNamedByTheirOperation)
{
    for (int side : {1, 2}) {
        SCOPED_TRACE(side);
        QAccessibleInterface* iface = accessible(sign(side));
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), QAccessible::Button);
        ASSERT_NE(iface->actionInterface(), nullptr);
        EXPECT_EQ(iface->actionInterface()->actionNames(),
                  QStringList{QAccessibleActionInterface::pressAction()});
        EXPECT_TRUE(iface->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()).isEmpty());
        // No exercise yet: the empty sign, on screen, is not presented.
        ASSERT_TRUE(sign(side)->isVisible());
        EXPECT_TRUE(iface->state().invisible);
        EXPECT_EQ(iface->text(QAccessible::Name), "");
        EXPECT_EQ(iface->text(QAccessible::Description), "");
    }

    // In turn on one window, each operation on each side: the pupil sees the
    // sign, a screen reader reads the word. The place is told by the numbers
    // alone, without their parentheses, and without the expression, which is
    // heard with each stage.
    const std::vector<Signs> cases{
        {14, " + ", "addition", " - ", "soustraction"},
        {20, " - ", "soustraction", " : ", "division"},
        {21, " x ", "multiplication", " + ", "addition"},
        {27, " : ", "division", " x ", "multiplication"},
        {1, " + ", "addition", " x ", "multiplication"},
        {7, " x ", "multiplication", " + ", "addition"},
    };
    for (const Signs& c : cases) {
        SCOPED_TRACE(int(c.kind));
        showExercise(c.kind, 84, 12, 2);
        for (const auto& [label, text, word, place] :
             {std::tuple{ui().sg1, c.left, c.leftWord, "entre 84 et 12"},
              std::tuple{ui().sg2, c.right, c.rightWord, "entre 12 et 2"}}) {
            QAccessibleInterface* iface = accessible(label);
            EXPECT_EQ(label->text(), text);
            EXPECT_EQ(iface->text(QAccessible::Name), word);
            EXPECT_EQ(iface->text(QAccessible::Description), QString::fromUtf8(place));
            EXPECT_FALSE(iface->state().invisible);
        }
    }
}

// A box holding a sign alone is named with its word too, as a screen reader
// reviewing the window reads such a box by its name; its text stays as typed.
TEST_F(Accessibility, ABoxHoldingASignIsNamedWithItsWord)
{
    newExercise(rightFirst345);
    click(ui().sg2);
    const std::pair<QString, QString> table[] = {
        {"-", "Signe moins"}, {"+", "Signe plus"}, {":", "Signe divisé par"}, {"x", "Signe fois"},
        {"", "Signe"}, {"7", "Signe"}, {"--", "Signe"}, {" -", "Signe"}, {"X", "Signe"},
    };
    for (const auto& [typed, name] : table) {
        SCOPED_TRACE(typed.toStdString());
        type(ui().fn2, typed);
        EXPECT_EQ(accessible(ui().fn2)->text(QAccessible::Name), name);
        EXPECT_EQ(accessible(ui().fn2)->text(QAccessible::Value), typed);
    }
    type(ui().in1, "-");
    EXPECT_EQ(accessible(ui().in1)->text(QAccessible::Name), "Premier nombre de la calculette moins");
}

TEST_F(Accessibility, SignsCanBeFocusedWhileTheyAreTabStops)
{
    newExercise(rightFirst345);
    QAccessibleActionInterface* action = accessible(ui().sg1)->actionInterface();
    EXPECT_EQ(action->actionNames(), (QStringList{QAccessibleActionInterface::pressAction(),
                                                  QAccessibleActionInterface::setFocusAction()}));
    form().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
    action->doAction(QAccessibleActionInterface::setFocusAction());
    EXPECT_EQ(QApplication::focusWidget(), ui().sg1);
    EXPECT_TRUE(messages.empty());
    click(ui().sg2);
    EXPECT_EQ(action->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
}

// What a choice of sign leads to, by click or by press.
struct Choice {
    const char* name;
    std::vector<int> draws;  // empty: no exercise yet
    bool chosenBefore;       // the right sign already accepted by a click
    bool disabled;
    int side;
    std::vector<QString> messages;
    bool line1Open;
};

void PrintTo(const Choice& c, std::ostream* os) { *os << c.name; }

// A click, an assistive tool's press, or a key on the sign that has the focus.
enum class Means { click, press, space, enter, keypadEnter };

const char* meansName(Means m)
{
    static const char* const names[] = {"click", "press", "space", "enter", "keypad_enter"};
    return names[int(m)];
}

void PrintTo(Means m, std::ostream* os) { *os << meansName(m); }

struct Outcome {
    std::vector<QString> messages;
    reference::Shown lines;
    int validTop;
    bool awaiting;
    std::uint8_t which;
    bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& o, std::ostream* os)
{
    *os << o.messages.size() << " messages, lines shown";
    for (const bool shown : o.lines)
        *os << ' ' << shown;
    *os << ", valid at " << o.validTop << ", awaiting " << o.awaiting << ", which " << int(o.which);
}

class SignChoice : public Accessibility, public ::testing::WithParamInterface<std::tuple<Choice, Means>> {
protected:
    Outcome outcome()
    {
        return {messages, linesShown(form()), ui().valid->y(), exercise::state.awaiting, exercise::state.which};
    }
};

TEST_P(SignChoice, DoesWhatAClickDoes)
{
    const auto& [c, means] = GetParam();
    if (!c.draws.empty())
        newExercise(c.draws);
    if (c.chosenBefore)
        click(ui().sg2);
    sign(c.side)->setEnabled(!c.disabled);
    const Outcome before = outcome();

    if (means == Means::click) {
        click(sign(c.side));
    } else if (means != Means::press) {
        form().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
        // Where the sign cannot take the focus (disabled), the key goes to the window.
        form().setFocus();
        sign(c.side)->setFocus();
        const Qt::Key key = means == Means::space ? Qt::Key_Space : means == Means::enter ? Qt::Key_Return : Qt::Key_Enter;
        QTest::keyClick(form().windowHandle(), key, means == Means::keypadEnter ? Qt::KeypadModifier : Qt::NoModifier);
    } else {
        QAccessibleActionInterface* action = accessible(sign(c.side))->actionInterface();
        ASSERT_NE(action, nullptr);
        action->doAction(QAccessibleActionInterface::pressAction());
        // Like a click, it arrives from the event loop.
        EXPECT_EQ(outcome(), before);
        QCoreApplication::processEvents();
    }

    Outcome expected = before;
    expected.messages = c.messages;
    if (c.line1Open && !c.chosenBefore) {
        expected.lines = reference::shownAt(reference::Stage::line1);
        expected.validTop = reference::validTopAt(reference::Stage::line1);
        expected.awaiting = false;
        expected.which = std::uint8_t(c.side);
    }
    EXPECT_EQ(outcome(), expected);
    EXPECT_EQ(ui().fn1->isVisible(), c.line1Open);
}

INSTANTIATE_TEST_SUITE_P(Choices, SignChoice, ::testing::Combine(::testing::Values(
    Choice{.name = "before_any_exercise", .draws = {}, .chosenBefore = false, .disabled = false, .side = 1,
           .messages = {}, .line1Open = false},
    Choice{.name = "refused", .draws = rightFirst345, .chosenBefore = false, .disabled = false, .side = 1,
           .messages = {qtext(reference::otherFirst)}, .line1Open = false},
    // 15 + 4 - 9: the subtraction cannot come first while b < c.
    Choice{.name = "addition_first", .draws = {14, 9, 2, 4}, .chosenBefore = false, .disabled = false, .side = 2,
           .messages = {qtext(reference::additionFirst)}, .line1Open = false},
    Choice{.name = "accepted", .draws = rightFirst345, .chosenBefore = false, .disabled = false, .side = 2,
           .messages = {}, .line1Open = true},
    Choice{.name = "after_the_choice", .draws = rightFirst345, .chosenBefore = true, .disabled = false, .side = 1,
           .messages = {}, .line1Open = true},
    Choice{.name = "disabled", .draws = rightFirst345, .chosenBefore = false, .disabled = true, .side = 1,
           .messages = {}, .line1Open = false}),
    ::testing::Values(Means::click, Means::press, Means::space, Means::enter, Means::keypadEnter)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) +
               "_by_" + meansName(std::get<1>(info.param));
    });

TEST_F(Accessibility, OtherActionsAreNotAPress)
{
    newExercise(rightFirst345);
    QAccessibleActionInterface* action = accessible(ui().sg1)->actionInterface();
    ASSERT_NE(action, nullptr);
    action->doAction(QAccessibleActionInterface::toggleAction());
    action->doAction(QAccessibleActionInterface::setFocusAction());
    QCoreApplication::processEvents();
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(exercise::state.awaiting);
}

}  // namespace
