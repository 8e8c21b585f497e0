#include "KeyCodes.h"

#include "ErrorReport.h"
#include "Image.h"
#include "ImageList.h"
#include "Language.h"

namespace {

constexpr int OpenWidth = 257;
constexpr int ClosedWidth = 125;
constexpr int BookHeight = 165;

} // namespace

TfrmKeyCodes::TfrmKeyCodes(const QRect& machineFrame, int left) : QWidget(nullptr) {
    createWidgets();
    connectSignals();
    FormCreate(machineFrame, left);
}

void TfrmKeyCodes::createWidgets() {
    setObjectName(QStringLiteral("frmKeyCodes"));
    // Closing the machine window ends the program, whatever this one shows.
    setAttribute(Qt::WA_QuitOnClose, false);
    const auto book = [this](const QString& name, int width) {
        return MakePicture(this, name, {0, 0, width, BookHeight}, LoadAsset(name));
    };
    imgOpenPages = book(QStringLiteral("imgOpenPages"), OpenWidth);
    imgCover = book(QStringLiteral("imgCover"), ClosedWidth);
    imgOpenPages->SetAcceptsDoubleClick(true);
    ApplyLanguage(*this, TTextWindow::Codebook, 0);
}

void TfrmKeyCodes::connectSignals() {
    ConnectGuarded(imgCover, &TImage::clicked, this, [this] { OpenPages(); });
    ConnectGuarded(imgOpenPages, &TImage::doubleClicked, this, [this] { ClosePages(); });
}

void TfrmKeyCodes::FormCreate(const QRect& machineFrame, int left) {
    move(left, machineFrame.y() + machineFrame.height() + 4);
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

void TfrmKeyCodes::SetLanguage(int language) {
    ApplyLanguage(*this, TTextWindow::Codebook, language);
    repaint();
}
