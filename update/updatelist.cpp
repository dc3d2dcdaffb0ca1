#include "update/updatelist.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>

#include <limits>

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

// CR and LF each end a line: the empty line between the two of a CR LF is
// left out with the other empty lines, also when a block ends between them.
bool ListReader::add(const QByteArray &bytes)
{
    if (!m_fault.isEmpty())
        return false;
    m_size += bytes.size();
    if (m_size > m_limits.maxBytes) {
        m_fault = QStringLiteral("больше %1 байт").arg(m_limits.maxBytes);
        return false;
    }
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        if (c != '\n' && c != '\r')
            continue;
        m_line.append(bytes.constData() + start, i - start);
        start = i + 1;
        if (!endLine())
            return false;
    }
    m_line.append(bytes.constData() + start, bytes.size() - start);
    return lineWithinCap();
}

// A line is refused as soon as it is too long, before its end arrives.
bool ListReader::lineWithinCap()
{
    if (m_line.size() <= m_limits.maxLineLength)
        return true;
    m_fault = QStringLiteral("строка длиннее %1 байт").arg(m_limits.maxLineLength);
    return false;
}

bool ListReader::endLine()
{
    if (!lineWithinCap())
        return false;
    if (m_line.isEmpty())
        return true;
    if (m_lines.size() >= m_limits.maxLines) {
        m_fault = QStringLiteral("больше %1 строк").arg(m_limits.maxLines);
        return false;
    }
    m_lines.append(m_line);
    m_line.clear();
    return true;
}

bool ListReader::finish()
{
    return m_fault.isEmpty() && endLine();
}

void ListReader::reset()
{
    m_lines.clear();
    m_line.clear();
    m_size = 0;
    m_fault.clear();
}

QList<QByteArray> readLines(const QString &path, bool *ok)
{
    QFile f(path);
    const bool opened = f.open(QIODevice::ReadOnly);
    if (ok)
        *ok = opened;
    if (!opened)
        return {};
    // The program's own files: no caps.
    constexpr qint64 any = std::numeric_limits<qint64>::max();
    ListReader reader({any, std::numeric_limits<int>::max(), std::numeric_limits<int>::max()});
    while (!f.atEnd()) {
        const QByteArray block = f.read(64 * 1024);
        if (block.isEmpty())
            break;
        reader.add(block);
    }
    reader.finish();
    return reader.lines();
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
    // The done list grows with every update: a set keeps this linear.
    const QSet<QByteArray> done(doneList.begin(), doneList.end());
    QList<QByteArray> out;
    for (const QByteArray &line : updateList)
        if (!done.contains(line))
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
