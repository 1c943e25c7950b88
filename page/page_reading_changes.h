// What changed for a screen reader between two paints: which page texts to announce again, and
// whether the chart's name or description changed. The window turns these into the platform's
// change events; a screen reader that is told nothing keeps reading what it read before.
#pragma once
#include <vector>

#include "app/state/app_state.h"
#include "page/page_reading.h"

struct PageReadingChanges {
    bool reordered = false;          // texts came or went, or one took another role: read the page anew
    std::vector<int> renamed;        // indices into the new texts whose wording alone changed
    bool chartNameChanged = false;
    bool chartDescriptionChanged = false;
};

PageReadingChanges pageReadingChanges(const std::vector<PageText>& before, const ChartReading& chartBefore,
                                      const std::vector<PageText>& after, const ChartReading& chartAfter);
