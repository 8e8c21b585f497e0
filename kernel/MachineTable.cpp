/*
 * Holds the wirings and notches of the Enigma family as constant tables and finds a machine in
 * them by name. Each row of Kinds joins an entry wheel, views of the rotor and reflector arrays
 * and the features of one machine. Several rows share an array, so a change to one wiring can
 * reach more than one machine. MachineKindNamed returns an index into the same rows that
 * MachineKinds hands out.
 */
#include "MachineTable.h"

#include "StrUtil.h"
#include "Utf8.h"
#include "Wirings.h"

#include <string>

namespace {

// The service rotors and reflectors of the Enigma I, M3 and M4 (Wirings.h).
constexpr auto NavyRotors = std::span(RotorKinds).first(8);
constexpr auto ArmyRotors = NavyRotors.first(5);
// The Greek wheels stand in RotorKinds too, but outside the first eight, so the rotor lists do not
// offer them.
constexpr auto GreekWheels = std::span(RotorKinds).subspan(FirstGreekKind, GreekKindCount);
constexpr auto ArmyReflectors = std::span(ReflectorKinds).first(3);
// Takes whatever follows the first three, so a reflector appended to ReflectorKinds would join the
// M4's list as well.
constexpr auto ThinReflectors = std::span(ReflectorKinds).subspan(3);

// The commercial machine's rotors, which the Zählwerk kept with more notches.
constexpr std::array<TWheelKind, 3> CommercialRotors = {{
    {"I", "LPGSZMHAEOQKVXRFYBUTNICJDW", "Y"},
    {"II", "SLVGBTFXJQOHEWIRZYAMKPCNDU", "E"},
    {"III", "CJGDPSHKTURAWZXFMYNQOBVLIE", "N"},
}};
constexpr std::array<TWheelKind, 1> CommercialReflector = {{
    {"UKW", "IMETCGFRAYSQBZXWLHKDVUPOJN", ""},
}};
// The notch letters are those of the commercial rotors; only the wirings differ.
constexpr std::array<TWheelKind, 3> SwissRotors = {{
    {"I", "PEZUOHXSCVFMTBGLRINQJWAYDK", "Y"},
    {"II", "ZOUESYDKFWPCIQXHMVBLGNJRAT", "E"},
    {"III", "EHRVXGAOBQUSIMZFLYNWKTPDJC", "N"},
}};
constexpr std::array<TWheelKind, 3> RailwayRotors = {{
    {"I", "JGDQOXUSCAMIFRVTPNEWKBLZYH", "N"},
    {"II", "NTZPSFBOKMWRCJDIVLAEYUXHGQ", "E"},
    {"III", "JVIUBHTCDYAKEQZPOSGXNRMWFL", "Y"},
}};
constexpr std::array<TWheelKind, 1> RailwayReflector = {{
    {"UKW", "QYHOGNECVPUZTFDJAXWMKISRBL", ""},
}};
constexpr std::array<TWheelKind, 8> TirpitzRotors = {{
    {"I", "KPTYUELOCVGRFQDANJMBSWHZXI", "WZEKQ"},
    {"II", "UPHZLWEQMTDJXCAKSOIGVBYFNR", "WZFLR"},
    {"III", "QUDLYRFEKONVZAXWHMGPJBSICT", "WZEKQ"},
    {"IV", "CIWTBKXNRESPFLYDAGVHQUOJZM", "WZFLR"},
    {"V", "UAXGISNJBVERDYLFZWTPCKOHMQ", "YCFKR"},
    {"VI", "XFUZGALVHCNYSEWQTDMRBKPIOJ", "XEIMQ"},
    {"VII", "BJVFTXPLNAYOZIKWGDQERUCHSM", "YCFKR"},
    {"VIII", "YMTPNZHWKODAJXELUQVGCBISFR", "XEIMQ"},
}};
constexpr std::array<TWheelKind, 1> TirpitzReflector = {{
    {"UKW", "GEKPBTAUMOCNILJDXZYFHWVQSR", ""},
}};
// All three rotors have the same nine notches, so their order changes the wiring but not the
// stepping.
constexpr std::array<TWheelKind, 3> KdRotors = {{
    {"I", "VEZIOJCXKYDUNTWAPLQGBHSFMR", "SUYAEHLNQ"},
    {"II", "HGRBSJZETDLVPMQYCXAOKINFUW", "SUYAEHLNQ"},
    {"III", "NWLHXGRBYOJSAZDVTPKFQMEUIC", "SUYAEHLNQ"},
}};
// The gear machines' notches, the same on the Zählwerk and the Abwehr's.
constexpr std::string_view GearNotchesI = "SUVWZABCEFGIKLOPQ";
constexpr std::string_view GearNotchesII = "STVYZACDFGHKMNQ";
constexpr std::string_view GearNotchesIII = "UWXAEFHKMNR";
// Takes its wirings from CommercialRotors, so a correction there holds here too; only the notches
// are its own.
constexpr std::array<TWheelKind, 3> CounterRotors = {{
    {"I", CommercialRotors[0].Wiring, GearNotchesI},
    {"II", CommercialRotors[1].Wiring, GearNotchesII},
    {"III", CommercialRotors[2].Wiring, GearNotchesIII},
}};
constexpr std::array<TWheelKind, 3> G312Rotors = {{
    {"I", "DMTWSILRUYQNKFEJCAZBPGXOHV", GearNotchesI},
    {"II", "HQZGPJTMOBLNCIFDYAWVEUSRKX", GearNotchesII},
    {"III", "UQNTLSZFMREHDPXKIBVYGJCWOA", GearNotchesIII},
}};
constexpr std::array<TWheelKind, 1> G312Reflector = {{
    {"UKW", "RULQMZJSYGOCETKWDAHNBXPVIF", ""},
}};
// These rotors work with the commercial reflector, unlike the G-312's, which have their own.
constexpr std::array<TWheelKind, 3> G260Rotors = {{
    {"I", "RCSPBLKQAUMHWYTIFZVGOJNEXD", GearNotchesI},
    {"II", "WCMIBVPJXAROSGNDLZKEYHUFQT", GearNotchesII},
    {"III", "FVDHZELSQMAXOKYIWPGCBUJTNR", GearNotchesIII},
}};
constexpr std::array<TWheelKind, 5> NorwayRotors = {{
    {"I", "WTOKASUYVRBXJHQCPZEFMDINLG", "Q"},
    {"II", "GJLPUBSWEMCTQVHXAOFZDRKYNI", "E"},
    {"III", "JWFMHNBPUSDYTIXVZGRQLAOEKC", "V"},
    {"IV", "FGZJMVXEPBWSHQTLIUDYKCNRAO", "J"},
    {"V", "HEJXQOTZBVFDASCILWPGYNMURK", "Z"},
}};
constexpr std::array<TWheelKind, 1> NorwayReflector = {{
    {"UKW", "MOWJYPUXNDSRAIBFVLKZGQCHET", ""},
}};
constexpr std::array<TWheelKind, 3> SonderRotors = {{
    {"I", "VEOSIRZUJDQCKGWYPNXAFLTHMB", "Q"},
    {"II", "UEMOATQLSHPKCYFWJZBGVXIDNR", "E"},
    {"III", "TZHXMBSIPNURJFDKEQVCWGLAOY", "V"},
}};
constexpr std::array<TWheelKind, 1> SonderReflector = {{
    {"UKW", "CIAGSNDRBYTPZFULVHEKOQXWJM", ""},
}};

using enum TReflectorMotion;
using enum TStepping;

// Name, command line, entry wheel, rotors, Greek wheels, reflectors, motion,
// stepping, plugboard, UKW-D, Uhr, lettered, counter, confirmed.
constexpr std::array<TMachineKind, 14> Kinds = {{
    {"Enigma I",
     "enigma-i",
     PlainEntry,
     ArmyRotors,
     {},
     ArmyReflectors,
     Fixed,
     Lever,
     true,
     true,
     true,
     false,
     false,
     true},
    {"M3",
     "m3",
     PlainEntry,
     NavyRotors,
     {},
     ArmyReflectors.subspan(1),
     Fixed,
     Lever,
     true,
     true,
     false,
     true,
     false,
     true},
    {"M4", "m4", PlainEntry, NavyRotors, GreekWheels, ThinReflectors, Fixed, Lever, true, false,
     false, true, false, true},
    {"Enigma D",
     "enigma-d",
     KeyboardEntry,
     CommercialRotors,
     {},
     CommercialReflector,
     Settable,
     Lever,
     false,
     false,
     false,
     false,
     false,
     true},
    {"Enigma K",
     "enigma-k",
     KeyboardEntry,
     CommercialRotors,
     {},
     CommercialReflector,
     Settable,
     Lever,
     false,
     false,
     false,
     false,
     false,
     true},
    {"Swiss-K",
     "swiss-k",
     KeyboardEntry,
     SwissRotors,
     {},
     CommercialReflector,
     Settable,
     Lever,
     false,
     false,
     false,
     false,
     false,
     true},
    {"Railway",
     "railway",
     KeyboardEntry,
     RailwayRotors,
     {},
     RailwayReflector,
     Settable,
     Lever,
     false,
     false,
     false,
     false,
     false,
     false},
    {"Enigma T",
     "enigma-t",
     "KZROUQHYAIGBLWVSTDXFPNMCJE",
     TirpitzRotors,
     {},
     TirpitzReflector,
     Settable,
     Lever,
     false,
     false,
     false,
     false,
     false,
     true},
    {"Enigma KD",
     "enigma-kd",
     KeyboardEntry,
     KdRotors,
     {},
     {},
     Fixed,
     Lever,
     false,
     true,
     false,
     false,
     false,
     false},
    {"Z\u00e4hlwerk",
     "zahlwerk",
     KeyboardEntry,
     CounterRotors,
     {},
     CommercialReflector,
     Moving,
     Gear,
     false,
     false,
     false,
     false,
     true,
     true},
    {"G-312",
     "g-312",
     KeyboardEntry,
     G312Rotors,
     {},
     G312Reflector,
     Moving,
     Gear,
     false,
     false,
     false,
     false,
     true,
     false},
    {"G-260",
     "g-260",
     KeyboardEntry,
     G260Rotors,
     {},
     CommercialReflector,
     Moving,
     Gear,
     false,
     false,
     false,
     false,
     true,
     false},
    {"Norway",
     "norway",
     PlainEntry,
     NorwayRotors,
     {},
     NorwayReflector,
     Fixed,
     Lever,
     true,
     false,
     false,
     false,
     false,
     false},
    {"Enigma S",
     "enigma-s",
     PlainEntry,
     SonderRotors,
     {},
     SonderReflector,
     Fixed,
     Lever,
     true,
     false,
     false,
     false,
     false,
     true},
}};

} // namespace

// The rows are constants, so the span stays valid for the whole run. A caller must allow for an
// empty Reflectors: the Enigma KD lists none and has only the rewirable one. Enigma D and Enigma K
// differ in nothing but their names.
std::span<const TMachineKind> MachineKinds() {
    return Kinds;
}

std::optional<std::size_t> MachineKindNamed(std::string_view name) {
    // The text and the names in the table pass through the same NameKey, so both sides are
    // compared in one form.
    auto wanted = NameKey(name);
    // The "ae" spelling matches neither name of the row, so it is turned into the command line's
    // form before the search.
    if (wanted == "zaehlwerk")
        wanted = "zahlwerk";
    for (std::size_t k = 0; k < Kinds.size(); ++k) {
        if (wanted == NameKey(Kinds[k].Name) || wanted == NameKey(Kinds[k].BatchName))
            return k;
    }
    return std::nullopt;
}
