#pragma once
// The batch transformation written as a plain C loop without range checks:
// the yardstick for the batch mode's throughput.

#ifdef __cplusplus
extern "C" {
#endif

// Rotors I, II, III, rings, notches and positions 1, no cables. Returns 0 on success.
int PlainLoopEncipher(const char* inputPath, const char* outputPath);

#ifdef __cplusplus
}
#endif
