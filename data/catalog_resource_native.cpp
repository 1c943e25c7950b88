#include "data/catalog_resource.h"

extern "C" const unsigned char orlendisCatalogBegin[];
extern "C" const unsigned char orlendisCatalogEnd[];

ResourceBytes findCatalogResource() {
    return {orlendisCatalogBegin, static_cast<std::size_t>(orlendisCatalogEnd - orlendisCatalogBegin)};
}
