#pragma once

#include "catalogues/pagehost.h"

#include <QByteArray>
#include <QImage>
#include <QWidget>

#include <functional>

class QCheckBox;
class QDialog;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace Kovri {

class Dataset;
class DeletionUndo;
class AquariumRecordDialog;
class AquariumModule;
class DatasetGrid;
class LookupComboBox;

// What the aquarium pages and their dialogs share: the decoding of stored
// photos (the file filter is the photo box's). Their modal runs come from the
// page host.
namespace Aquarium {

// Photo bytes as a picture: JPEG only, or (`bitmapToo`) a Windows bitmap when
// the bytes are no JPEG. Throws DbError naming the problem when neither reads.
QImage decodePhoto(const QByteArray &bytes, bool bitmapToo);

} // namespace Aquarium

// One list page of the aquarium: the fish ("Рыбки") or the aquarium plants
// ("Растения"). The upper area holds the detail card (hidden at start) and the
// grid, with the view button at the grid's left edge; the lower area holds
// the filter panel (hidden at start), the current Latin name, the description
// and the photo. The grid is read-only until full control unlocks it.
class AquariumListPage : public QWidget
{
    Q_OBJECT
public:
    enum Kind
    {
        Fish,
        Plants
    };
    // `module` may be null (no aquarium database in this program).
    AquariumListPage(Kind kind, AquariumModule *module, PageHost host, QWidget *parent = nullptr);

    Kind kind() const { return m_kind; }
    Dataset *list() const { return m_list; }
    // What the page was given; tests that start the whole program put their
    // own modal runs here.
    PageHost &host() { return m_host; }
    // Editable in place, every hidden column shown.
    void setFullControl();
    bool isCardView() const;
    void setCardView(bool card);

    // --- handlers, named after their control and event ----------------------
    void ViewButtonClick();     // ">>>" / "<<<": "Сменить вид"
    void AddClick();            // "Добавить..."
    void EditClick();           // "Редактировать..."
    void DeleteClick();         // "Удалить"
    void UndoDeleteClick();     // "Вернуть удалённое", Ctrl+Z
    void FilterShowClick();     // "Фильтр" -> "Показать"
    void FilterOffClick();      // "Фильтр" -> "Отключить"
    void PhotoClick();          // "Добавить (изменить) фото"
    void AppearanceClick();     // "Настроить внешний вид"
    void FilterCheckBoxClick(); // "Включить фильтр"
    void HideFilterClick();     // ">": hides the panel, the filter stays
    void AddToTankClick(); // "Добавить в аквариум": the current record into "Мой аквариум"
    void OpenPlannerClick();  // "Мой аквариум..."
    void TankCheckBoxClick(); // "подходит к моему аквариуму"
    // On every key release and family change. Each water box gives the
    // number it shows; the boxes' texts are left as typed.
    void runFilter();
    void afterScroll(); // photo, name line, description, card

    // --- controls ------------------------------------------------------------------
    DatasetGrid *grid = nullptr; // DBGridEh3 (fish) or DBGridEh4 (plants)
    QPushButton *ViewButton = nullptr;
    QWidget *Card = nullptr;
    QWidget *FilterPanel = nullptr; // Panel39 (fish), Panel40 (plants)
    QCheckBox *FilterCheckBox = nullptr;
    QLineEdit *NameEdit = nullptr;
    LookupComboBox *FamilyLookup = nullptr;
    QLineEdit *TemperatureEdit = nullptr;
    QLineEdit *PhEdit = nullptr;
    QLineEdit *HardnessEdit = nullptr;
    QPushButton *HideFilterButton = nullptr;
    QCheckBox *TankCheckBox = nullptr; // "подходит к моему аквариуму"
    QLabel *NameLabel = nullptr;       // the current Latin name
    QPlainTextEdit *Memo = nullptr;
    QLabel *Photo = nullptr;
    QMenu *Popup = nullptr;

signals:
    // The list's record count may have changed (opened, insert, edit, post,
    // delete): the status bar shows it.
    void countsChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QString table() const;
    AquariumRecordDialog *dialog() const;
    void setDialogPicture(const QByteArray &bytes);
    void placeViewButton();
    void fillCard();
    void showPhoto(const QImage &image);
    void showAll();

    Kind m_kind;
    PageHost m_host;
    DeletionUndo *m_undo = nullptr;
    Dataset *m_list = nullptr;
    Dataset *m_families = nullptr;
    QWidget *m_upper = nullptr;
    QHBoxLayout *m_lowerLayout = nullptr;
    QVBoxLayout *m_cardLayout = nullptr;
    QList<QLabel *> m_cardValues;
    QImage m_photo;
};

// The page "Болезни": the disease grid with the photo at its right and the
// read-only description below.
class DiseasePage : public QWidget
{
    Q_OBJECT
public:
    DiseasePage(AquariumModule *module, PageHost host, QWidget *parent = nullptr);
    // As AquariumListPage::host().
    PageHost &host() { return m_host; }

    void AddClick();        // "Добавить"
    void EditClick();       // "Изменить..."
    void DeleteClick();     // "Удалить"
    void UndoDeleteClick(); // "Вернуть удалённое", Ctrl+Z
    void PhotoClick();      // "Добавить фото"
    void afterScroll();

    DatasetGrid *DBGridEh5 = nullptr;
    QLabel *Photo = nullptr;
    QPlainTextEdit *Memo = nullptr;
    QMenu *Popup = nullptr;

private:
    PageHost m_host;
    DeletionUndo *m_undo = nullptr;
    Dataset *m_list = nullptr;
};

} // namespace Kovri
