#pragma once
#include <cstdlib>

namespace fuzz {

// A broken promise ends the run at once, where the fuzzer and the replay both see it.
inline void Check(bool ok) {
    if (!ok) std::abort();
}

} // namespace fuzz
