#include "data/inifile.h"

#include "data/safefile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <limits>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

namespace Kovri {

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

// The file's encoding. One decoder and encoder serve a whole read or write
// of the file: making one per line costs more than the decoding itself.
class Codec
{
public:
    explicit Codec(bool utf8) : m_utf8(utf8), m_decoder("windows-1251"), m_encoder("windows-1251")
    {
    }
    QString decode(const QByteArray &bytes) const
    {
        if (m_utf8)
            return QString::fromUtf8(bytes);
        if (!m_decoder.isValid())
            return QString::fromLatin1(bytes);
        // Windows-1251 keeps no state from one byte to the next.
        return m_decoder.decode(bytes);
    }
    QByteArray encode(const QString &text) const
    {
        if (m_utf8)
            return text.toUtf8();
        if (!m_encoder.isValid())
            return text.toLatin1();
        return m_encoder.encode(text);
    }
    // Whether every character has a byte of its own in this encoding.
    bool canEncode(const QString &text) const
    {
        if (m_utf8 || !m_encoder.isValid())
            return true;
        QStringEncoder enc("windows-1251");
        const QByteArray bytes = enc.encode(text); // encodes only when converted
        return !enc.hasError();
    }

private:
    bool m_utf8;
    mutable QStringDecoder m_decoder;
    mutable QStringEncoder m_encoder;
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

// `texts` are the lines decoded and trimmed.
Position locate(const QStringList &texts, const QString &section, const QString &key)
{
    Position pos;
    bool inSection = false;
    for (int i = 0; i < texts.size(); ++i) {
        const QString &t = texts[i];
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
        if (pos.keyLine < 0 &&
            QStringView(t).left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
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

// What tells one state of the file from another without reading it: a file
// replaced by a rename has another inode, one written in place another size
// or time of change.
struct IniFile::Stamp
{
    bool exists = false;
    qint64 size = -1;
    qint64 modified = 0; // nanoseconds where the system gives them
    qint64 changed = 0;
    quint64 inode = 0;
    quint64 device = 0;

    bool operator==(const Stamp &o) const
    {
        return exists == o.exists && size == o.size && modified == o.modified &&
               changed == o.changed && inode == o.inode && device == o.device;
    }

    static Stamp of(const QString &fileName)
    {
        Stamp s;
#ifdef Q_OS_WIN
        const QFileInfo info(fileName);
        s.exists = info.exists();
        if (s.exists) {
            s.size = info.size();
            s.modified = info.lastModified().toMSecsSinceEpoch();
            s.changed = info.metadataChangeTime().toMSecsSinceEpoch();
            s.inode = quint64(info.birthTime().toMSecsSinceEpoch());
        }
#else
        struct stat st;
        if (::stat(QFile::encodeName(fileName).constData(), &st) == 0) {
            s.exists = true;
            s.size = st.st_size;
            s.modified = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
            s.changed = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
            s.inode = st.st_ino;
            s.device = st.st_dev;
        }
#endif
        return s;
    }
};

// The file as last read: its bytes, split into lines and decoded once.
struct IniFile::Snapshot
{
    Stamp stamp;
    bool readable = false; // exists and could be read
    QByteArray data;       // the whole file, byte order mark included
    bool utf8 = false;
    QVector<Line> lines;
    QStringList texts; // each line decoded and trimmed

    static std::shared_ptr<const Snapshot> of(const Stamp &stamp, const QByteArray &data,
                                              bool readable)
    {
        auto s = std::make_shared<Snapshot>();
        s->stamp = stamp;
        s->readable = readable;
        s->data = data;
        s->utf8 = data.startsWith(utf8Bom);
        s->lines = splitLines(s->utf8 ? data.mid(utf8Bom.size()) : data);
        const Codec codec(s->utf8);
        s->texts.reserve(s->lines.size());
        for (const Line &l : std::as_const(s->lines))
            s->texts.append(codec.decode(l.text).trimmed());
        return s;
    }
};

IniWriteError::IniWriteError(const QString &fileName, const QString &reason)
    : SettingsFileError(
          reason.isEmpty()
              ? QStringLiteral("Не удалось записать файл настроек %1.").arg(fileName)
              : QStringLiteral("Не удалось записать файл настроек %1: %2.").arg(fileName, reason))
{
}

IniFile::IniFile(const QString &fileName) : m_fileName(fileName) {}

IniFile::~IniFile() = default;

std::shared_ptr<const IniFile::Snapshot> IniFile::snapshot() const
{
    const Stamp stamp = Stamp::of(m_fileName);
    if (m_snapshot && m_snapshot->stamp == stamp)
        return m_snapshot;
    QByteArray data;
    bool readable = false;
    if (stamp.exists) {
        QFile f(m_fileName);
        if (f.open(QIODevice::ReadOnly)) {
            data = f.readAll();
            readable = f.error() == QFileDevice::NoError;
        }
    }
    // A file that changes while it is read gets another stamp; it is read
    // again next time rather than kept in the state half-way through.
    const bool steady = Stamp::of(m_fileName) == stamp;
    auto s = Snapshot::of(stamp, readable ? data : QByteArray(), readable);
    if (steady)
        m_snapshot = s;
    else
        m_snapshot.reset();
    return s;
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
    // Counted as a magnitude without sign, so that the most negative number
    // fits; a number beyond the range is no number, as text is not.
    const quint64 limit = negative ? quint64(1) << 63 : (quint64(1) << 63) - 1;
    quint64 v = 0;
    while (i < t.size() && t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9')) {
        const quint64 digit = t[i].unicode() - '0';
        if (v > (limit - digit) / 10)
            return false;
        v = v * 10 + digit;
        ++i;
    }
    if (i == digitsStart)
        return false;
    *value = !negative ? qint64(v) : v == limit ? std::numeric_limits<qint64>::min() : -qint64(v);
    return true;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &def) const
{
    const std::shared_ptr<const Snapshot> s = snapshot();
    const Position pos = locate(s->texts, section, key);
    if (pos.keyLine < 0)
        return def;
    const QString &t = s->texts[pos.keyLine];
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
    writeStrings({Entry{section, key, value}});
}

void IniFile::writeStrings(const QVector<Entry> &entries)
{
    if (entries.isEmpty())
        return;
    // A file without its owner's write bit is read-only, as the read-only
    // attribute is on Windows, whoever runs the program.
    const QFileInfo info(m_fileName);
    if (info.exists() && (!info.isWritable() || !(info.permissions() & QFileDevice::WriteOwner)))
        throw IniWriteError(m_fileName, QStringLiteral("файл только для чтения"));
    // A line break would end the line and start a key or section of its own.
    QString allText;
    for (const Entry &e : entries) {
        if (e.value.contains(QLatin1Char('\n')) || e.value.contains(QLatin1Char('\r')))
            throw IniWriteError(m_fileName, QStringLiteral("в значении есть перевод строки"));
        allText += e.section + e.key + e.value;
    }

    // An existing file that cannot be read must not be replaced by one that
    // holds only these keys.
    const std::shared_ptr<const Snapshot> s = snapshot();
    if (s->stamp.exists && !s->readable)
        throw IniWriteError(m_fileName,
                            QStringLiteral("файл не читается, и записать его заново значило бы "
                                           "потерять остальные настройки"));
    bool utf8 = s->utf8;
    QVector<Line> lines = s->lines;
    QStringList texts = s->texts; // kept in step with `lines` as entries go in
    // A value that Windows-1251 cannot spell (a folder name in another
    // script) would come back as another value: the file turns to UTF-8
    // with a byte order mark, which reads back every line as it was.
    if (!utf8 && !Codec(false).canEncode(allText)) {
        const Codec utf8Codec(true);
        for (int i = 0; i < lines.size(); ++i)
            lines[i].text = utf8Codec.encode(Codec(false).decode(lines[i].text));
        utf8 = true;
    }
    const Codec codec(utf8);
    const QByteArray eol = dominantEol(lines);
    bool changed = utf8 != s->utf8;

    for (const Entry &e : entries) {
        const Position pos = locate(texts, e.section, e.key);
        if (pos.keyLine >= 0) {
            // Keep the key as the file spells it and whatever stood before it.
            const QString old = codec.decode(lines[pos.keyLine].text);
            const QString head = old.left(old.indexOf(QLatin1Char('=')));
            const QByteArray line = codec.encode(head.trimmed() + QLatin1Char('=') + e.value);
            if (line == lines[pos.keyLine].text)
                continue;
            lines[pos.keyLine].text = line;
            texts[pos.keyLine] = codec.decode(line).trimmed();
            changed = true;
            continue;
        }
        const QString entryText = e.key + QLatin1Char('=') + e.value;
        const Line entry{codec.encode(entryText), eol};
        if (pos.sectionLine >= 0) {
            const int after = pos.lastEntryLine;
            if (lines[after].eol.isEmpty())
                lines[after].eol = eol;
            lines.insert(after + 1, entry);
            texts.insert(after + 1, entryText.trimmed());
        } else {
            if (!lines.isEmpty() && lines.last().eol.isEmpty())
                lines.last().eol = eol;
            const QString header = QLatin1Char('[') + e.section + QLatin1Char(']');
            lines.append(Line{codec.encode(header), eol});
            texts.append(header.trimmed());
            lines.append(entry);
            texts.append(entryText.trimmed());
        }
        changed = true;
    }
    // The file already holds exactly this: it is on the disk as it should
    // be, and rewriting it would only cost time.
    if (!changed)
        return;

    QByteArray out = utf8 ? utf8Bom : QByteArray();
    for (const Line &l : std::as_const(lines))
        out += l.text + l.eol;

    try {
        Kovri::writeFileSafely(m_fileName, out);
    } catch (const Kovri::FileWriteError &e) {
        throw IniWriteError(m_fileName, e.reason());
    }
    m_snapshot = Snapshot::of(Stamp::of(m_fileName), out, true);
}

void IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace Kovri
