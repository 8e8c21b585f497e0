// The machine's side of the path window: the plate that asks for it, and the
// traced press, which steps and enciphers through the cipher's own traced
// call and tells the path. Only a listener turns tracing on; without one a
// press takes the plain call.

#include "main.h"

#include "EnigmaKernel.h"
#include "ErrorReport.h"
#include "HistoricMachine.h"
#include "Image.h"
#include "ImageList.h"
#include "MachineCase.h"
#include "Panel.h"
#include "PressPath.h"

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

int TfrmMain::EncipherTraced(int letter) {
    const char key = static_cast<char>('A' + letter - 1);
    TPressPath path;
    if (Historic) {
        path = Historic->PressTraced(key);
        Settings.TakePositions(Historic->Positions());
    } else {
        path = Kernel->EncipherTraced(letter);
        Settings.TakePositions(*Kernel);
    }
    emit pressTraced(path, Settings);
    return path.Lamp - 'A' + 1;
}
