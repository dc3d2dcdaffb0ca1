#pragma once

#include <QLabel>
#include <QPixmap>

namespace Kovri {

// A label that shows its picture fitted to the room it is given: scaled down
// (proportions kept, smoothly) when the room is smaller than the picture, and
// up to `maxScale` times its own size when the room is larger. Its place in a
// layout never asks for the picture's full height, so a tall picture cannot
// heighten its window; it asks for its width only when `keepWidth` is set.
class FittedPicture : public QLabel
{
    Q_OBJECT

public:
    explicit FittedPicture(QWidget *parent = nullptr);

    // 1 keeps a small picture at its own size; 2 lets it grow to twice that.
    void setMaxScale(qreal scale);
    qreal maxScale() const { return m_maxScale; }

    // The size the picture is drawn at in the present room.
    QSize shownSize() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return false; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_maxScale = 1.0;
    mutable QPixmap m_scaled; // the picture as last drawn
    mutable qint64 m_scaledKey = 0;
};

} // namespace Kovri
