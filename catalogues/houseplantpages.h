#pragma once

#include "catalogues/pagehost.h"
#include "catalogues/recorddialog.h"
#include "catalogues/rules/recordedits.h"

#include <QObject>
#include <QString>
#include <QVariant>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace Kovri {

class Dataset;
class DeletionUndo;
class DatasetGrid;
class LookupComboBox;
class HouseplantsModule;

// The two houseplant pages of the main window over the houseplant module:
// "Комнатные растения" (species, their varieties with photos, the
// description) and "Советы по уходу" (the seven care tips of the current
// species, edited in place). One filter panel serves both pages and sits on
// the page whose "Показать" was used last.
//
// The pages are widgets the main window puts into its page control; this
// object owns the handlers and lives as long as the main window.
class HouseplantPages : public QObject
{
    Q_OBJECT
public:
    // The query of the unfiltered species list.
    static const QString floraSql;
    // Variety rows with a photo and without one (colours as the settings store them).
    static constexpr int withPhotoColour = 16777215;
    static constexpr int withoutPhotoColour = 15990771;

    // `module` may be null (no houseplant module): the pages are then empty shells.
    HouseplantPages(HouseplantsModule *module, PageHost host, QObject *parent = nullptr);
    ~HouseplantPages() override;

    QWidget *houseplantsPage() const { return TabSheet3; }
    QWidget *careTipsPage() const { return TabSheet4; }

    // --- handlers, named after their control and event --------------------------
    void picAfterScroll();            // photo and note of the current variety
    void Edit5KeyUp();                // the filter's name box
    void DBLookupComboboxEh5Change(); // the filter's family
    void CheckBox6Click();            // "Включить фильтр"
    void Button8Click();              // ">": hides the filter panel
    void showFilterOn(QWidget *page); // "Фильтр" → "Показать" of either page
    void switchFilterOff(); // "Фильтр" → "Выключить" / "Отключить"
    void addSpecies();      // "Добавить вид растений"
    void editSpecies();     // "Изменить..."
    void deleteSpecies();   // "Удалить"
    void addVariety();      // "Добавить подвид"
    void editVariety();     // "Изменить..."
    void deleteVariety();   // "Удалить"
    void undoDelete(); // "Вернуть удалённое", Ctrl+Z: the last species or variety deleted
    DeletionUndo *deletionUndo() const { return m_undo; }
    void addVarietyPhoto(); // "Добавить фото...": any common picture, stored as JPEG
    // The host it was given; tests replace its modal runs here.
    PageHost &host() { return m_host; }
    // Loads a picture file into the current variety and posts it; the part
    // of the ingredient picture command that falls to the variety grid.
    void loadVarietyPhoto(const QString &fileName);
    // The filter as its controls say; nothing happens while it is off.
    void runFilter();

    // --- controls, named as on the pages --------------------------------------------
    QWidget *TabSheet3 = nullptr;      // "Комнатные растения"
    QWidget *TabSheet4 = nullptr;      // "Советы по уходу"
    DatasetGrid *DBGridEh5 = nullptr;  // species
    DatasetGrid *DBGridEh6 = nullptr;  // varieties
    DatasetGrid *DBGridEh7 = nullptr;  // species on the care-tips page
    QLabel *Image21 = nullptr;         // the variety's photo
    QPlainTextEdit *DBMemo1 = nullptr; // species description
    QPlainTextEdit *DBMemo2 = nullptr; // variety note
    QPushButton *Button7 = nullptr; // "Советы по содержанию и разведению"
    // DBMemo3 ... DBMemo9, in the order of RecordEdits::careFields.
    QPlainTextEdit *careBoxes[RecordEdits::careFieldCount] = {};
    QFrame *Panel36 = nullptr; // the filter panel
    QCheckBox *CheckBox6 = nullptr;
    QLineEdit *Edit5 = nullptr;
    LookupComboBox *DBLookupComboboxEh5 = nullptr;
    QPushButton *Button8 = nullptr;
    QMenu *PopupMenu5 = nullptr; // species, houseplant page
    QMenu *PopupMenu6 = nullptr; // varieties
    QMenu *PopupMenu7 = nullptr; // species, care-tips page

signals:
    // The mouse moved over the variety grid: the picture command now aims at it.
    void varietyGridEntered();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildHouseplantsPage();
    void buildCareTipsPage();
    void buildFilterPanel();
    void buildMenus();
    void showSpecies();
    void careBoxEdited(int index);
    void finishNote(); // the note box of the current variety
    bool runDialog(RecordDialog *dialog, RecordDialog::Mode mode);
    // A record dialog the host offers, given the page's modal runs; or null.
    template <typename Dialog> Dialog *dialog(const std::function<Dialog *()> &offer) const;

    HouseplantsModule *m_module = nullptr;
    PageHost m_host;
    DeletionUndo *m_undo = nullptr;
    QVBoxLayout *m_filterSlot3 = nullptr; // where the panel sits on each page
    QVBoxLayout *m_filterSlot4 = nullptr;
    bool m_showingSpecies = false;
    QVariant m_reportedKod;               // the variety whose broken photo was last reported
    QObject *m_varietyViewport = nullptr; // watched for the mouse, not owned
};

} // namespace Kovri
