/*
 * Chooses between the system clock and an instant held in processGlobals; releasing clears just
 * the flag, leaving the stored instant unused.
 */
#include "sky/clock.h"

#include "sky/base/process_globals.h"

ChartInstant presentInstant() {
    return processGlobals.presentIsFixed ? processGlobals.fixedPresent : systemClockInstant();
}

void fixPresentInstant(ChartInstant t) {
    processGlobals.presentIsFixed = true;
    processGlobals.fixedPresent = t;
}

void releasePresentInstant() { processGlobals.presentIsFixed = false; }
