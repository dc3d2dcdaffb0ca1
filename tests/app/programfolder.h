#pragma once

// A program folder of the test's own (settings, the plug-in marker, the four
// databases as asked, pictures) and a start-up of the real program on it that
// drives the loading screen and closes the modal windows it meets.

#include "tests/data/fixtures.h"

#include "app/aboutbox.h"
#include "app/globals.h"
#include "app/loadingscreen.h"
#include "app/mainwindow.h"
#include "app/startup.h"
#include "controls/messages.h"
#include "data/datamodules.h"
#include "maintenance/gridcolours.h"
#include "maintenance/settingswindow.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QStringEncoder>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>

using namespace Kovri;

namespace AppFixture {

enum Database
{
    Kitchen = 1,
    Flora = 2,
    Aqua = 4,
    Dates = 8,
    AllDatabases = 15
};

// The counts of the databases below.
inline constexpr int recipeCount = 5;
inline constexpr int ingredientCount = 4;
inline constexpr int houseplantCount = 3;
inline constexpr int fishCount = 2;
inline constexpr int aquaPlantCount = 1; // the other plant has no change stamp

class ProgramFolder
{
public:
    ProgramFolder()
    {
        m_path = m_dir.path() + QLatin1Char('/');
        QDir root(m_path);
        for (const char *sub : {"plugin", "db", "pics", "copies"})
            root.mkdir(QLatin1String(sub));
        writeFile(QStringLiteral("plugin/web.so"), "not a library");
    }

    QString path() const { return m_path; }
    QString file(const QString &relative) const { return m_path + relative; }
    QString copiesFolder() const { return m_path + QStringLiteral("copies"); }

    // The settings; `values` replaces or adds "section/key" values, `without`
    // leaves keys out of the file.
    void writeSettings(const QMap<QString, QString> &values = {}, const QStringList &without = {})
    {
        QMap<QString, QString> v{
            {"global/ontop", "0"},
            {"sun/chas", "5"},
            {"sun/long", "37,62"},
            {"sun/lat", "55,75"},
            {"run/copydo", "0"},
            {"close/copyposle", "0"},
            {"first/rar", m_path + "rar"},
            {"copy/copydir", copiesFolder()},
            {"copy/pack", "0"},
            {"repack/ring", "1"},
            {"repack/maxmb", "20"},
            {"inet/fileup", "files/up.cfg"},
            {"inet/serverup", "http://127.0.0.1:9/"},
            {"base/kitchen", Fixture::kitchenPassword},
            {"base/all", Fixture::aquaPassword},
            {"base/flora", Fixture::aquaPassword},
        };
        int shade = 0;
        for (const Kovri::ColourSwatch &s : Kovri::colourSwatches())
            v.insert(QStringLiteral("vis/") + QLatin1String(s.key),
                     QString::number(0x102030 + 0x10101 * shade++));
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            v.insert(it.key(), it.value());
        for (const QString &k : without)
            v.remove(k);

        QMap<QString, QStringList> sections;
        for (auto it = v.cbegin(); it != v.cend(); ++it) {
            const QString section = it.key().section(QLatin1Char('/'), 0, 0);
            const QString key = it.key().section(QLatin1Char('/'), 1);
            sections[section] << key + QLatin1Char('=') + it.value();
        }
        QString text;
        for (auto it = sections.cbegin(); it != sections.cend(); ++it)
            text += QLatin1Char('[') + it.key() + QStringLiteral("]\r\n") +
                    it.value().join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
        QStringEncoder encode("windows-1251");
        writeFile(QStringLiteral("ktch.ini"), encode(text));
    }

    QString settingsText() const
    {
        QFile f(file(QStringLiteral("ktch.ini")));
        f.open(QIODevice::ReadOnly);
        return QString::fromLatin1(f.readAll());
    }

    void makeDatabases(int which)
    {
        if (which & Kitchen)
            Fixture::kitchen(file(QLatin1String(RecipesModule::fileName)));
        if (which & Aqua)
            Fixture::make(Schema::Database::Aquarium, file(QLatin1String(AquariumModule::fileName)),
                          Fixture::aquaPassword,
                          {"insert into sem (sem, semm, tip) values ('Харациновые', 1, 1), "
                           "('Ароидные', 2, 2)",
                           "insert into pitanie (pitanie, pit) values ('Сухой', 1)",
                           "insert into a (Naz, Rus, sem, pit, Data) values "
                           "('Paracheirodon innesi', 'Неон', 1, 1, '2026-01-01'), "
                           "('Danio rerio', 'Данио', 1, 1, null)",
                           "insert into rast (Naz, sem, data) values "
                           "('Anubias nana', 2, '2026-01-01'), ('Cryptocoryne wendtii', 2, null)"});
        if (which & Flora)
            Fixture::make(
                Schema::Database::Flora, file(QLatin1String(HouseplantsModule::fileName)),
                Fixture::aquaPassword,
                {"insert into sem (naz, sem) values ('Ароидные', 1)",
                 "insert into flora (flora, rus, lat, sem) values "
                 "(1, 'Спатифиллум', 'Spathiphyllum', 1), (2, 'Антуриум', 'Anthurium', 1), "
                 "(3, 'Монстера', 'Monstera', 1)"});
        if (which & Dates)
            Fixture::make(
                Schema::Database::Calendar, file(QLatin1String(CalendarModule::fileName)),
                QString(),
                {"insert into dates (data, opis, flag) values "
                 "('1961-04-12', 'День космонавтики', 5), ('1900-01-07', 'Рождество', 5)"});
    }

    // A small picture of one colour, as JPEG.
    void addPicture(const QString &name, const QColor &colour = Qt::darkGreen)
    {
        QImage image(24, 16, QImage::Format_RGB32);
        image.fill(colour);
        image.save(file(QStringLiteral("pics/") + name), "JPG");
    }

    void writeFile(const QString &relative, const QByteArray &bytes)
    {
        QFile f(file(relative));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
    }

    // The files of the demo folder as the build makes it, but those whose
    // path in it starts with one of `leaveOut`. The search indexes beside its
    // databases are left out too: tests running alongside open the demo and
    // write them, so they come and go while the folder is read, and the
    // program builds them afresh for the copy.
    void copyDemo(const QStringList &leaveOut)
    {
        const QString demo = QStringLiteral(KOVRI_PROGRAM_DIR) + QLatin1Char('/');
        QDirIterator it(demo, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString source = it.next();
            const QString relative = source.mid(demo.size());
            if (std::any_of(leaveOut.cbegin(), leaveOut.cend(),
                            [&relative](const QString &p) { return relative.startsWith(p); }))
                continue;
            if (isSearchIndexFile(relative))
                continue;
            QDir().mkpath(QFileInfo(file(relative)).path());
            QFile::remove(file(relative));
            QVERIFY2(QFile::copy(source, file(relative)), qPrintable(relative));
        }
    }

    static bool isSearchIndexFile(const QString &relative)
    {
        return relative.endsWith(QLatin1String(".search")) ||
               relative.endsWith(QLatin1String(".search-wal")) ||
               relative.endsWith(QLatin1String(".search-shm")) ||
               relative.endsWith(QLatin1String(".search-journal"));
    }

    // A file of that many bytes that takes no room on the disk.
    void makeSizedFile(const QString &relative, qint64 bytes)
    {
        QFile f(file(relative));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.resize(bytes);
    }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

// The loading screen's fades at the quickest step: the tests' start-ups.
inline const LoadingScreen::Timings quickFades{LoadingScreen::Timings().pauseMs, 0};

// The state of the program's random generator in the tests.
inline constexpr quint32 randomState = 20260101;

// The program's start on `folder` with the loading screen's `timings`, up to
// the main window's show (its first show runs from the event loop).
inline bool startProgram(const QString &folder, const QStringList &arguments = {},
                         const LoadingScreen::Timings &timings = quickFades)
{
    if (!Kovri::startProgram(folder, arguments))
        return false;
    Kovri::app().Form3->setTimings(timings);
    // The pictures drawn at random come in the same order on every run.
    Kovri::app().Form1->setRandomState(randomState);
    return true;
}

// One start-up of the program. While it runs it closes the settings window
// and the about box whenever they show modally (noting the settings tab shown)
// and ends the loading screen's pause as soon as the databases are open;
// `onLoaded` replaces that last step. The fades run at the quickest step
// unless `timings` says otherwise.
class Run
{
public:
    Run()
    {
        m_poll.setInterval(2);
        QObject::connect(&m_poll, &QTimer::timeout, [this] { poll(); });
        m_poll.start();
    }
    ~Run()
    {
        m_poll.stop();
        Kovri::destroyModulesAndWindows();
    }
    Run(const Run &) = delete;
    Run &operator=(const Run &) = delete;

    // Starts and, when the program does not end at once, waits for the end
    // of the main window's first show.
    bool start(const QString &folder, const QStringList &arguments = {}, int startCategory = 1)
    {
        if (!AppFixture::startProgram(folder, arguments, timings))
            return false;
        // The first show runs from the event loop, so this comes in time.
        Kovri::state().startCategory = startCategory;
        return QTest::qWaitFor([] { return form1()->firstShowDone(); }, 20000);
    }

    // The fade-in's ticks run back to back (qWaitFor would sleep between two).
    bool waitForFadeIn()
    {
        QEventLoop loop;
        QTimer check;
        QElapsedTimer clock;
        clock.start();
        QObject::connect(&check, &QTimer::timeout, &loop, [&] {
            if (form1()->alpha() == 255 || clock.elapsed() > 5000)
                loop.quit();
        });
        check.start(1);
        if (form1()->alpha() != 255)
            loop.exec();
        return form1()->alpha() == 255;
    }

    static MainWindow *form1() { return Kovri::app().Form1; }

    Kovri::MessageRecorder messages;
    LoadingScreen::Timings timings = quickFades;
    QList<int> settingsTabsShown;
    std::function<void(LoadingScreen *)> onLoaded;

private:
    void poll()
    {
        const Kovri::Instances &a = Kovri::app();
        if (a.Form5 && a.Form5->isVisible()) {
            settingsTabsShown << a.Form5->pages()->currentIndex();
            a.Form5->reject();
        }
        if (a.Form4 && a.Form4->isVisible())
            a.Form4->reject();
        if (a.Form3 && a.Form3->isVisible() && a.Form3->loaded() && !m_loadedSeen) {
            m_loadedSeen = true;
            if (onLoaded)
                onLoaded(a.Form3);
            else
                a.Form3->T1Timer();
        }
    }

    QTimer m_poll;
    bool m_loadedSeen = false;
};

} // namespace AppFixture
