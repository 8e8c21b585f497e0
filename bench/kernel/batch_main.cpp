// "bench_batch ARGS" runs the batch mode as "divodo encipher ARGS" does.
#include "BatchEncipher.h"

int main(int argc, char** argv) {
    return RunBatchEncipher(std::vector<std::string>(argv + 1, argv + argc));
}
