// The find box both programs open with Ctrl+F: a field over the page, the matches listed under it
// and a line that answers. Here are its texts, colours and layout and what its keys do; each shell
// keeps one FindBoxState while its box is open, passes it the field's text and keys, and shows
// what the state holds.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "app/state/window_services.h"
#include "data/name_search.h"
#include "page/surface/drawing_surface.h"

inline constexpr int FindTextLimit = 64;  // characters the field keeps

struct FindBoxState {
    std::vector<NameMatch> matches;  // the list, best first
    int highlighted = -1;            // the row Return takes; -1 without rows
    std::wstring answer;             // the one-line answer; empty when there is none
};

// The field's label, which is also its name for screen readers: "Find" / "Buscar".
const wchar_t* findFieldName();

// The field's text changed: the list anew with its first row highlighted, and for a text with
// letters that matches nothing, "No object of that name" as the answer; otherwise no answer.
void findTextChanged(FindBoxState& box, std::wstring_view text);

// Up (-1) or Down (+1): the highlight moves to the row before or after, stopping at either end.
void moveFindHighlight(FindBoxState& box, int step);

// Return, in the field or on the list: takes the highlighted row (chart/found_object.h). True when
// the box is done with (the shell closes it and gives the chart the focus, whose reading then
// describes what was found); false when the box stays open with its answer, which the shell
// announces again even when it is the same.
bool takeFindHighlight(FindBoxState& box);

// The box's colours, all from the palette of the theme the page is painted in (paintTheme).
struct FindBoxColours {
    Argb background;      // the panel
    Argb border;
    Argb label;           // "Find"
    Argb fieldBackground;
    Argb text;            // the field's text and the rows
    Argb highlightBackground;  // the highlighted row
    Argb highlightText;
    Argb answer;
};
FindBoxColours findBoxColours();

// Where the box and its parts go, in device pixels: the panel in the main window's client area at
// the chart area's top left, under the Full sky button; the parts inside the panel. The list has
// a row of rowHeight for each match, the answer line room for two lines of text; either is empty
// (no height) when there is nothing to show.
struct FindBoxLayout {
    ButtonRect panel;
    ButtonRect label;
    ButtonRect field;
    ButtonRect list;
    ButtonRect answer;
    int rowHeight = 0;
    float fontSize = 0.0f;  // of every text of the box, device pixels
};
FindBoxLayout findBoxLayout(float dpiScale, int rows, bool answered);
