/*
 * Edits one variety as a name, a note and a JPEG photo. clearFields or fillFields loads the
 * widgets, a click on the picture label replaces the photo, and saveRecord writes all three to the
 * module's pic dataset. The photo's bytes live in m_picture, which setPicture keeps in step with
 * the label, so a save takes them from there and not from what is displayed.
 */
#include "catalogues/varietydialog.h"

#include "catalogues/rules/modulerules.h"
#include "catalogues/rules/records.h"
#include "controls/messages.h"
#include "controls/photobox.h"
#include "data/datamodules.h"
#include "data/dataset.h"
#include "data/objectnames.h"

#include <QEvent>
#include <QFile>
#include <QFormLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Kovri {

VarietyDialog::VarietyDialog(HouseplantsModule *module, QWidget *parent)
    : RecordDialog(parent, QStringLiteral("Добавить"), QStringLiteral("Изменить")), m_module(module)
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
    // QLabel has no click signal, so its mouse events are watched through eventFilter.
    Image1->installEventFilter(this);
    layout->addWidget(Image1, 1);
    addSaveButton(layout);
}

void VarietyDialog::setPicture(const QByteArray &jpeg)
{
    // The bytes are kept as given for saveRecord; the 320 by 240 size is passed only for the
    // display.
    m_picture = jpeg;
    showPicture(Image1, jpeg, PictureKind::Jpeg, QSize(320, 240));
}

bool VarietyDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Image1 && event->type() == QEvent::MouseButtonRelease)
        Kovri::runCommand(this, [this] { Image1Click(); });
    // The release is passed on even after it has started the command, so the label still gets its
    // own handling.
    return QDialog::eventFilter(watched, event);
}

void VarietyDialog::Image1Click()
{
    // Any common format; the picture is stored as JPEG.
    const QString file = m_modal.choose(this, pictureFileFilter(), QStringLiteral("varietyphoto"));
    // No file chosen: the present picture stays.
    if (file.isEmpty())
        return;
    setPicture(readPictureFile(file, PictureKind::Jpeg));
}

void VarietyDialog::clearFields()
{
    Edit1->clear();
    Memo1->clear();
    // Also empties m_picture, so a new variety cannot be saved with the photo of the one shown
    // before.
    setPicture(QByteArray());
}

void VarietyDialog::fillFields()
{
    HouseplantsModule *module = m_module;
    if (!module || module->pic->isEmpty()) {
        // Nothing to change: the picture stays the one shown last.
        Edit1->clear();
        Memo1->clear();
        return;
    }
    const auto r = Records::Variety::read(*module->pic);
    Edit1->setText(r.name);
    Memo1->setPlainText(r.note);
    setPicture(r.picture);
}

bool VarietyDialog::saveRecord()
{
    HouseplantsModule *module = m_module;
    // Tested before any write, so a refusal leaves both datasets as they were.
    if (Edit1->text().isEmpty() || !module)
        return false;
    // The picture follows the current variety, and a new row has none yet.
    const Records::Variety r{Edit1->text(), Memo1->toPlainText(), m_picture};
    // Saving comes before the stamp: if it throws, the species keeps its old change time.
    Records::save(*module->pic, adding(), r);
    // The species shows when its varieties last changed.
    restamp(*module->flora, StampField::species);
    return true;
}

} // namespace Kovri
