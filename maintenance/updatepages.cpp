/*
 * Runs the online update in stages: a bootstrap file names the server, the server's update list
 * yields the offers, the offered archives are downloaded one after another, and applying them
 * unpacks and imports each. Downloads are asynchronous: a stage starts a transfer, returns to the
 * event loop and goes on in the handler of that transfer's finished signal. The stages share
 * m_transfer, the current transfer, and m_offers, whose entry 0 is the list's header, so work on
 * files starts at index 1. Three flags, joined in isBusy(), keep one stage from starting during
 * another. Lines dealt with go to db/down/list.ini, which must be readable before offers can be
 * worked out.
 */
#include "maintenance/updatepages.h"

#include "calendar/db/productionfile.h"
#include "controls/messages.h"
#include "data/safefile.h"
#include "maintenance/archivecheck.h"
#include "maintenance/backupcopies.h"
#include "maintenance/exchangepages.h"
#include "maintenance/hiddenprocesswindow.h"
#include "update/updatelist.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <limits>
#include <stdexcept>

namespace Kovri {

namespace {

const QByteArray listAgent = QByteArrayLiteral("IExplorer");
const QByteArray fileAgent = QByteArrayLiteral("Mozilla");
constexpr int noticeTimeoutMs = 30000;
// These three indices go to the showTab input in applyUpdates(): the import tab while it works,
// the files tab when rar.exe is not found, the internet tab at the end. They are plain positions,
// so they have to follow the order of the pages.
constexpr int importTab = 12;
constexpr int filesTab = 9;
constexpr int internetTab = 14;

// The exchange files an archive may carry, with the selector's item of
// their database, in the order they are imported.
struct Carried
{
    const char *extension;
    // UTF-8 text that serves twice: Backup::byItem() looks up the live database by it, and
    // importDatabase receives it to choose what to import.
    const char *item;
};
// Both the names admitted from an archive (carriedFiles) and the imports (applyUpdates) are driven
// by this table, so a new kind of exchange file needs one row here.
const Carried carried[] = {{".ktb", "Рецепты"}, {".aqb", "Аква"}, {".flb", "Флора"}};
// The production calendar's transfers of newer years, put into
// db/production.txt; a year of decrees is a few hundred bytes.
constexpr char productionFile[] = "production.txt";
// The size limit carriedFiles() sets for production.txt, which has no database to derive one from.
constexpr qint64 productionMaxBytes = 1024 * 1024;

// "950 байт", "2,9 Кб", "1,5 Мб".
QString sizeText(qint64 bytes)
{
    // The Russian locale supplies the decimal comma: 2970 bytes / 1024 = 2.90, shown as "2,9 Кб";
    // 1572864 bytes give "1,5 Мб". Below 1024 the number stays whole.
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    if (bytes < 1024)
        return QStringLiteral("%1 байт").arg(bytes);
    if (bytes < 1024 * 1024)
        return russian.toString(bytes / 1024.0, 'f', 1) + QStringLiteral(" Кб");
    return russian.toString(bytes / (1024.0 * 1024.0), 'f', 1) + QStringLiteral(" Мб");
}

} // namespace

// The window becomes the Qt parent and so owns this object, which in turn owns the network
// manager. The event filter lets a hidden window end a running fetch; the timer belongs to the
// controls and is started by downloadNext().
UpdatePages::UpdatePages(QWidget *window, const Controls &controls, Inputs inputs)
    : QObject(window), m_window(window), m_controls(controls), m_inputs(std::move(inputs)),
      m_network(new QNetworkAccessManager(this))
{
    setObjectName(QStringLiteral("UpdatePages"));
    m_window->installEventFilter(this);
    connect(m_controls.timer, &QTimer::timeout, this, &UpdatePages::timerTick);
}

// The transfer is deleted here and not left to QObject's clean-up of children: it uses m_network,
// and a list transfer's check writes into m_listReader, so it has to go while both still exist.
UpdatePages::~UpdatePages()
{
    // A download still running leaves its file as far as it came.
    delete m_transfer;
}

// A fetch is cancelled when its window goes away, while archive downloads carry on behind a closed
// window. Minimising also sends a Hide event but leaves isVisible() true, hence the extra test.
// The event is passed on, not consumed.
bool UpdatePages::eventFilter(QObject *watched, QEvent *event)
{
    // Closed, not minimised.
    if (watched == m_window && event->type() == QEvent::Hide && !m_window->isVisible() &&
        m_fetching)
        cancel();
    return QObject::eventFilter(watched, event);
}

QString UpdatePages::downFolder() const
{
    // programFolder has to end with "/", as the rest is simply appended.
    return m_inputs.programFolder + QStringLiteral("db/down/");
}

void UpdatePages::setStatus(QLabel *label, const QString &text)
{
    label->setText(text);
}

void UpdatePages::setEnabled(QWidget *control, bool on)
{
    control->setEnabled(on);
}

// Guards fetchList(), downloadAll() and applyUpdates(). The m_applying part matters because
// applyUpdates() calls processEvents(), which can deliver a click on another button in the middle
// of its loop.
bool UpdatePages::isBusy() const
{
    return m_fetching || m_downloading || m_applying;
}

int UpdatePages::readCount() const
{
    // Finished files plus the one under way. fileDone() adds a transfer's reads to m_readsDone and
    // then clears m_transfer, so no file counts twice.
    return m_readsDone + (m_transfer ? m_transfer->reads() : 0);
}

void UpdatePages::setFetchButtons(bool on)
{
    setEnabled(m_controls.fetch, on);
    setEnabled(m_controls.update, on);
}

// Sends a request and forgets it: a failure is not reported, and without a web address as server
// nothing is sent. The reply deletes itself on finished, which the transfer timeout brings about
// even when the server stays silent.
void UpdatePages::notice(const QString &path)
{
    const QString server = m_inputs.server ? m_inputs.server() : QString();
    if (!Update::isWebAddress(server))
        return;
    QNetworkRequest rq(Update::joinAddress(server, path));
    rq.setHeader(QNetworkRequest::UserAgentHeader, fileAgent);
    rq.setTransferTimeout(noticeTimeoutMs);
    QNetworkReply *reply = m_network->get(rq);
    // Only the request counts; the answer is dropped unread.
    connect(reply, &QNetworkReply::readyRead, reply, [reply] { reply->readAll(); });
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
}

void UpdatePages::checkNewVersion()
{
    const QString server = m_inputs.server ? m_inputs.server() : QString();
    if (!Update::isWebAddress(server))
        return;
    if (m_versionCheck) {
        // abort() emits finished, so the old reply is disconnected first; otherwise its handler
        // would run for a check that has been replaced.
        m_versionCheck->disconnect(this);
        m_versionCheck->abort();
    }
    QNetworkRequest rq(Update::joinAddress(server, QStringLiteral("\\newversion.php")));
    rq.setHeader(QNetworkRequest::UserAgentHeader, fileAgent);
    // The verdict is read from the final address, so redirects must be followed; this policy does
    // so but refuses a step from https down to http.
    rq.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                    QNetworkRequest::NoLessSafeRedirectPolicy);
    rq.setTransferTimeout(noticeTimeoutMs);
    QNetworkReply *reply = m_network->get(rq);
    m_versionCheck = reply;
    connect(reply, &QNetworkReply::readyRead, reply, [reply] { reply->readAll(); });
    // The server is captured by value, so the signal carries the address that was asked even if
    // the setting changes before the answer comes.
    connect(reply, &QNetworkReply::finished, this, [this, reply, server] {
        reply->deleteLater();
        if (reply->error() != QNetworkReply::NoError)
            return;
        const QUrl newer = Update::joinAddress(server, QStringLiteral("\\newversion2.php"));
        if (Update::sameAddress(reply->url(), newer))
            emit newVersionFound(server);
    });
}

// Prepares an archive download, capped at archiveMaxBytes, and makes it the current transfer. It
// is returned unstarted so that the caller can connect progress and finished before calling
// start().
Update::Transfer *UpdatePages::startTransfer(const QString &url, const QString &file,
                                             const QByteArray &agent, bool resume)
{
    Update::Transfer::Request rq;
    rq.url = QUrl(url);
    rq.file = file;
    rq.userAgent = agent;
    if (resume)
        rq.accept = QByteArrayLiteral("*/*");
    rq.resume = resume;
    rq.idleTimeoutMs = m_limits.idleTimeoutMs;
    rq.maxBytes = m_limits.archiveMaxBytes;
    auto *t = new Update::Transfer(m_network, rq, this);
    m_transfer = t;
    return t;
}

// The bootstrap file or the update list: split into lines as it comes.
Update::Transfer *UpdatePages::startListTransfer(const QString &url, const QString &file)
{
    Update::Transfer::Request rq;
    rq.url = QUrl(url);
    rq.file = file;
    rq.userAgent = listAgent;
    rq.idleTimeoutMs = m_limits.idleTimeoutMs;
    rq.maxBytes = m_limits.list.maxBytes;
    // Bootstrap file and update list share this one reader, and each transfer replaces it. Lines
    // of the previous file must therefore be taken out before the next list transfer is set up, as
    // bootstrapDone() does.
    m_listReader = Update::ListReader(m_limits.list);
    // Called with each block and its position in the file; the result is the reader's fault text,
    // empty while the list is acceptable. The lambda uses this object's reader, so the transfer
    // must not outlive it.
    rq.check = [this](qint64 offset, const QByteArray &block) {
        if (offset == 0)
            m_listReader.reset(); // the server sent it from the start again
        m_listReader.add(block);
        return m_listReader.fault();
    };
    auto *t = new Update::Transfer(m_network, rq, this);
    m_transfer = t;
    return t;
}

// A list refused at a cap is treated as one without its header: nothing
// of it is offered, so "Загрузить" goes off.
void UpdatePages::refuseList(Update::Transfer::Result result)
{
    // Three ways to be refused: over the size cap, rejected by the check while arriving, or found
    // faulty by finish() at the end. A mere network failure or a cancel matches none of them and
    // leaves the button as it was.
    const bool refused = result == Update::Transfer::Result::TooLarge ||
                         result == Update::Transfer::Result::Refused ||
                         !m_listReader.fault().isEmpty();
    if (refused)
        setEnabled(m_controls.download, false);
}

// Every fetch that got as far as setting m_fetching ends here, on success as on failure; without
// it the buttons would stay off and isBusy() true.
void UpdatePages::endFetch(const QString &status)
{
    m_fetching = false;
    setFetchButtons(true);
    setEnabled(m_controls.cancel, false);
    setStatus(m_controls.status, status);
}

// ---------------------------------------------------------------------------
// "Загрузить список обновлений"

void UpdatePages::fetchList()
{
    if (isBusy())
        return;
    m_controls.offers->clear();
    m_offers.clear();
    const QString bootstrap = m_inputs.bootstrap ? m_inputs.bootstrap() : QString();
    if (!Update::isWebAddress(bootstrap)) {
        setStatus(m_controls.status, QStringLiteral("Нет доступа к ресурсам обновлений"));
        return;
    }
    m_fetching = true;
    setFetchButtons(false);
    setEnabled(m_controls.cancel, true);
    Update::Transfer *t = startListTransfer(bootstrap, downFolder() + QStringLiteral("ktch.ini"));
    // The handler runs inside the transfer's own signal, so the object may not be deleted
    // directly. deleteLater() also keeps it alive for bootstrapDone(), whose failure text is still
    // read from m_transfer.
    connect(t, &Update::Transfer::finished, this, [this, t](Update::Transfer::Result r) {
        t->deleteLater();
        Kovri::runCommand(m_window, [this, r] { bootstrapDone(r); });
    });
    t->start();
}

namespace {

// The status of a transfer that did not end well; empty when it did.
// `what` names the file for a user, `limit` is its size cap.
QString transferFailure(Update::Transfer::Result result, const Update::Transfer &t,
                        const QString &what, qint64 limit)
{
    // WriteFailed leaves the switch for the final return, the one text that names the local path.
    // The wording for Cancelled speaks of the list because fileDone() does not ask for a text
    // after a cancelled archive.
    switch (result) {
    case Update::Transfer::Result::Complete:
        return QString();
    case Update::Transfer::Result::Unreachable:
        return QStringLiteral("Нет доступа к ресурсам обновлений");
    case Update::Transfer::Result::Cancelled:
        return QStringLiteral("Прервано... список не загружен");
    case Update::Transfer::Result::ReadFailed:
        return QStringLiteral("не могу прочитать файл.");
    case Update::Transfer::Result::TooLarge:
        return QStringLiteral("%1 не принят: больше %2").arg(what, sizeText(limit));
    case Update::Transfer::Result::Refused:
        return QStringLiteral("%1 не принят: %2").arg(what, t.errorText());
    case Update::Transfer::Result::WriteFailed:
        break;
    }
    return QStringLiteral("Не удалось записать файл %1: %2")
        .arg(QDir::toNativeSeparators(t.file()), t.errorText());
}

} // namespace

// The status of a list transfer that failed or brought a list its reader
// refuses; empty when the list came whole. `what` names the file for a user.
QString UpdatePages::listFailure(Update::Transfer::Result result, const QString &what)
{
    // finish() is asked only when the transfer itself went well, so a network error is reported as
    // such and not as a damaged list.
    const QString failure = transferFailure(result, *m_transfer, what, m_limits.list.maxBytes);
    if (failure.isEmpty() && !m_listReader.finish())
        return QStringLiteral("%1 не принят: %2").arg(what, m_listReader.fault());
    return failure;
}

// Second half of the fetch's first step: the first line of the bootstrap file, trimmed, becomes
// the server. It is stored through setServer because notice() and checkNewVersion() read it back
// from the inputs, not from here.
void UpdatePages::bootstrapDone(Update::Transfer::Result result)
{
    const QString failure = listFailure(result, QStringLiteral("Файл адреса сервера"));
    if (!failure.isEmpty()) {
        refuseList(result);
        endFetch(failure);
        return;
    }
    setStatus(m_controls.status, QStringLiteral("Связь с интернетом установлена"));
    const QList<QByteArray> lines = m_listReader.lines();
    const QString server =
        lines.isEmpty() ? QString() : Update::displayText(lines.first()).trimmed();
    if (m_inputs.setServer)
        m_inputs.setServer(server);
    if (m_inputs.setListPath)
        m_inputs.setListPath(QStringLiteral("files/up.cfg"));
    const QString listPath =
        m_inputs.listPath ? m_inputs.listPath() : QStringLiteral("files/up.cfg");
    const QString address = Update::joinAddress(server, listPath).toString();
    if (!Update::isWebAddress(server) || !Update::isWebAddress(address)) {
        endFetch(QStringLiteral("Нет доступа к ресурсам обновлений"));
        return;
    }
    // m_fetching stays true between the two transfers, so the pair counts as one fetch: no other
    // command can slip in, and "прервать" acts on whichever is running.
    Update::Transfer *t = startListTransfer(address, downFolder() + QStringLiteral("update.cfg"));
    connect(t, &Update::Transfer::finished, this, [this, t](Update::Transfer::Result r) {
        t->deleteLater();
        Kovri::runCommand(m_window, [this, r] { listDone(r); });
    });
    t->start();
}

void UpdatePages::loadDoneList()
{
    bool ok = false;
    const QString path = downFolder() + QStringLiteral("list.ini");
    QList<QByteArray> done = Update::readLines(path, &ok);
    // The throw comes before the assignment, so a file that cannot be read leaves the earlier
    // m_done untouched. m_doneLoaded then spares applyUpdates() a second reading.
    if (!ok)
        throw Kovri::FileError(
            QStringLiteral("Не найден файл %1").arg(QDir::toNativeSeparators(path)));
    m_done = std::move(done);
    m_doneLoaded = true;
}

void UpdatePages::listDone(Update::Transfer::Result result)
{
    const QString listFile = downFolder() + QStringLiteral("update.cfg");
    const QString failure = listFailure(result, QStringLiteral("Список обновлений"));
    // Removed whatever the outcome: the lines have already been gathered by m_listReader while
    // they arrived, and nothing reads the file afterwards.
    QFile::remove(listFile);
    if (!failure.isEmpty()) {
        refuseList(result);
        endFetch(failure);
        return;
    }
    // The fetch is closed before the done list is loaded, since loadDoneList() can throw and the
    // buttons must be usable again by then.
    endFetch(QStringLiteral("Связь с сервером установлена"));
    const QList<QByteArray> updateList = m_listReader.lines();
    m_listReader.reset();
    loadDoneList();
    m_offers = Update::offers(updateList, m_done);
    // With more than one entry the first must equal the known header. Header plus two archives
    // switches "Загрузить" on; the same three entries under another first line are dropped
    // altogether and switch it off.
    if (m_offers.size() > 1) {
        const bool valid = m_offers.first() == Update::listHeader();
        if (!valid)
            m_offers.clear();
        setEnabled(m_controls.download, valid);
    }
    // Sizes are keyed by position in m_offers, so those of the previous list would land on the
    // wrong rows.
    m_totals.clear();
    showOffers();
    notice(QStringLiteral("download/st.php"));
}

void UpdatePages::showOffers()
{
    QListWidget *list = m_controls.offers;
    list->clear();
    for (int i = 0; i < m_offers.size(); ++i) {
        list->addItem(QString());
        showOffer(i);
    }
}

// An archive's line shows its download file name and what of it is in
// db/down; the address it comes from is the item's tool tip. The header,
// and a line that gives no name, show as they came.
void UpdatePages::showOffer(int index)
{
    QListWidgetItem *item = m_controls.offers->item(index);
    if (!item)
        return;
    const QString address = Update::displayText(m_offers.value(index));
    const QString name = index == 0 ? QString() : Update::downloadFileName(m_offers.value(index));
    if (name.isEmpty() || !Update::isPlainFileName(name)) {
        item->setText(address);
        item->setToolTip(index == 0 ? QString() : address);
        return;
    }
    QString text = name;
    const QFileInfo file(downFolder() + name);
    // -1 stands for a size not yet known or not given by the server. With 972800 of 1572864 bytes
    // on disk the row ends in "950,0 Кб из 1,5 Мб"; a complete file shows its size alone, and one
    // not begun shows the announced size if there is one.
    const qint64 total = m_totals.value(index, -1);
    if (file.isFile() && file.size() > 0) {
        text += QStringLiteral(" — ") + sizeText(file.size());
        if (total > file.size())
            text += QStringLiteral(" из ") + sizeText(total);
    } else if (total >= 0) {
        text += QStringLiteral(" — ") + sizeText(total);
    }
    item->setText(text);
    item->setToolTip(address);
}

// ---------------------------------------------------------------------------
// "Загрузить", "прервать"

QHash<QString, qint64> UpdatePages::carriedFiles(const QString &base) const
{
    // Maps each file name an archive may hold to its largest unpacked size. For base "x" the keys
    // are x.ktb, x.aqb, x.flb and production.txt; the database limits come from the live file and
    // the user's unpackmb setting, 0 when that is absent.
    const qint64 mb = m_inputs.unpackMb ? m_inputs.unpackMb() : 0;
    QHash<QString, qint64> files;
    for (const Carried &c : carried) {
        const Backup::Database *db = Backup::byItem(QString::fromUtf8(c.item));
        const QString live = db ? m_inputs.programFolder + db->relativeFile : QString();
        files.insert(base + QLatin1String(c.extension), Backup::unpackLimit(live, mb));
    }
    files.insert(QLatin1String(productionFile), productionMaxBytes);
    return files;
}

// Gives the reason a line is not used, or an empty string when it may be. downloadNext() and
// applyUpdates() both ask here, so a name barred from download is not unpacked either, even if
// such a file lies in db/down. The comparison ignores case: "LIST.INI" is refused like "list.ini".
QString UpdatePages::refusal(const QByteArray &line, const QString &name) const
{
    if (!Update::isWebAddress(Update::displayText(line)))
        return QStringLiteral("пропущена строка (адрес не http/https): ") +
               Update::displayText(line);
    // The tab's own files share db/down with the downloads: a download of
    // one of those names would be appended to it.
    static const QStringList own{QStringLiteral("list.ini"), QStringLiteral("ktch.ini"),
                                 QStringLiteral("update.cfg")};
    if (!Update::isPlainFileName(name) || own.contains(name, Qt::CaseInsensitive))
        return QStringLiteral("пропущена строка (недопустимое имя файла): ") +
               Update::displayText(line);
    return QString();
}

void UpdatePages::downloadAll()
{
    if (isBusy())
        return;
    notice(QStringLiteral("/download/st2.php"));
    m_readsDone = 0;
    m_received = 0;
    m_cancel = false;
    m_failed.clear();
    m_failStatus.clear();
    m_skipped = 0;
    setEnabled(m_controls.download, false);
    if (m_offers.size() < 2) {
        setEnabled(m_controls.download, true);
        return;
    }
    m_downloading = true;
    setFetchButtons(false);
    // Entry 0 is the header, so the first file is at 1; fewer than two entries mean there is
    // nothing to download.
    m_index = 1;
    downloadNext();
}

void UpdatePages::downloadNext()
{
    while (!m_cancel && m_index < m_offers.size()) {
        const QByteArray &line = m_offers.at(m_index);
        const QString name = Update::downloadFileName(line);
        const QString refused = refusal(line, name);
        if (!refused.isEmpty()) {
            setStatus(m_controls.file, refused);
            ++m_skipped;
            ++m_index;
            continue;
        }
        m_controls.timer->start();
        setEnabled(m_controls.cancel, true);
        setStatus(m_controls.file, QStringLiteral("загрузка - ") + name);
        Update::Transfer *t =
            startTransfer(Update::displayText(line), downFolder() + name, fileAgent, true);
        QProgressBar *bar = m_controls.bar;
        // A copy, because m_index moves on while this row's number must stay fixed for its own
        // progress reports.
        const int index = m_index;
        connect(t, &Update::Transfer::progress, this,
                [this, bar, index](qint64 written, qint64 total) {
                    m_totals.insert(index, total);
                    showOffer(index);
                    if (!bar)
                        return;
                    if (total < 0) {
                        bar->setRange(0, 0); // the server gives no size: the bar only moves
                        return;
                    }
                    // The larger of the two keeps the value within the maximum when more arrives
                    // than was announced. QProgressBar takes int: 3000000000 bytes exceed
                    // 2147483647, so the scale becomes 1024 and the maximum 2929687.
                    const qint64 top = qMax(total, written);
                    // The bar counts in bytes while they fit, in kilobytes beyond.
                    const int scale = top > std::numeric_limits<int>::max() ? 1024 : 1;
                    bar->setMaximum(int(top / scale));
                    bar->setValue(int(written / scale));
                });
        connect(t, &Update::Transfer::finished, this, [this, t](Update::Transfer::Result r) {
            t->deleteLater();
            Kovri::runCommand(m_window, [this, r] { fileDone(r); });
        });
        t->start();
        return;
    }
    finishDownloads();
}

// A failed file is noted and the queue goes on; m_failStatus keeps the text of the latest failure.
// The counters and that text need the transfer, so m_transfer is cleared after them.
void UpdatePages::fileDone(Update::Transfer::Result result)
{
    m_readsDone += m_transfer ? m_transfer->reads() : 0;
    m_received += m_transfer ? m_transfer->received() : 0;
    const QString name = Update::downloadFileName(m_offers.value(m_index));
    if (result != Update::Transfer::Result::Complete &&
        result != Update::Transfer::Result::Cancelled) {
        m_failed << name;
        m_failStatus = transferFailure(result, *m_transfer, QStringLiteral("Файл ") + name,
                                       m_limits.archiveMaxBytes);
    }
    showOffer(m_index);
    m_transfer = nullptr;
    if (m_cancel)
        return; // cancel() has said it all
    m_controls.timer->stop();
    setEnabled(m_controls.cancel, false);
    ++m_index;
    downloadNext();
}

void UpdatePages::finishDownloads()
{
    // A failure outranks the amount received, which outranks "nothing new". Nothing received
    // without a failure means the files were complete already. One failed file x and one refused
    // line give "не загружено: x; пропущено строк: 1".
    m_downloading = false;
    setFetchButtons(true);
    setEnabled(m_controls.download, true);
    if (m_cancel)
        return;
    // Both lines tell the same story: what came, what did not, or that
    // every file was already here.
    if (!m_failStatus.isEmpty())
        setStatus(m_controls.status, m_failStatus);
    else if (m_received > 0)
        setStatus(m_controls.status, QStringLiteral("Загружено %1 Кб").arg(readCount()));
    else
        setStatus(m_controls.status, QStringLiteral("обновлений нет... "));
    QStringList problems;
    if (!m_failed.isEmpty())
        problems << QStringLiteral("не загружено: ") + m_failed.join(QStringLiteral(", "));
    if (m_skipped > 0)
        problems << QStringLiteral("пропущено строк: %1").arg(m_skipped);
    if (!problems.isEmpty())
        setStatus(m_controls.file, problems.join(QStringLiteral("; ")));
    else if (m_received > 0)
        setStatus(m_controls.file, QStringLiteral(" Успешно..."));
    else
        setStatus(m_controls.file, QStringLiteral("все файлы уже загружены"));
}

void UpdatePages::cancel()
{
    if (m_fetching) {
        if (m_transfer)
            m_transfer->cancel(); // the fetch ends through its transfer's end
        return;
    }
    if (!m_downloading)
        return;
    // Set before the transfer is cancelled: fileDone() tests it to avoid starting the next file
    // and overwriting the message written here.
    m_cancel = true;
    setEnabled(m_controls.cancel, false);
    setEnabled(m_controls.download, true);
    m_controls.timer->stop();
    setStatus(m_controls.status, QStringLiteral("Прервано... Загружено %1 Кб").arg(readCount()));
    if (m_transfer)
        m_transfer->cancel();
    m_downloading = false;
    setFetchButtons(true);
}

void UpdatePages::timerTick()
{
    setStatus(m_controls.status, QStringLiteral("загружено %1 Кб").arg(readCount()));
}

// ---------------------------------------------------------------------------
// "Обновить"

void UpdatePages::applyUpdates()
{
    if (isBusy())
        return;
    notice(QStringLiteral("download/st3.php"));
    // Done before m_applying is set, so an exception from an unreadable list leaves no state to
    // put back.
    if (!m_doneLoaded)
        loadDoneList();
    m_applying = true;
    setFetchButtons(false);
    setEnabled(m_controls.download, false);
    // Puts buttons, download mode and the busy flag back on every way out, including the early
    // return without an archiver and an exception from an import. The calls at the normal end
    // merely repeat part of this.
    struct Restore
    {
        UpdatePages *self;
        ~Restore()
        {
            if (self->m_inputs.exchange)
                self->m_inputs.exchange->setDownloadMode(false);
            self->m_controls.import->show();
            self->m_applying = false;
            self->setFetchButtons(true);
            self->setEnabled(self->m_controls.download, self->m_offers.size() > 1);
        }
    } restore{this};

    if (m_inputs.showTab)
        m_inputs.showTab(importTab);
    ExchangePages *exchange = m_inputs.exchange;
    if (exchange)
        exchange->setDownloadMode(true);
    QWidget *importButton = m_controls.import;
    const QString down = downFolder();
    // The loop works on a copy; m_done changes after list.ini has been written.
    QList<QByteArray> done = m_done;
    QStringList notUnpacked;
    QStringList notes; // what came besides the exchange files
    for (int i = 1; i < m_offers.size(); ++i) {
        const QByteArray line = m_offers.at(i);
        const QString name = Update::downloadFileName(line);
        const QString base = Update::downloadBaseName(name);
        bool recorded = true;
        if (refusal(line, name).isEmpty() && QFileInfo(down + name).isFile()) {
            if (importButton)
                importButton->hide();
            // Lets the hidden button and the changed tab be painted before the unpacking;
            // m_applying keeps clicks delivered here from starting another command.
            QCoreApplication::processEvents();
            const QString folder = m_inputs.archiverFolder ? m_inputs.archiverFolder() : QString();
            const QString archiver = Backup::archiverFile(folder);
            if (folder.isEmpty() || !QFileInfo(archiver).isFile()) {
                showMessage(m_window, QStringLiteral("Не найден файл rar.exe для распаковки базы\n"
                                                     "Укажите местоположение файла или "
                                                     "воспользуйтесь ручной загрузкой данных"));
                if (exchange)
                    exchange->setDownloadMode(false);
                if (m_inputs.showTab)
                    m_inputs.showTab(filesTab);
                return;
            }
            // The archiver unpacks beside the done list and without asking:
            // only the files an update carries, of a size their database can
            // take, get that far.
            const Backup::UpdateArchiveContent content =
                Backup::inspectUpdateArchive(down + name, carriedFiles(base));
            if (!content.error.isEmpty()) {
                showMessage(m_window, content.error);
                // The continue skips the recording at the loop's end, so a rejected archive is not
                // marked as done.
                notUnpacked << name;
                continue;
            }
            runHiddenOver(m_window, archiver, Backup::unpackArguments(down + name, down));
            QCoreApplication::processEvents();
            bool any = false;
            for (const Carried &c : carried) {
                const QString exchangeFile = down + base + QLatin1String(c.extension);
                if (!QFileInfo(exchangeFile).isFile())
                    continue;
                any = true;
                // Set before the import, which is told just the database and not which file in
                // db/down to take.
                if (exchange)
                    exchange->setDownloadBaseName(base);
                if (m_inputs.importDatabase)
                    m_inputs.importDatabase(QString::fromUtf8(c.item));
                // The import removes the file when it has merged it; one left
                // is one that failed, offered again next time.
                if (QFileInfo(exchangeFile).isFile())
                    recorded = false;
            }
            // A newer decree of the production calendar travels beside the
            // exchange files, so that it needs no new program.
            const QString production = down + QLatin1String(productionFile);
            if (QFileInfo(production).isFile()) {
                any = true;
                const Calendar::ProductionInstall installed =
                    Calendar::installProductionFile(m_inputs.programFolder, production);
                // Removed whether or not the installation worked: the name is the same for every
                // archive, so a file left behind would be taken for the next archive's content.
                QFile::remove(production);
                if (installed.error.isEmpty()) {
                    notes << QStringLiteral("производственный календарь: ") +
                                 Calendar::yearsText(installed.years);
                } else {
                    showMessage(m_window, installed.error);
                    recorded = false;
                }
            }
            if (!any) {
                // Nothing came out: a broken archive or one not complete yet.
                recorded = false;
                notUnpacked << name;
            }
        }
        // Lines are compared and stored in full, as raw bytes, and the test keeps one from
        // standing twice in list.ini.
        if (recorded && !done.contains(line))
            done.append(line);
    }
    if (importButton)
        importButton->show();
    if (exchange)
        exchange->setDownloadMode(false);
    setStatus(m_controls.status, QStringLiteral("обновление завершено"));
    setStatus(m_controls.importStage, QString());
    setStatus(m_controls.importRecord, QString());
    if (!notUnpacked.isEmpty())
        notes.prepend(QStringLiteral("не распакованы: ") + notUnpacked.join(QStringLiteral(", ")));
    if (!notes.isEmpty())
        setStatus(m_controls.file, notes.join(QStringLiteral("; ")));
    if (m_inputs.showTab)
        m_inputs.showTab(internetTab);
    // The file comes first, then the memory: should the write throw, m_done still agrees with the
    // list on disk.
    writeFileSafely(down + QStringLiteral("list.ini"), Update::joinLines(done));
    m_done = done;
}

} // namespace Kovri
