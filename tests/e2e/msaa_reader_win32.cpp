// A small MSAA client, as a screen reader reads the Windows program from another process; one
// line of UTF-8 per object, fields separated by tabs, new lines in a text written as \n and other
// control characters as \xNN.
//
//   msaa-reader page        the main window's client object, then "children COUNT" (how many
//                           children it says it has) and each child (kind "text" for a simple
//                           child, followed by where it is: X Y WIDTH HEIGHT on the screen;
//                           "window" for a child window's object), then the object of each child
//                           window: "button" for the command buttons, "chart" for the chart's
//                           keyboard stop, "field" for an edit field, "list" for a list box,
//                           followed by its rows ("row"), "static" for a static text, "window" for
//                           any other:  KIND  ROLE  STATES  NAME  DESCRIPTION  VALUE
//   msaa-reader dialog TITLE  each control of the dialog of that title:  control  ROLE  STATES  NAME
//   msaa-reader press NAME [NAME]  the default action of the command button of that name (of each
//                           name in turn, at once), then, once a dialog of the program is up (or
//                           after 10 seconds without one), a read of the page's name:
//                           pressed RESULT MS (a line each), then answered NAME MS dialog|nodialog
//   msaa-reader events SECONDS  the program's MSAA events for that long, after a line "listening":
//                           event  NAME  CLASS  CHILD  ROLE  OBJECT-NAME  OBJECT-DESCRIPTION
// A role is MSAA's in words of its own, or a role text as the object gives it. Ends with 1 when
// the program or the object is not found.
#include <windows.h>
#include <oleacc.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace {

// Prints what MSAA reports about the windows of another process, as lines of tab-separated fields.
// wmain sets up COM and runs one command, which finds its window by class or title, turns window
// handles into IAccessible objects with clientObject and prints them through line and printLine.
// Whoever gets an object from clientObject owns a reference and must release it. The one piece of
// shared state is heardEvents, which onEvent fills and listen empties.
constexpr wchar_t MainWindowClass[] = L"Orlendis.Chart.1";

void printLine(const std::wstring& line) {
    const std::wstring withEnd = line + L"\n";
    // The first call only measures, the second fills the buffer. Passing the length instead of -1
    // keeps a terminating zero out of the count and so out of the output.
    const int size = WideCharToMultiByte(CP_UTF8, 0, withEnd.c_str(), static_cast<int>(withEnd.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, withEnd.c_str(), static_cast<int>(withEnd.size()), bytes.data(), size, nullptr,
                        nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    // Output to a pipe is held back in a buffer; without the flush, a script waiting for
    // "listening" would not see it until much later.
    std::fflush(stdout);
}

// New lines as \n, carriage returns dropped, the other control characters as \xNN.
std::wstring escaped(const std::wstring& text) {
    std::wstring out;
    for (const wchar_t c : text) {
        if (c == L'\n') {
            out += L"\\n";
        } else if (c < 0x20 && c != L'\r') {
            wchar_t code[8];
            swprintf(code, 8, L"\\x%02x", static_cast<unsigned>(c));
            out += code;
        } else if (c != L'\r') {
            out += c;
        }
    }
    return out;
}

// Names the part of an object that a call is about: CHILDID_SELF (0) is the object itself, numbers
// from 1 are its simple children. An integer VARIANT holds no memory, so nobody has to clear it.
VARIANT childVariant(LONG id) {
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = id;
    return child;
}

// Takes over the BSTR and frees it, whatever the result; SysFreeString accepts null. An object
// without a name answers S_FALSE, which gives an empty text here just as a failure does.
std::wstring takeText(HRESULT result, BSTR text) {
    std::wstring out = (result == S_OK && text != nullptr) ? std::wstring(text, SysStringLen(text)) : L"";
    SysFreeString(text);
    return out;
}

std::wstring nameOf(IAccessible* object, LONG id) {
    BSTR text = nullptr;
    const HRESULT result = object->get_accName(childVariant(id), &text);
    return takeText(result, text);
}
std::wstring descriptionOf(IAccessible* object, LONG id) {
    BSTR text = nullptr;
    const HRESULT result = object->get_accDescription(childVariant(id), &text);
    return takeText(result, text);
}

// The role in words of its own, whatever the reader's language (GetRoleText is localised).
std::wstring roleOf(IAccessible* object, LONG id) {
    VARIANT role;
    VariantInit(&role);
    if (object->get_accRole(childVariant(id), &role) != S_OK) return L"?";
    if (role.vt == VT_BSTR) {
        const std::wstring text = role.bstrVal != nullptr ? std::wstring(role.bstrVal, SysStringLen(role.bstrVal)) : L"";
        VariantClear(&role);
        return text;
    }
    if (role.vt != VT_I4) return L"?";
    switch (role.lVal) {
        case ROLE_SYSTEM_CLIENT: return L"client";
        case ROLE_SYSTEM_STATICTEXT: return L"static text";
        case ROLE_SYSTEM_LISTITEM: return L"list item";
        case ROLE_SYSTEM_GRAPHIC: return L"graphic";
        case ROLE_SYSTEM_PUSHBUTTON: return L"push button";
        case ROLE_SYSTEM_TEXT: return L"editable text";
        case ROLE_SYSTEM_LIST: return L"list";
        case ROLE_SYSTEM_ALERT: return L"alert";
        default: return L"role " + std::to_wstring(role.lVal);
    }
}

std::wstring statesOf(IAccessible* object, LONG id) {
    VARIANT state;
    VariantInit(&state);
    if (object->get_accState(childVariant(id), &state) != S_OK || state.vt != VT_I4) return L"?";
    const struct {
        LONG bit;
        const wchar_t* word;
    } words[] = {{STATE_SYSTEM_PRESSED, L"pressed"},     {STATE_SYSTEM_CHECKED, L"checked"},
                 {STATE_SYSTEM_FOCUSED, L"focused"},     {STATE_SYSTEM_FOCUSABLE, L"focusable"},
                 {STATE_SYSTEM_INVISIBLE, L"invisible"}, {STATE_SYSTEM_UNAVAILABLE, L"unavailable"},
                 {STATE_SYSTEM_READONLY, L"readonly"},   {STATE_SYSTEM_SELECTED, L"selected"}};
    std::wstring out;
    for (const auto& word : words) {
        if ((state.lVal & word.bit) == 0) continue;
        if (!out.empty()) out += L",";
        out += word.word;
    }
    return out.empty() ? L"-" : out;
}

std::wstring valueOf(IAccessible* object, LONG id) {
    BSTR text = nullptr;
    const HRESULT result = object->get_accValue(childVariant(id), &text);
    return takeText(result, text);
}

std::wstring line(const wchar_t* kind, IAccessible* object, LONG id) {
    return std::wstring(kind) + L"\t" + roleOf(object, id) + L"\t" + statesOf(object, id) + L"\t" +
           escaped(nameOf(object, id)) + L"\t" + escaped(descriptionOf(object, id)) + L"\t" +
           escaped(valueOf(object, id));
}

// Where the object says it is on the screen.
std::wstring locationOf(IAccessible* object, LONG id) {
    LONG left = 0;
    LONG top = 0;
    LONG width = 0;
    LONG height = 0;
    if (object->accLocation(&left, &top, &width, &height, childVariant(id)) != S_OK) return L"?\t?\t?\t?";
    return std::to_wstring(left) + L"\t" + std::to_wstring(top) + L"\t" + std::to_wstring(width) + L"\t" +
           std::to_wstring(height);
}

// The caller must release the object; null means that the window gave none.
IAccessible* clientObject(HWND window) {
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&object)))) {
        return nullptr;
    }
    return object;
}

std::vector<HWND> childWindows(HWND parent) {
    std::vector<HWND> children;
    // Visits the children of children too. The call returns only after the last window, so the
    // callback can safely be handed the address of the local vector; returning TRUE keeps it
    // going.
    EnumChildWindows(
        parent,
        [](HWND child, LPARAM list) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&children));
    return children;
}

std::wstring classOf(HWND window) {
    wchar_t name[128] = {};
    GetClassNameW(window, name, 128);
    return name;
}

// What a child window of the main window is, by its class.
std::wstring kindOf(HWND window) {
    const std::wstring name = classOf(window);
    if (name == L"Button") return L"button";
    if (name == L"Orlendis.ChartFocus.1") return L"chart";
    if (name == L"Edit") return L"field";
    if (name == L"ListBox") return L"list";
    if (name == L"Static") return L"static";
    return L"window";
}

int readPage() {
    HWND main = FindWindowW(MainWindowClass, nullptr);
    IAccessible* page = main != nullptr ? clientObject(main) : nullptr;
    if (page == nullptr) {
        printLine(L"no page object");
        return 1;
    }
    printLine(line(L"page", page, CHILDID_SELF));
    LONG count = 0;
    page->get_accChildCount(&count);
    printLine(L"children\t" + std::to_wstring(count));
    for (LONG id = 1; id <= count; ++id) {
        IDispatch* childWindow = nullptr;
        const HRESULT result = page->get_accChild(childVariant(id), &childWindow);
        if (childWindow != nullptr) {
            childWindow->Release();
            printLine(L"window");
        } else if (result == S_FALSE) {
            printLine(line(L"text", page, id) + L"\t" + locationOf(page, id));
        }
    }
    page->Release();
    for (HWND child : childWindows(main)) {
        IAccessible* object = clientObject(child);
        if (object == nullptr) continue;
        const std::wstring kind = kindOf(child);
        printLine(line(kind.c_str(), object, CHILDID_SELF));
        LONG rows = 0;
        if (kind == L"list" && object->get_accChildCount(&rows) == S_OK) {
            for (LONG id = 1; id <= rows; ++id) printLine(line(L"row", object, id));
        }
        object->Release();
    }
    return 0;
}

int readDialog(const wchar_t* title) {
    // #32770 is the window class of standard Windows dialogs; together with the title it picks out
    // the one that is wanted.
    HWND dialog = FindWindowW(L"#32770", title);
    if (dialog == nullptr) {
        printLine(L"no dialog");
        return 1;
    }
    for (HWND child : childWindows(dialog)) {
        IAccessible* object = clientObject(child);
        if (object == nullptr) continue;
        printLine(line(L"control", object, CHILDID_SELF));
        object->Release();
    }
    return 0;
}

// A dialog the main window owns exists (from its creation on, before it shows).
bool hasOwnedDialog(HWND main) {
    struct Search {
        HWND owner;
        bool found;
    } search{main, false};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            Search* s = reinterpret_cast<Search*>(data);
            if (GetWindow(window, GW_OWNER) == s->owner && classOf(window) == L"#32770") s->found = true;
            return s->found ? FALSE : TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

IAccessible* buttonNamed(HWND main, const wchar_t* name) {
    for (HWND child : childWindows(main)) {
        IAccessible* object = clientObject(child);
        if (object == nullptr) continue;
        if (nameOf(object, CHILDID_SELF) == name) return object;
        object->Release();
    }
    return nullptr;
}

int press(const std::vector<const wchar_t*>& names) {
    HWND main = FindWindowW(MainWindowClass, nullptr);
    if (main == nullptr) return 1;
    std::vector<IAccessible*> buttons;
    for (const wchar_t* name : names) {
        IAccessible* button = buttonNamed(main, name);
        if (button == nullptr) {
            printLine(L"no button");
            return 1;
        }
        buttons.push_back(button);
    }
    for (IAccessible* button : buttons) {
        const ULONGLONG start = GetTickCount64();
        const HRESULT result = button->accDoDefaultAction(childVariant(CHILDID_SELF));
        printLine(L"pressed\t" + std::to_wstring(result) + L"\t" + std::to_wstring(GetTickCount64() - start));
        button->Release();
    }
    const ULONGLONG deadline = GetTickCount64() + 10000;
    bool dialogUp = false;
    while (!(dialogUp = hasOwnedDialog(main)) && GetTickCount64() < deadline) Sleep(50);
    const ULONGLONG readStart = GetTickCount64();
    IAccessible* page = clientObject(main);
    const std::wstring pageName = page != nullptr ? nameOf(page, CHILDID_SELF) : L"";
    if (page != nullptr) page->Release();
    printLine(L"answered\t" + pageName + L"\t" + std::to_wstring(GetTickCount64() - readStart) +
              (dialogUp ? L"\tdialog" : L"\tnodialog"));
    return 0;
}

const wchar_t* eventName(DWORD event) {
    switch (event) {
        case EVENT_OBJECT_FOCUS: return L"focus";
        case EVENT_OBJECT_NAMECHANGE: return L"name";
        case EVENT_OBJECT_DESCRIPTIONCHANGE: return L"description";
        case EVENT_OBJECT_STATECHANGE: return L"state";
        case EVENT_OBJECT_REORDER: return L"reorder";
        case EVENT_OBJECT_LOCATIONCHANGE: return L"location";
        case EVENT_SYSTEM_ALERT: return L"alert";
        case EVENT_OBJECT_SELECTION: return L"selection";
        default: return nullptr;
    }
}

struct HeardEvent {
    const wchar_t* name;
    HWND window;
    LONG childId;
};
// Needs no lock: an out-of-context hook calls back on the thread that set it, while that thread
// handles messages, so onEvent and listen never run at the same moment on two threads.
std::vector<HeardEvent> heardEvents;

// The hook only takes note: the object is read once the callback has returned.
void CALLBACK onEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG objectId, LONG childId, DWORD, DWORD) {
    const wchar_t* name = eventName(event);
    if (name == nullptr || objectId != OBJID_CLIENT || window == nullptr) return;
    heardEvents.push_back({name, window, childId});
}

void printEvent(const HeardEvent& event) {
    std::wstring role = L"?";
    std::wstring objectName;
    std::wstring description;
    IAccessible* object = nullptr;
    VARIANT child;
    VariantInit(&child);
    const HRESULT found = AccessibleObjectFromEvent(event.window, static_cast<DWORD>(OBJID_CLIENT),
                                                    static_cast<DWORD>(event.childId), &object, &child);
    if (SUCCEEDED(found) && object != nullptr && child.vt == VT_I4) {
        role = roleOf(object, child.lVal);
        objectName = nameOf(object, child.lVal);
        description = descriptionOf(object, child.lVal);
        object->Release();
    }
    printLine(std::wstring(L"event\t") + event.name + L"\t" + classOf(event.window) + L"\t" +
              std::to_wstring(event.childId) + L"\t" + role + L"\t" + escaped(objectName) + L"\t" +
              escaped(description));
}

int listen(int seconds) {
    HWND main = FindWindowW(MainWindowClass, nullptr);
    DWORD process = 0;
    if (main == nullptr || GetWindowThreadProcessId(main, &process) == 0) return 1;
    // Limited to the program's process, but to all its threads (the 0). Out-of-context events
    // arrive only while this thread handles messages, hence the loop below.
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, onEvent, process, 0, WINEVENT_OUTOFCONTEXT);
    if (hook == nullptr) return 1;
    // Printed after the hook is in place, so whatever a script sets off once it has read this line
    // can be heard.
    printLine(L"listening");
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(seconds) * 1000;
    while (GetTickCount64() < end) {
        // Wakes for a message or after 100 ms, so the end time is checked even when the program is
        // silent.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        // Printing calls into the other process, and during such a call COM may deliver messages
        // and so run onEvent. Taking the list away first keeps the loop from walking a vector that
        // grows under it; events that come meanwhile wait for the next round.
        const std::vector<HeardEvent> events = std::move(heardEvents);
        heardEvents.clear();
        for (const HeardEvent& event : events) printEvent(event);
    }
    UnhookWinEvent(hook);
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    int status = 2;
    if (argc == 2 && std::wcscmp(argv[1], L"page") == 0) status = readPage();
    if (argc == 3 && std::wcscmp(argv[1], L"dialog") == 0) status = readDialog(argv[2]);
    if ((argc == 3 || argc == 4) && std::wcscmp(argv[1], L"press") == 0) {
        status = press(std::vector<const wchar_t*>(argv + 2, argv + argc));
    }
    if (argc == 3 && std::wcscmp(argv[1], L"events") == 0) status = listen(_wtoi(argv[2]));
    if (status == 2) std::fputs("usage: msaa-reader page | dialog TITLE | press NAME [NAME] | events SECONDS\n", stderr);
    CoUninitialize();
    return status;
}
