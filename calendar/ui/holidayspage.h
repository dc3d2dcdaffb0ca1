#pragma once

#include "calendar/easter.h"
#include "calendar/moon.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QAction;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace Kovri {

class Dataset;
class SunWindow;
class CalendarModule;

// The holidays page "TabSheet9" of the main window: the white moon panel at
// the top (moon and sun lines, the phase and constellation pictures, the
// sunrise and sunset lines, "Обновить" and "Расчёт..."), then today's events
// (Memo2 under Label24) and the coming days' events (Memo1 under Label23).
//
// The page runs its own commands ("Обновить", "Расчёт...", the export); what
// they read from the program around it comes through its `Host`.
class HolidaysPage : public QWidget
{
    Q_OBJECT
public:
    // Tops of the coming list's caption and list while today's list shows.
    static constexpr int comingCaptionTop = 287;
    static constexpr int comingListTop = 306;

    // What the refresh takes from the settings window: `chas` (a position in
    // the time-zone list, as stored), latitude and longitude as typed, and
    // the Easter rule.
    struct Settings
    {
        QString chas;
        QString lat;
        QString lon;
        Kovri::Calendar::EasterRule easterRule = Kovri::Calendar::EasterRule::Orthodox;
    };
    using Clock = std::function<QDateTime()>;
    // Asks for the file an export goes to, `suggested` being its name in the
    // folder last used; empty when the user cancels.
    using FileChooser = std::function<QString(QWidget *parent, const QString &suggested)>;

    // What the page's commands take from the program around it. The
    // calendar module and the sun window are made after the main window and
    // its pages, so they are asked for when a command runs; an empty
    // function stands for "not there".
    struct Host
    {
        QString programFolder; // ends with "/"
        std::function<CalendarModule *()> dates;
        std::function<SunWindow *()> sun;
        // The place, the zone and the Easter rule as the settings window's
        // fields now read; the defaults without one.
        std::function<Settings()> settings;
    };

    explicit HolidaysPage(QWidget *parent = nullptr);
    HolidaysPage(Host host, QWidget *parent = nullptr);

    // --- commands, named after their control and event -----------------------
    void Button5Click();   // "Обновить": the refresh with the host's settings
    void Button6Click();   // "Расчёт...": the sun window, modal over this window
    void exportIcsClick(); // exportIcsAction: the export with the settings' Easter rule
    // "События и праздники": the sun lines of today for the configured place.
    // A field that is no number ends the command with its error.
    void showTodaysSun();
    // The calendar table may have changed outside the page (a tool of
    // "Примочки"): read it again and refresh.
    void rereadCalendar();

    // The refresh ("Обновить"). Without db/date.mdb in `programFolder` the
    // lists keep their content (the coming list is shown). Otherwise it
    // rebuilds both lists from the `primeti` records of `dates`, fills the
    // moon panel for the clock's moment, chooses the two pictures in `sour`
    // and `znak`, and copies the place, zone and date into `sun`'s fields.
    // Before each record it lets pending events run, with "Обновить"
    // disabled; a refresh asked for while one runs does nothing.
    void refresh(const QString &programFolder, CalendarModule *dates, const Settings &settings,
                 SunWindow *sun);
    bool refreshing() const { return m_refreshing; }

    // The local clock the refresh reads; the system's clock unless set.
    void setClock(Clock clock);

    // "Экспорт в календарь (.ics)..." (exportIcsAction): asks for the year
    // (the clock's year first) and the kinds of events, then for the file,
    // and writes that year's events of the calendar database in
    // `programFolder` as an iCalendar file, Easter by `easterRule`. The file
    // is replaced only by a complete new one. Returns the file written; empty
    // when the user cancelled or the write failed (the error is shown).
    QString exportCalendar(const QString &programFolder, Kovri::Calendar::EasterRule easterRule);
    // The file dialog of the export; the platform's save dialog unless set.
    void setFileChooser(FileChooser chooser);

    // "Производственный календарь..." (productionButton, productionAction):
    // the year view of the clock's year, with the data of the program folder
    // of the last refresh, shown modally.
    void showProductionCalendar();

    // The sun lines from the sun window's list after one "Вычислить":
    // Label38 "З" + line 3 without its first character (the sunset on a
    // normal day), Label39 "В" + line 2 without its first character (the
    // sunrise). A list of fewer than three lines changes nothing.
    void showSunLines(const QStringList &lines);

    // The handlers of the calendar data module's pictures: the current row's
    // `blop` picture in Image14 (sour, the moon phase) or Image15 (znak, the
    // moon's constellation). bindPictures assigns them to `dates`, before it
    // opens, so that its first rows show until the first refresh.
    void sourAfterScroll(Dataset &sour);
    void znakAfterScroll(Dataset &znak);
    void bindPictures(CalendarModule &dates);

    // --- controls -----------------------------------------------------------
    QWidget *moonPanel = nullptr;
    QLabel *Image16 = nullptr; // the panel's background picture
    QLabel *Label26 = nullptr; // phase name
    QLabel *Label27 = nullptr; // moon age and lunar day
    QLabel *Label28 = nullptr; // distance
    QLabel *Label29 = nullptr; // moon latitude
    QLabel *Label30 = nullptr; // moon longitude
    QLabel *Label31 = nullptr; // moon constellation
    QLabel *Label32 = nullptr; // sun constellation
    QLabel *Label33 = nullptr; // sun longitude
    QLabel *Label34 = nullptr; // sun longitude within its constellation
    QLabel *Label35 = nullptr; // moon longitude within its constellation
    QLabel *Label36 = nullptr; // time zone
    QLabel *Label37 = nullptr; // latitude and longitude
    QLabel *Label38 = nullptr; // sunset line
    QLabel *Label39 = nullptr; // sunrise line
    // The third column: the moon's rise, set and lit share and civil
    // twilight for the place, then the production calendar of today, of
    // tomorrow and of the next day out of the ordinary.
    QLabel *moonRiseLabel = nullptr;
    QLabel *moonSetLabel = nullptr;
    QLabel *moonLitLabel = nullptr;
    QLabel *twilightLabel = nullptr;
    QLabel *workToday = nullptr;
    QLabel *workTomorrow = nullptr;
    QLabel *workNext = nullptr;
    QLabel *Image14 = nullptr;      // phase picture
    QLabel *Image15 = nullptr;      // moon constellation picture
    QPushButton *Button5 = nullptr; // "Обновить"
    QPushButton *Button6 = nullptr; // "Расчёт..."
    QPushButton *productionButton = nullptr;
    QLabel *Label24 = nullptr; // "События - СЕГОДНЯ"
    QPlainTextEdit *Memo2 = nullptr;
    QLabel *Label23 = nullptr; // "События и приметы - очень скоро..."
    QPlainTextEdit *Memo1 = nullptr;
    // In the context menus of the page and of both lists; the main window
    // also puts it in its menu.
    QAction *exportIcsAction = nullptr;
    QAction *productionAction = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showMoonPanel(const Kovri::Calendar::MoonPanel &panel);
    void showSkyAndWork(const QString &programFolder, const Kovri::Calendar::MoonPanel &panel,
                        const QDateTime &now);
    void placeLists(bool showToday);
    void fitToWidth();

    void addExportToMenu(QPlainTextEdit *list);

    Host m_host;
    Clock m_clock;
    FileChooser m_chooseFile;
    QString m_programFolder; // of the last refresh
    bool m_refreshing = false;
};

} // namespace Kovri
