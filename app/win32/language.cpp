#include <windows.h>

#include <vector>

#include "app/language.h"
#include "app/language_rule.h"
#include "app/state/app_state.h"

namespace {

// The locale id of the user's first preferred interface language; 0 when the query fails, lists
// nothing or the name does not convert.
LCID firstPreferredLocale() {
    ULONG count = 0;
    ULONG length = 0;
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &length) || length < 2) return 0;
    std::vector<wchar_t> names(length, L'\0');
    count = 0;
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, names.data(), &length) || count < 1) return 0;
    return LocaleNameToLCID(names.data(), LOCALE_ALLOW_NEUTRAL_NAMES);
}

}  // namespace

void chooseLanguage() {
    appState.spanish = spanishInterface(GetUserDefaultUILanguage(), firstPreferredLocale());
    SetThreadUILanguage(appState.spanish ? SpanishSpainLanguage : EnglishUnitedStatesLanguage);
}
