// A refused piece of outside input (a command-line argument or a key of a file): which one, and
// what is wrong with it. Readers throw it; the verbs print it as one line and exit with
// EXIT_BAD_INPUT before anything runs.
#pragma once

#include <string>

#include "support/Text.h"

namespace Kel {

struct InputError {
    // The argument or the key's path ("players[1].board.width"); empty for the input as a whole.
    std::string key;
    std::string what;

    // One line of a sane length, whatever the input put into it.
    std::string Line() const { return OneLine(key.empty() ? what : key + ": " + what); }
};

}  // namespace Kel
