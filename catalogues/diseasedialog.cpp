#include "catalogues/diseasedialog.h"

#include "catalogues/aquariumpages.h"
#include "controls/messages.h"
#include "controls/photobox.h"
#include "data/datamodules.h"
#include "data/dberror.h"
#include "data/objectnames.h"

#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Kovri {

DiseaseDialog::DiseaseDialog(AquariumModule *module, QWidget *parent)
    : RecordDialog(parent), m_module(module)
{
    setObjectName(ObjectNames::DiseaseDialog);
    setWindowTitle(QStringLiteral("Добавить болезнь"));
    auto *layout = new QVBoxLayout(this);
    auto *nameBox = new QGroupBox(QStringLiteral("Название болезни"), this);
    nameBox->setObjectName(QStringLiteral("GroupBox1"));
    Edit1 = new QLineEdit(nameBox);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    (new QVBoxLayout(nameBox))->addWidget(Edit1);
    layout->addWidget(nameBox);
    auto *pictureBox = new QGroupBox(QStringLiteral("Изображение"), this);
    pictureBox->setObjectName(QStringLiteral("GroupBox2"));
    Image1 = new QLabel(pictureBox);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(240, 180);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setFrameShape(QFrame::StyledPanel);
    Image1->installEventFilter(this);
    (new QVBoxLayout(pictureBox))->addWidget(Image1, 0, Qt::AlignCenter);
    layout->addWidget(pictureBox);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    layout->addWidget(Memo1, 1);
    Button1 = Kovri::commandButton(this, QStringLiteral("Button1"), QStringLiteral("Добавить"),
                                   [this] { Button1Click(); });
    layout->addWidget(Button1, 0, Qt::AlignRight);
    resize(420, 520);
}

void DiseaseDialog::setPicture(const QByteArray &bytes)
{
    m_picture = bytes;
    showPicture(Image1, bytes, PictureKind::JpegOrBitmap);
}

void DiseaseDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Kovri::runCommand(this, [this] { FormShow(); });
}

void DiseaseDialog::FormShow()
{
    if (adding()) {
        Edit1->clear();
        Memo1->clear();
        setPicture(QByteArray());
        setWindowTitle(QStringLiteral("Добавить болезнь"));
        Button1->setText(QStringLiteral("Добавить"));
        return;
    }
    setWindowTitle(QStringLiteral("Изменить болезнь"));
    Button1->setText(QStringLiteral("Изменить"));
    if (AquariumModule *m = m_module; m && m->Bol->isOpen() && !m->Bol->isEmpty()) {
        Edit1->setText(m->Bol->text(QStringLiteral("Naz")));
        Memo1->setPlainText(m->Bol->text(QStringLiteral("memo")));
        setPicture(m->Bol->blob(QStringLiteral("blop")));
    }
}

void DiseaseDialog::Button1Click()
{
    if (Edit1->text().isEmpty())
        return;
    AquariumModule *m = m_module;
    if (!m)
        throw DbError(QStringLiteral("База аквариума не открыта."));
    const QByteArray picture = m_picture; // an append moves the page's photo here
    Dataset *d = m->Bol;
    if (adding())
        d->append();
    else
        d->edit();
    {
        const PendingEdit unposted(*d);
        d->setValue(QStringLiteral("Naz"), Edit1->text());
        d->setValue(QStringLiteral("memo"), Memo1->toPlainText());
        d->setBlob(QStringLiteral("blop"), picture);
        d->post();
    }
    accept();
}

void DiseaseDialog::Image1DblClick()
{
    const QString file = Aquarium::chooseFile(this, QLatin1String(Aquarium::jpegFilter));
    if (file.isEmpty())
        return;
    setPicture(readPictureFile(file, PictureKind::JpegOrBitmap));
}

bool DiseaseDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Image1 && event->type() == QEvent::MouseButtonDblClick) {
        Kovri::runCommand(this, [this] { Image1DblClick(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace Kovri
