#include "BatchEncipher.h"

#include "AtomicFile.h"
#include "BatchHistoric.h"
#include "BatchText.h"
#include "CommandLine.h"
#include "EnigmaKernel.h"
#include "FileIo.h"
#include "IniFile.h"
#include "KeySheet.h"
#include "KeyValues.h"
#include "MachineSettings.h"
#include "PressTable.h"
#include "StrUtil.h"
#include "Utf8.h"
#include "WorkFiles.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

constexpr std::size_t BufferSize = 1 << 20;
constexpr std::size_t TraceBlockSize = 1 << 12;
constexpr const char* Usage =
    "usage: divodo encipher [--workdir DIR] [--sheet NAME] [--rotors LIST] [--rings LIST]\n"
    "                       [--notches LIST] [--positions LIST] [--plugboard LIST|PAIRS]\n"
    "                       [--letters-only] [--groups N] [--trace]\n"
    "                       [--input FILE] [--output FILE]\n"
    "       divodo encipher --list-machines\n";

constexpr const char* Purpose =
    "\n"
    "Runs a text through the machine: each letter a-z, A-Z becomes its lamp\n"
    "letter, every other byte stays in place.\n";

constexpr const char* OwnOptions =
    "\n"
    "Divodo's own machine starts with rotors 1,2,3, every ring, notch and\n"
    "position 1 and no cables; the options change it, in this order:\n"
    "  --workdir DIR        read ENIGMA.INI (wiring) and EnigmaKeys.txt (key sheets)\n"
    "                       from DIR instead of the current folder\n"
    "  --sheet NAME         apply the key sheet NAME, as the codebook does\n"
    "  --rotors LIST        three different rotor numbers 1-5, slow to fast: 3,1,2\n"
    "  --rings LIST         three ring settings 1-26: 1,5,9\n"
    "  --notches LIST       three notch (turnover) settings 1-26\n"
    "  --positions LIST     three start positions 1-26\n"
    "  --plugboard PAIRS    cables as pairs of letters or socket numbers, blanks or\n"
    "                       commas between: \"AK BZ\", \"A-K,2-26\"; \"\" for none\n"
    "  --plugboard LIST     the stored form: 26 socket numbers, entry n the socket\n"
    "                       joined to socket n\n";

constexpr const char* CommonOptions =
    "\n"
    "For every machine:\n"
    "  --input FILE         read FILE instead of standard input\n"
    "  --output FILE        write FILE, which appears only when complete, instead\n"
    "                       of standard output\n"
    "  --letters-only       leave out everything but the letters\n"
    "  --groups N           letters only, in groups of N (1-99), ten on a line\n"
    "  --trace              instead of the text, the path of each letter's current\n"
    "  -h, --help           show this help\n"
    "Each option is given once, its value after a blank or an '='.\n";

enum TListOption { ListRotors, ListRings, ListNotches, ListPositions, ListPlugboard, ListCount };

constexpr std::array<const char*, ListCount> ListNames = {"--rotors", "--rings", "--notches",
                                                          "--positions", "--plugboard"};

struct TOptions {
    std::optional<std::string> WorkDir, Sheet, Input, Output;
    std::array<std::optional<std::string>, ListCount> Lists;
    THistoricOptions Historic;
    bool Trace = false;
    bool Help = false;
};

std::optional<std::string>* OptionSlot(TOptions& options, std::string_view name) {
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
    return options.Historic.Slot(name);
}

bool* FlagSlot(TOptions& options, std::string_view name) {
    return name == "--trace" ? &options.Trace : options.Historic.FlagSlot(name);
}

void TakeNoValue(const std::string& arg, const std::string& name) {
    if (arg != name)
        throw TUsageError(name + " takes no value");
}

// A second value would quietly replace the first.
void GivenOnce(bool given, const std::string& name) {
    if (given)
        throw TUsageError(name + " is given twice");
}

[[noreturn]] void Unknown(const std::string& arg) {
    if (arg.size() > 1 && arg[0] == '-')
        throw TUsageError("unknown option " + Quoted(OptionName(arg)));
    throw TUsageError("unexpected argument " + Quoted(arg));
}

// Reads args[at], and its value, past which `at` then moves.
void TakeArgument(const std::vector<std::string>& args, std::size_t& at, TOptions& options) {
    const std::string name(OptionName(args[at]));
    if (name == "--help" || name == "-h") {
        TakeNoValue(args[at], name);
        options.Help = true;
        return;
    }
    if (auto* flag = FlagSlot(options, name)) {
        TakeNoValue(args[at], name);
        GivenOnce(*flag, name);
        *flag = true;
        return;
    }
    auto* slot = OptionSlot(options, name);
    if (slot == nullptr)
        Unknown(args[at]);
    GivenOnce(slot->has_value(), name);
    auto value = TakeOptionValue(args, at);
    if (!value)
        throw TUsageError(name + " needs a value");
    *slot = std::move(value);
}

// Options take their value as the next argument or after "=".
TOptions ParseOptions(const std::vector<std::string>& args) {
    TOptions options;
    for (std::size_t i = 0; i < args.size(); ++i)
        TakeArgument(args, i, options);
    return options;
}

[[noreturn]] void BadValue(std::size_t option, std::string_view value, const std::string& why) {
    throw TUsageError(std::string(ListNames[option]) + " " + Quoted(value) + ": " + why);
}

// Three settings, slow to fast; rotors must differ, or the rotor rule would
// quietly put another one in their place.
std::string StrictTriple(std::size_t option, std::string_view value) {
    const bool rotors = option == ListRotors;
    const auto numbers = NumberList(value, rotors ? 5 : 26);
    if (!numbers || numbers->size() != 3)
        BadValue(option, value,
                 rotors ? "expected three rotor numbers 1-5 separated by commas"
                        : "expected three numbers 1-26 separated by commas");
    const auto& n = *numbers;
    if (rotors && (n[0] == n[1] || n[1] == n[2] || n[0] == n[2]))
        BadValue(option, value, "the three rotors must differ");
    return ComposeList(n);
}

using TPartners = std::array<std::int32_t, SocketCount>; // socket n - 1 holds n's partner

std::string LetterOf(std::int32_t socket) {
    return std::string(1, static_cast<char>('A' + socket - 1));
}

// Pairs as people copy them: "AK BZ CX", "a-k", "1-11", blanks or commas between.
TPartners PlugPairs(std::string_view value) {
    TPlugPairs board;
    for (const auto pair : PairTexts(value)) {
        const auto ends = ReadPlugPair(pair, true);
        if (const auto self = ends ? std::nullopt : SelfPlugged(pair, true))
            BadValue(ListPlugboard, value, LetterOf(*self) + " cannot be plugged to itself");
        if (!ends)
            BadValue(ListPlugboard, value, Quoted(pair) + " is no pair of two sockets");
        if (const auto twice = board.Join(ends->first, ends->second))
            BadValue(ListPlugboard, value, LetterOf(*twice) + " is plugged twice");
    }
    return board.Partners();
}

// The stored form: entry n is the socket joined to socket n, both ends agreeing.
TPartners PlugList(std::string_view value) {
    const auto numbers = NumberList(value, SocketCount);
    if (!numbers || numbers->size() != SocketCount)
        BadValue(ListPlugboard, value,
                 "expected 26 socket numbers 1-26 separated by commas, or pairs such as 'AK BZ'");
    TPartners partners{};
    std::copy(numbers->begin(), numbers->end(), partners.begin());
    for (std::int32_t n = 1; n <= SocketCount; ++n) {
        const auto p = partners[n - 1];
        if (partners[p - 1] != n)
            BadValue(ListPlugboard, value,
                     "entry " + std::to_string(n) + " names " + std::to_string(p) + ", but entry " +
                         std::to_string(p) + " does not name " + std::to_string(n));
    }
    return partners;
}

std::string StrictPlugboard(std::string_view value) {
    const bool pairs = std::any_of(value.begin(), value.end(),
                                   [](char c) { return IsAsciiLetter(c) || c == '-'; });
    const auto partners = pairs || TrimView(value).empty() ? PlugPairs(value) : PlugList(value);
    return ComposeList(partners);
}

// Command-line values are checked strictly and put into the stored form that
// the key sheet rules then apply; a sheet's own values keep the lenient rules.
void CheckListValues(TOptions& options) {
    for (std::size_t k = 0; k < ListCount; ++k) {
        auto& list = options.Lists[k];
        if (list)
            list = k == ListPlugboard ? StrictPlugboard(*list) : StrictTriple(k, *list);
    }
}

void CheckWorkDir(const std::optional<std::string>& dir) {
    if (!dir)
        return;
    struct stat st {};
    if (stat(dir->c_str(), &st) != 0)
        throw TBatchError("--workdir " + Quoted(*dir) + ": " + std::strerror(errno));
    if (!S_ISDIR(st.st_mode))
        throw TBatchError("--workdir " + Quoted(*dir) + ": not a folder");
}

// A message of the file layer names the file as it is; the batch's own
// lines quote it.
std::string WithQuotedPath(std::string message, const std::string& path) {
    const auto at = message.find(path);
    if (at != std::string::npos)
        message.replace(at, path.size(), QuotedPath(path));
    return message;
}

// The codebook is read once; a file that cannot be read is an error here. A
// historical sheet applies whole, as in the codebook, or is an error.
void ApplySheet(const TEnigmaKernel& kernel, const std::string& name, TMachineSettings& machine) {
    const TIniFile codebook(CodebookFilePath(kernel.WorkDir));
    // The file layer reads a missing file as an empty one; no sheet is then
    // unknown, the whole codebook is missing.
    struct stat st {};
    if (stat(codebook.FileName().c_str(), &st) != 0 && errno == ENOENT)
        throw TBatchError("key sheet " + Quoted(name) + ": " + QuotedPath(codebook.FileName()) +
                          " does not exist");
    TIniText text;
    try {
        text = codebook.Load();
    } catch (const TIniReadError& e) {
        throw TBatchError(WithQuotedPath(e.what(), codebook.FileName()));
    }
    const std::string section(TrimName(name));
    if (section.empty() || !text.HasSection(section))
        throw TBatchError("unknown key sheet " + Quoted(name) + " in " +
                          QuotedPath(codebook.FileName()));
    const auto sheet = ReadKeySheet(text, section);
    // Divodo's own sheet enciphers as far as its values go, as the window
    // applies it, and says nothing of the value that stopped it.
    if (!IsHistoricSheet(sheet)) {
        ApplyLeniently([&] { ApplySheetLists(AsClicked(sheet), machine); });
        return;
    }
    try {
        ApplyHistoricSheet(sheet, machine);
    } catch (const TKeySheetError& e) {
        throw TBatchError("key sheet " + Quoted(name) + ": " + e.Key + ": " + e.what());
    }
}

void ApplyOptionLists(const TOptions& options, TMachineSettings& machine) {
    using TApply = void (*)(std::string_view, TMachineSettings&);
    static const std::array<TApply, ListCount> Apply = {
        ApplyRotorList, ApplyRingList, ApplyNotchList, ApplyPositionList, ApplyPlugList};
    // The values were checked strictly before: each list applies whole.
    for (std::size_t k = 0; k < Apply.size(); ++k) {
        if (options.Lists[k])
            Apply[k](*options.Lists[k], machine);
    }
}

// "/dev/stdout", "/dev/fd/N" and the like name a descriptor the process has
// already; -1 for any other name.
int NamedDescriptor(const std::string& path) {
    static const std::pair<const char*, int> Fixed[] = {{"/dev/stdin", STDIN_FILENO},
                                                        {"/dev/stdout", STDOUT_FILENO},
                                                        {"/dev/stderr", STDERR_FILENO}};
    for (const auto& [name, fd] : Fixed) {
        if (path == name)
            return fd;
    }
    for (const std::string_view folder : {"/dev/fd/", "/proc/self/fd/"}) {
        if (!path.starts_with(folder))
            continue;
        if (const auto fd = DecimalDigits(std::string_view(path).substr(folder.size())))
            return *fd;
    }
    return -1;
}

// The standard descriptors the process was started without; /dev/null holds
// their numbers.
using TStandardClosed = std::array<bool, 3>;

// Reading or writing a standard descriptor the process was started without
// fails, as it would have had /dev/null not taken its number.
bool StartedWithout(int fd, const TStandardClosed& closed) {
    return fd >= 0 && fd < static_cast<int>(closed.size()) && closed[fd];
}

class TInput {
  public:
    TInput(const std::optional<std::string>& path, const TStandardClosed& closed)
        : Name(path ? QuotedPath(*path) : "standard input") {
        if (StartedWithout(path ? NamedDescriptor(*path) : STDIN_FILENO, closed))
            throw TBatchError("cannot read " + Name + ": " + std::strerror(EBADF));
        if (!path)
            return;
        Owned.Reset(open(path->c_str(), O_RDONLY | O_CLOEXEC));
        if (!Owned.Valid())
            throw TBatchError("cannot read " + Name + ": " + std::strerror(errno));
        Fd = Owned.Get();
    }

    // 0 at the end of the input.
    std::size_t Read(char* buffer, std::size_t size) {
        const ssize_t got = ReadSome(Fd, buffer, size);
        if (got < 0)
            throw TBatchError("cannot read " + Name + ": " + std::strerror(errno));
        return static_cast<std::size_t>(got);
    }

  private:
    std::string Name;
    TFd Owned;
    int Fd = STDIN_FILENO;
};

// A file that exists and is neither a regular file nor a folder: a device
// such as /dev/null or a terminal, or a FIFO.
bool IsStream(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

// Standard output, another descriptor the process was given or a device or
// FIFO, written as it stands (appending where it appends); or a regular file
// that appears complete only when Finish() succeeds.
class TOutput {
  public:
    TOutput(const std::optional<std::string>& path, const TStandardClosed& closed)
        : Name(path ? QuotedPath(*path) : "standard output"), Buffer(BufferSize) {
        Fd = path ? NamedDescriptor(*path) : STDOUT_FILENO;
        if (StartedWithout(Fd, closed))
            throw TBatchError("cannot write " + Name + ": " + std::strerror(EBADF));
        if (Fd >= 0) {
            if (fcntl(Fd, F_GETFD) < 0)
                throw TBatchError("cannot write " + Name + ": " + std::strerror(errno));
            return;
        }
        if (IsStream(*path)) {
            // Opened as a shell's ">" opens it: a FIFO waits for its reader.
            Owned.Reset(open(path->c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
            if (!Owned.Valid())
                throw TBatchError("cannot write " + Name + ": " + std::strerror(errno));
            Fd = Owned.Get();
            return;
        }
        try {
            File = std::make_unique<TAtomicFile>(*path);
        } catch (const TAtomicFolderError& e) {
            throw TBatchError("cannot write " + Name + ": the folder " + QuotedPath(e.Folder) +
                              " cannot be written: " + e.what());
        } catch (const TAtomicFileError& e) {
            throw TBatchError("cannot write " + Name + ": " + e.what());
        }
    }

    void Write(const char* data, std::size_t size) {
        while (size > 0) {
            if (Used == Buffer.size())
                Flush();
            const auto part = std::min(size, Buffer.size() - Used);
            std::memcpy(Buffer.data() + Used, data, part);
            Used += part;
            data += part;
            size -= part;
        }
    }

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
                WriteAll(Fd, Buffer.data(), Used);
        } catch (const std::exception& e) {
            throw TBatchError("cannot write " + Name + ": " + e.what());
        }
        Used = 0;
    }

    std::string Name;
    TFd Owned;
    int Fd = STDOUT_FILENO;
    std::unique_ptr<TAtomicFile> File;
    std::vector<char> Buffer;
    std::size_t Used = 0;
};

// The input read in blocks, changed in place and written on.
void Transform(TSteppingMachine& machine, const TTextForm& form, TInput& in, TOutput& out) {
    std::vector<char> buffer(BufferSize);
    TBatchText text(
        machine, [&out](const char* data, std::size_t size) { out.Write(data, size); },
        TBatchText::DefaultTableAfter, form);
    for (auto got = in.Read(buffer.data(), buffer.size()); got > 0;
         got = in.Read(buffer.data(), buffer.size()))
        text.Feed(buffer.data(), got);
    text.Finish();
    out.Finish();
}

// The trace lines of the input's letters, in blocks small enough that their
// lines, some 90 bytes a letter, stay small too.
void Trace(TSteppingMachine& machine, TInput& in, TOutput& out) {
    std::vector<char> buffer(TraceBlockSize);
    for (auto got = in.Read(buffer.data(), buffer.size()); got > 0;
         got = in.Read(buffer.data(), buffer.size())) {
        const auto lines = TraceLines(machine, std::string_view(buffer.data(), got));
        out.Write(lines.data(), lines.size());
    }
    out.Finish();
}

// The text from the input through the machine into the output, or its trace.
int Stream(const TOptions& options, const TStandardClosed& closed, TSteppingMachine& machine,
           const TTextForm& form) {
    TAtomicFile::RemoveTempFilesOn({SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE});
    TInput in(options.Input, closed);
    TOutput out(options.Output, closed);
    if (options.Trace)
        Trace(machine, in, out);
    else
        Transform(machine, form, in, out);
    return 0;
}

// The trace writes no text, so no text form goes with it.
void CheckTrace(const TOptions& options) {
    if (!options.Trace)
        return;
    if (options.Historic.Groups)
        throw TUsageError("--groups does not apply to --trace");
    if (options.Historic.LettersOnly)
        throw TUsageError("--letters-only does not apply to --trace");
}

// The first option, in a fixed order, that belongs to Divodo's own machine
// only: the historical machines take no sheet, notches or wiring file.
const char* OwnMachineOption(const TOptions& options) {
    if (options.Sheet)
        return "--sheet";
    if (options.Lists[ListNotches])
        return ListNames[ListNotches];
    return options.WorkDir ? "--workdir" : nullptr;
}

// A historical sheet is the whole key, enciphered as --machine does: no list
// option sets a part of it.
int StreamHistoricSheet(const TOptions& options, const TStandardClosed& closed,
                        const TMachineSettings& settings, const TTextForm& form) {
    for (std::size_t k = 0; k < ListCount; ++k) {
        if (options.Lists[k])
            throw TUsageError(std::string(ListNames[k]) +
                              " does not apply to the historical key sheet " +
                              Quoted(*options.Sheet));
    }
    const auto key = settings.HistoricKey();
    THistoricMachine machine(key);
    return Stream(options, closed, machine, form);
}

THistoricLists HistoricLists(const TOptions& options) {
    const auto& l = options.Lists;
    return {l[ListRotors], l[ListRings], l[ListPositions], l[ListPlugboard],
            OwnMachineOption(options)};
}

int Run(TOptions options, const TStandardClosed& closed) {
    const auto form = options.Historic.Form();
    CheckTrace(options);
    if (const auto key = FamilyKeyOf(options.Historic, HistoricLists(options))) {
        TFamilyMachine machine(*key);
        return Stream(options, closed, machine, form);
    }
    CheckListValues(options);
    CheckWorkDir(options.WorkDir);
    auto kernel = options.WorkDir ? std::make_unique<TEnigmaKernel>(*options.WorkDir)
                                  : std::make_unique<TEnigmaKernel>();
    if (!kernel->WiringProblem.empty())
        std::cerr << "divodo encipher: warning: "
                  << WithQuotedPath(kernel->WiringProblem, SettingsFilePath(kernel->WorkDir))
                  << "; enciphering with the built-in wiring\n";
    TMachineSettings machine;
    if (options.Sheet)
        ApplySheet(*kernel, *options.Sheet, machine);
    if (machine.Model() != TMachineModel::Divodo)
        return StreamHistoricSheet(options, closed, machine, form);
    ApplyOptionLists(options, machine);
    machine.PushInto(*kernel);
    TKernelPresses presses(*kernel);
    return Stream(options, closed, presses, form);
}

} // namespace

int RunBatchEncipher(const std::vector<std::string>& args) {
    try {
        const auto closed = HoldStandardDescriptors();
        auto options = ParseOptions(args);
        if (options.Historic.ListMachines) {
            std::cout << MachineList();
            return 0;
        }
        if (options.Help) {
            std::cout << Usage << HistoricUsage << Purpose << OwnOptions << HistoricHelp()
                      << CommonOptions << HistoricExample;
            return 0;
        }
        return Run(std::move(options), closed);
    } catch (const TUsageError& e) {
        std::cerr << "divodo encipher: " << e.what() << "\n"
                  << "Try 'divodo encipher --help' for the usage.\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "divodo encipher: " << e.what() << '\n';
        return 2;
    }
}
