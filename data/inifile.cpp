#include "data/inifile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

const QByteArray utf8Bom("\xEF\xBB\xBF");

// One physical line of the file: its bytes without the line break, and the
// break itself ("\r\n", "\n", "\r" or empty for a last line without one).
struct Line
{
    QByteArray text;
    QByteArray eol;
};

QVector<Line> splitLines(const QByteArray &data)
{
    QVector<Line> lines;
    int start = 0;
    const int n = data.size();
    while (start < n) {
        int i = start;
        while (i < n && data[i] != '\n' && data[i] != '\r')
            ++i;
        Line line{data.mid(start, i - start), {}};
        if (i < n) {
            if (data[i] == '\r' && i + 1 < n && data[i + 1] == '\n') {
                line.eol = "\r\n";
                i += 2;
            } else {
                line.eol = QByteArray(1, data[i]);
                ++i;
            }
        }
        lines.append(line);
        start = i;
    }
    return lines;
}

class Codec
{
public:
    explicit Codec(bool utf8) : m_utf8(utf8) {}
    QString decode(const QByteArray &bytes) const
    {
        if (m_utf8)
            return QString::fromUtf8(bytes);
        QStringDecoder dec("windows-1251");
        if (!dec.isValid())
            return QString::fromLatin1(bytes);
        return dec.decode(bytes);
    }
    QByteArray encode(const QString &text) const
    {
        if (m_utf8)
            return text.toUtf8();
        QStringEncoder enc("windows-1251");
        if (!enc.isValid())
            return text.toLatin1();
        return enc.encode(text);
    }
    // Whether every character has a byte of its own in this encoding.
    bool canEncode(const QString &text) const
    {
        if (m_utf8)
            return true;
        QStringEncoder enc("windows-1251");
        if (!enc.isValid())
            return true;
        const QByteArray bytes = enc.encode(text);
        return !enc.hasError();
    }

private:
    bool m_utf8;
};

// Where a section or a key stands in the file.
struct Position
{
    int sectionLine = -1;   // index of the "[section]" line, -1 if missing
    int lastEntryLine = -1; // last non-blank line of that section
    int keyLine = -1;       // index of the "key=" line, -1 if missing
};

bool sectionName(const QString &trimmed, QString *name)
{
    if (!trimmed.startsWith(QLatin1Char('[')))
        return false;
    const int close = trimmed.indexOf(QLatin1Char(']'));
    *name = (close < 0 ? trimmed.mid(1) : trimmed.mid(1, close - 1)).trimmed();
    return true;
}

Position locate(const QVector<Line> &lines, const Codec &codec, const QString &section,
                const QString &key)
{
    Position pos;
    bool inSection = false;
    for (int i = 0; i < lines.size(); ++i) {
        const QString t = codec.decode(lines[i].text).trimmed();
        QString name;
        if (sectionName(t, &name)) {
            if (inSection)
                break; // only the first section of that name counts
            if (name.compare(section, Qt::CaseInsensitive) == 0) {
                inSection = true;
                pos.sectionLine = i;
                pos.lastEntryLine = i;
            }
            continue;
        }
        if (!inSection || t.isEmpty())
            continue;
        pos.lastEntryLine = i;
        if (t.startsWith(QLatin1Char(';')))
            continue;
        const int eq = t.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        if (pos.keyLine < 0 && t.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            pos.keyLine = i;
    }
    return pos;
}

QByteArray dominantEol(const QVector<Line> &lines)
{
    for (const Line &l : lines)
        if (!l.eol.isEmpty())
            return l.eol;
    return "\r\n";
}

} // namespace

IniWriteError::IniWriteError(const QString &fileName)
    : std::runtime_error(QStringLiteral("Unable to write to %1").arg(fileName).toStdString()),
      m_message(QStringLiteral("Unable to write to %1").arg(fileName))
{
}

IniFile::IniFile(const QString &fileName) : m_fileName(fileName) {}

QByteArray IniFile::load() const
{
    QFile f(m_fileName);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool IniFile::parseInt(const QString &text, qint64 *value)
{
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        negative = t[i] == QLatin1Char('-');
        ++i;
    }
    const int digitsStart = i;
    qint64 v = 0;
    while (i < t.size() && t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9')) {
        if (v < (Q_INT64_C(1) << 60))
            v = v * 10 + (t[i].unicode() - '0');
        ++i;
    }
    if (i == digitsStart)
        return false;
    *value = negative ? -v : v;
    return true;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &def) const
{
    QByteArray data = load();
    const bool utf8 = data.startsWith(utf8Bom);
    if (utf8)
        data.remove(0, utf8Bom.size());
    const Codec codec(utf8);
    const QVector<Line> lines = splitLines(data);
    const Position pos = locate(lines, codec, section, key);
    if (pos.keyLine < 0)
        return def;
    const QString t = codec.decode(lines[pos.keyLine].text);
    return t.mid(t.indexOf(QLatin1Char('=')) + 1).trimmed();
}

bool IniFile::hasKey(const QString &section, const QString &key) const
{
    const QString marker = QStringLiteral("\x01");
    return readString(section, key, marker) != marker;
}

bool IniFile::readBool(const QString &section, const QString &key, bool def) const
{
    const QString marker = QStringLiteral("\x01");
    const QString s = readString(section, key, marker);
    if (s == marker)
        return def;
    qint64 v = 0;
    return parseInt(s, &v) && v != 0;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    // A file without its owner's write bit is read-only, as the read-only
    // attribute is on Windows, whoever runs the program.
    const QFileInfo info(m_fileName);
    if (info.exists() && (!info.isWritable() || !(info.permissions() & QFileDevice::WriteOwner)))
        throw IniWriteError(m_fileName);
    // A line break would end the line and start a key or section of its own.
    if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')))
        throw IniWriteError(m_fileName);

    // An existing file that cannot be read must not be replaced by one that
    // holds only this key.
    QByteArray data;
    if (info.exists()) {
        QFile f(m_fileName);
        if (!f.open(QIODevice::ReadOnly))
            throw IniWriteError(m_fileName);
        data = f.readAll();
    }
    bool utf8 = data.startsWith(utf8Bom);
    if (utf8)
        data.remove(0, utf8Bom.size());
    QVector<Line> lines = splitLines(data);
    // A value that Windows-1251 cannot spell (a folder name in another
    // script) would come back as another value: the file turns to UTF-8
    // with a byte order mark, which reads back every line as it was.
    if (!utf8 && !Codec(false).canEncode(section + key + value)) {
        for (Line &l : lines)
            l.text = Codec(true).encode(Codec(false).decode(l.text));
        utf8 = true;
    }
    const Codec codec(utf8);
    const QByteArray eol = dominantEol(lines);
    const Position pos = locate(lines, codec, section, key);

    if (pos.keyLine >= 0) {
        // Keep the key as the file spells it and whatever stood before it.
        const QString old = codec.decode(lines[pos.keyLine].text);
        const QString head = old.left(old.indexOf(QLatin1Char('=')));
        lines[pos.keyLine].text = codec.encode(head.trimmed() + QLatin1Char('=') + value);
    } else {
        const Line entry{codec.encode(key + QLatin1Char('=') + value), eol};
        if (pos.sectionLine >= 0) {
            const int after = pos.lastEntryLine;
            if (lines[after].eol.isEmpty())
                lines[after].eol = eol;
            lines.insert(after + 1, entry);
        } else {
            if (!lines.isEmpty() && lines.last().eol.isEmpty())
                lines.last().eol = eol;
            lines.append(Line{codec.encode(QLatin1Char('[') + section + QLatin1Char(']')), eol});
            lines.append(entry);
        }
    }

    QByteArray out = utf8 ? utf8Bom : QByteArray();
    for (const Line &l : lines)
        out += l.text + l.eol;

    QSaveFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.commit())
        throw IniWriteError(m_fileName);
}

void IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}
