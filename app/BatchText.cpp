#include "BatchText.h"

#include "AtomicFile.h"
#include "FileIo.h"
#include "PressTable.h"
#include "StrUtil.h"
#include "Utf8.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// The text with each character a terminal would act on (C0, DEL, C1) and
// each byte that starts no valid UTF-8 character shown as "?".
std::string Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        char32_t cp = 0;
        if (!NextCodePoint(text, pos, cp)) {
            out += '?';
            ++pos;
            continue;
        }
        const bool control = cp < 32 || (cp >= 127 && cp <= 0x9F);
        out.append(control ? std::string_view("?") : text.substr(start, pos - start));
    }
    return out;
}

// The start of the UTF-8 character that holds byte `at`.
std::size_t CharStart(std::string_view text, std::size_t at) {
    while (at > 0 && at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
        --at;
    return at;
}

std::string Shortened(std::string_view text, std::size_t head, std::size_t tail) {
    if (text.size() <= head + tail)
        return "'" + Printable(text) + "'";
    return "'" + Printable(text.substr(0, CharStart(text, head))) + "..." +
           Printable(text.substr(CharStart(text, text.size() - tail))) + "'";
}

} // namespace

std::string Quoted(std::string_view value) {
    return Shortened(value, 40, 0);
}

std::string QuotedPath(std::string_view path) {
    return Shortened(path, 60, 60);
}

// Blanks (codes 0..32) seen since the last other byte: they are inner blanks
// if another byte follows, and the trimmed end of the text otherwise. They
// are kept byte for byte, in memory up to a bound and beyond it in a scratch
// file in TMPDIR that has no name, so that memory stays flat whatever the
// input and nothing is left behind. A scratch file that cannot be made or
// written fails the run only when the blanks turn out to be inner ones: the
// trimmed end is dropped anyway.
class TBatchText::TPendingBlanks {
  public:
    TPendingBlanks() = default;
    TPendingBlanks(const TPendingBlanks&) = delete;
    TPendingBlanks& operator=(const TPendingBlanks&) = delete;

    void Add(const char* data, std::size_t size) {
        while (size > 0) {
            if (Held.size() == MemoryBound)
                SpillHeld();
            const auto part = std::min(size, MemoryBound - Held.size());
            Held.append(data, part);
            data += part;
            size -= part;
        }
    }

    void EmitTo(const TSink& sink) {
        if (Lost)
            Fail(*Lost);
        if (Spilled > 0)
            Replay(sink);
        if (!Held.empty())
            sink(Held.data(), Held.size());
        Held.clear();
    }

  private:
    static constexpr std::size_t MemoryBound = 64 << 10;

    static std::string Folder() {
        const char* dir = std::getenv("TMPDIR");
        return dir != nullptr && *dir != '\0' ? dir : "/tmp";
    }

    [[noreturn]] static void Fail(const std::string& cause) {
        throw TBatchError("cannot keep the blanks of the text in a temporary file in " +
                          QuotedPath(Folder()) + ": " + cause);
    }

    void SpillHeld() {
        if (!Lost)
            Lost = WriteSpill();
        Held.clear();
    }

    // Adds the held blanks to the scratch file; why that failed, or none.
    std::optional<std::string> WriteSpill() {
        try {
            if (!Spill.Valid())
                Spill.Reset(OpenScratchFile(Folder()));
            WriteAll(Spill.Get(), Held.data(), Held.size());
        } catch (const std::exception& e) {
            return e.what();
        }
        Spilled += Held.size();
        return std::nullopt;
    }

    void Replay(const TSink& sink) {
        std::vector<char> chunk(MemoryBound);
        for (std::uint64_t done = 0; done < Spilled;) {
            const ssize_t got =
                ReadAt(Spill.Get(), chunk.data(), chunk.size(), static_cast<off_t>(done));
            if (got <= 0)
                Fail(got < 0 ? std::strerror(errno) : "the file ended early");
            sink(chunk.data(), static_cast<std::size_t>(got));
            done += static_cast<std::uint64_t>(got);
        }
        // Written again from the start; the space goes back at once.
        if (lseek(Spill.Get(), 0, SEEK_SET) != 0 || ftruncate(Spill.Get(), 0) != 0)
            Fail(std::strerror(errno));
        Spilled = 0;
    }

    std::string Held;
    TFd Spill;
    std::uint64_t Spilled = 0;
    std::optional<std::string> Lost; // why blanks could not be kept; later ones are dropped
};

TBatchText::TBatchText(TSteppingMachine& machine, TSink sink, std::uint64_t tableAfter,
                       TTextForm form)
    : Machine(machine), Sink(std::move(sink)), TableAfter(tableAfter), Form(form),
      Blanks(std::make_unique<TPendingBlanks>()) {}

TBatchText::~TBatchText() = default;

void TBatchText::Encipher(char* data, std::size_t size) {
    if (!Table && Fed < TableAfter) {
        const auto direct =
            static_cast<std::size_t>(std::min<std::uint64_t>(size, TableAfter - Fed));
        EncipherBytes(Machine, data, direct);
        Fed += direct;
        data += direct;
        size -= direct;
        if (size == 0)
            return;
    }
    if (!Table && TPressTable::Fits(Machine))
        Table = std::make_unique<TPressTable>(Machine);
    if (Table)
        Table->Encipher(data, size);
    else
        EncipherBytes(Machine, data, size);
    Fed += size;
}

void TBatchText::Emit(const char* data, std::size_t size) {
    if (Form.Group == 0) {
        Sink(data, size);
        return;
    }
    Grouped.clear();
    for (std::size_t i = 0; i < size; ++i) {
        if (InGroup == Form.Group) {
            InGroup = 0;
            GroupsOnLine = GroupsOnLine + 1 == TTextForm::GroupsPerLine ? 0 : GroupsOnLine + 1;
            Grouped += GroupsOnLine == 0 ? '\n' : ' ';
        }
        Grouped += data[i];
        ++InGroup;
    }
    Sink(Grouped.data(), Grouped.size());
}

void TBatchText::Feed(char* data, std::size_t size) {
    if (Form.LettersOnly || Form.Group > 0)
        size = static_cast<std::size_t>(
            std::remove_if(data, data + size, [](char c) { return !IsAsciiLetter(c); }) - data);
    const auto* end = data + size;
    const auto* last = std::find_if_not(std::reverse_iterator(end),
                                        std::reverse_iterator<const char*>(data), IsBlank)
                           .base();
    if (last == data) {
        if (Started)
            Blanks->Add(data, size);
        return;
    }
    char* first = Started ? data : std::find_if_not(data, data + size, IsBlank);
    Started = true;
    Blanks->EmitTo(Sink);
    const auto settled = static_cast<std::size_t>(last - first);
    Encipher(first, settled);
    Emit(first, settled);
    Blanks->Add(last, static_cast<std::size_t>(end - last));
}

void TBatchText::Finish() {
    Sink("\n", 1);
}

std::string TraceLines(TSteppingMachine& machine, std::string_view text) {
    std::string lines;
    for (const char byte : text) {
        if (!IsAsciiLetter(byte))
            continue;
        const auto path = machine.PressTraced(UpperAscii(byte));
        lines += TraceLine(machine.WindowText(), machine.WheelNames(), path);
        lines += '\n';
    }
    return lines;
}

std::string BatchEncipherText(TSteppingMachine& machine, std::string text, std::uint64_t tableAfter,
                              TTextForm form) {
    std::string out;
    TBatchText run(
        machine, [&](const char* data, std::size_t size) { out.append(data, size); }, tableAfter,
        form);
    run.Feed(text.data(), text.size());
    run.Finish();
    return out;
}
