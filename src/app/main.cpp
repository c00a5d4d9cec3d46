// Tavrik's entry point.
#include <cstdio>

#include "support/EngineLog.h"

int main(int argc, char** argv) {
    Kel::EngineLog::InitFromCommandLine(argc, argv);
    std::puts("Tavrik");
    return 0;
}
