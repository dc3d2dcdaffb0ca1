#include "app/aboutbox.h"

#include "app/globals.h"
#include "app/mainwindow.h"
#include "data/objectnames.h"

#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace Kovri {

AboutBox::AboutBox(const QString &programFolder, QWidget *parent) : QDialog(parent)
{
    setObjectName(ObjectNames::AboutBox);
    setWindowTitle(QStringLiteral("О программе"));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // The picture spans the box, at least its designed 263 pixels.
    Image1->setFixedHeight(130);
    Image1->setMinimumWidth(263);
    Image1->setScaledContents(true);
    QPixmap picture;
    // The program's picture: its own, or the loading screen's.
    if (picture.load(programFolder + QStringLiteral("pics/about.png")) ||
        picture.load(programFolder + QStringLiteral("pics/loading.png")))
        Image1->setPixmap(picture);

    auto *group = new QGroupBox(QStringLiteral("Техподдержка"), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto *lines = new QVBoxLayout(group);
    lines->setSpacing(1);
    const char *const texts[] = {"Почта: kovri@example.org", "Сайт: www.example.org/kovri",
                                 "Рецепты, аквариум, цветы и праздники"};
    for (int i = 0; i < 3; ++i) {
        auto *l = new QLabel(QString::fromUtf8(texts[i]), group);
        l->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        lines->addWidget(l);
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 6);
    layout->addWidget(Image1);
    layout->addWidget(group);
    // As high as the picture and the lines ask, every line whole.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void AboutBox::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (const QWidget *main = Kovri::app().Form1)
        move(main->frameGeometry().center() - rect().center());
}

} // namespace Kovri
