// The change events that keep a screen reader's view of the page current: after each paint, what
// differs from the reading of the paint before (page/page_reading_changes.h) is announced on the
// main window's client object, and the chart's changes also on the chart's own keyboard stop,
// which is the object a screen reader follows while the chart has the focus. After Live sky or
// Tonight the new heading and chart time become the description of the button that has the
// focus, announced by its change: MSAA has no announcement of its own, and Wine no notification
// of UI Automation.
#include <windows.h>

#include <string>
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
    HWND button = nullptr;      // the button that carries the mode's announcement, or null
    std::wstring modeChange;
};
Announced announced;

void announceChart(HWND main, DWORD event, LONG chartChild) {
    NotifyWinEvent(event, main, OBJID_CLIENT, chartChild);
    if (HWND chart = chartFocusWindow(main)) NotifyWinEvent(event, chart, OBJID_CLIENT, CHILDID_SELF);
}

bool isCommandButton(HWND window) {
    for (const WindowHandle button : appState.buttons) {
        if (window != nullptr && button == window) return true;
    }
    return false;
}

// The chart has its own summary, whose description changes with the mode; a button says it here.
void announceModeChange(const std::wstring& text) {
    HWND focus = GetFocus();
    if (!isCommandButton(focus)) return;
    announced.button = focus;
    announced.modeChange = text;
    NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, focus, OBJID_CLIENT, CHILDID_SELF);
}

}  // namespace

void announcePageChanges(HWND main) {
    const ChartReading chart = chartReading();
    const PageReadingChanges changes = pageReadingChanges(announced.texts, announced.chart, appState.pageTexts, chart);
    const LONG chartChild = static_cast<LONG>(appState.pageTexts.size()) + 1;
    if (changes.reordered) NotifyWinEvent(EVENT_OBJECT_REORDER, main, OBJID_CLIENT, CHILDID_SELF);
    for (const int index : changes.renamed) NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, main, OBJID_CLIENT, index + 1);
    for (const int index : changes.moved) NotifyWinEvent(EVENT_OBJECT_LOCATIONCHANGE, main, OBJID_CLIENT, index + 1);
    if (changes.chartNameChanged) announceChart(main, EVENT_OBJECT_NAMECHANGE, chartChild);
    if (changes.chartDescriptionChanged) announceChart(main, EVENT_OBJECT_DESCRIPTIONCHANGE, chartChild);
    announced.texts = appState.pageTexts;
    announced.chart = chart;
    const std::wstring modeChange = takeModeAnnouncement();
    if (!modeChange.empty()) announceModeChange(modeChange);
}

std::wstring buttonAnnouncement(HWND button) {
    return button != nullptr && button == announced.button ? announced.modeChange : std::wstring();
}

// Read later, the description would tell of a time that is past.
void buttonLostFocus(HWND button) {
    if (button != announced.button) return;
    announced.button = nullptr;
    announced.modeChange.clear();
    NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, button, OBJID_CLIENT, CHILDID_SELF);
}
