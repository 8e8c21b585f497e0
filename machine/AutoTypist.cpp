#include "AutoTypist.h"

#include "ErrorReport.h"
#include "Image.h"
#include "ImageList.h"
#include "StrUtil.h"

#include <QCoreApplication>

#include <string_view>
#include <utility>

namespace {

// The text a run types: a-z as capitals, without the characters of code 32
// or less at both ends; lead tells how many went at the front. Every other
// character stays as it is. In place: a text handed over whole is not copied.
QString TypingText(QString text, qsizetype& lead) {
    const std::u16string_view units(reinterpret_cast<const char16_t*>(text.utf16()),
                                    static_cast<std::size_t>(text.size()));
    const std::u16string_view kept = TrimView(units);
    lead = kept.data() - units.data();
    text.truncate(lead + static_cast<qsizetype>(kept.size()));
    text.remove(0, lead);
    for (QChar& c : text)
        c = QChar(UpperAscii(c.unicode()));
    return text;
}

} // namespace

TAutoTypist::TAutoTypist(QWidget* panel, const QString& keyboard, TPressKey press,
                         TEnableKeyboard enableKeyboard)
    : QObject(panel), KeyboardOrder(keyboard), PressKey(std::move(press)),
      EnableKeyboard(std::move(enableKeyboard)),
      imlHalt(std::make_unique<TImageList>(QStringLiteral("imlHalt"), QSize(30, 30))) {
    imgHalt = MakePicture(panel, QStringLiteral("imgHalt"), {253, 16, 30, 30}, imlHalt->Image(0));
    ConnectGuarded(imgHalt, &TImage::clicked, this, [this] { imgHaltClick(); });
}

TAutoTypist::~TAutoTypist() = default;

void TAutoTypist::imgHaltClick() {
    HaltRequested = true;
}

void TAutoTypist::ShowHalt(bool running) {
    imgHalt->SetPicture(imlHalt->Image(running ? 1 : 0));
    imgHalt->setToolTip(running ? HaltHint : QString());
    imgHalt->repaint();
}

void TAutoTypist::EndRun() {
    // The flags go first: a redraw that fails must not leave the machine
    // typing for ever, nor keep the other parts from being restored.
    HaltRequested = false;
    Typing = false;
    Guarded([this] { ShowHalt(false); });
    Guarded([this] { EnableKeyboard(true); });
    Guarded([this] { emit ended(); });
}

void TAutoTypist::Run(QString text) {
    // One run at a time: a second one would type over the first one's letters.
    if (Typing)
        return;
    Typing = true;
    HaltRequested = false;
    // However the run ends, even by an error, the halt plate goes dark and
    // the keyboard comes back.
    struct TRunEnd {
        TAutoTypist* Typist;
        ~TRunEnd() { Typist->EndRun(); }
    } runEnd{this};
    EnableKeyboard(false);
    ShowHalt(true);
    qsizetype lead = 0;
    QString work = TypingText(std::move(text), lead);
    emit started(work, lead);
    for (qsizetype i = 0; i < work.size(); ++i) {
        // Halt, sound, language and settings changes act here, between letters.
        QCoreApplication::processEvents();
        if (HaltRequested)
            break;
        const qsizetype place = KeyboardOrder.indexOf(work.at(i));
        if (place < 0)
            continue; // no machine letter: it stays as it is
        const std::optional<QString> lamp = PressKey(static_cast<int>(place));
        if (!lamp)
            break;
        work[i] = lamp->at(0);
        emit letterTyped(i, *lamp, work);
    }
}
