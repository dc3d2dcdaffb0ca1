#pragma once

#include <QByteArray>
#include <QFile>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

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
// tried again from the file's size, up to `retries` times.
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
        int timeoutMs = 30000; // without a byte for that long, the try fails
    };

    Transfer(QNetworkAccessManager *network, Request request, QObject *parent = nullptr);
    ~Transfer() override;

    void start();
    // Stops before the next read; finished(Cancelled) follows.
    void cancel();

    int reads() const { return m_reads; }
    qint64 fileSize() const { return m_written; }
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

    QNetworkAccessManager *m_network;
    Request m_request;
    QFile m_file;
    QPointer<QNetworkReply> m_reply;
    qint64 m_written = 0;
    qint64 m_total = -1;
    int m_reads = 0;
    int m_triesLeft = 0;
    bool m_headersTaken = false;
    bool m_ignoreBody = false; // 416: the body is the server's text, not the file
    bool m_unusable = false;   // an error answer: nothing of it is written
    bool m_restartPending = false;
    bool m_writeFailed = false;
    bool m_restarted = false;
    bool m_cancel = false;
    bool m_done = false;
    Result m_result = Result::Unreachable;
    QString m_error;
};

} // namespace Kovri::Update
