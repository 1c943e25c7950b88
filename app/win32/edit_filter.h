// Installing the keyboard filter of app/edit_filter.h on an edit control. Windows only.
#pragma once
#include <windows.h>

// Subclasses the edit control (subclass id 1, no reference data); the filter removes itself when
// the control is destroyed. false when the subclass could not be set.
bool installEditFilter(HWND edit);
