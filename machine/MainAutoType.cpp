#include "main.h"

#include "EnigmaBtn.h"
#include "ErrorReport.h"
#include "Image.h"
#include "ImageList.h"

#include <QCoreApplication>

#include <utility>

namespace {

// a-z as capitals, then without the characters of code 32 or less at both
// ends; lead tells how many went at the front. In place: a message handed
// over is not copied.
QString TypingText(QString upper, qsizetype& lead) {
    for (QChar& c : upper) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    }
    qsizetype first = 0;
    qsizetype end = upper.size();
    while (first < end && upper.at(first).unicode() <= 32)
        ++first;
    while (end > first && upper.at(end - 1).unicode() <= 32)
        --end;
    lead = first;
    upper.truncate(end);
    return upper.remove(0, first);
}

} // namespace

void TfrmMain::connectAutoType() {
    ConnectGuarded(imgHalt, &TImage::clicked, this, [this] { imgHaltClick(); });
}

void TfrmMain::imgHaltClick() {
    HaltRequested = true;
}

void TfrmMain::ShowHalt(bool running) {
    imgHalt->SetPicture(imlHalt->Image(running ? 1 : 0));
    imgHalt->setToolTip(running ? HaltHint : QString());
    imgHalt->repaint();
}

void TfrmMain::AutoType(QString text) {
    // One run at a time: a second one would type over the first one's letters.
    if (Typing)
        return;
    Typing = true;
    HaltRequested = false;
    EnableKeyboard(false);
    ShowHalt(true);
    // However the run ends, even by an error, the halt button goes dark and
    // the keyboard comes back. The flags go first: a redraw that fails must
    // not leave the machine typing for ever, nor keep the other parts from
    // being restored.
    struct TRunEnd {
        TfrmMain* Window;
        ~TRunEnd() {
            Window->HaltRequested = false;
            Window->Typing = false;
            Guarded([this] { Window->ShowHalt(false); });
            Guarded([this] { Window->EnableKeyboard(true); });
            Guarded([this] { emit Window->typingEnded(); });
        }
    } runEnd{this};
    qsizetype lead = 0;
    QString work = TypingText(std::move(text), lead);
    emit typingStarted(work, lead);
    for (qsizetype i = 0; i < work.size(); ++i) {
        // Halt, sound, language and settings changes act here, between letters.
        QCoreApplication::processEvents();
        // A closed window has let its kernel go: no further letter.
        if (HaltRequested || !Kernel)
            break;
        const int k = KeyboardIndexOf(QString(work.at(i)));
        if (k == -999)
            continue;
        TEnigmaBtn* key = Keys.at(k).Button;
        key->Press();
        key->repaint();
        KeyClick(key, TPress::Typist);
        key->Release();
        key->repaint();
        const TKeyRecord& lamp = Lamps.at(LitLamp);
        lamp.Button->Release();
        lamp.Button->repaint();
        work[i] = lamp.Letter.at(0);
        emit letterTyped(i, lamp.Letter, work);
    }
}
