// The historical machines' options as the batch mode reads them, on any
// values: no crash, and no failure but one that names the option at fault.
// A key that is taken gives a machine that never lights the letter pressed
// and that reads its own cipher back from the same key; the text forms keep
// the cipher letters in order. Rings and positions that begin with a sign or
// an empty value are never taken, and a plug list of numbers is never read as
// too many pairs.
//
// The input: the values of --machine, --rotors, --reflector, --rings,
// --positions, --plugboard and --groups, then a field that sets
// --letters-only when it is not empty, each ended by a newline (an empty
// value is an option not given), then the text.
#include "BatchHistoric.h"
#include "BatchText.h"
#include "PressTable.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

enum TField {
    Machine,
    Rotors,
    Reflector,
    Rings,
    Positions,
    Plugboard,
    Groups,
    LettersOnly,
    Fields
};

using TValues = std::array<std::optional<std::string>, Fields>;

TValues ValuesOf(std::string_view& rest) {
    TValues values;
    for (auto& value : values) {
        const auto end = rest.find('\n');
        if (end == std::string_view::npos)
            return values;
        if (end > 0)
            value = std::string(rest.substr(0, end));
        rest.remove_prefix(end + 1);
    }
    return values;
}

bool BeginsWithSeparator(const std::optional<std::string>& value) {
    if (!value)
        return false;
    const auto first = value->find_first_not_of(" \t");
    return first != std::string::npos && ((*value)[first] == ',' || (*value)[first] == '-');
}

// The line quotes the value before the reason, which ends it.
void CheckRefusal(const TBatchError& e, const TValues& values) {
    const std::string_view line = e.what();
    if (!line.starts_with("--"))
        std::abort();
    const auto& plugs = values[Plugboard];
    const bool numbers = plugs && std::any_of(plugs->begin(), plugs->end(),
                                              [](char c) { return c >= '0' && c <= '9'; });
    if (numbers && line.ends_with("': more than 13 pairs"))
        std::abort();
}

std::string LettersOf(std::string_view text) {
    std::string letters;
    for (const char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            letters += static_cast<char>(c & ~0x20);
    }
    return letters;
}

std::string Typed(TFamilyMachine& machine, std::string letters) {
    EncipherBytes(machine, letters.data(), letters.size());
    return letters;
}

void CheckMachine(const THistoricOptions& options, const THistoricLists& lists, TTextForm form,
                  TFamilyMachine& machine, std::string_view text) {
    const auto plain = LettersOf(text);
    const auto cipher = Typed(machine, plain);
    for (std::size_t i = 0; i < plain.size(); ++i) {
        if (cipher[i] == plain[i] || cipher[i] < 'A' || cipher[i] > 'Z')
            std::abort();
    }
    if (Typed(*MakeFamilyMachine(options, lists), cipher) != plain)
        std::abort();
    const auto p = machine.Positions();
    for (const auto position : {p.Slow, p.Middle, p.Fast}) {
        if (position < 1 || position > 26)
            std::abort();
    }
    const auto written =
        BatchEncipherText(*MakeFamilyMachine(options, lists), std::string(text), UINT64_MAX, form);
    if (LettersOf(written) != cipher || !written.ends_with('\n'))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto values = ValuesOf(text);
    THistoricOptions options;
    options.Machine = values[Machine];
    options.Reflector = values[Reflector];
    options.Groups = values[Groups];
    options.LettersOnly = values[LettersOnly].has_value();
    const THistoricLists lists{values[Rotors], values[Rings], values[Positions], values[Plugboard]};
    try {
        const auto form = options.Form();
        const auto machine = MakeFamilyMachine(options, lists);
        if (!machine) {
            if (options.Machine)
                std::abort();
            return 0;
        }
        if (BeginsWithSeparator(values[Rings]) || BeginsWithSeparator(values[Positions]))
            std::abort();
        CheckMachine(options, lists, form, *machine, text);
    } catch (const TBatchError& e) {
        CheckRefusal(e, values);
    }
    return 0;
}
