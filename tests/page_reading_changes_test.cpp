// Which change events a repaint sends: a table of pairs of readings, each with the changes a
// screen reader must be told of.
#include <gtest/gtest.h>

#include <vector>

#include "page/page_reading_changes.h"

namespace {

using R = PageTextRole;

// The reading before the change in every row of the table. The positions matter: the expected
// renamed lists hold indexes into this vector, with 2 for the clock and 4 for Capella.
const std::vector<PageText> FullSky = {
    {R::Title, L"Orlendis"}, {R::Heading, L"LIVE SKY"}, {R::Text, L"22:00"}, {R::Row, L"Sirius   12\u00b0"},
    {R::Row, L"Capella   80\u00b0"}};
const ChartReading Chart = {L"Sky chart", L""};

// Takes the vector by value, so FullSky stays unchanged and calls can be nested to replace several
// texts. The index is not checked and must lie inside the vector.
std::vector<PageText> with(std::vector<PageText> texts, size_t index, PageText replacement) {
    texts[index] = replacement;
    return texts;
}

struct Case {
    const char* name;
    std::vector<PageText> after;
    ChartReading chartAfter;
    bool reordered;
    std::vector<int> renamed;
    bool chartName;
    bool chartDescription;
};

}  // namespace

// Texts are compared by position. A different count or a changed role means reordered with an
// empty renamed list, even when the words are the same, as in the row that becomes an ObjectName.
// Otherwise renamed lists the indexes whose text differs, in ascending order: changing 2 and 4
// gives {2, 4}. The chart's name and description are judged separately, so they can change along
// with a reordering.
TEST(PageReadingChanges, TellsWhatAScreenReaderMustReadAgain) {
    std::vector<PageText> fewer = FullSky;
    fewer.pop_back();
    std::vector<PageText> twoTexts = with(with(FullSky, 2, {R::Text, L"22:01"}), 4, {R::Row, L"Capella   79\u00b0"});
    const Case cases[] = {
        {"nothing changed", FullSky, Chart, false, {}, false, false},
        {"the clock moved on", with(FullSky, 2, {R::Text, L"22:01"}), Chart, false, {2}, false, false},
        {"two texts changed", twoTexts, Chart, false, {2, 4}, false, false},
        {"a row less", fewer, Chart, true, {}, false, false},
        {"a row became the selection's name", with(FullSky, 3, {R::ObjectName, L"Sirius   12\u00b0"}), Chart, true, {},
         false, false},
        {"a selection names the chart", FullSky, {L"Sirius", L"Alt 12\u00b0"}, false, {}, true, true},
        {"a field size describes it", FullSky, {L"Sky chart", L"16\u00b0 field"}, false, {}, false, true},
        {"texts and chart at once", fewer, {L"Sirius", L""}, true, {}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PageReadingChanges changes = pageReadingChanges(FullSky, Chart, c.after, c.chartAfter);
        EXPECT_EQ(changes.reordered, c.reordered);
        EXPECT_EQ(changes.renamed, c.renamed);
        EXPECT_EQ(changes.chartNameChanged, c.chartName);
        EXPECT_EQ(changes.chartDescriptionChanged, c.chartDescription);
    }
}
