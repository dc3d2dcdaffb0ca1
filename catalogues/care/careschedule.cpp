#include "catalogues/care/careschedule.h"

#include "catalogues/calories/plurals.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

namespace Kovri::Care {

namespace {

// Numbers written as words in the care texts, in the forms they take after
// "раз в" and "каждые".
int wordNumber(const QString &w)
{
    static const struct
    {
        const char *word;
        int n;
    } words[] = {{"один", 1},   {"одну", 1},   {"одна", 1},   {"два", 2},   {"две", 2},
                 {"три", 3},    {"четыре", 4}, {"пять", 5},   {"шесть", 6}, {"семь", 7},
                 {"восемь", 8}, {"девять", 9}, {"десять", 10}};
    for (const auto &e : words)
        if (w == QString::fromUtf8(e.word))
            return e.n;
    bool ok = false;
    const int n = w.toInt(&ok);
    return ok ? n : 0;
}

int unitDays(const QString &unit)
{
    if (unit.startsWith(QStringLiteral("нед")))
        return 7;
    if (unit.startsWith(QStringLiteral("мес")))
        return 30;
    return 1; // день, дня, дней, сутки
}

// One stated interval and where in the text it stands.
struct Stated
{
    qsizetype at;
    int days;
};

QList<Stated> statedIntervals(const QString &text)
{
    // "раз в 2–3 недели", "раз в две недели", "каждые 10–14 дней", "раз в
    // месяц", "каждую неделю"; the count may be left out ("раз в неделю").
    static const QRegularExpression re(
        QStringLiteral("(?:раз\\s+в|каждые|каждую|каждый|каждое)\\s+"
                       "(?:(\\d+|один|одну|два|две|три|четыре|пять|шесть|семь|восемь|девять|"
                       "десять)(?:\\s*[–—-]\\s*(?:\\d+|два|две|три|четыре|пять|шесть))?\\s+)?"
                       "(дня|дней|день|сутки|недели|неделю|неделя|месяц|месяца|месяцев)\\b"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression daily(QStringLiteral("ежедневно|еженедельно|ежемесячно"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::UseUnicodePropertiesOption);
    QList<Stated> out;
    for (auto it = re.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const int count = m.captured(1).isEmpty() ? 1 : wordNumber(m.captured(1).toLower());
        if (count > 0)
            out.append({m.capturedStart(), count * unitDays(m.captured(2).toLower())});
    }
    for (auto it = daily.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString w = m.captured(0).toLower();
        out.append({m.capturedStart(), w.contains(QStringLiteral("нед"))   ? 7
                                       : w.contains(QStringLiteral("мес")) ? 30
                                                                           : 1});
    }
    std::sort(out.begin(), out.end(), [](const Stated &a, const Stated &b) { return a.at < b.at; });
    return out;
}

enum class Said
{
    Neither,
    Summer,
    Winter
};

// The season a clause names by the last season word before `at` in its
// sentence: "Летом это примерно раз в 10 дней, зимой — раз в месяц" gives
// the first interval to the summer and the second to the winter.
Said seasonBefore(const QString &text, qsizetype at)
{
    static const QRegularExpression end(QStringLiteral("[.;!?]\\s"));
    qsizetype start = 0;
    for (auto it = end.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedEnd() > at)
            break;
        start = m.capturedEnd();
    }
    // "до осени" and "по сентябрь" close a summer span and name no winter.
    static const QRegularExpression words(
        QStringLiteral("(летом|лето\\b|с\\s+весны|весной|весна|с\\s+марта|с\\s+апреля|с\\s+мая|"
                       "в\\s+период\\s+роста|во\\s+время\\s+роста|в\\s+тепле|до\\s+конца\\s+лета)|"
                       "(зимой|зима\\b|зиму\\b|осенью|с\\s+осени|с\\s+октября|с\\s+ноября|"
                       "в\\s+прохладе|во\\s+время\\s+отдыха|в\\s+период\\s+покоя|в\\s+покое)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    Said said = Said::Neither;
    for (auto it = words.globalMatch(text.mid(start, at - start)); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        said = m.capturedLength(1) > 0 ? Said::Summer : Said::Winter;
    }
    return said;
}

bool speaksOfWinter(const QString &text)
{
    static const QRegularExpression winter(
        QStringLiteral("зим|осенью|с\\s+осени|в\\s+прохладе|в\\s+период\\s+покоя"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return text.contains(winter);
}

} // namespace

Season seasonOf(const QDate &day)
{
    return day.month() >= 3 && day.month() <= 8 ? Season::SpringSummer : Season::AutumnWinter;
}

SeasonDays intervalsFromText(const QString &careText)
{
    SeasonDays out;
    std::optional<int> neither;
    for (const Stated &s : statedIntervals(careText)) {
        switch (seasonBefore(careText, s.at)) {
        case Said::Summer:
            if (!out.springSummer)
                out.springSummer = s.days;
            break;
        case Said::Winter:
            if (!out.autumnWinter)
                out.autumnWinter = s.days;
            break;
        case Said::Neither:
            if (!neither)
                neither = s.days;
            break;
        }
    }
    if (neither) {
        if (!out.springSummer)
            out.springSummer = neither;
        // A text with a word for the winter has said what the winter gets.
        if (!out.autumnWinter && !speaksOfWinter(careText))
            out.autumnWinter = neither;
    }
    return out;
}

QDate nextDue(const QDate &last, const SeasonDays &every)
{
    if (!last.isValid() || !every.any())
        return {};
    // Walk the seasons from the day after: in each, the care falls on the
    // later of its first day and last + that season's interval.
    QDate from = last.addDays(1);
    for (int step = 0; step < 6; ++step) {
        const Season s = seasonOf(from);
        QDate seasonEnd;
        if (s == Season::SpringSummer)
            seasonEnd = QDate(from.year(), 8, 31);
        else if (from.month() >= 9)
            seasonEnd = QDate(from.year() + 1, 3, 1).addDays(-1);
        else
            seasonEnd = QDate(from.year(), 3, 1).addDays(-1);
        if (const auto days = every.in(s)) {
            const QDate due = std::max(from, last.addDays(*days));
            if (due <= seasonEnd)
                return due;
        }
        from = seasonEnd.addDays(1);
    }
    return {};
}

DueState dueState(const QDate &due, const QDate &today)
{
    if (!due.isValid())
        return DueState::None;
    if (due < today)
        return DueState::Overdue;
    return due == today ? DueState::Today : DueState::Later;
}

QString dueText(const QDate &due, const QDate &today)
{
    const QLocale ru(QLocale::Russian, QLocale::Russia);
    static const Plural::Forms days{QStringLiteral("день"), QStringLiteral("дня"),
                                    QStringLiteral("дней")};
    switch (dueState(due, today)) {
    case DueState::None:
        return QStringLiteral("—");
    case DueState::Overdue:
        return QStringLiteral("просрочено на %1").arg(Plural::count(due.daysTo(today), days, ru));
    case DueState::Today:
        return QStringLiteral("сегодня");
    case DueState::Later:
        break;
    }
    const qint64 ahead = today.daysTo(due);
    if (ahead == 1)
        return QStringLiteral("завтра");
    return QStringLiteral("через %1 (%2)")
        .arg(Plural::count(ahead, days, ru), due.toString(QStringLiteral("dd.MM")));
}

} // namespace Kovri::Care
