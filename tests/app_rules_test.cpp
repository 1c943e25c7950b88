// The Windows program's portable rules: the interface language and where the tray popup opens.
#include <gtest/gtest.h>

#include "app/language_rule.h"
#include "app/popup_placement.h"

namespace {

TEST(LanguageRule, PrimarySpanishOfTheFirstPreferredLanguageDecides) {
    constexpr std::uint16_t English = 1033;
    constexpr std::uint16_t Spanish = 3082;
    const struct {
        const char* label;
        std::uint16_t defaultLanguage;
        std::uint32_t firstPreferred;  // LocaleNameToLCID of the first preferred name; 0 = none
        bool spanish;
    } cases[] = {
        {"es-MX preferred", English, 0x080A, true},
        {"es (neutral) preferred", English, 0x000A, true},
        {"es-ES preferred", English, 0x0C0A, true},
        {"ca-ES preferred", Spanish, 0x0403, false},
        {"pt-BR preferred", Spanish, 0x0416, false},
        {"query failed, Spanish default", Spanish, 0, true},
        {"query failed, English default", English, 0, false},
        {"query failed, Spanish (Argentina) default", 0x2C0A, 0, true},
        {"sort bits above the language id are ignored", English, 0x0001040A, true},
    };
    for (const auto& c : cases) EXPECT_EQ(spanishInterface(c.defaultLanguage, c.firstPreferred), c.spanish) << c.label;
}

TEST(PopupPlacement, BottomLeftAtThePointerPushedIntoTheWorkArea) {
    const ScreenRect primary{0, 0, 1920, 1040};  // a taskbar of 40 pixels at the bottom
    const struct {
        const char* label;
        ScreenPoint pointer;
        int width, height;
        ScreenRect work;
        ScreenPoint expected;
    } cases[] = {
        {"room everywhere", {500, 600}, 165, 120, primary, {500, 480}},
        {"tray icon at the bottom right", {1890, 1060}, 165, 120, primary, {1755, 920}},
        {"pointer above the popup's height", {10, 50}, 165, 120, primary, {10, 0}},
        {"popup larger than the work area", {300, 300}, 2000, 1200, primary, {0, 0}},
        {"secondary monitor left of the primary", {-100, 700}, 165, 120, {-1280, 0, 0, 1024}, {-165, 580}},
        {"secondary monitor above, pointer on its left edge", {-5, -300}, 165, 120, {0, -1024, 1280, 0}, {0, -420}},
        {"exactly fits at the corner", {1755, 1040}, 165, 120, primary, {1755, 920}},
    };
    for (const auto& c : cases) {
        const ScreenPoint p = popupPosition(c.pointer, c.width, c.height, c.work);
        EXPECT_EQ(p.x, c.expected.x) << c.label;
        EXPECT_EQ(p.y, c.expected.y) << c.label;
    }
}

}  // namespace
