// The MSAA objects the program serves itself, the one place with a hand-written COM interface.
// Each wraps the system's standard object of its window and answers only what that object cannot
// know: the page's texts (with where they are drawn, and headings with their levels) and the chart
// as simple children of the main window's client area, the chart's own object for its keyboard
// stop, the command buttons' pressed mode, announcement and default action, the find box's list
// with its rows as its simple children, and the site dialog's message line as an alert.
// Everything else goes to the standard object.
#include <windows.h>
#include <commctrl.h>
#include <oleacc.h>

#include <cmath>
#include <iterator>
#include <new>
#include <string>

#include "app/command_buttons.h"
#include "app/state/app_state.h"
#include "app/win32/program.h"
#include "page/page_reading.h"

namespace {

// The chart disc in screen pixels, from the last paint's layout (logical pixels).
RECT chartDiscOnScreen(HWND main) {
    // The result is the square around the disc. With centre x 300, radius 200 and scale 1.5, the
    // left edge is 150 and the right edge 750 in client pixels, before ClientToScreen adds the
    // window's position.
    const float scale = appState.dpiScale;
    POINT topLeft{static_cast<LONG>((appState.chartCentreX - appState.chartRadius) * scale),
                  static_cast<LONG>((appState.chartCentreY - appState.chartRadius) * scale)};
    POINT bottomRight{static_cast<LONG>((appState.chartCentreX + appState.chartRadius) * scale),
                      static_cast<LONG>((appState.chartCentreY + appState.chartRadius) * scale)};
    ClientToScreen(main, &topLeft);
    ClientToScreen(main, &bottomRight);
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

// A page text's box in screen pixels, covering every pixel of it.
RECT textBoxOnScreen(HWND main, const PageBox& box) {
    const float scale = appState.dpiScale;
    POINT topLeft{static_cast<LONG>(std::floor(box.x * scale)), static_cast<LONG>(std::floor(box.y * scale))};
    POINT bottomRight{static_cast<LONG>(std::ceil((box.x + box.width) * scale)),
                      static_cast<LONG>(std::ceil((box.y + box.height) * scale))};
    ClientToScreen(main, &topLeft);
    ClientToScreen(main, &bottomRight);
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

HRESULT locationResult(const RECT& rect, LONG* left, LONG* top, LONG* width, LONG* height) {
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr) return E_INVALIDARG;
    *left = rect.left;
    *top = rect.top;
    *width = rect.right - rect.left;
    *height = rect.bottom - rect.top;
    return S_OK;
}

// Hands out a new BSTR that the caller must free. An empty text gives S_FALSE with a null string,
// which tells a client that there is nothing to read, as opposed to a failure.
HRESULT textResult(const std::wstring& text, BSTR* out) {
    if (out == nullptr) return E_INVALIDARG;
    *out = nullptr;
    if (text.empty()) return S_FALSE;
    *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT numberResult(LONG value, VARIANT* out) {
    if (out == nullptr) return E_INVALIDARG;
    // VariantInit, not VariantClear: an out parameter may arrive uninitialised, and clearing it
    // would try to free whatever its random bytes seem to hold.
    VariantInit(out);
    out->vt = VT_I4;
    out->lVal = value;
    return S_OK;
}

// MSAA has no heading among its roles: a heading reads with the role text "h1" to "h3" that
// MSAA's role strings have carried since web pages were read through it, and that screen readers
// take for a heading of that level. Any other text reads as text, a shortlist row as an item of
// the list of objects.
HRESULT pageTextRole(PageTextRole role, VARIANT* out) {
    if (out == nullptr) return E_INVALIDARG;
    const int level = headingLevel(role);
    if (level == 0) return numberResult(role == PageTextRole::Row ? ROLE_SYSTEM_LISTITEM : ROLE_SYSTEM_STATICTEXT, out);
    const wchar_t name[] = {L'h', static_cast<wchar_t>(L'0' + level), L'\0'};
    VariantInit(out);
    out->vt = VT_BSTR;
    out->bstrVal = SysAllocString(name);
    return out->bstrVal != nullptr ? S_OK : E_OUTOFMEMORY;
}

// The standard object numbers the window's child windows from 1 in their order; the page leaves
// out the chart's keyboard stop, which it serves as its own simple child instead, so that the
// chart is in the tree once. Returns the standard id of the page's index-th child window (from
// 1), or 0 when there is none; and the other way round.
LONG standardIdOfChildWindow(HWND main, LONG index) {
    const HWND chart = chartFocusWindow(main);
    LONG standardId = 0;
    for (HWND child = GetWindow(main, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        ++standardId;
        if (child != chart && --index == 0) return standardId;
    }
    return 0;
}
LONG childWindowIndexOf(HWND main, LONG standardId, bool& isChart) {
    const HWND chart = chartFocusWindow(main);
    LONG index = 0;
    isChart = false;
    for (HWND child = GetWindow(main, GW_CHILD); child != nullptr && standardId > 0; child = GetWindow(child, GW_HWNDNEXT)) {
        if (child == chart) {
            isChart = --standardId == 0;
            continue;
        }
        ++index;
        if (--standardId == 0) return index;
    }
    return 0;
}

// What a child id of a served object names: the object itself, one of its own simple children (a
// page text, the chart, a row of the find box's list), or a child the standard object knows (after
// the own ones, the chart's keyboard stop left out).
enum class Target { Self, Text, Chart, Row, Standard, Invalid };

bool ownChild(Target target) { return target == Target::Text || target == Target::Chart || target == Target::Row; }

struct AccessibleObject final : IAccessible {
    // Starts at 1 for the creator, who must release that reference once the object has been handed
    // on.
    LONG references = 1;
    ServedObject kind;
    HWND window;
    IAccessible* standard;

    // Takes over the caller's reference to the standard object without an AddRef; the destructor
    // gives it back. Code that creates this object must not release the standard one as well.
    AccessibleObject(ServedObject servedKind, HWND servedWindow, IAccessible* standardObject)
        : kind(servedKind), window(servedWindow), standard(standardObject) {}
    AccessibleObject(const AccessibleObject&) = delete;
    AccessibleObject& operator=(const AccessibleObject&) = delete;
    ~AccessibleObject() { standard->Release(); }

    // The page's simple children: its texts in reading order, then the chart; the list's: its rows.
    LONG ownChildren() const {
        if (kind == ServedObject::FindList) return static_cast<LONG>(SendMessageW(window, LB_GETCOUNT, 0, 0));
        return kind == ServedObject::Page ? static_cast<LONG>(appState.pageTexts.size()) + 1 : 0;
    }
    LONG chartChild() const { return static_cast<LONG>(appState.pageTexts.size()) + 1; }
    LONG highlightedRow() const { return static_cast<LONG>(SendMessageW(window, LB_GETCURSEL, 0, 0)) + 1; }
    std::wstring rowText(LONG id) const {
        const LRESULT length = SendMessageW(window, LB_GETTEXTLEN, static_cast<WPARAM>(id - 1), 0);
        if (length <= 0) return {};
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        SendMessageW(window, LB_GETTEXT, static_cast<WPARAM>(id - 1), reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<std::size_t>(length));
        return text;
    }

    Target target(const VARIANT& child, LONG& standardId) const {
        if (child.vt != VT_I4) return Target::Invalid;
        standardId = child.lVal;
        if (child.lVal == CHILDID_SELF) return kind == ServedObject::Chart ? Target::Chart : Target::Self;
        if (child.lVal < 0) return Target::Invalid;
        if (kind == ServedObject::FindList) {
            if (child.lVal <= ownChildren()) return Target::Row;
            standardId = child.lVal - ownChildren();
            return Target::Standard;
        }
        if (kind != ServedObject::Page) return Target::Standard;
        if (child.lVal <= ownChildren()) return child.lVal == chartChild() ? Target::Chart : Target::Text;
        standardId = standardIdOfChildWindow(window, child.lVal - ownChildren());
        return standardId != 0 ? Target::Standard : Target::Invalid;
    }
    // A standard object's answer naming one of its children by id, in the page's numbering.
    HRESULT pageNumbered(HRESULT result, VARIANT* found) const {
        if (kind != ServedObject::Page || result != S_OK || found == nullptr || found->vt != VT_I4 ||
            found->lVal == CHILDID_SELF) {
            return result;
        }
        bool isChart = false;
        const LONG index = childWindowIndexOf(window, found->lVal, isChart);
        if (index == 0 && !isChart) {
            VariantInit(found);
            return S_FALSE;
        }
        found->lVal = isChart ? chartChild() : ownChildren() + index;
        return S_OK;
    }
    const PageText& text(const VARIANT& child) const { return appState.pageTexts[child.lVal - 1]; }
    static VARIANT standardChild(LONG id) {
        VARIANT child;
        VariantInit(&child);
        child.vt = VT_I4;
        child.lVal = id;
        return child;
    }
    bool gone() const { return !IsWindow(window); }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
        if (out == nullptr) return E_POINTER;
        *out = nullptr;
        // IAccessible derives from IDispatch and that from IUnknown, in a single line, so one
        // pointer serves all three ids and the object keeps one COM identity.
        if (id != __uuidof(IUnknown) && id != __uuidof(IDispatch) && id != __uuidof(IAccessible)) {
            return E_NOINTERFACE;
        }
        *out = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references)); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&references);
        if (left == 0) delete this;
        // Uses the local copy because the members are gone once the object has deleted itself.
        return static_cast<ULONG>(left);
    }

    // IDispatch: clients of IAccessible call the interface directly.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        // A count of 0 declares that there is no type information, in keeping with the E_NOTIMPL
        // answers below.
        if (count == nullptr) return E_INVALIDARG;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        if (gone()) return CO_E_OBJNOTCONNECTED;
        return standard->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        if (count == nullptr) return E_INVALIDARG;
        if (gone()) return CO_E_OBJNOTCONNECTED;
        LONG standardCount = 0;
        if (standard->get_accChildCount(&standardCount) != S_OK) standardCount = 0;
        // The chart's keyboard stop is the page's own chart child, not a child window of it too.
        if (kind == ServedObject::Page && standardCount > 0 && chartFocusWindow(window) != nullptr) --standardCount;
        *count = ownChildren() + standardCount;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
        if (out == nullptr) return E_INVALIDARG;
        *out = nullptr;
        if (gone()) return CO_E_OBJNOTCONNECTED;
        LONG id = 0;
        switch (target(child, id)) {
            case Target::Text:
            case Target::Chart:
            case Target::Row: return S_FALSE;  // a simple child: its parent answers for it
            case Target::Standard: return standard->get_accChild(standardChild(id), out);
            default: return E_INVALIDARG;
        }
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (gone()) return CO_E_OBJNOTCONNECTED;
        LONG id = 0;
        switch (target(child, id)) {
            case Target::Text: return textResult(text(child).text, name);
            case Target::Chart: return textResult(chartReading().name, name);
            case Target::Row: return textResult(rowText(child.lVal), name);
            case Target::Invalid: return E_INVALIDARG;
            default: return standard->get_accName(standardChild(id), name);
        }
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        if (gone()) return CO_E_OBJNOTCONNECTED;
        LONG id = 0;
        switch (target(child, id)) {
            case Target::Text:
            case Target::Chart:
            case Target::Row: return DISP_E_MEMBERNOTFOUND;
            case Target::Invalid: return E_INVALIDARG;
            default: return standard->get_accValue(standardChild(id), value);
        }
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        if (gone()) return CO_E_OBJNOTCONNECTED;
        LONG id = 0;
        switch (target(child, id)) {
            case Target::Text:
            case Target::Row: return DISP_E_MEMBERNOTFOUND;
            case Target::Chart: return textResult(chartReading().description, description);
            case Target::Invalid: return E_INVALIDARG;
            case Target::Self:
                // What a mode command changed, on the button that has the focus until it leaves.
                if (kind == ServedObject::Button && !buttonAnnouncement(window).empty()) {
                    return textResult(buttonAnnouncement(window), description);
                }
                return standard->get_accDescription(child, description);
            default: return standard->get_accDescription(standardChild(id), description);
        }
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (gone()) return CO_E_OBJNOTCONNECTED;
        LONG id = 0;
        switch (target(child, id)) {
            case Target::Text: return pageTextRole(text(child).role, role);
            case Target::Chart: return numberResult(ROLE_SYSTEM_GRAPHIC, role);
            case Target::Row: return numberResult(ROLE_SYSTEM_LISTITEM, role);
            case Target::Invalid: return E_INVALIDARG;
            // The message line of the site dialog: an alert, whose alert event screen readers speak.
            case Target::Self:
                if (kind == ServedObject::Alert) return numberResult(ROLE_SYSTEM_ALERT, role);
                if (kind == ServedObject::FindList) return numberResult(ROLE_SYSTEM_LIST, role);
                return standard->get_accRole(child, role);
            default: return standard->get_accRole(standardChild(id), role);
        }
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        if (gone()) return CO_E_OBJNOTCONNECTED;
        LONG id = 0;
        switch (target(child, id)) {
            case Target::Text: return numberResult(STATE_SYSTEM_READONLY, state);
            case Target::Chart:
                return numberResult(STATE_SYSTEM_FOCUSABLE | (appState.chartFocused ? STATE_SYSTEM_FOCUSED : 0), state);
            case Target::Row: {
                const bool highlighted = child.lVal == highlightedRow();
                const bool focused = highlighted && GetFocus() == window;
                return numberResult(STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE |
                                        (highlighted ? STATE_SYSTEM_SELECTED : 0) | (focused ? STATE_SYSTEM_FOCUSED : 0),
                                    state);
            }
            case Target::Invalid: return E_INVALIDARG;
            case Target::Self: {
                const HRESULT result = standard->get_accState(child, state);
                // The mode is not only a colour: the button of the current mode reads as pressed.
                if (result == S_OK && kind == ServedObject::Button && state->vt == VT_I4 &&
                    isActiveModeButton(GetDlgCtrlID(window), appState.mode)) {
                    state->lVal |= STATE_SYSTEM_PRESSED;
                }
                return result;
            }
            default: return standard->get_accState(standardChild(id), state);
        }
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        if (gone()) return CO_E_OBJNOTCONNECTED;
        LONG id = 0;
        const Target t = target(child, id);
        if (ownChild(t)) return DISP_E_MEMBERNOTFOUND;
        if (t == Target::Invalid) return E_INVALIDARG;
        return standard->get_accHelp(standardChild(id), help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        if (gone()) return CO_E_OBJNOTCONNECTED;
        LONG id = 0;
        const Target t = target(child, id);
        if (ownChild(t)) return DISP_E_MEMBERNOTFOUND;
        if (t == Target::Invalid) return E_INVALIDARG;
        return standard->get_accHelpTopic(file, standardChild(id), topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        if (gone()) return CO_E_OBJNOTCONNECTED;
        LONG id = 0;
        const Target t = target(child, id);
        if (ownChild(t)) return DISP_E_MEMBERNOTFOUND;
        if (t == Target::Invalid) return E_INVALIDARG;
        return standard->get_accKeyboardShortcut(standardChild(id), shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
        if (gone()) return CO_E_OBJNOTCONNECTED;
        if (kind == ServedObject::Page && appState.chartFocused) return numberResult(chartChild(), focus);
        if (kind == ServedObject::Chart && appState.chartFocused) return numberResult(CHILDID_SELF, focus);
        if (kind == ServedObject::FindList && GetFocus() == window && highlightedRow() > 0) {
            return numberResult(highlightedRow(), focus);
        }
        return pageNumbered(standard->get_accFocus(focus), focus);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        if (gone()) return CO_E_OBJNOTCONNECTED;
        if (kind == ServedObject::FindList && highlightedRow() > 0) return numberResult(highlightedRow(), selection);
        return standard->get_accSelection(selection);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        if (gone()) return CO_E_OBJNOTCONNECTED;
        LONG id = 0;
        const Target t = target(child, id);
        if (ownChild(t)) return DISP_E_MEMBERNOTFOUND;
        if (t == Target::Invalid) return E_INVALIDARG;
        return standard->get_accDefaultAction(standardChild(id), action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
        if (gone()) return CO_E_OBJNOTCONNECTED;
        LONG id = 0;
        switch (target(child, id)) {
            case Target::Chart:
                if ((flags & SELFLAG_TAKEFOCUS) == 0) return DISP_E_MEMBERNOTFOUND;
                SetFocus(chartFocusWindow(kind == ServedObject::Page ? window : GetParent(window)));
                return S_OK;
            case Target::Text:
            case Target::Row: return DISP_E_MEMBERNOTFOUND;
            case Target::Invalid: return E_INVALIDARG;
            default: return standard->accSelect(flags, standardChild(id));
        }
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override {
        if (gone()) return CO_E_OBJNOTCONNECTED;
        LONG id = 0;
        switch (target(child, id)) {
            case Target::Chart:
                return locationResult(chartDiscOnScreen(kind == ServedObject::Page ? window : GetParent(window)), left,
                                      top, width, height);
            case Target::Text: return locationResult(textBoxOnScreen(window, text(child).box), left, top, width, height);
            case Target::Row: {
                RECT row{};
                if (SendMessageW(window, LB_GETITEMRECT, static_cast<WPARAM>(child.lVal - 1),
                                 reinterpret_cast<LPARAM>(&row)) == LB_ERR) {
                    return E_FAIL;
                }
                MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&row), 2);
                return locationResult(row, left, top, width, height);
            }
            case Target::Invalid: return E_INVALIDARG;
            default: return standard->accLocation(left, top, width, height, standardChild(id));
        }
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        if (gone()) return CO_E_OBJNOTCONNECTED;
        if (end == nullptr) return E_INVALIDARG;
        VariantInit(end);
        LONG id = 0;
        const Target t = target(start, id);
        if (t == Target::Text || t == Target::Row || (t == Target::Chart && kind == ServedObject::Page)) {
            const LONG next = direction == NAVDIR_NEXT       ? start.lVal + 1
                              : direction == NAVDIR_PREVIOUS ? start.lVal - 1
                                                             : 0;
            if (next < 1 || next > ownChildren()) return S_FALSE;
            return numberResult(next, end);
        }
        if (t == Target::Self && (kind == ServedObject::Page || kind == ServedObject::FindList) &&
            direction == NAVDIR_FIRSTCHILD) {
            return ownChildren() > 0 ? numberResult(1, end) : S_FALSE;
        }
        if (t == Target::Invalid) return E_INVALIDARG;
        return pageNumbered(standard->accNavigate(direction, standardChild(id), end), end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* found) override {
        if (gone()) return CO_E_OBJNOTCONNECTED;
        if (kind == ServedObject::Page && appState.chartRadius > 0.0f) {
            const RECT disc = chartDiscOnScreen(window);
            const double radius = (disc.right - disc.left) / 2.0;
            const double dx = x - (disc.left + radius);
            const double dy = y - (disc.top + radius);
            if (dx * dx + dy * dy <= radius * radius) return numberResult(chartChild(), found);
        }
        // The standard object numbers its children from 1; here they follow the page's own.
        return pageNumbered(standard->accHitTest(x, y, found), found);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        if (gone()) return CO_E_OBJNOTCONNECTED;
        LONG id = 0;
        const Target t = target(child, id);
        if (ownChild(t)) return DISP_E_MEMBERNOTFOUND;
        if (t == Target::Invalid) return E_INVALIDARG;
        if (t == Target::Self && kind == ServedObject::Button) {
            // A button covered by a modal dialog (its window disabled meanwhile) takes no press, as a
            // click on it would not reach it.
            if (!IsWindowVisible(window) || !IsWindowEnabled(window) || !IsWindowEnabled(GetParent(window))) {
                return E_FAIL;
            }
            // The click a mouse or Space would make, posted: a command may open a modal dialog,
            // which must not run inside the caller's request (it would answer nothing else until
            // the dialog closed).
            PostMessageW(GetParent(window), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window), BN_CLICKED),
                         reinterpret_cast<LPARAM>(window));
            return S_OK;
        }
        return standard->accDoDefaultAction(standardChild(id));
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }
};

}  // namespace

namespace {

constexpr UINT_PTR ServedObjectSubclass = 1;

// The subclass's data is the kind of object the control is served as.
LRESULT CALLBACK servedObjectProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                       DWORD_PTR kind) {
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(control, servedObjectProcedure, id);
    } else if (message == WM_GETOBJECT && asksForClientObject(lParam)) {
        if (const LRESULT served = serveAccessibleObject(control, static_cast<ServedObject>(kind), wParam)) return served;
    }
    return DefSubclassProc(control, message, wParam, lParam);
}

}  // namespace

void serveAs(HWND control, ServedObject kind) {
    if (control != nullptr) {
        SetWindowSubclass(control, servedObjectProcedure, ServedObjectSubclass, static_cast<DWORD_PTR>(kind));
    }
}

namespace {

// Wine's COM takes an interface's RPC registration away when the last stub of that interface
// goes, and waits on this thread for the interface's calls in progress to end; a call in progress
// waits for this same thread to run it, so one client releasing its last object while another was
// asking something stopped the program for good (its thread seen waiting in RpcServerUnregisterIf
// below IRemUnknown::RemRelease). The page object marshalled once for the window's life, as each
// interface a client calls, keeps those registrations in place.
const IID* const keptInterfaces[] = {&__uuidof(IAccessible), &__uuidof(IDispatch)};
IStream* keptMarshals[std::size(keptInterfaces)] = {};
IAccessible* keptObject = nullptr;

}  // namespace

void keepAccessibleInterfacesRegistered(HWND main) {
    IAccessible* standard = nullptr;
    if (FAILED(CreateStdAccessibleObject(main, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void**>(&standard)))) {
        return;
    }
    AccessibleObject* object = new (std::nothrow) AccessibleObject(ServedObject::Page, main, standard);
    if (object == nullptr) {
        standard->Release();
        return;
    }
    for (std::size_t i = 0; i < std::size(keptInterfaces); ++i) {
        IStream* stream = nullptr;
        if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &stream))) continue;
        if (FAILED(CoMarshalInterface(stream, *keptInterfaces[i], static_cast<IAccessible*>(object), MSHCTX_LOCAL,
                                      nullptr, MSHLFLAGS_TABLESTRONG))) {
            stream->Release();
            continue;
        }
        keptMarshals[i] = stream;
    }
    keptObject = object;
}

// Releasing the marshals' data would unregister the interfaces in the same waiting way, here
// while the program ends; disconnecting the object unregisters them without waiting.
void releaseKeptAccessibleInterfaces() {
    if (keptObject == nullptr) return;
    CoDisconnectObject(keptObject, 0);
    for (IStream*& stream : keptMarshals) {
        if (stream != nullptr) stream->Release();
        stream = nullptr;
    }
    keptObject->Release();
    keptObject = nullptr;
}

// Wraps the window's standard client object and returns the value with which the window procedure
// answers an accessibility request. 0 means that no object could be built; a failure inside
// LresultFromObject comes back as its error code.
LRESULT serveAccessibleObject(HWND window, ServedObject kind, WPARAM wParam) {
    IAccessible* standard = nullptr;
    if (FAILED(CreateStdAccessibleObject(window, OBJID_CLIENT, __uuidof(IAccessible),
                                         reinterpret_cast<void**>(&standard)))) {
        return 0;
    }
    // The nothrow form turns a lack of memory into a null pointer, so no exception leaves through
    // the window procedure that asked.
    AccessibleObject* object = new (std::nothrow) AccessibleObject(kind, window, standard);
    if (object == nullptr) {
        // No wrapper exists to own the standard object yet, so its reference must be given back
        // here.
        standard->Release();
        return 0;
    }
    const LRESULT result = LresultFromObject(__uuidof(IAccessible), wParam, static_cast<IAccessible*>(object));
    // From here the client's references keep the object alive. If LresultFromObject failed and
    // took none, this call deletes the object and, through its destructor, releases the standard
    // one.
    object->Release();  // LresultFromObject holds its own reference
    return result;
}
