/*
 * Installs a file of production calendar years into a program folder without losing the years
 * already there. installProductionFile checks the incoming text and then the present file, and
 * writes only when both can be read. mergedProductionText joins them year by year, using blocksOf
 * to cut each text at its year lines. Failures come back as text in the result, and yearsText
 * words a list of years for display.
 */
#include "calendar/db/productionfile.h"

#include "calendar/production.h"
#include "data/safefile.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>

namespace Kovri::Calendar {

namespace {

struct Blocks
{
    QStringList head;             // the lines before the first year: comments
    QMap<int, QStringList> years; // each year's lines, its year line first
};

// A block runs from its year line to the next one, so comments below a year line belong to that
// year and are replaced along with it. Until the first year line, year stays 0 and lines go to the
// head.
Blocks blocksOf(const QString &text)
{
    static const QRegularExpression yearLine(QStringLiteral("^\\s*(\\d{4})\\s*:"));
    Blocks b;
    int year = 0;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const QString l = line.endsWith(QLatin1Char('\r')) ? line.chopped(1) : line;
        const QRegularExpressionMatch m = yearLine.match(l);
        if (m.hasMatch()) {
            year = m.captured(1).toInt();
            // Assigns rather than appends: a year that occurs twice in one text keeps its later
            // block.
            b.years[year] = QStringList{l};
        } else if (year == 0) {
            b.head.append(l);
        } else {
            b.years[year].append(l);
        }
    }
    // Blank lines between blocks are put back on writing.
    for (QStringList &lines : b.years)
        while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
            lines.removeLast();
    while (!b.head.isEmpty() && b.head.last().trimmed().isEmpty())
        b.head.removeLast();
    return b;
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

// Incoming years replace whole blocks. With 2025 and 2026 present and 2026 and 2027 incoming, the
// result has the old 2025 and the new 2026 and 2027, in ascending order because QMap sorts its
// keys.
QString mergedProductionText(const QString &current, const QString &incoming)
{
    Blocks merged = blocksOf(current);
    const Blocks added = blocksOf(incoming);
    // The incoming opening comments are used only when the present text is empty or blank;
    // otherwise the present ones stay.
    if (merged.head.isEmpty() && merged.years.isEmpty())
        merged.head = added.head;
    for (auto it = added.years.cbegin(); it != added.years.cend(); ++it)
        merged.years[it.key()] = it.value();
    QStringList out = merged.head;
    for (const QStringList &lines : std::as_const(merged.years)) {
        if (!out.isEmpty())
            out.append(QString());
        out += lines;
    }
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

ProductionInstall installProductionFile(const QString &programFolder, const QString &incomingFile)
{
    ProductionInstall result;
    QFile in(incomingFile);
    if (!in.open(QIODevice::ReadOnly)) {
        result.error =
            QStringLiteral("Файл %1 не прочитан: %2").arg(shown(incomingFile), in.errorString());
        return result;
    }
    const QString incoming = QString::fromUtf8(in.readAll());
    ProductionCalendar check;
    QString why;
    if (!check.read(incoming, &why)) {
        result.error = QStringLiteral("Файл %1 не принят: %2").arg(shown(incomingFile), why);
        return result;
    }
    // Filled before the write, so each later failure has to clear it: a caller then finds years
    // only when the file was installed.
    result.years = blocksOf(incoming).years.keys();
    if (result.years.isEmpty()) {
        result.error = QStringLiteral("Файл %1 не принят: в нём нет ни одного года (строки "
                                      "вида «2027: источник»)")
                           .arg(shown(incomingFile));
        return result;
    }

    const QString target = QDir(programFolder).filePath(QStringLiteral("db/production.txt"));
    QString current;
    if (QFile::exists(target)) {
        QFile old(target);
        if (!old.open(QIODevice::ReadOnly)) {
            result.error =
                QStringLiteral("Файл %1 не прочитан: %2").arg(shown(target), old.errorString());
            result.years.clear();
            return result;
        }
        current = QString::fromUtf8(old.readAll());
        ProductionCalendar mine;
        // The present file must be readable as a calendar before merging, or its damaged lines
        // would be carried into the new file.
        if (!mine.read(current, &why)) {
            result.error = QStringLiteral("Файл %1 не принят: прежний файл %2 не читается (%3); "
                                          "исправьте или удалите его")
                               .arg(shown(incomingFile), shown(target), why);
            result.years.clear();
            return result;
        }
    }
    try {
        Kovri::writeFileSafely(target, mergedProductionText(current, incoming).toUtf8());
    } catch (const Kovri::FileWriteError &e) {
        result.error = e.message();
        result.years.clear();
    }
    return result;
}

// The list must not be empty, as takeLast needs an element. One year gives "2027 год"; three give
// "2025, 2026 и 2027 годы".
QString yearsText(const QList<int> &years)
{
    QStringList numbers;
    for (int y : years)
        numbers << QString::number(y);
    if (numbers.size() == 1)
        return numbers.first() + QStringLiteral(" год");
    const QString last = numbers.takeLast();
    return numbers.join(QStringLiteral(", ")) + QStringLiteral(" и ") + last +
           QStringLiteral(" годы");
}

} // namespace Kovri::Calendar
