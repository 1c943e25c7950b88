// Which change events a repaint sends: a table of pairs of readings, each with the changes a
// screen reader must be told of, and the run of texts that came and went while the others stay.
#include <gtest/gtest.h>

#include <vector>

#include "page/page_reading_changes.h"

namespace {

using R = PageTextRole;

// Only the height on the page varies; x, width and height of the box are the same for all texts,
// so a difference in x can come only from a test that shifts it.
PageText at(R role, const wchar_t* text, float y) { return {role, text, {760, y, 250, 20}}; }

// The expected numbers below are indices into this list: 2 is the clock, 3 the heading over the
// rows, 4 and 5 the rows, 6 the date and 7 the hint.
const std::vector<PageText> Shortlist = {
    at(R::Title, L"Orlendis", 13),        at(R::Heading, L"LIVE SKY", 258),    at(R::Text, L"22:00", 280),
    at(R::Heading, L"ABOVE 10\u00b0", 381), at(R::Row, L"Sirius   12\u00b0", 410), at(R::Row, L"Capella   80\u00b0", 442),
    at(R::Text, L"2025-01-01", 689),      at(R::Text, L"Click to inspect", 713)};
const ChartReading Chart = {L"Sky chart", L"LIVE SKY, 22:00"};

// Takes the list by value, so the shared constant stays as it is. The index must be within the
// list.
std::vector<PageText> with(std::vector<PageText> texts, size_t index, PageText replacement) {
    texts[index] = replacement;
    return texts;
}
// The texts before index, then the inserted ones, then those from index + removed on.
std::vector<PageText> spliced(const std::vector<PageText>& texts, size_t index, size_t removed,
                              const std::vector<PageText>& inserted) {
    // index + removed must not exceed the size. For example, replacing 3 texts at index 3 by 3
    // others keeps the first three and the last two of the eight.
    std::vector<PageText> out(texts.begin(), texts.begin() + static_cast<long>(index));
    out.insert(out.end(), inserted.begin(), inserted.end());
    out.insert(out.end(), texts.begin() + static_cast<long>(index + removed), texts.end());
    return out;
}

// Built from Shortlist during static initialisation, which follows the order of definition within
// a file, so it has to stay below it.
const std::vector<PageText> JupiterCard =
    spliced(Shortlist, 3, 3,
            {at(R::Heading, L"SELECTED OBJECT", 381), at(R::ObjectName, L"Jupiter", 409), at(R::CardLine, L"Alt 60.3\u00b0", 448)});

// One repaint and what it should report. One run, given by first, removed and inserted, covers the
// texts that came and went; renamed and moved list those that stayed but have new words or a new
// box.
struct Case {
    const char* name;
    std::vector<PageText> before;
    std::vector<PageText> after;
    ChartReading chartAfter;
    int first, removed, inserted;
    std::vector<int> renamed;
    std::vector<int> moved;
    bool chartName;
    bool chartDescription;
};

}  // namespace

TEST(PageReadingChanges, KeepsTheTextsAroundTheRunThatCameAndWent) {
    std::vector<PageText> wider = Shortlist;
    for (PageText& text : wider) text.box.x += 100;  // a wider window moves the side column
    std::vector<PageText> sirius = with(JupiterCard, 4, at(R::ObjectName, L"Sirius", 409));
    sirius = spliced(sirius, 6, 0, {at(R::CardLine, L"HIP 32349", 479)});
    // A text stays when its role still matches, even if its words differ. In the card case the
    // headings at 3 match, so that text is renamed, while the rows at 4 and 5 meet an object name
    // and a card line: run 4, 2 removed, 2 inserted.
    const Case cases[] = {
        {"nothing changed", Shortlist, Shortlist, Chart, 8, 0, 0, {}, {}, false, false},
        {"the clock moved on", Shortlist, with(Shortlist, 2, at(R::Text, L"22:01", 280)), Chart, 8, 0, 0, {2}, {}, false,
         false},
        {"two texts changed", Shortlist,
         with(with(Shortlist, 2, at(R::Text, L"22:01", 280)), 5, at(R::Row, L"Capella   79\u00b0", 442)), Chart, 8, 0, 0,
         {2, 5}, {}, false, false},
        {"the side column moved", Shortlist, wider, Chart, 8, 0, 0, {}, {0, 1, 2, 3, 4, 5, 6, 7}, false, false},
        {"a row less", Shortlist, spliced(Shortlist, 5, 1, {}), Chart, 5, 1, 0, {}, {}, false, false},
        {"a row more, the footer kept", Shortlist, spliced(Shortlist, 6, 0, {at(R::Row, L"Vega   30\u00b0", 474)}), Chart,
         6, 0, 1, {}, {}, false, false},
        // The rows give way to the card's name and line; the heading above them stays and is renamed.
        {"a card in place of the rows", Shortlist, JupiterCard, {L"Jupiter, 1 of 2", L"Alt 60.3\u00b0"}, 4, 2, 2, {3}, {},
         true, true},
        {"a card with a line more", JupiterCard, sirius, Chart, 6, 0, 1, {4}, {}, false, false},
        {"the rows back in place of the card", JupiterCard, Shortlist, Chart, 4, 2, 2, {3}, {}, false, false},
        {"only the chart's description", Shortlist, Shortlist, {L"Sky chart", L"16\u00b0 field"}, 8, 0, 0, {}, {}, false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PageReadingChanges changes = pageReadingChanges(c.before, Chart, c.after, c.chartAfter);
        const bool run = c.removed != 0 || c.inserted != 0;
        EXPECT_EQ(changes.reordered, run);
        // Without a run the position has no meaning for a listener, so first is compared only when
        // something came or went.
        if (run) {
            EXPECT_EQ(changes.first, c.first);
            EXPECT_EQ(changes.removed, c.removed);
            EXPECT_EQ(changes.inserted, c.inserted);
        }
        EXPECT_EQ(changes.renamed, c.renamed);
        EXPECT_EQ(changes.moved, c.moved);
        EXPECT_EQ(changes.chartNameChanged, c.chartName);
        EXPECT_EQ(changes.chartDescriptionChanged, c.chartDescription);
    }
}

// Applying the changes to the old texts gives the new ones: what a window that keeps its objects
// ends with.
TEST(PageReadingChanges, ReplayedOnTheOldTextsGiveTheNewOnes) {
    // The fourth list changes the role of its first text, so the run starts at index 0; the fifth
    // is empty, so everything is removed or inserted. All 25 ordered pairs are tried, each list
    // with itself included.
    const std::vector<std::vector<PageText>> readings = {Shortlist, JupiterCard, spliced(Shortlist, 4, 2, {}),
                                                         with(Shortlist, 0, at(R::Text, L"X", 0)), {}};
    for (const std::vector<PageText>& before : readings) {
        for (const std::vector<PageText>& after : readings) {
            const PageReadingChanges changes = pageReadingChanges(before, Chart, after, Chart);
            // The run is replayed first, because renamed and moved are indices into the new list.
            // It is replayed without asking for reordered, so first must lie within both lists
            // even when nothing came or went.
            std::vector<PageText> kept = spliced(before, static_cast<size_t>(changes.first), static_cast<size_t>(changes.removed),
                                                 std::vector<PageText>(after.begin() + changes.first,
                                                                       after.begin() + changes.first + changes.inserted));
            for (const int i : changes.renamed) kept[static_cast<size_t>(i)].text = after[static_cast<size_t>(i)].text;
            for (const int i : changes.moved) kept[static_cast<size_t>(i)].box = after[static_cast<size_t>(i)].box;
            // Stops here on a difference in length, since the loop below indexes kept by the size
            // of after.
            ASSERT_EQ(kept.size(), after.size());
            for (size_t i = 0; i < after.size(); ++i) {
                // The replay never copies a role for a text that stayed, so this holds only if
                // texts of different roles were put into the run.
                EXPECT_EQ(kept[i].role, after[i].role);
                EXPECT_EQ(kept[i].text, after[i].text);
                EXPECT_EQ(kept[i].box.x, after[i].box.x);
            }
        }
    }
}
