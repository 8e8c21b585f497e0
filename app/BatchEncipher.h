#pragma once
// The batch mode: "divodo encipher [options]" runs a text through the machine
// without any window, from the same settings rules the windows use.

#include <string>
#include <vector>

// Runs the batch mode with the arguments after "encipher"; returns the exit status.
int RunBatchEncipher(const std::vector<std::string>& args);
