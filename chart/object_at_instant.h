// The record of an object that a paint at some instant holds, as its hit and then its selection.
#pragma once
#include "app/state/app_state.h"

// The direction at julianDate (UT) (a catalogue star's with proper motion, the Moon's topocentric
// for appState.site, a constellation's its label point) and a star's magnitude; 0 for the others.
SkyObject skyObjectAt(const ObjectRef& ref, double julianDate);
