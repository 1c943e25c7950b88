// Finding objects by name on any text, in either language. The answer is at most ShownMatchLimit
// rows of distinct objects of their tables, each with a name; it depends only on the text's key,
// which the key of the key leaves as it is; and a row's name is its object's name, or a star's
// name followed by its HIP number.
//
// Input: byte 0 picks the language (bit 0); the rest is the text, one character per byte below
// 0x80 or from 0x80 to 0xFE (Latin-1), and 0xFF followed by two bytes for any other UTF-16 unit
// (marks, accents as combining characters, surrogates).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/name_search.h"
#include "data/sky_tables.h"
#include "fuzz_check.h"
#include "fuzz_text.h"

namespace {

bool inTable(const ObjectRef& ref) {
    switch (ref.kind) {
        case ObjectKind::Bright: return ref.index >= 0 && ref.index < BrightStarCount;
        case ObjectKind::Body: return ref.index >= 0 && ref.index < BodyCount;
        case ObjectKind::Moon: return ref.index == 0;
        case ObjectKind::Constellation: return ref.index >= 0 && ref.index < ConstellationLabelCount;
        default: return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool spanish = (data[0] & 1) != 0;
    const std::wstring text = decodeFuzzText(data + 1, size - 1);
    const std::wstring key = searchKey(text);
    FUZZ_CHECK(searchKey(key) == key, "the key of a key differs from it");
    FUZZ_CHECK(key.empty() || (key.front() != L' ' && key.back() != L' '), "a key with a space at an end");

    const std::vector<NameMatch> matches = findObjectsByName(text, spanish);
    FUZZ_CHECK(matches.size() <= static_cast<std::size_t>(ShownMatchLimit), "more rows than the box shows");
    FUZZ_CHECK(!key.empty() || matches.empty(), "a text without a key matched");
    const std::vector<NameMatch> byKey = findObjectsByName(key, spanish);
    FUZZ_CHECK(byKey.size() == matches.size(), "the text and its key match differently");
    for (std::size_t i = 0; i < matches.size(); ++i) {
        const NameMatch& match = matches[i];
        FUZZ_CHECK(inTable(match.ref), "a row outside its table");
        FUZZ_CHECK(match.ref.kind == byKey[i].ref.kind && match.ref.index == byKey[i].ref.index,
                   "the text and its key match differently");
        FUZZ_CHECK(!match.name.empty(), "a row without a name");
        for (std::size_t j = 0; j < i; ++j) {
            FUZZ_CHECK(matches[j].ref.kind != match.ref.kind || matches[j].ref.index != match.ref.index,
                       "an object listed twice");
        }
        if (match.ref.kind == ObjectKind::Bright) {
            const BrightStar& star = BrightStarTable[match.ref.index];
            const std::wstring plain = star.name[0] != L'\0' ? star.name : L"HIP " + std::to_wstring(star.hip);
            FUZZ_CHECK(match.name == plain || match.name == plain + L" (HIP " + std::to_wstring(star.hip) + L")",
                       "a star row named otherwise");
        }
    }
    return 0;
}
