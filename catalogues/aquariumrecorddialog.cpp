/*
 * Moves one aquarium record between the list's current row and the boxes of a form, with the fish
 * and plant variants chosen by a flag fixed at construction. Filling reads the row into an
 * AquariumSpecies value and spreads it over the boxes; saving gathers the boxes into a fresh value
 * and hands it to Records::save in one call. The photo travels beside the boxes as bytes in
 * m_picture, since the label only displays it. Numbers are checked at save time, where unreadable
 * text throws DbError. Controls that only fish need stay null for plants, so shared methods test
 * them first.
 */
#include "catalogues/aquariumrecorddialog.h"

#include "catalogues/aquariumpages.h"
#include "catalogues/familieswindow.h"
#include "catalogues/familymenu.h"
#include "catalogues/rules/records.h"
#include "controls/keyedcombobox.h"
#include "controls/messages.h"
#include "controls/photobox.h"
#include "data/datamodules.h"
#include "data/dberror.h"
#include "data/typednumber.h"

#include <QBuffer>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace Kovri {

namespace {

// The caller owns nothing: the parent widget frees the box. The limit of five characters also cuts
// text set by code, so a longer stored number is shown shortened.
QLineEdit *waterBox(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(5);
    e->setFixedWidth(56);
    return e;
}

// Blanks around the number are ignored, but anything else that is not an integer throws: " 12 "
// gives 12, while "12.5" and an empty box both throw. saveRecord puts "0" into empty boxes first
// for this reason.
int wholeNumber(const QLineEdit *box)
{
    bool ok = false;
    const int v = box->text().trimmed().toInt(&ok);
    if (!ok)
        throw DbError(QStringLiteral("'%1' не является целым числом").arg(box->text()));
    return v;
}

// Reads the pH boxes, where a fraction is allowed. Text that gives no number throws and is quoted
// in the message as typed.
double fraction(const QLineEdit *box)
{
    const std::optional<double> v = readTypedNumber(box->text());
    if (!v)
        throw DbError(
            QStringLiteral("'%1' не является числом с плавающей точкой").arg(box->text()));
    return *v;
}

// A null value gives an empty box, not "0". Doubles follow the default locale with up to six
// significant digits, so 6.5 reads "6,5" where the locale uses a decimal comma; other types use
// their plain text form.
QString numberText(const QVariant &v)
{
    if (v.isNull())
        return QString();
    if (v.typeId() == QMetaType::Double)
        return QLocale().toString(v.toDouble(), 'g', 6);
    return v.toString();
}

} // namespace

// Builds the controls only; the lookup lists are attached in prepareForm. The module may be null
// here, because nothing in the constructor reads from it.
AquariumRecordDialog::AquariumRecordDialog(bool fish, AquariumModule *module, QWidget *parent)
    : RecordDialog(parent,
                   fish ? QStringLiteral("Добавить рыбку") : QStringLiteral("Добавить растение"),
                   QStringLiteral("Изменить...")),
      m_fish(fish), m_module(module)
{
    auto *layout = new QVBoxLayout(this);

    auto *names = new QGroupBox(
        fish ? QStringLiteral("Название рыбки") : QStringLiteral("Название растение"), this);
    names->setObjectName(QStringLiteral("GroupBox1"));
    auto *namesGrid = new QGridLayout(names);
    Edit1 = new QLineEdit(names);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = new QLineEdit(names);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    namesGrid->addWidget(new QLabel(QStringLiteral("Латинское"), names), 0, 0);
    namesGrid->addWidget(Edit1, 0, 1);
    namesGrid->addWidget(new QLabel(QStringLiteral("Русское"), names), 1, 0);
    namesGrid->addWidget(Edit2, 1, 1);
    layout->addWidget(names);

    auto *row = new QHBoxLayout;
    auto *familyBox = new QGroupBox(QStringLiteral("Семейство"), this);
    familyBox->setObjectName(QStringLiteral("GroupBox2"));
    DBLookupComboboxEh1 = new LookupComboBox(familyBox);
    DBLookupComboboxEh1->setObjectName(QStringLiteral("DBLookupComboboxEh1"));
    (new QVBoxLayout(familyBox))->addWidget(DBLookupComboboxEh1);
    FamilyMenu = addFamiliesMenu(this, this, DBLookupComboboxEh1, [this] { FamiliesClick(); });
    row->addWidget(familyBox);
    if (fish) {
        auto *feedBox = new QGroupBox(QStringLiteral("Корм"), this);
        feedBox->setObjectName(QStringLiteral("GroupBox3"));
        DBLookupComboboxEh2 = new LookupComboBox(feedBox);
        DBLookupComboboxEh2->setObjectName(QStringLiteral("DBLookupComboboxEh2"));
        (new QVBoxLayout(feedBox))->addWidget(DBLookupComboboxEh2);
        row->addWidget(feedBox);
        auto *sizeBox = new QGroupBox(QStringLiteral("Размер"), this);
        sizeBox->setObjectName(QStringLiteral("GroupBox4"));
        Edit3 = new QLineEdit(sizeBox);
        Edit3->setObjectName(QStringLiteral("Edit3"));
        Edit3->setMaxLength(7);
        (new QVBoxLayout(sizeBox))->addWidget(Edit3);
        row->addWidget(sizeBox);
    }
    layout->addLayout(row);

    auto *water = new QGroupBox(QStringLiteral("Параметры ВОДЫ"), this);
    water->setObjectName(QStringLiteral("GroupBox5"));
    auto *waterGrid = new QGridLayout(water);
    waterGrid->addWidget(new QLabel(QStringLiteral("Min"), water), 0, 1);
    waterGrid->addWidget(new QLabel(QStringLiteral("Max"), water), 0, 2);
    Edit4 = waterBox(water, "Edit4");
    Edit5 = waterBox(water, "Edit5");
    Edit6 = waterBox(water, "Edit6");
    Edit7 = waterBox(water, "Edit7");
    Edit8 = waterBox(water, "Edit8");
    Edit9 = waterBox(water, "Edit9");
    const struct
    {
        const char *caption;
        QLineEdit *low, *high;
    } lines[] = {{"Жесткость", Edit4, Edit5},
                 {"Щелочность (pH)", Edit6, Edit7},
                 {"Температура", Edit8, Edit9}};
    // Grid row 0 holds the Min and Max headings, so entry i goes to row i + 1: pH, entry 1, lands
    // in row 2.
    for (int i = 0; i < 3; ++i) {
        waterGrid->addWidget(new QLabel(QString::fromUtf8(lines[i].caption), water), i + 1, 0);
        waterGrid->addWidget(lines[i].low, i + 1, 1);
        waterGrid->addWidget(lines[i].high, i + 1, 2);
    }
    if (fish) {
        // Typing takes digits only; pH also a decimal mark, the comma of the
        // interface or the point of an English keyboard (both read alike).
        auto *digits =
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
        auto *decimals =
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), this);
        // One validator serves several boxes, because setValidator does not take ownership; the
        // dialog is the parent and frees it. The patterns filter characters only: "." passes while
        // typing, and whether the text is a number is settled at save. Plant boxes get no
        // validator and depend on that later check alone.
        for (QLineEdit *e : {Edit4, Edit5, Edit8, Edit9})
            e->setValidator(digits);
        for (QLineEdit *e : {Edit6, Edit7})
            e->setValidator(decimals);
    }
    auto *middle = new QHBoxLayout;
    middle->addWidget(water);

    auto *pictureBox = new QGroupBox(QStringLiteral("Изображение"), this);
    pictureBox->setObjectName(QStringLiteral("GroupBox6"));
    Image1 = new QLabel(pictureBox);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(200, 150);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setFrameShape(QFrame::StyledPanel);
    if (!fish)
        Image1->setToolTip(QStringLiteral("Добавить ФОТО- Двойной клик мышкой "));
    // QLabel has no double-click signal, so the dialog watches the label's events and handles the
    // click in eventFilter.
    Image1->installEventFilter(this);
    (new QVBoxLayout(pictureBox))->addWidget(Image1);
    middle->addWidget(pictureBox);
    layout->addLayout(middle);

    auto *memoBox = new QGroupBox(QStringLiteral("Описание"), this);
    memoBox->setObjectName(QStringLiteral("GroupBox7"));
    Memo1 = new QPlainTextEdit(memoBox);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    (new QVBoxLayout(memoBox))->addWidget(Memo1);
    layout->addWidget(memoBox, 1);

    addSaveButton(layout);
    resize(560, 560);
}

// Filling and saving both reach the data through here, so without a module they stop with DbError
// instead of using a null pointer.
Dataset *AquariumRecordDialog::list() const
{
    AquariumModule *m = m_module;
    if (!m)
        throw DbError(QStringLiteral("База аквариума не открыта."));
    return m_fish ? m->a : m->rast;
}

// Keeps the stored bytes and the visible image in step. Change the photo through this method only:
// saveRecord takes m_picture, whatever the label shows.
void AquariumRecordDialog::setPicture(const QByteArray &jpeg)
{
    m_picture = jpeg;
    showPicture(Image1, jpeg, PictureKind::Jpeg);
}

// Without a module the lists are simply left unattached; no error is raised at this stage.
void AquariumRecordDialog::prepareForm()
{
    AquariumModule *m = m_module;
    if (!m)
        return;
    DBLookupComboboxEh1->setListSource(m_fish ? m->sem : m->Semrast, QStringLiteral("sem"),
                                       QStringLiteral("semm"));
    if (DBLookupComboboxEh2)
        DBLookupComboboxEh2->setListSource(m->pitanie, QStringLiteral("pitanie"),
                                           QStringLiteral("pit"));
}

// Edit3 and the feed box are null for plants, hence the tests. The empty picture matters as much
// as the empty boxes: otherwise the previous photo would stay in m_picture, ready to be saved.
void AquariumRecordDialog::clearFields()
{
    for (QLineEdit *e : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9})
        if (e)
            e->clear();
    Memo1->clear();
    DBLookupComboboxEh1->setKeyValue(-1);
    if (DBLookupComboboxEh2)
        DBLookupComboboxEh2->setKeyValue(-1);
    setPicture(QByteArray());
}

// The record is read completely before the first box changes, so a missing module leaves the form
// as it was.
void AquariumRecordDialog::fillFields()
{
    const auto r = Records::AquariumSpecies::read(*list(), m_fish);
    Edit1->setText(r.latin);
    Edit2->setText(r.russian);
    if (Edit3)
        Edit3->setText(r.size);
    // Values and boxes are paired by position, so both arrays must keep the same order: index 2
    // puts phLow into Edit6.
    const QVariant *water[] = {&r.hardnessLow, &r.hardnessHigh,   &r.phLow,
                               &r.phHigh,      &r.temperatureLow, &r.temperatureHigh};
    QLineEdit *boxes[] = {Edit4, Edit5, Edit6, Edit7, Edit8, Edit9};
    for (int i = 0; i < 6; ++i)
        boxes[i]->setText(numberText(*water[i]));
    Memo1->setPlainText(r.description);
    DBLookupComboboxEh1->setKeyValue(r.family);
    if (DBLookupComboboxEh2)
        DBLookupComboboxEh2->setKeyValue(r.feed);
    setPicture(r.picture);
}

// Returns false, with nothing written, when a required entry is empty; throws when a number does
// not read; returns true once Records::save has come back.
bool AquariumRecordDialog::saveRecord()
{
    QLineEdit *boxes[] = {Edit4, Edit5, Edit6, Edit7, Edit8, Edit9};
    // Runs before the required entries are checked, so the zeros stay visible even if the save is
    // refused. A box holding only a space does not count as empty and makes the later number check
    // throw.
    for (QLineEdit *e : boxes)
        if (e->text().isEmpty())
            e->setText(QStringLiteral("0"));
    // Latin name and family are required, and for fish the feed too. The Russian name, size,
    // description and photo may be empty.
    if (Edit1->text().isEmpty() || DBLookupComboboxEh1->currentText().isEmpty() ||
        (DBLookupComboboxEh2 && DBLookupComboboxEh2->currentText().isEmpty()))
        return false;
    // Every value is read before the record changes: a box that does not
    // read stops the save with the record as it was. The page puts the
    // current record's photo here on every move, and an append is a move:
    // the chosen picture is taken first too.
    Records::AquariumSpecies r;
    r.fish = m_fish;
    r.latin = Edit1->text();
    r.russian = Edit2->text();
    if (Edit3)
        r.size = Edit3->text();
    r.family = DBLookupComboboxEh1->keyValue();
    if (DBLookupComboboxEh2)
        r.feed = DBLookupComboboxEh2->keyValue();
    r.description = Memo1->toPlainText();
    r.picture = m_picture;
    r.hardnessLow = wholeNumber(Edit4);
    r.hardnessHigh = wholeNumber(Edit5);
    r.phLow = fraction(Edit6);
    r.phHigh = fraction(Edit7);
    r.temperatureLow = wholeNumber(Edit8);
    r.temperatureHigh = wholeNumber(Edit9);
    // The only write, reached after all six water values have been read: "1x" in Edit5 throws
    // earlier and the list is not touched. adding() tells whether a new record is made.
    Records::save(*list(), adding(), r);
    return true;
}

// An empty file name leaves the present photo alone. A chosen picture changes only the form until
// saveRecord stores it.
void AquariumRecordDialog::Image1DblClick()
{
    const QString file = m_modal.choose(this, pictureFileFilter());
    if (file.isEmpty())
        return;
    setPicture(readPictureFile(file, PictureKind::Jpeg));
}

// Does nothing until setFamiliesWindow has supplied a window.
void AquariumRecordDialog::FamiliesClick()
{
    if (FamiliesWindow *families = m_familiesWindow)
        m_modal.run(families);
}

// Returning true ends the handling of the double click here; every other event goes on to QDialog.
bool AquariumRecordDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Image1 && event->type() == QEvent::MouseButtonDblClick) {
        Kovri::runCommand(this, [this] { Image1DblClick(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace Kovri
