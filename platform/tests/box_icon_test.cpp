// The error box's icon, as drawn: the red error sign, whatever the desktop's
// icon theme holds or lacks.
#include "MessageBox.h"
#include "support.h"

#include <QDir>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>

#include <functional>

namespace {

// The share of a picture's pixels that are a strong red.
double redShare(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    qsizetype red = 0;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) {
            const QColor c = argb.pixelColor(x, y);
            red += c.alpha() > 128 && c.red() > 150 && c.green() < 110 && c.blue() < 110;
        }
    return argb.isNull() ? 0.0 : double(red) / (qsizetype(argb.width()) * argb.height());
}

struct Theme {
    const char* name;
    // Makes the theme, in a folder given for it; returns its name.
    std::function<QString(const QString& folder)> make;
};

void PrintTo(const Theme& t, std::ostream* os) { *os << t.name; }

class ErrorBoxIcon : public ::testing::TestWithParam<Theme> {
protected:
    void TearDown() override
    {
        QIcon::setThemeSearchPaths(paths);
        QIcon::setThemeName(name);
    }
    const QStringList paths = QIcon::themeSearchPaths();
    const QString name = QIcon::themeName();
};

// A theme with an error icon of its own, drawn in red: the box shows it.
QString redTheme(const QString& folder)
{
    QDir(folder).mkpath(QStringLiteral("red/48x48/status"));
    QFile index(folder + QStringLiteral("/red/index.theme"));
    index.open(QIODevice::WriteOnly);
    index.write("[Icon Theme]\nName=red\nDirectories=48x48/status\n\n[48x48/status]\nSize=48\nType=Fixed\n");
    index.close();
    QImage red(48, 48, QImage::Format_ARGB32);
    red.fill(QColor(204, 0, 0));
    red.save(folder + QStringLiteral("/red/48x48/status/dialog-error.png"));
    return QStringLiteral("red");
}

// A theme whose error icon is a file no image reader here can read, as a
// theme of SVG icons is where Qt has no SVG plugin.
QString unreadableTheme(const QString& folder)
{
    QDir(folder).mkpath(QStringLiteral("unreadable/scalable/status"));
    QFile index(folder + QStringLiteral("/unreadable/index.theme"));
    index.open(QIODevice::WriteOnly);
    index.write("[Icon Theme]\nName=unreadable\nDirectories=scalable/status\n\n"
                "[scalable/status]\nSize=48\nMinSize=8\nMaxSize=512\nType=Scalable\n");
    index.close();
    QFile icon(folder + QStringLiteral("/unreadable/scalable/status/dialog-error.png"));
    icon.open(QIODevice::WriteOnly);
    icon.write("not a picture");
    return QStringLiteral("unreadable");
}

TEST_P(ErrorBoxIcon, IsDrawnInRed)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QIcon::setThemeSearchPaths(QIcon::themeSearchPaths() << folder.path());
    const QString theme = GetParam().make(folder.path());
    if (theme == QStringLiteral("Adwaita") && !QDir(QStringLiteral("/usr/share/icons/Adwaita")).exists())
        GTEST_SKIP() << "no Adwaita here";
    QIcon::setThemeName(theme);
    bool inspected = false;
    answerNextBox([&](QMessageBox& box) {
        inspected = true;
        const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->isVisible());
        EXPECT_GE(label->width(), 16);
        EXPECT_GE(label->height(), 16);
        // What the box draws where its icon stands.
        const QImage drawn = box.grab(label->geometry()).toImage();
        EXPECT_GT(redShare(drawn), 0.1) << "the icon's place holds no red";
    });
    platform::showErrorBox(QStringLiteral("Division by zero."));
    EXPECT_TRUE(inspected);
}

INSTANTIATE_TEST_SUITE_P(Themes, ErrorBoxIcon, ::testing::Values(
    Theme{"none", [](const QString&) { return QString(); }},
    Theme{"hicolor", [](const QString&) { return QStringLiteral("hicolor"); }},
    // GNOME's, whose icons since its version 46 are drawn for GNOME's own programs.
    Theme{"Adwaita", [](const QString&) { return QStringLiteral("Adwaita"); }},
    Theme{"red", redTheme},
    Theme{"unreadable", unreadableTheme}));

}  // namespace
