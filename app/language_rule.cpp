#include "app/language_rule.h"

bool spanishInterface(std::uint16_t defaultLanguage, std::uint32_t firstPreferredLocale) {
    const std::uint16_t language =
        firstPreferredLocale != 0 ? static_cast<std::uint16_t>(firstPreferredLocale & 0xFFFFu) : defaultLanguage;
    return (language & 0x3FFu) == SpanishPrimaryLanguage;  // the primary language, without the region
}
