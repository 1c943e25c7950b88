// Fills the state's catalogue pointers and bright-star HIP set from the data layer.
#pragma once
#include <cstddef>

// Fills brightHips with the HIP number of every bright-star row, in table order.
void buildBrightHips();

// Points the catalogue fields at validated resource bytes; false (fields untouched) when invalid.
bool attachCatalog(const unsigned char* bytes, std::size_t size);
