#include "Application.h"

#include "MessageBox.h"
#include "StrToInt.h"

#include <QLocale>

#include <exception>

namespace jeu {

namespace {
ErrorReporter& currentReporter()
{
    static ErrorReporter reporter;
    return reporter;
}
}  // namespace

QString titleFromPath(const QString& path)
{
    QString name = path.mid(path.lastIndexOf(u'/') + 1);
    if (const auto dot = name.indexOf(u'.'); dot >= 0)
        name.truncate(dot);
    // A first character outside the basic plane takes two code units.
    const qsizetype first = name.size() > 1 && name.front().isHighSurrogate() ? 2 : 1;
    if (name.size() > first)
        name = name.left(first) + name.mid(first).toLower();
    return name;
}

QString applicationTitle()
{
    return titleFromPath(QCoreApplication::applicationFilePath());
}

QString errorBoxText(const QString& message)
{
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}

void setErrorReporter(ErrorReporter reporter)
{
    currentReporter() = std::move(reporter);
}

void reportCurrentException() noexcept
{
    try {
        QString message;
        try {
            throw;
        } catch (const ConvertError& e) {
            // Names the text as typed, nul characters included.
            message = QString::fromStdString(e.fullMessage());
        } catch (const std::exception& e) {
            message = QString::fromUtf8(e.what());
        } catch (...) {
            message = QStringLiteral("Unknown error");
        }
        const QString text = errorBoxText(message);
        if (const auto& reporter = currentReporter())
            reporter(text);
        else
            showErrorBox(text);
    } catch (...) {
        // Reporting failed too (out of memory, a throwing reporter): there
        // is nothing sound left to show, and the program carries on.
    }
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    // AT-SPI reports the default locale as the application's.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportCurrentException();
        return false;
    }
}

}  // namespace jeu
