#pragma once
// Cases of the plugboard and rotor rules. The same rows drive the settings
// core (tests/kernel) and the machine window (tests/machine), so the window
// can never follow a rule of its own. Then the settings as the tests read them.

#include "MachineSettings.h"

#include <QList>
#include <QString>

#include <random>

// clicks: socket numbers 1..26 clicked in turn; pending: the socket left
// pending, 0 for none; pairs: the cables as (lower, higher) numbers.
void AddPlugboardCases();

// choices: place (0 slow, 1 middle, 2 fast) and rotor number 1..5, in turn;
// rotors: the rotor numbers of the three places afterwards.
void AddRotorCases();

QList<int> AsList(const TTriple& triple);

// The letter of socket number 1..26.
QString Letter(int number);

// The cables as the codebook shows them, "1-2,5-26", then "/p9" for a
// pending socket 9.
QString Pairs(const TMachineSettings& machine);

// model: each machine model as an int, one row each.
void AddModelCases();

// Settings of the model at random: its rotors, rings, positions and Greek
// wheel, notches, one of its reflectors, and up to 13 pairs of socket clicks.
TMachineSettings RandomMachine(std::mt19937& random, TMachineModel model);
