// The constant tables as the program sees them: the rows and lists below are fixed
// requirements, so a wrong conversion, a lost name, broken name sharing, a mis-ordered
// figure list or a mangled non-ASCII name fails here. Built natively and for Windows,
// where wchar_t has 16 bits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/sky_tables.h"

namespace {

struct StarCase {
    int index;
    double ra;
    double dec;
    double magnitude;
    std::int32_t hip;
    const wchar_t* name;
};

struct NamedStar {
    std::int32_t hip;
    const wchar_t* name;
};

struct LabelCase {
    const wchar_t* name;
    double ra;
    double dec;
};

// Every star that carries a proper name, in table order.
const NamedStar ExpectedNamedStars[] = {
    {677, L"Alpheratz"}, {746, L"Caph"}, {1067, L"Algenib"}, {1562, L"Deneb Kaitos Shemali"},
    {2081, L"Ankaa"}, {2920, L"Fulu"}, {3179, L"Shedar"}, {3419, L"Diphda"}, {3455, L"Alnitham"},
    {3786, L"Kuton"}, {3821, L"Achird"}, {4422, L"Castula"}, {4427, L"Navi"}, {5336, L"Marfak"},
    {5348, L"Wurren"}, {5364, L"Dheneb"}, {5447, L"Mirach"}, {5542, L"Marfak"}, {5737, L"Revati"},
    {6411, L"Adhil"}, {6537, L"Al Naymat"}, {6686, L"Ruchbah"}, {6999, L"Thail"}, {7097, L"Alpherg"},
    {7513, L"Titawin"}, {7588, L"Achernar"}, {7607, L"Nembus"}, {8198, L"Torcular"},
    {8645, L"Baten Kaitos"}, {8796, L"Mothallah"}, {8832, L"Mesarthim"}, {8886, L"Segin"},
    {8903, L"Sheratan"}, {9487, L"Alrescha"}, {9640, L"Almach"}, {9884, L"Hamal"}, {10064, L"Mizan"},
    {10324, L"Al Kaff al Jidhmah"}, {10729, L"Misam al Thurayya"}, {11345, L"Sadr al Kaitos"},
    {11767, L"Polaris"}, {12489, L"Barani"}, {12640, L"Koleon"}, {12706, L"Kaffaljidhma"},
    {13061, L"Lilii Borea"}, {13165, L"Al Butain"}, {13209, L"Bharani"}, {13268, L"Miram"},
    {13288, L"Angetenar"}, {13701, L"Azha"}, {13847, L"Acamar"}, {13879, L"Gorgonea Secunda"},
    {13954, L"Menkar"}, {14060, L"Aludhi"}, {14135, L"Menkar"}, {14354, L"Gorgonea Tertia"},
    {14576, L"Algol"}, {14668, L"Misam"}, {14817, L"Gorgonea Quarta"}, {14838, L"Botein"},
    {14879, L"Dalim"}, {15197, L"Zibal"}, {15474, L"Angetenar"}, {15863, L"Mirfak"}, {16537, L"Ran"},
    {17378, L"Rana"}, {17448, L"Atik"}, {17489, L"Celaeno"}, {17499, L"Electra"}, {17531, L"Taygeta"},
    {17573, L"Maia"}, {17579, L"Asterope"}, {17608, L"Merope"}, {17702, L"Alcyone"}, {17847, L"Atlas"},
    {17851, L"Pleione"}, {18246, L"Atik"}, {18543, L"Zaurak"}, {18614, L"Menkib"}, {19343, L"Nembus"},
    {19587, L"Beid"}, {19849, L"Keid"}, {20042, L"Beemim"}, {20205, L"Prima Hyadum"},
    {20250, L"Alkalbain"}, {20455, L"Secunda Hyadum"}, {20535, L"Beemim"}, {20889, L"Ain"},
    {20894, L"Chamukuy"}, {21248, L"Beemim"}, {21393, L"Theemin"}, {21421, L"Aldebaran"},
    {21594, L"Sceptrum"}, {22449, L"Tabit"}, {22509, L"Al Taj"}, {22667, L"Al Kumm"},
    {22833, L"Manica"}, {23015, L"Hassaleh"}, {23364, L"Kursi al Jauzah"}, {23416, L"Almaaz"},
    {23453, L"Saclateni"}, {23767, L"Haedus"}, {23875, L"Cursa"}, {24340, L"Alhiba"}, {24436, L"Rigel"},
    {24608, L"Capella"}, {25281, L"Saif al Jabbar"}, {25336, L"Bellatrix"}, {25428, L"Elnath"},
    {25606, L"Nihal"}, {25923, L"Thabit"}, {25930, L"Mintaka"}, {25945, L"The Ruby Star"},
    {25985, L"Arneb"}, {26176, L"Heka"}, {26207, L"Meissa"}, {26220, L"Trapezium"},
    {26221, L"Becklin's Star"}, {26237, L"Mizan Batil"}, {26241, L"Hatysa"}, {26311, L"Alnilam"},
    {26451, L"Tianguan"}, {26634, L"Phact"}, {26727, L"Alnitak"}, {27072, L"Kursi al Jabbar"},
    {27366, L"Saiph"}, {27628, L"Wazn"}, {27654, L"Arsh al Jauzah"}, {27989, L"Betelgeuse"},
    {28360, L"Menkalinan"}, {28380, L"Mahasim"}, {28734, L"Propus"}, {29034, L"Elkurud"},
    {29655, L"Propus"}, {30122, L"Furud"}, {30324, L"Mirzam"}, {30343, L"Tejat"}, {30438, L"Canopus"},
    {30520, L"Dolones"}, {30883, L"Nucatai"}, {31681, L"Alhena"}, {32246, L"Mebsuta"},
    {32349, L"Sirius"}, {32362, L"Alzirr"}, {33152, L"Udra"}, {33345, L"Isis"}, {33579, L"Adhara"},
    {33856, L"Unurgunite"}, {33977, L"Al Zara"}, {34045, L"Muliphein"}, {34088, L"Mekbuda"},
    {34444, L"Wezen"}, {35550, L"Wasat"}, {35904, L"Aludra"}, {36046, L"Propus"}, {36188, L"Gomeisa"},
    {36850, L"Castor"}, {37229, L"Markab"}, {37265, L"Jishui"}, {37279, L"Procyon"}, {37826, L"Pollux"},
    {38170, L"Azmidi"}, {39429, L"Naos"}, {39757, L"Tureis"}, {39953, L"Regor"}, {40167, L"Tegmine"},
    {40526, L"Tarf"}, {40881, L"Piautos"}, {41037, L"Avior"}, {41075, L"Alsciaukat"},
    {41704, L"Muscida"}, {42313, L"Minazal"}, {42402, L"Minchir"}, {42438, L"Muscida"},
    {42527, L"Museida"}, {42806, L"Asellus Borealis"}, {42911, L"Asellus Australis"},
    {42913, L"Alsephina"}, {43103, L"Zubanah"}, {43109, L"Ashlesha"}, {43587, L"Copernicus"},
    {44066, L"Acubens"}, {44127, L"Talitha"}, {44471, L"Alkaphrah"}, {44816, L"Suhail"},
    {44901, L"Alhaud"}, {44946, L"Nahn"}, {45238, L"Miaplacidus"}, {45448, L"Markeb"},
    {45556, L"Aspidiske"}, {45941, L"Markeb"}, {46146, L"Al Minlear al Asad"}, {46390, L"Alphard"},
    {46471, L"Intercrus"}, {46509, L"Ukdah"}, {46750, L"Alterf"}, {47431, L"Ukdah"},
    {47452, L"Al Sharasif"}, {47508, L"Subra"}, {47908, L"Algenubi"}, {48356, L"Zhang"},
    {48455, L"Rasalas"}, {48615, L"Felis"}, {49583, L"Al Jabhah"}, {49669, L"Regulus"},
    {50335, L"Adhafera"}, {50372, L"Tania Borealis"}, {50583, L"Algieba"}, {50801, L"Tania Australis"},
    {53229, L"Praecipua"}, {53721, L"Chalawan"}, {53740, L"Alkes"}, {53910, L"Merak"},
    {54061, L"Dubhe"}, {54682, L"Al Sharasif"}, {54872, L"Zosma"}, {54879, L"Chertan"},
    {54951, L"Zubrah"}, {55203, L"Alula Australis"}, {55219, L"Alula Borealis"}, {55282, L"Labr"},
    {56211, L"Giausar"}, {57399, L"Taiyangshou"}, {57632, L"Denebola"}, {57757, L"Zavijava"},
    {58001, L"Phecda"}, {58952, L"Tonatiuh"}, {59199, L"Alchiba"}, {59316, L"Minkar"}, {59747, L"Imai"},
    {59774, L"Megrez"}, {59803, L"Gienah"}, {60129, L"Zaniah"}, {60260, L"Ginan"}, {60718, L"Acrux"},
    {60742, L"Al Dafirah"}, {60965, L"Algorab"}, {61071, L"Kissin"}, {61084, L"Gacrux"},
    {61317, L"Chara"}, {61359, L"Kraz"}, {61932, L"Muhlifain"}, {61941, L"Porrima"},
    {62223, L"La Superba"}, {62423, L"Tianyi"}, {62434, L"Mimosa"},
    {62763, L"Polaris Galacticus Borealis"}, {62956, L"Alioth"}, {63076, L"Taiyi"},
    {63090, L"Minelauva"}, {63125, L"Cor Caroli"}, {63608, L"Vindemiatrix"}, {64238, L"Apami-Atsa"},
    {64241, L"Diadem"}, {65378, L"Mizar"}, {65474, L"Spica"}, {65477, L"Alcor"}, {66249, L"Heze"},
    {67301, L"Alkaid"}, {67927, L"Muphrid"}, {68002, L"Alnair"}, {68702, L"Hadar"}, {68756, L"Thuban"},
    {68933, L"Menkent"}, {69427, L"Kang"}, {69483, L"Asellus Tertius"}, {69673, L"Arcturus"},
    {69701, L"Syrma"}, {69713, L"Asellus Secundus"}, {69732, L"Xuange"}, {69974, L"Khambaliya"},
    {70300, L"Bidelman's Helium Variable Star"}, {70497, L"Asellus Primus"}, {70755, L"Elgafar"},
    {71075, L"Seginus"}, {71681, L"Toliman"}, {71683, L"Rigil Kentaurus"}, {71860, L"Men"},
    {71957, L"Rijl al Awwa"}, {72105, L"Izar"}, {72487, L"Merga"}, {72603, L"Zubenelgenubi"},
    {72607, L"Kochab"}, {72622, L"Zubenelgenubi"}, {73273, L"KeKouan"}, {73334, L"Ke Kwan"},
    {73473, L"Zuben Elakribi"}, {73555, L"Nekkar"}, {73714, L"Brachium"}, {73745, L"Aulad Alnathlat"},
    {73945, L"Zuben Hakrabi"}, {74666, L"Thiba"}, {74785, L"Zubeneschamali"}, {74793, L"Pherkad Minor"},
    {75097, L"Pherkad"}, {75411, L"Alkalurops"}, {75458, L"Edasich"}, {75695, L"Nusakan"},
    {76267, L"Alphecca"}, {76276, L"Nasak Yamani"}, {76333, L"Zubenelhakrabi"}, {76534, L"Ceginus"},
    {77055, L"Akfa Farkadain"}, {77070, L"Unukalhai"}, {77233, L"Nasak Shamiya"},
    {77442, L"Variabilis Coronae"}, {77450, L"Gudja"}, {78104, L"Iklil"}, {78265, L"Fang"},
    {78401, L"Dschubba"}, {78727, L"Grafias"}, {78820, L"Acrab"}, {78933, L"Jabhat Acrabi"},
    {79043, L"Marsic"}, {79374, L"Jabbah"}, {79593, L"Yed Prior"}, {79822, L"Anwa Farkadain"},
    {79882, L"Yed Posterior"}, {80112, L"Alniyat"}, {80331, L"Athebyne"}, {80463, L"Cujam"},
    {80763, L"Antares"}, {80816, L"Kornephoros"}, {80883, L"Marfik"}, {81266, L"Paikauhale"},
    {81377, L"Saik"}, {81693, L"Rutilicus"}, {82080, L"Circitores"}, {82273, L"Atria"},
    {82396, L"Larawag"}, {82514, L"Xamidimura"}, {82545, L"Pipirima"}, {82729, L"Grafias"},
    {83608, L"Alrakis"}, {83895, L"Aldhibah"}, {84012, L"Sabik"}, {84345, L"Rasalgethi"},
    {84379, L"Sarin"}, {84405, L"Guniibuu"}, {84893, L"Aggia"}, {84970, L"Garafsa"},
    {85670, L"Rastaban"}, {85693, L"Maasym"}, {85696, L"Lesath"}, {85792, L"Choo"},
    {85805, L"Adfar Aldib"}, {85819, L"Kuma"}, {85822, L"Yildun"}, {85829, L"Kuma"}, {85927, L"Shaula"},
    {86032, L"Rasalhague"}, {86201, L"Al Dhih"}, {86228, L"Sargas"}, {86614, L"Dziban"},
    {86620, L"Dsiban"}, {86670, L"Mula"}, {86742, L"Cebalrai"}, {86782, L"Alruba"},
    {86796, L"Cervantes"}, {87073, L"Girtab"}, {87108, L"Muliphen"}, {87261, L"Fuyue"},
    {87294, L"Vanant"}, {87585, L"Grumium"}, {87833, L"Eltanin"}, {88048, L"Sinistra"},
    {88175, L"Alava"}, {88567, L"Nash"}, {88635, L"Alnasl"}, {89341, L"Polis"}, {89642, L"Hamalwarid"},
    {89908, L"Aldhiba"}, {89931, L"Kaus Media"}, {89937, L"Alahakan"}, {90185, L"Kaus Australis"},
    {90191, L"Al Athfar"}, {90344, L"Fafnir"}, {90496, L"Kaus Borealis"}, {91262, L"Vega"},
    {91919, L"Double Double"}, {91971, L"Nasr Alwaki"}, {92041, L"Namalsadirah"}, {92420, L"Sheliak"},
    {92761, L"Ainalrami"}, {92782, L"Athafi"}, {92855, L"Nunki"}, {92946, L"Alya"}, {93194, L"Sulafat"},
    {93244, L"Deneb al Okab Borealis"}, {93506, L"Ascella"}, {93683, L"Manubrij"}, {93747, L"Okab"},
    {93805, L"Al Thalimain Prior"}, {94114, L"Meridiana"}, {94141, L"Albaldah"}, {94376, L"Altais"},
    {94481, L"Aladfar"}, {94643, L"Al Kiladah"}, {94779, L"Fawaris"}, {95081, L"Tais"},
    {95241, L"Arkab Prior"}, {95294, L"Arkab Posterior"}, {95347, L"Rukbat"}, {95501, L"Almizan"},
    {95771, L"Anser"}, {95947, L"Albireo"}, {96100, L"Alsafi"}, {96468, L"Al Thalimain Posterior"},
    {96757, L"Sham"}, {97165, L"Fawaris"}, {97278, L"Tarazed"}, {97433, L"Tyl"}, {97649, L"Altair"},
    {97804, L"Tarazed"}, {97938, L"Libertas"}, {98036, L"Alshain"}, {98066, L"Terebellum"},
    {98162, L"Terebellum"}, {98353, L"Terebellum"}, {98688, L"Terebellum"}, {99255, L"Al Aghnam"},
    {100027, L"Prima Giedi"}, {100044, L"Revenant of the Swan"}, {100064, L"Algedi"},
    {100310, L"Alshat"}, {100345, L"Dabih"}, {100453, L"Sadr"}, {100751, L"Peacock"}, {100881, L"Okul"},
    {101093, L"Al Kidr"}, {101138, L"Ruchba"}, {101243, L"Ruchba"}, {101421, L"Aldulfin"},
    {101769, L"Rotanev"}, {101772, L"Persian"}, {101958, L"Sualocin"}, {102098, L"Deneb"},
    {102281, L"Al Ukud"}, {102422, L"Kabalfird"}, {102485, L"Wei"}, {102488, L"Aljanah"},
    {102532, L"Al Salib"}, {102618, L"Albali"}, {103045, L"Albulan"}, {103527, L"Musica"},
    {104019, L"Arm"}, {104382, L"Polaris Australis"}, {104459, L"Albulaan"}, {104987, L"Kitalpha"},
    {105199, L"Alderamin"}, {105881, L"Yen"}, {106032, L"Alfirk"}, {106278, L"Sadalsuud"},
    {106723, L"Kastra"}, {106786, L"Bunda"}, {106985, L"Nashira"}, {107136, L"Azelfafage"},
    {107259, L"The Garnet Star"}, {107315, L"Enif"}, {107418, L"Castula"}, {107556, L"Deneb Algedi"},
    {108085, L"Aldhanab"}, {108874, L"Sadalmulk"}, {108917, L"Kurhah"}, {109068, L"Fum al Faras"},
    {109074, L"Sadalmelik"}, {109268, L"Alnair"}, {109427, L"Biham"}, {110003, L"Ancha"},
    {110395, L"Sadachbia"}, {110672, L"Seat"}, {110960, L"Sadaltager"}, {111056, L"Al Kalb al Rai"},
    {111188, L"Fum al Hui"}, {111710, L"Situla"}, {112029, L"Homam"}, {112051, L"Sadalmatar"},
    {112122, L"Tiaki"}, {112158, L"Matar"}, {112440, L"Sadalnazi"}, {112447, L"Suudalnujum"},
    {112748, L"Sadalbari"}, {112961, L"Hydor"}, {113136, L"Skat"}, {113357, L"Helvetios"},
    {113368, L"Fomalhaut"}, {113881, L"Scheat"}, {113889, L"Fumalsamakah"}, {113963, L"Markab"},
    {115250, L"Salm"}, {115623, L"Alkarab"}, {116076, L"Veritate"}, {116727, L"Errai"},
};

const LabelCase ExpectedLabels[ConstellationLabelCount] = {
    {L"Andromeda", 0.75, 43}, {L"Antlia", 156, -36}, {L"Apus", -120, -74}, {L"Aquarius", -22.5, -5},
    {L"Aquila", -69, 8}, {L"Ara", -102, -56}, {L"Aries", 42, 22}, {L"Auriga", 82.5, 37},
    {L"Bo\u00f6tes", -136.5, 35}, {L"Caelum", 73.5, -42}, {L"Camelopardalis", 84, 72},
    {L"Cancer", 128.25, 27}, {L"Canes Venatici", -168, 43}, {L"Canis Major", 97.5, -26},
    {L"Canis Minor", 109.5, 5}, {L"Capricornus", -45, -22}, {L"Carina", 144, -66},
    {L"Cassiopeia", -6, 55.5}, {L"Centaurus", -160.5, -40}, {L"Cepheus", -22.5, 71},
    {L"Cetus", 28.5, -5}, {L"Chamaeleon", -171, -81}, {L"Circinus", -142.5, -67},
    {L"Columba", 85.5, -39}, {L"Coma Berenices", -166.5, 24}, {L"Corona Austrina", -78, -40},
    {L"Corona Borealis", -121.5, 32}, {L"Corvus", -174, -19.5}, {L"Crater", 174.75, -15},
    {L"Crux", -166.5, -62}, {L"Cygnus", -52.5, 50}, {L"Delphinus", -51, 6}, {L"Dorado", 76.5, -64},
    {L"Draco", -91.5, 64}, {L"Equuleus", -39.75, 11.5}, {L"Eridanus", 52.5, -18},
    {L"Fornax", 40.5, -28}, {L"Gemini", 107.25, 23.5}, {L"Grus", -18, -41.5}, {L"Hercules", -106.5, 35},
    {L"Horologium", 51, -52}, {L"Hydra", 150, -22}, {L"Hydrus", 34.5, -72}, {L"Indus", -42, -55.5},
    {L"Lacerta", -18, 47}, {L"Leo", 159, 15}, {L"Leo Minor", 157.5, 30}, {L"Lepus", 88.5, -25},
    {L"Libra", -129, -26}, {L"Lupus", -131.25, -35}, {L"Lynx", 121.5, 49}, {L"Lyra", -81, 30},
    {L"Mensa", 82.5, -80}, {L"Microscopium", -43.5, -37}, {L"Monoceros", 114.75, -6},
    {L"Musca", -165, -73}, {L"Norma", -117, -52}, {L"Octans", -60, -80}, {L"Ophiuchus", -102, 3},
    {L"Orion", 84, 13}, {L"Pavo", -63, -62}, {L"Pegasus", -25.5, 16}, {L"Perseus", 66, 45},
    {L"Phoenix", 16.5, -43}, {L"Pictor", 82.5, -50}, {L"Pisces", 19.5, 15},
    {L"Piscis Austrinus", -27, -29}, {L"Puppis", 111, -46}, {L"Pyxis", 132, -24},
    {L"Reticulum", 55.5, -61}, {L"Sagitta", -69, 18}, {L"Sagittarius", -67.5, -34},
    {L"Scorpius", -111, -38}, {L"Sculptor", 1.5, -33}, {L"Scutum", -78, -12.5},
    {L"Serpens Caput", -127.5, 5}, {L"Serpens Cauda", -79.5, 3}, {L"Sextans", 157.5, -7},
    {L"Taurus", 54, 15}, {L"Telescopium", -82.5, -54}, {L"Triangulum", 27, 34},
    {L"Triangulum Australe", -120, -67.5}, {L"Tucana", -12, -64}, {L"Ursa Major", 165, 48},
    {L"Ursa Minor", -133.5, 68}, {L"Vela", 143.25, -46}, {L"Virgo", -160.5, -4}, {L"Volans", 111, -73},
    {L"Vulpecula", -64.5, 21},
};

void expectStar(const StarCase& expected) {
    const BrightStar& star = BrightStarTable[expected.index];
    EXPECT_EQ(star.ra, expected.ra);
    EXPECT_EQ(star.dec, expected.dec);
    EXPECT_EQ(star.magnitude, expected.magnitude);
    EXPECT_EQ(star.hip, expected.hip);
    EXPECT_EQ(std::wstring(star.name), std::wstring(expected.name));
}

}  // namespace

TEST(BrightStarTable, TellingRowsHoldEveryField) {
    const StarCase cases[] = {
        {0, 0.2691, -48.8099, 5.71, 88, L""},  // smallest HIP
        {25, 2.0969, 29.0904, 2.07, 677, L"Alpheratz"},
        {1419, 101.2872, -16.7161, -1.44, 32349, L"Sirius"},
        {3941, -80.7653, 38.7837, 0.03, 91262, L"Vega"},  // right ascension folded below zero
        {5043, -0.0209, -65.5771, 4.49, 118322, L""},  // largest HIP
    };
    for (const StarCase& expected : cases) {
        SCOPED_TRACE(expected.index);
        expectStar(expected);
    }
}

TEST(BrightStarTable, EntriesBrighterThan165AreTheNamedBrightest) {
    struct BrightCase {
        int index;
        std::int32_t hip;
        double magnitude;
        const wchar_t* name;
    };
    const BrightCase expected[] = {
        {272, 7588, 0.45, L"Achernar"}, {874, 21421, 0.87, L"Aldebaran"},
        {1019, 24436, 0.18, L"Rigel"}, {1025, 24608, 0.08, L"Capella"},
        {1068, 25336, 1.64, L"Bellatrix"}, {1213, 27989, 0.45, L"Betelgeuse"},
        {1335, 30438, -0.62, L"Canopus"}, {1419, 32349, -1.44, L"Sirius"},
        {1488, 33579, 1.50, L"Adhara"}, {1667, 36850, 1.58, L"Castor"},
        {1687, 37279, 0.40, L"Procyon"}, {1720, 37826, 1.16, L"Pollux"},
        {2244, 49669, 1.36, L"Regulus"}, {2665, 60718, 0.77, L"Acrux"},
        {2683, 61084, 1.59, L"Gacrux"}, {2737, 62434, 1.25, L"Mimosa"},
        {2856, 65474, 0.98, L"Spica"}, {2976, 68702, 0.61, L"Hadar"},
        {3002, 69673, -0.05, L"Arcturus"}, {3071, 71681, 1.35, L"Toliman"},
        {3072, 71683, -0.01, L"Rigil Kentaurus"}, {3489, 80763, 1.06, L"Antares"},
        {3712, 85927, 1.62, L"Shaula"}, {3941, 91262, 0.03, L"Vega"},
        {4225, 97649, 0.76, L"Altair"}, {4408, 102098, 1.25, L"Deneb"},
        {4858, 113368, 1.17, L"Fomalhaut"},
    };
    std::vector<int> brightIndices;
    for (int i = 0; i < BrightStarCount; ++i) {
        if (BrightStarTable[i].magnitude < 1.65) brightIndices.push_back(i);
    }
    ASSERT_EQ(brightIndices.size(), std::size(expected));
    for (std::size_t k = 0; k < std::size(expected); ++k) {
        SCOPED_TRACE(expected[k].index);
        EXPECT_EQ(brightIndices[k], expected[k].index);
        const BrightStar& star = BrightStarTable[expected[k].index];
        EXPECT_EQ(star.hip, expected[k].hip);
        EXPECT_EQ(star.magnitude, expected[k].magnitude);
        EXPECT_EQ(std::wstring(star.name), std::wstring(expected[k].name));
    }
}

TEST(BrightStarTable, NamedRowsAreExactlyTheExpectedList) {
    std::vector<NamedStar> named;
    for (const BrightStar& star : BrightStarTable) {
        if (star.name[0] != L'\0') named.push_back({star.hip, star.name});
    }
    EXPECT_EQ(named.size(), std::size(ExpectedNamedStars));
    for (std::size_t k = 0; k < std::min(named.size(), std::size(ExpectedNamedStars)); ++k) {
        SCOPED_TRACE(k);
        ASSERT_EQ(named[k].hip, ExpectedNamedStars[k].hip);  // one slip would misreport every later row
        EXPECT_EQ(std::wstring(named[k].name), std::wstring(ExpectedNamedStars[k].name));
    }
}

TEST(BrightStarTable, StarsOfOneNameShareOneText) {
    std::map<std::wstring, std::vector<int>> hipsByName;
    std::map<std::wstring, std::set<const wchar_t*>> textsByName;
    for (const BrightStar& star : BrightStarTable) {
        if (star.name[0] == L'\0') continue;
        hipsByName[star.name].push_back(star.hip);
        textsByName[star.name].insert(star.name);
    }
    EXPECT_EQ(hipsByName.size(), 468u);
    std::map<std::size_t, int> namesBySharers;  // stars per name -> how many names
    for (const auto& [name, texts] : textsByName) {
        EXPECT_EQ(texts.size(), 1u) << name << " is stored more than once";
        namesBySharers[hipsByName[name].size()]++;
    }
    EXPECT_EQ(namesBySharers, (std::map<std::size_t, int>{{1, 447}, {2, 18}, {3, 2}, {4, 1}}));
    EXPECT_EQ(hipsByName[L"Terebellum"], (std::vector<int>{98066, 98162, 98353, 98688}));
    EXPECT_EQ(hipsByName[L"Propus"].size(), 3u);
    EXPECT_EQ(hipsByName[L"Beemim"].size(), 3u);
}

TEST(BrightStarTable, OrderedByAscendingUniqueNonZeroHip) {
    EXPECT_GT(BrightStarTable[0].hip, 0);
    for (int i = 1; i < BrightStarCount; ++i) {
        ASSERT_GT(BrightStarTable[i].hip, BrightStarTable[i - 1].hip) << "at index " << i;
    }
}

TEST(BrightStarTable, ValuesStayInTheirRanges) {
    double faintest = -100;
    double brightest = 100;
    for (int i = 0; i < BrightStarCount; ++i) {
        const BrightStar& star = BrightStarTable[i];
        SCOPED_TRACE(i);
        EXPECT_TRUE(star.ra >= -180 && star.ra <= 180) << star.ra;
        EXPECT_TRUE(star.dec >= -90 && star.dec <= 90) << star.dec;
        faintest = std::max(faintest, star.magnitude);
        brightest = std::min(brightest, star.magnitude);
    }
    EXPECT_EQ(brightest, -1.44);
    EXPECT_EQ(faintest, 6.00);
}

TEST(ConstellationSegmentTable, FirstAndLastRows) {
    struct SegmentCase {
        int index;
        ConstellationSegment segment;
    };
    const SegmentCase cases[] = {
        {0, {30.9748, 42.3297, 17.433, 35.6206}},  // Andromeda: HIP 9640 to HIP 5447
        {1, {17.433, 35.6206, 9.832, 30.861}},     // HIP 5447 to HIP 3092
        {2, {9.832, 30.861, 2.0969, 29.0904}},     // HIP 3092 to HIP 677
        {ConstellationSegmentCount - 1, {-59.7248, 27.7536, -56.0578, 27.8142}},  // Vulpecula closes the table
    };
    for (const SegmentCase& expected : cases) {
        SCOPED_TRACE(expected.index);
        const ConstellationSegment& segment = ConstellationSegmentTable[expected.index];
        EXPECT_EQ(segment.ra1, expected.segment.ra1);
        EXPECT_EQ(segment.dec1, expected.segment.dec1);
        EXPECT_EQ(segment.ra2, expected.segment.ra2);
        EXPECT_EQ(segment.dec2, expected.segment.dec2);
    }
}

// A short table would leave zero rows at the end, which this also catches.
TEST(ConstellationSegmentTable, SegmentsHaveLengthAndTenCrossTheFold) {
    int acrossFold = 0;
    for (int i = 0; i < ConstellationSegmentCount; ++i) {
        const ConstellationSegment& segment = ConstellationSegmentTable[i];
        EXPECT_FALSE(segment.ra1 == segment.ra2 && segment.dec1 == segment.dec2) << "segment " << i;
        if (std::abs(segment.ra1 - segment.ra2) > 180) ++acrossFold;
    }
    EXPECT_EQ(acrossFold, 10);
}

TEST(ConstellationSegmentTable, EndPointsAreBrightStarPositions) {
    std::set<std::pair<double, double>> starPositions;
    for (const BrightStar& star : BrightStarTable) starPositions.insert({star.ra, star.dec});
    int onStars = 0;
    std::set<std::pair<double, double>> elsewhere;
    for (const ConstellationSegment& segment : ConstellationSegmentTable) {
        for (const std::pair<double, double>& point : {std::pair{segment.ra1, segment.dec1}, std::pair{segment.ra2, segment.dec2}}) {
            if (starPositions.count(point) != 0) {
                ++onStars;
            } else {
                elsewhere.insert(point);
            }
        }
    }
    EXPECT_EQ(onStars, 1481);
    EXPECT_EQ(elsewhere.size(), 3u);  // five end points on three stars the table lacks
}

// Also pins the non-ASCII name: L"Bo\u00f6tes" must arrive as six wide characters.
TEST(ConstellationLabelTable, CompleteTableInAlphabeticalOrder) {
    for (int i = 0; i < ConstellationLabelCount; ++i) {
        SCOPED_TRACE(i);
        const ConstellationLabel& label = ConstellationLabelTable[i];
        EXPECT_EQ(std::wstring(label.name), std::wstring(ExpectedLabels[i].name));
        EXPECT_EQ(label.ra, ExpectedLabels[i].ra);
        EXPECT_EQ(label.dec, ExpectedLabels[i].dec);
    }
}

TEST(ConstellationLabelTable, SerpensAppearsOnlyAsItsTwoParts) {
    int caput = 0;
    int cauda = 0;
    for (const ConstellationLabel& label : ConstellationLabelTable) {
        const std::wstring name = label.name;
        EXPECT_NE(name, L"Serpens");
        caput += name == L"Serpens Caput";
        cauda += name == L"Serpens Cauda";
    }
    EXPECT_EQ(caput, 1);
    EXPECT_EQ(cauda, 1);
}

TEST(SmallTables, BodyNamesInBothLanguages) {
    const wchar_t* const english[BodyCount] = {L"Mercury", L"Venus", L"Sun", L"Mars",
                                               L"Jupiter", L"Saturn", L"Uranus", L"Neptune"};
    const wchar_t* const spanish[BodyCount] = {L"Mercurio", L"Venus", L"Sol", L"Marte",
                                               L"J\u00fapiter", L"Saturno", L"Urano", L"Neptuno"};
    for (int body = 0; body < BodyCount; ++body) {
        SCOPED_TRACE(body);
        EXPECT_EQ(std::wstring(BodyNameTable[0][body]), std::wstring(english[body]));
        EXPECT_EQ(std::wstring(BodyNameTable[1][body]), std::wstring(spanish[body]));
    }
    EXPECT_EQ(BodyNameTable[0][1], BodyNameTable[1][1]);  // Venus: one text for both languages
}

TEST(SmallTables, CompassLetters) {
    const wchar_t* const expected[] = {L"N", L"S", L"E", L"O", L"W"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(std::wstring(CompassLetters[i]), std::wstring(expected[i])) << i;
}
