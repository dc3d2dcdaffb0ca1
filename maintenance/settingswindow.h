#pragma once

#include "calendar/easter.h"
#include "maintenance/exchangepages.h"
#include "maintenance/gridcolours.h"
#include "maintenance/updatepages.h"

#include <QColor>
#include <QDialog>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace Kovri {

class BackupPages;
class ExchangePages;
class UpdatePages;
class DataModuleBase;
class IIniControl;
class IniFile;
class IniCheckBox;
class IniComboBox;
class IniLabeledEdit;

// The settings window "Настройки программы и работа с базой": every user
// setting of the program (each one a settings-bound control of ktch.ini) and
// the database commands (backup, restore, compaction, export, import,
// update). Made once at start-up, shown modally, alive until the process
// ends. Between two applies the rest of the program reads the settings from
// the accessors below, never from the file.
//
// Colours: "применить" hands every colour pair to the sink that the main
// window registers with setColourSink(); without a sink only the swatches are
// repainted. The sink skips grids and columns it does not have.
//
// Messages go through Kovri::showMessage / Kovri::showError
// (controls/messages.h), so tests record them instead of blocking.
//
// Time zone: ComboBox2 is filled from outside (the loading screen); the key
// sun/chas is held by the hidden IniLabeledEdit19 as the chosen position in
// that list. Filling the list selects the stored position (nothing when it is
// not a number or past the end) without touching the key; only the user's
// choice writes it.
//
// Easter: IniComboBox1 (a IniComboBox, bound like the other controls) holds
// easter/rule: "moon", "orthodox" or "western"; a missing or unknown value
// reads as "orthodox" and is written back as such.
class SettingsWindow : public QDialog
{
    Q_OBJECT
public:
    // Opens the shared settings file programFolder + "ktch.ini" (programFolder
    // ends with "/") and loads every bound control from it, in creation order.
    explicit SettingsWindow(const QString &programFolder, QWidget *parent = nullptr);
    ~SettingsWindow() override;

    IniFile *iniFile() const { return m_ini.get(); }
    // Every settings-bound control of the window in the order it was made:
    // the order of loading and of saving.
    QList<IIniControl *> boundControls() const;

    // --- commands performed by other windows -------------------------------
    // "применить": first refuses a folder typed since the last apply that
    // cannot be used (a message names its field, which gets the focus, and
    // nothing is written); then saves every bound control in creation order, then applies
    // the colours. Never throws. A failed write shows "Unable to write to
    // <path>" once and writes no further key (the values stay in the
    // controls); the colours are applied all the same, so the run looks as
    // set. A colour text that is not a number shows an error and stops the
    // colours at that pair; an empty one (a key the file lacks) skips its
    // pair, and that column keeps the colours it has.
    void apply();
    // "создать": works only with "Рецепты", "Аква" or "Флора" in the
    // selector; with "Выбрать БАЗУ" (or other text) it gives the selector the
    // focus when the window is showing and otherwise does nothing, so start-up
    // and closing go on. A chosen database with an empty backup folder gives
    // the message "Не указана папка для копий базы"; otherwise the numbered
    // copy is made, packed when "Архивировать копии" asks for it
    // (Kovri::BackupPages). Never throws.
    void makeBackup();
    // The full rescan of the backup copies (tree node "Восстановление").
    void rescanCopies();
    // The data module of a catalogue database ("kitchen", "all", "flora"),
    // disconnected and connected again by a restore or a compaction.
    void setDatabaseModule(const QString &base, DataModuleBase *module);
    // The backup commands; copiesStatus() gives the status-bar text.
    BackupPages *backupPages() const { return m_backup; }
    // The export and import commands; also the online update's import
    // (download mode).
    ExchangePages *exchangePages() const { return m_exchange; }
    // The online update of the tab "Инет" and the new-version check.
    UpdatePages *updatePages() const { return m_update; }
    // The tab the window opens on next (0 unless set).
    void setStartTab(int tab) { m_startTab = tab; }
    int startTab() const { return m_startTab; }
    // Shows the window modally on the start tab.
    void showOnStartTab();
    // Sets the start tab and shows the window modally on it.
    void showOnTab(int tab)
    {
        setStartTab(tab);
        showOnStartTab();
    }
    // The caption shown when no main window is there to lend its own.
    void setProgramTitle(const QString &title) { m_programTitle = title; }

    void setColourSink(Kovri::ColourSink sink) { m_colourSink = std::move(sink); }
    // The colour dialog; replaceable so that tests need no modal dialog. It
    // returns the chosen colour, or nothing when cancelled.
    using ColourChooser =
        std::function<std::optional<QColor>(QWidget *parent, const QColor &initial)>;
    void setColourChooser(ColourChooser chooser) { m_colourChooser = std::move(chooser); }

    // --- handlers, named after their control and event ---------------------
    void Button1Click();    // "применить"
    void Button2Click();    // "закрыть"
    void Button3Click();    // "..." beside the archiver folder: folder dialog
    void Button4Click();    // "..." beside the backup folder: folder dialog
    void Button5Click();    // "создать"
    void Button6Click();    // "упаковать базу"
    void Button7Click();    // "восстановить"
    void Button8Click();    // "удалить ..."
    void Button9Click();    // "Выгрузить"
    void Button10Click();   // "загрузить"
    void Button11Click();   // "Загрузить список обновлений"
    void Button13Click();   // "Загрузить": every offered file
    void Button14Click();   // "Обновить": unpack and import
    void Button15Click();   // "прервать"
    void ListBox1Click();   // a copy selected: its date
    void TreeView2Click();  // shows the tab of the current node
    void ComboBox1Change(); // the database selector
    void ComboBox2Change(); // the time-zone list, chosen by the user
    void CheckBox1Click();  // export: "Тип кухни"
    void CheckBox2Click();  // export: "Тип блюда"
    void TabSheet11Show();  // the tab "копирование": the rar.exe check
    void ColorD();          // click on a colour swatch (or any labeled edit)
    // Focus moved inside the window: keeps the colour field number.
    void ActiveControlChange(QWidget *now);

    // --- window state ------------------------------------------------------
    // The N of the last focused (or clicked) edit "IniLabeledEdit<N>"; 0
    // before any.
    int colourFieldNumber() const { return m_colourField; }
    // Tab index shown by each tree node, in node order.
    static int tabOfNode(int node);

    // --- controls that other windows fill or read --------------------------
    QComboBox *timeZoneList() const { return m_timeZones; }    // ComboBox2
    QListWidget *copiesList() const { return m_copies; }       // ListBox1
    QLabel *copiesSizeLabel() const { return m_copiesSize; }   // Label17
    QComboBox *databaseSelector() const { return m_selector; } // "Выбрать БАЗУ"
    QTabWidget *pages() const { return m_pages; }              // PageControl1
    QTreeWidget *tree() const { return m_tree; }               // TreeView2

    // --- current settings, as the controls hold them -----------------------
    bool onTop() const;         // global/ontop
    bool copyAtStart() const;   // run/copydo
    bool copyAtExit() const;    // close/copyposle
    bool splashAtStart() const; // run/splash: the loading screen's pause
    bool packCopies() const;    // copy/pack
    bool warnOnSize() const;    // repack/ring
    QString maxMb() const;      // repack/maxmb
    qint64 unpackMb() const;    // copy/unpackmb, 0 when unset
    // The two folders as absolute paths; the file holds one inside the
    // program folder relative to it (Kovri::settingPathFromStored).
    QString copyDir() const;       // copy/copydir
    QString rarFolder() const;     // first/rar
    QString latitude() const;      // sun/lat
    QString longitude() const;     // sun/long
    QString timeZoneIndex() const; // sun/chas: position in the time-zone list
    QString updateServer() const;  // inet/serverup
    QString updateList() const;    // inet/fileup
    // inet/bootup: the address of the bootstrap file, whose first line is
    // the update server. Read from the file, as it has no control.
    QString bootstrapAddress() const;
    // easter/rule: "orthodox" (also when missing or unknown), "moon",
    // "western".
    Kovri::Calendar::EasterRule easterRule() const;
    // The swatch IniLabeledEdit<number>, or null for another number.
    IniLabeledEdit *colourSwatch(int number) const;
    // Its text as a colour; nothing when the text is not a number.
    std::optional<QColor> swatchColour(int number) const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildWindow();
    void connectBackupCommands();
    void connectExchangeCommands();
    void connectUpdateCommands();
    void buildTree();
    QWidget *buildGeneralTab();
    QWidget *buildCheckTab(IniCheckBox *&box, const QString &pageName, const QString &name,
                           const QString &section, const QString &key);
    IniLabeledEdit *makeSwatch(int number, const QString &caption, QWidget *parent);
    QWidget *buildDescriptionColoursTab();
    QWidget *buildWindowsTab();
    QWidget *buildColourTab(const QString &title,
                            const std::vector<std::tuple<QString, int, int>> &rows);
    QWidget *buildFilesTab();
    QWidget *buildCopyTab();
    QWidget *buildRestoreTab();
    QWidget *buildImportTab();
    QWidget *buildExportTab();
    QWidget *buildInternetTab();
    QWidget *buildRemindersTab();
    void loadAll();
    bool saveAll();
    // The edits that hold folders; the archiver's folder must hold the
    // archiver.
    struct PathField
    {
        IniLabeledEdit *edit;
        bool archiver;
    };
    std::vector<PathField> pathFields() const;
    void rememberCheckedPaths();
    // Why the folder of `field` cannot be taken; empty when it can.
    QString pathProblem(const PathField &field) const;
    // Refuses a folder typed or chosen since the last apply that is missing
    // (or holds no archiver, or cannot be written to), naming the field and
    // showing it; otherwise writes every folder in the form the file keeps.
    bool checkPathFields();
    QString dialogStart(const QString &folder) const;
    void applyColours();
    void paintSwatch(int number);
    void showStoredTimeZone();
    QString mainCaption() const;

    QString m_programFolder;
    std::vector<QWidget *> m_pageOrder; // pages of PageControl1 as made
    std::unique_ptr<IniFile> m_ini;
    QHash<const IniLabeledEdit *, QString> m_checkedPaths; // as last loaded or applied
    QMetaObject::Connection m_focusWatch;                  // the application's focus changes
    Kovri::ColourSink m_colourSink;
    ColourChooser m_colourChooser;
    int m_colourField = 0;

    QTreeWidget *m_tree = nullptr;
    QTabWidget *m_pages = nullptr;
    QLabel *m_title = nullptr; // Panel1
    int m_startTab = 0;
    QString m_programTitle = QStringLiteral("Zelvora ");
    QComboBox *m_selector = nullptr;
    QPushButton *m_apply = nullptr;
    QPushButton *m_close = nullptr;

    IniCheckBox *m_onTop = nullptr;
    IniLabeledEdit *m_chas = nullptr;
    IniLabeledEdit *m_long = nullptr;
    IniLabeledEdit *m_lat = nullptr;
    QComboBox *m_timeZones = nullptr;
    IniComboBox *m_easter = nullptr;
    IniCheckBox *m_copyDo = nullptr;
    IniCheckBox *m_splash = nullptr;
    IniCheckBox *m_copyPosle = nullptr;
    IniLabeledEdit *m_rar = nullptr;
    IniLabeledEdit *m_copyDir = nullptr;  // IniLabeledEdit2
    IniLabeledEdit *m_copyDir2 = nullptr; // IniLabeledEdit3
    IniCheckBox *m_pack = nullptr;
    IniCheckBox *m_ring = nullptr;
    IniLabeledEdit *m_maxMb = nullptr;
    IniLabeledEdit *m_fileUp = nullptr;
    IniLabeledEdit *m_serverUp = nullptr;

    QListWidget *m_copies = nullptr;
    QLabel *m_copiesSize = nullptr;
    QLabel *m_copyDate = nullptr;      // Label18
    QLabel *m_nothingChosen = nullptr; // Label12
    QLabel *m_copyStatus = nullptr;    // Label49
    QLabel *m_restoreStatus = nullptr; // Label50
    // The controls of "выгрузка" and "загрузка", gathered as they are made.
    Kovri::ExchangePages::Controls m_exchangeControls;
    // The controls of "Инет".
    Kovri::UpdatePages::Controls m_updateControls;
    QGroupBox *m_rarGroup = nullptr;
    BackupPages *m_backup = nullptr;
    ExchangePages *m_exchange = nullptr;
    UpdatePages *m_update = nullptr;
};

} // namespace Kovri
