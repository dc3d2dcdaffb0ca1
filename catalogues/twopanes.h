#pragma once

#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>
#include <QWidget>

namespace Kovri {

// The kitchen's list windows: two panes side by side over the window's
// height, the left one a column under its caption. The caller fills both
// panes and puts its row of buttons in `layout` below them.
struct TwoPanes
{
    QVBoxLayout *layout;
    QSplitter *split;
    QWidget *left;
    QVBoxLayout *leftLayout;
};

inline TwoPanes twoPanes(QWidget *window, const QString &leftCaption)
{
    auto *layout = new QVBoxLayout(window);
    auto *split = new QSplitter(Qt::Horizontal, window);
    layout->addWidget(split, 1);
    auto *left = new QWidget(split);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(new QLabel(leftCaption, left));
    return {layout, split, left, leftLayout};
}

} // namespace Kovri
