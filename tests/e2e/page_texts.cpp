// The page's texts as a screen reader should read them, for the state of a companion render, for
// the accessibility tests of both programs: page-texts takes the arguments of orlendis-cli render,
// renders the page as the companion does (printing the picture's path first, as it does) and then
// prints what that paint recorded, one line of UTF-8 each:
//   text  ROLE  TEXT          the page's texts in reading order (ROLE: Title, Heading, Text, Row,
//                             ObjectName or CardLine)
//   chart  NAME  DESCRIPTION  the chart's reading, new lines in it written as \n
//   brightest  KIND:INDEX  RA,DEC   the object the first arrow key selects on this page, as
//                                   render's --select takes it ("moon" for the Moon), and its
//                                   direction in degrees
#include <cstdio>
#include <string>
#include <vector>

#include "app/cli/cli.h"
#include "app/cli/cli_render_options.h"
#include "app/state/app_state.h"
#include "chart/chart_keys.h"
#include "page/page_reading.h"
#include "page/surface/utf8_text.h"

namespace {

const char* roleName(PageTextRole role) {
    switch (role) {
        case PageTextRole::Title: return "Title";
        case PageTextRole::Heading: return "Heading";
        case PageTextRole::Row: return "Row";
        case PageTextRole::ObjectName: return "ObjectName";
        case PageTextRole::CardLine: return "CardLine";
        default: return "Text";
    }
}

// One line of UTF-8: the chart's description has its new lines written as \n.
std::string oneLine(const std::wstring& text) {
    std::string line = utf8FromWide(text.c_str());
    for (size_t at = line.find('\n'); at != std::string::npos; at = line.find('\n', at + 2)) {
        line.replace(at, 1, "\\n");
    }
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    prepareStandardOutput();
    const int status = runRenderCommand(argc - 1, argv + 1);
    if (status != 0) return status;
    for (const PageText& text : appState.pageTexts) {
        std::printf("text\t%s\t%s\n", roleName(text.role), oneLine(text.text).c_str());
    }
    const ChartReading chart = chartReading();
    std::printf("chart\t%s\t%s\n", oneLine(chart.name).c_str(), oneLine(chart.description).c_str());
    const std::vector<int> order = brightestFirst(appState.hits);
    if (!order.empty()) {
        const SkyObject& object = appState.hits[order.front()].object;
        const RaDec position = raDecFromDirection(object.direction);
        std::printf("brightest\t%s\t%.17g,%.17g\n", selectionReference(object.ref).c_str(), position.ra, position.dec);
    }
    return 0;
}
