#include "app/guide_text.h"

namespace {

constexpr const wchar_t* ParagraphBreak = L"\n\n";

const wchar_t* const EnglishParagraphs[] = {
    L"Orlendis 1.0  |  Observing guide",
    L"Set your latitude and longitude to replace the Greenwich example. All times follow your Windows time zone. "
    L"On the full chart, north is up and east is left, as when looking up. Click an object to inspect it. "
    L"Double-click a point to explore 16\u00B0, 4\u00B0 and 1\u00B0 fields. In these views celestial north is up. "
    L"Choose Full sky to return.",
    L"Tonight uses the first evening minute with the Sun 12\u00B0 below the horizon after noon on the observing "
    L"site's mean solar day. During continuous darkness it prefers 20:00 in mean solar time. Displayed clock times "
    L"always use Windows settings. In a bright polar evening it shows the lowest Sun and flags the light. The "
    L"shortlist includes planets and bright stars at least 10\u00B0 high. Uranus and Neptune generally need optical "
    L"aid. Terrain, weather and light pollution are outside this model.",
    L"Closing the chart leaves the tray icon active. Click it to reopen or use its menu to quit. All calculations "
    L"are offline. The only saved setting is your observing site under HKCU\\Software\\Orlendis. Delete this key "
    L"to reset. Remove the application by quitting and deleting its executable. Planet estimates cover "
    L"1800\u20132050.",
};

const wchar_t* const SpanishParagraphs[] = {
    L"Orlendis 1.0  |  Gu\u00EDa de observaci\u00F3n",
    L"Introduce tu latitud y longitud para sustituir el ejemplo de Greenwich. Las horas siguen la zona horaria de "
    L"Windows. En la carta completa el norte est\u00E1 arriba y el este a la izquierda. Haz clic en un objeto para "
    L"ver su ficha. Haz doble clic para explorar campos de 16\u00B0, 4\u00B0 y 1\u00B0. En estos campos el norte "
    L"celeste est\u00E1 arriba. Elige Todo el cielo para volver.",
    L"Esta noche busca el primer minuto de la tarde con el Sol a 12\u00B0 bajo el horizonte tras el mediod\u00EDa "
    L"solar medio del lugar. En oscuridad continua prefiere las 20:00 solares. La hora mostrada usa la zona de "
    L"Windows. En una tarde polar luminosa muestra el Sol m\u00E1s bajo y avisa de la claridad. La lista incluye "
    L"planetas y estrellas brillantes a m\u00E1s de 10\u00B0 de altura. Urano y Neptuno suelen requerir ayuda "
    L"\u00F3ptica. El modelo omite el relieve, el tiempo atmosf\u00E9rico y la contaminaci\u00F3n lum\u00EDnica.",
    L"Al cerrar la carta, el icono queda activo. P\u00FAlsalo para abrirla o usa su men\u00FA para salir. El "
    L"c\u00E1lculo es local. Solo se guardan las coordenadas en HKCU\\Software\\Orlendis. Borra esa clave para "
    L"restablecerlas. Para desinstalar, sal y borra el ejecutable. Las estimaciones planetarias cubren "
    L"1800\u20132050.",
};

constexpr std::uint8_t CarriageReturn = 13;
constexpr std::uint8_t LineFeed = 10;

}  // namespace

std::wstring guideText(bool spanish, const std::uint8_t* attribution, std::size_t attributionSize) {
    std::wstring text;
    for (const wchar_t* paragraph : spanish ? SpanishParagraphs : EnglishParagraphs) {
        text += paragraph;
        text += ParagraphBreak;
    }
    if (attribution == nullptr) return text;
    text.reserve(text.size() + attributionSize);
    for (std::size_t i = 0; i < attributionSize; ++i) {
        const std::uint8_t byte = attribution[i];
        if (byte == CarriageReturn && i + 1 < attributionSize && attribution[i + 1] == LineFeed) continue;
        text += static_cast<wchar_t>(byte);
    }
    return text;
}
