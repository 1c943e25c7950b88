// orlendis-cli find TEXT [--spanish]: the matches the find box lists for TEXT, best first, one a
// line: the reference that render --select takes, a tab, the name in the chosen language.
#include <cstdio>
#include <cstring>
#include <vector>

#include "app/cli/cli.h"
#include "app/cli/cli_arguments.h"
#include "app/cli/cli_render_options.h"
#include "data/name_search.h"
#include "page/surface/utf8_text.h"

namespace {

constexpr int FindTextPosition = 2;  // orlendis-cli find TEXT

}  // namespace

int runFindCommand(int argc, char** argv) {
    const bool spanish = argc == 2 && std::strcmp(argv[1], "--spanish") == 0;
    if (argc != 1 && !spanish) return usageError("usage: orlendis-cli find TEXT [--spanish]");
    const std::wstring text = argumentText(argv[0], FindTextPosition);
    if (searchKey(text).empty()) return usageError("find needs a name to look for: orlendis-cli find TEXT [--spanish]");
    const std::vector<NameMatch> matches = findObjectsByName(text, spanish);
    if (matches.empty()) {
        std::fprintf(stderr, "orlendis-cli: no object of that name\n");
        return 1;
    }
    for (const NameMatch& match : matches) {
        std::printf("%s\t%s\n", selectionReference(match.ref).c_str(), utf8FromWide(match.name.c_str()).c_str());
    }
    return 0;
}
