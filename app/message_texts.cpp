/*
 * Chooses each fixed text by the language flag and returns a pointer to a string literal, which
 * callers must not free.
 */
#include "app/message_texts.h"

const wchar_t* closeCaption(bool spanish) { return spanish ? L"Cerrar" : L"Close"; }

const wchar_t* catalogUnreadableMessage(bool spanish) {
    return spanish ? L"No se pudo leer el cat\u00e1logo." : L"The star catalog could not be read.";
}

const wchar_t* printFailedMessage(bool spanish) {
    return spanish ? L"No se pudo imprimir la p\u00e1gina:" : L"The page could not be printed:";
}
