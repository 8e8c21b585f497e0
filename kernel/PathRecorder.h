#pragma once
// A key press is written once, as a body that hands each stage of the
// current to a recorder. The ordinary press gives it TNoPath, whose calls
// are empty and compile away, so that it costs what a press without any
// recording would; the traced press gives it a TPathRecorder, which writes
// the stages into a TPressPath.

#include "PressPath.h"

#include <cstddef>

// Every stage passes through, nothing is kept.
struct TNoPath {
    static void Stepped(int) {}
    static void DoubleStep() {}
    static int Key(int n) { return n; }
    static int PlugIn(int n) { return n; }
    static int EntryIn(int n) { return n; }
    static int Forward(int, int n) { return n; }
    static int Reflected(int n) { return n; }
    static int Backward(int, int n) { return n; }
    static int EntryOut(int n) { return n; }
    static int Lamp(int n) { return n; }
};

// Each stage written into the path as a letter; `First` is the machine's own
// number for the letter A (1 in Divodo's kernel, 0 in the historical model).
template <int First> class TPathRecorder {
  public:
    TPathRecorder(TPressPath& path, int wheelCount) : Path(path) { Path.WheelCount = wheelCount; }

    void Stepped(int wheel) { Path.Stepped[Index(wheel)] = true; }
    void DoubleStep() { Path.DoubleStep = true; }
    int Key(int n) { return Keep(Path.Key, n); }
    int PlugIn(int n) { return Keep(Path.PlugIn, n); }
    int EntryIn(int n) { return Keep(Path.EntryIn, n); }
    int Forward(int wheel, int n) { return Keep(Path.Forward[Index(wheel)], n); }
    int Reflected(int n) { return Keep(Path.Reflected, n); }
    int Backward(int wheel, int n) { return Keep(Path.Backward[Index(wheel)], n); }
    int EntryOut(int n) { return Keep(Path.EntryOut, n); }
    int Lamp(int n) { return Keep(Path.Lamp, n); }

  private:
    static std::size_t Index(int wheel) { return static_cast<std::size_t>(wheel); }

    static int Keep(char& stage, int n) {
        stage = static_cast<char>('A' + n - First);
        return n;
    }

    TPressPath& Path;
};
