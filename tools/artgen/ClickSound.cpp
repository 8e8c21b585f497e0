#include "ClickSound.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

namespace {

const int Rate = 22050;
const int Samples = 4578;

// One struck part of the mechanism: a burst of noise that rings a few
// resonances and dies away.
struct TStrike {
    double Start;   // seconds
    double Level;   // relative loudness
    double Decay;   // seconds for the noise to fall by 1/e
    double Ring[2]; // resonant frequencies in Hz
    double RingDecay;
};

// A two-pole resonator fed by the noise burst.
class TResonator {
  public:
    TResonator(double frequency, double decay) {
        const double r = std::exp(-1.0 / (decay * Rate));
        A1 = 2.0 * r * std::cos(2.0 * std::numbers::pi * frequency / Rate);
        A2 = -r * r;
        Gain = 1.0 - r;
    }
    double Next(double x) {
        const double y = Gain * x + A1 * Y1 + A2 * Y2;
        Y2 = Y1;
        Y1 = y;
        return y;
    }

  private:
    double A1, A2, Gain, Y1 = 0, Y2 = 0;
};

std::vector<double> Synthesise() {
    const TStrike strikes[] = {
        {0.000, 1.00, 0.0016, {2900, 760}, 0.012}, // key lever hits its stop
        {0.004, 0.35, 0.0040, {1250, 420}, 0.020}, // key spring and frame
        {0.058, 0.55, 0.0022, {1900, 520}, 0.016}, // pawl steps the rotors
        {0.140, 0.12, 0.0030, {2300, 610}, 0.010}, // key comes back up
    };
    std::mt19937 generator(20261215u);
    std::vector<double> out(Samples, 0.0);
    for (const TStrike& s : strikes) {
        TResonator high(s.Ring[0], s.RingDecay);
        TResonator low(s.Ring[1], s.RingDecay * 1.6);
        double previous = 0.0;
        const int first = static_cast<int>(s.Start * Rate);
        for (int n = first; n < Samples; ++n) {
            const double t = double(n - first) / Rate;
            const double white = generator() / double(std::mt19937::max()) * 2.0 - 1.0;
            const double burst = white * std::exp(-t / s.Decay);
            // A first difference takes the dull rumble out of the noise.
            const double bright = burst - 0.85 * previous;
            previous = burst;
            out[n] += s.Level * (0.55 * bright + 6.0 * high.Next(burst) + 4.0 * low.Next(burst));
        }
    }
    // Peak near -3 dBFS, and a short fade so the sound ends in silence.
    const double peak =
        std::max(1e-9, *std::max_element(out.begin(), out.end(), [](double a, double b) {
                     return std::abs(a) < std::abs(b);
                 }));
    const double gain = std::pow(10.0, -3.0 / 20.0) / std::abs(peak);
    const int fade = Rate / 100;
    for (int n = 0; n < Samples; ++n) {
        const double tail = std::min(1.0, double(Samples - 1 - n) / fade);
        out[n] *= gain * tail;
    }
    return out;
}

void Put32(QByteArray& bytes, std::uint32_t v) {
    char b[4];
    qToLittleEndian(v, b);
    bytes.append(b, 4);
}

void Put16(QByteArray& bytes, std::uint16_t v) {
    char b[2];
    qToLittleEndian(v, b);
    bytes.append(b, 2);
}

} // namespace

QByteArray ClickWave() {
    const std::uint32_t dataBytes = Samples * 2;
    QByteArray wave;
    wave.append("RIFF");
    Put32(wave, 36 + dataBytes);
    wave.append("WAVEfmt ");
    Put32(wave, 16);
    Put16(wave, 1); // PCM
    Put16(wave, 1); // mono
    Put32(wave, Rate);
    Put32(wave, Rate * 2);
    Put16(wave, 2);
    Put16(wave, 16);
    wave.append("data");
    Put32(wave, dataBytes);
    for (double v : Synthesise())
        Put16(wave, static_cast<std::uint16_t>(
                        static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767))));
    return wave;
}
