/*
 * Folds the typed text and each table name into the same kind of key, ranks how the one occurs in
 * the other, then sorts, cuts and labels the candidates. A text such as "hip 28734" skips the
 * names and is looked up by number in the bright-star table. Names are folded again on every call,
 * so nothing is cached between searches.
 */
#include "data/name_search.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "data/sky_tables.h"

namespace {

// The base letters of U+00C0..U+00FF, lower case; '*' marks a letter written as two (Æ, Þ, ß) and
// '=' a sign that stays as it is (× and ÷).
constexpr wchar_t Latin1Letters[] = L"aaaaaa*ceeeeiiiidnooooo=ouuuuy**aaaaaa*ceeeeiiiidnooooo=ouuuuy*y";
// The base letters of U+0100..U+017F; '*' marks Ĳ, ĳ, Œ and œ.
constexpr wchar_t ExtendedALetters[] =
    L"aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiii**jjkkkllllllllllnnnnnnnnnoooooo**rrrrrrsssssssstt"
    L"ttttuuuuuuuuuuuuwwyyyzzzzzzs";
// The extra 1 is the terminator. Only the lengths are checked: a letter in the wrong place would
// still compile and fold wrongly.
static_assert(std::size(Latin1Letters) == 0x40 + 1 && std::size(ExtendedALetters) == 0x80 + 1);

// Both cases of a letter give the same pair. A code marked '*' in a letter table but absent here
// would vanish from the key.
const wchar_t* twoLetters(wchar_t c) {
    switch (c) {
        case 0xC6: case 0xE6: return L"ae";
        case 0xDE: case 0xFE: return L"th";
        case 0xDF: return L"ss";
        case 0x132: case 0x133: return L"ij";
        case 0x152: case 0x153: return L"oe";
        default: return L"";
    }
}

bool isSpace(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r' || c == L'\v' || c == L'\f' || c == 0xA0 ||
           c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

// Characters that show nothing: the other control characters, the soft hyphen, combining accents,
// zero-width spaces and joiners, bidirectional marks, embeddings and isolates, invisible operators
// and the byte order mark.
bool isInvisible(wchar_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xAD || (c >= 0x300 && c <= 0x36F) || c == 0x61C ||
           (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) ||
           c == 0xFEFF;
}

// Upper and lower case meet in the tables: U+00C9 and U+00E9 give offsets 9 and 41, and both hold
// 'e'. Characters outside the handled ranges pass through unchanged.
void appendFolded(wchar_t c, std::wstring& key) {
    if (c >= L'A' && c <= L'Z') {
        key += static_cast<wchar_t>(c - L'A' + L'a');
    } else if (c >= 0xC0 && c <= 0xFF) {
        const wchar_t base = Latin1Letters[c - 0xC0];
        if (base == L'*') {
            key += twoLetters(c);
        } else {
            key += base == L'=' ? c : base;
        }
    } else if (c >= 0x100 && c <= 0x17F) {
        const wchar_t base = ExtendedALetters[c - 0x100];
        if (base == L'*') {
            key += twoLetters(c);
        } else {
            key += base;
        }
    } else if (c == 0x2018 || c == 0x2019 || c == 0x2032) {
        key += L'\'';
    } else if ((c >= 0x2010 && c <= 0x2015) || c == 0x2212) {
        key += L'-';
    } else {
        key += c;
    }
}

// The order of the values is the ranking, since std::min and the sort compare them directly. None
// must stay last: it is the starting value that any real match beats.
enum class Rank { Whole, Prefix, WordPrefix, Part, None };

// Needs at >= 1, which rankOf ensures by returning Prefix for a match at 0. The name is already
// folded, so a space, hyphen or apostrophe before the match starts a word.
bool startsWord(const std::wstring& name, std::size_t at) {
    const wchar_t before = name[at - 1];
    return !(before >= L'a' && before <= L'z') && !(before >= L'0' && before <= L'9');
}

Rank rankOf(const std::wstring& key, const std::wstring& name) {
    if (name == key) return Rank::Whole;
    const std::size_t first = name.find(key);
    if (first == std::wstring::npos) return Rank::None;
    if (first == 0) return Rank::Prefix;
    // A later occurrence can rank better than the first: "ma" in "gamma major" is found at 3,
    // inside a word, and then at 6, where a word starts.
    for (std::size_t at = first; at != std::wstring::npos; at = name.find(key, at + 1)) {
        if (startsWord(name, at)) return Rank::WordPrefix;
    }
    return Rank::Part;
}

// "hip", optional spaces, then decimal digits: the HIP number, else -1.
std::int64_t hipNumberIn(const std::wstring& key) {
    if (key.rfind(L"hip", 0) != 0) return -1;
    std::size_t at = 3;
    while (at < key.size() && key[at] == L' ') ++at;
    // Nine digits at most keep the number small and cheap to parse. "hip" with no digits also
    // gives -1, and the text is then searched as a name.
    if (at == key.size() || key.size() - at > 9) return -1;
    std::int64_t number = 0;
    for (; at < key.size(); ++at) {
        if (key[at] < L'0' || key[at] > L'9') return -1;
        number = number * 10 + (key[at] - L'0');
    }
    return number;
}

// Among equal ranks: the Moon, the bodies, the stars, the constellations.
enum class Group { Moon, Body, Star, Constellation };

struct Candidate {
    ObjectRef ref;
    Rank rank;
    Group group;
    double magnitude;  // stars only
};

// Adds at most one candidate per object, with the best rank among its names: "sol" is no match for
// "Sun" but the whole of the Spanish name, so the Sun enters once as Whole.
void consider(std::vector<Candidate>& found, const std::wstring& key, ObjectRef ref, Group group,
              std::initializer_list<const wchar_t*> names, double magnitude = 0.0) {
    Rank best = Rank::None;
    for (const wchar_t* name : names) best = std::min(best, rankOf(key, searchKey(name)));
    if (best != Rank::None) found.push_back({ref, best, group, magnitude});
}

std::wstring nameOf(const ObjectRef& ref, bool spanish) {
    switch (ref.kind) {
        case ObjectKind::Moon: return MoonNameTable[spanish ? 1 : 0];
        case ObjectKind::Body: return BodyNameTable[spanish ? 1 : 0][ref.index];
        case ObjectKind::Constellation: return ConstellationLabelTable[ref.index].name;
        // Bright stars end up here. One without a proper name can only be found by number and is
        // shown as "HIP n".
        default: {
            const BrightStar& star = BrightStarTable[ref.index];
            return star.name[0] != L'\0' ? std::wstring(star.name) : L"HIP " + std::to_wstring(star.hip);
        }
    }
}

}  // namespace

std::wstring searchKey(std::wstring_view text) {
    std::wstring key;
    bool spacePending = false;
    for (const wchar_t c : text) {
        // Must come before isInvisible, which also covers tabs and line ends: the other way round,
        // "ursa", a tab and "major" would run together.
        if (isSpace(c)) {
            // A space is only noted here and written before the next visible character, so runs
            // collapse to one, and leading and trailing spaces never reach the key.
            spacePending = !key.empty();
            continue;
        }
        if (isInvisible(c)) continue;
        if (spacePending) key += L' ';
        spacePending = false;
        appendFolded(c, key);
    }
    return key;
}

std::vector<NameMatch> findObjectsByName(std::wstring_view text, bool spanish, int limit) {
    const std::wstring key = searchKey(text);
    std::vector<Candidate> found;
    if (key.empty() || limit <= 0) return {};

    // A text of this form is settled by the number alone: if no bright star has it, the result is
    // empty and no names are tried.
    if (const std::int64_t hip = hipNumberIn(key); hip >= 0) {
        const BrightStar* end = BrightStarTable + BrightStarCount;
        // The binary search relies on the table being ordered by hip.
        const BrightStar* star = std::lower_bound(BrightStarTable, end, hip,
                                                  [](const BrightStar& s, std::int64_t n) { return s.hip < n; });
        if (star != end && star->hip == hip) {
            found.push_back({{ObjectKind::Bright, static_cast<std::int32_t>(star - BrightStarTable)}, Rank::Whole,
                             Group::Star, star->magnitude});
        }
    } else {
        consider(found, key, {ObjectKind::Moon, 0}, Group::Moon, {MoonNameTable[0], MoonNameTable[1]});
        for (int body = 0; body < BodyCount; ++body) {
            consider(found, key, {ObjectKind::Body, body}, Group::Body, {BodyNameTable[0][body], BodyNameTable[1][body]});
        }
        for (int row = 0; row < BrightStarCount; ++row) {
            const BrightStar& star = BrightStarTable[row];
            if (star.name[0] != L'\0') consider(found, key, {ObjectKind::Bright, row}, Group::Star, {star.name}, star.magnitude);
        }
        for (int row = 0; row < ConstellationLabelCount; ++row) {
            consider(found, key, {ObjectKind::Constellation, row}, Group::Constellation, {ConstellationLabelTable[row].name});
        }
    }
    // Candidates were gathered group by group, each in its table's order, which equal keys keep.
    std::stable_sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
        if (a.rank != b.rank) return a.rank < b.rank;
        if (a.group != b.group) return a.group < b.group;
        // A smaller magnitude is brighter. Outside the star group this is false both ways, so
        // those candidates count as equal and keep the order in which they were gathered.
        return a.group == Group::Star && a.magnitude < b.magnitude;
    });
    // Cut before names are made, so a star gets its HIP number only when its namesake is also in
    // the returned list.
    if (found.size() > static_cast<std::size_t>(limit)) found.resize(static_cast<std::size_t>(limit));

    std::vector<NameMatch> matches;
    for (const Candidate& candidate : found) matches.push_back({candidate.ref, nameOf(candidate.ref, spanish)});
    for (NameMatch& match : matches) {
        if (match.ref.kind != ObjectKind::Bright) continue;
        // Compares plain names, not match.name: once the first of two namesakes has its suffix,
        // the second must still find it. The count includes the star itself, hence more than 1.
        const std::wstring plain = nameOf(match.ref, spanish);
        const auto shared = std::count_if(matches.begin(), matches.end(), [&](const NameMatch& other) {
            return nameOf(other.ref, spanish) == plain;
        });
        if (shared > 1) match.name += L" (HIP " + std::to_wstring(BrightStarTable[match.ref.index].hip) + L")";
    }
    return matches;
}
