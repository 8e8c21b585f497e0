/*
 * Turns the historical-machine options of the command line into a machine ready to run, and builds
 * the help that describes them. Slot and FlagSlot hand out the places where option values are
 * stored, so these must be filled before Form reads the grouping or FamilyKeyOf reads the key.
 * FamilyKeyOf first checks which options go together, then has ReadFamilyKey read the values, and
 * MakeFamilyMachine builds a machine from the result. Mistakes found on the way are thrown as
 * TUsageError. The help takes its machines from the same MachineKinds table that FamilyKeyOf
 * consults.
 */
#include "BatchHistoric.h"

#include "StrUtil.h"
#include "Wirings.h"

#include <array>
#include <vector>

namespace {

// Form also limits the value to two digits and spells out 1-99 in its message, so a larger bound
// needs all three changed together.
constexpr std::size_t MaxGroup = 99;

std::string OptionOf(THistoricPart part) {
    // Indexed by the numeric value of THistoricPart, so the order here must follow that
    // enumeration, as must the array of given values in FamilyKeyOf. A mismatch would blame the
    // wrong option in an error line.
    static const std::array<const char*, 9> Names = {
        "--machine",   "--rotors",    "--reflector",          "--rings",
        "--positions", "--plugboard", "--reflector-position", "--ukw-d",
        "--uhr"};
    return Names[static_cast<std::size_t>(part)];
}

// Left out, rings and positions stand at A; a blank value given on the
// command line names no letters, and is refused as a list with an empty
// value is, by putting such a list in its place.
std::string GivenLetters(const std::optional<std::string>& list) {
    if (!list)
        return "";
    // The lone comma splits into empty entries, which keeps a blank value distinct from an option
    // left out. Other values pass on untrimmed.
    return TrimView(*list).empty() ? "," : *list;
}

// Where the explanations of the help's options begin.
constexpr std::size_t HelpColumn = 23;

// "A, B or C".
std::string OrList(const std::vector<std::string>& names) {
    std::string list;
    // The separator goes before each name: none before the first, " or " before the last, a comma
    // between. One name stands alone, two give "A or B", and an empty list gives an empty string.
    for (std::size_t k = 0; k < names.size(); ++k)
        list += (k == 0 ? "" : k + 1 == names.size() ? " or " : ", ") + names[k];
    return list;
}

// What a machine had besides rotors and reflector, for the help: "settable
// reflector (--reflector-position), no plugboard".
std::string MachineExtras(const TMachineKind& kind) {
    std::vector<std::string> extras;
    if (kind.ReflectorMotion == TReflectorMotion::Settable)
        extras.emplace_back("settable reflector (--reflector-position)");
    if (kind.ReflectorMotion == TReflectorMotion::Moving)
        extras.emplace_back("settable reflector (--reflector-position) moved by the rotors");
    if (kind.Stepping == TStepping::Gear)
        extras.emplace_back("rotors geared like a counter");
    if (kind.RewirableReflector)
        extras.emplace_back("the UKW-D (--ukw-d)");
    if (kind.Uhr)
        extras.emplace_back("the Uhr (--uhr)");
    if (!kind.Plugboard)
        extras.emplace_back("no plugboard");
    if (!kind.Confirmed)
        extras.emplace_back("wiring not confirmed by a published message");
    std::string text;
    for (const auto& extra : extras)
        text += (text.empty() ? "" : "; ") + extra;
    // A machine with nothing to add gives an empty string rather than an indented blank line, so
    // MachineHelp can append the result unconditionally.
    return text.empty() ? "" : std::string(HelpColumn, ' ') + text + "\n";
}

// The help's lines of one machine: the rotors and reflectors it takes, named
// as --rotors and --reflector read them, and what else it had.
std::string MachineHelp(const TMachineKind& kind) {
    std::string rotors;
    for (const auto& rotor : kind.Rotors)
        rotors += (rotors.empty() ? "" : " ") + std::string(rotor.Name);
    std::vector<std::string> reflectors;
    for (const auto& reflector : kind.Reflectors)
        reflectors.push_back(BatchReflectorName(ReflectorNamed(reflector.Name).value_or(0)));
    // With a single reflector there is nothing to choose, and FamilyKeyOf lets --reflector be left
    // out, so the general word stands in for the table's name.
    if (kind.Reflectors.size() == 1)
        reflectors = {"UKW"};
    // A machine with no fixed reflectors in the table is shown with the rewirable one, whose pairs
    // come from --ukw-d.
    if (kind.Reflectors.empty())
        reflectors = {"UKW-D"};
    std::vector<std::string> greeks;
    for (const auto& greek : kind.Greek)
        greeks.emplace_back(greek.Name);
    // Stays empty for a machine without such wheels, so that its line goes straight on to "three
    // rotors of".
    const std::string greek = greeks.empty() ? "" : OrList(greeks) + ", then ";
    std::string head = "  --machine " + std::string(kind.BatchName);
    // Pads the option to the column where explanations start: "  --machine enigma-i" has 20
    // characters and gets 3 blanks. The resize would also cut a longer text, so a batch name must
    // stay within 10 characters to keep a blank after it.
    head.resize(HelpColumn, ' ');
    return head + "the " + std::string(kind.Name) + ": " + greek + "three rotors of\n" +
           std::string(HelpColumn, ' ') + rotors + "; reflector " + OrList(reflectors) + "\n" +
           MachineExtras(kind);
}

} // namespace

std::string MachineList() {
    std::string list;
    for (const auto& kind : MachineKinds())
        list += MachineHelp(kind);
    return list;
}

// The literal lines are aligned by hand to HelpColumn, 23 characters in, while the machine lines
// are padded by code; changing the constant means realigning these too. An option too long for the
// column has its explanation start on the next line.
std::string HistoricHelp() {
    return "\nThe historical machines, with the rotors and reflectors each took:\n" +
           MachineList() +
           "  --rotors NAMES       the rotors, leftmost first: II,I,III or beta,II,IV,I\n"
           "  --reflector NAME     one of the machine's reflectors; left out where it had\n"
           "                       one, or with --ukw-d\n"
           "  --reflector-position LETTER\n"
           "                       a settable reflector's window: a letter or number 1-26\n"
           "  --ukw-d PAIRS        the rewirable reflector's 12 pairs in German notation,\n"
           "                       without J and Y: \"AV BO CT DM EZ FN GX HQ IS KR LU PW\"\n"
           "  --uhr N              the Uhr's switch 00-39; the plugboard's ten pairs are\n"
           "                       then its plugs 1a/1b ... 10a/10b, in the order given\n"
           "  --list-machines      list the machines, their rotors and reflectors\n"
           "  --rings LETTERS      one letter or number 1-26 per rotor, leftmost first:\n"
           "                       BUL or 2,21,12; A for every rotor when left out\n"
           "  --positions LETTERS  the letters in the windows at the start, as --rings\n"
           "  --plugboard PAIRS    up to 13 letter pairs: \"AV BS CG\"\n";
}

const char* const HistoricUsage =
    "       divodo encipher --machine NAME --rotors NAMES [--reflector NAME]\n"
    "                       [--reflector-position LETTER] [--ukw-d PAIRS] [--uhr N]\n"
    "                       [--rings LETTERS] [--positions LETTERS] [--plugboard PAIRS]\n"
    "                       [--letters-only] [--groups N] [--trace]\n"
    "                       [--input FILE] [--output FILE]\n";

const char* const HistoricExample =
    "\n"
    "Deciphering the example message of the Enigma I key instructions of 1930:\n"
    "  echo "
    "GCDSEAHUGWTQGRKVLFGXUCALXVYMIGMMNMFDXTGNVHVRMMEVOUYFZSLRHDRRXFJWCFHUHMUNZEFRDISIKBGPMYVXUZ"
    " |\n"
    "  divodo encipher --machine enigma-i --rotors II,I,III --reflector A --rings 24,13,22 \\\n"
    "                  --positions ABL --plugboard \"AM FI NV PS TU WZ\" --groups 5\n"
    "prints\n"
    "  FEIND LIQEI NFANT ERIEK OLONN EBEOB AQTET XANFA NGSUE DAUSG\n"
    "  ANGBA ERWAL DEXEN DEDRE IKMOS TWAER TSNEU STADT\n"
    "\n"
    "With --trace in place of --groups 5, each letter gives a line instead: the\n"
    "windows after the step, then the letter at each stage of the current, from\n"
    "the key through the plugboard, the rotors fast first, the reflector and back\n"
    "to the lamp. The first line is\n"
    "  ABM key:G plug:G>G III:G>B I:B>I II:I>E refl:E>A II:A>Z I:Z>X III:X>I plug:I>F lamp:F\n";

// The pointer leads into this object, so the caller stores the value through it and must not keep
// it longer than the object lives. An option that takes no value belongs in FlagSlot instead.
std::optional<std::string>* THistoricOptions::Slot(std::string_view name) {
    if (name == "--machine")
        return &Machine;
    if (name == "--reflector")
        return &Reflector;
    if (name == "--groups")
        return &Groups;
    if (name == "--reflector-position")
        return &ReflectorPosition;
    if (name == "--ukw-d")
        return &RewiredReflector;
    if (name == "--uhr")
        return &Uhr;
    return nullptr;
}

bool* THistoricOptions::FlagSlot(std::string_view name) {
    if (name == "--list-machines")
        return &ListMachines;
    return name == "--letters-only" ? &LettersOnly : nullptr;
}

TTextForm THistoricOptions::Form() const {
    TTextForm form;
    form.LettersOnly = LettersOnly;
    if (!Groups)
        return form;
    // An empty value passes this test too, since it holds no wrong character; the next line
    // excludes it.
    const auto digits = Groups->find_first_not_of("0123456789") == std::string::npos;
    // Anything malformed becomes 0 and fails the range check below, so one message covers every
    // case. The length limit also keeps std::stoul from overflowing: "07" gives 7, while "007" and
    // "100" are refused.
    const auto group = digits && !Groups->empty() && Groups->size() <= 2 ? std::stoul(*Groups) : 0;
    if (group < 1 || group > MaxGroup)
        throw TUsageError("--groups " + Quoted(*Groups) + ": expected a number of letters 1-99");
    form.Group = group;
    return form;
}

std::optional<TFamilyKey> FamilyKeyOf(const THistoricOptions& options,
                                      const THistoricLists& lists) {
    // Without a machine the options that only make sense with one are refused, and the first in
    // the order listed is named: --ukw-d and --uhr together report --ukw-d. --groups and
    // --letters-only are not checked, as they apply to every machine.
    if (!options.Machine) {
        for (const auto& [given, name] :
             {std::pair{&options.Reflector, "--reflector"},
              std::pair{&options.ReflectorPosition, "--reflector-position"},
              std::pair{&options.RewiredReflector, "--ukw-d"}, std::pair{&options.Uhr, "--uhr"}}) {
            if (*given)
                throw TUsageError(std::string(name) + " needs --machine");
        }
        return std::nullopt;
    }
    if (lists.OwnMachineOption != nullptr)
        throw TUsageError(std::string(lists.OwnMachineOption) + " does not apply to --machine");
    const auto kind = MachineKindNamed(*options.Machine);
    // An unknown machine name makes this false, so the user is not asked for a reflector on
    // account of a machine that does not exist; with rotors given, the name goes on to
    // ReadFamilyKey. A rewired reflector takes the place of the choice.
    const bool reflectorNeeded =
        kind && MachineKinds()[*kind].Reflectors.size() > 1 && !options.RewiredReflector;
    if (!lists.Rotors || (reflectorNeeded && !options.Reflector))
        throw TUsageError("--machine needs --rotors and --reflector");
    // As given, in the order of THistoricPart.
    const std::array<std::string, 9> given = {*options.Machine,
                                              *lists.Rotors,
                                              options.Reflector.value_or(""),
                                              lists.Rings.value_or(""),
                                              lists.Positions.value_or(""),
                                              lists.Plugboard.value_or(""),
                                              options.ReflectorPosition.value_or(""),
                                              options.RewiredReflector.value_or(""),
                                              options.Uhr.value_or("")};
    // Rings, positions, the reflector's position and the Uhr go through GivenLetters, so a blank
    // value there is not taken as left out. For the reflector, plugboard and UKW-D pairs a missing
    // option and an empty one give the same text.
    const THistoricKeyText key{given[0],
                               given[1],
                               given[2],
                               GivenLetters(lists.Rings),
                               GivenLetters(lists.Positions),
                               given[5],
                               GivenLetters(options.ReflectorPosition),
                               given[7],
                               GivenLetters(options.Uhr)};
    try {
        return ReadFamilyKey(key);
    } catch (const THistoricKeyError& e) {
        // Quotes from the given values rather than from the key, so a blank --rings is shown as
        // typed and not as the comma put in its place.
        throw TUsageError(OptionOf(e.Part) + " " + Quoted(given[static_cast<std::size_t>(e.Part)]) +
                          ": " + e.what());
    }
}

std::unique_ptr<TFamilyMachine> MakeFamilyMachine(const THistoricOptions& options,
                                                  const THistoricLists& lists) {
    // Errors from reading the key pass through to the caller; a null result therefore means just
    // that --machine was not given.
    const auto key = FamilyKeyOf(options, lists);
    return key ? std::make_unique<TFamilyMachine>(*key) : nullptr;
}
