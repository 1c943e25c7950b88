// Test support: a fixture member that saves the whole AppState when the test starts and puts it
// back when the test ends, so that no test sees what another one left behind.
#pragma once
#include "app/state/app_state.h"

struct AppStateScope {
    AppState saved = appState;
    AppStateScope() = default;
    AppStateScope(const AppStateScope&) = delete;
    AppStateScope& operator=(const AppStateScope&) = delete;
    ~AppStateScope() { appState = saved; }
};
