#include "main.h"

#include "EnigmaBtn.h"
#include "EnigmaKernel.h"
#include "ImageList.h"
#include "Panel.h"
#include "VirtualKey.h"
#include "WavePlay.h"
#include "notebook/Notes.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace {

constexpr int KeyWidth = 30;
constexpr int KeyHeight = 33;
constexpr int LampRowPitch = 34;

// The three rows of 9, 8 and 9 places; the middle row is shifted by half a key.
struct TRowLayout {
    int FirstPlace; // 1-based place in the keyboard order
    int Margin;
    int KeyTop;
};

constexpr TRowLayout RowLayouts[] = {{1, 20, 16}, {10, 35, 66}, {18, 20, 116}};

int RowOf(int place) {
    int row = 0;
    while (row + 1 < 3 && place >= RowLayouts[row + 1].FirstPlace)
        ++row;
    return row;
}

int LeftOf(int place) {
    const TRowLayout& layout = RowLayouts[RowOf(place)];
    return (place - layout.FirstPlace) * KeyWidth + layout.Margin;
}

QPixmap Picture(const TImageList& list, int k) {
    return k >= 0 && k < list.Count() ? list.Image(k) : QPixmap();
}

// The character whose code is the low byte of a virtual-key code.
QString LowByteChar(int key) {
    return QString(QChar(static_cast<char16_t>(key & 0xFF)));
}

} // namespace

void TfrmMain::BuildMachine() {
    pnlRotatorClosed->move(pnlRotatorClosed->x(), 0);
    pnlLampboard->resize(pnlLampboard->width(), 100);
    pnlLampboard->move(pnlLampboard->x(), pnlRotatorClosed->y() + pnlRotatorClosed->height());
    Keys.clear();
    Lamps.clear();
    Sockets.clear();
    SocketLabels.clear();
    Keys.reserve(KeyboardOrder.size());
    Lamps.reserve(KeyboardOrder.size());
    Sockets.reserve(KeyboardOrder.size());
    for (int place = 1; place <= KeyboardOrder.size(); ++place) {
        TKeyRecord key;
        key.Letter = KeyboardOrder.mid(place - 1, 1);
        key.LetterNumber = LetterNumberAt(KeyboardOrder, AlphabetOrder, place);
        key.AlphabetIndex = key.LetterNumber - 1;
        TKeyRecord lamp = key;
        BuildKey(key, place);
        Keys.push_back(key);
        BuildLamp(lamp, place);
        Lamps.push_back(lamp);
        BuildSocket(place);
    }
}

void TfrmMain::BuildKey(TKeyRecord& key, int place) {
    auto* button = new TEnigmaBtn(pnlKeyBoard);
    button->Tag = place - 1;
    button->setCursor(Qt::PointingHandCursor);
    button->setToolTip(QString::number(key.LetterNumber));
    button->setGeometry(LeftOf(place), RowLayouts[RowOf(place)].KeyTop, KeyWidth, KeyHeight);
    connect(button, &TImage::clicked, this, [this, button] { KeyClick(button); });
    button->SetGlyphDown(Picture(*imlKeysDown, key.AlphabetIndex));
    button->SetGlyphUp(Picture(*imlKeysUp, key.AlphabetIndex));
    button->Redraw();
    key.Button = button;
}

void TfrmMain::BuildLamp(TKeyRecord& lamp, int place) {
    auto* button = new TEnigmaBtn(pnlLampboard);
    button->Tag = place - 1;
    button->setGeometry(LeftOf(place), RowOf(place) * LampRowPitch, KeyWidth, KeyHeight);
    button->SetGlyphUp(Picture(*imlLampsOff, lamp.AlphabetIndex));
    button->SetGlyphDown(Picture(*imlLampsOn, lamp.AlphabetIndex));
    button->Redraw();
    // The mouse cannot light a lamp; the press lights and darkens it.
    button->SetEnabled(false);
    lamp.Button = button;
}

int TfrmMain::LetterNumberAt(const QString& keyboard, const QString& alphabet, int place) {
    return alphabet.indexOf(keyboard.at(place - 1)) + 1;
}

int TfrmMain::KeyboardIndexOf(const QString& text) const {
    QString upper = text;
    for (QChar& c : upper) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    qsizetype first = 0;
    qsizetype last = upper.size();
    while (first < last && upper.at(first).unicode() <= 32)
        ++first;
    while (last > first && upper.at(last - 1).unicode() <= 32)
        --last;
    if (first == last)
        return -999;
    const qsizetype index = KeyboardOrder.indexOf(upper.at(first));
    return index < 0 ? -999 : static_cast<int>(index);
}

void TfrmMain::KeyClick(TEnigmaBtn* sender) {
    if (!Kernel)
        return; // the window has closed and let its kernel go
    if (SettingsChanged)
        SyncKernel();
    const TKeyRecord& key = Keys.at(sender->Tag);
    const int n = Kernel->Encipher(key.LetterNumber);
    LitLamp = KeyboardIndexOf(AlphabetOrder.mid(n - 1, 1));
    ShowKernelPositions();
    const TKeyRecord& lamp = Lamps.at(LitLamp);
    lamp.Button->Press();
    lamp.Button->repaint();
    if (SoundOn)
        WavePlayer->Play();
    if (KeyFromKeyboard) {
        KeyFromKeyboard = false; // FormKeyUp darkens the lamp
    } else if (!pnlKeyBoard->isEnabled()) {
        return; // automatic typing darkens the lamp and writes the letter itself
    } else {
        lamp.Button->Release();
        lamp.Button->repaint();
    }
    AppendToNotebook(lamp.Letter);
}

void TfrmMain::AppendToNotebook(const QString& letter) {
    if (!frmNotes)
        return;
    if (frmNotes->isHidden()) {
        frmNotes->show();
        activateWindow();
        setFocus();
    }
    // At the end of the text, wherever the caret stands.
    QTextCursor end(frmNotes->mmoMessage->document());
    end.movePosition(QTextCursor::End);
    end.insertText(letter);
}

void TfrmMain::FormKeyDown(int key) {
    if (!pnlKeyBoard->isEnabled())
        return;
    const int i = KeyboardIndexOf(LowByteChar(key));
    if (i == -999) {
        PressedKey = -9;
        return;
    }
    PressedKey = i;
    TEnigmaBtn* button = Keys.at(i).Button;
    button->Press();
    button->repaint();
    EnableKeyboard(false);
    KeyFromKeyboard = true;
    KeyClick(button);
}

void TfrmMain::FormKeyUp(int key) {
    if (PressedKey == -9)
        return;
    const int i = KeyboardIndexOf(LowByteChar(key));
    if (i != PressedKey)
        return;
    Keys.at(i).Button->Release();
    Lamps.at(LitLamp).Button->Release();
    PressedKey = -9;
    EnableKeyboard(true);
}

void TfrmMain::keyPressEvent(QKeyEvent* event) {
    event->ignore();
    // A held key types one letter only.
    if (event->isAutoRepeat())
        return;
    FormKeyDown(VirtualKeyOf(event->key(), event->modifiers()));
}

void TfrmMain::keyReleaseEvent(QKeyEvent* event) {
    event->ignore();
    if (event->isAutoRepeat())
        return;
    FormKeyUp(VirtualKeyOf(event->key(), event->modifiers()));
}
