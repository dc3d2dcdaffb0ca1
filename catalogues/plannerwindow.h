#pragma once

#include "catalogues/planner/tankplanner.h"

#include <QVector>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace Kovri {

class MyAquarium;

namespace Planner {

// One water value's scale with each record's range as a thin line under it
// and the common range as a band: green where the records meet, red from the
// smallest maximum to the largest minimum when they do not.
class RangeBar : public QWidget
{
    Q_OBJECT
public:
    explicit RangeBar(Water water, QWidget *parent = nullptr);
    void setRanges(const QVector<Range> &records, const CommonRange &common);
    bool isBroken() const { return m_common.isEmpty(); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Water m_water;
    QVector<Range> m_records;
    CommonRange m_common;
};

} // namespace Planner

// The planner window "Мой аквариум": the list with its counts (edited in
// place) and a command to remove a line; beside it the common range of each
// water value drawn as a bar over the value's scale, the layers filled and
// empty, the smallest tank the list needs (with the aquarium calculator's
// volume beside it when that plug-in is there) and the conflicts in red with
// their reasons. It follows the list as it changes, from wherever it is
// changed, and reads the records again each time it is shown.
class PlannerWindow : public QWidget
{
    Q_OBJECT
public:
    // The volume in litres of the aquarium calculator's last calculation;
    // nullopt while it has none, no function when the plug-in is not there.
    using VolumeSource = std::function<std::optional<double>()>;

    explicit PlannerWindow(MyAquarium *list, QWidget *parent = nullptr);

    void setCalculatorVolume(VolumeSource source);

    // Reads the records and redraws everything.
    void refresh();
    // "Удалить": removes the current line.
    void RemoveClick();

    QTableWidget *PlannerList = nullptr;
    QPushButton *RemoveButton = nullptr;
    QLabel *RangeLabels[4] = {};
    Planner::RangeBar *RangeBars[4] = {};
    QLabel *LayersLabel = nullptr;
    QLabel *TankLabel = nullptr;
    QLabel *CalculatorLabel = nullptr;
    QListWidget *ConflictList = nullptr;
    QLabel *MissingLabel = nullptr;

    // The stocking level: the tank's volume (the calculator's when none is
    // typed) and length, and the level with the fish too long for the tank.
    QLineEdit *VolumeEdit = nullptr;
    QLineEdit *LengthEdit = nullptr;
    QLabel *StockingLabel = nullptr;

    QPushButton *HelpButton = nullptr;
    QPushButton *JournalButton = nullptr;
    QPushButton *UpkeepButton = nullptr;

    // The calculator has calculated again.
    void calculatorChanged();

signals:
    // "Справка" or F1: the help page of the planner.
    void helpRequested();
    // "Журнал аквариума...": the journal of water tests.
    void journalRequested();
    // "Уход за аквариумом...": the tank's upkeep.
    void upkeepRequested();

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    void fillList();
    void showCalculator();
    void showStocking();

    MyAquarium *m_list;
    VolumeSource m_volume;
    int m_tankLitres = 0;
    bool m_filling = false;
};

} // namespace Kovri
