// The window as it opens: its controls, fonts, tab order and tooltips, and
// the layout of the expression.
#include "exercise.h"
#include "support.h"

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QSet>
#include <QTest>

#include <map>

namespace {

using Window = WindowTest;

// One row of the control table: the object name looked up under the form, the place (and size) the
// control must open at, the text its label, button or line edit must hold, and whether it is
// visible.
struct Control {
    const char* name;
    QRect geometry;  // a width of 0: the label sizes itself to its text
    const char* text;
    bool shown;
};

// Names each parameterised case after its control, so a failing case names the control rather than
// printing the struct's bytes.
void PrintTo(const Control& c, std::ostream* os) { *os << c.name; }

// Each Control row runs as its own test on a fresh window made by WindowTest::SetUp.
class WindowControls : public WindowTest, public ::testing::WithParamInterface<Control> {};

TEST_P(WindowControls, StartWhereTheyAreDesignedWithTheirText)
{
    const Control& c = GetParam();
    // The control is found by object name anywhere under the form; a missing name stops the case
    // before anything is dereferenced.
    auto* widget = form().findChild<QWidget*>(QString::fromLatin1(c.name));
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->isVisible(), c.shown);
    EXPECT_EQ(widget->pos(), c.geometry.topLeft());
    // The size is checked only for rows with a designed width; for a row of width 0 only the
    // position is fixed, and a label must then be exactly its size hint.
    if (c.geometry.width() > 0) {
        EXPECT_EQ(widget->size(), c.geometry.size());
    }
    // The text is read according to the widget's kind; a widget that is none of the three, such as
    // the bevels, is checked for place and visibility only.
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        EXPECT_EQ(label->text(), QString::fromUtf8(c.text));
        if (c.geometry.width() == 0) {
            EXPECT_EQ(label->size(), label->sizeHint());
        }
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        EXPECT_EQ(button->text(), QString::fromUtf8(c.text));
    } else if (auto* box = qobject_cast<QLineEdit*>(widget)) {
        EXPECT_EQ(box->text(), QString::fromUtf8(c.text));
    }
}

// The text Label5 must hold, kept out of the table for its length; it is compared after UTF-8
// decoding, so its accented letters must match exactly.
const char* const reminder =
    "On calcule en priorité l'intérieur des parenthèses. Les multiplications et les divisions ont priorité sur "
    "les additions et les soustractions. Dans le cas d'opérations de même priorité, il faut généralement "
    "effectuer les calculs dans l'ordre de lecture.";

// The exercise controls (consigne, the two "=" labels, fn1 to fn4, valid) and Label5 start hidden;
// everything else is shown at once.
INSTANTIATE_TEST_SUITE_P(Table, WindowControls, ::testing::Values(
    // The empty expression labels and res keep their designed size until they get a text.
    Control{"nb1", {104, 84, 5, 23}, "", true},
    Control{"sg1", {128, 80, 6, 29}, "", true},
    Control{"nb2", {144, 84, 5, 23}, "", true},
    Control{"sg2", {168, 80, 6, 29}, "", true},
    Control{"nb3", {184, 84, 5, 23}, "", true},
    Control{"consigne", {52, 120, 197, 41}, "Cliquez sur l'opération que vous voulez effectuer en premier", false},
    Control{"Label1", {80, 128, 0, 0}, "=", false},
    Control{"Label2", {80, 176, 0, 0}, "=", false},
    Control{"Bevel1", {416, 96, 217, 137}, "", true},
    Control{"res", {464, 168, 5, 23}, "", true},
    Control{"Label3", {424, 208, 0, 0}, "Calculette pour les cas difficiles", true},
    Control{"Bevel2", {64, 256, 569, 161}, "", true},
    Control{"Label4", {288, 272, 0, 0}, "Rappels express", true},
    Control{"Label5", {80, 312, 545, 57}, reminder, false},
    Control{"demarrer", {96, 24, 113, 33}, "Nouveau calcul", true},
    Control{"fn1", {96, 120, 49, 31}, "", false},
    Control{"valid", {248, 120, 73, 25}, "Valider", false},
    Control{"fn2", {144, 119, 17, 34}, "", false},
    Control{"fn3", {160, 120, 49, 31}, "", false},
    Control{"fn4", {96, 168, 65, 31}, "", false},
    Control{"in1", {456, 112, 49, 31}, "", true},
    Control{"Button1", {512, 112, 25, 17}, "x", true},
    Control{"Button2", {512, 128, 25, 17}, ":", true},
    Control{"in2", {544, 112, 49, 31}, "", true},
    Control{"Button3", {424, 168, 25, 25}, "=", true},
    Control{"Button4", {296, 384, 81, 25}, "Apparition", true},
    Control{"Button5", {232, 24, 113, 33}, "Quitter", true}));

// Window-wide checks: the title, the outer frame including decorations, the palette role painting
// the background, Timer1 idle but set to 15000 ms and precise, and jeu::Form1 pointing at this
// very window.
TEST_F(Window, OpensAsDesigned)
{
    EXPECT_EQ(form().windowTitle(), "KALMENO");
    EXPECT_EQ(form().frameGeometry(), QRect(192, 114, 696, 480));
    EXPECT_EQ(form().backgroundRole(), QPalette::Button);
    EXPECT_FALSE(form().Timer1.isActive());
    EXPECT_EQ(form().Timer1.interval(), 15000);
    EXPECT_EQ(form().Timer1.timerType(), Qt::PreciseTimer);
    EXPECT_TRUE(ui().consigne->wordWrap());
    EXPECT_TRUE(ui().Label5->wordWrap());
    EXPECT_EQ(jeu::Form1, &form());
}

// Every child's geometry is recorded by object name before the window grows; after the resize and
// its events each must be unchanged, so no control follows the window's edges, and the window
// itself has no size limits.
TEST_F(Window, ResizesWithTheControlsInPlace)
{
    std::map<QString, QRect> before;
    for (auto* w : form().findChildren<QWidget*>())
        before[w->objectName()] = w->geometry();
    EXPECT_EQ(form().minimumSize(), QSize(0, 0));
    EXPECT_EQ(form().maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    form().resize(900, 640);
    QApplication::processEvents();
    EXPECT_EQ(form().size(), QSize(900, 640));
    for (auto* w : form().findChildren<QWidget*>())
        EXPECT_EQ(w->geometry(), before[w->objectName()]) << w->objectName().toStdString();
}

// The icon must offer 32x32 and match the resource pixel for pixel; the resource must then use
// more than 2 and at most 16 distinct ARGB values.
TEST_F(Window, HasItsOwnIconOf32PixelsIn16Colours)
{
    EXPECT_TRUE(form().windowIcon().availableSizes().contains(QSize(32, 32)));
    const QImage icon(QStringLiteral(":/kalmeno.png"));
    ASSERT_EQ(icon.size(), QSize(32, 32));
    // The window's built-in copy has the same pixels as the drawn icon
    // (premultiplied, as a transparent pixel has no colour of its own).
    const QImage shown = form().windowIcon().pixmap(QSize(32, 32), 1.0).toImage().convertToFormat(
        QImage::Format_ARGB32_Premultiplied);
    const QImage drawn = icon.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(shown.size(), drawn.size());
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            ASSERT_EQ(shown.pixel(x, y), drawn.pixel(x, y)) << x << "," << y;
    QSet<QRgb> colours;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            colours.insert(icon.pixel(x, y));
    EXPECT_GT(colours.size(), 2);
    EXPECT_LE(colours.size(), 16);
}

// The count of seven pins the set of push buttons; none may be default or auto-default.
TEST_F(Window, HasNoDefaultButton)
{
    const auto buttons = form().findChildren<QPushButton*>();
    EXPECT_EQ(buttons.size(), 7);
    for (const auto* button : buttons) {
        EXPECT_FALSE(button->autoDefault()) << button->objectName().toStdString();
        EXPECT_FALSE(button->isDefault()) << button->objectName().toStdString();
    }
}

// One row of the font table: the controls sharing a font, the family they ask for, the family
// QFontInfo must resolve to when the asked fonts are absent, the pixel size and whether it is
// italic.
struct Font {
    std::vector<const char*> names;
    const char* requested;
    const char* resolved;  // the Debian stand-in the package provides
    int pixels;
    bool italic;
};

// An empty first name stands for the window itself, so that row prints as "window"; only the first
// name is printed.
void PrintTo(const Font& f, std::ostream* os) {
    *os << (f.names.front()[0] ? f.names.front() : "window") << "... " << f.pixels << " px";
}

class WindowFonts : public WindowTest, public ::testing::WithParamInterface<Font> {};

TEST_P(WindowFonts, ResolveToTheStandInFamilies)
{
    const Font& f = GetParam();
    for (const char* name : f.names) {
        SCOPED_TRACE(name);
        // An empty name checks the form's own font rather than a child's.
        const QWidget* widget = name[0] ? form().findChild<QWidget*>(QString::fromLatin1(name)) : &form();
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->font().family(), f.requested);
        const QFontInfo info(widget->font());
        // Windows has the fonts themselves.
        EXPECT_EQ(info.family(), KALMENO_SYSTEM_FONTS ? f.requested : f.resolved);
        // QFontInfo reports the size actually matched, so a font scaled differently from the
        // design shows up here.
        EXPECT_EQ(info.pixelSize(), f.pixels);
        EXPECT_EQ(info.italic(), f.italic);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, WindowFonts, ::testing::Values(
    Font{{"nb1", "nb2", "nb3", "res", "fn1", "fn3", "fn4", "in1", "in2"}, "Times New Roman", "Liberation Serif", 21, true},
    Font{{"sg1", "sg2"}, "Comic Sans MS", "Comic Neue", 21, false},
    Font{{"Label1", "Label2", "fn2"}, "Comic Sans MS", "Comic Neue", 19, false},
    // The window's own font ("") and the controls that use it.
    Font{{"", "consigne", "Label3", "Label4", "Label5", "demarrer", "valid", "Button1", "Button2", "Button3",
          "Button4", "Button5"},
         "Comic Sans MS", "Comic Neue", 13, false}));

// Each child is looked up in the map: one missing from it must have an empty tooltip, and counting
// the non-empty ones confirms that all six names were found.
TEST_F(Window, ShowsTheSixTooltipsAndNoOther)
{
    const std::map<QString, QString> tips{
        {"in1", "Entrez le premier nombre"},
        {"in2", "Entrez le second nombre"},
        {"Button1", "Cliquez sur l'opération concernée"},
        {"Button2", "Cliquez sur l'opération concernée"},
        {"Button3", "Cliquez unr fois les nombres tapés et l'opération choisie"},
        {"Button4", "Cliquez pour faire apparaître un rappel de cours"},
    };
    EXPECT_TRUE(form().toolTip().isEmpty());
    int withTip = 0;
    for (const auto* w : form().findChildren<QWidget*>()) {
        const auto tip = tips.find(w->objectName());
        EXPECT_EQ(w->toolTip(), tip == tips.end() ? QString() : tip->second) << w->objectName().toStdString();
        withTip += !w->toolTip().isEmpty();
    }
    EXPECT_EQ(withTip, 6);
}

// The names of the controls Tab reaches from "Nouveau calcul", back to it.
std::vector<QString> tabCycle(Ui::TForm1& ui, QWidget& window)
{
    // QApplication::focusWidget is null while the window is inactive, so the cycle waits for
    // activation before giving focus.
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    ui.demarrer->setFocus();
    std::vector<QString> names;
    // Twenty presses bound the loop: it ends on returning to demarrer or on losing focus, and the
    // caller then compares whatever list was gathered.
    for (int i = 0; i < 20; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QWidget* focus = QApplication::focusWidget();
        if (!focus)
            break;
        names.push_back(focus->objectName());
        if (focus == ui.demarrer)
            break;
    }
    return names;
}

// Before any exercise Tab reaches only the controls shown from the start; the hidden exercise
// controls are skipped.
TEST_F(Window, TabSkipsTheHiddenControls)
{
    EXPECT_EQ(tabCycle(ui(), form()), (std::vector<QString>{"in1", "Button1", "Button2", "in2", "Button3",
                                                                   "Button4", "Button5", "demarrer"}));
}

TEST_F(Window, TabRunsInTheDesignedOrder)
{
    // The steps that follow bring up fn4, so the cycle is checked with every exercise control
    // shown.
    newExercise({15, 5, 2, 4, 3});  // 3 + 4 x 5
    // Choosing the second sign first and entering 3 + 20 on the first line is what valid accepts
    // to show fn4, as the assertion below confirms.
    click(ui().sg2);
    typeLine1("3", "+", "20");
    click(ui().valid);
    ASSERT_TRUE(ui().fn4->isVisible());
    // fn1, fn2, fn3, valid and fn4 come first in the designed order, then the controls shown from
    // the start, back to demarrer.
    EXPECT_EQ(tabCycle(ui(), form()),
              (std::vector<QString>{"fn1", "fn2", "fn3", "valid", "fn4", "in1", "Button1", "Button2", "in2",
                                    "Button3", "Button4", "Button5", "demarrer"}));
}

// The empty sign labels take clicks before any exercise; they must open no message, show none of
// the exercise controls and leave the engine not awaiting an answer.
TEST_F(Window, EmptySignsDoNothingBeforeTheFirstExercise)
{
    click(ui().sg1);
    click(ui().sg2);
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(ui().consigne->isVisible());
    EXPECT_FALSE(ui().fn1->isVisible());
    EXPECT_FALSE(ui().valid->isVisible());
    EXPECT_FALSE(exercise::state.awaiting);
}

// Button5 only hides the form; the window object lives on until TearDown resets it.
TEST_F(Window, QuitterClosesTheWindow)
{
    click(ui().Button5);
    EXPECT_FALSE(form().isVisible());
}

// One expression to lay out: the exercise kind given to setOperators, the three operands, and the
// line the five labels must read when joined.
struct Layout {
    std::uint8_t kind;
    std::uint16_t a, b, c;
    const char* line;
};

// Run in turn on one window, so that shorter numbers follow longer ones.
TEST_F(Window, ExpressionLabelsTouchEndToEnd)
{
    // The cases share one window in this order, so labels that held four-digit numbers must shrink
    // for the shorter ones after them.
    const std::vector<Layout> cases{
        {1, 3, 4, 5, "(3 + 4) x 5"},
        {11, 3840, 256, 15, "3840 : (256 x 15)"},
        {7, 2, 9, 3, "2 x (9 + 3)"},
        {23, 1111, 22, 4444, "1111 x 22 x 4444"},
        {13, 1, 1, 1, "1 + 1 + 1"},
        {28, 1000, 100, 10, "1000 : 100 : 10"},
        {18, 7, 77, 777, "7 - 77 - 777"},
    };
    for (const Layout& c : cases) {
        SCOPED_TRACE(c.line);
        // The kind is set before setOperators, which reads it; the operands follow, then
        // showExpression writes the labels.
        exercise::state.kind = c.kind;
        exercise::setOperators();
        exercise::state.a = c.a;
        exercise::state.b = c.b;
        exercise::state.c = c.c;
        jeu::showExpression();
        EXPECT_EQ(expression(), QString::fromLatin1(c.line));
        const std::vector<QLabel*> labels{ui().nb1, ui().sg1, ui().nb2, ui().sg2, ui().nb3};
        // The line starts at 104; each label is its size hint, never zero wide, number labels sit
        // at y 84 and sign labels at 80, and each starts where the one before ends, so there is no
        // gap or overlap whatever the numbers' length.
        EXPECT_EQ(labels[0]->x(), 104);
        for (std::size_t i = 0; i < labels.size(); ++i) {
            EXPECT_EQ(labels[i]->size(), labels[i]->sizeHint());
            EXPECT_GT(labels[i]->width(), 0);
            EXPECT_EQ(labels[i]->y(), i % 2 == 0 ? 84 : 80);
            if (i > 0) {
                EXPECT_EQ(labels[i]->x(), labels[i - 1]->x() + labels[i - 1]->width());
            }
        }
        // After showExpression jeu::scratch holds the text shown in nb3, and the instruction is
        // visible.
        EXPECT_EQ(QString::fromStdString(jeu::scratch), ui().nb3->text());
        EXPECT_TRUE(ui().consigne->isVisible());
    }
}

}  // namespace
