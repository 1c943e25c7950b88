#include "data/catalog_resource.h"

#include <windows.h>

ResourceBytes findCatalogResource() {
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC info = FindResourceW(module, MAKEINTRESOURCEW(201), RT_RCDATA);
    if (info == nullptr) return {};
    HGLOBAL loaded = LoadResource(module, info);
    if (loaded == nullptr) return {};
    const void* bytes = LockResource(loaded);
    if (bytes == nullptr) return {};
    return {static_cast<const unsigned char*>(bytes), SizeofResource(module, info)};
}
