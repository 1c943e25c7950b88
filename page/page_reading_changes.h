// What changed for a screen reader between two paints: which page texts came and went, which kept
// their place but changed their wording or their box, and whether the chart's name or
// description changed. The windows turn these into the platform's change events and keep the
// objects of the texts that stayed; a screen reader that is told nothing keeps reading what it
// read before.
#pragma once
#include <vector>

#include "app/state/app_state.h"
#include "page/page_reading.h"

struct PageReadingChanges {
    // The run of texts that came and went: the old texts first .. first + removed - 1 gave way to
    // the new texts first .. first + inserted - 1. The texts before the run and after it kept
    // their place in the reading order and their role. No run (both counts 0) when only wordings
    // or boxes changed.
    int first = 0;
    int removed = 0;
    int inserted = 0;
    bool reordered = false;          // there is a run: the page's children are not what they were
    std::vector<int> renamed;        // indices into the new texts, outside the run, whose wording changed
    std::vector<int> moved;          // indices into the new texts, outside the run, whose box changed
    bool chartNameChanged = false;
    bool chartDescriptionChanged = false;
};

// The run is as short as the roles allow: the longest common beginning and end of the two
// readings, texts compared by their role alone, stay.
PageReadingChanges pageReadingChanges(const std::vector<PageText>& before, const ChartReading& chartBefore,
                                      const std::vector<PageText>& after, const ChartReading& chartAfter);
