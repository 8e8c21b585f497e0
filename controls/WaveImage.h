#pragma once
// The playable part of a WAVE file image: its PCM format and where its sample
// bytes lie. Parsing never reads beyond the bytes it is given; an image that
// is truncated, claims more bytes than it has, or is not 8- or 16-bit PCM in
// one or two channels comes out invalid and is not played.

#include <cstddef>
#include <cstdint>
#include <span>

class TWaveImage {
  public:
    static TWaveImage Parse(std::span<const std::byte> image);

    bool Valid() const { return IsValid; }
    int Channels() const { return ChannelCount; }
    int SampleRate() const { return Rate; }
    int BitsPerSample() const { return Bits; }
    // The sample bytes, cut to whole frames; empty when the image is invalid.
    std::size_t DataOffset() const { return Offset; }
    std::size_t DataSize() const { return Size; }
    std::size_t FrameCount() const;
    // Playing time of the samples in milliseconds, rounded up.
    std::int64_t DurationMs() const;

  private:
    bool IsValid = false;
    int ChannelCount = 0;
    int Rate = 0;
    int Bits = 0;
    std::size_t Offset = 0;
    std::size_t Size = 0;
};
