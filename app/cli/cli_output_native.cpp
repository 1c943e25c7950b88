/*
 * Leaves stdout as it is, since no line ends are translated here.
 */
#include "app/cli/cli.h"

void prepareStandardOutput() {}
