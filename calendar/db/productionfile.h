#pragma once

#include <QList>
#include <QString>

namespace Kovri::Calendar {

// The program folder's production calendar file, db/production.txt, grown
// by a file of newer decrees (one an update brings, or one the user is
// given): the years of the new file take the place of the same years, the
// others and the file's comments stay. A new file with a line that cannot
// be read, or without a year, is refused whole.

// The text of `current` with the years of `incoming` put in: each year's
// block (its "ГГГГ: источник" line and the lines up to the next year)
// replaces the one of the same year or joins the others in the order of
// the years. Both are taken to be readable.
QString mergedProductionText(const QString &current, const QString &incoming);

struct ProductionInstall
{
    QString error;    // empty when the file was taken; else why not, naming the file
    QList<int> years; // the years the file brought, in order
};

// Reads `incomingFile` and, when every line reads and it holds a year,
// writes db/production.txt of `programFolder` with its years put in
// (written beside and renamed over, so a failed write leaves the old file).
// A db/production.txt that cannot be read itself is left as it is and the
// new file refused: what the user wrote there is not overwritten.
ProductionInstall installProductionFile(const QString &programFolder, const QString &incomingFile);

// "2027 год", "2026 и 2027 годы": the years for a message.
QString yearsText(const QList<int> &years);

} // namespace Kovri::Calendar
