/*
 * Downloads one page or image at a time and reports it through the finished signal. fetch starts
 * the request, onReadyRead checks and collects the body as it arrives, and onFinished turns the
 * outcome into a Fetched holding either the bytes or an error text. The first error stored in
 * m_error stands and stops further collecting. fetchAndWait runs the same path inside a local
 * event loop for callers that need the result on return.
 */
#include "catalogues/webrecipe/pagefetch.h"

#include <QEventLoop>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace Kovri::WebRecipe {

PageFetcher::PageFetcher(QObject *parent)
    : QObject(parent), m_manager(new QNetworkAccessManager(this))
{
}

PageFetcher::~PageFetcher()
{
    cancel();
}

bool isWebAddress(const QString &text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // The scheme must be written out: a bare host name parses as a relative path with no host and
    // is refused.
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

void PageFetcher::cancel()
{
    if (m_reply) {
        QNetworkReply *reply = m_reply;
        // abort() can emit finished at once. With the pointer cleared and the connections cut
        // first, onFinished does not run for the dropped request, so a cancel emits no result.
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void PageFetcher::fetch(const QUrl &url, Kind kind)
{
    cancel();
    m_kind = kind;
    m_bytes.clear();
    m_error.clear();
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(maxRedirects);
    // This limits the time without any transfer, not the length of the whole download.
    request.setTransferTimeout(m_timeoutMs);
    request.setRawHeader("Accept",
                         kind == Kind::Page ? "text/html,application/xhtml+xml" : "image/*");
    m_reply = m_manager->get(request);
    connect(m_reply, &QNetworkReply::readyRead, this, &PageFetcher::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &PageFetcher::onFinished);
}

void PageFetcher::fail(const QString &error)
{
    // The text is stored before the abort, which can run onFinished straight away; without it the
    // aborted reply would be reported as a timeout.
    if (m_error.isEmpty())
        m_error = error;
    if (m_reply)
        m_reply->abort();
}

void PageFetcher::onReadyRead()
{
    if (!m_reply || !m_error.isEmpty())
        return;
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 300 && status < 400)
        return; // a redirect's own body
    if (status >= 400) {
        // Return right after fail(): its abort may already have run onFinished and set m_reply to
        // null.
        fail(QStringLiteral("Сервер ответил ошибкой %1").arg(status));
        return;
    }
    // The type is checked until the first bytes are stored. A missing type is let through, and
    // "text/plain; charset=utf-8" is refused and shown as "text/plain".
    if (m_kind == Kind::Page && m_bytes.isEmpty()) {
        const QString type =
            m_reply->header(QNetworkRequest::ContentTypeHeader).toString().toLower();
        if (!type.isEmpty() && !type.startsWith(QLatin1String("text/html")) &&
            !type.startsWith(QLatin1String("application/xhtml"))) {
            fail(QStringLiteral("По адресу не страница HTML, а «%1»").arg(type.section(';', 0, 0)));
            return;
        }
    }
    const QByteArray chunk = m_reply->readAll();
    // Tested before appending, so m_bytes never grows past the limit; a body of exactly m_maxBytes
    // still passes.
    if (m_bytes.size() + chunk.size() > m_maxBytes) {
        fail(QStringLiteral("Страница больше %1 МБ: загрузка остановлена")
                 .arg(m_maxBytes / (1024 * 1024)));
        return;
    }
    m_bytes += chunk;
}

void PageFetcher::onFinished()
{
    QNetworkReply *reply = m_reply;
    if (!reply)
        return;
    // Takes any bytes still unread, and applies the status and type checks to a reply that never
    // signalled readyRead, such as an error with no body.
    onReadyRead();
    Fetched result;
    result.url = reply->url();
    if (m_error.isEmpty()) {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        switch (status >= 400 ? QNetworkReply::UnknownServerError : reply->error()) {
        case QNetworkReply::NoError:
            break;
        case QNetworkReply::TooManyRedirectsError:
        case QNetworkReply::InsecureRedirectError:
            m_error = QStringLiteral("Слишком много перенаправлений (больше %1)").arg(maxRedirects);
            break;
        // A transfer timeout aborts the reply, hence the cancel code. cancel() disconnects first
        // and fail() has already set m_error, so neither is reported here.
        case QNetworkReply::OperationCanceledError:
        case QNetworkReply::TimeoutError:
            // Seconds as the program writes its numbers ("0,3 с" in Russian).
            m_error = QStringLiteral("Сервер не ответил за %1 с")
                          .arg(QLocale().toString(m_timeoutMs / 1000.0, 'g',
                                                  QLocale::FloatingPointShortest));
            break;
        case QNetworkReply::HostNotFoundError:
            m_error = QStringLiteral("Сервер %1 не найден").arg(reply->url().host());
            break;
        case QNetworkReply::ConnectionRefusedError:
            m_error = QStringLiteral("Сервер %1 не принимает соединение").arg(reply->url().host());
            break;
        default:
            m_error =
                status >= 400
                    ? QStringLiteral("Сервер ответил ошибкой %1").arg(status)
                    : QStringLiteral("Не удалось загрузить страницу: %1").arg(reply->errorString());
            break;
        }
    }
    result.ok = m_error.isEmpty();
    result.error = m_error;
    if (result.ok)
        result.bytes = m_bytes;
    // State is reset before the signal, so a slot may call fetch() at once. The reply is deleted
    // later because this runs inside its own signal.
    m_bytes.clear();
    m_reply = nullptr;
    reply->deleteLater();
    emit finished(result);
}

Fetched PageFetcher::fetchAndWait(const QUrl &url, Kind kind)
{
    Fetched out;
    QEventLoop loop;
    const QMetaObject::Connection c =
        connect(this, &PageFetcher::finished, &loop, [&](const Fetched &r) {
            out = r;
            loop.quit();
        });
    fetch(url, kind);
    // If the request has already finished inside fetch(), m_reply is null and quit() has passed,
    // so exec() would wait forever.
    if (m_reply)
        loop.exec();
    disconnect(c);
    return out;
}

} // namespace Kovri::WebRecipe
