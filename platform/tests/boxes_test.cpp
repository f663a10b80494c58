// The application title, the two real boxes, and the guard of the handlers.
#include "Application.h"
#include "MessageBox.h"
#include "operations.h"
#include "support.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleFactory>
#include <QTest>
#include <QWindow>

#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace {

struct Title {
    const char* path;
    const char* title;
};

void PrintTo(const Title& t, std::ostream* os) { *os << t.path; }

class TitleFromPath : public ::testing::TestWithParam<Title> {};

TEST_P(TitleFromPath, KeepsTheNameUpToItsFirstDotWithTheRestLowered)
{
    EXPECT_EQ(platform::titleFromPath(QString::fromUtf8(GetParam().path)), QString::fromUtf8(GetParam().title));
}

INSTANTIATE_TEST_SUITE_P(Table, TitleFromPath, ::testing::Values(
    Title{"/work/main/build/KALMENO", "Kalmeno"},
    Title{"KALMENO", "Kalmeno"},
    Title{"ABCD.EXE", "Abcd"},
    Title{"/opt/x.y/kalMENO.tar.gz", "kalmeno"},
    Title{"/work/build/jeu/KALMENO.tests", "Kalmeno"},
    Title{"/bin/aBC", "abc"},
    Title{"/bin/ÉCOLE", "École"},
    Title{"/bin/X", "X"},
    Title{"/bin/.hidden", ""}));

struct BoxText {
    const char* message;
    const char* text;
};

void PrintTo(const BoxText& t, std::ostream* os) { *os << '"' << t.message << '"'; }

class ErrorBoxText : public ::testing::TestWithParam<BoxText> {};

TEST_P(ErrorBoxText, AddsAFullStopAfterACharacterSortingAfterIt)
{
    EXPECT_EQ(platform::errorBoxText(QString::fromUtf8(GetParam().message)), QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Table, ErrorBoxText, ::testing::Values(
    BoxText{"Division by zero", "Division by zero."},
    BoxText{"'x' is not a valid integer value", "'x' is not a valid integer value."},
    BoxText{"ends with 5", "ends with 5."},
    BoxText{"ends with a full stop.", "ends with a full stop."},
    BoxText{"ends with a hyphen -", "ends with a hyphen -"},
    BoxText{"ends with !", "ends with !"},
    BoxText{"", ""}));

TEST(Guard, ReportsTheErrorAndLetsTheCallerCarryOn)
{
    std::vector<QString> reported;
    platform::setErrorReporter([&](const QString& text) { reported.push_back(text); });
    bool after = false;
    platform::guard([] { throw exercise::DivisionByZero(); });
    platform::guard([] { throw 42; });
    platform::guard([&] { after = true; });
    platform::setErrorReporter({});
    EXPECT_EQ(reported, (std::vector<QString>{"Division by zero.", "Unknown error."}));
    EXPECT_TRUE(after);
}

TEST(Guard, SwallowsAReporterThatThrows)
{
    std::vector<QString> reported;
    platform::setErrorReporter([&](const QString& text) {
        reported.push_back(text);
        throw std::runtime_error("again");
    });
    platform::guard([] { throw std::runtime_error("first"); });
    platform::guard([] { throw std::runtime_error("second"); });
    platform::setErrorReporter({});
    EXPECT_EQ(reported, (std::vector<QString>{"first.", "second."}));
}

struct RealBox {
    Qt::Key key;
    QString text;
};

// The box's texts as a screen reader reads them: its description (which
// Orca 48 reads alone, and without which it reads no label under three
// words), then the labels in it that are related to nothing (which Orca 43
// reads as well).
QStringList toldTexts(QMessageBox& box)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&box);
    if (!iface)
        return {};
    QStringList told{iface->text(QAccessible::Description)};
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        if (child && child->role() == QAccessible::StaticText && child->relations().isEmpty() &&
            !child->text(QAccessible::Name).isEmpty())
            told << child->text(QAccessible::Name);
    }
    return told;
}

void PrintTo(const RealBox& b, std::ostream* os)
{
    const std::unique_ptr<char[]> key(QTest::toString(b.key));
    *os << key.get() << ", " << b.text.size() << " characters";
}

class MessageBoxTest : public ::testing::TestWithParam<RealBox> {};

// The test program's file is KALMENO.tests, so the boxes bear "Kalmeno".
TEST_P(MessageBoxTest, IsTheSimpleBoxClosedByEnterAndEsc)
{
    bool inspected = false;
    answerNextBox(
        [&](QMessageBox& box) {
            inspected = true;
            EXPECT_TRUE(box.isModal());
            EXPECT_EQ(box.windowTitle(), "Kalmeno");
            EXPECT_EQ(box.icon(), QMessageBox::NoIcon);
            EXPECT_EQ(box.text(), GetParam().text);
            EXPECT_EQ(toldTexts(box), QStringList{GetParam().text});
            ASSERT_EQ(box.buttons().size(), 1);
            EXPECT_EQ(box.buttons().front()->text(), "OK");
            const QRect screen = box.screen()->availableGeometry();
            EXPECT_LE((box.frameGeometry().center() - screen.center()).manhattanLength(), 2);
            EXPECT_LE(box.frameGeometry().width(), screen.width());
            const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            ASSERT_NE(label, nullptr);
            // A text too wide for the screen is wrapped.
            if (GetParam().text.size() > 200) {
                EXPECT_TRUE(label->wordWrap());
            }
        },
        GetParam().key);
    platform::showMessage(GetParam().text);
    EXPECT_TRUE(inspected);
}

const QString reminder = QStringLiteral(
    "On calcule en priorité l'intérieur des parenthèses. Les multiplications et les divisions ont priorité sur "
    "les additions et les soustractions. Dans le cas d'opérations de même priorité, il faut généralement "
    "effectuer les calculs dans l'ordre de lecture.");

INSTANTIATE_TEST_SUITE_P(Keys, MessageBoxTest, ::testing::Values(
    RealBox{Qt::Key_Return, QStringLiteral("Bravo !")},
    RealBox{Qt::Key_Enter, QStringLiteral("Non, refaites votre calcul...")},
    RealBox{Qt::Key_Escape, QStringLiteral("Bravo !")},
    RealBox{Qt::Key_Return, reminder + ' ' + reminder}));

// The box belongs to the main window: where the window system places windows
// itself (Wayland), it comes over the window rather than anywhere on the screen.
// It is centred on the screen all the same, and is wider than its caption.
using BoxOfTheWindow = WindowTest;

TEST_F(BoxOfTheWindow, IsTransientForItButCentredOnTheScreen)
{
    bool inspected = false;
    answerNextBox([&](QMessageBox& box) {
        inspected = true;
        EXPECT_EQ(box.parentWidget(), &form());
        ASSERT_NE(box.windowHandle(), nullptr);
        EXPECT_EQ(box.windowHandle()->transientParent(), form().windowHandle());
        const QRect screen = box.screen()->availableGeometry();
        EXPECT_LE((box.frameGeometry().center() - screen.center()).manhattanLength(), 2);
        QFont bold = box.font();
        bold.setBold(true);
        EXPECT_GT(box.width(), 2 * QFontMetrics(bold).horizontalAdvance(box.windowTitle()));
    });
    platform::setMessageShower({});
    platform::showMessage(QStringLiteral("Bravo !"));
    recordBoxes();
    EXPECT_TRUE(inspected);
}

// A style that puts icons on standard buttons, as some desktops' do.
class ButtonIconStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override
    {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

TEST(ErrorBox, HasTheErrorIconTheTitleAndOneOk)
{
    const QString style = QApplication::style()->name();
    QApplication::setStyle(new ButtonIconStyle(QStyleFactory::create(style)));
    bool inspected = false;
    answerNextBox([&](QMessageBox& box) {
        inspected = true;
        EXPECT_TRUE(box.isModal());
        EXPECT_EQ(box.windowTitle(), "Kalmeno");
        EXPECT_EQ(box.icon(), QMessageBox::Critical);
        EXPECT_EQ(box.text(), "Division by zero.");
        EXPECT_EQ(toldTexts(box), QStringList{box.text()});
        ASSERT_EQ(box.buttons().size(), 1);
        EXPECT_EQ(box.buttons().front()->text(), "OK");
        EXPECT_TRUE(box.buttons().front()->icon().isNull());
    });
    platform::guard([] { throw exercise::DivisionByZero(); });
    QApplication::setStyle(style);
    EXPECT_TRUE(inspected);
}

// A text too long for any screen, with spaces or without: the box stays
// within the screen, showing the text's start and its end, the message, with
// an ellipsis between; the whole text is the label's accessible name.
class LongErrorBox : public ::testing::TestWithParam<QString> {};

TEST_P(LongErrorBox, FitsTheScreenWithTheTextElidedInItsMiddle)
{
    const QString text = u'\'' + GetParam() + QStringLiteral("' is not a valid integer value.");
    bool inspected = false;
    answerNextBox([&](QMessageBox& box) {
        inspected = true;
        const QRect screen = box.screen()->availableGeometry();
        EXPECT_TRUE(screen.contains(box.frameGeometry())) << box.frameGeometry().width() << 'x'
                                                           << box.frameGeometry().height();
        EXPECT_TRUE(screen.contains(box.buttons().front()->geometry().translated(box.geometry().topLeft())));
        const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        const QString shown = label->text();
        EXPECT_LT(shown.size(), text.size());
        EXPECT_TRUE(shown.startsWith(text.left(20))) << shown.left(40).toStdString();
        EXPECT_TRUE(shown.endsWith(text.right(40))) << shown.right(60).toStdString();
        EXPECT_EQ(shown.count(QChar(0x2026)), 1);
        EXPECT_EQ(label->accessibleName(), text);
        EXPECT_EQ(toldTexts(box), QStringList{text});
    });
    platform::showErrorBox(text);
    EXPECT_TRUE(inspected);
}

INSTANTIATE_TEST_SUITE_P(Texts, LongErrorBox, ::testing::Values(
    QString(20000, u'7'),
    QStringLiteral("12 ").repeated(6666),
    QStringLiteral("\U0001F600").repeated(10000)));

// A long run of characters outside the basic plane, two UTF-16 units each,
// pasted into the calculator: the text shown never holds half of one,
// wherever the ellipsis falls. One more unit before or after the run moves
// the cut by one against the pairs; the font's size changes how much is
// shown.
struct AstralRun {
    const char* name;
    char32_t character;
};

void PrintTo(const AstralRun& run, std::ostream* os)
{
    *os << run.name;
}

using AstralCase = std::tuple<AstralRun, int, int, int>;

class ElidedAstralText : public ::testing::TestWithParam<AstralCase> {};

TEST_P(ElidedAstralText, ShowsNoHalfCharacter)
{
    const auto& [run, before, after, pixels] = GetParam();
    const QString character = QString::fromUcs4(&run.character, 1);
    const QString text = u'\'' + QString(before, u'7') + character.repeated(10000) + QString(after, u'7') +
                         QStringLiteral("' is not a valid integer value.");
    const QFont original = QApplication::font();
    QFont font = original;
    font.setPixelSize(pixels);
    QApplication::setFont(font);
    QString shown;
    answerNextBox([&](QMessageBox& box) {
        if (const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
            shown = label->text();
    });
    platform::showErrorBox(text);
    QApplication::setFont(original);

    ASSERT_EQ(shown.count(QChar(0x2026)), 1) << shown.size() << " units shown";
    std::vector<qsizetype> halves;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const bool paired = shown.at(i).isHighSurrogate()  ? i + 1 < shown.size() && shown.at(i + 1).isLowSurrogate()
                            : shown.at(i).isLowSurrogate() ? i > 0 && shown.at(i - 1).isHighSurrogate()
                                                           : true;
        if (!paired)
            halves.push_back(i);
    }
    EXPECT_TRUE(halves.empty()) << "half a character at unit " << halves.front() << " of the " << shown.size()
                                << " shown, the ellipsis at " << shown.indexOf(QChar(0x2026));
}

INSTANTIATE_TEST_SUITE_P(Runs, ElidedAstralText,
                         ::testing::Combine(::testing::Values(AstralRun{"Emoji", U'\U0001F600'},
                                                              AstralRun{"MathematicalDigits", U'\U0001D7D5'}),
                                            ::testing::Values(0, 1), ::testing::Values(0, 1),
                                            ::testing::Values(13, 18, 24)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::to_string(std::get<1>(info.param)) + "before_" +
                                    std::to_string(std::get<2>(info.param)) + "after_" +
                                    std::to_string(std::get<3>(info.param)) + "px";
                         });

}  // namespace
