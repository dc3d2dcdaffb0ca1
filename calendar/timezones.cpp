/*
 * Builds the sorted list of time-zone names and cuts offsets out of such names. timeZoneNames()
 * converts the raw table and sorts it on its first call, and timeZoneNameAt() turns a stored
 * position into an entry of that list. The other functions read a display name by character
 * position alone, so they also work on text that is not in the list. Because the setting `chas`
 * stores a position, adding, removing or respelling an entry can shift others and make a stored
 * number mean another zone.
 */
#include "calendar/timezones.h"

#include <algorithm>

namespace Kovri::Calendar {

namespace {

// Standard (winter) offsets. Russian zones first, then the rest of the world; the order here does
// not matter, the list is sorted once on first use.
const char *const zoneTable[] = {
    "(UTC+02:00) Калининград",
    "(UTC+03:00) Москва, Санкт-Петербург",
    "(UTC+03:00) Волгоград",
    "(UTC+04:00) Самара, Ижевск",
    "(UTC+04:00) Астрахань, Саратов, Ульяновск",
    "(UTC+05:00) Екатеринбург, Челябинск, Пермь",
    "(UTC+06:00) Омск",
    "(UTC+07:00) Новосибирск",
    "(UTC+07:00) Барнаул, Горно-Алтайск",
    "(UTC+07:00) Томск",
    "(UTC+07:00) Красноярск",
    "(UTC+08:00) Иркутск, Улан-Удэ",
    "(UTC+09:00) Якутск",
    "(UTC+09:00) Чита",
    "(UTC+10:00) Владивосток, Хабаровск",
    "(UTC+11:00) Магадан",
    "(UTC+11:00) Южно-Сахалинск",
    "(UTC+11:00) Среднеколымск, Чокурдах",
    "(UTC+12:00) Петропавловск-Камчатский, Анадырь",

    "(UTC-12:00) Линия перемены дат (запад)",
    "(UTC-11:00) Паго-Паго, атолл Мидуэй",
    "(UTC-10:00) Гавайи",
    "(UTC-09:30) Маркизские острова",
    "(UTC-09:00) Аляска",
    "(UTC-08:00) Тихоокеанское время (США и Канада)",
    "(UTC-07:00) Горное время (США и Канада)",
    "(UTC-07:00) Аризона",
    "(UTC-06:00) Центральное время (США и Канада)",
    "(UTC-06:00) Мехико, Гвадалахара",
    "(UTC-05:00) Восточное время (США и Канада)",
    "(UTC-05:00) Богота, Лима, Кито",
    "(UTC-04:00) Атлантическое время (Канада)",
    "(UTC-04:00) Каракас, Ла-Пас",
    "(UTC-04:00) Сантьяго",
    "(UTC-03:30) Ньюфаундленд",
    "(UTC-03:00) Бразилиа, Рио-де-Жанейро, Сан-Паулу",
    "(UTC-03:00) Буэнос-Айрес, Монтевидео",
    "(UTC-02:00) Южная Георгия",
    "(UTC-01:00) Азорские острова",
    "(UTC-01:00) Кабо-Верде",
    "(UTC+00:00) Всемирное координированное время",
    "(UTC+00:00) Дублин, Лиссабон, Лондон",
    "(UTC+00:00) Рейкьявик, Дакар",
    "(UTC+01:00) Амстердам, Берлин, Вена, Рим, Стокгольм",
    "(UTC+01:00) Брюссель, Копенгаген, Мадрид, Париж",
    "(UTC+01:00) Белград, Будапешт, Любляна, Прага",
    "(UTC+01:00) Варшава, Загреб, Сараево",
    "(UTC+01:00) Лагос, Западная Центральная Африка",
    "(UTC+02:00) Вильнюс, Киев, Рига, София, Таллин, Хельсинки",
    "(UTC+02:00) Афины, Бухарест",
    "(UTC+02:00) Кишинёв",
    "(UTC+02:00) Иерусалим",
    "(UTC+02:00) Каир",
    "(UTC+02:00) Хараре, Претория",
    "(UTC+03:00) Минск",
    "(UTC+03:00) Стамбул",
    "(UTC+03:00) Багдад",
    "(UTC+03:00) Кувейт, Эр-Рияд",
    "(UTC+03:00) Найроби",
    "(UTC+03:30) Тегеран",
    "(UTC+04:00) Абу-Даби, Мускат",
    "(UTC+04:00) Баку",
    "(UTC+04:00) Ереван",
    "(UTC+04:00) Тбилиси",
    "(UTC+04:30) Кабул",
    "(UTC+05:00) Ташкент",
    "(UTC+05:00) Астана, Алматы",
    "(UTC+05:00) Исламабад, Карачи",
    "(UTC+05:30) Нью-Дели, Мумбаи, Калькутта, Ченнаи",
    "(UTC+05:45) Катманду",
    "(UTC+06:00) Дакка",
    "(UTC+06:00) Бишкек",
    "(UTC+06:30) Янгон",
    "(UTC+07:00) Бангкок, Ханой, Джакарта",
    "(UTC+08:00) Пекин, Гонконг, Шанхай",
    "(UTC+08:00) Сингапур, Куала-Лумпур",
    "(UTC+08:00) Перт",
    "(UTC+08:00) Улан-Батор",
    "(UTC+09:00) Токио, Осака, Саппоро",
    "(UTC+09:00) Сеул",
    "(UTC+09:30) Аделаида",
    "(UTC+09:30) Дарвин",
    "(UTC+10:00) Брисбен",
    "(UTC+10:00) Канберра, Мельбурн, Сидней",
    "(UTC+10:00) Гуам, Порт-Морсби",
    "(UTC+11:00) Соломоновы острова, Новая Каледония",
    "(UTC+12:00) Окленд, Веллингтон",
    "(UTC+12:00) Фиджи",
    "(UTC+13:00) Нукуалофа",
    "(UTC+13:00) Самоа",
    "(UTC+14:00) Остров Киритимати",
};

// Strict ordering for std::sort. Names that differ in nothing but case fall back to the exact
// comparison, so two different names never count as equal and their order is fixed. The characters
// decide, not the value of the offset: "+" comes before "-", so the "+" entries precede the "-"
// ones.
bool alphabeticallyBefore(const QString &a, const QString &b)
{
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

// ASCII digits only; QChar::isDigit() would also accept the digits of other scripts.
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

const QStringList &timeZoneNames()
{
    // Filled once, at the first call, so the returned reference stays good for the rest of the
    // run. Position 0 is "(UTC+00:00) Всемирное координированное время": +00:00 is the lowest
    // offset text, and "В" sorts before "Д" and "Р".
    static const QStringList names = [] {
        QStringList list;
        for (const char *name : zoneTable)
            list.append(QString::fromUtf8(name));
        std::sort(list.begin(), list.end(), alphabeticallyBefore);
        return list;
    }();
    return names;
}

QString timeZoneNameAt(const QString &chas)
{
    bool ok = false;
    // toInt() clears ok for an empty text or one like "3a"; a negative number parses and is caught
    // by the range test below.
    const int index = chas.trimmed().toInt(&ok);
    const QStringList &names = timeZoneNames();
    if (!ok || index < 0 || index >= names.size())
        return QString();
    return names.at(index);
}

QString timeZoneOffsetText(const QString &zoneName)
{
    // mid() counts from 0, so 4 is the character after "(UTC". On a short name it returns fewer
    // characters or none.
    return zoneName.mid(4, 6);
}

QString timeZoneHoursText(const QString &zoneName)
{
    return zoneName.mid(4, 3);
}

std::optional<int> timeZoneOffsetMinutes(const QString &zoneName)
{
    const QString t = timeZoneOffsetText(zoneName);
    // The length test must stay first: the || chain stops there, so t[0] to t[5] are read only
    // when all six characters exist.
    if (t.size() != 6 || (t[0] != QLatin1Char('+') && t[0] != QLatin1Char('-')) || !isDigit(t[1]) ||
        !isDigit(t[2]) || t[3] != QLatin1Char(':') || !isDigit(t[4]) || !isDigit(t[5]))
        return std::nullopt;
    // Hours and minutes are read without the sign, which then applies to the whole sum: "-09:30"
    // gives 9 * 60 + 30 = 570, returned as -570. Adding the minutes to signed hours would give
    // -510.
    const int minutes = t.mid(1, 2).toInt() * 60 + t.mid(4, 2).toInt();
    return t[0] == QLatin1Char('-') ? -minutes : minutes;
}

} // namespace Kovri::Calendar
