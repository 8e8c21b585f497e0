/*
 * Supplies fixed plaintexts and seed-driven keys, and enciphers one under the other. RandomKey
 * picks the wheels and hands the key to RandomSettings, which fills in rings, positions and plugs;
 * Encipher then runs a text through a machine built from such a key. The caller's generator is
 * shared by the draws and advances with them, so their order decides which key a seed gives.
 */
#include "BreakerCases.h"

#include "PressTable.h"
#include "Wirings.h"

#include <algorithm>

const std::vector<std::string>& GermanMessages() {
    // Adjacent literals join into one message; only the commas separate messages, so a lost comma
    // would merge two.
    static const std::vector<std::string> messages = {
        "ANXOBERKOMMANDOXDERXHEERESGRUPPEXNORDXVORAUSABTEILUNGXHATXDIEXBRUECKEXBEIXDEMXDORFX"
        "ERREIQTXUNDXMELDETXKEINEXFEINDBERUEHRUNGXDERXNAEQSTEXANGRIFFXBEGINNTXUMXVIERXUHRXDREISS"
        "IGXMUNITIONXUNDXBETRIEBSSTOFFXSINDXBISXMORGENXFRUEHXNAQZUFUEHRENXDIEXLAGEXIMXWESTENXIST"
        "XUNVERAENDERTXWEITEREXBEFEHLEXFOLGENXMITXDEMXNAEQSTENXFUNKSPRUQXENDE",
        "FUNKSPRUQXANXALLEXBOOTEXIMXQUADRATXGELEITZUGXMITXZWANZIGXDAMPFERNXSTEHTXSEITXGESTERN"
        "XABENDXAUFXOSTKURSXGESQWINDIGKEITXAQTXSEEMEILENXSQWAQEXSIQERUNGXDURQXZWEIXZERSTOERER"
        "XWETTERXWINDXAUSXSUEDWESTXSTAERKEXFUENFXSIQTXZEHNXSEEMEILENXANGRIFFXNAQXEIGENERXLAGE"
        "BEURTEILUNGXFREIGEGEBENXSTANDORTXUNDXTREIBSTOFFVORRATXSOFORTXMELDENXBEFEHLSHABERXDERXU"
        "BOOTE",
        "DIEXDRITTEXKOMPANIEXHATXDASXWAELDQENXOESTLIQXDERXSTRASSEXBESETZTXDERXGEGNERXZIEHTXSIQ"
        "XLANGSAMXNAQXNORDENXZURUEQXVERLUSTEXGERINGXZWEIXVERWUNDETEXKEINEXGEFALLENENXDIEXVERPFL"
        "EGUNGXKOMMTXHEUTEXNAQTXMITXDENXFAHRZEUGENXDESXREGIMENTSXDERXKOMMANDEURXERWARTETXMELDUN"
        "GXUEBERXDIEXSTELLUNGENXBISXSEQSXUHRXMORGENXFRUEHXGEZEIQNETXDERXMAJOR",
        "WETTERBERIQTXFUERXDENXNAEQSTENXTAGXIMXKUESTENGEBIETXBEWOELKTXMITXEINZELNENXREGENSQAUER"
        "NXSIQTXGUTXBISXMAESSIGXWINDXAUSXNORDWESTXSPAETERXDREHENDXAUFXWESTXTEMPERATURXUMXNULLXG"
        "RADXINXDERXNAQTXLEIQTERXFROSTXDIEXFLIEGERXSOLLENXDENXSTARTXAUFXDENXMITTAGXVERSQIEBENXD"
        "IEXBEOBAQTUNGXDERXHAEFENXBLEIBTXVORRANGIGXERGEBNISSEXSIND",
    };
    return messages;
}

namespace {

// Gives 0 to n - 1; n must be above zero, since it is the divisor.
int Pick(std::mt19937& random, int n) {
    return static_cast<int>(random() % static_cast<unsigned>(n));
}

} // namespace

THistoricKey RandomSettings(std::mt19937& random, THistoricKey key, int pairs) {
    for (int place = 0; place < WheelCount(key.Model); ++place) {
        key.Rings[static_cast<std::size_t>(place)] = Pick(random, 26);
        key.Positions[static_cast<std::size_t>(place)] = Pick(random, 26);
    }
    std::array<int, 26> letters{};
    for (int n = 0; n < 26; ++n)
        letters[static_cast<std::size_t>(n)] = n;
    std::shuffle(letters.begin(), letters.end(), random);
    // Start with every letter plugged to itself, which also clears plugs that came in with the
    // key.
    for (int n = 0; n < 26; ++n)
        key.Plugs[static_cast<std::size_t>(n)] = static_cast<std::uint8_t>(n);
    // Pairs come from successive places of the shuffled alphabet, so no letter is used twice: 10
    // pairs take places 0 to 19 and leave six letters unplugged. More than 13 would run past the
    // array.
    for (int p = 0; p < pairs; ++p) {
        const auto a = letters[static_cast<std::size_t>(2 * p)];
        const auto b = letters[static_cast<std::size_t>(2 * p + 1)];
        key.Plugs[static_cast<std::size_t>(a)] = static_cast<std::uint8_t>(b);
        key.Plugs[static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(a);
    }
    return key;
}

THistoricKey RandomKey(std::mt19937& random, TMachineModel model, int pairs) {
    THistoricKey key;
    key.Model = model;
    const auto& info = ModelInfo(model);
    std::vector<int> rotors(static_cast<std::size_t>(info.RotorChoices));
    for (int n = 0; n < info.RotorChoices; ++n)
        rotors[static_cast<std::size_t>(n)] = n;
    std::shuffle(rotors.begin(), rotors.end(), random);
    std::size_t place = 0;
    // A Greek wheel takes place 0 and moves the three rotors to places 1 to 3; otherwise they
    // start at 0.
    if (info.Greek)
        key.Rotors[place++] = static_cast<int>(FirstGreekKind) + Pick(random, 2);
    // Taken from a shuffled list, so no rotor appears twice.
    for (std::size_t k = 0; k < 3; ++k)
        key.Rotors[place + k] = rotors[k];
    std::vector<int> reflectors;
    for (int r = 0; r < static_cast<int>(ReflectorKinds.size()); ++r) {
        if (ModelHasReflector(model, r))
            reflectors.push_back(r);
    }
    key.Reflector =
        reflectors[static_cast<std::size_t>(Pick(random, static_cast<int>(reflectors.size())))];
    return RandomSettings(random, key, pairs);
}

std::string Encipher(const THistoricKey& key, const std::string& text) {
    // A fresh machine for each call starts at the key's own positions, so equal calls give equal
    // text.
    THistoricMachine machine(key);
    std::string out = text;
    EncipherBytes(machine, out.data(), out.size());
    return out;
}
