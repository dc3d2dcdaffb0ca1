#pragma once

#include "catalogues/care/plantrecords.h"
#include "catalogues/carewindow.h"
#include "catalogues/pagehost.h"

#include <QDialog>
#include <QPointer>
#include <QVector>
#include <QWidget>

#include <functional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace Kovri {

class HouseplantsModule;

// The add and edit dialog of one of the user's plants: its species and
// variety from the catalogue, a name and room of the user's own, the date
// acquired, a photo, and the days between waterings and feedings in each
// season, filled from the species' care texts and editable. "Сохранить"
// saves; "Отмена" (or Esc) forgets; a close by the window manager saves what
// was typed, as long as a species is chosen.
class MyPlantDialog : public QDialog
{
    Q_OBJECT
public:
    MyPlantDialog(HouseplantsModule *module, const ModalRuns &modal, QWidget *parent = nullptr);

    // Empties the form for a new plant; `today` is its day on the list.
    void startNew(const QDate &today);
    void startEdit(const Care::MyPlant &plant);
    // "Сохранить": false (and the dialog stays) when no species is chosen.
    bool SaveClick();
    // The plant as stored by the last save.
    const Care::MyPlant &plant() const { return m_plant; }
    bool hasChanges() const { return m_changed; }

    QComboBox *SpeciesBox = nullptr;
    QComboBox *VarietyBox = nullptr;
    QLineEdit *NameEdit = nullptr;
    QLineEdit *RoomEdit = nullptr;
    QDateEdit *AcquiredEdit = nullptr;
    QPushButton *PhotoButton = nullptr;
    QLabel *PhotoLabel = nullptr;
    QSpinBox *WaterSummerBox = nullptr;
    QSpinBox *WaterWinterBox = nullptr;
    QSpinBox *FeedSummerBox = nullptr;
    QSpinBox *FeedWinterBox = nullptr;
    QLabel *SourceLabel = nullptr;
    QLineEdit *NoteEdit = nullptr;
    QPushButton *SaveButton = nullptr;
    QPushButton *CancelButton = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void fillSpecies(qint64 current, const QString &goneName);
    void speciesChosen(bool takeIntervals);
    void choosePhoto();
    void showPhoto();

    QPointer<HouseplantsModule> m_module;
    ModalRuns m_modal;
    QVector<Care::SpeciesChoice> m_species;
    Care::MyPlant m_plant;
    QByteArray m_photo;
    bool m_filling = false;
    bool m_changed = false;
};

// "Мои растения": the user's plants with what each needs and when, overdue
// care in red, due today in bold, the next day otherwise; "Полито" and
// "Подкормлено" record the care of the current plant on the day chosen
// beside them (today unless changed); below, the plant's history.
class MyPlantsWindow : public CareWindow
{
    Q_OBJECT
public:
    MyPlantsWindow(HouseplantsModule *module, const ModalRuns &modal = {},
                   QWidget *parent = nullptr);

    void refresh() override;
    void AddClick();
    void EditClick();
    void RemoveClick();
    void WateredClick();
    void FedClick();
    void RemoveCareClick();

    const QVector<Care::MyPlant> &plants() const { return m_plants; }
    // The plant of the current line; null when none.
    const Care::MyPlant *currentPlant() const;
    MyPlantDialog *dialog() const { return m_dialog; }

    QTableWidget *PlantList = nullptr;
    QLabel *SummaryLabel = nullptr;
    QPushButton *AddButton = nullptr;
    QPushButton *EditButton = nullptr;
    QPushButton *RemoveButton = nullptr;
    QDateEdit *CareDateEdit = nullptr;
    QPushButton *WateredButton = nullptr;
    QPushButton *FedButton = nullptr;
    QListWidget *HistoryList = nullptr;
    QPushButton *RemoveCareButton = nullptr;
    QLabel *PhotoLabel = nullptr;
    QLabel *ScheduleLabel = nullptr;

signals:
    // The list or its care changed: what is due may have.
    void careChanged();

private:
    void fillList(qint64 keep);
    void showCurrent();
    void record(Care::Work work);

    QPointer<HouseplantsModule> m_module;
    ModalRuns m_modal;
    QVector<Care::MyPlant> m_plants; // in the order of the lines
    QVector<Care::CareEntry> m_history;
    MyPlantDialog *m_dialog = nullptr;
};

} // namespace Kovri
