/*
 * Draws a label's pixmap fitted to the contents rectangle, up to a set multiple of its own size.
 * shownSize() works out the size in device-independent pixels, and paintEvent() draws at it from a
 * scaled copy kept between paints. Without a pixmap, painting falls back to the plain label.
 */
#include "controls/fittedpicture.h"

#include <QPainter>
#include <QStyle>

namespace Kovri {

FittedPicture::FittedPicture(QWidget *parent) : QLabel(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void FittedPicture::setMaxScale(qreal scale)
{
    m_maxScale = qMax<qreal>(1.0, scale);
    updateGeometry();
    update();
}

QSize FittedPicture::shownSize() const
{
    const QPixmap picture = pixmap();
    if (picture.isNull())
        return {};
    const QSize own = picture.deviceIndependentSize().toSize();
    const QRect room = contentsRect();
    if (room.isEmpty())
        return {};
    QSize fitted = own.scaled(room.size(), Qt::KeepAspectRatio);
    // Both sizes have the picture's proportions, so the cap replaces the fit whole: a 100x50
    // picture in a room of 400x400 fits as 400x200, but a scale of 2 holds it to 200x100.
    const QSize largest = own * m_maxScale;
    if (fitted.width() > largest.width() || fitted.height() > largest.height())
        fitted = largest;
    return fitted;
}

QSize FittedPicture::sizeHint() const
{
    const QPixmap picture = pixmap();
    if (picture.isNull())
        return QLabel::sizeHint();
    const QMargins m = contentsMargins();
    return picture.deviceIndependentSize().toSize() +
           QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize FittedPicture::minimumSizeHint() const
{
    // Any room will do: the picture shrinks into it.
    const QMargins m = contentsMargins();
    return {m.left() + m.right(), m.top() + m.bottom()};
}

void FittedPicture::paintEvent(QPaintEvent *event)
{
    const QPixmap picture = pixmap();
    if (picture.isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    const QSize size = shownSize();
    if (size.isEmpty())
        return;
    if (m_scaledKey != picture.cacheKey() || m_scaled.deviceIndependentSize().toSize() != size) {
        const qreal ratio = devicePixelRatioF();
        // Scaled in physical pixels to stay sharp: at ratio 2, a size of 200x100 makes a 400x200
        // pixmap, which the ratio set next draws at 200x100 again.
        m_scaled = picture.scaled(size * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        m_scaled.setDevicePixelRatio(ratio);
        m_scaledKey = picture.cacheKey();
    }
    const QRect target = QStyle::alignedRect(
        layoutDirection(), QStyle::visualAlignment(layoutDirection(), alignment()), size,
        contentsRect());
    painter.drawPixmap(target.topLeft(), m_scaled);
}

} // namespace Kovri
