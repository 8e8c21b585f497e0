#pragma once
// The key click: a short mechanical sound of a key going down and the rotors
// stepping, as a complete RIFF WAVE image (PCM, mono, 22,050 Hz, 16 bit,
// 4,578 samples). The same bytes every time.

#include <QByteArray>

QByteArray ClickWave();
