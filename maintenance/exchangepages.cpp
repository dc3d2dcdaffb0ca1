/*
 * Carries out the export and import commands of the settings window. Each command reads the
 * controls into a request, marks the window busy, and calls the matching Exchange function with
 * the callbacks of a Run, which turns progress into labels and a bar. Pending events are processed
 * in the middle of a run, so m_running and the guarded widgets keep a second command from starting
 * inside the first. The import then refreshes the data module registered for that database before
 * it reports its outcome, so modules must be registered under the base name that Backup::Database
 * carries.
 */
#include "maintenance/exchangepages.h"

#include "controls/dialogfolders.h"
#include "controls/keyedcombobox.h"
#include "controls/messages.h"
#include "data/datamodules.h"
#include "maintenance/exchange.h"
#include "maintenance/hiddenprocesswindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace Kovri {

namespace {

// The selector's text while no database is picked. Both commands compare the current text with it
// and then move the focus to the selector.
const QString chooseDatabase = QStringLiteral("Выбрать БАЗУ");

// "База данных |*.ktb" as the file dialogs take it.
QString dialogFilter(const QString &filter)
{
    // Splits at the first bar: "База данных |*.ktb *.zip" becomes "База данных (*.ktb *.zip)". A
    // text without a bar passes through unchanged.
    const int bar = filter.indexOf(QLatin1Char('|'));
    return bar < 0 ? filter
                   : filter.left(bar).trimmed() + QStringLiteral(" (") + filter.mid(bar + 1) +
                         QLatin1Char(')');
}

} // namespace

// The window's side of one run: its stage label and bar, the record and
// part labels and the counters, and the pending events let through about
// thirty times a second (the first call at once), so that neither the
// repaint nor the run waits on the other.
class ExchangePages::Run
{
public:
    // Stage label and bar are passed separately because export and import each have their own; the
    // record, part and counter labels come from the shared controls.
    Run(const Controls &controls, QLabel *stage, QProgressBar *bar)
        : m_stage(stage), m_bar(bar), m_record(controls.record), m_part(controls.part),
          m_counters(controls.counters)
    {
    }

    // The callbacks capture this, so the Run must outlive the observer. Both commands keep it on
    // the stack across the whole Exchange call.
    Exchange::Observer observer()
    {
        Exchange::Observer o;
        o.stage = [this](const QString &s) {
            if (m_stage && m_stage->text() != s)
                m_stage->setText(s);
        };
        o.progress = [this](int done, int total) {
            m_done = done;
            m_total = total;
            // Intermediate counts are only stored, and idle() draws them later. The start, the end
            // and an empty total are drawn at once, so the bar resets and fills up even if no
            // idle() call follows.
            if (total == 0 || done == 0 || done == total)
                showProgress();
        };
        o.recordName = [this](const QString &s) { m_recordText = s; };
        o.partName = [this](const QString &s) { m_partText = s; };
        o.counter = [this](int index, const QString &text) {
            // An index without a label is ignored, so the list may hold fewer labels than there
            // are counters.
            if (index >= 0 && index < m_counters.size())
                m_counters[index]->setText(text);
        };
        o.idle = [this] { idle(); };
        return o;
    }

    void idle()
    {
        if (m_clock.isValid() && m_clock.elapsed() < 33)
            return;
        // Restarted before the events are processed, so the time they take counts towards the next
        // 33 ms.
        m_clock.start();
        showProgress();
        if (m_record && m_record->text() != m_recordText)
            m_record->setText(m_recordText);
        if (m_part && m_part->text() != m_partText)
            m_part->setText(m_partText);
        // Clicks and timers are delivered here, inside the running export or import. Code reached
        // this way must expect m_running to be true.
        QCoreApplication::processEvents();
    }

    void showProgress()
    {
        if (!m_bar)
            return;
        // The maximum is set before the value because QProgressBar ignores a value outside its
        // range. With a total of 0 the maximum becomes 0, which Qt draws as a busy indicator when
        // the minimum is 0 too.
        if (m_bar->maximum() != qMax(m_total, 0))
            m_bar->setMaximum(qMax(m_total, 0));
        // The value is clamped: 7 done of 5 shows as 5.
        m_bar->setValue(qBound(0, m_done, m_bar->maximum()));
    }

    // The last names read stay shown.
    void finish()
    {
        showProgress();
        // The text stays null until a name is reported, so a run without record names leaves the
        // label alone here.
        if (m_record && !m_recordText.isNull())
            m_record->setText(m_recordText);
        if (m_part && !m_partText.isNull())
            m_part->setText(m_partText);
    }

private:
    QLabel *m_stage = nullptr;
    QProgressBar *m_bar = nullptr;
    QLabel *m_record = nullptr;
    QLabel *m_part = nullptr;
    QList<QLabel *> m_counters;
    // The latest names and counts wait here between repaints; the callbacks overwrite them freely,
    // and the widgets see just the last ones.
    QString m_recordText, m_partText;
    int m_done = 0, m_total = 0;
    QElapsedTimer m_clock;
};

ExchangePages::ExchangePages(QWidget *window, const Controls &controls, Inputs inputs)
    : QObject(window), m_window(window), m_controls(controls), m_inputs(std::move(inputs))
{
    setObjectName(QStringLiteral("ExchangePages"));
    // The chosen path is only a stem to which the export adds its extensions, so an overwrite
    // question from the dialog would concern a different file name.
    m_save = [](QWidget *parent, const QString &filter) {
        return QFileDialog::getSaveFileName(
            parent, QString(), DialogFolders::folder(QStringLiteral("export")),
            dialogFilter(filter), nullptr, QFileDialog::DontConfirmOverwrite);
    };
    m_open = [](QWidget *parent, const QString &filter) {
        return QFileDialog::getOpenFileName(parent, QString(),
                                            DialogFolders::folder(QStringLiteral("import")),
                                            dialogFilter(filter));
    };
}

void ExchangePages::setModule(const QString &base, DataModuleBase *module)
{
    // Registering a base again replaces its module. The map holds QPointers, so a destroyed module
    // reads as null and refresh() then does nothing.
    m_modules.insert(base, module);
    auto *recipes = qobject_cast<RecipesModule *>(module);
    if (!recipes)
        return;
    m_controls.cuisine->setListSource(recipes->tipkuh, QStringLiteral("tipkuhni"),
                                      QStringLiteral("str"));
    m_controls.dish->setListSource(recipes->tipblud, QStringLiteral("naz"),
                                   QStringLiteral("tipbluda"));
}

void ExchangePages::setBusy(bool busy)
{
    // The flag refuses a command that is called directly, while disabling covers the widgets. The
    // end of a run enables every guarded widget, whatever its state was before.
    m_running = busy;
    for (QWidget *w : std::as_const(m_controls.guarded))
        w->setEnabled(!busy);
}

void ExchangePages::refresh(DataModuleBase *module)
{
    if (!module || !module->isOpen())
        return;
    // Follows the module's own opening order and leaves closed datasets closed.
    for (Dataset *d : module->openingOrder())
        if (d->isOpen())
            d->requery();
}

void ExchangePages::exportSelected()
{
    if (m_running)
        return;
    QComboBox *selector = m_controls.selector;
    const QString chosen = selector->currentText();
    if (chosen == chooseDatabase) {
        selector->setFocus();
        return;
    }
    const Backup::Database *db = Backup::byItem(chosen);
    if (!db)
        return;
    m_controls.exportStage->setText(QStringLiteral("Выгрузка..."));
    // The filter says what will be written: the archive when the archiver
    // is there to pack it.
    const QString archiverFolder = m_inputs.archiverFolder ? m_inputs.archiverFolder() : QString();
    // The archive filter needs both a configured folder and the archiver's file present in it;
    // otherwise the dialog offers the plain exchange file.
    const QString filter = Exchange::saveFilter(
        *db, !archiverFolder.isEmpty() && QFileInfo::exists(Backup::archiverFile(archiverFolder)));
    // This filter outlives the export: importSelected() replaces it only when its selector names a
    // database, and otherwise opens its dialog with the one kept here.
    if (db->layout == Schema::Database::Kitchen)
        m_openFilter = Exchange::openFilter(*db);
    const QString target = m_save ? m_save(m_window, filter) : QString();
    DialogFolders::remember(QStringLiteral("export"), target);
    if (target.isEmpty())
        return;

    Exchange::ExportRequest rq;
    rq.database = db;
    rq.liveFile = m_inputs.programFolder + db->relativeFile;
    rq.password = m_inputs.password ? m_inputs.password(db->passwordKey) : QString();
    rq.target = target;
    rq.from = m_controls.from->date();
    rq.to = m_controls.to->date();
    // For the other databases both restrictions stay off and their keys null, whatever the boxes
    // show.
    if (db->layout == Schema::Database::Kitchen) {
        rq.byCuisine = m_controls.byCuisine->isChecked();
        rq.byDish = m_controls.byDish->isChecked();
        rq.cuisineKey = m_controls.cuisine->keyValue();
        rq.dishKey = m_controls.dish->keyValue();
    }
    rq.archiverFolder = m_inputs.archiverFolder ? m_inputs.archiverFolder() : QString();
    // The runner holds a guarded pointer, which turns null if the window is destroyed before the
    // archiver is started.
    QPointer<QWidget> window = m_window;
    rq.runner = [window](const QString &program, const QStringList &arguments) {
        return runHiddenOver(window, program, arguments);
    };

    // Must precede the run, since events are processed during it. The catch block lifts the state
    // before rethrowing; without that, both commands would stay refused after an exception.
    setBusy(true);
    Run run(m_controls, m_controls.exportStage, m_controls.exportBar);
    Exchange::ExportResult result;
    try {
        result = Exchange::exportPeriod(rq, run.observer());
    } catch (...) {
        setBusy(false);
        throw;
    }
    run.finish();
    setBusy(false);
    if (!result.ok)
        showError(m_window, result.error);
}

void ExchangePages::importSelected()
{
    if (m_running)
        return;
    QComboBox *selector = m_controls.selector;
    const QString chosen = selector->currentText();
    const Backup::Database *db = Backup::byItem(chosen);
    if (db)
        m_openFilter = Exchange::openFilter(*db);
    m_controls.record->setText(QStringLiteral(" "));
    QString source;
    if (!m_downloadMode && m_open)
        source = m_open(m_window, m_openFilter);
    DialogFolders::remember(QStringLiteral("import"), source);
    if (chosen == chooseDatabase)
        selector->setFocus();
    // In download mode no dialog was shown and source is still empty, so only a missing database
    // ends the command here.
    if (!db || (!m_downloadMode && source.isEmpty()))
        return;
    const QString extension = Exchange::exchangeExtension(*db);
    // With the base name "kitchen" and the extension "ktb" this gives db/down/kitchen.ktb under
    // the program folder.
    if (m_downloadMode)
        source = m_inputs.programFolder + QStringLiteral("db/down/") + m_downloadBase +
                 QLatin1Char('.') + extension;

    Exchange::ImportRequest rq;
    rq.database = db;
    rq.liveFile = m_inputs.programFolder + db->relativeFile;
    rq.password = m_inputs.password ? m_inputs.password(db->passwordKey) : QString();
    rq.source = source;
    rq.copy = m_inputs.programFolder + Exchange::importCopy(*db);
    rq.rename = m_controls.rename->isChecked();
    rq.archiverFolder = m_inputs.archiverFolder ? m_inputs.archiverFolder() : QString();
    QPointer<QWidget> window = m_window;
    rq.runner = [window](const QString &program, const QStringList &arguments) {
        return runHiddenOver(window, program, arguments);
    };
    rq.unpackLimitMb = m_inputs.unpackMb ? m_inputs.unpackMb() : 0;

    // The counters of this import only.
    for (QLabel *counter : std::as_const(m_controls.counters))
        counter->clear();
    // Emitted before the run starts, so the page is already turned while records arrive. The
    // recipes database asks for no page.
    if (db->layout == Schema::Database::Aquarium)
        emit pageWanted(5);
    else if (db->layout == Schema::Database::Flora)
        emit pageWanted(2);

    setBusy(true);
    Run run(m_controls, m_controls.importStage, m_controls.importBar);
    Exchange::ImportResult result;
    try {
        result = Exchange::importFile(rq, run.observer());
    } catch (...) {
        setBusy(false);
        throw;
    }
    run.finish();
    setBusy(false);
    // The pages show what was saved, also when the import stopped early.
    refresh(m_modules.value(db->base));
    if (!result.ok) {
        showError(m_window, result.error);
        return;
    }
    // Records left out do not make the import fail: the message is shown and the steps after a
    // success still follow.
    if (!result.refused.isEmpty())
        showMessage(m_window, result.refusedText());
    // Reached only after a successful import, so a failed one keeps the downloaded file and its
    // archive. Without a base name nothing is removed.
    for (const QString &suffix : {extension, QStringLiteral("rar")}) {
        if (m_downloadBase.isEmpty())
            break;
        QFile::remove(m_inputs.programFolder + QStringLiteral("db/down/") + m_downloadBase +
                      QLatin1Char('.') + suffix);
    }
    // An import of houseplants leaves the group box title as it was.
    if (db->layout != Schema::Database::Flora) {
        m_controls.updated->setTitle(result.anyAdded() ? QStringLiteral("Обновлено...")
                                                       : QStringLiteral("Обновлений НЕТ."));
    }
    // A failed import returned earlier, so listeners hear only of successful ones, including those
    // that added nothing.
    emit imported(result.anyAdded());
}

} // namespace Kovri
