#include "BatchHistoric.h"

#include "StrUtil.h"
#include "Wirings.h"

#include <array>
#include <vector>

namespace {

constexpr std::size_t MaxGroup = 99;

std::string OptionOf(THistoricPart part) {
    static const std::array<const char*, 6> Names = {"--machine", "--rotors",    "--reflector",
                                                     "--rings",   "--positions", "--plugboard"};
    return Names[static_cast<std::size_t>(part)];
}

// Left out, rings and positions stand at A; a blank value given on the
// command line names no letters, and is refused as a list with an empty
// value is, by putting such a list in its place.
std::string GivenLetters(const std::optional<std::string>& list) {
    if (!list)
        return "";
    return TrimView(*list).empty() ? "," : *list;
}

// Where the explanations of the help's options begin.
constexpr std::size_t HelpColumn = 23;

// "A, B or C".
std::string OrList(const std::vector<std::string>& names) {
    std::string list;
    for (std::size_t k = 0; k < names.size(); ++k)
        list += (k == 0 ? "" : k + 1 == names.size() ? " or " : ", ") + names[k];
    return list;
}

// The help's lines of one machine: the rotors and reflectors it takes, named
// as --rotors and --reflector read them.
std::string MachineHelp(TMachineModel model) {
    const auto& info = ModelInfo(model);
    std::string rotors;
    for (int k = 0; k < info.RotorChoices; ++k)
        rotors += (k == 0 ? "" : " ") + std::string(RotorKinds[static_cast<std::size_t>(k)].Name);
    std::vector<std::string> reflectors;
    for (int k = 0; k < static_cast<int>(ReflectorKinds.size()); ++k) {
        if (ModelHasReflector(model, k))
            reflectors.push_back(BatchReflectorName(k));
    }
    const std::string greek = info.Greek
                                  ? OrList({std::string(RotorKinds[FirstGreekKind].Name),
                                            std::string(RotorKinds[FirstGreekKind + 1].Name)}) +
                                        ", then "
                                  : "";
    std::string head = "  --machine " + std::string(info.BatchName);
    head.resize(HelpColumn, ' ');
    return head + std::string(info.Shown) + ": " + greek + "three rotors of\n" +
           std::string(HelpColumn, ' ') + rotors + "; reflector " + OrList(reflectors) + "\n";
}

} // namespace

std::string HistoricHelp() {
    std::string help = "\nThe historical machines, with the rotors and reflectors each took:\n";
    for (int k = 1; k < ModelCount; ++k)
        help += MachineHelp(static_cast<TMachineModel>(k));
    return help + "  --rotors NAMES       the rotors, leftmost first: II,I,III or beta,II,IV,I\n"
                  "  --reflector NAME     one of the machine's reflectors\n"
                  "  --rings LETTERS      one letter or number 1-26 per rotor, leftmost first:\n"
                  "                       BUL or 2,21,12; A for every rotor when left out\n"
                  "  --positions LETTERS  the letters in the windows at the start, as --rings\n"
                  "  --plugboard PAIRS    up to 13 letter pairs: \"AV BS CG\"\n";
}

const char* const HistoricUsage =
    "       divodo encipher --machine enigma-i|m3|m4 --rotors NAMES --reflector NAME\n"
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

std::optional<std::string>* THistoricOptions::Slot(std::string_view name) {
    if (name == "--machine")
        return &Machine;
    if (name == "--reflector")
        return &Reflector;
    if (name == "--groups")
        return &Groups;
    return nullptr;
}

bool* THistoricOptions::FlagSlot(std::string_view name) {
    return name == "--letters-only" ? &LettersOnly : nullptr;
}

TTextForm THistoricOptions::Form() const {
    TTextForm form;
    form.LettersOnly = LettersOnly;
    if (!Groups)
        return form;
    const auto digits = Groups->find_first_not_of("0123456789") == std::string::npos;
    const auto group = digits && !Groups->empty() && Groups->size() <= 2 ? std::stoul(*Groups) : 0;
    if (group < 1 || group > MaxGroup)
        throw TUsageError("--groups " + Quoted(*Groups) + ": expected a number of letters 1-99");
    form.Group = group;
    return form;
}

std::optional<THistoricKey> HistoricKeyOf(const THistoricOptions& options,
                                          const THistoricLists& lists) {
    if (!options.Machine) {
        if (options.Reflector)
            throw TUsageError("--reflector needs --machine");
        return std::nullopt;
    }
    if (lists.OwnMachineOption != nullptr)
        throw TUsageError(std::string(lists.OwnMachineOption) + " does not apply to --machine");
    if (!lists.Rotors || !options.Reflector)
        throw TUsageError("--machine needs --rotors and --reflector");
    // As given, in the order of THistoricPart.
    const std::array<std::string, 6> given = {*options.Machine,
                                              *lists.Rotors,
                                              *options.Reflector,
                                              lists.Rings.value_or(""),
                                              lists.Positions.value_or(""),
                                              lists.Plugboard.value_or("")};
    const THistoricKeyText key{
        given[0], given[1], given[2], GivenLetters(lists.Rings), GivenLetters(lists.Positions),
        given[5]};
    try {
        return ReadHistoricKey(key);
    } catch (const THistoricKeyError& e) {
        throw TUsageError(OptionOf(e.Part) + " " + Quoted(given[static_cast<std::size_t>(e.Part)]) +
                          ": " + e.what());
    }
}

std::unique_ptr<THistoricMachine> MakeHistoricMachine(const THistoricOptions& options,
                                                      const THistoricLists& lists) {
    const auto key = HistoricKeyOf(options, lists);
    return key ? std::make_unique<THistoricMachine>(*key) : nullptr;
}
