#include "WaveImage.h"

#include <cstring>
#include <optional>

namespace {

constexpr std::size_t ChunkHeader = 8;
constexpr std::size_t RiffHeader = 12;
constexpr std::size_t PcmFormatSize = 16;
constexpr std::uint16_t PcmTag = 1;
constexpr std::uint32_t HighestRate = 384000;

std::uint32_t ReadU32(std::span<const std::byte> bytes, std::size_t at) {
    return std::to_integer<std::uint32_t>(bytes[at]) |
           std::to_integer<std::uint32_t>(bytes[at + 1]) << 8 |
           std::to_integer<std::uint32_t>(bytes[at + 2]) << 16 |
           std::to_integer<std::uint32_t>(bytes[at + 3]) << 24;
}

std::uint16_t ReadU16(std::span<const std::byte> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(std::to_integer<unsigned>(bytes[at]) |
                                      std::to_integer<unsigned>(bytes[at + 1]) << 8);
}

bool IsTag(std::span<const std::byte> bytes, std::size_t at, const char (&tag)[5]) {
    return std::memcmp(bytes.data() + at, tag, 4) == 0;
}

struct TChunk {
    std::size_t Offset; // of the chunk's body
    std::size_t Size;
};

// The first chunk with the tag inside the RIFF body; nullopt when it is
// missing or a chunk before it claims more bytes than there are.
std::optional<TChunk> FindChunk(std::span<const std::byte> body, const char (&tag)[5]) {
    std::size_t at = 0;
    while (body.size() - at >= ChunkHeader) {
        const std::size_t size = ReadU32(body, at + 4);
        const std::size_t start = at + ChunkHeader;
        if (size > body.size() - start)
            return std::nullopt;
        if (IsTag(body, at, tag))
            return TChunk{start, size};
        // Chunks are padded to an even length; a missing pad byte at the very
        // end is tolerated.
        at = start + size + (size % 2);
        if (at > body.size())
            return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

TWaveImage TWaveImage::Parse(std::span<const std::byte> image) {
    TWaveImage wave;
    if (image.size() < RiffHeader || !IsTag(image, 0, "RIFF") || !IsTag(image, 8, "WAVE"))
        return wave;
    const std::size_t riffSize = ReadU32(image, 4);
    if (riffSize < 4 || riffSize > image.size() - ChunkHeader)
        return wave;
    // Bytes after the RIFF chunk do not belong to the sound.
    const auto body = image.subspan(RiffHeader, riffSize - 4);

    const auto format = FindChunk(body, "fmt ");
    const auto data = FindChunk(body, "data");
    if (!format || !data || format->Size < PcmFormatSize)
        return wave;
    const std::uint16_t tag = ReadU16(body, format->Offset);
    const std::uint16_t channels = ReadU16(body, format->Offset + 2);
    const std::uint32_t rate = ReadU32(body, format->Offset + 4);
    const std::uint16_t blockAlign = ReadU16(body, format->Offset + 12);
    const std::uint16_t bits = ReadU16(body, format->Offset + 14);
    if (tag != PcmTag || channels < 1 || channels > 2 || (bits != 8 && bits != 16))
        return wave;
    if (rate == 0 || rate > HighestRate || blockAlign != channels * bits / 8)
        return wave;

    wave.IsValid = true;
    wave.ChannelCount = channels;
    wave.Rate = static_cast<int>(rate);
    wave.Bits = bits;
    wave.Offset = RiffHeader + data->Offset;
    wave.Size = data->Size - data->Size % blockAlign;
    return wave;
}

std::size_t TWaveImage::FrameCount() const {
    if (!IsValid)
        return 0;
    return Size / static_cast<std::size_t>(ChannelCount * Bits / 8);
}

std::int64_t TWaveImage::DurationMs() const {
    if (!IsValid)
        return 0;
    const auto frames = static_cast<std::int64_t>(FrameCount());
    return (frames * 1000 + Rate - 1) / Rate;
}
