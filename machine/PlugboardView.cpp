#include "PlugboardView.h"

#include "Grid.h"
#include "Image.h"
#include "ImageList.h"
#include "MachineSettings.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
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
    const char* Name;
    int Width;
    int Height;
};

// In the order of TWire.
const TWireTemplate WireTemplates[] = {
    {"imgWireVer", Thickness, 30},       {"imgWireHor", 30, Thickness},
    {"imgWireL", Thickness, Thickness},  {"imgWireR", Thickness, Thickness},
    {"imgWireLD", Thickness, Thickness}, {"imgWireRD", Thickness, Thickness},
};

template <typename TSocket> int Bottom(const TSocket& socket) {
    return socket.Picture->y() + SocketHeight;
}

template <typename TSocket> int CableX(const TSocket& socket) {
    return socket.Picture->x() + CableInset;
}

} // namespace

TPlugboardView::TPlugboardView(QWidget* board, const QString& alphabet)
    : QObject(board), Board(board), Alphabet(alphabet),
      imlPlugs(std::make_unique<TImageList>(QStringLiteral("imlPlugs"), QSize(24, 40))),
      imlPlugNro(std::make_unique<TImageList>(QStringLiteral("imlPlugNro"), QSize(24, 10))) {
    for (std::size_t i = 0; i < std::size(WireTemplates); ++i) {
        const TWireTemplate& wire = WireTemplates[i];
        const QString name = QString::fromLatin1(wire.Name);
        Wires[i] = MakePicture(Board, name, QRect(0, 0, wire.Width, wire.Height), LoadAsset(name));
        Wires[i]->hide();
    }
    for (int place = 1; place <= static_cast<int>(Sockets.size()); ++place)
        BuildSocket(place);
}

TPlugboardView::~TPlugboardView() = default;

void TPlugboardView::BuildSocket(int place) {
    const TGridPlace grid = GridPlace(place);
    const int left = GridLeft(place);
    const int top = RowPitch * grid.Row;
    const QString letter = Alphabet.mid(place - 1, 1);

    TImage* label = MakePicture(Board, QStringLiteral("imgSocketLabel") + letter,
                                QRect(QPoint(left, top + LabelTop), imlPlugNro->ImageSize()),
                                imlPlugNro->Image(place - 1));
    label->show();

    TSocket socket;
    socket.Number = place;
    socket.Row = grid.Row + 1;
    socket.HalfColumn = 2 * grid.Column + (grid.Row == 1 ? 2 : 1);

    TImage* picture = MakePicture(Board, QStringLiteral("imgSocket") + letter,
                                  QRect(QPoint(left, top + SocketTop), imlPlugs->ImageSize()),
                                  imlPlugs->Image(0));
    picture->Tag = place - 1;
    picture->setCursor(Qt::PointingHandCursor);
    picture->setToolTip(letter);
    // The window's guard is on its handler of socketClicked.
    connect(picture, &TImage::clicked, this, [this, picture] { emit socketClicked(picture->Tag); });
    picture->show();
    socket.Picture = picture;
    Sockets[static_cast<std::size_t>(place - 1)] = std::move(socket);
}

void TPlugboardView::Show(const TMachineSettings& settings) {
    bool cablesChanged = false;
    for (TSocket& record : Sockets) {
        const int index = record.Number - 1;
        const TSocketState& socket = settings.Sockets()[index];
        const QString letter = Alphabet.mid(index, 1);
        const QString hint = socket.Plugged
                                 ? letter + QLatin1Char('-') + Alphabet.mid(socket.Partner - 1, 1)
                                 : letter;
        const bool plug = socket.Plugged || settings.PendingSocket() == index;
        record.Picture->setToolTip(hint);
        if (plug != record.ShowsPlug) {
            record.ShowsPlug = plug;
            record.Picture->SetPicture(imlPlugs->Image(plug ? 1 : 0));
            record.Picture->update();
        }
        // The lower-numbered end holds the cable.
        const qint32 cableTo = socket.Partner > socket.Number ? socket.Partner : 0;
        if (cableTo == record.CableTo)
            continue;
        RemoveCables(record);
        if (cableTo != 0)
            DrawCable(record, Sockets.at(cableTo - 1));
        cablesChanged = true;
    }
    if (cablesChanged)
        Board->update();
}

void TPlugboardView::DrawCable(TSocket& p, const TSocket& q) {
    p.CableTo = q.Number;
    if (q.Row == p.Row) {
        DrawCableRun(p, Bottom(p), CableX(p), CableX(q) - CableX(p));
        return;
    }
    if (q.Row == p.Row + 1) {
        // The drop passes between two sockets of the lower row, which sits
        // half a column off, then the cable runs along that row's lower edge.
        AddCablePiece(p, WireVer, CableX(p), Bottom(p), Thickness, Bottom(q) - Bottom(p));
        const int left = std::min(CableX(p), CableX(q));
        DrawCableRun(p, Bottom(q), left, CableX(q) - CableX(p));
        return;
    }
    // From the top row to the bottom row: the drop ends just below the middle
    // row's sockets, steps half a column aside to fall between two sockets of
    // the bottom row, and runs along that row's lower edge.
    int x = CableX(p);
    int y = Bottom(p);
    const int drop = Bottom(q) - SocketHeight - JogRoom - y;
    AddCablePiece(p, WireVer, x, y, Thickness, drop);
    y += drop;
    DrawCableJog(p, y, x, q.HalfColumn > p.HalfColumn);
    AddCablePiece(p, WireVer, x, y, Thickness, Bottom(q) - y);
    if (q.HalfColumn < p.HalfColumn)
        DrawCableRun(p, Bottom(q), CableX(q), x - CableX(q));
    else
        DrawCableRun(p, Bottom(q), x, CableX(q) - x);
}

void TPlugboardView::AddCablePiece(TSocket& owner, TWire wire, int left, int top, int width,
                                   int height) {
    // Named after the socket that holds the cable, so its pieces can be found.
    TImage* piece =
        MakePicture(Board, QStringLiteral("imgCable") + Alphabet.mid(owner.Number - 1, 1),
                    QRect(left, top, width, height), Wires[wire]->Picture());
    piece->raise();
    piece->show();
    owner.Cables.push_back(piece);
}

void TPlugboardView::DrawCableRun(TSocket& owner, int y, int x, int d) {
    d = std::abs(d);
    AddCablePiece(owner, WireL, x, y, Thickness, Thickness);
    AddCablePiece(owner, WireHor, x + Thickness, y, d - Thickness, Thickness);
    AddCablePiece(owner, WireR, x + d, y, Thickness, Thickness);
}

void TPlugboardView::DrawCableJog(TSocket& owner, int& y, int& x, bool toRight) {
    if (toRight) {
        AddCablePiece(owner, WireL, x, y, Thickness, Thickness);
        AddCablePiece(owner, WireHor, x + Thickness, y, JogWidth, Thickness);
        AddCablePiece(owner, WireRD, x + JogWidth, y, Thickness, Thickness);
        x += JogWidth;
    } else {
        AddCablePiece(owner, WireR, x, y, Thickness, Thickness);
        AddCablePiece(owner, WireHor, x - JogWidth, y, JogWidth, Thickness);
        AddCablePiece(owner, WireLD, x - JogWidth, y, Thickness, Thickness);
        x -= JogWidth;
    }
    y += Thickness;
}

void TPlugboardView::RemoveCables(TSocket& socket) {
    for (TImage* piece : socket.Cables)
        delete piece;
    socket.Cables.clear();
    socket.CableTo = 0;
}
