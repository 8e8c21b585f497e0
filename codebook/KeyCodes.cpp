#include "KeyCodes.h"

#include "Image.h"
#include "ImageList.h"
#include "machine/main.h"
#include "notebook/Notes.h"

namespace {

constexpr int OpenWidth = 257;
constexpr int ClosedWidth = 125;
constexpr int BookHeight = 165;

TImage* MakePicture(QWidget* parent, const char* name, const QRect& geometry) {
    auto* picture = new TImage(parent);
    picture->setObjectName(QString::fromUtf8(name));
    picture->setGeometry(geometry);
    picture->SetStretch(true);
    picture->SetPicture(LoadAsset(QString::fromUtf8(name)));
    return picture;
}

} // namespace

TfrmKeyCodes::TfrmKeyCodes(TfrmMain* machine, TfrmNotes* notes)
    : QWidget(nullptr), Machine(machine), Notes(notes) {
    createWidgets();
    connectSignals();
    FormCreate();
}

void TfrmKeyCodes::createWidgets() {
    setObjectName(QStringLiteral("frmKeyCodes"));
    setWindowTitle(QStringLiteral("Koodikirja"));
    // Closing the machine window ends the program, whatever this one shows.
    setAttribute(Qt::WA_QuitOnClose, false);
    imgOpenPages = MakePicture(this, "imgOpenPages", {0, 0, OpenWidth, BookHeight});
    imgOpenPages->SetAcceptsDoubleClick(true);
    imgCover = MakePicture(this, "imgCover", {0, 0, ClosedWidth, BookHeight});
}

void TfrmKeyCodes::connectSignals() {
    connect(imgCover, &TImage::clicked, this, &TfrmKeyCodes::OpenPages);
    connect(imgOpenPages, &TImage::doubleClicked, this, &TfrmKeyCodes::ClosePages);
}

void TfrmKeyCodes::FormCreate() {
    const QRect machine = Machine->frameGeometry();
    move(Notes->frameGeometry().x(), machine.y() + machine.height() + 4);
    ClosePages();
}

void TfrmKeyCodes::OpenPages() {
    setFixedSize(OpenWidth, BookHeight);
    imgCover->hide();
    imgOpenPages->show();
}

void TfrmKeyCodes::ClosePages() {
    setFixedSize(ClosedWidth, BookHeight);
    imgOpenPages->hide();
    imgCover->show();
}

bool TfrmKeyCodes::PagesOpen() const {
    return imgOpenPages->isVisibleTo(this);
}
