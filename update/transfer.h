#pragma once

#include <QByteArray>
#include <QFile>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;

namespace Kovri::Update {

// One GET of a web address into a local file, asynchronous on the event
// loop that runs the window: nothing here waits.
//
// The file is appended to. When it already holds bytes (a download broken
// off earlier, or an earlier attempt of this one) the request asks for the
// rest only (a Range request from the file's size): a server that answers
// 206 continues the file, one that answers 200 sends the whole file again
// and the file is started anew, and 416 with the file's size as the total
// means the file is complete and nothing is read. A file larger than the
// server's total is started anew once.
//
// The answer is read in blocks of up to 1024 bytes; each block counts one
// read, and so does the last, empty read that tells the end: a file already
// complete costs one read. A cancel takes effect before the next read: what
// has not been read yet is not written, and the file keeps every block
// written before. A connection that breaks during the answer (also one that
// ends before the size the server gave, which Qt may report as no error) is
// tried again from the file's size, up to `retries` times. An answer
// without a size (chunked, or ended by the close of the connection) is
// complete when its body ends without an error.
//
// A try that brings less than a block in `idleTimeoutMs` fails as a broken
// one: a server that sends a byte now and then is as stuck as a silent one.
// An answer that announces more than `maxBytes` is refused before its body
// is read; one that brings more is stopped at that size.
class Transfer : public QObject
{
    Q_OBJECT
public:
    enum class Result
    {
        Complete,    // the whole answer is in the file
        Unreachable, // no answer: refused, no such host, timed out, an HTTP error
        ReadFailed,  // the answer broke off and the tries ran out
        WriteFailed, // the file could not be written (errorText says why)
        Cancelled,
        TooLarge, // the file would be larger than maxBytes
        Refused,  // `check` refused a block (errorText says why)
    };
    Q_ENUM(Result)

    struct Request
    {
        QUrl url;
        QString file;
        QByteArray userAgent;
        QByteArray accept;   // the Accept header; none when empty
        bool resume = false; // false: the file is emptied first
        int retries = 3;
        int idleTimeoutMs = defaultIdleTimeoutMs;
        qint64 maxBytes = -1; // -1: no limit
        // Sees every block of the file before it is written, with the
        // file's size before it (0: the file starts anew). A text refuses
        // the answer: finished(Refused), and errorText is the text.
        std::function<QString(qint64 offset, const QByteArray &block)> check;
    };
    static constexpr int defaultIdleTimeoutMs = 30000;

    Transfer(QNetworkAccessManager *network, Request request, QObject *parent = nullptr);
    ~Transfer() override;

    void start();
    // Stops before the next read; finished(Cancelled) follows.
    void cancel();

    int reads() const { return m_reads; }
    qint64 fileSize() const { return m_written; }
    // The bytes this transfer wrote, over all its tries.
    qint64 received() const { return m_received; }
    // The file's size when complete, as the server tells it; -1 unknown.
    qint64 total() const { return m_total; }
    Result result() const { return m_result; }
    QString errorText() const { return m_error; }
    QString file() const { return m_request.file; }
    bool isRunning() const { return m_reply != nullptr; }

signals:
    // After every batch of reads: the file's size and its expected size
    // (-1 when the server does not tell).
    void progress(qint64 written, qint64 total);
    void finished(Kovri::Update::Transfer::Result result);

private:
    void request();
    bool takeHeaders();
    void readAvailable(bool all);
    void replyFinished();
    void finish(Result result);
    bool restartFile();
    void stopReply();
    void idle();
    bool withinLimit();
    bool finishOnFault();

    QNetworkAccessManager *m_network;
    Request m_request;
    QFile m_file;
    QPointer<QNetworkReply> m_reply;
    qint64 m_written = 0;
    qint64 m_total = -1;
    qint64 m_received = 0;
    qint64 m_sinceIdleStart = 0;
    QTimer m_idle;
    QByteArray m_pending; // read from the reply, not yet written
    qsizetype m_pendingAt = 0;
    int m_reads = 0;
    int m_triesLeft = 0;
    bool m_headersTaken = false;
    bool m_ignoreBody = false; // 416: the body is the server's text, not the file
    bool m_unusable = false;   // an error answer: nothing of it is written
    bool m_restartPending = false;
    bool m_writeFailed = false;
    bool m_tooLarge = false;
    bool m_refused = false;
    bool m_restarted = false;
    bool m_cancel = false;
    bool m_done = false;
    Result m_result = Result::Unreachable;
    QString m_error;
};

} // namespace Kovri::Update
