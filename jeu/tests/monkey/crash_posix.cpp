#include "crash.h"

#include <csignal>
#include <unistd.h>

namespace monkey {

std::span<const int> crashSignals()
{
    static constexpr int signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
    return signals;
}

bool unhandled(int sig)
{
    struct sigaction old {};
    sigaction(sig, nullptr, &old);
    return old.sa_handler == SIG_DFL;
}

void writeToErrors(const char* text, std::size_t length)
{
    [[maybe_unused]] const auto written = write(STDERR_FILENO, text, length);
}

}  // namespace monkey
