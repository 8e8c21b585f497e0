#include "ScreenPlace.h"

#include <QEvent>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace {

// The strip at the top of the frame that must lie on a screen.
constexpr int TitleStrip = 20;

// The frame a window system draws around a window it has not framed yet:
// thin edges and a title bar.
constexpr QMargins UsualFrame{4, 23, 4, 4};

std::int64_t CoveredArea(const QRect& frame, const QRect& area) {
    const QRect common = frame.intersected(area);
    return common.isEmpty() ? 0 : std::int64_t{common.width()} * common.height();
}

double Distance(const QPoint& point, const QRect& area) {
    const int dx = std::max({area.left() - point.x(), 0, point.x() - area.right()});
    const int dy = std::max({area.top() - point.y(), 0, point.y() - area.bottom()});
    return std::hypot(double(dx), double(dy));
}

// The screen's area that holds the frame.
QRect Holding(const QRect& frame, const QList<QRect>& areas) {
    const auto most = std::max_element(areas.cbegin(), areas.cend(), [&frame](auto& a, auto& b) {
        return CoveredArea(frame, a) < CoveredArea(frame, b);
    });
    if (CoveredArea(frame, *most) > 0)
        return *most;
    return *std::min_element(areas.cbegin(), areas.cend(), [&frame](auto& a, auto& b) {
        return Distance(frame.center(), a) < Distance(frame.center(), b);
    });
}

// The start of a span of `length` at `start`, moved into [low, low + room).
int Within(int start, int length, int low, int room) {
    return std::max(low, std::min(start, low + room - length));
}

QList<QRect> AvailableAreas() {
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas << screen->availableGeometry();
    return areas;
}

// Watches a top-level window and its platform window for the moments it
// must be on its screen.
class TScreenKeeper : public QObject {
  public:
    explicit TScreenKeeper(QWidget& window) : QObject(&window), Window(window) {
        window.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &Window)
            OnWindowEvent(*event);
        else if (watched == Window.windowHandle())
            OnFrameEvent(*event);
        return false;
    }

  private:
    void OnWindowEvent(const QEvent& event) {
        if (event.type() == QEvent::Show) {
            WatchFrame();
            Keep(Window.pos());
        } else if (event.type() == QEvent::Resize && Window.isVisible()) {
            const auto& resize = static_cast<const QResizeEvent&>(event);
            if (resize.size().width() > resize.oldSize().width() ||
                resize.size().height() > resize.oldSize().height())
                Keep(Window.pos());
        }
    }

    // The frame the window system draws is known only once it has drawn it.
    void WatchFrame() {
        QWindow* handle = Window.windowHandle();
        if (Framed || !handle || handle == Watched)
            return;
        Watched = handle;
        handle->installEventFilter(this);
    }

    void OnFrameEvent(const QEvent& event) {
        if (Framed || (event.type() != QEvent::Expose && event.type() != QEvent::Move))
            return;
        const QMargins frame = Window.windowHandle()->frameMargins();
        if (frame.isNull())
            return;
        Framed = true;
        Window.windowHandle()->removeEventFilter(this);
        // The window system tells the frame before it has put the window in
        // it, so the window's own place is not yet to be trusted.
        Keep(Asked + InsideShift -
             QPoint(InsideShift.isNull() ? 0 : frame.left(),
                    InsideShift.isNull() ? 0 : frame.top()));
    }

    // Moves the frame that stands, or is about to stand, at `at`.
    void Keep(QPoint at) {
        const QWindow* handle = Window.windowHandle();
        const bool known = handle && !handle->frameMargins().isNull();
        const QMargins frame = known ? handle->frameMargins() : UsualFrame;
        Asked = PlaceOnScreen(QRect(at, Window.size().grownBy(frame)), AvailableAreas());
        InsideShift = {};
        if (Asked == at)
            return;
        // A shown window without a frame yet is moved by its inside.
        if (!known && handle)
            InsideShift = {frame.left(), frame.top()};
        Window.move(Asked + InsideShift);
    }

    QWidget& Window;
    QWindow* Watched = nullptr;
    bool Framed = false;
    // Where the frame's top-left was last asked to stand, and how far the
    // window's inside was put from there while the frame was not known.
    QPoint Asked;
    QPoint InsideShift;
};

} // namespace

bool TitleOnScreen(std::int64_t left, std::int64_t top, int width) {
    const std::int64_t right = left + width;
    const std::int64_t bottom = top + TitleStrip;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->availableGeometry();
        if (left < std::int64_t{area.x()} + area.width() && right > area.x() &&
            top < std::int64_t{area.y()} + area.height() && bottom > area.y())
            return true;
    }
    return false;
}

QPoint PlaceOnScreen(const QRect& frame, const QList<QRect>& areas) {
    if (areas.isEmpty())
        return frame.topLeft();
    const QRect area = Holding(frame, areas);
    return {Within(frame.left(), frame.width(), area.left(), area.width()),
            Within(frame.top(), frame.height(), area.top(), area.height())};
}

void KeepOnScreen(QWidget& window) {
    new TScreenKeeper(window);
}
