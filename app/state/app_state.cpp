/*
 * Defines the program's single state record, starting from its members' default values.
 */
#include "app/state/app_state.h"

AppState appState;
