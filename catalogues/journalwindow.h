#pragma once

#include "catalogues/pagehost.h"
#include "catalogues/planner/waterjournal.h"

#include <QVector>
#include <QWidget>

class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

QT_BEGIN_NAMESPACE
class QChart;
class QChartView;
QT_END_NAMESPACE

namespace Kovri {

class AquariumModule;
class MyAquarium;

// "Журнал аквариума": the water tests of the tank, newest at the bottom, a
// line to type a new one into (checked against the sensible ranges, CO2 and
// free ammonia worked out as it is typed), and a chart of one value over
// time with the common range of the planner's list drawn as a band. A test
// typed and not yet written is written when the window closes, or cleared
// with "Очистить"; a value out of range keeps the window open.
class JournalWindow : public QWidget
{
    Q_OBJECT
public:
    // `modal`: how the window runs its dialogs and asks for the file to save
    // the chart in (the page host's, so that tests put their own).
    JournalWindow(AquariumModule *module, MyAquarium *list, ModalRuns modal = {},
                  QWidget *parent = nullptr);

    // Reads the journal and the planner's ranges again and redraws.
    void refresh();
    // "Записать": checks the typed values and writes the test. False (with
    // the message shown) when a value is wrong or nothing was typed.
    bool AddClick();
    // "Очистить": forgets what was typed.
    void ClearClick();
    // "Удалить": removes the current line of the journal.
    void RemoveClick();
    // "Подмена воды...": the tank after a water change, into the journal.
    void WaterChangeClick();
    // Whether anything was typed and not written.
    bool hasTyped() const;

    QDateTimeEdit *WhenEdit = nullptr;
    QLineEdit *ValueEdits[Planner::measureCount] = {};
    QLineEdit *NoteEdit = nullptr;
    QLabel *DerivedLabel = nullptr;
    QLabel *MessageLabel = nullptr;
    QPushButton *AddButton = nullptr;
    QPushButton *ClearButton = nullptr;
    QPushButton *RemoveButton = nullptr;
    QPushButton *WaterChangeButton = nullptr;
    QTableWidget *JournalList = nullptr;
    QComboBox *ChartValue = nullptr;
    QChartView *JournalChart = nullptr;
    QPushButton *PrintButton = nullptr;
    QPushButton *SaveButton = nullptr;

    const QVector<Planner::JournalEntry> &entries() const { return m_entries; }
    // The band of the chart shown, as the planner's list gives it.
    std::optional<Planner::Range> band() const { return m_band; }

    // Saves the chart as PDF or PNG by the file's suffix; false when it
    // cannot be written.
    bool saveChart(const QString &fileName);
    // "Сохранить...": the file asked for, in the folder the chart was last
    // saved in.
    void SaveClick();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void fillList();
    void drawChart();
    void showDerived();
    void printChart();
    QString shown(const Planner::JournalEntry &e) const;

    AquariumModule *m_module;
    MyAquarium *m_list;
    ModalRuns m_modal;
    QVector<Planner::JournalEntry> m_entries;
    std::optional<Planner::Range> m_band;
};

} // namespace Kovri
