#pragma once

#include "update/transfer.h"
#include "update/updatelist.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QLabel;
class QListWidget;
class QNetworkAccessManager;
class QProgressBar;
class QPushButton;
class QTimer;

class QWidget;

namespace Kovri {

class ExchangePages;

// The commands of the settings window's tab "Инет" (the online update), on
// the window's controls found by name, over Kovri::Update:
//  - "Загрузить список обновлений": the bootstrap file from the address the
//    settings give (inet/bootup), whose first line is the update server; the
//    update list from that server; the offers are its lines that the done
//    list db/down/list.ini lacks;
//  - "Загрузить": every offer downloaded into db/down in turn, each resumed
//    from what an earlier run left; "прервать" stops before the next read;
//  - "Обновить": every downloaded archive looked into, unpacked by the
//    archiver only when it holds nothing but the exchange files of its base
//    name and the production calendar's production.txt within their size
//    limits, its exchange files imported in download mode and its
//    production.txt put into db/production.txt; the done list written at
//    the end;
//  - the notices to the server (GET requests whose answers are ignored) and
//    the check for a new version.
// Everything runs on the event loop; no command waits for the network.
//
// A list line is requested only when it is an http or https address, and
// its download file name is used only when it is a plain file name; any
// other line is skipped with a word in Label52, so no list can make the
// program ask anything else or write outside db/down.
//
// Every transfer has an idle timeout and a size cap; the bootstrap file and
// the update list are split into lines as they arrive and refused at the
// first cap they break. "прервать" also stops a list fetch, and so does
// closing the window: nobody is left to read the list.
class UpdatePages : public QObject
{
    Q_OBJECT
public:
    // The largest archive taken. Exchange archives carry a few megabytes of
    // records and pictures.
    static constexpr qint64 archiveMaxBytes = 256 * 1024 * 1024;

    struct Limits
    {
        Update::ListLimits list; // the bootstrap file and the update list
        qint64 archiveMaxBytes = UpdatePages::archiveMaxBytes;
        int idleTimeoutMs = Update::Transfer::defaultIdleTimeoutMs;
    };

    struct Inputs
    {
        QString programFolder;                   // ends with "/"
        std::function<QString()> archiverFolder; // first/rar
        std::function<QString()> bootstrap;      // inet/bootup
        std::function<QString()> server;         // inet/serverup
        std::function<void(const QString &)> setServer;
        std::function<void(const QString &)> setListPath; // inet/fileup
        std::function<QString()> listPath;
        std::function<void(int tab)> showTab;
        // Chooses the database selector's item and performs "загрузить".
        std::function<void(const QString &item)> importDatabase;
        std::function<qint64()> unpackMb; // copy/unpackmb, 0 when unset
        ExchangePages *exchange = nullptr;
    };
    // The window's controls the commands read and write; none may be null.
    struct Controls
    {
        QListWidget *offers = nullptr; // ListBox2, the offered updates
        QLabel *status = nullptr;      // Label45
        QLabel *file = nullptr;        // Label52, the file being loaded
        QProgressBar *bar = nullptr;   // ProgressBar3
        QTimer *timer = nullptr;       // Timer1, the kilobyte counter
        QPushButton *fetch = nullptr; // Button11 "Загрузить список обновлений"
        QPushButton *download = nullptr; // Button13 "Загрузить"
        QPushButton *update = nullptr;   // Button14 "Обновить"
        QPushButton *cancel = nullptr;   // Button15 "прервать"
        QWidget *import = nullptr;       // Button10 "загрузить" of the exchange tab
        QLabel *importStage = nullptr;   // Label23
        QLabel *importRecord = nullptr;  // Label24
    };
    UpdatePages(QWidget *window, const Controls &controls, Inputs inputs);
    ~UpdatePages() override;

    void fetchList();    // "Загрузить список обновлений"
    void downloadAll();  // "Загрузить"
    void cancel();       // "прервать"
    void applyUpdates(); // "Обновить"
    // Asks the server whether a newer version is out; newVersionFound()
    // follows when the server leads the request to newversion2.php.
    void checkNewVersion();

    bool isBusy() const;
    // The kilobyte counter: the reads of the current (or last) download run.
    int readCount() const;
    QList<QByteArray> offers() const { return m_offers; }

    QNetworkAccessManager *network() const { return m_network; }
    void setLimits(const Limits &limits) { m_limits = limits; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void newVersionFound(const QString &server);

private:
    QString downFolder() const;
    void setStatus(QLabel *label, const QString &text);
    void setEnabled(QWidget *control, bool on);
    void notice(const QString &path);
    Update::Transfer *startTransfer(const QString &url, const QString &file,
                                    const QByteArray &agent, bool resume);
    Update::Transfer *startListTransfer(const QString &url, const QString &file);
    void endFetch(const QString &status);
    void refuseList(Update::Transfer::Result result);
    QString listFailure(Update::Transfer::Result result, const QString &what);
    void bootstrapDone(Update::Transfer::Result result);
    void listDone(Update::Transfer::Result result);
    void showOffers();
    void showOffer(int index);
    void loadDoneList();
    void downloadNext();
    void fileDone(Update::Transfer::Result result);
    void finishDownloads();
    void timerTick();
    void setFetchButtons(bool on);
    // The files an archive of the download base name may hold, with the
    // bytes each may unpack to.
    QHash<QString, qint64> carriedFiles(const QString &base) const;
    // Why a list line is not taken: empty when it is.
    QString refusal(const QByteArray &line, const QString &name) const;

    QWidget *m_window;
    Controls m_controls;
    Inputs m_inputs;
    QNetworkAccessManager *m_network;
    QPointer<Update::Transfer> m_transfer;
    QPointer<QNetworkReply> m_versionCheck;
    QList<QByteArray> m_offers;
    QList<QByteArray> m_done;
    Limits m_limits;
    Update::ListReader m_listReader;
    QHash<int, qint64> m_totals; // offer index: the size its server gave
    qint64 m_received = 0;       // bytes of the current (or last) download run
    bool m_doneLoaded = false;
    bool m_fetching = false;
    bool m_downloading = false;
    bool m_applying = false;
    bool m_cancel = false;
    int m_index = 0;
    int m_readsDone = 0;
    QStringList m_failed; // files of this run not downloaded whole
    QString m_failStatus; // what Label45 says when some failed
    int m_skipped = 0;
};

} // namespace Kovri
