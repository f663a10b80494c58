// Running the program again from its start, with one variable of its
// environment set anew.
#pragma once

#include <QByteArray>

#include <optional>

namespace platform {

// Where it runs again in a new process, returns that process's exit status
// once it ends; returns nothing where it cannot run again. Where the program
// runs again in the same process, it does not return.
std::optional<int> startAgain(const char* variable, const QByteArray& value);

}  // namespace platform
