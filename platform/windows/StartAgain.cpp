// Windows runs a program only in a new process: this one waits for it and
// ends with it, so that whoever started the program sees it end when the
// window closes.
#include "StartAgain.h"

#include <QCoreApplication>
#include <QProcess>

namespace platform {

std::optional<int> startAgain(const char* variable, const QByteArray& value)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(variable), QString::fromLocal8Bit(value));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QCoreApplication::applicationFilePath(), {});
    if (!program.waitForStarted(-1))
        return std::nullopt;
    program.waitForFinished(-1);
    return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : 1;
}

}  // namespace platform
