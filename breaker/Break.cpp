/*
 * Chooses and starts an attack from whatever parts of a key are known, and judges and reads back
 * the results. Break lets AttackFor reject unusable combinations and pick the attack, then calls
 * the matching Run function, which fills in the attack's data and takes its machines from
 * WheelOrders. The helpers that read optional parts without testing them rely on those checks
 * having been made. ReadsAsGerman and KeyFromOptions stand apart from this path: one compares a
 * score with a floor, the other parses an option string into a key.
 */
#include "Break.h"

#include "Wirings.h"

#include <map>

namespace {

int Wrap(int letter) {
    return ((letter % Letters) + Letters) % Letters;
}

std::vector<int> Reflectors(const TKnowns& known) {
    // A given reflector is taken as it is; the model's own list is consulted only when none is
    // given.
    if (known.Reflector)
        return {*known.Reflector};
    std::vector<int> reflectors;
    for (int r = 0; r < static_cast<int>(ReflectorKinds.size()); ++r) {
        if (ModelHasReflector(known.Model, r))
            reflectors.push_back(r);
    }
    return reflectors;
}

// Greek wheel and offset pairs of the M4; one empty pair for the others.
std::vector<std::pair<int, int>> GreekWheels(const TKnowns& known) {
    if (!ModelInfo(known.Model).Greek)
        return {{-1, 0}};
    std::vector<int> kinds;
    if (known.Rotors)
        kinds = {(*known.Rotors)[0]};
    else
        kinds = {static_cast<int>(FirstGreekKind), static_cast<int>(FirstGreekKind) + 1};
    std::vector<std::pair<int, int>> wheels;
    for (const int kind : kinds) {
        // This wheel does not step, so only position minus ring matters, and both are needed to
        // fix it. Position 2 with ring 5 gives Wrap(-3) = 23. Otherwise all 26 offsets are tried,
        // which makes 52 pairs for two unknown wheels.
        if (known.Rings && known.Positions) {
            wheels.emplace_back(kind, Wrap((*known.Positions)[0] - (*known.Rings)[0]));
            continue;
        }
        for (int offset = 0; offset < Letters; ++offset)
            wheels.emplace_back(kind, offset);
    }
    return wheels;
}

std::vector<std::array<int, 3>> RotorOrders(const TKnowns& known) {
    // On models with a Greek wheel, entry 0 is that wheel and the three stepping rotors follow it.
    const std::size_t first = ModelInfo(known.Model).Greek ? 1 : 0;
    if (known.Rotors)
        return {{(*known.Rotors)[first], (*known.Rotors)[first + 1], (*known.Rotors)[first + 2]}};
    const int choices = ModelInfo(known.Model).RotorChoices;
    std::vector<std::array<int, 3>> orders;
    for (int l = 0; l < choices; ++l)
        for (int m = 0; m < choices; ++m)
            for (int r = 0; r < choices; ++r) {
                // No rotor can be used twice, so 5 choices give 5 x 4 x 3 = 60 orders and 8 give
                // 336.
                if (l != m && m != r && l != r)
                    orders.push_back({l, m, r});
            }
    return orders;
}

// Needs known rings: the optional is read without a test.
std::array<int, 3> SteppingRings(const TKnowns& known) {
    const std::size_t first = ModelInfo(known.Model).Greek ? 1 : 0;
    const auto& rings = *known.Rings;
    return {rings[first], rings[first + 1], rings[first + 2]};
}

// Needs known rotors, rings and positions. The reflector comes from the order because it may
// follow from the model without being given.
THistoricKey KnownKey(const TKnowns& known, const TWheelOrder& order) {
    THistoricKey key;
    key.Model = known.Model;
    key.Reflector = order.Reflector;
    key.Rotors = *known.Rotors;
    key.Rings = *known.Rings;
    key.Positions = *known.Positions;
    // The zero-filled fallback only gives the loop its length. With no known plugs each letter is
    // set to itself, since zeros would map all letters to the first one.
    const auto plugs = known.Plugs.value_or(TPerm{});
    for (std::size_t n = 0; n < plugs.size(); ++n)
        key.Plugs[n] = known.Plugs ? plugs[n] : static_cast<std::uint8_t>(n);
    return key;
}

TSearchResult RunCrib(const TBreakRequest& request, const TSearchControl& control) {
    TCribAttack attack;
    attack.Ciphertext = request.Ciphertext;
    attack.Crib = request.Crib;
    attack.Orders = WheelOrders(request.Known);
    attack.Stats = &TGermanStats::Builtin();
    if (request.CribAt) {
        // The menu is built only to test the fit and is then dropped; RunCribAttack builds its
        // own. Without this test a bad offset would end in an empty result instead of an error.
        if (!TMenu::Make(attack.Ciphertext, attack.Crib, *request.CribAt))
            throw TBreakError("the crib does not fit at letter " + std::to_string(*request.CribAt) +
                              ": it runs past the end or a letter would stand on itself");
        attack.Offsets = {*request.CribAt};
    } else {
        attack.Offsets = CribOffsets(attack.Ciphertext, attack.Crib);
        if (attack.Offsets.empty())
            throw TBreakError("the crib fits nowhere: at every place a letter would stand on "
                              "itself, or it is longer than the message");
    }
    return RunCribAttack(attack, control);
}

// Every part known but the plugboard (or even that): the plugs alone.
TSearchResult RunPlugs(const TBreakRequest& request, const TSearchControl& control) {
    // AttackFor has made sure that rotors, rings, positions and a single reflector are fixed, so
    // the list holds exactly one order.
    const auto order = WheelOrders(request.Known).front();
    TPlugsAttack attack;
    attack.Ciphertext = request.Ciphertext;
    attack.Key = KnownKey(request.Known, order);
    attack.Stats = &TGermanStats::Builtin();
    if (!request.Known.Plugs)
        return RunPlugsAttack(attack, control);
    // With the plugboard known too there is nothing to search, and the one key is just scored.
    TCandidate candidate;
    candidate.Key = attack.Key;
    candidate.Score = attack.Stats->TrigramScore(Decipher(attack.Key, attack.Ciphertext));
    candidate.Options = KeyOptions(candidate.Key);
    return {{candidate}, true};
}

TSearchResult RunCipherOnly(const TBreakRequest& request, const TSearchControl& control) {
    TCipherOnlyAttack attack;
    attack.Ciphertext = request.Ciphertext;
    attack.Orders = WheelOrders(request.Known);
    // Without known rings the attack keeps its default values for these settings.
    if (request.Known.Rings) {
        attack.Rings = SteppingRings(request.Known);
        attack.ScreenPlugs = request.Known.Plugs ? 0 : 3;
        attack.KeepPerUnit = 8;
    }
    attack.Plugs = request.Known.Plugs;
    attack.Stats = &TGermanStats::Builtin();
    return RunCipherOnlyAttack(attack, control);
}

} // namespace

// The list is the product of the three choices. Two reflectors, no Greek wheel and 5 rotors to
// choose from give 2 x 1 x 60 = 120 orders.
std::vector<TWheelOrder> WheelOrders(const TKnowns& known) {
    std::vector<TWheelOrder> orders;
    for (const int reflector : Reflectors(known))
        for (const auto& [greek, offset] : GreekWheels(known))
            for (const auto& rotors : RotorOrders(known)) {
                TWheelOrder order;
                order.Model = known.Model;
                order.Reflector = reflector;
                order.Greek = greek;
                order.GreekOffset = offset;
                order.Rotors = rotors;
                orders.push_back(order);
            }
    return orders;
}

TAttackKind AttackFor(const TBreakRequest& request) {
    const auto& known = request.Known;
    // The crib is looked at first, because a crib attack finds rings, positions and plugs itself
    // and would silently ignore given ones.
    if (!request.Crib.empty()) {
        if (known.Rings || known.Positions || known.Plugs)
            throw TBreakError("with a crib only the machine, rotors and reflector are used: "
                              "leave out the rings, positions and plugboard");
        return TAttackKind::Crib;
    }
    if (request.CribAt)
        throw TBreakError("a crib offset needs a crib");
    if (known.Positions && !known.Rings)
        throw TBreakError("known positions need known rings as well");
    // A reflector that was not given still counts as known if the model has only one.
    if (known.Rotors && known.Rings && known.Positions && Reflectors(known).size() == 1)
        return TAttackKind::Plugs;
    // Reached when the rotors are missing or several reflectors remain; the attack without a crib
    // has no place for known positions.
    if (known.Positions)
        throw TBreakError("with known positions, give the rotors and the reflector as well");
    return TAttackKind::CipherOnly;
}

TSearchResult Break(const TBreakRequest& request, const TSearchControl& control) {
    switch (AttackFor(request)) {
    case TAttackKind::Crib:
        return RunCrib(request, control);
    case TAttackKind::Plugs:
        return RunPlugs(request, control);
    case TAttackKind::CipherOnly:
        break;
    }
    return RunCipherOnly(request, control);
}

bool ReadsAsGerman(const TCandidate& found, std::size_t letters, TGermanLevel level,
                   const TGermanStats& stats) {
    // A text of n letters has n - 2 trigrams, so 50 letters must reach 48 times the floor.
    // Stopping below 3 also keeps the unsigned subtraction from wrapping.
    if (letters < 3)
        return false;
    const double towards = level == TGermanLevel::Crib      ? 0.45
                           : level == TGermanLevel::Climbed ? 0.65
                                                            : 0.8;
    return found.Score >= stats.Floor(towards) * static_cast<std::int64_t>(letters - 2);
}

// Attacks other than the crib attack share one level, even when RunPlugs only scored a known
// plugboard. The remaining level has to be chosen by the caller.
TGermanLevel LevelOf(TAttackKind attack) {
    return attack == TAttackKind::Crib ? TGermanLevel::Crib : TGermanLevel::Climbed;
}

namespace {

// The words of the options, quotes taken off.
std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false, inWord = false;
    for (const char c : text) {
        if (c == '"') {
            quoted = !quoted;
            // A quote starts a word even if nothing follows, so a quoted empty value is kept and
            // the option pairs stay in step.
            inWord = true;
            continue;
        }
        if (!quoted && (c == ' ' || c == '\t')) {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
            continue;
        }
        word += c;
        inWord = true;
    }
    // The last word has no blank after it; an unclosed quote also ends here.
    if (inWord)
        words.push_back(word);
    return words;
}

} // namespace

std::optional<THistoricKey> KeyFromOptions(std::string_view options) {
    const auto words = Words(options);
    std::map<std::string, std::string> values;
    // Words are read as name and value in turn, and a repeated option keeps its last value. An odd
    // count leaves a name without a value and is refused below.
    for (std::size_t i = 0; i + 1 < words.size(); i += 2)
        values[words[i]] = words[i + 1];
    if (words.size() % 2 != 0 || !values.contains("--machine") || !values.contains("--rotors") ||
        !values.contains("--reflector"))
        return std::nullopt;
    try {
        // Looking up an option that was not given yields an empty string, so rings, positions and
        // plugboard may be left out here, unlike the three names tested above.
        return ReadHistoricKey({values["--machine"], values["--rotors"], values["--reflector"],
                                values["--rings"], values["--positions"], values["--plugboard"]});
    } catch (const THistoricKeyError&) {
        return std::nullopt;
    }
}
