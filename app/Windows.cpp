#include "Windows.h"

void TWindows::Create(const std::function<void(TfrmMain&)>& placed) {
    Machine = std::make_unique<TfrmMain>();
    if (placed)
        placed(*Machine);
    Notes = std::make_unique<TfrmNotes>(Machine.get());
    KeyCodes = std::make_unique<TfrmKeyCodes>(Machine.get(), Notes.get());
    Machine->SetCompanions(Notes.get(), KeyCodes.get());
}

void TWindows::Destroy() {
    if (Machine)
        Machine->SetCompanions(nullptr, nullptr);
    KeyCodes.reset();
    Notes.reset();
    Machine.reset();
}
