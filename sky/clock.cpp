#include "sky/clock.h"

namespace {

bool presentIsFixed = false;
ChartInstant fixedPresent = 0;

}  // namespace

ChartInstant presentInstant() { return presentIsFixed ? fixedPresent : systemClockInstant(); }

void fixPresentInstant(ChartInstant t) {
    presentIsFixed = true;
    fixedPresent = t;
}

void releasePresentInstant() { presentIsFixed = false; }
