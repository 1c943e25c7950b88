// The chart from the keyboard: the arrow keys step the selection through the objects of the last
// paint that a click could select, brightest first, and Home and End go to either end of that
// order; Return magnifies around the selected object.
#pragma once
#include <vector>

#include "app/state/app_state.h"

// Indices into hits, brightest first: the Moon, then stars by their magnitude and the Sun and the
// planets by their mean apparent magnitude; equal magnitudes keep the drawing order.
std::vector<int> brightestFirst(const std::vector<HitEntry>& hits);

// step +1 selects the next fainter object, -1 the next brighter one, wrapping at either end.
// Without a selection on the chart, +1 selects the brightest object and -1 the faintest.
// Does nothing when the chart shows no object; otherwise requests a repaint.
void stepSelection(int step);

enum class OrderEnd { Brightest, Faintest };
// Selects the brightest or the faintest object of the order. Does nothing when the chart shows no
// object; otherwise requests a repaint.
void selectOrderEnd(OrderEnd end);

// Where the selection stands in the order of the objects of the last paint: number 1 is the
// brightest. Number 0 when nothing is selected or the selected object is not on the chart.
struct OrderPosition {
    int number = 0;
    int count = 0;
};
OrderPosition selectionPosition();

// Centres the next deeper field (down to the 1-degree field) on the selected object and clears
// the selection, as a double-click on the object does. Nothing happens without a selection.
void magnifyAroundSelection();
