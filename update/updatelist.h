#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <QtGlobal>

// The update list, the done list and the names and addresses taken from
// them, with no window and no network.
//
// Lines are kept as the bytes that came from the server (8-bit text): the
// done list db/down/list.ini holds them exactly as they came, and a line of
// the update list is done when one of its lines is equal to it byte for byte.
namespace Kovri::Update {

// The first line of every update list, in its Windows-1251 bytes.
QByteArray listHeader();

// What a list from the server may hold. A real list names a few archives
// in lines of well under a hundred bytes; these leave room for years of
// them and keep a hostile or broken server from filling memory or the
// offer list.
constexpr qint64 listMaxBytes = 1024 * 1024;
constexpr int listMaxLineLength = 2048; // bytes, without the line end
constexpr int listMaxLines = 1000;      // the header included

struct ListLimits
{
    qint64 maxBytes = listMaxBytes;
    int maxLineLength = listMaxLineLength;
    int maxLines = listMaxLines;
};

// Splits a list into lines as its bytes arrive, block by block, as
// readLines does a whole file, and stops at the first cap it meets, so a
// list is never held or split whole before it is known to be sound.
class ListReader
{
public:
    explicit ListReader(ListLimits limits = {}) : m_limits(limits) {}

    // Takes the next bytes; false once a cap is broken (then or before).
    bool add(const QByteArray &bytes);
    // Takes the last line when it has no line end; false as add.
    bool finish();
    void reset();

    // Why the list is refused, in the words of the tab; empty while sound.
    QString fault() const { return m_fault; }
    QList<QByteArray> lines() const { return m_lines; }

private:
    bool lineWithinCap();
    bool endLine();

    ListLimits m_limits;
    QList<QByteArray> m_lines;
    QByteArray m_line;
    qint64 m_size = 0;
    QString m_fault;
};

// The lines of an 8-bit text file, without their line ends (LF, CR LF or CR);
// empty lines carry no address and are left out. `ok` is false when the file
// cannot be read (it is missing); the list is then empty.
QList<QByteArray> readLines(const QString &path, bool *ok = nullptr);
// The lines joined with CR LF, each one ended, as the done list is stored.
QByteArray joinLines(const QList<QByteArray> &lines);

// The lines of the update list that the done list lacks, in list order; the
// header comes first unless the done list holds it as well.
QList<QByteArray> offers(const QList<QByteArray> &updateList, const QList<QByteArray> &doneList);

// A line as shown in the offer list.
QString displayText(const QByteArray &line);

// The download file name of a list line: the value after the first "=",
// its last 20 characters (all of it when shorter). A line without "=" gives
// an empty name.
QString downloadFileName(const QByteArray &line);
// The name without its last four characters (the extension ".rar").
QString downloadBaseName(const QString &fileName);
// Whether a download file name can be used as it is under db/down: not
// empty, no folder separator of any platform, no "..", no control
// character. Any other name would let a list write outside that folder.
bool isPlainFileName(const QString &fileName);

// Whether a text is an address the update may ask: http or https with a
// host. Nothing else (file:, ftp:, a bare path) is ever requested.
bool isWebAddress(const QString &address);
// The server address followed by a path exactly as the settings and the
// server give them ("download/st.php", "/download/st2.php",
// "\newversion.php"), read the way a web browser reads it: a backslash is a
// slash, and a run of slashes in the path is one.
QUrl joinAddress(const QString &server, const QString &path);
// Two addresses equal once their paths are read that way.
bool sameAddress(const QUrl &a, const QUrl &b);

} // namespace Kovri::Update
