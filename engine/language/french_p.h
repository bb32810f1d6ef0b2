#pragma once

// The figures of frenchScore (french.h), apart from its interface: french.cpp scores with
// them, and the tests check it against a plain reading of them.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace talvirance::french {

// Symbol 0 stands for a word start or end, 1 to 26 for the letters a to z.
inline constexpr int kSymbols = 27;
inline constexpr int kLetters = 26;

// Natural log of the probability of each symbol after the one before it, in hundredths, counted
// on about 3.5 million letters of French texts (program messages and manual pages), accents
// folded, œ and æ written oe and ae, half a count added to every pair. Words are never empty:
// the first entry, a word's end right after its start, is not used.
// clang-format off
inline constexpr std::int16_t kLogProbability[kSymbols][kSymbols] = {
    // after a word start: word end, a to z
    {0, -257, -409, -268, -191, -257, -333, -441, -495,
     -323, -574, -654, -223, -345, -318, -357, -247, -453,
     -351, -267, -326, -329, -373, -540, -544, -672, -666},
    // after a: word end, a to z
    {-188, -774, -371, -304, -385, -809, -431, -336, -850,
     -282, -547, -592, -255, -375, -202, -816, -377, -427,
     -234, -268, -226, -281, -363, -720, -519, -565, -861},
    // after b: word end, a to z
    {-231, -258, -655, -516, -637, -296, -566, -657, -822,
     -215, -359, -705, -117, -602, -689, -233, -718, -1126,
     -256, -371, -414, -268, -776, -1016, -725, -430, -600},
    // after c: word end, a to z
    {-265, -270, -808, -441, -652, -200, -687, -748, -159,
     -323, -707, -429, -372, -660, -813, -150, -568, -722,
     -325, -547, -213, -330, -829, -960, -829, -709, -1255},
    // after d: word end, a to z
    {-188, -262, -641, -730, -526, -63, -700, -778, -810,
     -266, -727, -783, -627, -635, -711, -309, -448, -1023,
     -384, -495, -707, -268, -737, -684, -769, -610, -1023},
    // after e: word end, a to z
    {-100, -469, -523, -310, -473, -370, -435, -489, -778,
     -624, -683, -913, -379, -339, -256, -760, -433, -559,
     -219, -198, -293, -337, -545, -718, -411, -791, -529},
    // after f: word end, a to z
    {-244, -254, -856, -640, -553, -282, -227, -743, -789,
     -85, -1008, -820, -380, -680, -688, -199, -567, -950,
     -351, -411, -520, -405, -930, -899, -814, -622, -1169},
    // after g: word end, a to z
    {-205, -316, -680, -591, -612, -121, -773, -500, -501,
     -237, -904, -822, -360, -471, -201, -450, -494, -904,
     -235, -380, -541, -232, -587, -755, -887, -822, -566},
    // after h: word end, a to z
    {-260, -169, -815, -679, -629, -110, -712, -783, -638,
     -128, -950, -794, -602, -516, -698, -265, -730, -1144,
     -385, -601, -428, -540, -815, -743, -1144, -592, -983},
    // after i: word end, a to z
    {-328, -401, -357, -265, -354, -239, -342, -343, -852,
     -752, -1124, -800, -266, -325, -210, -207, -447, -375,
     -295, -225, -257, -682, -376, -953, -508, -1079, -603},
    // after j: word end, a to z
    {-295, -204, -581, -526, -587, -124, -623, -937, -697,
     -544, -581, -742, -827, -615, -697, -92, -536, -937,
     -742, -418, -937, -251, -717, -607, -937, -827, -827},
    // after k: word end, a to z
    {-136, -270, -480, -513, -583, -151, -550, -145, -588,
     -277, -954, -650, -671, -525, -438, -449, -399, -794,
     -578, -324, -425, -402, -735, -534, -954, -525, -845},
    // after l: word end, a to z
    {-201, -188, -811, -618, -504, -100, -659, -672, -943,
     -191, -1085, -848, -289, -795, -814, -301, -534, -688,
     -748, -437, -402, -357, -775, -745, -856, -488, -518},
    // after m: word end, a to z
    {-250, -176, -310, -657, -592, -125, -677, -810, -836,
     -244, -938, -824, -552, -266, -610, -256, -201, -938,
     -663, -432, -630, -407, -697, -836, -807, -820, -1221},
    // after n: word end, a to z
    {-138, -355, -778, -310, -278, -207, -404, -390, -843,
     -336, -880, -667, -594, -702, -331, -281, -640, -575,
     -594, -240, -176, -375, -415, -838, -851, -653, -1004},
    // after o: word end, a to z
    {-347, -668, -430, -349, -351, -672, -483, -436, -769,
     -300, -725, -674, -353, -238, -117, -512, -309, -675,
     -223, -351, -354, -188, -559, -502, -743, -565, -998},
    // after p: word end, a to z
    {-298, -153, -674, -524, -595, -192, -787, -551, -459,
     -388, -1134, -433, -267, -693, -749, -182, -317, -863,
     -200, -416, -273, -341, -751, -664, -807, -639, -1244},
    // after q: word end, a to z
    {-408, -878, -963, -963, -759, -816, -1073, -833, -912,
     -853, -963, -1073, -440, -912, -778, -802, -816, -816,
     -789, -833, -683, -4, -912, -626, -1073, -833, -1073},
    // after r: word end, a to z
    {-136, -262, -586, -383, -448, -122, -614, -406, -990,
     -279, -1092, -678, -614, -362, -445, -276, -583, -622,
     -355, -291, -312, -461, -494, -792, -878, -534, -1072},
    // after s: word end, a to z
    {-80, -328, -731, -465, -721, -215, -674, -699, -487,
     -259, -1079, -683, -600, -690, -691, -322, -387, -534,
     -618, -273, -227, -322, -763, -616, -929, -409, -889},
    // after t: word end, a to z
    {-125, -276, -834, -536, -662, -167, -682, -693, -350,
     -163, -977, -764, -608, -660, -837, -319, -590, -1119,
     -243, -349, -358, -396, -854, -795, -727, -441, -909},
    // after u: word end, a to z
    {-208, -446, -508, -373, -572, -208, -555, -524, -737,
     -299, -618, -803, -336, -370, -228, -763, -335, -798,
     -159, -267, -206, -719, -367, -1036, -405, -856, -853},
    // after v: word end, a to z
    {-358, -148, -777, -664, -772, -71, -689, -816, -944,
     -219, -977, -977, -758, -612, -734, -239, -687, -1138,
     -341, -634, -772, -525, -738, -825, -772, -898, -1028},
    // after w: word end, a to z
    {-151, -198, -694, -403, -337, -272, -601, -489, -245,
     -163, -841, -584, -485, -566, -343, -234, -480, -951,
     -352, -378, -607, -471, -841, -471, -530, -841, -951},
    // after x: word end, a to z
    {-104, -332, -626, -374, -529, -187, -580, -643, -721,
     -209, -897, -728, -664, -512, -818, -681, -252, -721,
     -618, -660, -224, -646, -728, -763, -475, -541, -252},
    // after y: word end, a to z
    {-120, -386, -693, -531, -810, -283, -759, -654, -920,
     -542, -920, -835, -418, -203, -257, -493, -174, -1030,
     -512, -178, -424, -835, -773, -736, -790, -514, -575},
    // after z: word end, a to z
    {-45, -453, -680, -471, -487, -215, -680, -680, -669,
     -345, -963, -769, -479, -217, -744, -367, -963, -802,
     -608, -473, -642, -854, -680, -744, -802, -563, -438},
};
// clang-format on

// The hundredths in kLogProbability.
inline constexpr double kLogScale = 100.0;

// The most common French words, accents folded, elided forms (l, d, qu ...) included, and the
// abbreviations of text messages (rdv, bcp, h of 14h ...).
// clang-format off
inline constexpr std::string_view kCommonWords[] = {
    "a", "ai", "ainsi", "aller", "alors", "apres", "as", "au", "auj", "aujourd", "aussi", "autre",
    "autres", "aux", "avant", "avec", "avez", "avoir", "avons", "bcp", "beaucoup", "bien", "bjr",
    "bon", "bonjour", "bonne", "c", "ca", "car", "ce", "cela", "celle", "celui", "ces", "cet",
    "cette", "chez", "chose", "ci", "cinq", "comme", "comment", "contre", "d", "dac", "dans", "de",
    "deja", "demain", "depuis", "des", "deux", "dire", "dit", "dix", "donc", "dont", "dsl", "du",
    "elle", "elles", "en", "encore", "entre", "es", "est", "et", "etaient", "etait", "ete", "etes",
    "etre", "eu", "faire", "fait", "faut", "fois", "grand", "h", "heure", "heures", "huit", "ici",
    "il", "ils", "j", "jamais", "je", "jour", "jsp", "l", "la", "le", "les", "leur", "leurs", "lui",
    "m", "ma", "maintenant", "mais", "mdr", "me", "meme", "merci", "mes", "midi", "moi", "moins",
    "mon", "msg", "n", "ne", "ni", "non", "nos", "notre", "nous", "nuit", "ok", "on", "ont", "ou",
    "oui", "par", "pas", "peu", "peut", "peux", "pk", "plus", "pour", "pourquoi", "pr", "premier",
    "puis", "qu", "quand", "quatre", "que", "quel", "quelle", "qui", "quoi", "rdv", "rien", "s",
    "sa", "sans", "se", "sept", "ses", "si", "six", "slt", "soir", "son", "sont", "sous", "stp",
    "suis", "sur", "svp", "t", "ta", "te", "tel", "temps", "tes", "tjrs", "tkt", "toi", "ton",
    "toujours", "tous", "tout", "toute", "toutes", "tres", "trois", "trop", "tu", "un", "une", "va",
    "vais", "vas", "vers", "veut", "veux", "viens", "vient", "vite", "voici", "voila", "vos",
    "votre", "vous", "y",
};
// clang-format on

inline constexpr std::size_t kLongestCommonWord =
    std::ranges::max(kCommonWords, {}, &std::string_view::size).size();

// Added for each common word: the letter pairs of a short word say little on their own.
inline constexpr double kCommonWordBonus = 2.0;

} // namespace talvirance::french
