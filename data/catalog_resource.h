// The platform's embedded data: the star catalogue (RCDATA 201) and the attribution text (RCDATA
// 202) of the program module on Windows, read-only data linked into the binary natively. Never
// copied.
#pragma once
#include <cstddef>

struct ResourceBytes {
    const unsigned char* data = nullptr;  // null when the resource is missing or cannot be loaded
    std::size_t size = 0;
};

ResourceBytes findCatalogResource();
ResourceBytes findAttributionResource();
