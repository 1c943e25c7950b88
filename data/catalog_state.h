// Fills the state's catalogue pointers, bright-star HIP set and table directions from the data
// layer.
#pragma once
#include <cstddef>

#include "app/state/app_state.h"

// Fills brightHips with the HIP number of every bright-star row, in table order.
void buildBrightHips();

// Points the catalogue fields at validated resource bytes; false (fields untouched) when invalid.
bool attachCatalog(const unsigned char* bytes, std::size_t size);

// appState.tableDirections, made on the first call.
const TableDirections& tableDirections();
