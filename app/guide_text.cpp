/*
 * Builds the observing guide as one wide string, in English or Spanish and with the wording for
 * Windows or Linux. Two constant tables hold the sentences in the same slots, and guideText picks
 * one table by language and one form by system, then joins the pieces into six blocks with an
 * empty line after each. The caller's attribution bytes follow, with their line ends brought to
 * the guide's own. Nothing is cached or shared between calls, so each call returns a fresh string.
 */
#include "app/guide_text.h"

namespace {

constexpr const wchar_t* ParagraphBreak = L"\n\n";

// One language's guide. The sentences that speak of the desktop system come in two forms, indexed
// by DesktopSystem: Windows, then Linux.
struct GuideWords {
    // The tables fill these fields by position, and nearly all are plain wide-string pointers, so
    // two swapped entries would still compile and show up only as misplaced text. A new field
    // needs its entry at the same place in both tables and its own append in guideText.
    const wchar_t* heading;
    // Pieces within a paragraph are joined with nothing between them, so siteStart, timeZone,
    // tonightStart and clockSettings each end in a space. The pieces that end a paragraph have
    // none.
    const wchar_t* siteStart;
    const wchar_t* timeZone[2];
    const wchar_t* siteRest;
    const wchar_t* tonightStart;
    const wchar_t* clockSettings[2];
    const wchar_t* tonightRest;
    // The 0.8° in this paragraph is the usual horizon refraction, about 34 arcminutes, plus the
    // Moon's apparent radius, about 16: 50 arcminutes, or 0.83°.
    const wchar_t* moon;
    const wchar_t* keys;
    // The Linux form names the file observer, which must stay equal to SiteFileName in
    // app/gtk/site_file.cpp; a rename there means editing both languages here.
    const wchar_t* closing[2];
};

const GuideWords English = {
    L"Orlendis 1.0  |  Observing guide",
    L"Set your latitude and longitude to replace the Greenwich example. ",
    {L"All times follow your Windows time zone. ", L"All times follow your system's time zone. "},
    L"On the full chart, north is up and east is left, as when looking up. Click an object to inspect it. "
    L"Double-click a point to explore 16\u00B0, 4\u00B0 and 1\u00B0 fields. In these views celestial north is up. "
    L"Choose Full sky to return. Press Ctrl+F to find an object by name: type part of its name in English or "
    L"Spanish (accents and capitals do not matter), choose with the Up and Down keys and press Enter; Escape "
    L"closes the box. An object below the horizon is not shown: the box gives its altitude instead.",
    L"Tonight uses the first evening minute with the Sun 12\u00B0 below the horizon after noon on the observing "
    L"site's mean solar day. During continuous darkness it prefers 20:00 in mean solar time. ",
    {L"Displayed clock times always use Windows settings. ", L"Displayed clock times always use your system's settings. "},
    L"In a bright polar evening it shows the lowest Sun and flags the light. The shortlist includes planets and "
    L"bright stars at least 10\u00B0 high. Uranus and Neptune generally need optical aid. Terrain, weather and "
    L"light pollution are outside this model.",
    L"The Moon is drawn with its lit part, where it stands seen from your site: up to a degree from where it "
    L"would stand seen from the Earth's centre. Its card gives its phase and its next rising and setting as "
    L"almanacs give them, with the upper limb on the horizon and the usual refraction. The chart itself is "
    L"geometric, so at the printed rising time the Moon's centre is still about 0.8\u00B0 below the chart's "
    L"horizon.",
    L"Keys: Tab moves between the buttons and the chart, where the arrow keys step from object to object and "
    L"Return magnifies around the selected one; Escape returns to the full sky. Ctrl+N turns night vision on or "
    L"off: everything in deep reds, which keep your eyes used to the dark at the telescope. Ctrl+P prints the page "
    L"in black on white. With your system's high contrast on, the page takes its colours.",
    {L"Closing the chart leaves the tray icon active. Click it to reopen or use its menu to quit. All calculations "
     L"are offline. Two settings are saved under HKCU\\Software\\Orlendis: your observing site and whether night "
     L"vision is on. Delete this key to reset them. Remove the application by quitting and deleting its executable. Planet estimates cover "
     L"1800\u20132050.",
     L"Where the desktop shows a notification area, closing the chart leaves the Orlendis icon there: activate it "
     L"to reopen the chart or use its menu to quit. Without one, closing the chart quits. All calculations are "
     L"offline. Two settings are saved in the folder ~/.config/orlendis ($XDG_CONFIG_HOME/orlendis where that is "
     L"set): your observing site in the file ~/.config/orlendis/observer and whether night vision is on in the "
     L"file theme. Delete this file to reset the site. Remove the application "
     L"with your package manager (the package orlendis). Planet estimates cover 1800\u20132050."},
};

// Same slots as the English table, though not word for word: a fact changed in one, such as an
// angle or a path, has to be changed by hand in the other. Decimals take a comma here, as in 0,8.
const GuideWords Spanish = {
    L"Orlendis 1.0  |  Gu\u00EDa de observaci\u00F3n",
    L"Introduce tu latitud y longitud para sustituir el ejemplo de Greenwich. ",
    {L"Las horas siguen la zona horaria de Windows. ", L"Las horas siguen la zona horaria del sistema. "},
    L"En la carta completa el norte est\u00E1 arriba y el este a la izquierda. Haz clic en un objeto para ver su "
    L"ficha. Haz doble clic para explorar campos de 16\u00B0, 4\u00B0 y 1\u00B0. En estos campos el norte celeste "
    L"est\u00E1 arriba. Elige Todo el cielo para volver. Pulsa Ctrl+F para buscar un objeto por su nombre: "
    L"escribe parte del nombre en cualquiera de los dos idiomas (no importan los acentos ni las may\u00FAsculas), "
    L"elige con las flechas arriba y abajo y pulsa Intro; Escape cierra el cuadro. Un objeto bajo el horizonte no "
    L"se muestra: el cuadro indica su altura.",
    L"Esta noche busca el primer minuto de la tarde con el Sol a 12\u00B0 bajo el horizonte tras el mediod\u00EDa "
    L"solar medio del lugar. En oscuridad continua prefiere las 20:00 solares. ",
    {L"La hora mostrada usa la zona de Windows. ", L"La hora mostrada usa la configuraci\u00F3n del sistema. "},
    L"En una tarde polar luminosa muestra el Sol m\u00E1s bajo y avisa de la claridad. La lista incluye planetas y "
    L"estrellas brillantes a m\u00E1s de 10\u00B0 de altura. Urano y Neptuno suelen requerir ayuda \u00F3ptica. El "
    L"modelo omite el relieve, el tiempo atmosf\u00E9rico y la contaminaci\u00F3n lum\u00EDnica.",
    L"La Luna se dibuja con su parte iluminada donde se ve desde tu lugar: hasta un grado de donde se ver\u00EDa "
    L"desde el centro de la Tierra. Su ficha da su fase y su pr\u00F3xima salida y puesta como las dan los "
    L"almanaques, con el borde superior en el horizonte y la refracci\u00F3n habitual. La carta es "
    L"geom\u00E9trica, as\u00ED que a la hora de salida indicada el centro de la Luna a\u00FAn est\u00E1 unos "
    L"0,8\u00B0 bajo el horizonte de la carta.",
    L"Teclas: Tab pasa de un bot\u00F3n a otro y a la carta, donde las flechas van de objeto en objeto e Intro "
    L"ampl\u00EDa alrededor del seleccionado; Escape vuelve a todo el cielo. Ctrl+N activa o desactiva la "
    L"visi\u00F3n nocturna: todo en rojos oscuros, que mantienen tus ojos adaptados a la oscuridad junto al "
    L"telescopio. Ctrl+P imprime la p\u00E1gina en negro sobre blanco. Con el contraste alto del sistema "
    L"activado, la p\u00E1gina toma sus colores.",
    {L"Al cerrar la carta, el icono queda activo. P\u00FAlsalo para abrirla o usa su men\u00FA para salir. El "
     L"c\u00E1lculo es local. En HKCU\\Software\\Orlendis se guardan las coordenadas y si la visi\u00F3n "
     L"nocturna est\u00E1 activa. Borra esa clave para restablecerlas. Para desinstalar, sal y borra el ejecutable. Las estimaciones planetarias cubren "
     L"1800\u20132050.",
     L"Si el escritorio muestra un \u00E1rea de notificaci\u00F3n, al cerrar la carta su icono queda en ella: "
     L"act\u00EDvalo para abrirla o usa su men\u00FA para salir. Sin ella, cerrar la carta cierra el programa. El "
     L"c\u00E1lculo es local. Se guardan dos ajustes en la carpeta ~/.config/orlendis "
     L"($XDG_CONFIG_HOME/orlendis si est\u00E1 definida): las coordenadas en el archivo "
     L"~/.config/orlendis/observer y si la visi\u00F3n nocturna est\u00E1 activa en el archivo theme. Borra ese "
     L"archivo para restablecerlas. Para "
     L"desinstalar, quita el paquete orlendis con tu gestor de paquetes. Las estimaciones planetarias cubren "
     L"1800\u20132050."},
};

constexpr std::uint8_t CarriageReturn = 13;
constexpr std::uint8_t LineFeed = 10;

}  // namespace

// The attribution is a counted byte range and needs no terminating zero. It may be null, and then
// its size is ignored.
std::wstring guideText(DesktopSystem system, bool spanish, const std::uint8_t* attribution,
                       std::size_t attributionSize) {
    const GuideWords& words = spanish ? Spanish : English;
    // Index into the two-form arrays, whose order is Windows, then Linux. Any value other than
    // Linux gets the Windows wording.
    const int forSystem = system == DesktopSystem::Linux ? 1 : 0;
    std::wstring text = words.heading;
    text += ParagraphBreak;
    text += words.siteStart;
    text += words.timeZone[forSystem];
    text += words.siteRest;
    text += ParagraphBreak;
    text += words.tonightStart;
    text += words.clockSettings[forSystem];
    text += words.tonightRest;
    text += ParagraphBreak;
    text += words.moon;
    text += ParagraphBreak;
    text += words.keys;
    text += ParagraphBreak;
    text += words.closing[forSystem];
    text += ParagraphBreak;
    // The text then still ends with the paragraph break added above, just as it does for an
    // attribution of size zero.
    if (attribution == nullptr) return text;
    // Each byte adds at most one character, so this is an upper bound and the loop never
    // reallocates.
    text.reserve(text.size() + attributionSize);
    for (std::size_t i = 0; i < attributionSize; ++i) {
        const std::uint8_t byte = attribution[i];
        // Drops the carriage return of a CR LF pair and lets the next turn add the line feed: the
        // bytes A, 13, 10, B give A, line feed, B. A carriage return on its own is kept, also as
        // the last byte, where the size test comes first so that nothing past the end is read.
        if (byte == CarriageReturn && i + 1 < attributionSize && attribution[i + 1] == LineFeed) continue;
        // One byte becomes one character of the same number, so the attribution is read as ASCII
        // or Latin-1: 0xE9 gives é. The unsigned byte type keeps values above 127 from turning
        // negative when widened.
        text += static_cast<wchar_t>(byte);
    }
    return text;
}
