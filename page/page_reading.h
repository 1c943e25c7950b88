// What a screen reader reads on the chart itself, derived from the last paint, and the other
// readings the windows give: the heading levels of the page's texts and the announcement that
// follows a change of mode.
#pragma once
#include <string>

#include "app/state/app_state.h"

struct ChartReading {
    // The selected object's name with its place among the objects the arrow keys walk
    // ("Jupiter, 1 of 2,497"), or the chart's own name.
    std::wstring name;
    // The selected object's card lines; the field size while magnified; at full sky a summary:
    // the mode and chart time, how many planets stand above the horizon and the two brightest
    // objects there. One line each.
    std::wstring description;
};

ChartReading chartReading();

// The level a screen reader gives a heading of the page: 1 the title, 2 a card's heading, 3 the
// selected object's name under its card's heading; 0 for a text that is no heading.
int headingLevel(PageTextRole role);

// After Live sky or Tonight: the new heading and chart time of the page ("EVENING SKY, 18:34"),
// once, for the first paint after the command; empty otherwise.
std::wstring takeModeAnnouncement();
