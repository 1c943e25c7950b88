// What the observing-site dialog says and decides, whichever window system shows it: its texts in
// both languages, the fields' opening texts and length limit, and Save.
#pragma once
#include <string>
#include <string_view>

#include "app/desktop_system.h"

struct SiteDialogTexts {
    const wchar_t* title;
    const wchar_t* hint;
    const wchar_t* latitudeLabel;
    const wchar_t* longitudeLabel;
    const wchar_t* save;
    const wchar_t* cancel;
    const wchar_t* outOfRange;  // a field fails the parser
};

const SiteDialogTexts& siteDialogTexts(bool spanish);
// The message when the store refused the value: the system that could not save it is named.
const wchar_t* notSavedMessage(DesktopSystem system, bool spanish);

// Each field takes at most this many characters.
inline constexpr int SiteFieldTextLimit = 24;

// A field's text when the dialog opens: the degrees with 5 decimals and the user's decimal
// separator (51.47790, or 51,47790 where the comma is the separator).
std::wstring siteFieldOpeningText(double degrees);

enum class SiteSaveOutcome {
    Saved,              // stored; site, siteIsExample and the evening cache changed together
    LatitudeRejected,   // the latitude text failed the parser: nothing stored, nothing changed
    LongitudeRejected,  // the latitude was good, the longitude failed: nothing stored, nothing changed
    NotStored,          // both good, but the store refused the value: nothing changed
};

// Save: the latitude is checked first, then the longitude; only a stored value changes the state.
SiteSaveOutcome saveTypedSite(std::wstring_view latitudeText, std::wstring_view longitudeText);
