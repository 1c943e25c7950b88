/*
 * Finds, loads and locks a raw-data resource by number; a failure at any step gives null data and
 * size 0.
 */
#include "data/catalog_resource.h"

#include <windows.h>

namespace {

constexpr int CatalogResourceId = 201;
constexpr int AttributionResourceId = 202;

ResourceBytes findProgramData(int id) {
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC info = FindResourceW(module, MAKEINTRESOURCEW(id), RT_RCDATA);
    if (info == nullptr) return {};
    HGLOBAL loaded = LoadResource(module, info);
    if (loaded == nullptr) return {};
    // LockResource only yields an address; the bytes live as long as the module, so nothing is
    // unlocked or freed.
    const void* bytes = LockResource(loaded);
    if (bytes == nullptr) return {};
    return {static_cast<const unsigned char*>(bytes), SizeofResource(module, info)};
}

}  // namespace

ResourceBytes findCatalogResource() { return findProgramData(CatalogResourceId); }
ResourceBytes findAttributionResource() { return findProgramData(AttributionResourceId); }
