// What the targets share: a broken promise of the code under test stops the run, and libFuzzer
// keeps the input that broke it.
#pragma once

namespace Kel::Fuzz {

inline void Check(bool holds) {
    if (!holds) {
        __builtin_trap();
    }
}

}  // namespace Kel::Fuzz
