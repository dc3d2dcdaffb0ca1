#pragma once

#include "catalogues/care/tankupkeep.h"
#include "catalogues/carewindow.h"

#include <QPointer>
#include <QVector>
#include <QWidget>

#include <functional>

class QDateEdit;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace Kovri {

class AquariumModule;

// "Уход за аквариумом": every how many days the water is changed, the
// filter cleaned and the water tested, when each was last done and when it
// is due again (overdue in red); "Вода подменена" and "Фильтр почищен"
// record the work on the day chosen beside them. The journal's water
// changes and tests count as done. The intervals are written to the
// settings file as soon as they change.
class TankUpkeepWindow : public CareWindow
{
    Q_OBJECT
public:
    TankUpkeepWindow(AquariumModule *module, const QString &settingsFile,
                     QWidget *parent = nullptr);

    void refresh() override;
    void WaterChangedClick();
    void FilterCleanedClick();
    void RemoveUpkeepClick();

    QTableWidget *UpkeepList = nullptr;
    QSpinBox *DaysBoxes[3] = {}; // by TankWork − 1
    QDateEdit *UpkeepDateEdit = nullptr;
    QPushButton *WaterChangedButton = nullptr;
    QPushButton *FilterCleanedButton = nullptr;
    QPushButton *JournalButton = nullptr;
    QListWidget *UpkeepHistory = nullptr;
    QPushButton *RemoveUpkeepButton = nullptr;

signals:
    void journalRequested();
    // Work recorded or a schedule changed: what is due may have.
    void upkeepChanged();

private:
    void record(Care::TankWork work);
    void scheduleChanged();

    QPointer<AquariumModule> m_module;
    QString m_settingsFile;
    QVector<Care::UpkeepEntry> m_entries;
    bool m_filling = false;
};

} // namespace Kovri
