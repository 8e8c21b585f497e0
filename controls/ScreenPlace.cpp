#include "ScreenPlace.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

// The strip at the top of the frame that must lie on a screen.
constexpr int TitleStrip = 20;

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
