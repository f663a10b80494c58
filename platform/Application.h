// The application object, its title, and the default reporting of an error
// raised inside an event handler.
#pragma once

#include <QApplication>
#include <QString>
#include <QTranslator>

#include <functional>
#include <utility>

namespace platform {

// The title made from a program file's path: the name after the last "/",
// cut at its first ".", every character after the first in lower case.
QString titleFromPath(const QString& path);

// The title of this program, from the file it runs from ("Kalmeno").
QString applicationTitle();

// The text of the error box for an error's message: a full stop is added
// when the last character sorts after ".".
QString errorBoxText(const QString& message);

// The error box's text as the box shows it. Where it quotes `quoted`, a text
// typed in a box (its opening quote comes first), that text is set in a
// bidirectional isolate (U+2068 ... U+2069): nothing typed in it, a
// right-to-left override or mark, can then reorder the rest of the message.
// The text itself, which a reporter receives, keeps its words and order.
QString isolateQuoted(const QString& boxText, const QString& quoted);

// Receives the text of the error box. The default one shows the box.
using ErrorReporter = std::function<void(const QString& text)>;
// Puts reporter in place; an empty one puts back the default box.
void setErrorReporter(ErrorReporter reporter);

// Reports the exception being handled; call it only inside a catch block.
void reportCurrentException() noexcept;

// Runs an event handler's body so that no exception leaves it: Qt's widget
// libraries are built without exception support, so an error must stop at
// the edge of the handler and be reported there, after which the program
// carries on.
template <class Body>
void guard(Body&& body) noexcept
{
    try {
        std::forward<Body>(body)();
    } catch (...) {
        reportCurrentException();
    }
}

class Application : public QApplication {
    Q_OBJECT
public:
    // Also tells assistive technology that the program speaks French, so
    // that a screen reader can choose a French voice, and has Qt's own texts
    // (an edit box's menu) in French.
    Application(int& argc, char** argv);

    // The last-resort net for an exception that escaped a handler's guard.
    // It has unwound through Qt's frames already, so it is reported and the
    // event dropped; guard is what keeps this from happening.
    bool notify(QObject* receiver, QEvent* event) override;

private:
    QTranslator qtTexts;
};

}  // namespace platform
