/*
 * Matches two text lists by role from both ends, takes what remains in the middle as the replaced
 * run, then compares the wording and box of the texts outside it pair by pair.
 */
#include "page/page_reading_changes.h"

#include <algorithm>

namespace {

bool sameBox(const PageBox& a, const PageBox& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace

PageReadingChanges pageReadingChanges(const std::vector<PageText>& before, const ChartReading& chartBefore,
                                      const std::vector<PageText>& after, const ChartReading& chartAfter) {
    PageReadingChanges changes;
    changes.chartNameChanged = chartBefore.name != chartAfter.name;
    changes.chartDescriptionChanged = chartBefore.description != chartAfter.description;

    const int oldCount = static_cast<int>(before.size());
    const int newCount = static_cast<int>(after.size());
    const int shorter = std::min(oldCount, newCount);
    int kept = 0;  // from the beginning
    while (kept < shorter && before[kept].role == after[kept].role) ++kept;
    int keptAtEnd = 0;
    // The bound leaves out texts already matched from the front, so none counts twice: Title, Row,
    // Row against Title, Row gives kept 2, keptAtEnd 0 and removed 1.
    while (keptAtEnd < shorter - kept && before[oldCount - 1 - keptAtEnd].role == after[newCount - 1 - keptAtEnd].role) {
        ++keptAtEnd;
    }
    changes.first = kept;
    changes.removed = oldCount - kept - keptAtEnd;
    changes.inserted = newCount - kept - keptAtEnd;
    changes.reordered = changes.removed != 0 || changes.inserted != 0;

    // A kept text's index in the old reading: the same before the run, shifted by the run's change after it.
    const int shift = changes.removed - changes.inserted;
    for (int i = 0; i < newCount; ++i) {
        if (i >= kept && i < kept + changes.inserted) continue;
        // With 5 old and 7 new texts and 2 kept at each end, shift is 1 - 3 = -2, so new index 5
        // pairs with old index 3.
        const PageText& old = before[i < kept ? i : i + shift];
        if (old.text != after[i].text) changes.renamed.push_back(i);
        if (!sameBox(old.box, after[i].box)) changes.moved.push_back(i);
    }
    return changes;
}
