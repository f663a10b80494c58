#include "Application.h"

#include "Input.h"
#include "MessageBox.h"
#include "StrToInt.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QStringDecoder>

#include <exception>
#include <optional>

namespace platform {

namespace {
ErrorReporter& currentReporter()
{
    static ErrorReporter reporter;
    return reporter;
}

// Qt's translations: in a "translations" folder beside the program, where
// the Windows build carries them, else in Qt's own folder.
bool loadQtTexts(QTranslator& translator, const QLocale& language)
{
    for (const QString& folder : {QCoreApplication::applicationDirPath() + QStringLiteral("/translations"),
                                  QLibraryInfo::path(QLibraryInfo::TranslationsPath)})
        if (translator.load(language, QStringLiteral("qtbase"), QStringLiteral("_"), folder))
            return true;
    return false;
}

// What must be chosen before QApplication's constructor runs, which starts the input method.
int& beforeQt(int& argc)
{
    prepareInputMethod();
    return argc;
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

QString isolateQuoted(const QString& boxText, const QString& quoted)
{
    if (!boxText.startsWith(u'\'' + quoted + u'\''))
        return boxText;
    // The typed text may close isolates it did not open, or open some it
    // does not close; as many more are opened before it and closed after it,
    // so that the isolate around it ends where it does.
    constexpr char16_t lri = 0x2066, rli = 0x2067, fsi = 0x2068, pdi = 0x2069;
    qsizetype open = 0, closedBeyond = 0;
    for (const QChar ch : quoted) {
        if (ch == lri || ch == rli || ch == fsi)
            ++open;
        else if (ch == pdi && open > 0)
            --open;
        else if (ch == pdi)
            ++closedBeyond;
    }
    return u'\'' + QString(closedBeyond + 1, QChar(fsi)) + quoted + QString(open + 1, QChar(pdi)) +
           boxText.mid(1 + quoted.size());
}

void setErrorReporter(ErrorReporter reporter)
{
    currentReporter() = std::move(reporter);
}

void reportCurrentException() noexcept
{
    try {
        QString message;
        std::optional<QString> quoted;
        try {
            throw;
        } catch (const ConvertError& e) {
            // Names the text as typed, nul characters included.
            message = QString::fromStdString(e.fullMessage());
            // Every character as typed: a plain decoding drops a leading U+FEFF.
            QStringDecoder decoder(QStringConverter::Utf8,
                                   QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
            quoted = decoder(e.text());
        } catch (const std::exception& e) {
            message = QString::fromUtf8(e.what());
        } catch (...) {
            message = QStringLiteral("Unknown error");
        }
        const QString text = errorBoxText(message);
        if (const auto& reporter = currentReporter())
            reporter(text);
        else
            showErrorBox(quoted ? isolateQuoted(text, *quoted) : text);
    } catch (...) {
        // Reporting failed too (out of memory, a throwing reporter): there
        // is nothing sound left to show, and the program carries on.
    }
}

Application::Application(int& argc, char** argv) : QApplication(beforeQt(argc), argv)
{
    keepInputInOrder(*this);
    const QLocale french(QLocale::French, QLocale::France);
    // AT-SPI reports the default locale as the application's.
    QLocale::setDefault(french);
    // Where none is found, Qt's texts stay English.
    if (loadQtTexts(qtTexts, french))
        installTranslator(&qtTexts);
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

}  // namespace platform
