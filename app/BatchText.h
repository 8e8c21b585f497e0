#pragma once
// The batch mode's text rule: a-z read as A-Z, bytes 0..32 trimmed at both
// ends of the whole text, each letter A-Z replaced by its lamp letter, every
// other byte kept in place, and one newline at the end. The forms in which
// historical messages are written leave out every byte but the letters, and
// may set the letters in groups. The trace writes, instead of the text, the
// path of each letter's key press.

#include "PathTrace.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

class TPressTable;
class TSteppingMachine;

// A failure that ends the batch run with one line on stderr and status 2.
class TBatchError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A mistake in the command line itself: an unknown option, a malformed value
// or options that do not go together. The line names the argument at fault
// and points to --help.
class TUsageError : public TBatchError {
  public:
    using TBatchError::TBatchError;
};

// A value, a sheet name or a path as an error line shows it: in quotes, each
// byte a terminal would act on (control characters, bytes that are no UTF-8)
// as "?", and shortened: a value to its first 40 bytes, a path to its first
// and last 60, "..." marking what is left out.
std::string Quoted(std::string_view value);
std::string QuotedPath(std::string_view path);

struct TTextForm {
    static constexpr std::size_t GroupsPerLine = 10;

    bool LettersOnly = false; // every byte but the letters a-z, A-Z left out
    // Letters per group, groups apart by a blank and GroupsPerLine of them on
    // a line; 0 for no groups. Groups hold letters only.
    std::size_t Group = 0;
};

class TBatchText {
  public:
    using TSink = std::function<void(const char*, std::size_t)>;

    // Bytes of text run by single key presses before the press tables are
    // built: building them costs about as many presses as they hold cells,
    // so a shorter text is done sooner without them.
    static constexpr std::uint64_t DefaultTableAfter = std::uint64_t{1} << 19;

    TBatchText(TSteppingMachine& machine, TSink sink, std::uint64_t tableAfter = DefaultTableAfter,
               TTextForm form = {});
    TBatchText(const TBatchText&) = delete;
    TBatchText& operator=(const TBatchText&) = delete;
    ~TBatchText();

    // Changes the bytes in place and hands on all that is settled; blanks
    // wait until a later byte shows they are inside the text.
    void Feed(char* data, std::size_t size);
    // Hands on the closing newline; the waiting blanks are the trimmed end.
    void Finish();

  private:
    class TPendingBlanks;

    void Encipher(char* data, std::size_t size);
    void Emit(const char* data, std::size_t size);

    TSteppingMachine& Machine;
    TSink Sink;
    std::uint64_t TableAfter;
    TTextForm Form;
    std::size_t InGroup = 0;      // letters in the group written last
    std::size_t GroupsOnLine = 0; // groups before it on its line
    std::string Grouped;
    std::uint64_t Fed = 0;
    bool Started = false;
    std::unique_ptr<TPressTable> Table;
    std::unique_ptr<TPendingBlanks> Blanks;
};

// One line (PathTrace.h) and a newline for each letter of the text, a-z read
// as A-Z, each pressed directly on the machine; any other byte gives none.
std::string TraceLines(TSteppingMachine& machine, std::string_view text);

// The whole rule on a text in memory.
std::string BatchEncipherText(TSteppingMachine& machine, std::string text,
                              std::uint64_t tableAfter = TBatchText::DefaultTableAfter,
                              TTextForm form = {});
