// On Linux the program runs again in its own process, which keeps its
// identity: the desktop, assistive technology and the X server see one
// program from start to end.
#include "StartAgain.h"

#include <QCoreApplication>
#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

namespace platform {

namespace {
// What Qt has opened (the display, the session and accessibility buses)
// closes with the old program instead of staying open, unused, in the new one.
void closeOnRun()
{
    DIR* open = opendir("/proc/self/fd");
    if (!open)
        return;
    const int listing = dirfd(open);
    while (const dirent* entry = readdir(open)) {
        const int fd = std::atoi(entry->d_name);
        if (fd > STDERR_FILENO && fd != listing)
            fcntl(fd, F_SETFD, fcntl(fd, F_GETFD) | FD_CLOEXEC);
    }
    closedir(open);
}
}  // namespace

std::optional<int> startAgain(const char* variable, const QByteArray& value)
{
    qputenv(variable, value);
    const QByteArray program = QFile::encodeName(QCoreApplication::applicationFilePath());
    const QByteArray name = QFile::encodeName(QCoreApplication::arguments().value(0));
    closeOnRun();
    char* const argv[] = {const_cast<char*>(name.isEmpty() ? program.constData() : name.constData()), nullptr};
    execv(program.constData(), argv);
    return std::nullopt;
}

}  // namespace platform
