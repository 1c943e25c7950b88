// The texts of the guide's and the message dialog's shared parts, in both languages.
#pragma once

// The only button of the guide and of the message dialog.
const wchar_t* closeCaption(bool spanish);

// Start-up's message when the embedded star catalogue fails validation.
const wchar_t* catalogUnreadableMessage(bool spanish);

// The message when a print fails; the system's own words follow it.
const wchar_t* printFailedMessage(bool spanish);
