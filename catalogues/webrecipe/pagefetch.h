#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

namespace Kovri::WebRecipe {

// What a fetch brought: the bytes, or a Russian message saying why not.
struct Fetched
{
    bool ok = false;
    QByteArray bytes;
    QUrl url; // where the redirects ended
    QString error;
};

// Fetches a recipe page or its picture within fixed limits: redirects
// followed up to 5, the transfer given up after a silence of 20 s, at most
// 10 MB read, a page only when the server calls it HTML.
class PageFetcher : public QObject
{
    Q_OBJECT
public:
    enum class Kind
    {
        Page,
        Picture
    };

    explicit PageFetcher(QObject *parent = nullptr);
    ~PageFetcher() override;

    static constexpr int maxRedirects = 5;
    static constexpr qint64 maxBytes = 10 * 1024 * 1024;
    void setTimeoutMs(int ms) { m_timeoutMs = ms; } // 20 s unless told
    void setMaxBytes(qint64 bytes) { m_maxBytes = bytes; }

    // One fetch at a time: a new one gives up the one under way.
    void fetch(const QUrl &url, Kind kind);
    void cancel();
    // Waits for the fetch in a local event loop (the terminal command).
    Fetched fetchAndWait(const QUrl &url, Kind kind);

signals:
    void finished(const Kovri::WebRecipe::Fetched &result);

private:
    void onReadyRead();
    void onFinished();
    void fail(const QString &error);

    QNetworkAccessManager *m_manager;
    QPointer<QNetworkReply> m_reply;
    Kind m_kind = Kind::Page;
    QByteArray m_bytes;
    QString m_error;
    int m_timeoutMs = 20000;
    qint64 m_maxBytes = maxBytes;
};

// Whether a text names a page the fetcher takes: an http or https address.
bool isWebAddress(const QString &text);

} // namespace Kovri::WebRecipe
