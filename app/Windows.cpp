#include "Windows.h"

#include "ErrorReport.h"
#include "ScreenPlace.h"
#include "Translation.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWindow>

void TWindows::Create(const std::string& workDir, const std::function<void(TfrmMain&)>& placed,
                      int language) {
    Machine = std::make_unique<TfrmMain>(workDir, language);
    KeepOnScreen(*Machine);
    if (placed)
        placed(*Machine);
    Machine->BuildUnderLid();
    const QRect frame = Machine->frameGeometry();
    const QRect client = Machine->geometry();
    Notes = std::make_unique<TfrmNotes>(
        frame, QMargins(client.left() - frame.left(), client.top() - frame.top(),
                        frame.right() - client.right(), frame.bottom() - client.bottom()));
    KeyCodes = std::make_unique<TfrmKeyCodes>(Machine->WorkDir(), Machine->frameGeometry(),
                                              Notes->frameGeometry().x());
    Path = std::make_unique<TfrmPath>(Machine->WorkDir(), Machine->frameGeometry(),
                                      Notes->frameGeometry().right() + 4);
    // Each stands where it asks to, as far as its screen has room for it.
    for (QWidget* companion :
         {static_cast<QWidget*>(Notes.get()), static_cast<QWidget*>(KeyCodes.get()),
          static_cast<QWidget*>(Path.get())})
        KeepOnScreen(*companion);
    Join();
    JoinPath();
}

void TWindows::Join() {
    TfrmMain* machine = Machine.get();
    TfrmNotes* notes = Notes.get();
    TfrmKeyCodes* keyCodes = KeyCodes.get();
    // Each connection lives as long as the window that receives it, and runs
    // through the error guard: no failure in a handler unwinds through Qt.
    ConnectGuarded(machine, &TfrmMain::lidOpened, notes, &QWidget::show);
    ConnectGuarded(machine, &TfrmMain::lidOpened, keyCodes, &QWidget::show);
    ConnectGuarded(machine, &TfrmMain::lidClosed, notes, &QWidget::hide);
    ConnectGuarded(machine, &TfrmMain::lidClosed, keyCodes, &QWidget::hide);
    ConnectGuarded(machine, &TfrmMain::chamberOpened, keyCodes, [keyCodes] {
        keyCodes->show();
        keyCodes->OpenPages();
    });
    ConnectGuarded(machine, &TfrmMain::chamberOpened, notes,
                   [notes] { notes->EnableAutoWriter(false); });
    ConnectGuarded(machine, &TfrmMain::chamberClosed, notes,
                   [notes] { notes->EnableAutoWriter(true); });
    ConnectGuarded(machine, &TfrmMain::letterLit, notes, [machine, notes](const QString& letter) {
        // A closed notebook opens again; the keys stay with the machine.
        if (notes->isHidden()) {
            notes->show();
            machine->activateWindow();
            machine->setFocus();
        }
        notes->AppendLetter(letter);
    });

    // Storing and applying key sheets: the codebook asks; a store is
    // StoreKeySheet, and the code field then shows the name the sheet was
    // stored under; the machine applies a sheet.
    ConnectGuarded(keyCodes, &TfrmKeyCodes::storeRequested, machine, [this] { StoreKeySheet(); });
    ConnectGuarded(keyCodes, &TfrmKeyCodes::keySheetStored, machine, &TfrmMain::ShowKeySheetName);
    ConnectGuarded(keyCodes, &TfrmKeyCodes::applyRequested, machine,
                   [machine](const QString& name, const TKeySheet& lists) {
                       machine->ApplyKeySheet(name, lists);
                   });

    ConnectGuarded(notes, &TfrmNotes::soundToggled, machine, [machine, notes] {
        machine->SetSoundOn(!machine->SoundOn());
        notes->ShowSound(machine->SoundOn());
    });
    // The run gets the message's only copy besides the notebook's own.
    ConnectGuarded(notes, &TfrmNotes::typeRequested, machine,
                   [machine, notes] { machine->AutoType(notes->Text()); });
    ConnectGuarded(machine, &TfrmMain::typingStarted, notes, &TfrmNotes::BeginTyping);
    ConnectGuarded(machine, &TfrmMain::letterTyped, notes, &TfrmNotes::TypeLetter);
    ConnectGuarded(machine, &TfrmMain::typingEnded, notes, &TfrmNotes::EndTyping);
    ConnectGuarded(notes, &TfrmNotes::languageToggled, machine,
                   [machine] { machine->SetLanguage(NextLanguage(machine->Language())); });
}

// The path window shows on the plate's click and stays until closed; the
// machine traces its presses only while the window shows. When the machine
// window closes, so does the path window, keeping its place.
void TWindows::JoinPath() {
    TfrmMain* machine = Machine.get();
    TfrmPath* path = Path.get();
    ConnectGuarded(machine, &TfrmMain::pathRequested, path, [path] {
        path->show();
        path->raise();
    });
    ConnectGuarded(path, &TfrmPath::visibilityChanged, machine, &TfrmMain::SetTracing);
    ConnectGuarded(machine, &TfrmMain::pressTraced, path, &TfrmPath::ShowPress);
    ConnectGuarded(machine, &TfrmMain::closing, path, &QWidget::close);
}

void TWindows::StoreKeySheet() {
    KeyCodes->WriteKeySheet(Machine->KeySheetName(), Machine->KeySheet());
}

void TWindows::Destroy() {
    Path.reset();
    KeyCodes.reset();
    Notes.reset();
    Machine.reset();
}

void TWindows::ShowOnScreen(QWidget& window) {
    window.show();
    QElapsedTimer waited;
    waited.start();
    // Clicks, keys and a close wait until the windows are complete.
    while (!window.windowHandle()->isExposed() && waited.elapsed() < 1000)
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 50);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
