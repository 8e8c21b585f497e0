#include "ImageList.h"

#include <QFile>
#include <QGuiApplication>

namespace {

int ScreenPixelRatio() {
    return qGuiApp && qGuiApp->devicePixelRatio() > 1.0 ? 2 : 1;
}

} // namespace

QPixmap LoadAsset(const QString& name) {
    return LoadAsset(name, ScreenPixelRatio());
}

QPixmap LoadAsset(const QString& name, int pixelRatio) {
    const QString base = QStringLiteral(":/assets/") + name;
    const QString twin = base + QStringLiteral("@2x.png");
    if (pixelRatio > 1 && QFile::exists(twin)) {
        QPixmap picture(twin);
        picture.setDevicePixelRatio(2.0);
        return picture;
    }
    return QPixmap(base + QStringLiteral(".png"));
}

TImageList::TImageList(const QString& name, QSize imageSize)
    : TImageList(name, imageSize, ScreenPixelRatio()) {}

TImageList::TImageList(const QString& name, QSize imageSize, int pixelRatio)
    : Strip(LoadAsset(name, pixelRatio)), Size(imageSize) {}

int TImageList::Count() const {
    if (Strip.isNull() || Size.width() <= 0)
        return 0;
    const qreal ratio = Strip.devicePixelRatio();
    return static_cast<int>(Strip.width() / ratio) / Size.width();
}

QPixmap TImageList::Image(int k) const {
    if (k < 0 || k >= Count())
        return QPixmap();
    const qreal ratio = Strip.devicePixelRatio();
    const int w = qRound(Size.width() * ratio);
    const int h = qRound(Size.height() * ratio);
    QPixmap picture = Strip.copy(k * w, 0, w, h);
    picture.setDevicePixelRatio(ratio);
    return picture;
}
