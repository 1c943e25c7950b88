/*
 * Holds the find box's behaviour and geometry without touching a window system. A text change
 * replaces matches, highlight and answer together; later key steps move the highlight within those
 * matches, and taking a row uses it as an index. So highlighted must stay -1 or a valid index into
 * the current matches.
 */
#include "app/find_box.h"

#include <algorithm>

#include "chart/found_object.h"
#include "page/surface/theme.h"

namespace {

// Logical pixels.
constexpr float PanelLeft = 26.0f;
constexpr float PanelTop = 130.0f;
constexpr float PanelWidth = 300.0f;
constexpr float Padding = 8.0f;
constexpr float LabelWidth = 60.0f;
constexpr float FieldHeight = 26.0f;
constexpr float RowHeight = 22.0f;
constexpr float Gap = 6.0f;
constexpr float AnswerHeight = 38.0f;  // two lines of text
constexpr float FontSize = 14.0f;

int toDevice(float logical, float dpiScale) { return static_cast<int>(logical * dpiScale); }

ButtonRect deviceRect(float x, float y, float width, float height, float dpiScale) {
    return {toDevice(x, dpiScale), toDevice(y, dpiScale), toDevice(width, dpiScale), toDevice(height, dpiScale)};
}

}  // namespace

const wchar_t* findFieldName() { return appState.spanish ? L"Buscar" : L"Find"; }

void findTextChanged(FindBoxState& box, std::wstring_view text) {
    box.matches = findObjectsByName(text, appState.spanish);
    box.highlighted = box.matches.empty() ? -1 : 0;
    // A text with an empty search key asks for nothing, so it clears the answer instead of
    // reporting a miss.
    box.answer = box.matches.empty() && !searchKey(text).empty() ? noObjectAnswer() : std::wstring();
}

void moveFindHighlight(FindBoxState& box, int step) {
    // Without rows the clamp's upper bound would be -1, below its lower bound, which std::clamp
    // does not allow.
    if (box.matches.empty()) return;
    box.highlighted = std::clamp(box.highlighted + step, 0, static_cast<int>(box.matches.size()) - 1);
}

bool takeFindHighlight(FindBoxState& box) {
    if (box.highlighted < 0) return false;  // the answer, if any, stands
    const FoundObject found = takeFoundObject(box.matches[box.highlighted].ref);
    if (found.outcome != FoundOutcome::Answered) return true;
    box.answer = found.answer;
    return false;
}

FindBoxColours findBoxColours() {
    const Theme& theme = paintTheme();
    return {theme.panelFill,  theme.gridLine, theme.accent,         theme.pageBackground,
            theme.textBright, theme.accent,   theme.pageBackground, theme.planetColour};
}

// y runs down the panel in logical pixels, and a gap is added only before a part that shows. With
// 3 rows and an answer at scale 1, the list starts at 40, the answer at 112, and the panel is 158
// high.
FindBoxLayout findBoxLayout(float dpiScale, int rows, bool answered) {
    const float inner = PanelWidth - 2 * Padding;
    float y = Padding;
    FindBoxLayout layout;
    layout.label = deviceRect(Padding, y, LabelWidth, FieldHeight, dpiScale);
    layout.field = deviceRect(Padding + LabelWidth, y, inner - LabelWidth, FieldHeight, dpiScale);
    y += FieldHeight;
    const float listHeight = RowHeight * static_cast<float>(std::max(rows, 0));
    if (listHeight > 0.0f) y += Gap;
    layout.list = deviceRect(Padding, y, inner, listHeight, dpiScale);
    y += listHeight;
    const float answerHeight = answered ? AnswerHeight : 0.0f;
    if (answered) y += Gap;
    layout.answer = deviceRect(Padding, y, inner, answerHeight, dpiScale);
    y += answerHeight + Padding;
    // Comes after the parts because y is the panel's full height only now.
    layout.panel = deviceRect(PanelLeft, PanelTop, PanelWidth, y, dpiScale);
    layout.rowHeight = toDevice(RowHeight, dpiScale);
    layout.fontSize = FontSize * dpiScale;
    return layout;
}
