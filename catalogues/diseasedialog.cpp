/*
 * Edits one fish disease: a name, a description and a picture. fillFields() loads the widgets from
 * the current record of the module's Bol dataset, clearFields() empties them, and saveRecord()
 * writes them to the same dataset. The picture is held beside the widgets as raw bytes in
 * m_picture; the label only displays it, so changes go through setPicture() to keep the two alike.
 */
#include "catalogues/diseasedialog.h"

#include "catalogues/aquariumpages.h"
#include "catalogues/rules/records.h"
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
    : RecordDialog(parent, QStringLiteral("Добавить болезнь"), QStringLiteral("Изменить болезнь")),
      m_module(module)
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
    addSaveButton(layout);
    resize(420, 520);
}

void DiseaseDialog::setPicture(const QByteArray &bytes)
{
    m_picture = bytes;
    showPicture(Image1, bytes, PictureKind::JpegOrBitmap);
}

void DiseaseDialog::clearFields()
{
    Edit1->clear();
    Memo1->clear();
    setPicture(QByteArray());
}

void DiseaseDialog::fillFields()
{
    // With no module, a closed dataset or an empty one, the fields keep what they held.
    if (AquariumModule *m = m_module; m && m->Bol->isOpen() && !m->Bol->isEmpty()) {
        const auto r = Records::Disease::read(*m->Bol);
        Edit1->setText(r.name);
        Memo1->setPlainText(r.description);
        setPicture(r.picture);
    }
}

bool DiseaseDialog::saveRecord()
{
    // An empty name saves nothing and returns false. This test comes before the one for the
    // module, so no error is thrown in that case.
    if (Edit1->text().isEmpty())
        return false;
    AquariumModule *m = m_module;
    if (!m)
        throw DbError(QStringLiteral("База аквариума не открыта."));
    // Taken first: an append moves the page's photo here.
    const Records::Disease r{Edit1->text(), Memo1->toPlainText(), m_picture};
    // adding() tells the save whether to append a record or change the current one.
    Records::save(*m->Bol, adding(), r);
    return true;
}

void DiseaseDialog::Image1DblClick()
{
    const QString file = m_modal.choose(this, pictureFileFilter());
    // An empty result leaves the present picture in place. A chosen picture stays in the dialog
    // until saveRecord() stores it.
    if (file.isEmpty())
        return;
    setPicture(readPictureFile(file, PictureKind::JpegOrBitmap));
}

bool DiseaseDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Image1 && event->type() == QEvent::MouseButtonDblClick) {
        Kovri::runCommand(this, [this] { Image1DblClick(); });
        // The double click has been handled, so the label does not receive it as well.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace Kovri
