#pragma once
// The batch mode's options beyond Divodo's own machine: --machine chooses a
// historical machine, whose key the list options then give in its own
// notation, and --letters-only and --groups write the text as historical
// messages were written, for every machine.

#include "BatchText.h"
#include "HistoricMachine.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct THistoricOptions {
    std::optional<std::string> Machine, Reflector, Groups;
    std::optional<std::string> ReflectorPosition, RewiredReflector, Uhr;
    bool LettersOnly = false;
    bool ListMachines = false;

    // The value of one of these options, or nullptr for any other name.
    std::optional<std::string>* Slot(std::string_view name);
    // The flag of one of these options, or nullptr for any other name.
    bool* FlagSlot(std::string_view name);
    // Throws TUsageError for a --groups value that is no number 1-99.
    TTextForm Form() const;
};

// The list options as given, and the first given option that sets Divodo's
// own machine only (nullptr when none).
struct THistoricLists {
    std::optional<std::string> Rotors, Rings, Positions, Plugboard;
    const char* OwnMachineOption = nullptr;
};

// The key of the machine chosen with --machine, or none without it. Throws
// TUsageError naming the option at fault.
std::optional<TFamilyKey> FamilyKeyOf(const THistoricOptions& options, const THistoricLists& lists);
// The machine of that key, or nullptr without --machine.
std::unique_ptr<TFamilyMachine> MakeFamilyMachine(const THistoricOptions& options,
                                                  const THistoricLists& lists);

// Every machine --machine takes, with its rotors and reflectors, one a line.
std::string MachineList();

// The usage lines of these options, what each of them takes, the machines'
// rotors and reflectors among it, and a worked example.
extern const char* const HistoricUsage;
std::string HistoricHelp();
extern const char* const HistoricExample;
