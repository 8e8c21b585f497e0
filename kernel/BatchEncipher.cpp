/*
 * Enciphers a whole input stream in one run, without a window. The options are parsed first; then
 * a key sheet, if named, and after it the single lists are applied to one settings model and
 * plugboard, which are pushed into the kernel before the first byte is read. Text then flows in
 * blocks through Transform, which holds blanks back until it knows whether they are inner or
 * trailing, into a buffered output that must be finished explicitly. Failures travel as exceptions
 * to RunBatchEncipher, which turns them into one line on stderr and status 2.
 */
#include "BatchEncipher.h"

#include "AtomicFile.h"
#include "EnigmaKernel.h"
#include "IniFile.h"
#include "KeySheet.h"
#include "MachineSettings.h"
#include "StrUtil.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <unistd.h>

namespace {

constexpr std::size_t BufferSize = 1 << 20;
constexpr const char* Usage =
    "usage: divodo encipher [--workdir DIR] [--sheet NAME] [--rotors LIST] [--rings LIST]\n"
    "                       [--notches LIST] [--positions LIST] [--plugboard LIST]\n"
    "                       [--input FILE] [--output FILE]\n";

// A failure that ends the run with one line on stderr and status 2.
class TBatchError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The order is shared: these values index the option names in OptionSlot and the functions in
// ApplyOptionLists, so a new list has to be added at the same place in all three.
enum TListOption { ListRotors, ListRings, ListNotches, ListPositions, ListPlugboard, ListCount };

// An unset optional means the option was not given. "--rings=" is different: it stores an empty
// text, which is still applied as a list.
struct TOptions {
    std::optional<std::string> WorkDir, Sheet, Input, Output;
    std::array<std::optional<std::string>, ListCount> Lists;
    bool Help = false;
};

// Returns the place in options where the value of this option goes, or null for an unknown name.
// The pointer is valid only as long as options is.
std::optional<std::string>* OptionSlot(TOptions& options, const std::string& name) {
    static const std::array<const char*, ListCount> ListNames = {"--rotors", "--rings", "--notches",
                                                                 "--positions", "--plugboard"};
    for (std::size_t k = 0; k < ListNames.size(); ++k) {
        if (name == ListNames[k])
            return &options.Lists[k];
    }
    if (name == "--workdir")
        return &options.WorkDir;
    if (name == "--sheet")
        return &options.Sheet;
    if (name == "--input")
        return &options.Input;
    if (name == "--output")
        return &options.Output;
    return nullptr;
}

// Options take their value as the next argument or after "=".
bool ParseOptions(const std::vector<std::string>& args, TOptions& options) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Help does not end the parsing, so an unknown option after it still makes the whole line
        // fail.
        if (args[i] == "--help" || args[i] == "-h") {
            options.Help = true;
            continue;
        }
        // Only the first "=" splits, so "--input=a=b" names the file "a=b". Without one, eq is
        // npos and substr returns the whole argument.
        const auto eq = args[i].find('=');
        auto* slot = OptionSlot(options, args[i].substr(0, eq));
        if (slot == nullptr)
            return false;
        if (eq != std::string::npos) {
            *slot = args[i].substr(eq + 1);
            continue;
        }
        // The next argument is taken whatever it looks like: "--input --help" reads a file called
        // "--help".
        if (i + 1 >= args.size())
            return false;
        *slot = args[++i];
    }
    return true;
}

// The batch mode's machine: the same settings model the windows use.
class TBatchTarget : public TKeySheetTarget {
  public:
    TMachineSettings Settings;
    TPlugboard Plugboard;

    // Rotor numbers in a list start at 1 and ChooseRotor counts from 0, so rotor 3 is passed on as
    // 2.
    void SetRotor(int place, std::int32_t number) override {
        Settings.ChooseRotor(place, number - 1);
    }
    // at() throws on a place outside the array, and Guarded then ends the application of the list.
    void SetRing(int place, std::int32_t ring) override { Settings.Ring.at(place) = ring; }
    void SetNotch(int place, std::int32_t notch) override { Settings.Notch.at(place) = notch; }
    void SetPosition(int place, std::int32_t position) override {
        Settings.Position.at(place) = position;
    }
    void UnplugAll() override { Plugboard.UnplugAll(); }
    void ClickSocket(int index) override { Plugboard.Click(index); }
};

// As in the machine window, an error while applying a sheet ends the
// application there without a message: what was set before stays.
void Guarded(const std::function<void()>& apply) {
    try {
        apply();
    } catch (const std::exception&) {
        return;
    }
}

// The lookup stands outside Guarded on purpose: an unknown or blank sheet name ends the run, while
// a bad list inside a known sheet only stops the applying.
void ApplySheet(const TEnigmaKernel& kernel, const std::string& name, TBatchTarget& target) {
    const TIniFile codebook(kernel.WorkDir + "EnigmaKeys.txt");
    const auto section = Trim(name);
    if (section.empty() || !codebook.SectionExists(section))
        throw TBatchError("unknown key sheet '" + name + "' in " + codebook.FileName());
    const auto sheet = AsClicked(ReadKeySheet(codebook, section));
    // One guard spans all five lists, so an error in the rings also leaves the notches, positions
    // and plugs of the sheet unapplied.
    Guarded([&] {
        ApplyRotorList(sheet.Rotator, target);
        ApplyRingList(sheet.NumberRing, target);
        ApplyNotchList(sheet.Notch, target);
        ApplyPositionList(sheet.Position, target);
        ApplyPlugList(sheet.Plugboard, target);
    });
}

// Here each list has its own guard, so a failing --rings does not keep --plugboard from being
// applied. The lists go in the order of TListOption, whatever their order on the command line.
void ApplyOptionLists(const TOptions& options, TBatchTarget& target) {
    using TApply = void (*)(std::string, TKeySheetTarget&);
    static const std::array<TApply, ListCount> Apply = {
        ApplyRotorList, ApplyRingList, ApplyNotchList, ApplyPositionList, ApplyPlugList};
    for (std::size_t k = 0; k < Apply.size(); ++k) {
        if (options.Lists[k])
            Guarded([&] { Apply[k](*options.Lists[k], target); });
    }
}

// Owns the descriptor only if it opened it; standard input is left open. Copying is deleted
// because two owners would close the same descriptor twice.
class TInput {
  public:
    explicit TInput(const std::optional<std::string>& path)
        : Name(path.value_or("standard input")) {
        if (!path)
            return;
        Fd = open(path->c_str(), O_RDONLY);
        if (Fd < 0)
            throw TBatchError("cannot read " + Name + ": " + std::strerror(errno));
        Owned = true;
    }
    TInput(const TInput&) = delete;
    TInput& operator=(const TInput&) = delete;
    ~TInput() {
        if (Owned)
            close(Fd);
    }

    // 0 at the end of the input.
    std::size_t Read(char* buffer, std::size_t size) {
        // A read interrupted by a signal is repeated. A short read is passed on as it is, since
        // only a count of 0 means the end.
        for (;;) {
            const ssize_t got = ::read(Fd, buffer, size);
            if (got >= 0)
                return static_cast<std::size_t>(got);
            if (errno != EINTR)
                throw TBatchError("cannot read " + Name + ": " + std::strerror(errno));
        }
    }

  private:
    std::string Name;
    int Fd = STDIN_FILENO;
    bool Owned = false;
};

// Standard output, or a file that appears complete only when Finish() succeeds.
class TOutput {
  public:
    explicit TOutput(const std::optional<std::string>& path)
        : Name(path.value_or("standard output")), Buffer(BufferSize) {
        if (!path)
            return;
        try {
            File = std::make_unique<TAtomicFile>(*path);
        } catch (const TAtomicFileError& e) {
            throw TBatchError("cannot write " + Name + ": " + e.what());
        }
    }

    // Flushes before storing, not after, so a full buffer may wait here until the next Put or
    // Finish.
    void Put(char c) {
        if (Used == Buffer.size())
            Flush();
        Buffer[Used++] = c;
    }

    // Has to be the last call: nothing else writes out the rest of the buffer, and there is no
    // flush on destruction. If an exception skips it, the file is never committed.
    void Finish() {
        Flush();
        if (!File)
            return;
        try {
            File->Commit();
        } catch (const TAtomicFileError& e) {
            throw TBatchError("cannot write " + Name + ": " + e.what());
        }
    }

  private:
    void Flush() {
        try {
            if (File)
                File->Write(Buffer.data(), Used);
            else
                WriteStdout();
        } catch (const TAtomicFileError& e) {
            throw TBatchError("cannot write " + Name + ": " + e.what());
        }
        Used = 0;
    }

    // write may take fewer bytes than offered, so the loop goes on from where it stopped. A result
    // of 0 counts as a failure, since repeating it might never end.
    void WriteStdout() {
        const char* data = Buffer.data();
        std::size_t left = Used;
        while (left > 0) {
            const ssize_t written = ::write(STDOUT_FILENO, data, left);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                throw TBatchError("cannot write " + Name + ": " + std::strerror(errno));
            data += written;
            left -= static_cast<std::size_t>(written);
        }
    }

    std::string Name;
    std::unique_ptr<TAtomicFile> File;
    std::vector<char> Buffer;
    std::size_t Used = 0;
};

// Blanks (codes 0..32) seen since the last other byte: they are inner blanks
// if another byte follows, and the trimmed end of the text otherwise. They are
// kept as runs of equal bytes; beyond a few thousand runs the runs go to a
// temporary file, so that memory stays flat whatever the input.
class TPendingBlanks {
  public:
    TPendingBlanks() = default;
    TPendingBlanks(const TPendingBlanks&) = delete;
    TPendingBlanks& operator=(const TPendingBlanks&) = delete;
    ~TPendingBlanks() {
        if (Spill != nullptr)
            std::fclose(Spill);
    }

    bool Empty() const { return Runs.empty() && Spill == nullptr; }

    // Two line feeds and a space become the runs {'\n', 2} and {' ', 1}. Only a change of byte
    // opens a new run, so a gap of equal blanks costs one counter however long it is.
    void Add(char c) {
        if (!Runs.empty() && Runs.back().Byte == c) {
            ++Runs.back().Count;
            return;
        }
        if (Runs.size() == MaxRuns)
            SpillRuns();
        Runs.push_back(TRun{c, 1});
    }

    // The spilled runs are older than those in memory, so they go out first. Afterwards both
    // stores are empty and the next gap starts afresh.
    void EmitTo(TOutput& out) {
        if (Spill != nullptr) {
            std::rewind(Spill);
            TRun run{};
            while (std::fread(&run, sizeof run, 1, Spill) == 1)
                Emit(run, out);
            std::fclose(Spill);
            Spill = nullptr;
        }
        for (const auto& run : Runs)
            Emit(run, out);
        Runs.clear();
    }

  private:
    // Spilled and read back as raw memory, which works because the same process does both.
    struct TRun {
        char Byte;
        std::uint64_t Count;
    };
    static constexpr std::size_t MaxRuns = 4096;

    static void Emit(const TRun& run, TOutput& out) {
        for (std::uint64_t n = 0; n < run.Count; ++n)
            out.Put(run.Byte);
    }

    // The file from tmpfile vanishes when it is closed, so neither EmitTo nor the destructor has
    // to delete it.
    void SpillRuns() {
        if (Spill == nullptr)
            Spill = std::tmpfile();
        if (Spill == nullptr ||
            std::fwrite(Runs.data(), sizeof(TRun), Runs.size(), Spill) != Runs.size())
            throw TBatchError("cannot keep the blanks of the text in a temporary file");
        Runs.clear();
    }

    std::vector<TRun> Runs;
    std::FILE* Spill = nullptr;
};

// Upper-cases a-z, trims bytes 0..32 at both ends of the whole text, replaces
// each letter A-Z by its lamp letter and keeps every other byte in place.
void Transform(TEnigmaKernel& kernel, TInput& in, TOutput& out) {
    // Nothing is emitted for leading blanks, as started is still false, and trailing ones stay in
    // blanks and are dropped with it. Both live outside the read loop because a gap may cross the
    // border between two blocks.
    std::vector<char> buffer(BufferSize);
    TPendingBlanks blanks;
    bool started = false;
    for (auto got = in.Read(buffer.data(), buffer.size()); got > 0;
         got = in.Read(buffer.data(), buffer.size())) {
        for (std::size_t i = 0; i < got; ++i) {
            char c = buffer[i];
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
            // Without the cast, bytes from 128 up would be negative where char is signed, and
            // would be trimmed as blanks.
            if (static_cast<unsigned char>(c) <= 32) {
                if (started)
                    blanks.Add(c);
                continue;
            }
            started = true;
            if (!blanks.Empty())
                blanks.EmitTo(out);
            // The kernel counts from 1: 'C' goes in as 3, and a lamp number of 7 comes out as 'G'.
            // Other bytes do not reach the kernel, so they do not step the rotors.
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>('A' + kernel.Encipher(c - 'A' + 1) - 1);
            out.Put(c);
        }
    }
    // Written even when no text was left, so an empty input gives a single line feed.
    out.Put('\n');
    out.Finish();
}

// The single lists come after the sheet and so override it. The input is opened before the output,
// so an unreadable input ends the run before the output file is touched.
int Run(const TOptions& options) {
    auto kernel = options.WorkDir ? std::make_unique<TEnigmaKernel>(*options.WorkDir)
                                  : std::make_unique<TEnigmaKernel>();
    TBatchTarget target;
    if (options.Sheet)
        ApplySheet(*kernel, *options.Sheet, target);
    ApplyOptionLists(options, target);
    target.Settings.PushInto(*kernel);
    PushPlugs(*kernel, target.Plugboard.Sockets);

    TInput in(options.Input);
    TOutput out(options.Output);
    Transform(*kernel, in, out);
    return 0;
}

} // namespace

// Returns the exit status: 0 when the text was written or help was asked for, 2 for a wrong
// command line or any failure during the run.
int RunBatchEncipher(const std::vector<std::string>& args) {
    TOptions options;
    if (!ParseOptions(args, options)) {
        std::cerr << Usage;
        return 2;
    }
    if (options.Help) {
        std::cout << Usage;
        return 0;
    }
    try {
        return Run(options);
    } catch (const std::exception& e) {
        std::cerr << "divodo encipher: " << e.what() << '\n';
        return 2;
    }
}
