// The find box on Windows: a child panel of the main window over the page's top left, holding the
// label "Find", its edit field, an owner-drawn list of the matches and the answer line, made when
// Ctrl+F opens it and destroyed when it closes. The panel is a control parent, so that the main
// window's dialog-style keyboard handling tabs into it. The rules are the shared ones
// (app/find_box.h); the colours come from the theme's palette.
#include <windows.h>

#include <string>

#include "app/find_box.h"
#include "app/state/app_state.h"
#include "app/win32/edit_filter.h"
#include "app/win32/program.h"

namespace {

constexpr wchar_t FindBoxClass[] = L"Orlendis.FindBox.1";
constexpr int FindBoxId = 17;  // after the chart's keyboard stop
constexpr int LabelId = 1;
constexpr int FieldId = 2;
constexpr int ListId = 3;
constexpr int AnswerId = 4;

// Everything the open box owns or remembers. openFindBox and createBox fill it, and WM_NCDESTROY
// frees the font and brushes and resets it to these defaults, so a reopened box starts with fresh
// state.
struct FindBoxWindows {
    HWND panel = nullptr;  // null while the box is closed
    HWND field = nullptr;
    HWND list = nullptr;
    HWND answer = nullptr;
    // The window that had the focus before the box was made. closeBox returns the focus there if
    // it still exists within the main window.
    HWND focusBefore = nullptr;
    HFONT font = nullptr;
    HBRUSH background = nullptr;
    HBRUSH fieldBackground = nullptr;
    FindBoxState state;
};
FindBoxWindows findBox;

// Argb carries red in its higher colour byte, COLORREF in its lowest, and the alpha is dropped:
// 0xFF102030 becomes 0x00302010.
COLORREF gdiColour(Argb colour) { return RGB((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF); }

void fillRect(HDC dc, const RECT& rect, Argb colour) {
    HBRUSH brush = CreateSolidBrush(gdiColour(colour));
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

// A rectangle of no height hides its window, which also takes an empty list out of the Tab order.
// Neither call activates the window or moves the focus.
void place(HWND window, const ButtonRect& rect) {
    SetWindowPos(window, nullptr, rect.x, rect.y, rect.width, rect.height, SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(window, rect.height > 0 ? SW_SHOWNA : SW_HIDE);
}

// The panel grows with its rows and its answer.
void layOut() {
    const FindBoxLayout layout = findBoxLayout(appState.dpiScale, static_cast<int>(findBox.state.matches.size()),
                                               !findBox.state.answer.empty());
    // HWND_TOP keeps the panel above its sibling child windows, the command buttons among them.
    SetWindowPos(findBox.panel, HWND_TOP, layout.panel.x, layout.panel.y, layout.panel.width, layout.panel.height,
                 SWP_NOACTIVATE);
    place(GetDlgItem(findBox.panel, LabelId), layout.label);
    place(findBox.field, layout.field);
    place(findBox.list, layout.list);
    place(findBox.answer, layout.answer);
    InvalidateRect(findBox.panel, nullptr, TRUE);
}

// Each answer is announced as an alert, also when it repeats the one shown: it answers the key
// just pressed.
void showAnswer() {
    // An empty answer blanks the control, and layOut then gives it the layout for no answer. The
    // alert comes last, when the text it refers to is in place.
    SetWindowTextW(findBox.answer, findBox.state.answer.c_str());
    layOut();
    if (!findBox.state.answer.empty()) NotifyWinEvent(EVENT_SYSTEM_ALERT, findBox.answer, OBJID_CLIENT, CHILDID_SELF);
}

// The highlighted row as the list's selection, told to screen readers.
void selectHighlightedRow() {
    // A highlighted value of -1 clears the list's selection, and there is then no row to report.
    SendMessageW(findBox.list, LB_SETCURSEL, static_cast<WPARAM>(findBox.state.highlighted), 0);
    if (findBox.state.highlighted < 0) return;
    // Accessible child ids count from 1, as 0 is CHILDID_SELF: row 0 is reported as child 1.
    const LONG child = findBox.state.highlighted + 1;
    NotifyWinEvent(EVENT_OBJECT_SELECTION, findBox.list, OBJID_CLIENT, child);
    // While the user types in the field the real focus stays there, so only the selection event is
    // sent. The focus event would be untrue unless the list itself has the focus.
    if (GetFocus() == findBox.list) NotifyWinEvent(EVENT_OBJECT_FOCUS, findBox.list, OBJID_CLIENT, child);
}

void fillList() {
    // Drawing is held back while the rows are replaced, so that the list does not flicker through
    // its half-filled states.
    SendMessageW(findBox.list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(findBox.list, LB_RESETCONTENT, 0, 0);
    for (const NameMatch& match : findBox.state.matches) {
        SendMessageW(findBox.list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(match.name.c_str()));
    }
    SendMessageW(findBox.list, WM_SETREDRAW, TRUE, 0);
    layOut();
    // The reorder event goes out before the selection event, so that a screen reader drops its old
    // rows before it hears of a child id among the new ones.
    NotifyWinEvent(EVENT_OBJECT_REORDER, findBox.list, OBJID_CLIENT, CHILDID_SELF);
    selectHighlightedRow();
}

std::wstring fieldText() {
    // One more than the limit leaves room for the terminating null. GetWindowTextW returns the
    // length without it, and 0 for an empty field or a failure; both give an empty string.
    wchar_t text[FindTextLimit + 1] = {};
    const int length = GetWindowTextW(findBox.field, text, FindTextLimit + 1);
    return std::wstring(text, static_cast<std::size_t>(length > 0 ? length : 0));
}

void onFieldChanged() {
    // Copied first, because findTextChanged works on the state in place. Comparing the two keeps
    // an unchanged answer from being announced again at each typed letter.
    const std::wstring before = findBox.state.answer;
    findTextChanged(findBox.state, fieldText());
    fillList();
    if (findBox.state.answer != before) showAnswer();
}

// The focus goes to the chart after a match was taken, else back where it was.
void closeBox(bool focusTheChart) {
    if (findBox.panel == nullptr) return;
    HWND main = static_cast<HWND>(appState.mainWindow);
    // Copied before DestroyWindow, which sends WM_NCDESTROY before it returns and so clears
    // findBox.focusBefore.
    HWND before = findBox.focusBefore;
    DestroyWindow(findBox.panel);  // its last message empties findBox
    if (focusTheChart) {
        SetFocus(chartFocusWindow(main));
    } else if (before != nullptr && IsWindow(before) && (before == main || IsChild(main, before))) {
        SetFocus(before);
    } else {
        SetFocus(main);
    }
}

// Return and a double click on a row both end here. A highlight that was taken closes the box;
// otherwise it stays open and the answer is shown.
void take() {
    if (takeFindHighlight(findBox.state)) {
        closeBox(true);
    } else {
        showAnswer();
    }
}

void drawRow(const DRAWITEMSTRUCT& item) {
    const FindBoxColours colours = findBoxColours();
    // An empty owner-drawn list that gets the focus asks for item -1, which has no text to fetch.
    if (item.itemID == static_cast<UINT>(-1)) return;
    const bool highlighted = (item.itemState & ODS_SELECTED) != 0;
    fillRect(item.hDC, item.rcItem, highlighted ? colours.highlightBackground : colours.background);
    const int length = static_cast<int>(SendMessageW(item.hwndItem, LB_GETTEXTLEN, item.itemID, 0));
    // LB_GETTEXTLEN gives LB_ERR, a negative number, on failure; the row is then drawn without
    // text. The null that LB_GETTEXT adds falls on the string's own terminator.
    std::wstring text(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
    if (length > 0) SendMessageW(item.hwndItem, LB_GETTEXT, item.itemID, reinterpret_cast<LPARAM>(text.data()));
    RECT box = item.rcItem;
    // The inset grows with the display scale: 4 pixels at 1.0, 5 at 1.25.
    box.left += static_cast<LONG>(4 * appState.dpiScale);
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, gdiColour(highlighted ? colours.highlightText : colours.text));
    // The device context belongs to the list, so its former font is selected again before
    // returning.
    HGDIOBJ previous = SelectObject(item.hDC, findBox.font);
    DrawTextW(item.hDC, text.c_str(), -1, &box, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    SelectObject(item.hDC, previous);
}

void paintPanel(HWND panel) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(panel, &paint);
    RECT client{};
    GetClientRect(panel, &client);
    const FindBoxColours colours = findBoxColours();
    // The border is what remains of a full fill once the area one pixel further in is painted
    // over. WS_CLIPCHILDREN keeps both fills off the child controls.
    fillRect(dc, client, colours.border);
    InflateRect(&client, -1, -1);
    fillRect(dc, client, colours.background);
    EndPaint(panel, &paint);
}

LRESULT CALLBACK panelProcedure(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
    const FindBoxColours colours = findBoxColours();
    switch (message) {
        case WM_PAINT: paintPanel(panel); return 0;
        // Nothing is erased, since paintPanel covers the whole client area; erasing first would
        // only flicker.
        case WM_ERASEBKGND: return 1;
        case WM_SETFOCUS: SetFocus(findBox.field); return 0;
        case WM_CTLCOLORSTATIC: {
            HDC dc = reinterpret_cast<HDC>(wParam);
            const bool answer = reinterpret_cast<HWND>(lParam) == findBox.answer;
            SetTextColor(dc, gdiColour(answer ? colours.answer : colours.label));
            SetBkColor(dc, gdiColour(colours.background));
            // The control paints with this brush but does not own it, so the brush must live as
            // long as the panel or until recolourFindBox replaces it.
            return reinterpret_cast<LRESULT>(findBox.background);
        }
        case WM_CTLCOLOREDIT:
            SetTextColor(reinterpret_cast<HDC>(wParam), gdiColour(colours.text));
            SetBkColor(reinterpret_cast<HDC>(wParam), gdiColour(colours.fieldBackground));
            return reinterpret_cast<LRESULT>(findBox.fieldBackground);
        case WM_CTLCOLORLISTBOX: return reinterpret_cast<LRESULT>(findBox.background);
        case WM_MEASUREITEM:
            // The list asks for this while it is being created, before findBox.list is set, so the
            // height comes from the layout alone.
            reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight =
                static_cast<UINT>(findBoxLayout(appState.dpiScale, 0, false).rowHeight);
            return TRUE;
        case WM_DRAWITEM: drawRow(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) == FieldId && HIWORD(wParam) == EN_CHANGE) onFieldChanged();
            if (LOWORD(wParam) == ListId && HIWORD(wParam) == LBN_SELCHANGE) {
                // LB_GETCURSEL gives -1 for no selection, the same sign for none that
                // selectHighlightedRow reads. LB_SETCURSEL sends no LBN_SELCHANGE, so setting the
                // row from code does not come back here.
                findBox.state.highlighted = static_cast<int>(SendMessageW(findBox.list, LB_GETCURSEL, 0, 0));
            }
            if (LOWORD(wParam) == ListId && HIWORD(wParam) == LBN_DBLCLK) take();
            return 0;
        case WM_NCDESTROY:  // after the children
            DeleteObject(findBox.font);
            DeleteObject(findBox.background);
            DeleteObject(findBox.fieldBackground);
            // The null panel marks the box as closed for openFindBox, closeBox, recolourFindBox
            // and isInBox.
            findBox = FindBoxWindows{};
            return DefWindowProcW(panel, message, wParam, lParam);
        default: return DefWindowProcW(panel, message, wParam, lParam);
    }
}

// Needs findBox.panel and findBox.font to be set already. The child has no size until layOut
// places it, and the order of creation is the Tab order.
HWND createChild(const wchar_t* windowClass, const wchar_t* text, DWORD style, int id) {
    const HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(findBox.panel, GWLP_HINSTANCE));
    HWND child = CreateWindowExW(0, windowClass, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, findBox.panel,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(findBox.font), FALSE);
    return child;
}

// Night vision anti-aliases in grey: ClearType would fringe the letters with green and blue.
HFONT createBoxFont(double size) {
    const DWORD quality = appState.theme == ThemeKind::NightVision ? ANTIALIASED_QUALITY : CLEARTYPE_QUALITY;
    // A negative height asks for the character height without internal leading. The cast drops the
    // fraction: a size of 17.5 gives -17.
    return CreateFontW(-static_cast<int>(size), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, quality, 0, L"Segoe UI");
}

void createBox(HWND main) {
    const HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(main, GWLP_HINSTANCE));
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = panelProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = FindBoxClass;
    RegisterClassExW(&windowClass);  // fails harmlessly once registered

    const FindBoxColours colours = findBoxColours();
    const FindBoxLayout layout = findBoxLayout(appState.dpiScale, 0, false);
    findBox.font = createBoxFont(layout.fontSize);
    findBox.background = CreateSolidBrush(gdiColour(colours.background));
    findBox.fieldBackground = CreateSolidBrush(gdiColour(colours.fieldBackground));
    findBox.panel = CreateWindowExW(WS_EX_CONTROLPARENT, FindBoxClass, L"", WS_CHILD | WS_CLIPCHILDREN, 0, 0, 0, 0, main,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(FindBoxId)), instance, nullptr);
    if (findBox.panel == nullptr) return;
    // The label just before its field: the field's standard object takes its name from it.
    createChild(L"STATIC", findFieldName(), SS_LEFT | SS_NOPREFIX | SS_CENTERIMAGE, LabelId);
    findBox.field = createChild(L"EDIT", L"", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, FieldId);
    // Holds typed text to what the buffer in fieldText can take.
    SendMessageW(findBox.field, EM_LIMITTEXT, FindTextLimit, 0);
    const WORD margin = static_cast<WORD>(4 * appState.dpiScale);
    SendMessageW(findBox.field, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(margin, margin));
    installEditFilter(findBox.field);
    themeField(findBox.field);
    // LBS_HASSTRINGS makes the list keep the names itself, which is what lets drawRow fetch them
    // with LB_GETTEXT.
    findBox.list = createChild(L"LISTBOX", L"", WS_TABSTOP | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS |
                                                    LBS_NOINTEGRALHEIGHT, ListId);
    serveAs(findBox.list, ServedObject::FindList);  // its items are its rows
    findBox.answer = createChild(L"STATIC", L"", SS_LEFT | SS_NOPREFIX, AnswerId);
    serveAs(findBox.answer, ServedObject::Alert);
    layOut();
    // The panel is created hidden and shown only once laid out. SW_SHOWNA leaves the focus alone;
    // openFindBox sets it.
    ShowWindow(findBox.panel, SW_SHOWNA);
}

// IsChild does not count a window as its own child, so the panel is compared separately.
bool isInBox(HWND window) { return findBox.panel != nullptr && (window == findBox.panel || IsChild(findBox.panel, window)); }

}  // namespace

void openFindBox() {
    HWND main = static_cast<HWND>(appState.mainWindow);
    if (main == nullptr) return;
    if (findBox.panel == nullptr) {
        // Read before the box takes the focus, and only when it is newly made: pressing Ctrl+F in
        // an open box keeps the window remembered first.
        HWND focus = GetFocus();
        createBox(main);
        if (findBox.panel == nullptr) return;
        findBox.focusBefore = focus;
    }
    SetFocus(findBox.field);
    // Selects the whole text, so that typing replaces the earlier search.
    SendMessageW(findBox.field, EM_SETSEL, 0, -1);
}

void recolourFindBox() {
    if (findBox.panel == nullptr) return;
    const FindBoxColours colours = findBoxColours();
    DeleteObject(findBox.background);
    DeleteObject(findBox.fieldBackground);
    findBox.background = CreateSolidBrush(gdiColour(colours.background));
    findBox.fieldBackground = CreateSolidBrush(gdiColour(colours.fieldBackground));
    // The controls keep using the font handle they were given, so the old font is deleted only
    // after each child has received the new one.
    HFONT previous = findBox.font;
    findBox.font = createBoxFont(findBoxLayout(appState.dpiScale, 0, false).fontSize);
    for (HWND child = GetWindow(findBox.panel, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(findBox.font), FALSE);
    DeleteObject(previous);
    // The field's frame is drawn again by its theme subclass.
    SetWindowPos(findBox.field, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    RedrawWindow(findBox.panel, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

// True means the key is used up and the message loop passes it no further. Otherwise the
// dialog-style handling would turn Return and Escape into commands for the main window; Tab is
// left to it.
bool handleFindBoxKey(const MSG& message) {
    if (message.message != WM_KEYDOWN || !isInBox(message.hwnd)) return false;
    const bool inField = message.hwnd == findBox.field;
    switch (message.wParam) {
        case VK_ESCAPE: closeBox(false); return true;
        case VK_RETURN: take(); return true;
        case VK_UP:
        case VK_DOWN:
            // The list then reports its new row through LBN_SELCHANGE, which brings the state into
            // step.
            if (!inField) return false;  // the list moves its own selection
            moveFindHighlight(findBox.state, message.wParam == VK_UP ? -1 : +1);
            selectHighlightedRow();
            return true;
        default: return false;
    }
}
