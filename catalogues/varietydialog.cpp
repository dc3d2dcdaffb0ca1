#include "catalogues/varietydialog.h"

#include "catalogues/rules/modulerules.h"
#include "controls/messages.h"
#include "controls/photobox.h"
#include "data/datamodules.h"
#include "data/dataset.h"
#include "data/objectnames.h"

#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Kovri {

const QString VarietyDialog::jpegFilter =
    QStringLiteral("JPEG Image File (*.jpg);;JPEG Image File (*.jpeg)");

VarietyDialog::FileChooser &VarietyDialog::chooseJpegFile()
{
    static FileChooser chooser = [](QWidget *parent) {
        return QFileDialog::getOpenFileName(parent, QString(), QString(), jpegFilter);
    };
    return chooser;
}

VarietyDialog::VarietyDialog(HouseplantsModule *module, QWidget *parent)
    : RecordDialog(parent), m_module(module)
{
    setObjectName(ObjectNames::VarietyDialog);
    setWindowTitle(QStringLiteral("Добавить"));
    resize(380, 420);
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(50);
    form->addRow(QStringLiteral("Название"), Edit1);
    layout->addLayout(form);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setMaximumHeight(90);
    layout->addWidget(Memo1);
    layout->addWidget(new QLabel(QStringLiteral("Изображение"), this));
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setMinimumSize(200, 160);
    Image1->setFrameShape(QFrame::StyledPanel);
    Image1->setCursor(Qt::PointingHandCursor);
    Image1->installEventFilter(this);
    layout->addWidget(Image1, 1);
    Button1 = Kovri::commandButton(this, QStringLiteral("Button1"), QStringLiteral("Добавить"),
                                   [this] { Button1Click(); });
    layout->addWidget(Button1, 0, Qt::AlignRight);
}

void VarietyDialog::setPicture(const QByteArray &jpeg)
{
    m_picture = jpeg;
    showPicture(Image1, jpeg, PictureKind::Jpeg, QSize(320, 240));
}

bool VarietyDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Image1 && event->type() == QEvent::MouseButtonRelease)
        Kovri::runCommand(this, [this] { Image1Click(); });
    return QDialog::eventFilter(watched, event);
}

void VarietyDialog::Image1Click()
{
    const QString file = chooseJpegFile()(this);
    if (file.isEmpty())
        return;
    setPicture(readPictureFile(file, PictureKind::Jpeg));
}

void VarietyDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Kovri::runCommand(this, [this] { FormShow(); });
}

void VarietyDialog::FormShow()
{
    const bool add = adding();
    const QString caption = add ? QStringLiteral("Добавить") : QStringLiteral("Изменить");
    setWindowTitle(caption);
    Button1->setText(caption);
    HouseplantsModule *module = m_module;
    if (add || !module || module->pic->isEmpty()) {
        Edit1->clear();
        Memo1->clear();
        if (add)
            setPicture(QByteArray());
        return;
    }
    Edit1->setText(module->pic->text(QStringLiteral("naz")));
    Memo1->setPlainText(module->pic->text(QStringLiteral("memo")));
    setPicture(module->pic->blob(QStringLiteral("pic")));
}

void VarietyDialog::Button1Click()
{
    if (Edit1->text().isEmpty())
        return;
    HouseplantsModule *module = m_module;
    if (!module)
        return;
    Dataset *pic = module->pic;
    Dataset *flora = module->flora;
    // The picture follows the current variety, and a new row has none yet.
    const QByteArray picture = m_picture;
    if (adding())
        pic->append();
    else
        pic->edit();
    try {
        pic->setValue(QStringLiteral("naz"), Edit1->text());
        pic->setValue(QStringLiteral("memo"), Memo1->toPlainText());
        if (picture.isEmpty())
            pic->setValue(QStringLiteral("pic"), QVariant());
        else
            pic->setBlob(QStringLiteral("pic"), picture);
        pic->post();
    } catch (...) {
        pic->cancel();
        throw;
    }
    // The species shows when its varieties last changed.
    restamp(*flora, StampField::species);
    accept();
}

} // namespace Kovri
