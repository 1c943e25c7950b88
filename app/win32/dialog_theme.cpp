// Every dialog of the program takes the theme through one subclass, installed when the dialog opens
// (themeDialog) and followed when the theme changes while it is open. Under a theme that colours
// dialogs (night vision) the subclass answers the controls' colour messages with the theme's
// dialog colours, draws the push buttons and check boxes itself (custom draw, so that they stay
// buttons to the dialog manager and to screen readers), frames the fields in the theme's border
// colour, gives the fields a text cursor that stays in the theme's colour, repaints their
// selection in the theme's selection colours, lays a scroll strip of its own over a multi-line
// field's scroll bar, and sets the dialog's font again with grey anti-aliasing. Under any other
// theme it leaves everything to the system, whose colours high contrast changes.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/state/app_state.h"
#include "app/win32/program.h"
#include "page/surface/theme.h"

namespace {

constexpr UINT_PTR DialogSubclass = 0x7E;  // the dialogs' theme subclass
constexpr UINT_PTR FieldSubclass = 0x7F;   // their fields'
constexpr wchar_t ScrollStripClass[] = L"Orlendis.ScrollStrip";

COLORREF gdiColour(Argb colour) { return RGB((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF); }

bool dialogsColoured() { return paintTheme().coloursDialogs; }
const DialogPalette& colours() { return paintTheme().dialogs; }

// A brush of one of the dialog colours, made again only when the theme changes that colour.
struct KeptBrush {
    Argb colour = 0;
    HBRUSH brush = nullptr;
};
HBRUSH keptBrush(KeptBrush& kept, Argb colour) {
    if (kept.brush == nullptr || kept.colour != colour) {
        if (kept.brush != nullptr) DeleteObject(kept.brush);
        kept.colour = colour;
        kept.brush = CreateSolidBrush(gdiColour(colour));
    }
    return kept.brush;
}
KeptBrush keptBackground, keptField;
HBRUSH backgroundBrush() { return keptBrush(keptBackground, colours().background); }
HBRUSH fieldBrush() { return keptBrush(keptField, colours().field); }

void fillRect(HDC dc, const RECT& rect, Argb colour) {
    HBRUSH brush = CreateSolidBrush(gdiColour(colour));
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

void frameRect(HDC dc, const RECT& rect, Argb colour) {
    HBRUSH brush = CreateSolidBrush(gdiColour(colour));
    FrameRect(dc, &rect, brush);
    DeleteObject(brush);
}

bool isClass(HWND window, const wchar_t* name) {
    wchar_t buffer[32] = {};
    GetClassNameW(window, buffer, 32);
    return lstrcmpiW(buffer, name) == 0;
}

bool isMultiLineField(HWND field) { return (GetWindowLongPtrW(field, GWL_STYLE) & ES_MULTILINE) != 0; }

// ---- the dialog's fonts: the template's, and a copy of it with grey anti-aliasing

struct DialogFonts {
    HFONT original = nullptr;  // the dialog manager's, made from the template
    HFONT grey = nullptr;      // ours, while the dialog colours are in force
};

DialogFonts* fontsOf(HWND dialog) { return static_cast<DialogFonts*>(GetPropW(dialog, L"Orlendis.Fonts")); }

void setFontOfChildren(HWND dialog, HFONT font) {
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
}

// ClearType would fringe the letters with green and blue.
void chooseFonts(HWND dialog) {
    DialogFonts* fonts = fontsOf(dialog);
    if (fonts == nullptr) return;
    if (dialogsColoured() && fonts->grey == nullptr && fonts->original != nullptr) {
        LOGFONTW description{};
        GetObjectW(fonts->original, sizeof description, &description);
        description.lfQuality = ANTIALIASED_QUALITY;
        fonts->grey = CreateFontIndirectW(&description);
        if (fonts->grey != nullptr) setFontOfChildren(dialog, fonts->grey);
    } else if (!dialogsColoured() && fonts->grey != nullptr) {
        setFontOfChildren(dialog, fonts->original);
        DeleteObject(fonts->grey);
        fonts->grey = nullptr;
    }
}

// ---- buttons and check boxes, drawn in the dialog colours

void drawButton(const NMCUSTOMDRAW& draw) {
    HWND button = draw.hdr.hwndFrom;
    HDC dc = draw.hdc;
    const DialogPalette& c = colours();
    RECT rect = draw.rc;
    const LONG_PTR type = GetWindowLongPtrW(button, GWL_STYLE) & BS_TYPEMASK;
    const bool checkBox = type == BS_CHECKBOX || type == BS_AUTOCHECKBOX;
    const bool pressed = (SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
    const bool focused = (draw.uItemState & CDIS_FOCUS) != 0;
    fillRect(dc, rect, checkBox ? c.background : pressed ? c.selection : c.button);

    wchar_t caption[128] = {};
    GetWindowTextW(button, caption, 128);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, gdiColour(pressed && !checkBox ? c.selectionText : c.text));
    if (checkBox) {
        // The box at the left, a cross in it while checked, then the caption.
        const int side = std::min<int>(rect.bottom - rect.top - 4, 13);
        RECT box{rect.left, rect.top + (rect.bottom - rect.top - side) / 2, rect.left + side,
                 rect.top + (rect.bottom - rect.top - side) / 2 + side};
        fillRect(dc, box, c.field);
        frameRect(dc, box, c.text);
        if (SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED) {
            RECT mark = box;
            InflateRect(&mark, -3, -3);
            fillRect(dc, mark, c.text);
        }
        RECT text = rect;
        text.left = box.right + 5;
        DrawTextW(dc, caption, -1, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
        if (focused) {
            DrawTextW(dc, caption, -1, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_CALCRECT);
            InflateRect(&text, 2, 1);
            frameRect(dc, text, c.text);
        }
        return;
    }
    frameRect(dc, rect, type == BS_DEFPUSHBUTTON || focused ? c.text : c.border);
    DrawTextW(dc, caption, -1, &rect, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    if (focused) {
        InflateRect(&rect, -3, -3);
        frameRect(dc, rect, c.text);
    }
}

// ---- fields: frame, text cursor, selection

// The caret is shown by inverting the pixels under a bitmap: one in pure red leaves every
// background of the theme a red.
HBITMAP caretBitmap(int width, int height) {
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    const RECT all{0, 0, width, height};
    fillRect(memory, all, colours().caret);
    SelectObject(memory, previous);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

// The height of a line of the field's text, in pixels.
LONG lineHeightOf(HWND field) {
    HDC dc = GetDC(field);
    HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(field, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(field, dc);
    return metrics.tmHeight;
}

void replaceCaret(HWND field) {
    const LONG lineHeight = lineHeightOf(field);
    UINT width = 1;
    SystemParametersInfoW(SPI_GETCARETWIDTH, 0, &width, 0);
    POINT at{};
    GetCaretPos(&at);
    HBITMAP bitmap = caretBitmap(static_cast<int>(std::max(1u, width)), lineHeight);
    if (CreateCaret(field, bitmap, 0, 0)) {
        SetCaretPos(at.x, at.y);
        ShowCaret(field);
    }
    // The caret uses the bitmap without a copy of its own: it stays with the field, and the one it
    // replaces, which no caret uses any more, goes.
    HBITMAP old = static_cast<HBITMAP>(GetPropW(field, L"Orlendis.Caret"));
    SetPropW(field, L"Orlendis.Caret", bitmap);
    if (old != nullptr) DeleteObject(old);
}

// The system's selection colours in the field's picture become the theme's: each pixel not of a
// pure red is placed by its brightness between the system's selection background and text.
void recolourSelection(std::uint32_t* pixels, int count) {
    const auto brightness = [](COLORREF c) { return (299 * GetRValue(c) + 587 * GetGValue(c) + 114 * GetBValue(c)) / 1000; };
    const int low = brightness(GetSysColor(COLOR_HIGHLIGHT));
    const int high = brightness(GetSysColor(COLOR_HIGHLIGHTTEXT));
    const Argb fill = colours().selection;
    const Argb text = colours().selectionText;
    for (int i = 0; i < count; ++i) {
        const std::uint32_t p = pixels[i];  // 0x00RRGGBB in a DIB
        if ((p & 0xFFFF) == 0) continue;
        const int level = (299 * ((p >> 16) & 0xFF) + 587 * ((p >> 8) & 0xFF) + 114 * (p & 0xFF)) / 1000;
        const double share = high == low ? 0.0 : std::clamp((level - low) / static_cast<double>(high - low), 0.0, 1.0);
        pixels[i] = mixColours(text, fill, share) & 0xFFFFFF;
    }
}

// The field paints into a picture of its own, recoloured, then copied in one transfer.
void paintField(HWND field) {
    PAINTSTRUCT paint;
    HDC target = BeginPaint(field, &paint);
    RECT client{};
    GetClientRect(field, &client);
    const int width = client.right;
    const int height = client.bottom;
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC memory = CreateCompatibleDC(target);
    HBITMAP picture = width > 0 && height > 0 ? CreateDIBSection(target, &format, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
    if (picture != nullptr) {
        HGDIOBJ previous = SelectObject(memory, picture);
        fillRect(memory, client, colours().field);
        DefSubclassProc(field, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT | PRF_ERASEBKGND);
        GdiFlush();
        recolourSelection(static_cast<std::uint32_t*>(bits), width * height);
        BitBlt(target, 0, 0, width, height, memory, 0, 0, SRCCOPY);
        SelectObject(memory, previous);
        DeleteObject(picture);
    }
    DeleteDC(memory);
    EndPaint(field, &paint);
}

// The frame around a field (a line, or the sunken edge the dialog manager gives a bordered field):
// the theme's border colour outside, the field's colour within.
void paintFieldFrame(HWND field) {
    RECT outer{};
    GetWindowRect(field, &outer);
    RECT inner{};
    GetClientRect(field, &inner);
    MapWindowPoints(field, nullptr, reinterpret_cast<POINT*>(&inner), 2);
    OffsetRect(&inner, -outer.left, -outer.top);
    OffsetRect(&outer, -outer.left, -outer.top);
    HDC dc = GetWindowDC(field);
    ExcludeClipRect(dc, inner.left, inner.top, inner.right, inner.bottom);
    fillRect(dc, outer, colours().field);
    frameRect(dc, outer, colours().border);
    ReleaseDC(field, dc);
}

// ---- the scroll strip over a multi-line field's scroll bar

struct StripState {
    HWND field = nullptr;
    int dragOffset = -1;  // pixels from the thumb's top to the pointer while dragging, else -1
    int firstLine = -1;   // the field's first visible line when the strip was last drawn
};

struct Thumb {
    int top;
    int bottom;
    int lines;     // all lines
    int visible;   // lines the field shows
    int first;     // the first shown
};

Thumb thumbOf(HWND strip, HWND field) {
    RECT area{};
    GetClientRect(strip, &area);
    const LONG lineHeight = lineHeightOf(field);
    RECT text{};
    GetClientRect(field, &text);
    Thumb thumb{};
    thumb.lines = std::max(1, static_cast<int>(SendMessageW(field, EM_GETLINECOUNT, 0, 0)));
    thumb.visible = std::max(1, static_cast<int>(text.bottom / std::max(1L, lineHeight)));
    thumb.first = static_cast<int>(SendMessageW(field, EM_GETFIRSTVISIBLELINE, 0, 0));
    const int height = area.bottom;
    const int span = std::max(thumb.lines, thumb.visible);
    thumb.top = height * thumb.first / span;
    thumb.bottom = std::max(thumb.top + 8, height * std::min(span, thumb.first + thumb.visible) / span);
    return thumb;
}

LRESULT CALLBACK stripProcedure(HWND strip, UINT message, WPARAM wParam, LPARAM lParam) {
    StripState* state = reinterpret_cast<StripState*>(GetWindowLongPtrW(strip, GWLP_USERDATA));
    switch (message) {
        case WM_NCCREATE:
            SetWindowLongPtrW(strip, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(
                new StripState{static_cast<HWND>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams)}));
            return TRUE;
        case WM_NCDESTROY:
            delete state;
            SetWindowLongPtrW(strip, GWLP_USERDATA, 0);
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(strip, &paint);
            RECT area{};
            GetClientRect(strip, &area);
            fillRect(dc, area, colours().field);
            const Thumb thumb = thumbOf(strip, state->field);
            state->firstLine = thumb.first;
            const RECT bar{area.left + 2, thumb.top + 1, area.right - 2, thumb.bottom - 1};
            fillRect(dc, bar, colours().border);
            EndPaint(strip, &paint);
            return 0;
        }
        case WM_LBUTTONDOWN: {
            const int y = static_cast<short>(HIWORD(lParam));
            const Thumb thumb = thumbOf(strip, state->field);
            if (y < thumb.top || y >= thumb.bottom) {
                SendMessageW(state->field, WM_VSCROLL, y < thumb.top ? SB_PAGEUP : SB_PAGEDOWN, 0);
            } else {
                state->dragOffset = y - thumb.top;
                SetCapture(strip);
            }
            InvalidateRect(strip, nullptr, FALSE);
            return 0;
        }
        case WM_MOUSEMOVE:
            if (state->dragOffset >= 0) {
                RECT area{};
                GetClientRect(strip, &area);
                const Thumb thumb = thumbOf(strip, state->field);
                const int top = static_cast<short>(HIWORD(lParam)) - state->dragOffset;
                const int line = area.bottom > 0 ? top * std::max(thumb.lines, thumb.visible) / area.bottom : 0;
                SendMessageW(state->field, EM_LINESCROLL, 0, std::max(0, line) - thumb.first);
                InvalidateRect(strip, nullptr, FALSE);
            }
            return 0;
        case WM_LBUTTONUP:
        case WM_CAPTURECHANGED:
            state->dragOffset = -1;
            if (message == WM_LBUTTONUP) ReleaseCapture();
            return 0;
        default: return DefWindowProcW(strip, message, wParam, lParam);
    }
}

HWND stripOf(HWND field) { return static_cast<HWND>(GetPropW(field, L"Orlendis.Strip")); }

// The strip lies over the field's own scroll bar, inside its frame.
void placeStrip(HWND field) {
    HWND strip = stripOf(field);
    if (strip == nullptr) return;
    RECT outer{};
    GetWindowRect(field, &outer);
    MapWindowPoints(nullptr, GetParent(field), reinterpret_cast<POINT*>(&outer), 2);
    const int width = GetSystemMetrics(SM_CXVSCROLL);
    SetWindowPos(strip, HWND_TOP, outer.right - 1 - width, outer.top + 1, width, outer.bottom - outer.top - 2,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void addStrip(HWND field) {
    if (stripOf(field) != nullptr || (GetWindowLongPtrW(field, GWL_STYLE) & WS_VSCROLL) == 0) return;
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(field, GWLP_HINSTANCE));
    WNDCLASSW strip{};
    if (!GetClassInfoW(instance, ScrollStripClass, &strip)) {
        strip.lpfnWndProc = stripProcedure;
        strip.hInstance = instance;
        strip.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        strip.lpszClassName = ScrollStripClass;
        RegisterClassW(&strip);
    }
    HWND created = CreateWindowExW(0, ScrollStripClass, L"", WS_CHILD, 0, 0, 0, 0, GetParent(field), nullptr, instance, field);
    SetPropW(field, L"Orlendis.Strip", created);
    // The field's own scroll bar, drawn whenever it scrolls, stays under the strip.
    SetWindowLongPtrW(field, GWL_STYLE, GetWindowLongPtrW(field, GWL_STYLE) | WS_CLIPSIBLINGS);
    placeStrip(field);
}

void removeStrip(HWND field) {
    if (HWND strip = static_cast<HWND>(RemovePropW(field, L"Orlendis.Strip"))) DestroyWindow(strip);
}

// The messages after which a field may show another selection or scroll position.
bool movesSelectionOrText(UINT message) {
    switch (message) {
        case WM_KEYDOWN: case WM_CHAR: case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: case WM_MOUSEMOVE:
        case WM_LBUTTONUP: case WM_MOUSEWHEEL: case WM_VSCROLL: case WM_TIMER: case WM_SETTEXT:
        case EM_SETSEL: case EM_LINESCROLL: case EM_SCROLL: case EM_SCROLLCARET: case EM_REPLACESEL:
            return true;
        default: return false;
    }
}

// A field that scrolled draws its strip again. Asked of the control itself, past this subclass.
void followScroll(HWND field) {
    HWND strip = stripOf(field);
    if (strip == nullptr) return;
    StripState* state = reinterpret_cast<StripState*>(GetWindowLongPtrW(strip, GWLP_USERDATA));
    if (state != nullptr && state->firstLine != DefSubclassProc(field, EM_GETFIRSTVISIBLELINE, 0, 0)) {
        InvalidateRect(strip, nullptr, FALSE);
    }
}

LRESULT CALLBACK fieldProcedure(HWND field, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR) {
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(field, fieldProcedure, id);
        RemovePropW(field, L"Orlendis.Strip");
        if (HBITMAP caret = static_cast<HBITMAP>(RemovePropW(field, L"Orlendis.Caret"))) DeleteObject(caret);
        return DefSubclassProc(field, message, wParam, lParam);
    }
    if (!dialogsColoured()) return DefSubclassProc(field, message, wParam, lParam);
    switch (message) {
        case WM_PAINT: paintField(field); return 0;
        case WM_NCPAINT: {
            const LRESULT result = DefSubclassProc(field, message, wParam, lParam);
            paintFieldFrame(field);
            return result;
        }
        case WM_SETFOCUS: {
            const LRESULT result = DefSubclassProc(field, message, wParam, lParam);
            replaceCaret(field);
            return result;
        }
        default: break;
    }
    if (!movesSelectionOrText(message)) return DefSubclassProc(field, message, wParam, lParam);
    // The system's edit control may draw a changed selection at once, past WM_PAINT: the field is
    // painted again over it straight after.
    DWORD startBefore = 0, endBefore = 0;
    DefSubclassProc(field, EM_GETSEL, reinterpret_cast<WPARAM>(&startBefore), reinterpret_cast<LPARAM>(&endBefore));
    const LRESULT result = DefSubclassProc(field, message, wParam, lParam);
    DWORD start = 0, end = 0;
    DefSubclassProc(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    if (start != startBefore || end != endBefore) RedrawWindow(field, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    followScroll(field);
    return result;
}

// ---- the dialog

// The dialog's controls take or give up the theme's colours.
void applyTheme(HWND dialog) {
    chooseFonts(dialog);
    colourTitleBar(dialog);
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!isClass(child, L"Edit")) continue;
        if (dialogsColoured() && isMultiLineField(child)) {
            addStrip(child);
        } else {
            removeStrip(child);
        }
        SetWindowPos(child, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    }
    RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

LRESULT CALLBACK dialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR) {
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(dialog, dialogProcedure, id);
        if (DialogFonts* fonts = static_cast<DialogFonts*>(RemovePropW(dialog, L"Orlendis.Fonts"))) {
            if (fonts->grey != nullptr) DeleteObject(fonts->grey);
            delete fonts;
        }
        return DefSubclassProc(dialog, message, wParam, lParam);
    }
    if (!dialogsColoured()) return DefSubclassProc(dialog, message, wParam, lParam);
    const DialogPalette& c = colours();
    switch (message) {
        case WM_CTLCOLORDLG: return reinterpret_cast<LRESULT>(backgroundBrush());
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN: {
            HDC dc = reinterpret_cast<HDC>(wParam);
            const bool field = isClass(reinterpret_cast<HWND>(lParam), L"Edit");  // read-only fields
            SetTextColor(dc, gdiColour(field ? c.fieldText : c.text));
            SetBkColor(dc, gdiColour(field ? c.field : c.background));
            return reinterpret_cast<LRESULT>(field ? fieldBrush() : backgroundBrush());
        }
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX: {
            HDC dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, gdiColour(c.fieldText));
            SetBkColor(dc, gdiColour(c.field));
            return reinterpret_cast<LRESULT>(fieldBrush());
        }
        case WM_NOTIFY: {
            const NMHDR& header = *reinterpret_cast<const NMHDR*>(lParam);
            if (header.code != NM_CUSTOMDRAW || !isClass(header.hwndFrom, L"Button")) break;
            const NMCUSTOMDRAW& draw = *reinterpret_cast<const NMCUSTOMDRAW*>(lParam);
            if (draw.dwDrawStage != CDDS_PREERASE && draw.dwDrawStage != CDDS_PREPAINT) return CDRF_DODEFAULT;
            drawButton(draw);
            return CDRF_SKIPDEFAULT;
        }
        case WM_ERASEBKGND: {
            RECT client{};
            GetClientRect(dialog, &client);
            FillRect(reinterpret_cast<HDC>(wParam), &client, backgroundBrush());
            return 1;
        }
        case WM_NCPAINT: {
            // A captionless dialog (the tray popup) has a frame of one line: the border colour.
            const LRESULT result = DefSubclassProc(dialog, message, wParam, lParam);
            if ((GetWindowLongPtrW(dialog, GWL_STYLE) & WS_CAPTION) != WS_CAPTION) {
                RECT outer{};
                GetWindowRect(dialog, &outer);
                OffsetRect(&outer, -outer.left, -outer.top);
                HDC dc = GetWindowDC(dialog);
                frameRect(dc, outer, c.border);
                ReleaseDC(dialog, dc);
            }
            return result;
        }
        default: break;
    }
    return DefSubclassProc(dialog, message, wParam, lParam);
}

// A dialog that took the theme holds its fonts' record.
BOOL CALLBACK rethemeIfOurs(HWND window, LPARAM) {
    if (fontsOf(window) != nullptr) applyTheme(window);
    return TRUE;
}

}  // namespace

void themeDialog(HWND dialog) {
    DialogFonts* fonts = new DialogFonts;
    fonts->original = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
    SetPropW(dialog, L"Orlendis.Fonts", fonts);
    SetWindowSubclass(dialog, dialogProcedure, DialogSubclass, 0);
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        if (isClass(child, L"Edit")) themeField(child);
    }
    applyTheme(dialog);
}

void themeField(HWND field) { SetWindowSubclass(field, fieldProcedure, FieldSubclass, 0); }

void rethemeOpenDialogs() { EnumThreadWindows(GetCurrentThreadId(), rethemeIfOurs, 0); }

// Windows 11 lets a program colour its title bar and frame (DWM's caption, text and border
// colours); earlier versions and Wine refuse, and keep the system's.
void colourTitleBar(HWND window) {
    using SetAttribute = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);
    static const SetAttribute setAttribute = [] {
        HMODULE dwm = LoadLibraryExW(L"dwmapi.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        return dwm != nullptr ? reinterpret_cast<SetAttribute>(reinterpret_cast<void*>(GetProcAddress(dwm, "DwmSetWindowAttribute")))
                              : nullptr;
    }();
    if (setAttribute == nullptr) return;
    constexpr DWORD BorderColour = 34, CaptionColour = 35, TextColour = 36;
    constexpr COLORREF SystemDefault = 0xFFFFFFFF;
    const bool coloured = dialogsColoured();
    const COLORREF caption = coloured ? gdiColour(colours().background) : SystemDefault;
    const COLORREF text = coloured ? gdiColour(colours().text) : SystemDefault;
    const COLORREF border = coloured ? gdiColour(colours().border) : SystemDefault;
    setAttribute(window, CaptionColour, &caption, sizeof caption);
    setAttribute(window, TextColour, &text, sizeof text);
    setAttribute(window, BorderColour, &border, sizeof border);
}
