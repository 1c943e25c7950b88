// What a screen reader reads on the chart itself, derived from the texts of the last paint.
#pragma once
#include <string>

struct ChartReading {
    std::wstring name;         // the selected object's name, or the chart's own name
    std::wstring description;  // the card's lines, one per line; the field size while magnified
};

ChartReading chartReading();
