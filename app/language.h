// The interface language of the running program. Each program links its platform's chooser: the
// preferred UI languages on Windows (which also switches the thread's UI language), the locale
// environment on Linux; both decide by the rule of app/language_rule.h.
#pragma once

// Sets appState.spanish. Called at start-up, and on Windows again at every settings change.
void chooseLanguage();
