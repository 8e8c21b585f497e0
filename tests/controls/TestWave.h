#pragma once
// WAVE images for the tests: a canonical 44-byte header over given samples,
// the click's format by default, and small patching helpers.

#include <QByteArray>
#include <QtEndian>

#include <cmath>
#include <cstdint>

namespace TestWave {

struct TFormat {
    std::uint16_t Tag = 1;
    std::uint16_t Channels = 1;
    std::uint32_t Rate = 22050;
    std::uint16_t Bits = 16;
};

// Offsets of the canonical header's fields.
constexpr int RiffSizeAt = 4;
constexpr int TagAt = 20;
constexpr int ChannelsAt = 22;
constexpr int RateAt = 24;
constexpr int BlockAlignAt = 32;
constexpr int BitsAt = 34;
constexpr int DataSizeAt = 40;
constexpr int HeaderSize = 44;

inline void PutU32(QByteArray& bytes, int at, std::uint32_t value) {
    qToLittleEndian(value, bytes.data() + at);
}

inline void PutU16(QByteArray& bytes, int at, std::uint16_t value) {
    qToLittleEndian(value, bytes.data() + at);
}

inline QByteArray Patched32(QByteArray bytes, int at, std::uint32_t value) {
    PutU32(bytes, at, value);
    return bytes;
}

inline QByteArray Patched16(QByteArray bytes, int at, std::uint16_t value) {
    PutU16(bytes, at, value);
    return bytes;
}

inline QByteArray Make(const QByteArray& samples, const TFormat& format = {}) {
    QByteArray bytes(HeaderSize, '\0');
    const std::uint16_t blockAlign = static_cast<std::uint16_t>(format.Channels * format.Bits / 8);
    bytes.replace(0, 4, "RIFF");
    PutU32(bytes, RiffSizeAt, static_cast<std::uint32_t>(36 + samples.size()));
    bytes.replace(8, 8, "WAVEfmt ");
    PutU32(bytes, 16, 16);
    PutU16(bytes, TagAt, format.Tag);
    PutU16(bytes, ChannelsAt, format.Channels);
    PutU32(bytes, RateAt, format.Rate);
    PutU32(bytes, 28, format.Rate * blockAlign);
    PutU16(bytes, BlockAlignAt, blockAlign);
    PutU16(bytes, BitsAt, format.Bits);
    bytes.replace(36, 4, "data");
    PutU32(bytes, DataSizeAt, static_cast<std::uint32_t>(samples.size()));
    return bytes + samples;
}

// 16-bit mono samples: a 1 kHz tone at half scale that fades out towards
// its end, loud from the first sample on.
inline QByteArray Tone(int count, int rate = 22050) {
    QByteArray samples(count * 2, '\0');
    for (int i = 0; i < count; ++i) {
        const double fade = 1.0 - 0.5 * i / count;
        const double value = 16000.0 * fade * std::sin(2.0 * M_PI * 1000.0 * i / rate);
        PutU16(samples, i * 2, static_cast<std::uint16_t>(static_cast<std::int16_t>(value)));
    }
    return samples;
}

// The key click's format: 4,578 samples, 9,200 bytes in all.
inline QByteArray Click() {
    return Make(Tone(4578));
}

} // namespace TestWave
