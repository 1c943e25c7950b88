// orlendis-page-texts RENDER-OPTIONS...: paints the page exactly as `orlendis-cli render` does for
// the same options (and prints, as it does, the picture's path first), then the texts that paint
// recorded, in reading order, one per line as ROLE<TAB>TEXT with the role a screen reader should
// announce. The accessibility test compares the program's page, read through AT-SPI, with these.
#include <cstdio>

#include "app/cli/cli.h"
#include "app/state/app_state.h"
#include "page/surface/utf8_text.h"

namespace {

const char* announcedRole(PageTextRole role) {
    switch (role) {
        case PageTextRole::Title:
        case PageTextRole::Heading:
        case PageTextRole::ObjectName: return "heading";
        case PageTextRole::Row: return "list item";
        case PageTextRole::Text:
        case PageTextRole::CardLine: break;
    }
    return "label";
}

}  // namespace

int main(int argc, char** argv) {
    const int status = runRenderCommand(argc - 1, argv + 1);
    if (status != 0) return status;
    for (const PageText& text : appState.pageTexts) {
        std::printf("%s\t%s\n", announcedRole(text.role), utf8FromWide(text.text.c_str()).c_str());
    }
    return 0;
}
