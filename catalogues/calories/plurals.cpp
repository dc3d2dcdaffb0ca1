/*
 * Puts a number and a Russian word together in the form the number asks for. formOf() reduces the
 * number to one of three forms and pick() takes that form from a set of words. count() and
 * servings() start from known forms, while quantity() has to find out what kind of word the
 * table's unit is. The list of known words and its index are built at first use and shared by
 * later calls.
 */
#include "catalogues/calories/plurals.h"

#include "catalogues/calories/calories.h"

#include <QHash>
#include <QList>

#include <cmath>

namespace Kovri::Plural {

namespace {

// The units and counted things of a kitchen; a table may write any of the
// three forms.
const QList<Forms> &knownWords()
{
    // formsOf() hands out pointers into this list, so it must live on and stay unchanged once
    // built.
    static const QList<Forms> words = {
        {"щепотка", "щепотки", "щепоток"},

        {"стакан", "стакана", "стаканов"},
        {"чашка", "чашки", "чашек"},
        {"ложка", "ложки", "ложек"},
        {"зубчик", "зубчика", "зубчиков"},
        {"долька", "дольки", "долек"},
        {"пучок", "пучка", "пучков"},
        {"веточка", "веточки", "веточек"},
        {"лист", "листа", "листов"},
        {"листик", "листика", "листиков"},
        {"ломтик", "ломтика", "ломтиков"},
        {"кусок", "куска", "кусков"},
        {"кусочек", "кусочка", "кусочков"},
        {"головка", "головки", "головок"},
        {"кочан", "кочана", "кочанов"},
        {"стебель", "стебля", "стеблей"},
        {"горсть", "горсти", "горстей"},
        {"капля", "капли", "капель"},
        {"банка", "банки", "банок"},
        {"пачка", "пачки", "пачек"},
        {"упаковка", "упаковки", "упаковок"},
        {"бутылка", "бутылки", "бутылок"},
        {"пакет", "пакета", "пакетов"},
        {"пакетик", "пакетика", "пакетиков"},
        {"штука", "штуки", "штук"},
        {"порция", "порции", "порций"},
        {"грамм", "грамма", "граммов"},
        {"килограмм", "килограмма", "килограммов"},
        {"миллилитр", "миллилитра", "миллилитров"},
        {"литр", "литра", "литров"},
        {"яйцо", "яйца", "яиц"},
    };
    return words;
}

const Forms *formsOf(const QString &word)
{
    // Each of the three forms leads to the same entry, so "стакана" finds what "стакан" does. The
    // word is put in lower case for the search, so new entries must be written in lower case.
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        const QList<Forms> &words = knownWords();
        for (int i = 0; i < words.size(); ++i)
            for (const QString &f : {words[i].one, words[i].few, words[i].many})
                h.insert(f, i);
        return h;
    }();
    const auto it = index.constFind(word.toLower());
    return it == index.constEnd() ? nullptr : &knownWords().at(*it);
}

// A shortened name or a symbol: it has a point, or no vowel ("г", "мл").
bool invariable(const QString &unit)
{
    // The point is tested before the vowels, since a shortened name may have one: "упак." must
    // stay as it is.
    if (unit.contains(QLatin1Char('.')))
        return true;
    static const QString vowels = QStringLiteral("аеёиоуыэюяАЕЁИОУЫЭЮЯaeiouyAEIOUY");
    for (const QChar c : unit)
        if (vowels.contains(c))
            return false;
    return true;
}

// The first letter as the table wrote it, so "Стакан" stays capitalised.
QString likeWritten(const QString &form, const QString &written)
{
    if (form.isEmpty() || written.isEmpty() || !written.at(0).isUpper())
        return form;
    QString out = form;
    out[0] = out.at(0).toUpper();
    return out;
}

} // namespace

Form formOf(double number)
{
    // The sign is dropped, so -1 takes the same form as 1.
    const double whole = std::floor(std::fabs(number));
    // Fractions leave here, and so do infinity and NaN, which must not reach the conversion to an
    // integer below.
    if (whole != std::fabs(number) || !std::isfinite(number))
        return Form::Few;
    // The last two digits decide: 111 leaves 11 and takes Many, 121 leaves 21 and goes on to its
    // last digit, 1, for One. The remainder is taken as a double, so even a number too big for
    // qint64 converts correctly.
    const qint64 n = qint64(std::fmod(whole, 100.0));
    if (n >= 11 && n <= 14)
        return Form::Many;
    switch (n % 10) {
    case 1:
        return Form::One;
    case 2:
    case 3:
    case 4:
        return Form::Few;
    default:
        return Form::Many;
    }
}

// The result refers into the forms passed in and must not outlive them. count() uses it within one
// expression, so the temporary forms from servings() last long enough.
const QString &pick(const Forms &forms, double number)
{
    switch (formOf(number)) {
    case Form::One:
        return forms.one;
    case Form::Few:
        return forms.few;
    case Form::Many:
        break;
    }
    return forms.many;
}

QString count(qint64 n, const Forms &forms, const QLocale &locale)
{
    // Unlike quantityText, this leaves the locale's group separators on.
    return locale.toString(n) + QLatin1Char(' ') + pick(forms, double(n));
}

QString servings(qint64 n, const QLocale &locale)
{
    return count(n, {QStringLiteral("порция"), QStringLiteral("порции"), QStringLiteral("порций")},
                 locale);
}

QString quantity(double q, const QString &unit, const QLocale &locale)
{
    const QString name = unit.trimmed();
    const QString n = Calories::quantityText(q, locale);
    if (name.isEmpty() || invariable(name))
        return name.isEmpty() ? n : n + QLatin1Char(' ') + name;
    // The number picks the form, whichever one the table holds, and the table's capital is kept: 3
    // with "Стакан" gives "3 Стакана".
    if (const Forms *forms = formsOf(name))
        return n + QLatin1Char(' ') + likeWritten(pick(*forms, q), name);
    // Only a number that asks for the first form can stand before an unknown word, which is taken
    // to be written in that form.
    if (formOf(q) == Form::One)
        return n + QLatin1Char(' ') + name;
    return name + QStringLiteral(" × ") + n;
}

} // namespace Kovri::Plural
