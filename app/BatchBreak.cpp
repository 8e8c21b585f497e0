/*
 * Carries a key search from its command-line arguments to the printed result. Arguments are first
 * gathered as raw text; Run then checks them and turns them into a request and a control block,
 * reads the ciphertext, and hands all of it to Break. A merge takes another path: it reads
 * candidate lines saved by earlier runs and ranks them without searching. Results go to standard
 * output, while progress and messages go to standard error, so the output can be piped. Faults
 * travel as exceptions up to RunBatchBreak, which turns them into exit status 2; status 1 comes
 * only from NothingFound.
 */
#include "BatchBreak.h"

#include "BatchText.h"
#include "Break.h"
#include "CommandLine.h"
#include "FileIo.h"
#include "StrUtil.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <mutex>
#include <optional>
#include <thread>

namespace {

// The defaults named in this text are set elsewhere, the seed in Run and the machine in
// ReadKnowns, so a change there needs one here too.
constexpr const char* Usage =
    "usage: divodo break [--machine enigma-i|m3|m4] [--reflector NAME] [--rotors NAMES]\n"
    "                    [--rings LETTERS] [--positions LETTERS] [--plugboard PAIRS]\n"
    "                    [--crib TEXT [--crib-at N]] [--threads N] [--time-limit SECONDS]\n"
    "                    [--seed N] [--progress] [--shard I/N] [--candidates K]\n"
    "                    [--input FILE]\n"
    "       divodo break --merge FILE... [--candidates K] [--crib TEXT] [--input FILE]\n"
    "\n"
    "Finds the key of a message enciphered on a historical machine from its\n"
    "ciphertext (the letters of standard input or FILE; nothing else is read).\n"
    "The key parts given are taken as known, in the notation of divodo encipher;\n"
    "the rest is searched. With --crib, plaintext guessed for part of the message\n"
    "(at letter N, counting from 0, or at every place it fits), a Bombe searches\n"
    "the wheel orders and positions; the rings, positions and plugboard then\n"
    "follow. Without a crib, rotors, rings and positions known leave the plugboard\n"
    "to find; otherwise the wheel orders, positions, rings and plugs are searched\n"
    "from the ciphertext alone, which needs some 250 letters or more.\n"
    "\n"
    "Prints the key as divodo encipher options on line 1 and the plaintext on\n"
    "line 2, and exits 0; exits 1 when no key reads as German (within the time\n"
    "limit), 2 on a usage or input error.\n"
    "  --threads N       searching threads (default: one per core)\n"
    "  --time-limit S    stop after S seconds with the best key so far\n"
    "  --seed N          the seed of the random restarts (default 1); a search\n"
    "                    run to its end gives the same key on any number of threads\n"
    "  --progress        progress on standard error (the default on a terminal)\n"
    "  --shard I/N       search only part I (1..N) of N equal parts of the keys\n"
    "  --candidates K    print the K best keys as lines 'score<TAB>options'\n"
    "  --merge FILE...   the best of such lines from several shards: the result of\n"
    "                    the unsplit search (with --candidates, its K best lines);\n"
    "                    --crib says that the search had a crib\n"
    "\n"
    "Example: the message of the Enigma I key instructions of 1930, with its first\n"
    "words as the crib:\n"
    "  echo GCDSEAHUGWTQGRKVLFGXUCALXVYMIGMMNMFDXTGNVHVRMMEVOUYFZSLRHDRRXFJWCFHUHMUNZEF\n"
    "  RDISIKBGPMYVXUZ | divodo break --rotors II,I,III --reflector A --crib FEINDLIQEINFANTERIE\n";

// The options as typed. An empty optional means the option was not given, which differs from an
// empty value: an empty --plugboard is a known board without cables, a missing one is left to the
// search. Values are not checked here but where they are used.
struct TOptions {
    std::optional<std::string> Machine, Reflector, Rotors, Rings, Positions, Plugboard, Crib,
        CribAt, Threads, TimeLimit, Seed, Shard, Candidates, Input;
    bool Progress = false, Help = false, Merge = false;
    std::vector<std::string> MergeFiles;

    // Finds where the value of an option belongs, or nullptr for a name that takes no value or is
    // unknown. The pointer leads into this object, so it holds only while the object stays in
    // place.
    std::optional<std::string>* Slot(std::string_view name) {
        const std::pair<const char*, std::optional<std::string>*> slots[] = {
            {"--machine", &Machine},
            {"--reflector", &Reflector},
            {"--rotors", &Rotors},
            {"--rings", &Rings},
            {"--positions", &Positions},
            {"--plugboard", &Plugboard},
            {"--crib", &Crib},
            {"--crib-at", &CribAt},
            {"--threads", &Threads},
            {"--time-limit", &TimeLimit},
            {"--seed", &Seed},
            {"--shard", &Shard},
            {"--candidates", &Candidates},
            {"--input", &Input}};
        for (const auto& [slotName, slot] : slots) {
            if (name == slotName)
                return slot;
        }
        return nullptr;
    }
};

// Handles the argument at `at`. When an option's value is the next argument, TakeOptionValue moves
// `at` on to it, so that the loop in ParseOptions does not read the value as an argument of its
// own.
void TakeArgument(const std::vector<std::string>& args, std::size_t& at, TOptions& options) {
    const std::string arg = args[at];
    const std::string name(OptionName(arg));
    // File names count only once --merge has been seen: in "--merge a --candidates 5 b" both a and
    // b are files, since 5 is taken as a value, but "a --merge" fails on a as an unexpected
    // argument.
    if (options.Merge && !arg.starts_with("-")) {
        options.MergeFiles.push_back(arg);
        return;
    }
    bool* flag = name == "--help" || name == "-h" ? &options.Help
                 : name == "--progress"           ? &options.Progress
                 : name == "--merge"              ? &options.Merge
                                                  : nullptr;
    if (flag != nullptr) {
        // The two differ when a value is attached, as in "--progress=yes".
        if (arg != name)
            throw TUsageError(name + " takes no value");
        *flag = true;
        return;
    }
    auto* slot = options.Slot(name);
    if (slot == nullptr)
        throw TUsageError(arg.starts_with("-") ? "unknown option " + Quoted(name)
                                               : "unexpected argument " + Quoted(arg));
    // Checked before the value is taken, since a second one would overwrite the first.
    if (slot->has_value())
        throw TUsageError(name + " is given twice");
    *slot = TakeOptionValue(args, at);
    if (!*slot)
        throw TUsageError(name + " needs a value");
}

TOptions ParseOptions(const std::vector<std::string>& args) {
    TOptions options;
    for (std::size_t i = 0; i < args.size(); ++i)
        TakeArgument(args, i, options);
    // Checked after the loop because the files may stand anywhere behind --merge. With --help the
    // check is dropped, so "--merge --help" still shows the usage.
    if (options.Merge && options.MergeFiles.empty() && !options.Help)
        throw TUsageError("--merge needs the files to merge");
    return options;
}

// Reads a decimal number from `least` to `most`. A missing option gives `otherwise`, which is not
// held against the range, so callers can pass a value outside it to mean "not given".
std::uint64_t Number(const std::optional<std::string>& value, const char* name, std::uint64_t least,
                     std::uint64_t most, std::uint64_t otherwise) {
    if (!value)
        return otherwise;
    const auto digits = value->find_first_not_of("0123456789") == std::string::npos;
    // The order of the tests matters: std::stoull runs only on one to twelve digits, where it can
    // neither throw nor overflow. The empty text needs its own test because it contains no
    // character that is not a digit.
    if (!digits || value->empty() || value->size() > 12 || std::stoull(*value) < least ||
        std::stoull(*value) > most)
        throw TUsageError(std::string(name) + " " + Quoted(*value) + ": expected a number " +
                          std::to_string(least) + "-" + std::to_string(most));
    return std::stoull(*value);
}

TShard ShardOf(const std::optional<std::string>& value) {
    if (!value)
        return {};
    const auto slash = value->find('/');
    const auto bad = [&] {
        return TUsageError("--shard " + Quoted(*value) + ": expected I/N with 1 <= I <= N");
    };
    if (slash == std::string::npos)
        throw bad();
    const std::optional<std::string> index = value->substr(0, slash);
    const std::optional<std::string> count = value->substr(slash + 1);
    try {
        // N is read first because it is the upper limit for I. Only the first slash splits the
        // text, so "1/2/3" leaves "2/3" as the count and fails as no number.
        const auto n = Number(count, "--shard", 1, 4096, 1);
        const auto i = Number(index, "--shard", 1, n, 1);
        return {static_cast<unsigned>(i - 1), static_cast<unsigned>(n)};
    } catch (const TUsageError&) {
        // Number would quote only the half it was given; this message shows the whole value
        // instead.
        throw bad();
    }
}

// Reads a whole file, or standard input when there is no path, into memory. ReadCandidates uses it
// for the files of a merge as well.
std::string ReadInput(const std::optional<std::string>& path) {
    TFd owned;
    int fd = STDIN_FILENO;
    const std::string name = path ? QuotedPath(*path) : "standard input";
    if (path) {
        // Only a descriptor opened here goes into `owned`; standard input is read through `fd`
        // alone.
        owned.Reset(open(path->c_str(), O_RDONLY | O_CLOEXEC));
        if (!owned.Valid())
            throw TBatchError("cannot read " + name + ": " + std::strerror(errno));
        fd = owned.Get();
    }
    std::string text;
    char buffer[1 << 16];
    for (;;) {
        const auto got = ReadSome(fd, buffer, sizeof buffer);
        if (got < 0)
            throw TBatchError("cannot read " + name + ": " + std::strerror(errno));
        if (got == 0)
            return text;
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

// An input without a single letter is an error here, so the callers always get at least one letter
// code.
std::vector<std::uint8_t> Ciphertext(const TOptions& options) {
    auto letters = LetterCodes(ReadInput(options.Input));
    if (letters.empty())
        throw TBatchError("no letters in " +
                          (options.Input ? QuotedPath(*options.Input) : "standard input"));
    return letters;
}

// Each key part given is read by the kernel's own reader, the other parts
// filled in with ones that read, so that a fault names its option.
TKnowns ReadKnowns(const TOptions& o) {
    const std::string machine = o.Machine.value_or("enigma-i");
    const auto model = HistoricModelNamed(machine);
    if (!model)
        throw TBatchError("--machine " + Quoted(machine) + ": expected enigma-i, m3 or m4");
    // The fillers have to suit the model: a machine with a Greek wheel takes four rotor names, the
    // others three.
    const bool greek = ModelInfo(*model).Greek;
    THistoricKeyText text{
        machine,
        o.Rotors.value_or(greek ? "beta,I,II,III" : "I,II,III"),
        o.Reflector.value_or(BatchReflectorName(ModelInfo(*model).DefaultReflector)),
        o.Rings.value_or(""),
        o.Positions.value_or(""),
        o.Plugboard.value_or("")};
    THistoricKey key;
    try {
        key = ReadHistoricKey(text);
    } catch (const THistoricKeyError& e) {
        // Both tables are indexed by e.Part, so their order has to follow the order of its values.
        static const char* const names[] = {"--machine", "--rotors",    "--reflector",
                                            "--rings",   "--positions", "--plugboard"};
        const std::string* values[] = {&text.Machine, &text.Rotors,    &text.Reflector,
                                       &text.Rings,   &text.Positions, &text.Plugboard};
        const auto part = static_cast<std::size_t>(e.Part);
        throw TBatchError(std::string(names[part]) + " " + Quoted(*values[part]) + ": " + e.what());
    }
    // Only the parts the user gave are copied. With --rotors alone, the filler reflector, rings
    // and positions served the reader but stay unset here, which leaves them to be searched.
    TKnowns known;
    known.Model = *model;
    if (o.Reflector)
        known.Reflector = key.Reflector;
    if (o.Rotors)
        known.Rotors = key.Rotors;
    if (o.Rings)
        known.Rings = key.Rings;
    if (o.Positions)
        known.Positions = key.Positions;
    if (o.Plugboard) {
        known.Plugs.emplace();
        std::copy(key.Plugs.begin(), key.Plugs.end(), known.Plugs->begin());
    }
    return known;
}

// Progress on standard error, rewritten in place on a terminal.
class TProgressLine {
  public:
    explicit TProgressLine(bool shown) : Shown(shown), Terminal(isatty(STDERR_FILENO) == 1) {}

    // On a terminal the carriage return goes back to the start of the line, and the three trailing
    // blanks cover what a slightly longer earlier text left behind. Elsewhere each report gets a
    // line of its own.
    void Show(const TProgress& p) {
        if (!Shown)
            return;
        std::fprintf(stderr, "%sdivodo break: %llu/%llu parts searched, %.0f keys/s%s",
                     Terminal ? "\r" : "", static_cast<unsigned long long>(p.Done),
                     static_cast<unsigned long long>(p.Total), p.KeysPerSecond,
                     Terminal ? "   " : "\n");
        Written = true;
    }
    // Moves off the line that Show keeps rewriting, so that later output does not run into it.
    // Nothing is printed if no progress was shown.
    void End() const {
        if (Shown && Terminal && Written)
            std::fputc('\n', stderr);
    }

  private:
    bool Shown, Terminal, Written = false;
};

// Sets the cancel flag when the time is up, unless stopped first.
class TTimeLimit {
  public:
    // Without a limit no thread is started. `cancel` is held by reference and has to outlive this
    // object; Run declares it first, so it is destroyed last.
    TTimeLimit(std::atomic<bool>& cancel, std::optional<double> seconds) {
        if (!seconds)
            return;
        Watch = std::thread([this, &cancel, seconds] {
            std::unique_lock lock(Lock);
            // wait_for returns the value of the predicate, so false means the time ran out with
            // Done still unset. The predicate also keeps a spurious wakeup from ending the wait
            // early.
            if (!Stopped.wait_for(lock, std::chrono::duration<double>(*seconds),
                                  [this] { return Done; })) {
                cancel = true;
                TimedOut = true;
            }
        });
    }
    // Ends the wait at once when the search finishes early, then joins the thread; destroying a
    // std::thread that is still joinable would terminate the program.
    ~TTimeLimit() {
        {
            // Done changes under the lock so that the change cannot fall between the thread's test
            // of it and its going to sleep, where the notification would be lost.
            std::lock_guard lock(Lock);
            Done = true;
        }
        Stopped.notify_all();
        if (Watch.joinable())
            Watch.join();
    }
    bool Expired() {
        std::lock_guard lock(Lock);
        return TimedOut;
    }

  private:
    std::mutex Lock;
    std::condition_variable Stopped;
    bool Done = false, TimedOut = false;
    std::thread Watch;
};

// The line format here is the one ReadCandidates parses, so the two have to change together.
void PrintCandidates(const std::vector<TCandidate>& best) {
    for (const auto& candidate : best)
        std::cout << candidate.Score << '\t' << candidate.Options << '\n';
}

int PrintKey(const TCandidate& best, const std::vector<std::uint8_t>& cipher) {
    std::cout << best.Options << '\n' << LetterText(Decipher(best.Key, cipher)) << '\n';
    return 0;
}

int NothingFound(const std::string& why) {
    std::cerr << "divodo break: " << why << '\n';
    return 1;
}

// Reads back the lines of one shard and keeps its `keep` best. That is enough for the merge: a key
// among the K best of all files is also among the K best of its own file.
std::vector<TCandidate> ReadCandidates(const std::string& path, std::size_t keep) {
    TTopList best(keep);
    const auto text = ReadInput(path);
    std::size_t start = 0, number = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        // A last line without a newline runs to the end of the text; `start` then lands past the
        // end and the loop stops.
        end = end == std::string::npos ? text.size() : end;
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        // Blank lines are counted too, so the number in an error message is the line's place in
        // the file.
        ++number;
        if (TrimView(line).empty())
            continue;
        const auto tab = line.find('\t');
        TCandidate candidate;
        std::optional<THistoricKey> key;
        // The tab must have 1 to 19 characters before it. A line that fails this or a later test
        // leaves `key` empty and is refused below, so one bad line stops the whole merge.
        if (tab != std::string::npos && tab > 0 && tab < 20) {
            const auto score = line.substr(0, tab);
            const bool numeric = score.find_first_not_of("-0123456789") == std::string::npos;
            key = numeric ? KeyFromOptions(std::string_view(line).substr(tab + 1)) : std::nullopt;
            if (key)
                candidate.Score = std::stoll(score);
        }
        if (!key)
            throw TBatchError(QuotedPath(path) + " line " + std::to_string(number) +
                              ": expected 'score<TAB>options' as --candidates writes it");
        candidate.Key = *key;
        candidate.Options = line.substr(tab + 1);
        best.Offer(std::move(candidate));
    }
    return best.Best();
}

int Merge(const TOptions& options) {
    // Without --candidates one key is enough, as only the best is printed.
    const auto keep = Number(options.Candidates, "--candidates", 1, 100000, 1);
    TTopList best(keep);
    for (const auto& path : options.MergeFiles) {
        for (auto& candidate : ReadCandidates(path, keep))
            best.Offer(std::move(candidate));
    }
    // A list of candidates needs no ciphertext, so standard input is not read in this case.
    if (options.Candidates) {
        PrintCandidates(best.Best());
        return best.Best().empty() ? NothingFound("no keys in the files merged") : 0;
    }
    const auto cipher = Ciphertext(options);
    // The lines do not say which attack found them, so the presence of --crib picks the level that
    // Run takes from the attack. The crib's text is not used.
    const auto level = options.Crib ? TGermanLevel::Crib : TGermanLevel::Climbed;
    // The test for an empty list has to come first, since front() needs an element.
    if (best.Best().empty() || !ReadsAsGerman(best.Best().front(), cipher.size(), level))
        return NothingFound("no key merged reads as German");
    return PrintKey(best.Best().front(), cipher);
}

// Checks the options, then searches. All options are checked before the ciphertext is read, so a
// usage error shows without waiting for standard input.
int Run(const TOptions& options) {
    if (options.Merge)
        return Merge(options);
    TBreakRequest request;
    request.Known = ReadKnowns(options);
    if (options.Crib) {
        request.Crib = LetterCodes(*options.Crib);
        if (request.Crib.empty())
            throw TUsageError("--crib " + Quoted(*options.Crib) + ": no letters");
    }
    if (options.CribAt)
        request.CribAt = static_cast<int>(Number(options.CribAt, "--crib-at", 0, 1000000, 0));
    std::atomic<bool> cancel{false};
    TSearchControl control;
    // The 0 reaches the search only when the option is missing; a typed "--threads 0" is refused.
    control.Threads = static_cast<unsigned>(Number(options.Threads, "--threads", 1, 1024, 0));
    control.Seed = Number(options.Seed, "--seed", 0, 999999999999, 1);
    control.Shard = ShardOf(options.Shard);
    control.Keep = Number(options.Candidates, "--candidates", 1, 100000, 1);
    control.Cancel = &cancel;
    std::optional<double> limit;
    if (options.TimeLimit)
        limit = static_cast<double>(Number(options.TimeLimit, "--time-limit", 1, 10000000, 0));
    TAttackKind attack{};
    try {
        // A combination of known parts that no attack fits is reported as a usage error, which
        // adds the hint to --help. The kind is needed again below to judge the result.
        attack = AttackFor(request);
    } catch (const TBreakError& e) {
        throw TUsageError(e.what());
    }
    request.Ciphertext = Ciphertext(options);
    TProgressLine progress(options.Progress || isatty(STDERR_FILENO) == 1);
    control.Progress = [&progress](const TProgress& p) { progress.Show(p); };
    // Started only now, so the time spent reading the input does not count towards the limit.
    TTimeLimit timer(cancel, limit);
    const auto result = Break(request, control);
    // Comes before any result is printed, so that on a terminal the result starts on a fresh line.
    progress.End();
    // Candidates are printed without asking whether they read as German: a shard may hold only
    // weak keys, and the judgement is left to the merge.
    if (options.Candidates) {
        PrintCandidates(result.Best);
        return result.Best.empty() ? NothingFound("no key found") : 0;
    }
    // A search that was stopped by the time limit is judged like a finished one, so a key good
    // enough by then is still printed with status 0.
    const bool german =
        !result.Best.empty() &&
        ReadsAsGerman(result.Best.front(), request.Ciphertext.size(), LevelOf(attack));
    if (german)
        return PrintKey(result.Best.front(), request.Ciphertext);
    return NothingFound(timer.Expired() ? "no key found within the time limit"
                                        : "no key found: no key's text reads as German");
}

} // namespace

int RunBatchBreak(const std::vector<std::string>& args) {
    try {
        // Runs before any file is opened, so that an input file cannot be given the number of a
        // standard descriptor the process was started without.
        HoldStandardDescriptors();
        const auto options = ParseOptions(args);
        // Parsing is complete by now, so a faulty option next to --help is still reported as an
        // error.
        if (options.Help) {
            std::cout << Usage;
            return 0;
        }
        return Run(options);
    } catch (const TUsageError& e) {
        std::cerr << "divodo break: " << e.what() << "\n"
                  << "Try 'divodo break --help' for the usage.\n";
        return 2;
    } catch (const TBreakError& e) {
        std::cerr << "divodo break: " << e.what() << '\n';
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "divodo break: " << e.what() << '\n';
        return 2;
    }
}
