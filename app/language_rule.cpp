#include "app/language_rule.h"

bool spanishInterface(std::uint16_t defaultLanguage, std::uint32_t firstPreferredLocale) {
    const std::uint16_t language =
        firstPreferredLocale != 0 ? static_cast<std::uint16_t>(firstPreferredLocale & 0xFFFFu) : defaultLanguage;
    return (language & 0x3FFu) == SpanishPrimaryLanguage;  // the primary language, without the region
}

std::string_view firstPreferredLocaleName(const char* language, const char* lcAll, const char* lcMessages,
                                          const char* lang) {
    if (language != nullptr) {
        const std::string_view list = language;
        const std::string_view first = list.substr(0, list.find(':'));
        if (!first.empty()) return first;
    }
    for (const char* value : {lcAll, lcMessages, lang}) {
        if (value != nullptr && value[0] != '\0') return value;
    }
    return {};
}

std::uint32_t localeIdOfPosixName(std::string_view name) {
    // language[_territory][.codeset][@modifier]; the language code is two or three letters.
    const std::string_view code = name.substr(0, name.find_first_of("_.@-"));
    if (code.size() < 2 || code.size() > 3) return 0;
    for (const char c : code) {
        if (c < 'a' || c > 'z') return 0;  // C, POSIX and anything that is not a language code
    }
    return code == "es" ? SpanishSpainLanguage : EnglishUnitedStatesLanguage;
}
