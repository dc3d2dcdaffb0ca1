#include "update/updatelist.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>

namespace Kovri::Update {

namespace {

constexpr int nameLength = 20;

QString normalisedPath(QString path)
{
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    static const QRegularExpression slashes(QStringLiteral("/{2,}"));
    path.replace(slashes, QStringLiteral("/"));
    return path.isEmpty() ? QStringLiteral("/") : path;
}

QUrl normalised(const QUrl &url)
{
    QUrl u = url.adjusted(QUrl::NormalizePathSegments);
    u.setPath(normalisedPath(u.path()));
    return u;
}

} // namespace

QByteArray listHeader()
{
    QStringEncoder encode("windows-1251");
    return encode(QStringLiteral("Список файлов для загрузки"));
}

QList<QByteArray> readLines(const QString &path, bool *ok)
{
    QFile f(path);
    const bool opened = f.open(QIODevice::ReadOnly);
    if (ok)
        *ok = opened;
    QList<QByteArray> lines;
    if (!opened)
        return lines;
    const QByteArray text = f.readAll();
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool end = i == text.size();
        const char c = end ? '\n' : text.at(i);
        if (c != '\n' && c != '\r')
            continue;
        if (i > start)
            lines.append(text.mid(start, i - start));
        if (c == '\r' && i + 1 < text.size() && text.at(i + 1) == '\n')
            ++i;
        start = i + 1;
    }
    return lines;
}

QByteArray joinLines(const QList<QByteArray> &lines)
{
    QByteArray out;
    for (const QByteArray &line : lines)
        out += line + "\r\n";
    return out;
}

QList<QByteArray> offers(const QList<QByteArray> &updateList, const QList<QByteArray> &doneList)
{
    QList<QByteArray> out;
    for (const QByteArray &line : updateList)
        if (!doneList.contains(line))
            out.append(line);
    return out;
}

QString displayText(const QByteArray &line)
{
    QStringDecoder decode("windows-1251");
    return decode(line);
}

QString downloadFileName(const QByteArray &line)
{
    const QString text = displayText(line);
    const int eq = text.indexOf(QLatin1Char('='));
    if (eq < 0)
        return QString();
    return text.mid(eq + 1).right(nameLength);
}

QString downloadBaseName(const QString &fileName)
{
    return fileName.left(qMax(0, int(fileName.size()) - 4));
}

bool isPlainFileName(const QString &fileName)
{
    if (fileName.isEmpty() || fileName.contains(QStringLiteral("..")))
        return false;
    for (const QChar c : fileName)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') ||
            c.category() == QChar::Other_Control)
            return false;
    return true;
}

bool isWebAddress(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

QUrl joinAddress(const QString &server, const QString &path)
{
    QString text = server + path;
    // Only the path part: the scheme's "//" stays.
    const int scheme = text.indexOf(QStringLiteral("://"));
    if (scheme >= 0) {
        const int pathStart =
            text.indexOf(QRegularExpression(QStringLiteral("[/\\\\?#]")), scheme + 3);
        if (pathStart >= 0) {
            QString rest = text.mid(pathStart);
            const int query = rest.indexOf(QRegularExpression(QStringLiteral("[?#]")));
            QString onlyPath = query < 0 ? rest : rest.left(query);
            const QString tail = query < 0 ? QString() : rest.mid(query);
            text = text.left(pathStart) + normalisedPath(onlyPath) + tail;
        }
    }
    return QUrl(text);
}

bool sameAddress(const QUrl &a, const QUrl &b)
{
    return normalised(a) == normalised(b);
}

} // namespace Kovri::Update
