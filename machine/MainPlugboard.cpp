// The plugboard: 26 sockets under the flap, joined in pairs by cables drawn
// from small picture pieces. A click only changes the socket records and marks
// the settings as changed; SyncKernel copies the pairs into the kernel later.

#include "main.h"

#include "Grid.h"
#include "Image.h"
#include "ImageList.h"
#include "MachineSettings.h"
#include "Panel.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// The sockets stand in the keyboard's grid, a row every 60 pixels.
constexpr int RowPitch = 60;
constexpr int LabelTop = 2;
constexpr int SocketTop = 12;
constexpr int SocketHeight = 40;
// A 6-pixel cable centred under a 24-pixel socket starts 9 pixels in.
constexpr int CableInset = 9;
constexpr int Thickness = 6;
// The sideways step that takes a top-to-bottom cable past the middle row,
// made in the room left between the drop and the bottom row's sockets.
constexpr int JogWidth = 12;
constexpr int JogRoom = 16;

struct TWireTemplate {
    TImage* TfrmMain::*Member;
    const char* Name;
    int Width;
    int Height;
};

const TWireTemplate WireTemplates[] = {
    {&TfrmMain::imgWireVer, "imgWireVer", Thickness, 30},
    {&TfrmMain::imgWireHor, "imgWireHor", 30, Thickness},
    {&TfrmMain::imgWireL, "imgWireL", Thickness, Thickness},
    {&TfrmMain::imgWireR, "imgWireR", Thickness, Thickness},
    {&TfrmMain::imgWireLD, "imgWireLD", Thickness, Thickness},
    {&TfrmMain::imgWireRD, "imgWireRD", Thickness, Thickness},
};

int Bottom(const TSocketRecord& socket) {
    return socket.Picture->y() + SocketHeight;
}

int CableX(const TSocketRecord& socket) {
    return socket.Picture->x() + CableInset;
}

} // namespace

void TfrmMain::CreatePlugboardParts() {
    for (const TWireTemplate& wire : WireTemplates) {
        const QString name = QString::fromLatin1(wire.Name);
        TImage* picture =
            MakePicture(pnlPlugboard, name, QRect(0, 0, wire.Width, wire.Height), LoadAsset(name));
        picture->hide();
        this->*wire.Member = picture;
    }
}

void TfrmMain::BuildSocket(int place) {
    const TGridPlace grid = GridPlace(place);
    const int left = GridLeft(place);
    const int top = RowPitch * grid.Row;

    TImage* label = MakePicture(pnlPlugboard, QString(),
                                QRect(QPoint(left, top + LabelTop), imlPlugNro->ImageSize()));
    ShowImage(label, *imlPlugNro, place - 1);
    label->show();
    SocketLabels.push_back(label);

    TSocketRecord socket;
    socket.Number = place;
    socket.Partner = place;
    socket.Row = grid.Row + 1;
    socket.HalfColumn = 2 * grid.Column + (grid.Row == 1 ? 2 : 1);

    TImage* picture = MakePicture(pnlPlugboard, QString(),
                                  QRect(QPoint(left, top + SocketTop), imlPlugs->ImageSize()));
    ShowImage(picture, *imlPlugs, 0);
    picture->Tag = place - 1;
    picture->setCursor(Qt::PointingHandCursor);
    picture->setToolTip(AlphabetOrder.mid(place - 1, 1));
    connect(picture, &TImage::clicked, this, [this, picture] { SocketClick(picture); });
    picture->show();
    socket.Picture = picture;
    Sockets.push_back(std::move(socket));
}

void TfrmMain::ShowPlugIn(const TSocketRecord& socket) {
    ShowImage(socket.Picture, *imlPlugs, 1);
    socket.Picture->repaint();
}

void TfrmMain::SocketClick(TImage* sender) {
    SettingsChanged = true;
    const int index = sender->Tag;
    TSocketRecord& socket = Sockets.at(index);
    switch (SocketClickAction(socket.Plugged, index, PendingSocket)) {
    case TSocketAction::Pend:
        ShowPlugIn(socket);
        PendingSocket = index;
        return;
    case TSocketAction::Join:
        ShowPlugIn(socket);
        PlugPair(index);
        return;
    case TSocketAction::Cancel:
    case TSocketAction::Unplug:
        Unplug(socket);
        return;
    case TSocketAction::Ignore:
        return;
    }
}

void TfrmMain::PlugPair(int index) {
    const int pending = PendingSocket;
    PendingSocket = -1;
    if (pending < 0 || pending == index)
        return;
    TSocketRecord& p = Sockets.at(std::min(pending, index));
    TSocketRecord& q = Sockets.at(std::max(pending, index));
    for (auto [end, other] : {std::pair{&p, &q}, std::pair{&q, &p}}) {
        end->Plugged = true;
        end->Partner = other->Number;
        end->Picture->setToolTip(AlphabetOrder.mid(end->Number - 1, 1) + QLatin1Char('-') +
                                 AlphabetOrder.mid(other->Number - 1, 1));
    }
    DrawCable(p, q);
}

void TfrmMain::DrawCable(TSocketRecord& p, const TSocketRecord& q) {
    std::vector<TImage*>& cables = p.Cables;
    if (q.Row == p.Row) {
        DrawCableRun(cables, Bottom(p), CableX(p), CableX(q) - CableX(p));
        return;
    }
    if (q.Row == p.Row + 1) {
        // The drop passes between two sockets of the lower row, which sits
        // half a column off, then the cable runs along that row's lower edge.
        cables.push_back(
            AddCablePiece(imgWireVer, CableX(p), Bottom(p), Thickness, Bottom(q) - Bottom(p)));
        const int left = std::min(CableX(p), CableX(q));
        DrawCableRun(cables, Bottom(q), left, CableX(q) - CableX(p));
        return;
    }
    // From the top row to the bottom row: the drop ends just below the middle
    // row's sockets, steps half a column aside to fall between two sockets of
    // the bottom row, and runs along that row's lower edge.
    int x = CableX(p);
    int y = Bottom(p);
    const int drop = Bottom(q) - SocketHeight - JogRoom - y;
    cables.push_back(AddCablePiece(imgWireVer, x, y, Thickness, drop));
    y += drop;
    DrawCableJog(cables, y, x, q.HalfColumn > p.HalfColumn);
    cables.push_back(AddCablePiece(imgWireVer, x, y, Thickness, Bottom(q) - y));
    if (q.HalfColumn < p.HalfColumn)
        DrawCableRun(cables, Bottom(q), CableX(q), x - CableX(q));
    else
        DrawCableRun(cables, Bottom(q), x, CableX(q) - x);
}

void TfrmMain::Unplug(TSocketRecord& socket) {
    PendingSocket = -1;
    const bool partnerValid = socket.Partner >= 1 && socket.Partner <= int(Sockets.size());
    TSocketRecord& other = partnerValid ? Sockets.at(socket.Partner - 1) : socket;
    for (TSocketRecord* end : {&socket, &other}) {
        end->Plugged = false;
        end->Partner = end->Number;
        end->Picture->setToolTip(AlphabetOrder.mid(end->Number - 1, 1));
        ShowImage(end->Picture, *imlPlugs, 0);
    }
    RemoveCables(socket);
    RemoveCables(other);
    socket.Picture->repaint();
    other.Picture->repaint();
    pnlPlugboard->repaint();
}

TImage* TfrmMain::AddCablePiece(TImage* wireTemplate, int left, int top, int width, int height) {
    auto* piece = new TImage(pnlPlugboard);
    piece->SetStretch(true);
    piece->SetPicture(wireTemplate->Picture());
    piece->setGeometry(left, top, width, height);
    piece->raise();
    piece->show();
    return piece;
}

void TfrmMain::DrawCableRun(std::vector<TImage*>& cables, int y, int x, int d) {
    d = std::abs(d);
    cables.push_back(AddCablePiece(imgWireL, x, y, Thickness, Thickness));
    cables.push_back(AddCablePiece(imgWireHor, x + Thickness, y, d - Thickness, Thickness));
    cables.push_back(AddCablePiece(imgWireR, x + d, y, Thickness, Thickness));
}

void TfrmMain::DrawCableJog(std::vector<TImage*>& cables, int& y, int& x, bool toRight) {
    if (toRight) {
        cables.push_back(AddCablePiece(imgWireL, x, y, Thickness, Thickness));
        cables.push_back(AddCablePiece(imgWireHor, x + Thickness, y, JogWidth, Thickness));
        cables.push_back(AddCablePiece(imgWireRD, x + JogWidth, y, Thickness, Thickness));
        x += JogWidth;
    } else {
        cables.push_back(AddCablePiece(imgWireR, x, y, Thickness, Thickness));
        cables.push_back(AddCablePiece(imgWireHor, x - JogWidth, y, JogWidth, Thickness));
        cables.push_back(AddCablePiece(imgWireLD, x - JogWidth, y, Thickness, Thickness));
        x -= JogWidth;
    }
    y += Thickness;
}

void TfrmMain::RemoveCables(TSocketRecord& socket) {
    for (TImage* piece : socket.Cables)
        delete piece;
    socket.Cables.clear();
}
