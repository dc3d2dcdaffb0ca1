#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QProgressBar;
class QWidget;

namespace Kovri {

class DataModuleBase;
class LookupComboBox;

// The commands of the settings window's tabs "выгрузка" ("Выгрузить") and
// "загрузка" ("загрузить"), on the window's controls it is given, through
// the window-less logic of Kovri::Exchange. The window's handlers call these.
//
// While one export or import runs, the window's pending events run between
// records (about thirty times a second), so it repaints and its progress
// moves; both commands and the other database commands are refused until it
// ends. After an import the datasets of the database's data module are read
// again, so that every page shows the records added.
class ExchangePages : public QObject
{
    Q_OBJECT
public:
    struct Inputs
    {
        QString programFolder;                               // ends with "/"
        std::function<QString()> archiverFolder;             // first/rar
        std::function<QString(const QString &key)> password; // base/<key>
        std::function<qint64()> unpackMb;                    // copy/unpackmb, 0 when unset
    };
    // The window's controls the commands read and write; none may be null.
    struct Controls
    {
        QComboBox *selector = nullptr; // ComboBox1, the database
        // What starts work on a database file: disabled while a run goes on.
        QList<QWidget *> guarded;
        // "выгрузка"
        QDateEdit *from = nullptr;         // DateTimePicker1
        QDateEdit *to = nullptr;           // DateTimePicker2
        QCheckBox *byCuisine = nullptr;    // CheckBox1
        QCheckBox *byDish = nullptr;       // CheckBox2
        LookupComboBox *cuisine = nullptr; // DBLookupComboboxEh1
        LookupComboBox *dish = nullptr;    // DBLookupComboboxEh2
        QLabel *exportStage = nullptr;     // Label10
        QProgressBar *exportBar = nullptr; // ProgressBar1
        // "загрузка"
        QCheckBox *rename = nullptr;       // CheckBox3
        QLabel *importStage = nullptr;     // Label23
        QProgressBar *importBar = nullptr; // ProgressBar2
        QLabel *record = nullptr;          // Label24
        QLabel *part = nullptr;            // Label25
        QList<QLabel *> counters;          // Label29 ... Label34
        QGroupBox *updated = nullptr; // GroupBox1: "Обновлено..." or "Обновлений НЕТ."
    };
    ExchangePages(QWidget *window, const Controls &controls, Inputs inputs);

    // By base name: "kitchen", "all", "flora". The recipes module also fills
    // the export's lookup boxes of cuisines and dish types.
    void setModule(const QString &base, DataModuleBase *module);

    // The file dialogs, replaceable so that tests need no modal dialog: they
    // return the chosen path, empty when cancelled.
    using FileChooser = std::function<QString(QWidget *parent, const QString &filter)>;
    void setSaveChooser(FileChooser chooser) { m_save = std::move(chooser); }
    void setOpenChooser(FileChooser chooser) { m_open = std::move(chooser); }
    QString openFilter() const { return m_openFilter; }

    // Download mode (the online update): the import takes
    // db/down/<base name>.ktb (.aqb, .flb) without a dialog.
    void setDownloadMode(bool on) { m_downloadMode = on; }
    bool downloadMode() const { return m_downloadMode; }
    void setDownloadBaseName(const QString &name) { m_downloadBase = name; }
    QString downloadBaseName() const { return m_downloadBase; }

    void exportSelected(); // "Выгрузить"
    void importSelected(); // "загрузить"
    bool isRunning() const { return m_running; }

signals:
    // The main window turns to its page of that index (aquarium plants 5,
    // houseplants 2) as the import of that database begins.
    void pageWanted(int index);
    // The import ended; true when it added anything.
    void imported(bool added);

private:
    class Run;
    void setBusy(bool busy);
    void refresh(DataModuleBase *module);

    QWidget *m_window;
    Controls m_controls;
    Inputs m_inputs;
    QHash<QString, QPointer<DataModuleBase>> m_modules;
    FileChooser m_save, m_open;
    QString m_openFilter;
    bool m_downloadMode = false;
    QString m_downloadBase;
    bool m_running = false;
};

} // namespace Kovri
