// Finding objects by name: what the find box lists for a typed text, and what orlendis-cli find
// prints. No state: every call reads the constant tables.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "app/state/app_state.h"

// The find box shows at most this many matches; the companion prints as many.
inline constexpr int ShownMatchLimit = 10;

struct NameMatch {
    ObjectRef ref;
    // In the asked language; a star whose name another row of the same list bears too is followed
    // by its HIP number: "Propus (HIP 28734)".
    std::wstring name;
};

// The form in which texts and names are compared: letters without case or accents (the Latin
// letters of Unicode's Latin-1 and Latin Extended-A blocks, and combining accents dropped), control
// and format characters dropped (bidirectional marks, zero-width spaces, the byte order mark), tabs,
// line ends and the other spaces as single spaces, none at either end, typographic apostrophes
// and hyphens as the ASCII ones.
std::wstring searchKey(std::wstring_view text);

// The objects whose name matches text, best first, at most limit of them: the Moon, the Sun and the
// planets by their English or Spanish name (whichever matches better), the named bright stars, the
// 88 constellations by their Latin names (Serpens in its two parts), and a bright star by "HIP n".
// A name matches when the key is the whole name, else a prefix of it, else the prefix of one of its
// words, else any part of it, in that order of rank; among equal ranks the Moon comes first, then
// the Sun and the planets in body order, then stars brightest first (the table's order among equal
// magnitudes), then constellations in table order. Empty when the text has no key or matches
// nothing; names are given in the interface language that spanish chooses.
std::vector<NameMatch> findObjectsByName(std::wstring_view text, bool spanish, int limit = ShownMatchLimit);
