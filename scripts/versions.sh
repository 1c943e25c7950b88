# Pinned external inputs: what the set-up fetches, and the hashes it must match.
TYCHO2_PACKAGE=tycho2
TYCHO2_ORIG=tycho2_2.orig.tar.xz
TYCHO2_ORIG_SHA256=b0d74bd4280e53f7cfc4b37ccb30a1cfbbc30131907dda81c706bbbab5632dfa
CELESTIAL_PACKAGE=d3-celestial
CELESTIAL_VERSION=0.7.35
CELESTIAL_TGZ_SHA256=490796718c201e15f38c324bda5458fc4de22519313093bf261b628185eaae81
