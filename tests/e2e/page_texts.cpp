// The page's texts as a screen reader should read them, for the state of a companion render, for
// the accessibility tests of both programs: page-texts takes the arguments of orlendis-cli render,
// renders the page as the companion does (printing the picture's path first, as it does) and then
// prints what that paint recorded, one line of UTF-8 each:
//   text  ROLE  TEXT  X  Y  WIDTH  HEIGHT
//                             the page's texts in reading order (ROLE: Title, Heading, Text, Row,
//                             ObjectName or CardLine), each with the box it is drawn in, in logical
//                             pixels
//   chart  NAME  DESCRIPTION  the chart's reading, new lines in it written as \n
//   selected  RA,DEC          with --select: the selected object's direction in degrees, where a
//                             magnification around it centres the field
#include <cstdio>
#include <string>

#include "app/cli/cli.h"
#include "app/state/app_state.h"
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
        std::printf("text\t%s\t%s\t%g\t%g\t%g\t%g\n", roleName(text.role), oneLine(text.text).c_str(), text.box.x,
                    text.box.y, text.box.width, text.box.height);
    }
    const ChartReading chart = chartReading();
    std::printf("chart\t%s\t%s\n", oneLine(chart.name).c_str(), oneLine(chart.description).c_str());
    if (appState.hasSelection) {
        const RaDec position = raDecFromDirection(appState.selection.direction);
        std::printf("selected\t%.17g,%.17g\n", position.ra, position.dec);
    }
    return 0;
}
