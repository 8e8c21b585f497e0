#include "HistoricMachine.h"

#include "KeyValues.h"
#include "PathRecorder.h"
#include "StrUtil.h"
#include "Wirings.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr int Letters = 26;
constexpr std::size_t MaxPairs = 13;

// What the command line says of a model's rotors.
std::string_view RotorRule(TMachineModel model) {
    switch (model) {
    case TMachineModel::M3:
        return "three of I-VIII";
    case TMachineModel::M4:
        return "Beta or Gamma, then three of I-VIII";
    default:
        return "three of I-V";
    }
}

bool IsLetter(char c) {
    return c >= 'A' && c <= 'Z';
}

bool SameName(std::string_view a, std::string_view b) {
    return UpperAscii(a) == UpperAscii(b);
}

// The values of a list of rotors, rings or positions, upper-cased. Between
// two values stand blanks, or one separator other than a blank with blanks
// around it; a comma may follow the last value, as in Divodo's own lists.
// None when a separator stands where no value is: "-1" is no number 1, and
// ",,", a lone comma or a dash at the end hold no value.
std::optional<std::vector<std::string>> ListValues(std::string_view text,
                                                   std::string_view separators) {
    const auto skipBlanks = [&text] {
        text.remove_prefix(std::min(text.find_first_not_of(" \t"), text.size()));
    };
    std::vector<std::string> values;
    skipBlanks();
    while (!text.empty()) {
        const auto value = text.substr(0, text.find_first_of(separators));
        if (value.empty())
            return std::nullopt;
        values.push_back(UpperAscii(value));
        text.remove_prefix(value.size());
        skipBlanks();
        if (text.empty() || separators.find(text[0]) == std::string_view::npos)
            continue;
        const char separator = text[0];
        text.remove_prefix(1);
        skipBlanks();
        if (text.empty() && separator != ',')
            return std::nullopt;
    }
    return values;
}

TMachineModel ModelNamed(std::string_view name) {
    const auto model = HistoricModelNamed(name);
    if (!model)
        throw THistoricKeyError(THistoricPart::Machine, "expected enigma-i, m3 or m4");
    return *model;
}

std::string CountWord(std::size_t count) {
    return count == 4 ? "four" : "three";
}

[[noreturn]] void BadRotors(const std::string& why) {
    throw THistoricKeyError(THistoricPart::Rotors, why);
}

std::size_t RotorNamed(const std::string& name) {
    for (std::size_t k = 0; k < RotorKinds.size(); ++k) {
        if (SameName(name, RotorKinds[k].Name))
            return k;
    }
    BadRotors("expected rotor names I-VIII, Beta or Gamma separated by commas");
}

// The rotors leftmost first, as indices into RotorKinds.
std::vector<std::size_t> RotorsOf(TMachineModel kind, std::string_view text) {
    const auto& model = ModelInfo(kind);
    const auto count = static_cast<std::size_t>(WheelCount(kind));
    const auto values = ListValues(text, " \t,");
    if (!values)
        BadRotors("expected rotor names I-VIII, Beta or Gamma separated by commas");
    const auto& names = *values;
    if (names.size() != count)
        BadRotors(std::string(model.Shown) + " takes " + CountWord(count) +
                  " rotors, leftmost first: " + std::string(RotorRule(kind)));
    std::vector<std::size_t> rotors;
    for (std::size_t place = 0; place < names.size(); ++place) {
        const auto rotor = RotorNamed(names[place]);
        const auto& name = RotorKinds[rotor].Name;
        const bool greekPlace = model.Greek && place == 0;
        const bool greek = rotor >= FirstGreekKind;
        if (greekPlace && !greek)
            BadRotors(std::string(model.Shown) + " takes Beta or Gamma in the leftmost place");
        if (greek && !greekPlace)
            BadRotors(model.Greek
                          ? std::string(name) + " fits only the leftmost place of the M4"
                          : std::string(model.Shown) + " had no rotor " + std::string(name));
        if (!greek && rotor >= static_cast<std::size_t>(model.RotorChoices))
            BadRotors(std::string(model.Shown) + " had no rotor " + std::string(name));
        if (std::find(rotors.begin(), rotors.end(), rotor) != rotors.end())
            BadRotors("rotor " + std::string(name) + " is used twice");
        rotors.push_back(rotor);
    }
    return rotors;
}

// Any name the program shows or writes for a reflector: "b-thin", "B thin",
// "B dünn", "UKW B dünn".
int ReflectorOf(TMachineModel model, std::string_view text) {
    const auto k = ReflectorNamed(text);
    if (!k)
        throw THistoricKeyError(THistoricPart::Reflector, "expected A, B, C, b-thin or c-thin");
    if (ModelHasReflector(model, *k))
        return *k;
    throw THistoricKeyError(THistoricPart::Reflector,
                            ModelInfo(model).Greek
                                ? "the M4 takes a thin reflector: b-thin or c-thin"
                                : std::string(ModelInfo(model).Shown) + " had no reflector " +
                                      BatchReflectorName(*k));
}

[[noreturn]] void BadLetters(THistoricPart part, std::size_t count) {
    throw THistoricKeyError(part, "expected " + CountWord(count) +
                                      " letters or numbers 1-26, leftmost first");
}

// One letter or number 1-26 per rotor, leftmost first, as 0..25; all 0 when empty.
std::vector<int> LettersOf(THistoricPart part, std::size_t count, std::string_view text) {
    auto listed = ListValues(text, " \t,-");
    if (!listed)
        BadLetters(part, count);
    auto& tokens = *listed;
    if (tokens.empty())
        return std::vector<int>(count, 0);
    if (tokens.size() == 1 && std::all_of(tokens[0].begin(), tokens[0].end(), IsLetter)) {
        const auto run = tokens[0];
        tokens.clear();
        for (const char c : run)
            tokens.emplace_back(1, c);
    }
    std::vector<int> values;
    for (const auto& token : tokens) {
        const auto number = token.size() <= 2 ? DecimalNumber(token, Letters) : std::nullopt;
        if (token.size() == 1 && IsLetter(token[0]))
            values.push_back(token[0] - 'A');
        else if (number)
            values.push_back(*number - 1);
        else
            values.clear();
        if (values.empty())
            break;
    }
    if (values.size() != count)
        BadLetters(part, count);
    return values;
}

// Socket n's letter.
std::string LetterOf(int socket) {
    return std::string(1, static_cast<char>('A' + socket - 1));
}

// The pairs as letters, every one read before they are counted, so that a
// list of numbers reads as no pairs rather than as too many.
std::array<std::uint8_t, 26> PlugsOfText(std::string_view text) {
    std::vector<std::pair<int, int>> pairs;
    for (const auto pair : PairTexts(text)) {
        const auto ends = ReadPlugPair(pair, false);
        if (const auto self = ends ? std::nullopt : SelfPlugged(pair, false))
            throw THistoricKeyError(THistoricPart::Plugboard,
                                    LetterOf(*self) + " cannot be plugged to itself");
        if (!ends)
            throw THistoricKeyError(THistoricPart::Plugboard,
                                    "expected pairs of two letters such as 'AV BS'");
        pairs.push_back(*ends);
    }
    if (pairs.size() > MaxPairs)
        throw THistoricKeyError(THistoricPart::Plugboard, "more than 13 pairs");
    TPlugPairs board;
    for (const auto& [a, b] : pairs) {
        if (const auto twice = board.Join(a, b))
            throw THistoricKeyError(THistoricPart::Plugboard,
                                    LetterOf(*twice) + " is plugged twice");
    }
    std::array<std::uint8_t, 26> plugs{};
    for (std::size_t n = 0; n < plugs.size(); ++n)
        plugs[n] = static_cast<std::uint8_t>(board.Partners()[n] - 1);
    return plugs;
}

} // namespace

std::string BatchReflectorName(int reflector) {
    std::string name(ReflectorKinds.at(static_cast<std::size_t>(reflector)).Name);
    if (name.size() == 1)
        return name;
    name[0] = static_cast<char>(name[0] - 'A' + 'a');
    name[1] = '-';
    return name;
}

THistoricKey ReadHistoricKey(const THistoricKeyText& text) {
    THistoricKey key;
    key.Model = ModelNamed(text.Machine);
    const auto rotors = RotorsOf(key.Model, text.Rotors);
    key.Reflector = ReflectorOf(key.Model, text.Reflector);
    const auto rings = LettersOf(THistoricPart::Rings, rotors.size(), text.Rings);
    const auto positions = LettersOf(THistoricPart::Positions, rotors.size(), text.Positions);
    key.Plugs = PlugsOfText(text.Plugboard);
    for (std::size_t place = 0; place < rotors.size(); ++place) {
        key.Rotors[place] = static_cast<int>(rotors[place]);
        key.Rings[place] = rings[place];
        key.Positions[place] = positions[place];
    }
    return key;
}

namespace {

// The family's key of a historical key: the model's row, its rotors and
// reflector by their places in that row.
TFamilyKey FamilyKeyOf(const THistoricKey& key) {
    if (key.Model == TMachineModel::Divodo || !ModelHasReflector(key.Model, key.Reflector))
        throw std::invalid_argument("no historical machine with that reflector");
    TFamilyKey family;
    family.Kind = MachineKindNamed(ModelInfo(key.Model).BatchName).value();
    const auto& kind = MachineKinds()[family.Kind];
    const std::size_t greek = ModelInfo(key.Model).Greek ? 1 : 0;
    if (greek != 0) {
        family.Greek = key.Rotors[0] - static_cast<int>(FirstGreekKind);
        family.GreekRing = key.Rings[0];
        family.GreekPosition = key.Positions[0];
    }
    for (std::size_t place = 0; place < 3; ++place) {
        family.Rotors[place] = key.Rotors[place + greek];
        family.Rings[place] = key.Rings[place + greek];
        family.Positions[place] = key.Positions[place + greek];
    }
    const auto name = ReflectorKinds[static_cast<std::size_t>(key.Reflector)].Name;
    const auto reflector = std::find_if(kind.Reflectors.begin(), kind.Reflectors.end(),
                                        [&](const TWheelKind& r) { return r.Name == name; });
    family.Reflector = static_cast<int>(reflector - kind.Reflectors.begin());
    family.Plugs = key.Plugs;
    return family;
}

} // namespace

THistoricMachine::THistoricMachine(const THistoricKeyText& key)
    : THistoricMachine(ReadHistoricKey(key)) {}

THistoricMachine::THistoricMachine(const THistoricKey& key) : TFamilyMachine(FamilyKeyOf(key)) {}
