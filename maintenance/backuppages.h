#pragma once

#include "maintenance/backupcopies.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>

class QComboBox;
class QLabel;
class QListWidget;
class QWidget;

namespace Kovri {

class DataModuleBase;

// The commands of the settings window's tabs "копирование" ("создать"),
// "восстановление" (the list of copies, "восстановить", "удалить ...") and
// "Файлы" ("упаковать базу"), on the window's controls it is given, through
// the window-less logic of Kovri::Backup. The window's handlers call these.
//
// The data modules of the three catalogue databases are given by whoever
// makes the windows; a restore or a compaction disconnects the module of its
// database (posting a pending edit first) and connects it again afterwards,
// so that every window showing its datasets shows the new content.
class BackupPages : public QObject
{
    Q_OBJECT
public:
    // What the window's settings-bound controls hold right now.
    struct Inputs
    {
        QString programFolder;                               // ends with "/"
        std::function<QString()> backupFolder;               // copy/copydir
        std::function<QString()> archiverFolder;             // first/rar
        std::function<bool()> pack;                          // copy/pack
        std::function<QString()> maxMb;                      // repack/maxmb
        std::function<QString(const QString &key)> password; // base/<key>
        std::function<qint64()> unpackMb;                    // copy/unpackmb, 0 when unset
    };
    // The window's controls the commands read and write; none may be null.
    struct Controls
    {
        QComboBox *selector = nullptr;   // ComboBox1, the database
        QListWidget *copies = nullptr;   // ListBox1
        QLabel *total = nullptr;         // Label17, the copies' size
        QLabel *date = nullptr;          // Label18, the chosen copy's date
        QLabel *nothingChosen = nullptr; // Label12
        QLabel *copyStatus = nullptr;    // Label49
        QLabel *restoreStatus = nullptr; // Label50
    };
    BackupPages(QWidget *window, const Controls &controls, Inputs inputs);

    // By base name: "kitchen", "all", "flora".
    void setModule(const QString &base, DataModuleBase *module);

    // "создать": with "Выбрать БАЗУ" (or a text naming no database) the
    // selector gets the focus and a message says to choose one when the
    // window shows; at start and at exit, with the window hidden, nothing
    // happens at all.
    void makeCopy();
    // Full rescan of the backup folder into ListBox1, the total in Label17,
    // its colour, and the status text (empty or "Превышен размер копий").
    void rescan();
    void showSelectedDate(); // ListBox1 click: Label18
    void restoreSelected();  // "восстановить"
    void deleteSelected();   // "удалить ..."
    void compact();          // "упаковать базу"

signals:
    // The text for the second panel of the main window's status bar.
    void copiesStatus(const QString &text);

private:
    Backup::Settings settings() const;
    Backup::Feedback feedback(QLabel *status);
    bool runArchiver(const QString &program, const QStringList &arguments);
    const Backup::Database *selected(); // by the selector, with its focus rule
    QString selectedCopy() const;

    QWidget *m_window;
    Inputs m_inputs;
    QHash<QString, QPointer<DataModuleBase>> m_modules;
    QComboBox *m_selector;
    QListWidget *m_list;
    QLabel *m_total, *m_date, *m_nothingChosen, *m_copyStatus, *m_restoreStatus;
};

} // namespace Kovri
