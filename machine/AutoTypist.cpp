#include "AutoTypist.h"

#include "ErrorReport.h"
#include "Image.h"
#include "ImageList.h"
#include "StrUtil.h"

#include <QMetaObject>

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

void TAutoTypist::SetHaltHint(const QString& hint) {
    HaltHint = hint;
    imgHalt->setAccessibleName(hint);
}

void TAutoTypist::imgHaltClick() {
    HaltRequested = true;
}

void TAutoTypist::ShowHalt(bool running) {
    imgHalt->SetPicture(imlHalt->Image(running ? 1 : 0));
    imgHalt->setToolTip(running ? HaltHint : QString());
    imgHalt->update();
}

void TAutoTypist::EndRun() {
    // The flags go first: a redraw that fails must not leave the machine
    // typing for ever, nor keep the other parts from being restored.
    HaltRequested = false;
    Typing = false;
    Work.clear();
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
    Next = 0;
    qsizetype lead = 0;
    Work = TypingText(std::move(text), lead);
    // A start that fails ends the run at once, as a letter that fails does;
    // a run with nothing to type ends before other events run.
    if (!Guarded([this, lead] { Begin(lead); }) || Work.isEmpty()) {
        EndRun();
        return;
    }
    QMetaObject::invokeMethod(this, &TAutoTypist::Step, Qt::QueuedConnection);
}

void TAutoTypist::Begin(qsizetype lead) {
    EnableKeyboard(false);
    ShowHalt(true);
    emit started(Work, lead);
}

void TAutoTypist::Step() {
    // Halt, sound, language and settings changes came in the event loop
    // before this step and act from this letter on.
    bool more = false;
    if (!HaltRequested)
        Guarded([this, &more] { more = TypeNext(); });
    // The last letter ends the run at once.
    if (!more || Next == Work.size()) {
        EndRun();
        return;
    }
    // Queued behind whatever the letter's signals queued: those run first.
    QMetaObject::invokeMethod(this, &TAutoTypist::Step, Qt::QueuedConnection);
}

bool TAutoTypist::TypeNext() {
    // A character that is no machine letter stays as it is.
    qsizetype place = -1;
    for (; Next < Work.size(); ++Next) {
        place = KeyboardOrder.indexOf(Work.at(Next));
        if (place >= 0)
            break;
    }
    if (Next == Work.size())
        return false;
    const std::optional<QString> lamp = PressKey(static_cast<int>(place));
    if (!lamp)
        return false;
    const qsizetype index = Next++;
    Work[index] = lamp->at(0);
    emit letterTyped(index, *lamp, Work);
    return true;
}
