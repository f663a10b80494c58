// What the crash report needs of the system, which differs between POSIX
// and Windows: the build takes crash_posix.cpp or crash_windows.cpp.
#pragma once

#include <cstddef>
#include <span>

namespace monkey {

// The signals a crash raises here.
std::span<const int> crashSignals();
// Whether nobody handles sig yet (a sanitizer may have taken it first).
bool unhandled(int sig);
// Writes to the error output from a signal handler.
void writeToErrors(const char* text, std::size_t length);

}  // namespace monkey
