// The Linux program's interface language: the environment names the preferred language.
#include <cstdlib>

#include "app/language.h"
#include "app/language_rule.h"
#include "app/state/app_state.h"

void chooseLanguage() {
    const std::string_view preferred = firstPreferredLocaleName(std::getenv("LANGUAGE"), std::getenv("LC_ALL"),
                                                                std::getenv("LC_MESSAGES"), std::getenv("LANG"));
    appState.spanish = spanishInterface(EnglishUnitedStatesLanguage, localeIdOfPosixName(preferred));
}
