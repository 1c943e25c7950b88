#include "page/page_reading_changes.h"

PageReadingChanges pageReadingChanges(const std::vector<PageText>& before, const ChartReading& chartBefore,
                                      const std::vector<PageText>& after, const ChartReading& chartAfter) {
    PageReadingChanges changes;
    changes.chartNameChanged = chartBefore.name != chartAfter.name;
    changes.chartDescriptionChanged = chartBefore.description != chartAfter.description;
    // The texts are the children of the page in that order: a different count or role changes
    // what each child is, which a name change alone cannot tell.
    if (before.size() != after.size()) {
        changes.reordered = true;
        return changes;
    }
    for (size_t i = 0; i < after.size(); ++i) {
        if (before[i].role != after[i].role) {
            changes.reordered = true;
            changes.renamed.clear();
            return changes;
        }
        if (before[i].text != after[i].text) changes.renamed.push_back(static_cast<int>(i));
    }
    return changes;
}
