/*
 * Opens the program's databases behind a small picture, then fades that picture out and the main
 * window in. The first show starts T1 and queues FormActivate, which opens the modules one after
 * another and moves the bar and the label on. The pause ends when T1 times out, or earlier through
 * endPause, which needs both m_loaded and m_pauseEnded to be set. From there the timers form a
 * chain: T1Timer starts T2, T2Timer closes the dialog and starts T3, and T3Timer brings the main
 * window's alpha to 255. The object has to outlive its own close, because T3 is its child and
 * still has to run.
 */
#include "app/loadingscreen.h"

#include "app/globals.h"
#include "app/mainwindow.h"
#include "app/version.h"
#include "calendar/timezones.h"
#include "calendar/ui/holidayspage.h"
#include "controls/messages.h"
#include "data/datamodules.h"
#include "data/objectnames.h"
#include "maintenance/settingswindow.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>

namespace Kovri {

LoadingScreen::LoadingScreen(const QString &programFolder, const Parts &parts, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_programFolder(programFolder), m_parts(parts)
{
    setObjectName(ObjectNames::LoadingScreen);
    setFixedSize(263, 130);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 263, 130);
    Image1->setScaledContents(true);
    QPixmap picture;
    // A picture that does not load leaves the label empty over the white background, and the
    // start-up goes on.
    if (picture.load(programFolder + QStringLiteral("pics/loading.png")))
        Image1->setPixmap(picture);

    Label1 = new QLabel(QStringLiteral("Загрузка..."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QPalette teal = Label1->palette();
    teal.setColor(QPalette::WindowText, QColor(0, 128, 128));
    Label1->setPalette(teal);
    QFont small = Label1->font();
    small.setPointSize(7);
    Label1->setFont(small);
    Label1->setGeometry(190, 108, 70, 14);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    // Centred by whole-number division: (263 - 150) / 2 is 56, so the bar runs from 56 to 206 and
    // ends 2 pixels above the lower edge.
    ProgressBar1->setGeometry((263 - 150) / 2, 125, 150, 3);

    // Every timer is made stopped and repeating, so each handler has to stop its own timer before
    // it starts the next one.
    auto timer = [this](const char *name, int interval, void (LoadingScreen::*handler)()) {
        auto *t = new QTimer(this);
        t->setObjectName(QLatin1String(name));
        t->setInterval(interval);
        connect(t, &QTimer::timeout, this, handler);
        return t;
    };
    const Timings timings;
    T1 = timer("T1", timings.pauseMs, &LoadingScreen::T1Timer);
    // A coarse Qt timer may be 5 percent off, which is 225 ms of 4500.
    T1->setTimerType(Qt::PreciseTimer);
    T2 = timer("T2", timings.fadeTickMs, &LoadingScreen::T2Timer);
    T3 = timer("T3", timings.fadeTickMs, &LoadingScreen::T3Timer);
}

void LoadingScreen::setTimings(const Timings &timings)
{
    // Setting the interval of a running QTimer starts its wait afresh, so a call during the pause
    // would lengthen it.
    T1->setInterval(timings.pauseMs);
    T2->setInterval(timings.fadeTickMs);
    T3->setInterval(timings.fadeTickMs);
}

void LoadingScreen::setAlpha(int alpha)
{
    // The value is kept even where the platform shows no opacity, because the fade counts on
    // m_alpha and has to reach its end there too.
    m_alpha = qBound(0, alpha, 255);
    if (Kovri::showsOpacity())
        setWindowOpacity(m_alpha / 255.0);
}

void LoadingScreen::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (const QScreen *s = screen())
        move(s->geometry().center() - rect().center());
    // T1 starts with every show, the opening work just once. T1 is already running while the
    // databases open, so that time counts towards the pause.
    FormShow();
    if (!m_activated) {
        m_activated = true;
        // Right after the show, once the window is on the screen.
        QTimer::singleShot(0, this, [this] { FormActivate(); });
    }
}

void LoadingScreen::FormShow()
{
    T1->start();
}

void LoadingScreen::tellIfReadOnly(DataModuleBase *module)
{
    // The module must not be null. After a failed opening the connection may be null or closed,
    // and then nothing is told.
    Connection *c = module->mainConnection();
    if (c && c->isOpen() && c->isReadOnly())
        Kovri::showMessage(this, QStringLiteral("Файл базы данных %1 открыт только для чтения: "
                                                "изменения в нём не сохранятся.")
                                     .arg(QDir::toNativeSeparators(c->fileName())));
}

void LoadingScreen::FormActivate()
{
    // Each step runs on its own: a database that fails to open shows its
    // message and the others still open; the pause and the fades follow.
    auto step = [this](auto &&work) { Kovri::runCommand(this, work); };
    const Parts &app = m_parts;
    step([this] {
        Kovri::state().version = Kovri::versionString();

        // A folder that exists already or cannot be made is no error.
        QDir().mkpath(m_programFolder + QStringLiteral("db/copy"));
        QDir().mkpath(m_programFolder + QStringLiteral("db/down"));
    });
    // Lets the window paint before the openings below hold up the event loop.
    QCoreApplication::processEvents();

    // Adding the indexes an older file lacks, or building its search index,
    // takes a moment on a large one: the label says which.
    auto tell = [this](const QString &text) {
        // A restore reopens the file long after this screen has gone.
        return [screen = QPointer<LoadingScreen>(this), text] {
            if (!screen)
                return;
            screen->progress(screen->ProgressBar1->value(), text);
            // Painted at once: the module is busy inside open() and no event loop runs to do it
            // later.
            screen->Label1->repaint();
        };
    };
    auto tellIndexing = [&tell](DataModuleBase *module) {
        if (!module)
            return;
        module->beforeIndexing = tell(QStringLiteral("Обновление индексов..."));
        module->beforeSearchIndexing = tell(QStringLiteral("Построение указателя для поиска..."));
    };
    tellIndexing(app.recipes);
    tellIndexing(app.houseplants);
    tellIndexing(app.aquarium);
    // setCalendar has to be called before this point. A calendar module handed over later would
    // open without these label texts, or not at all.
    tellIndexing(app.dates);

    auto exists = [this](const char *file) {
        return QFileInfo::exists(m_programFolder + QLatin1String(file));
    };
    if (exists(RecipesModule::fileName) && app.recipes) {
        // Becomes true after open() has returned. An exception leaves it false, so the step below
        // does not switch to a page without data.
        bool opened = false;
        step([this, &app, &opened] {
            app.recipes->open(m_programFolder);
            opened = true;
        });
        tellIfReadOnly(app.recipes);
        // The page's pictures come after the opening, in a step of their own.
        step([&app, opened] {
            if (app.main && opened)
                app.main->PageControl1Change();
        });
        progress(5, QStringLiteral("Загрузка."));
    }
    if (exists(HouseplantsModule::fileName) && app.houseplants) {
        step([this, &app] { app.houseplants->open(m_programFolder); });
        tellIfReadOnly(app.houseplants);
        progress(10, QStringLiteral("Загрузка.."));
    }
    if (exists(AquariumModule::fileName) && app.aquarium) {
        step([this, &app] { app.aquarium->open(m_programFolder); });
        tellIfReadOnly(app.aquarium);
        progress(20, QStringLiteral("Загрузка..."));
    }

    step([&app] {
        // The built-in time-zone list, already in its sorted order. Filling
        // it is not the user's choice: the settings window shows the stored
        // zone and keeps the setting as it is.
        if (app.settings) {
            QComboBox *zones = app.settings->timeZoneList();
            zones->clear();
            zones->addItems(Kovri::Calendar::timeZoneNames());
        }
    });
    progress(25, QStringLiteral("Загрузка."));

    if (exists(CalendarModule::fileName) && app.dates) {
        step([this, &app] { app.dates->open(m_programFolder); });
        tellIfReadOnly(app.dates);
    }
    progress(35, QStringLiteral("Загрузка.."));

    step([&app] {
        if (app.main)
            app.main->TabSheet9->Button5Click();
    });
    m_loaded = true;
    // A key or click during the opening work has set m_pauseEnded and nothing more; it takes
    // effect here.
    if (m_pauseEnded || (app.settings && !app.settings->splashAtStart()))
        endPause();
}

void LoadingScreen::endPause()
{
    m_pauseEnded = true;
    // T1Timer stops T1, so further keys and clicks during the fade-out find it inactive and cannot
    // start the chain twice.
    if (m_loaded && T1->isActive())
        T1Timer();
}

void LoadingScreen::keyPressEvent(QKeyEvent *event)
{
    // Escape too: it ends the pause like any key, never the modal show.
    endPause();
    event->accept();
}

void LoadingScreen::mousePressEvent(QMouseEvent *event)
{
    endPause();
    QDialog::mousePressEvent(event);
}

void LoadingScreen::T1Timer()
{
    progress(45, QStringLiteral("Загрузка..."));
    T1->stop();
    T2->start();
}

void LoadingScreen::T2Timer()
{
    // The alpha goes 255, 245 and so on down to 5 in 25 ticks; the 26th finds it below 12 and
    // closes the screen, about 260 ms at 10 ms a tick.
    if (m_alpha < 12) {
        setAlpha(0);
        T2->stop();
        // Set before close(), because closing a dialog goes through reject(), which refuses until
        // this flag is up.
        m_fadedOut = true;
        close(); // ends the modal show
        T3->start();
    } else {
        setAlpha(m_alpha - 10);
    }
    stepProgress();
}

void LoadingScreen::T3Timer()
{
    MainWindow *main = m_parts.main;
    // In steps of 7 the alpha reaches 245 after 35 ticks, and the 36th sets it to 255. Without a
    // main window the first tick stops the timer.
    if (!main || main->alpha() >= 240) {
        if (main)
            main->setAlpha(255);
        T3->stop();
    } else {
        main->setAlpha(main->alpha() + 7);
    }
    stepProgress();
}

void LoadingScreen::reject()
{
    if (m_fadedOut)
        QDialog::reject();
}

void LoadingScreen::progress(int value, const QString &label)
{
    ProgressBar1->setValue(value);
    Label1->setText(label);
}

void LoadingScreen::stepProgress()
{
    // From 45 the 26 ticks of the fade-out bring the bar to 97. The cap matters after that, since
    // QProgressBar ignores a value beyond its maximum.
    ProgressBar1->setValue(qMin(ProgressBar1->value() + 2, ProgressBar1->maximum()));
}

} // namespace Kovri
