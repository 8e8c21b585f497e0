#pragma once
// "divodo break [options]": finds the key of a historical message from its
// ciphertext, with a crib or without, on every core, and prints the key as
// "divodo encipher" options and the plaintext.

#include <string>
#include <vector>

// Runs the command with the arguments after "break"; returns the exit
// status: 0 found, 1 nothing found, 2 a usage or input error.
int RunBatchBreak(const std::vector<std::string>& args);
