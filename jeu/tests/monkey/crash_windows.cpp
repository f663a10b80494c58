#include "crash.h"

#include <csignal>
#include <io.h>

namespace monkey {

// Windows has no SIGBUS.
std::span<const int> crashSignals()
{
    static constexpr int signals[] = {SIGSEGV, SIGFPE, SIGILL, SIGABRT};
    return signals;
}

// Windows cannot read a signal's handler without setting one: set the
// default and put back what was there.
bool unhandled(int sig)
{
    const auto old = std::signal(sig, SIG_DFL);
    std::signal(sig, old);
    return old == SIG_DFL;
}

void writeToErrors(const char* text, std::size_t length)
{
    _write(2, text, static_cast<unsigned int>(length));
}

}  // namespace monkey
