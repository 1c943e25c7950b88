/*
 * Returns the bytes between each pair of linked begin and end symbols, with no run-time lookup
 * that could fail.
 */
#include "data/catalog_resource.h"

// Declared as arrays so the symbol's own address is the data's start.
extern "C" const unsigned char orlendisCatalogBegin[];
extern "C" const unsigned char orlendisCatalogEnd[];
extern "C" const unsigned char orlendisAttributionBegin[];
extern "C" const unsigned char orlendisAttributionEnd[];

ResourceBytes findCatalogResource() {
    return {orlendisCatalogBegin, static_cast<std::size_t>(orlendisCatalogEnd - orlendisCatalogBegin)};
}

ResourceBytes findAttributionResource() {
    return {orlendisAttributionBegin, static_cast<std::size_t>(orlendisAttributionEnd - orlendisAttributionBegin)};
}
