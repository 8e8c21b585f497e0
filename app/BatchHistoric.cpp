#include "BatchHistoric.h"

#include <array>

namespace {

constexpr std::size_t MaxGroup = 99;

std::string OptionOf(THistoricPart part) {
    static const std::array<const char*, 6> Names = {"--machine", "--rotors",    "--reflector",
                                                     "--rings",   "--positions", "--plugboard"};
    return Names[static_cast<std::size_t>(part)];
}

} // namespace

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
        throw TBatchError("--groups " + Quoted(*Groups) + ": expected a number of letters 1-99");
    form.Group = group;
    return form;
}

std::optional<THistoricKey> HistoricKeyOf(const THistoricOptions& options,
                                          const THistoricLists& lists) {
    if (!options.Machine) {
        if (options.Reflector)
            throw TBatchError("--reflector needs --machine");
        return std::nullopt;
    }
    if (lists.OwnMachineOption != nullptr)
        throw TBatchError(std::string(lists.OwnMachineOption) + " does not apply to --machine");
    if (!lists.Rotors || !options.Reflector)
        throw TBatchError("--machine needs --rotors and --reflector");
    const THistoricKeyText key{*options.Machine,
                               *lists.Rotors,
                               *options.Reflector,
                               lists.Rings.value_or(""),
                               lists.Positions.value_or(""),
                               lists.Plugboard.value_or("")};
    try {
        return ReadHistoricKey(key);
    } catch (const THistoricKeyError& e) {
        const std::array<const std::string*, 6> values = {
            &key.Machine, &key.Rotors, &key.Reflector, &key.Rings, &key.Positions, &key.Plugboard};
        throw TBatchError(OptionOf(e.Part) + " " +
                          Quoted(*values[static_cast<std::size_t>(e.Part)]) + ": " + e.what());
    }
}

std::unique_ptr<THistoricMachine> MakeHistoricMachine(const THistoricOptions& options,
                                                      const THistoricLists& lists) {
    const auto key = HistoricKeyOf(options, lists);
    return key ? std::make_unique<THistoricMachine>(*key) : nullptr;
}
