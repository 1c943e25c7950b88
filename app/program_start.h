// The start both programs share. The interface language and the stored site are read first; a
// second start hands over to the running instance and ends; the first instance checks the embedded
// catalogue before any window exists, and says so when it cannot read it; then the drawing library
// starts, and the window opens. Each program supplies its platform calls in a ProgramShell.
#pragma once
#include "data/catalog_resource.h"

// The process exit codes of both programs.
enum ExitCode : int {
    NormalEnd = 0,             // also for a start that handed over to the running instance
    CatalogUnreadable = 1,     // the embedded catalogue failed validation; the message was shown
    DrawingLibraryFailed = 2,  // the drawing library did not start (Windows: GDI+)
    WindowNotCreated = 3,      // the main window could not be created
    NoDisplay = 4,             // the Linux program found no display to open
};

struct ProgramShell {
    // True when another instance runs: it has been asked to come forward, and this start ends.
    bool (*handOverToRunningInstance)();
    // The start-up message: modal, with one line of text and a Close button, without an owner.
    void (*showMessage)(const wchar_t* text);
    // Opens the main window and runs until the program quits; returns the exit code.
    int (*runWindow)();
};

// Runs a whole start with the shell's platform calls and returns the process exit code.
int runProgram(const ProgramShell& shell);

// The catalogue step: attaches the resource and builds the bright stars' HIP set, or shows the
// message in the interface language and returns CatalogUnreadable when the bytes fail validation.
ExitCode attachCatalogOrTell(ResourceBytes catalog, void (*showMessage)(const wchar_t* text));
