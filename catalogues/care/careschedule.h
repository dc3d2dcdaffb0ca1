#pragma once

#include <QDate>
#include <QString>

#include <optional>

// When care is due: the two seasons a care text speaks of, the intervals a
// text gives for them, and the day the next care falls on. Qt Core only.
namespace Kovri::Care {

// Spring–summer is March to August, autumn–winter September to February:
// the halves the catalogue's care texts are written for.
enum class Season
{
    SpringSummer,
    AutumnWinter
};
Season seasonOf(const QDate &day);

// Days between two waterings (or feedings) in each season; none where the
// care has no schedule in that season (a rest, or a text that does not say).
struct SeasonDays
{
    std::optional<int> springSummer;
    std::optional<int> autumnWinter;
    std::optional<int> in(Season s) const
    {
        return s == Season::SpringSummer ? springSummer : autumnWinter;
    }
    bool any() const { return springSummer || autumnWinter; }
    bool operator==(const SeasonDays &o) const
    {
        return springSummer == o.springSummer && autumnWinter == o.autumnWinter;
    }
};

// The intervals a care text states ("раз в две недели", "каждые 10–14
// дней", "Зимой — раз в месяц"), each assigned to the season its clause
// names; a clause naming neither season speaks for both unless the text has
// a word of its own for the winter. Of a range the shorter end is taken: a
// reminder a little early costs a look at the soil, one late can cost the
// plant. Vague words ("изредка", "раз в несколько дней") give none.
SeasonDays intervalsFromText(const QString &careText);

// The day the care is next due after it was last done on `last`: the first
// later day d on which d − last reaches the interval of d's own season, so a
// plant watered weekly in August is next due a fortnight later if its
// winter interval is a fortnight. Invalid when neither season has one.
QDate nextDue(const QDate &last, const SeasonDays &every);

enum class DueState
{
    None,    // no schedule
    Overdue, // the day has passed
    Today,
    Later
};
DueState dueState(const QDate &due, const QDate &today);

// "сегодня", "просрочено на 3 дня", "через 5 дней (07.01)": what the lists
// and the reminders say of a due day.
QString dueText(const QDate &due, const QDate &today);

} // namespace Kovri::Care
