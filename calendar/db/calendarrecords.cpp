/*
 * Copies the calendar database of a program folder into plain records and converts the Easter
 * setting between text and rule. readCalendarRecords opens a module of its own and passes its
 * query to recordsOf, whose copies outlive that connection.
 */
#include "calendar/db/calendarrecords.h"

#include "data/datamodules.h"
#include "data/dataset.h"

#include <QDir>
#include <QFileInfo>

namespace Kovri::Calendar {

QVector<CalendarRecord> recordsOf(Dataset &dates)
{
    QVector<CalendarRecord> records;
    if (!dates.isOpen())
        return records;
    records.reserve(dates.recordCount());
    for (int i = 0; i < dates.recordCount(); ++i) {
        CalendarRecord r;
        r.key = dates.valueAt(i, QStringLiteral("Код")).toLongLong();
        const QVariant d = dates.valueAt(i, QStringLiteral("data"));
        // A row without a date keeps the default of CalendarRecord instead of a converted null.
        if (!d.isNull())
            r.data = d.toDate();
        r.opis = dates.valueAt(i, QStringLiteral("opis")).toString();
        r.flag = dates.valueAt(i, QStringLiteral("flag")).toInt();
        records.append(r);
    }
    return records;
}

QVector<CalendarRecord> readCalendarRecords(const QString &programFolder)
{
    const QString folder = QDir(programFolder).absolutePath() + QLatin1Char('/');
    // Tested before opening, so that a folder without a database gives an empty list and not an
    // error.
    if (!QFileInfo::exists(folder + QLatin1String(CalendarModule::fileName)))
        return {};
    CalendarModule dates;
    dates.open(folder);
    return recordsOf(*dates.primeti);
}

EasterRule easterRuleFromSetting(const QString &text)
{
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("moon"))
        return EasterRule::Moon;
    if (t == QLatin1String("western"))
        return EasterRule::Western;
    // The movable records of the calendar are Orthodox feasts: a settings file
    // of the earlier program, which has no rule, must put them on their days.
    return EasterRule::Orthodox;
}

// Each text written here is read back by easterRuleFromSetting as the same rule. Moon must be
// written out, since a missing setting means Orthodox.
QString easterRuleSetting(EasterRule rule)
{
    switch (rule) {
    case EasterRule::Orthodox:
        return QStringLiteral("orthodox");
    case EasterRule::Western:
        return QStringLiteral("western");
    case EasterRule::Moon:
        break;
    }
    return QStringLiteral("moon");
}

QLocale programLocale()
{
    return QLocale(QLocale::Russian, QLocale::Russia);
}

} // namespace Kovri::Calendar
