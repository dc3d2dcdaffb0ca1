/*
 * Runs the copy, restore, delete and compaction commands on the settings window's controls and
 * leaves the file work to the functions of Kovri::Backup. Each command reads its choice from the
 * selector or the list, and makeCopy, restoreSelected and compact also collect fresh settings
 * through m_inputs. Restore and compaction follow a fixed order: disconnect the database's module,
 * replace the live file, reconnect. Results come back through the feedback callbacks as message
 * boxes and label texts, and a deletion or a successful restore ends in rescan(), which rebuilds
 * the list, the total and the warning.
 */
#include "maintenance/backuppages.h"

#include "controls/messages.h"
#include "data/datamodules.h"
#include "maintenance/hiddenprocesswindow.h"
#include "maintenance/reconnection.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QLocale>

namespace Kovri {

namespace {

// Must equal the selector's entry character for character, since selected() compares the two to
// decide on the focus.
const QString chooseDatabase = QStringLiteral("Выбрать БАЗУ");

// The datasets opened again after a restore, in this order.
QStringList restoreOrder(const QString &base)
{
    if (base == QLatin1String("kitchen"))
        return {"tipblud", "tipingr", "tipkuh", "ingr", "sost", "recept", "Qpic", "pics"};
    if (base == QLatin1String("all"))
        return {"a", "Bol", "rast", "sem", "Semrast", "pitanie"};
    return {"flora", "pic", "sem"};
}

// The datasets opened again after a compaction, in this order.
QStringList compactionOrder(const QString &base)
{
    if (base == QLatin1String("kitchen"))
        return restoreOrder(base);
    if (base == QLatin1String("all"))
        return {"sem", "Semrast", "pitanie", "a", "rast", "Bol"};
    return {"sem", "flora", "pic"};
}

// The busy cursor for the whole program while long work blocks the window.
class BusyCursor
{
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    // Qt keeps override cursors on a stack, so each set needs exactly one restore. Doing it in the
    // destructor covers early returns, and the deleted copy operations prevent a second restore.
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

void setColour(QLabel *label, const QColor &colour)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

// Short date, then the long time without its zone; no time at midnight.
QString dateAndTime(const QDateTime &when)
{
    const QLocale locale;
    QString text = locale.toString(when.date(), QLocale::ShortFormat);
    if (when.time() != QTime(0, 0)) {
        QString format = locale.timeFormat(QLocale::LongFormat);
        // A QTime carries no zone, so the zone letter is dropped from the pattern: "HH:mm:ss t"
        // becomes "HH:mm:ss " and trimmed() takes the space left over.
        format.remove(QLatin1Char('t'));
        text += QLatin1Char(' ') + locale.toString(when.time(), format.trimmed());
    }
    return text;
}

} // namespace

// The window becomes the QObject parent and so owns this object. The controls are kept as plain
// pointers and must outlive every command.
BackupPages::BackupPages(QWidget *window, const Controls &controls, Inputs inputs)
    : QObject(window), m_window(window), m_inputs(std::move(inputs)), m_selector(controls.selector),
      m_list(controls.copies), m_total(controls.total), m_date(controls.date),
      m_nothingChosen(controls.nothingChosen), m_copyStatus(controls.copyStatus),
      m_restoreStatus(controls.restoreStatus)
{
}

void BackupPages::setModule(const QString &base, DataModuleBase *module)
{
    // Held as a QPointer, so a module destroyed earlier reads as null instead of dangling. A
    // second call for the same base replaces the first module.
    m_modules.insert(base, module);
}

Backup::Settings BackupPages::settings() const
{
    Backup::Settings s;
    s.programFolder = m_inputs.programFolder;
    s.backupFolder = m_inputs.backupFolder();
    s.archiverFolder = m_inputs.archiverFolder();
    s.pack = m_inputs.pack();
    // Only this input may be left unset, giving 0, which takes the limit from the live file. The
    // others are called unchecked and must be set.
    s.unpackLimitMb = m_inputs.unpackMb ? m_inputs.unpackMb() : 0;
    const auto password = m_inputs.password;
    s.password = [password](const Backup::Database &db) { return password(db.passwordKey); };
    return s;
}

Backup::Feedback BackupPages::feedback(QLabel *status)
{
    Backup::Feedback f;
    f.message = [this](const QString &text) { showMessage(m_window, text); };
    f.error = [this](const QString &text) { showError(m_window, text); };
    f.status = [status](const QString &text) {
        status->setText(text);
        // setText() only schedules a paint, which would wait for the event loop while the work
        // blocks it; repaint() draws the text at once.
        status->repaint();
    };
    return f;
}

bool BackupPages::runArchiver(const QString &program, const QStringList &arguments)
{
    return runHiddenOver(m_window, program, arguments);
}

const Backup::Database *BackupPages::selected()
{
    const QString chosen = m_selector->currentText();
    if (chosen == chooseDatabase && m_window->isVisible())
        m_selector->setFocus();
    return Backup::byItem(chosen);
}

void BackupPages::makeCopy()
{
    const Backup::Database *db = selected();
    if (!db) {
        // At start and at exit, with the window hidden, no choice is no copy.
        if (m_window->isVisible())
            showMessage(m_window, QStringLiteral("Не выбрана база: выберите «Рецепты», «Аква» "
                                                 "или «Флора» в списке «Выбрать БАЗУ»"));
        return;
    }
    if (m_inputs.backupFolder().trimmed().isEmpty()) {
        showMessage(m_window, QStringLiteral("Не указана папка для копий базы"));
        return;
    }
    BusyCursor busy;
    Backup::makeCopy(
        settings(), *db,
        [this](const QString &p, const QStringList &a) { return runArchiver(p, a); },
        feedback(m_copyStatus));
}

void BackupPages::rescan()
{
    m_list->clear();
    const Backup::CopyList copies = Backup::listCopies(m_inputs.backupFolder());
    m_list->addItems(copies.names);
    const QLocale locale;
    const QString shown = Backup::formatTotal(copies.totalMb, locale);
    m_total->setText(shown);
    // The rounded text is compared, not the exact size, so the colour agrees with what the user
    // reads: with a limit of 100, a total of 100.04 shows as 100.0 and passes, while 100.06 shows
    // as 100.1 and is over.
    const bool over = Backup::overLimit(shown, m_inputs.maxMb(), locale);
    // Black is set explicitly because the label may still be red from an earlier scan.
    setColour(m_total, over ? QColor(255, 0, 0) : QColor(0, 0, 0));
    emit copiesStatus(over ? QStringLiteral("Превышен размер копий") : QString());
}

QString BackupPages::selectedCopy() const
{
    QListWidgetItem *item = m_list->currentItem();
    // A list can keep a current item that is no longer selected, so both are required before a
    // file counts as chosen.
    return item && item->isSelected() ? item->text() : QString();
}

void BackupPages::showSelectedDate()
{
    const QString name = selectedCopy();
    if (name.isEmpty())
        return;
    const QFileInfo info(QDir(m_inputs.backupFolder()).filePath(name));
    // The file may have vanished since the last scan; the old date is then cleared rather than
    // left beside the wrong name.
    if (!info.exists()) {
        m_date->clear();
        return;
    }
    m_date->setText(dateAndTime(info.lastModified()));
}

void BackupPages::restoreSelected()
{
    const QString name = selectedCopy();
    if (name.isEmpty())
        return;
    const Backup::Database *db = Backup::byCopyName(name);
    if (!db)
        return;
    m_selector->setCurrentText(db->item);
    BusyCursor busy;
    ModuleReconnection reconnection(m_modules.value(db->base), restoreOrder(db->base));
    reconnection.disconnect(); // a pending edit that cannot be posted stops here
    bool restored = false;
    // The list also shows files that restore nothing: kitchen_1.mdb matches the masks and names a
    // database, but its extension is neither ktch nor rar.
    if (Backup::copyKind(*db, name) != Backup::CopyKind::Other)
        restored = Backup::restoreCopy(
            settings(), QDir(m_inputs.backupFolder()).filePath(name),
            [this](const QString &p, const QStringList &a) { return runArchiver(p, a); },
            feedback(m_restoreStatus));
    // Runs after a failed restore too: the live file is then unchanged, and the datasets open
    // again on their former content.
    reconnection.reconnect();
    // The copy of the former file is listed at once, ready to undo the restore.
    if (restored)
        rescan();
}

void BackupPages::deleteSelected()
{
    const QString name = selectedCopy();
    if (name.isEmpty()) {
        m_nothingChosen->setText(QStringLiteral("файл не выбран"));
        return;
    }
    const QString file = QDir(m_inputs.backupFolder()).filePath(name);
    // Success is told only once the file is gone.
    if (QFile::remove(file) || !QFileInfo::exists(file))
        showMessage(m_window, QStringLiteral("Удаление успешно"));
    else
        showError(
            m_window,
            QStringLiteral("Не удалось удалить файл %1.").arg(QDir::toNativeSeparators(file)));
    rescan();
    m_nothingChosen->clear();
}

void BackupPages::compact()
{
    const Backup::Database *db = selected();
    // With no database chosen this ends without a message, unlike makeCopy(); selected() has at
    // most moved the focus.
    if (!db)
        return;
    BusyCursor busy;
    ModuleReconnection reconnection(m_modules.value(db->base), compactionOrder(db->base));
    reconnection.disconnect();
    // The result needs no check here, since compactLive() reports success and failure through the
    // feedback and the module is reconnected either way.
    Backup::compactLive(settings(), *db, feedback(m_copyStatus));
    reconnection.reconnect();
}

} // namespace Kovri
