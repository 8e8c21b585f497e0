#include "Keyboard.h"

#include "EnigmaBtn.h"
#include "EnigmaKernel.h"
#include "ErrorReport.h"
#include "Grid.h"
#include "ImageList.h"
#include "StrUtil.h"
#include "VirtualKey.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QStyleHints>
#include <QTimerEvent>

#include <string>
#include <string_view>

namespace {

constexpr int KeyWidth = 30;
constexpr int KeyHeight = 33;
constexpr int LampRowPitch = 34;

// Top of the keys of each row, just below the row's strip.
constexpr int KeyTops[] = {16, 66, 116};

// The 1-based place in alphabet of the character at the 1-based place of keyboard.
int LetterNumberAt(const QString& keyboard, const QString& alphabet, int place) {
    return alphabet.indexOf(keyboard.at(place - 1)) + 1;
}

// The keyboard place of a character upper-cased; none for one that is no key.
std::optional<int> PlaceOfUnit(char16_t c) {
    static const std::string keyboard = TEnigmaKernel::GetKeyboard();
    if (c > 0x7F)
        return std::nullopt;
    const auto index = keyboard.find(static_cast<char>(UpperAscii(c)));
    if (index == std::string::npos)
        return std::nullopt;
    return static_cast<int>(index);
}

// The character whose code is the low byte of a virtual-key code.
char16_t LowByteChar(int key) {
    return static_cast<char16_t>(key & 0xFF);
}

// A key or lamp goes down or up, seen at once.
void Show(TEnigmaBtn* button, bool down) {
    if (down)
        button->Press();
    else
        button->Release();
    button->repaint();
}

// X11 repeats a held key as a key-up and a key-down stamped with one time,
// and the toolkit does not always mark them: a key-down of the key that came
// up at most RepeatGapMs before is a repeat. A fast typist strikes a letter
// twice with some 30 ms between release and press, so the gap stays well
// below that. A key that came up is shown released once the keyboard's
// repeat interval has passed without its repeat. A time of 0 is unknown and
// proves nothing.
constexpr quint64 RepeatGapMs = 5;

int RepeatIntervalMs() {
    const int rate = QGuiApplication::styleHints()->keyboardAutoRepeatRate();
    return rate > 0 ? (1000 + rate - 1) / rate : 40;
}

bool RepeatOf(int keyUp, quint64 keyUpTime, int key, quint64 time) {
    return key == keyUp && keyUpTime != 0 && time >= keyUpTime && time - keyUpTime <= RepeatGapMs;
}

} // namespace

TKeyboard::TKeyboard(QWidget* keyBoard, QWidget* lampBoard)
    : QObject(keyBoard), KeyBoard(keyBoard), LampBoard(lampBoard) {
    const QString keyboard = QString::fromStdString(TEnigmaKernel::GetKeyboard());
    const QString alphabet = QString::fromStdString(TEnigmaKernel::GetAlphabet());
    // The buttons copy their pictures.
    const QSize size(KeyWidth, KeyHeight);
    const TImageList keysUp(QStringLiteral("imlKeysUp"), size);
    const TImageList keysDown(QStringLiteral("imlKeysDown"), size);
    const TImageList lampsOff(QStringLiteral("imlLampsOff"), size);
    const TImageList lampsOn(QStringLiteral("imlLampsOn"), size);
    for (int place = 1; place <= static_cast<int>(Keys.size()); ++place) {
        TKeyRecord& key = Keys.at(place - 1);
        key.Letter = keyboard.mid(place - 1, 1);
        key.LetterNumber = LetterNumberAt(keyboard, alphabet, place);
        key.Button = BuildKey(key, place, keysUp, keysDown);
        Lamps.at(place - 1) = BuildLamp(key, place, lampsOff, lampsOn);
        LampPlaces.at(key.LetterNumber) = place - 1;
    }
}

TKeyboard::~TKeyboard() = default;

TEnigmaBtn* TKeyboard::BuildKey(const TKeyRecord& key, int place, const TImageList& up,
                                const TImageList& down) {
    auto* button = new TEnigmaBtn(KeyBoard);
    button->setObjectName(QStringLiteral("imgKey") + key.Letter);
    button->Tag = place - 1;
    button->setCursor(Qt::PointingHandCursor);
    button->setToolTip(QString::number(key.LetterNumber));
    button->setAccessibleName(key.Letter);
    button->setGeometry(GridLeft(place), KeyTops[GridPlace(place).Row], KeyWidth, KeyHeight);
    // The window's guard is on its handler of pressed.
    connect(button, &TImage::clicked, this,
            [this, button] { emit pressed(button->Tag, TPress::Mouse); });
    button->SetGlyphDown(down.Image(key.LetterNumber - 1));
    button->SetGlyphUp(up.Image(key.LetterNumber - 1));
    button->Redraw();
    return button;
}

TEnigmaBtn* TKeyboard::BuildLamp(const TKeyRecord& key, int place, const TImageList& off,
                                 const TImageList& on) {
    auto* button = new TEnigmaBtn(LampBoard);
    button->setObjectName(QStringLiteral("imgLamp") + key.Letter);
    button->setAccessibleName(key.Letter);
    button->Tag = place - 1;
    button->setGeometry(GridLeft(place), GridPlace(place).Row * LampRowPitch, KeyWidth, KeyHeight);
    button->SetGlyphUp(off.Image(key.LetterNumber - 1));
    button->SetGlyphDown(on.Image(key.LetterNumber - 1));
    button->Redraw();
    // The mouse cannot light a lamp; the press lights and darkens it.
    button->SetEnabled(false);
    return button;
}

std::optional<int> TKeyboard::PlaceOf(const QString& text) {
    // Only the first character counts.
    const std::u16string_view kept =
        TrimView(std::u16string_view(QStringView(text).utf16(), text.size()));
    if (kept.empty())
        return std::nullopt;
    return PlaceOfUnit(kept.front());
}

int TKeyboard::LetterNumber(int place) const {
    return Keys.at(Keys.at(place).Button->Tag).LetterNumber;
}

void TKeyboard::ShowKeyDown(int place) {
    FinishRelease();
    Show(Keys.at(place).Button, true);
}

void TKeyboard::ShowKeyUp(int place) {
    Show(Keys.at(place).Button, false);
}

void TKeyboard::LightLamp(int letterNumber) {
    // A key that came up darkens the lamp it lit first.
    FinishRelease();
    LitLamp = LampPlaces.at(letterNumber);
    Show(Lamps.at(LitLamp), true);
}

void TKeyboard::DarkenLamp() {
    Show(Lamps.at(LitLamp), false);
}

void TKeyboard::KeyDown(const QKeyEvent& event) {
    const int key = VirtualKeyOf(event.key(), event.modifiers());
    // A held key types one letter only.
    if (event.isAutoRepeat() || RepeatOf(LastKeyUp, LastKeyUpTime, key, event.timestamp())) {
        KeepHeld(key);
        return;
    }
    FormKeyDown(key);
}

void TKeyboard::KeyUp(const QKeyEvent& event) {
    if (event.isAutoRepeat())
        return;
    LastKeyUp = VirtualKeyOf(event.key(), event.modifiers());
    LastKeyUpTime = event.timestamp();
    FormKeyUp(LastKeyUp);
}

void TKeyboard::FormKeyDown(int key) {
    if (!KeyBoard->isEnabled())
        return;
    FinishRelease();
    PressedKey = PlaceOfUnit(LowByteChar(key));
    if (!PressedKey)
        return;
    ShowKeyDown(*PressedKey);
    emit held(true);
    emit pressed(*PressedKey, TPress::Keyboard);
}

void TKeyboard::FormKeyUp(int key) {
    if (!PressedKey || PlaceOfUnit(LowByteChar(key)) != PressedKey)
        return;
    // The keyboard takes presses again at once; the key and lamp go dark
    // once no auto-repeat has followed, so they do not flicker while the key
    // is held.
    ReleasedKey = PressedKey;
    ReleaseTimer.start(RepeatIntervalMs(), this);
    PressedKey.reset();
    emit held(false);
}

void TKeyboard::KeepHeld(int key) {
    const std::optional<int> place = PlaceOfUnit(LowByteChar(key));
    if (!place || place != ReleasedKey)
        return;
    if (!ReleaseTimer.isActive()) {
        // Shown released already: the repeat came late.
        for (TEnigmaBtn* button : {Keys.at(*place).Button, Lamps.at(LitLamp)})
            Show(button, true);
    }
    ReleaseTimer.stop();
    ReleasedKey.reset();
    PressedKey = place;
    emit held(true);
}

// At once: a press that follows lights its lamp and clicks before the
// window paints again.
void TKeyboard::ShowReleased() {
    ReleaseTimer.stop();
    for (TEnigmaBtn* button : {Keys.at(ReleasedKey.value()).Button, Lamps.at(LitLamp)})
        Show(button, false);
}

void TKeyboard::FinishRelease() {
    if (ReleaseTimer.isActive())
        ShowReleased();
    ReleasedKey.reset();
}

void TKeyboard::timerEvent(QTimerEvent* event) {
    if (event->timerId() != ReleaseTimer.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    Guarded([this] { ShowReleased(); });
}
