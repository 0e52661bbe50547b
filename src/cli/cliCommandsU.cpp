#include "cliCommandsU.h"

#include <cstdio>

int RunCli(const QStringList& arguments) {
    std::fprintf(stdout, "glossmere-cli %d\n", int(arguments.size()));
    return 0;
}
