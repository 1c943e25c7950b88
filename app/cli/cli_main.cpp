// orlendis-cli: the command-line companion (app/cli/cli.h).
#include "app/cli/cli.h"

int main(int argc, char** argv) {
    prepareStandardOutput();
    return runCompanion(argc, argv);
}
