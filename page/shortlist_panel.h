// The lower side column while nothing is selected: the Moon, the planets and brightest named stars
// at least 10 degrees high, ranked, up to six rows.
#pragma once
#include "chart/shortlist.h"
#include "page/surface/drawing_surface.h"
#include "sky/base/sky_types.h"

// Altitude in degrees plus a bonus: +200 for the Moon, +100 for bodies 0..5, -40 for Uranus and
// Neptune, 0 for stars.
double shortlistScore(const SkyObject& entry, const ObserverFrame& frame);

// Rows that fit a page of height H: (H - 445) / 32 truncated, clamped to 1..6.
int shortlistRows(float pageHeight);

// Draws the heading, then sorts the list by score (stable, highest first) and draws the rows.
void paintShortlist(const DrawingSurface& surface, const ObserverFrame& frame, Shortlist& shortlist, float pageWidth,
                    float pageHeight);
