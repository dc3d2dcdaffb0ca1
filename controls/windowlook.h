#pragma once

#include <QFont>
#include <QPalette>
#include <QStringList>
#include <QWidget>

namespace Kovri {

// A window white throughout, in the small face of the program's tool
// windows: Tahoma 8 points, DejaVu Sans Condensed where Tahoma is missing.
// The family names are built at run time, not from literals: a plug-in's
// literals must not end up in Qt's font cache, which outlives the plug-in.
inline void setWhiteSmallFace(QWidget *window)
{
    window->setAutoFillBackground(true);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, Qt::white);
    window->setPalette(palette);
    QFont font(QString::fromLatin1("Tahoma"), 8);
    font.setFamilies({QString::fromLatin1("Tahoma"), QString::fromLatin1("DejaVu Sans Condensed")});
    window->setFont(font);
}

} // namespace Kovri
