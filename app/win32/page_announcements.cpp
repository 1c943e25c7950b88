// The change events that keep a screen reader's view of the page current: after each paint, what
// differs from the reading of the paint before (page/page_reading_changes.h) is announced on the
// main window's client object, and the chart's changes also on the chart's own keyboard stop,
// which is the object a screen reader follows while the chart has the focus.
#include <windows.h>

#include <vector>

#include "app/state/app_state.h"
#include "app/win32/program.h"
#include "page/page_reading.h"
#include "page/page_reading_changes.h"

namespace {

// What screen readers were told last: the reading of the last paint that was announced.
struct Announced {
    std::vector<PageText> texts;
    ChartReading chart;
};
Announced announced;

void announceChart(HWND main, DWORD event, LONG chartChild) {
    NotifyWinEvent(event, main, OBJID_CLIENT, chartChild);
    if (HWND chart = chartFocusWindow(main)) NotifyWinEvent(event, chart, OBJID_CLIENT, CHILDID_SELF);
}

}  // namespace

void announcePageChanges(HWND main) {
    const ChartReading chart = chartReading();
    const PageReadingChanges changes = pageReadingChanges(announced.texts, announced.chart, appState.pageTexts, chart);
    const LONG chartChild = static_cast<LONG>(appState.pageTexts.size()) + 1;
    if (changes.reordered) NotifyWinEvent(EVENT_OBJECT_REORDER, main, OBJID_CLIENT, CHILDID_SELF);
    for (const int index : changes.renamed) NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, main, OBJID_CLIENT, index + 1);
    if (changes.chartNameChanged) announceChart(main, EVENT_OBJECT_NAMECHANGE, chartChild);
    if (changes.chartDescriptionChanged) announceChart(main, EVENT_OBJECT_DESCRIPTIONCHANGE, chartChild);
    announced = {appState.pageTexts, chart};
}
