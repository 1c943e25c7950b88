// The interface-language rule: Spanish when the primary language of the user's first preferred
// interface language is Spanish, whatever the region; English otherwise.
#pragma once
#include <cstdint>

inline constexpr std::uint16_t SpanishPrimaryLanguage = 10;      // LANG_SPANISH
inline constexpr std::uint16_t SpanishSpainLanguage = 3082;      // es-ES, set as the thread's language
inline constexpr std::uint16_t EnglishUnitedStatesLanguage = 1033;  // en-US

// defaultLanguage is the user's default UI language id; firstPreferredLocale the locale id of the
// first preferred UI language, 0 when the query failed, listed nothing or the name did not
// convert. A non-zero locale id decides by its low 16 bits.
bool spanishInterface(std::uint16_t defaultLanguage, std::uint32_t firstPreferredLocale);
