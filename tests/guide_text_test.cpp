// The guide's text: six paragraphs in the interface language with their breaks, then the
// attribution resource byte by byte, every line ending in a line feed alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/guide_text.h"
#include "app/site_dialog_rules.h"

namespace {

// The iterator pair selects the range constructor, and each char is converted modulo 256, so
// '\xE9' becomes 0xE9 even where char is signed.
std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// A null resource of size zero leaves only the guide's own text, which the attribution cases below
// use as their baseline. Callers that give no system get the Windows text.
std::wstring guideAlone(bool spanish, DesktopSystem system = DesktopSystem::Windows) {
    return guideText(system, spanish, nullptr, 0);
}

// The text split at blank lines; the last piece is what follows the last break.
std::vector<std::wstring> paragraphsOf(const std::wstring& text) {
    // A text with n breaks gives n + 1 pieces, so "a\n\nb\n\n" gives "a", "b" and an empty piece,
    // and even an empty text gives one.
    std::vector<std::wstring> pieces;
    std::size_t start = 0;
    // The next search starts past both line feeds. With three in a row, the third would therefore
    // stay at the front of the next piece, where the check for one-line paragraphs catches it.
    for (std::size_t at; (at = text.find(L"\n\n", start)) != std::wstring::npos; start = at + 2) {
        pieces.push_back(text.substr(start, at - start));
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

TEST(GuideText, SixParagraphsEachFollowedByABlankLine) {
    const struct {
        bool spanish;
        const wchar_t* heading;
        const wchar_t* secondStart;
        const wchar_t* lastEnd;
    } languages[] = {
        {false, L"Orlendis 1.0  |  Observing guide", L"Set your latitude and longitude",
         L"Planet estimates cover 1800\u20132050."},
        {true, L"Orlendis 1.0  |  Gu\u00EDa de observaci\u00F3n", L"Introduce tu latitud y longitud",
         L"Las estimaciones planetarias cubren 1800\u20132050."},
    };
    for (const auto& language : languages) {
        for (const DesktopSystem system : {DesktopSystem::Windows, DesktopSystem::Linux}) {
            const std::wstring text = guideAlone(language.spanish, system);
            const std::vector<std::wstring> pieces = paragraphsOf(text);
            // Six paragraphs, each closed by a break, give six pieces plus the empty one after the
            // last break. The test must stop here on another count, because the lines below index
            // pieces 0 to 6.
            ASSERT_EQ(pieces.size(), 7u) << language.spanish;
            EXPECT_EQ(pieces[0], language.heading);
            // Searching backwards from position 0 can match only at the start, so this is a
            // starts-with test. The full paragraph is not pinned down, only its opening words.
            EXPECT_EQ(pieces[1].rfind(language.secondStart, 0), 0u) << language.spanish;
            EXPECT_TRUE(pieces[5].ends_with(language.lastEnd)) << language.spanish;
            EXPECT_TRUE(pieces[6].empty()) << "the text ends with a blank line";
            // The heading, piece 0, is left out because it has double spaces around its bar and no
            // closing full stop.
            for (int i = 1; i <= 5; ++i) {
                const std::wstring& paragraph = pieces[static_cast<std::size_t>(i)];
                EXPECT_EQ(paragraph.find_first_of(L"\r\n"), std::wstring::npos) << "paragraph " << i << " is one line";
                EXPECT_EQ(paragraph.find(L"  "), std::wstring::npos) << "paragraph " << i << " has a double space";
                EXPECT_EQ(paragraph.back(), L'.') << "paragraph " << i;
            }
            // Only the Windows guide names a registry key. The escaped literal stands for single
            // backslashes, so a guide with doubled ones would not match.
            if (system == DesktopSystem::Windows) {
                EXPECT_NE(text.find(L"HKCU\\Software\\Orlendis"), std::wstring::npos) << "the key with single backslashes";
            }
            EXPECT_NE(text.find(L"16\u00B0, 4\u00B0"), std::wstring::npos) << "degree signs";
            // The paragraph on using the program names the find box's key.
            EXPECT_NE(pieces[1].find(L"Ctrl+F"), std::wstring::npos);
            // The Moon's paragraph says that its rising and setting are the almanacs', the chart geometric.
            EXPECT_NE(pieces[3].find(language.spanish ? L"almanaques" : L"almanacs"), std::wstring::npos);
            EXPECT_NE(pieces[3].find(language.spanish ? L"geom\u00E9trica" : L"geometric"), std::wstring::npos);
            // The keys' paragraph, night vision's and printing's among them; the closing one names both
            // saved settings.
            for (const wchar_t* key : {L"Tab", L"Escape", L"Ctrl+N", L"Ctrl+P"}) {
                EXPECT_NE(pieces[4].find(key), std::wstring::npos) << key;
            }
            EXPECT_NE(pieces[5].find(language.spanish ? L"visi\u00F3n nocturna" : L"night vision"), std::wstring::npos);
        }
    }
}

TEST(GuideText, UsesOnlyTheDegreeSignEnDashAndSpanishAccentsBeyondAscii) {
    const std::wstring allowedEnglish = L"\u00B0\u2013";
    const std::wstring allowedSpanish = L"\u00B0\u2013\u00E1\u00E9\u00ED\u00F3\u00FA";
    for (const bool spanish : {false, true}) {
        for (const DesktopSystem system : {DesktopSystem::Windows, DesktopSystem::Linux}) {
            const std::wstring text = guideAlone(spanish, system);
            std::wstring found;
            for (const wchar_t c : text) {
                // Each character beyond ASCII is collected once, so an unexpected one is reported
                // once per text and not at every place it occurs.
                if (c >= 0x80 && found.find(c) == std::wstring::npos) found += c;
                // The line feed is the one character below 0x20 that may appear; a tab or a
                // carriage return fails.
                EXPECT_TRUE(c >= 0x20 || c == L'\n') << "control character " << static_cast<int>(c);
            }
            for (const wchar_t c : found) {
                EXPECT_NE((spanish ? allowedSpanish : allowedEnglish).find(c), std::wstring::npos)
                    << "unexpected U+" << std::hex << static_cast<int>(c);
            }
            EXPECT_NE(found.find(L'\u2013'), std::wstring::npos) << spanish;
        }
    }
    // Each accented vowel of the Spanish text, in one of its words.
    const std::wstring spanish = guideAlone(true);
    for (const wchar_t* word : {L"est\u00E1", L"atmosf\u00E9rico", L"lum\u00EDnica", L"\u00F3ptica", L"P\u00FAlsalo",
                                L"men\u00FA", L"c\u00E1lculo", L"mediod\u00EDa"}) {
        EXPECT_NE(spanish.find(word), std::wstring::npos) << "missing a Spanish word";
    }
}

TEST(GuideText, AppendsTheAttributionWithLineFeedsAlone) {
    // Only a carriage return directly before a line feed is dropped, in a single pass. In
    // "a\r\r\nb" the first one is followed by another carriage return and stays, the second goes,
    // and the result "a\r\nb" is not converted again.
    const struct {
        const char* label;
        // Built from a literal, this string ends at the first NUL, so a case with a zero byte
        // inside would need an explicit length.
        std::string resource;
        std::wstring appended;
    } cases[] = {
        {"line feeds stay", "Tycho-2\nHog et al.\n", L"Tycho-2\nHog et al.\n"},
        {"CR LF becomes a line feed", "Tycho-2\r\nHog et al.\r\n", L"Tycho-2\nHog et al.\n"},
        {"starts with CR LF", "\r\nTycho-2", L"\nTycho-2"},
        {"blank lines of CR LF", "a\r\n\r\nb", L"a\n\nb"},
        {"mixed line ends", "a\r\nb\nc\r\n\nd", L"a\nb\nc\n\nd"},
        {"a lone carriage return stays as it is", "a\rb", L"a\rb"},
        {"CR CR LF keeps the first", "a\r\r\nb", L"a\r\nb"},
        {"a carriage return at the very end stays", "a\r", L"a\r"},
        {"bytes above 127 keep their codes", "Hog\xE9\xFF\x80", L"Hog\u00E9\u00FF\u0080"},
        {"empty resource", "", L""},
    };
    for (const bool spanish : {false, true}) {
        for (const auto& c : cases) {
            const std::vector<std::uint8_t> bytes = bytesOf(c.resource);
            // The attribution must follow the guide's final blank line directly, with no separator
            // added. Bytes from 0x80 up must widen as unsigned values, so 0xE9 gives U+00E9 and
            // not a sign-extended code.
            EXPECT_EQ(guideText(DesktopSystem::Windows, spanish, bytes.data(), bytes.size()), guideAlone(spanish) + c.appended) << c.label;
        }
    }
}

// The null pointer has to decide before the size does: with 1915 claimed bytes, trusting the size
// would mean reading through null.
TEST(GuideText, MissingAttributionLeavesTheGuideAlone) {
    // A resource that could not be locked gives no bytes, whatever size was found for it.
    EXPECT_EQ(guideText(DesktopSystem::Windows, false, nullptr, 1915), guideAlone(false));
    EXPECT_EQ(guideText(DesktopSystem::Linux, true, nullptr, 1915), guideAlone(true, DesktopSystem::Linux));
    // If the language were ignored, the two comparisons above could still pass; this one would
    // not.
    EXPECT_NE(guideAlone(false), guideAlone(true));
}

}  // namespace

// The Linux program's texts speak of Linux: where its site is kept and how to reset it, how to
// remove it, what closing does with and without a notification area, and who could not save. The
// Windows texts stay as they are; both guides share everything else.
TEST(GuideText, LinuxTextsSpeakOfLinux) {
    const struct {
        bool spanish;
        // Each entry must occur in the Linux guide and be absent from the Windows one, so wording
        // shared by both systems cannot be listed here.
        std::vector<const wchar_t*> linuxWords;
        // The reverse holds for these: present in the Windows guide, absent from the Linux one.
        // The match is on substrings, so a longer word containing an entry counts too.
        std::vector<const wchar_t*> windowsOnly;
        const wchar_t* linuxNotSaved;
        const wchar_t* windowsNotSaved;
    } languages[] = {
        {false,
         {L"~/.config/orlendis/observer", L"Delete this file to reset the site.", L"package manager (the package orlendis)",
          L"notification area", L"Without one, closing the chart quits.", L"your system's time zone"},
         {L"Windows", L"HKCU", L"executable", L"tray"},
         L"Linux could not save the observing site.",
         L"Windows could not save the observing site."},
        {true,
         {L"~/.config/orlendis/observer", L"Borra ese archivo para restablecerlas.", L"el paquete orlendis",
          L"\u00E1rea de notificaci\u00F3n", L"Sin ella, cerrar la carta cierra el programa.",
          L"zona horaria del sistema"},
         {L"Windows", L"HKCU", L"ejecutable"},
         L"Linux no pudo guardar el lugar.",
         L"Windows no pudo guardar el lugar."},
    };
    for (const auto& language : languages) {
        // The failure messages below show only the word, so the trace adds which language was
        // being checked.
        SCOPED_TRACE(language.spanish ? "Spanish" : "English");
        const std::wstring linuxGuide = guideAlone(language.spanish, DesktopSystem::Linux);
        const std::wstring windowsGuide = guideAlone(language.spanish);
        for (const wchar_t* word : language.linuxWords) {
            EXPECT_NE(linuxGuide.find(word), std::wstring::npos) << word;
            EXPECT_EQ(windowsGuide.find(word), std::wstring::npos) << word;
        }
        for (const wchar_t* word : language.windowsOnly) {
            EXPECT_EQ(linuxGuide.find(word), std::wstring::npos) << word;
            EXPECT_NE(windowsGuide.find(word), std::wstring::npos) << word;
        }
        const std::vector<std::wstring> linuxParagraphs = paragraphsOf(linuxGuide);
        const std::vector<std::wstring> windowsParagraphs = paragraphsOf(windowsGuide);
        // The systems may word their paragraphs differently but must have the same number of them.
        // Of the paragraphs themselves, only the heading is compared for equality.
        ASSERT_EQ(linuxParagraphs.size(), windowsParagraphs.size());
        EXPECT_EQ(linuxParagraphs[0], windowsParagraphs[0]) << "the heading";
        EXPECT_EQ(linuxGuide.find(L'\r'), std::wstring::npos) << "line feeds alone";
        // The string comparison looks at the characters; a plain equality check on these pointers
        // would compare addresses.
        EXPECT_STREQ(notSavedMessage(DesktopSystem::Linux, language.spanish), language.linuxNotSaved);
        EXPECT_STREQ(notSavedMessage(DesktopSystem::Windows, language.spanish), language.windowsNotSaved);
    }
}
