// The machine's side of the path window: the plate that asks for it.

#include "main.h"

#include "ErrorReport.h"
#include "Image.h"
#include "ImageList.h"
#include "MachineCase.h"
#include "Panel.h"

namespace {

// Beside the halt plate, at the closed chamber's right edge.
constexpr QRect PlatePlace{287, 14, 20, 34};

} // namespace

void TfrmMain::createPathPlate() {
    TImage* plate = MakePicture(Case->pnlRotatorClosed, QStringLiteral("imgPath"), PlatePlace,
                                LoadAsset(QStringLiteral("imgPath")));
    plate->setCursor(Qt::PointingHandCursor);
    ConnectGuarded(plate, &TImage::clicked, this, [this] { emit pathRequested(); });
}
