#include <fcntl.h>
#include <io.h>
#include <stdio.h>

#include "app/cli/cli.h"

// Scripts compare the output byte for byte with the native companion's: no CR LF translation.
void prepareStandardOutput() { _setmode(_fileno(stdout), _O_BINARY); }
