#pragma once
// German plaintexts written for the breaker's tests (as messages wrote them:
// X between words, CH as Q, digits spelled out), random keys, and
// encipherment through the kernel's machine.

#include "HistoricMachine.h"

#include <random>
#include <string>
#include <vector>

// Messages of some 300 letters each; none comes from the statistics' corpus.
const std::vector<std::string>& GermanMessages();

// A random key of the machine ("enigma-i", "m3" or "m4") with `pairs` plugs.
THistoricKey RandomKey(std::mt19937& random, TMachineModel model, int pairs);
// Rotors, reflector and Greek wheel of `order` kept, the rest random.
THistoricKey RandomSettings(std::mt19937& random, THistoricKey key, int pairs);

// The letters through the kernel's machine.
std::string Encipher(const THistoricKey& key, const std::string& text);
