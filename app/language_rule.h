// The interface-language rule: Spanish when the primary language of the user's first preferred
// interface language is Spanish, whatever the region; English otherwise.
#pragma once
#include <cstdint>
#include <string_view>

inline constexpr std::uint16_t SpanishPrimaryLanguage = 10;      // LANG_SPANISH
inline constexpr std::uint16_t SpanishSpainLanguage = 3082;      // es-ES, set as the thread's language
inline constexpr std::uint16_t EnglishUnitedStatesLanguage = 1033;  // en-US

// defaultLanguage is the user's default UI language id; firstPreferredLocale the locale id of the
// first preferred UI language, 0 when the query failed, listed nothing or the name did not
// convert. A non-zero locale id decides by its low 16 bits.
bool spanishInterface(std::uint16_t defaultLanguage, std::uint32_t firstPreferredLocale);

// On Linux the preferred language is named by the environment: the first entry of LANGUAGE (a
// colon-separated list), then LC_ALL, LC_MESSAGES and LANG, the first that is set and not empty.
// Each argument is the variable's value, null when it is unset.
std::string_view firstPreferredLocaleName(const char* language, const char* lcAll, const char* lcMessages,
                                          const char* lang);

// The locale id that the rule above reads for a POSIX locale name such as "es_MX.UTF-8", "es" or
// "pt_BR@euro": Spanish (Spain) for the language code "es", English (United States) for any other
// language code, 0 for no name or one without a language code (C and POSIX among them).
std::uint32_t localeIdOfPosixName(std::string_view name);
