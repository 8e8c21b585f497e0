#include "Notes.h"

#include "Image.h"
#include "ImageList.h"
#include "Panel.h"
#include "machine/main.h"

#include <QPlainTextEdit>

namespace {

constexpr QSize OuterSize{265, 397};
const QColor InfoTip(0xFF, 0xFF, 0xE1);

QPixmap Picture(const TImageList& list, int k) {
    return k >= 0 && k < list.Count() ? list.Image(k) : QPixmap();
}

TImage* MakePicture(QWidget* parent, const char* name, const QRect& geometry) {
    auto* picture = new TImage(parent);
    picture->setObjectName(QString::fromUtf8(name));
    picture->setGeometry(geometry);
    picture->SetStretch(true);
    return picture;
}

} // namespace

TfrmNotes::TfrmNotes(TfrmMain* machine) : QWidget(nullptr), Machine(machine) {
    createWidgets();
    connectSignals();
    FormCreate();
}

TfrmNotes::~TfrmNotes() = default;

void TfrmNotes::createWidgets() {
    setObjectName(QStringLiteral("frmNotes"));
    setWindowTitle(QStringLiteral("Muistikirja"));
    // Closing the machine window ends the program, whatever this one shows.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(OuterSize);
    imlHeader = std::make_unique<TImageList>(QStringLiteral("imlHeader"), QSize(250, 30));
    imlFooter = std::make_unique<TImageList>(QStringLiteral("imlFooter"), QSize(250, 50));
    imgFooter = MakePicture(this, "imgFooter", {2, 319, 250, 50});
    imgFooter->SetPicture(Picture(*imlFooter, 0));
    imgFooter->setToolTip(QString::fromUtf8("Äänekäs tai äänetön"));
    imgHeader = MakePicture(this, "imgHeader", {2, 2, 250, 30});
    imgHeader->SetPicture(Picture(*imlHeader, 0));
    imgHeader->setCursor(Qt::PointingHandCursor);
    imgHeader->setToolTip(QStringLiteral("Automaattikirjuri"));
    imgStamp = MakePicture(this, "imgStamp", {202, 319, 50, 50});
    imgStamp->SetPicture(LoadAsset(QStringLiteral("imgStamp")));
    imgStamp->setToolTip(QStringLiteral("Kieli (suomi tai saksa)"));
    mmoMessage = new QPlainTextEdit(this);
    mmoMessage->setObjectName(QStringLiteral("mmoMessage"));
    mmoMessage->setGeometry(2, 47, 250, 272);
    mmoMessage->setFrameShape(QFrame::NoFrame);
    mmoMessage->setToolTip(QStringLiteral("Viestialue"));
    Panel1 = new TPanel(this, InfoTip);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(2, 32, 250, 15);
}

void TfrmNotes::connectSignals() {
    connect(imgFooter, &TImage::clicked, this, &TfrmNotes::imgFooterClick);
    connect(imgStamp, &TImage::clicked, this, &TfrmNotes::imgStampClick);
}

void TfrmNotes::FormCreate() {
    setMaximumWidth(frameGeometry().width());
    const QRect machine = Machine->frameGeometry();
    move(machine.x() + machine.width() + 3, machine.y());
}

void TfrmNotes::EnableAutoWriter(bool enable) {
    imgHeader->setEnabled(enable);
    imgHeader->SetPicture(Picture(*imlHeader, enable ? 0 : 1));
    imgHeader->setCursor(enable ? Qt::PointingHandCursor : Qt::ForbiddenCursor);
    imgHeader->repaint();
    repaint();
}

void TfrmNotes::imgFooterClick() {
    Machine->SoundOn = !Machine->SoundOn;
    imgFooter->SetPicture(Picture(*imlFooter, Machine->SoundOn ? 0 : 1));
    imgFooter->repaint();
}

void TfrmNotes::imgStampClick() {
    Machine->SetLanguage(Machine->Language == 1 ? 0 : 1);
}
