/*
 * Takes an argument's wide text from the process command line when it agrees with what main
 * received, and otherwise widens main's own text.
 */
#include <windows.h>
#include <shellapi.h>

#include <string>

#include "app/cli/cli_arguments.h"

namespace {

std::wstring fromCodePage(UINT codePage, const char* text) {
    // Passing -1 makes the length include the terminating null, so 1 means empty text and 0 a
    // failed conversion; both give an empty result, and the null is cut off again below.
    const int length = MultiByteToWideChar(codePage, 0, text, -1, nullptr, 0);
    if (length <= 1) return {};
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, text, -1, wide.data(), length);
    wide.resize(static_cast<std::size_t>(length - 1));
    return wide;
}

std::string toCodePage(UINT codePage, const wchar_t* text) {
    const int length = WideCharToMultiByte(codePage, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1) return {};
    std::string narrow(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(codePage, 0, text, -1, narrow.data(), length, nullptr, nullptr);
    narrow.resize(static_cast<std::size_t>(length - 1));
    return narrow;
}

}  // namespace

std::wstring argumentText(const char* argument, int position) {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::wstring text;
    // The wide form counts only when it is the same argument as main's, read the same way.
    if (arguments != nullptr && position >= 0 && position < count &&
        toCodePage(CP_ACP, arguments[position]) == argument) {
        text = arguments[position];
    } else {
        text = fromCodePage(CP_ACP, argument);
    }
    // The texts share this one block, so the chosen one is copied out first.
    LocalFree(arguments);
    return text;
}
