// orlendis-cli: the command-line companion. Each command word has one handler that takes the
// arguments after it, prints its result on stdout and returns the process exit code:
// 0 success, 1 a failure the command reports, 2 a usage error (one line on stderr).
#pragma once
#include <cstdint>
#include <string>

#include "sky/base/sky_types.h"

using CliHandler = int (*)(int argc, char** argv);

// The whole command line (argv[0] is the program): finds the command word's handler and runs it.
int runCompanion(int argc, char** argv);

int runCatalogCommand(int argc, char** argv);
int runTablesCommand(int argc, char** argv);
int runProjectCommand(int argc, char** argv);
int runRenderCommand(int argc, char** argv);
int runFrameCommand(int argc, char** argv);
int runAltAzCommand(int argc, char** argv);
int runBodyCommand(int argc, char** argv);
int runTonightCommand(int argc, char** argv);
int runMoonCommand(int argc, char** argv);
int runFindCommand(int argc, char** argv);
int runCoordinateCommand(int argc, char** argv);
int runSiteCommand(int argc, char** argv);

// Prints "orlendis-cli: MESSAGE" on stderr and returns the usage-error exit code 2. The message may
// quote arguments: control characters in it are written as escapes, so it stays one line.
int usageError(const std::string& message);

// Text of a number in the C locale. The shortest form parses back to the same value.
std::string formatShortest(double value);
std::string formatShortest(float value);
// At least `digits` significant digits, for values computed with the platform's maths library,
// whose last bits may differ between platforms.
std::string formatSignificant(double value, int digits = 15);

// Whole-text conversions; false on trailing characters, overflow or empty text.
bool parseDouble(const char* text, double& value);
bool parseInt64(const char* text, std::int64_t& value);

// An instant argument: whole seconds since 1970 from 1601-01-02 to 30827-12-31 UTC, the span the
// date and time texts can show in every time zone (well inside what a double holds to the second).
bool parseInstant(const char* text, ChartInstant& instant);
// A site argument pair: latitude within -90..90 and longitude within -180..180 degrees.
bool parseSite(const char* latitudeText, const char* longitudeText, ObservingSite& site);
// A direction argument pair: a finite right ascension and a declination within -90..90 degrees.
bool parseRaDec(const char* raText, const char* decText, Vector3& direction);
extern const char* const InstantError;
extern const char* const RaDecError;
extern const char* const SiteError;

// Puts stdout into binary mode where the platform would translate line ends.
void prepareStandardOutput();
