/*
 * Builds the about window once in its constructor: a picture on top, two lines of text and a group
 * of contacts read from the settings file. Its size is left to the layout, which gives hidden
 * lines no room. Each showing goes through showEvent, which puts the box over the window given to
 * centreOn.
 */
#include "app/aboutbox.h"

#include "app/globals.h"
#include "app/version.h"
#include "data/inifile.h"
#include "data/objectnames.h"

#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace Kovri {

AboutBox::AboutBox(const QString &programFolder, QWidget *parent) : QDialog(parent)
{
    // HelpTopics finds the help page for F1 by this name.
    setObjectName(ObjectNames::AboutBox);
    setWindowTitle(QStringLiteral("О программе"));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // The picture spans the box, at least its designed 263 pixels.
    Image1->setFixedHeight(130);
    Image1->setMinimumWidth(263);
    Image1->setScaledContents(true);
    // The names are appended as they are, so programFolder must end in a slash. If neither file
    // loads, the label stays blank at its fixed height.
    QPixmap picture;
    // The program's picture: its own, or the loading screen's.
    if (picture.load(programFolder + QStringLiteral("pics/about.png")) ||
        picture.load(programFolder + QStringLiteral("pics/loading.png")))
        Image1->setPixmap(picture);

    auto line = [](const QString &name, const QString &text, QWidget *parent) {
        auto *l = new QLabel(text, parent);
        l->setObjectName(name);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return l;
    };
    // The default title ends in a space; trimming leaves just one before the version.
    QLabel *program =
        line(QStringLiteral("Label1"),
             Kovri::state().title.trimmed() + QLatin1Char(' ') + Kovri::versionString(), this);
    QFont bold = program->font();
    bold.setBold(true);
    program->setFont(bold);
    QLabel *purpose = line(QStringLiteral("Label2"),
                           QStringLiteral("Рецепты, аквариум, цветы и праздники"), this);

    // Only contacts the settings file gives: the program makes none up.
    const IniFile settings(programFolder + QStringLiteral("ktch.ini"));
    const QString mail = settings.readString(QStringLiteral("about"), QStringLiteral("mail"));
    const QString site = settings.readString(QStringLiteral("about"), QStringLiteral("site"));
    auto *group = new QGroupBox(QStringLiteral("Техподдержка"), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto *lines = new QVBoxLayout(group);
    lines->setSpacing(1);
    QLabel *mailLine = line(QStringLiteral("Label3"), QStringLiteral("Почта: ") + mail, group);
    QLabel *siteLine = line(QStringLiteral("Label4"), QStringLiteral("Сайт: ") + site, group);
    mailLine->setVisible(!mail.isEmpty());
    siteLine->setVisible(!site.isEmpty());
    lines->addWidget(mailLine);
    lines->addWidget(siteLine);
    group->setVisible(!mail.isEmpty() || !site.isEmpty());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 6);
    layout->addWidget(Image1);
    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(9, 4, 9, 0);
    texts->setSpacing(2);
    texts->addWidget(program);
    texts->addWidget(purpose);
    layout->addLayout(texts);
    layout->addWidget(group);
    // As high as the picture and the lines ask, every line whole.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void AboutBox::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A window centred on (500, 400) and a box of 263 by 250, whose own centre is (131, 124), give
    // the position (369, 276). The QPointer is null once that window is destroyed, and the box is
    // then not moved.
    if (const QWidget *main = m_centreOn)
        move(main->frameGeometry().center() - rect().center());
}

} // namespace Kovri
