#include "update/transfer.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>

namespace Kovri::Update {

namespace {

constexpr qint64 blockSize = 1024;
constexpr qint64 readBuffer = 64 * 1024;

// "bytes 100-199/200" gives 100 and 200; "bytes */200" gives -1 and 200.
void parseContentRange(const QByteArray &header, qint64 *first, qint64 *total)
{
    *first = -1;
    *total = -1;
    static const QRegularExpression form(
        QStringLiteral("^\\s*bytes\\s+(?:(\\d+)-\\d+|\\*)/(\\d+|\\*)\\s*$"));
    const QRegularExpressionMatch m = form.match(QString::fromLatin1(header));
    if (!m.hasMatch())
        return;
    if (m.capturedLength(1) > 0)
        *first = m.captured(1).toLongLong();
    if (m.captured(2) != QLatin1String("*"))
        *total = m.captured(2).toLongLong();
}

} // namespace

Transfer::Transfer(QNetworkAccessManager *network, Request request, QObject *parent)
    : QObject(parent), m_network(network), m_request(std::move(request))
{
    m_idle.setSingleShot(true);
    connect(&m_idle, &QTimer::timeout, this, &Transfer::idle);
}

Transfer::~Transfer()
{
    if (m_reply) {
        disconnect(m_reply, nullptr, this, nullptr);
        m_reply->abort();
        delete m_reply;
    }
}

void Transfer::start()
{
    m_file.setFileName(m_request.file);
    const QIODevice::OpenMode mode = m_request.resume ? QIODevice::WriteOnly | QIODevice::Append
                                                      : QIODevice::WriteOnly | QIODevice::Truncate;
    if (!m_file.open(mode)) {
        m_error = m_file.errorString();
        finish(Result::WriteFailed);
        return;
    }
    m_written = m_file.size();
    m_triesLeft = m_request.retries;
    request();
}

void Transfer::cancel()
{
    m_cancel = true;
    if (m_reply)
        m_reply->abort(); // finished follows at once
}

void Transfer::request()
{
    QNetworkRequest rq(m_request.url);
    rq.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                    QNetworkRequest::NoLessSafeRedirectPolicy);
    if (!m_request.userAgent.isEmpty())
        rq.setHeader(QNetworkRequest::UserAgentHeader, m_request.userAgent);
    if (!m_request.accept.isEmpty())
        rq.setRawHeader("Accept", m_request.accept);
    // Offsets count the bytes of the file itself, never of a packed answer.
    rq.setRawHeader("Accept-Encoding", "identity");
    if (m_written > 0)
        rq.setRawHeader("Range", "bytes=" + QByteArray::number(m_written) + '-');
    m_headersTaken = false;
    m_ignoreBody = false;
    m_unusable = false;
    m_restartPending = false;
    QNetworkReply *reply = m_network->get(rq);
    m_reply = reply;
    // A bounded buffer: a server that sends without end fills no memory.
    reply->setReadBufferSize(readBuffer);
    // What a try left unwritten is not in the file; the next asks for it.
    m_pending.clear();
    m_pendingAt = 0;
    m_sinceIdleStart = 0;
    m_idle.start(m_request.idleTimeoutMs);
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] {
        if (reply != m_reply)
            return;
        if (!m_headersTaken && !takeHeaders())
            return;
        readAvailable(false);
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        if (reply == m_reply)
            replyFinished();
    });
}

// Decides from the status what the body is. False when nothing of it is to
// be read: an error answer, whose small body is dropped as it comes, or a
// file to start anew after this answer.
bool Transfer::takeHeaders()
{
    m_headersTaken = true;
    m_idle.start(m_request.idleTimeoutMs);
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    qint64 first = -1, total = -1;
    parseContentRange(m_reply->rawHeader("Content-Range"), &first, &total);
    const QVariant lengthHeader = m_reply->header(QNetworkRequest::ContentLengthHeader);
    const qint64 length = lengthHeader.isValid() ? lengthHeader.toLongLong() : -1;
    if (status == 206 && first == m_written && first >= 0) {
        m_total = total >= 0 ? total : (length >= 0 ? m_written + length : -1);
        return withinLimit();
    }
    if (status == 200 || (status == 206 && first == 0)) {
        // The server sent the whole file, not the rest.
        if (m_written > 0 && !restartFile()) {
            stopReply();
            return false;
        }
        m_total = status == 200 ? length : total;
        return withinLimit();
    }
    if (status == 206) {
        // A part from elsewhere in the file: of no use.
        m_unusable = true;
        stopReply();
        return false;
    }
    if (status == 416) {
        if (total >= 0 && total < m_written && !m_restarted) {
            // The file is longer than the server's: it is not this archive.
            if (restartFile())
                m_restartPending = true;
            return false;
        }
        m_ignoreBody = true;
        m_total = m_written;
        return true;
    }
    m_unusable = true;
    return false;
}

// False, with the answer stopped, when the size the server gives is over
// the limit: nothing of such a body is read.
bool Transfer::withinLimit()
{
    if (m_request.maxBytes < 0 || m_total <= m_request.maxBytes)
        return true;
    m_tooLarge = true;
    stopReply();
    return false;
}

void Transfer::idle()
{
    if (!m_reply || m_reply->isFinished())
        return;
    m_reply->abort(); // finished follows at once, as a broken answer
}

// Ends the answer early. One already over (takeHeaders from its end), or
// one that Qt has marked as an error answer (finished follows by itself), is
// left alone: its body is not read.
void Transfer::stopReply()
{
    if (m_reply && !m_reply->isFinished() && m_reply->error() == QNetworkReply::NoError)
        m_reply->abort();
}

bool Transfer::restartFile()
{
    m_restarted = true;
    if (!m_file.resize(0)) {
        m_error = m_file.errorString();
        m_writeFailed = true;
        return false;
    }
    m_written = 0;
    return true;
}

// Qt's buffer is emptied at every call: left with bytes in it, Qt 6.4
// stops reading a chunked answer now and then until the idle timeout ends
// the try. The bytes are then taken in blocks of 1024 from a buffer of our
// own, where a rest shorter than a block waits for more (or for the end).
void Transfer::readAvailable(bool all)
{
    QNetworkReply *reply = m_reply;
    if (reply && reply->bytesAvailable() > 0) {
        if (m_pendingAt > 0) {
            m_pending.remove(0, m_pendingAt);
            m_pendingAt = 0;
        }
        m_pending += reply->readAll();
    }
    bool wrote = false;
    while (!m_cancel && reply) {
        const qint64 available = m_pending.size() - m_pendingAt;
        if (available <= 0 || (available < blockSize && !all))
            break;
        const QByteArray block = m_pending.mid(m_pendingAt, qMin(blockSize, available));
        m_pendingAt += block.size();
        m_sinceIdleStart += block.size();
        if (m_sinceIdleStart >= blockSize) {
            m_sinceIdleStart = 0;
            m_idle.start(m_request.idleTimeoutMs);
        }
        if (m_ignoreBody || m_unusable || m_restartPending || m_tooLarge)
            continue;
        if (m_request.maxBytes >= 0 && m_written + block.size() > m_request.maxBytes) {
            m_tooLarge = true;
            reply->abort();
            return;
        }
        if (m_request.check) {
            const QString why = m_request.check(m_written, block);
            if (!why.isEmpty()) {
                m_error = why;
                m_refused = true;
                reply->abort();
                return;
            }
        }
        if (m_file.write(block) != block.size()) {
            m_error = m_file.errorString();
            m_writeFailed = true;
            reply->abort();
            return;
        }
        m_written += block.size();
        m_received += block.size();
        ++m_reads;
        wrote = true;
    }
    if (wrote) {
        m_file.flush();
        emit progress(m_written, m_total);
    }
}

// Finishes with the fault that ended the answer, if one did.
bool Transfer::finishOnFault()
{
    if (m_writeFailed)
        finish(Result::WriteFailed);
    else if (m_tooLarge)
        finish(Result::TooLarge);
    else if (m_refused)
        finish(Result::Refused);
    else
        return false;
    return true;
}

void Transfer::replyFinished()
{
    m_idle.stop();
    QNetworkReply *reply = m_reply;
    if (m_cancel) {
        finish(Result::Cancelled);
        return;
    }
    if (finishOnFault())
        return;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (!m_headersTaken && status > 0)
        takeHeaders();
    if (finishOnFault())
        return;
    if (m_restartPending) {
        reply->deleteLater();
        request();
        return;
    }
    if (m_unusable || !m_headersTaken) {
        finish(Result::Unreachable);
        return;
    }
    readAvailable(true);
    if (finishOnFault())
        return;
    // Qt can end an answer whose connection closed early without an error;
    // short of the size the server gave, it is a broken one.
    const bool whole = m_ignoreBody || m_total < 0 || m_written >= m_total;
    if ((reply->error() == QNetworkReply::NoError && whole) || m_ignoreBody) {
        ++m_reads; // the empty read that tells the end
        emit progress(m_written, m_total >= 0 ? m_total : m_written);
        finish(Result::Complete);
        return;
    }
    if (m_triesLeft-- > 0) {
        reply->deleteLater();
        request();
        return;
    }
    finish(Result::ReadFailed);
}

void Transfer::finish(Result result)
{
    if (m_done)
        return;
    m_done = true;
    m_idle.stop();
    m_result = result;
    m_file.close();
    if (m_reply) {
        QNetworkReply *reply = m_reply;
        m_reply = nullptr;
        disconnect(reply, nullptr, this, nullptr);
        reply->deleteLater();
    }
    emit finished(result);
}

} // namespace Kovri::Update
