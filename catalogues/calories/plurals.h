#pragma once

#include <QLocale>
#include <QString>

// Numbers with the words they count, in the Russian forms a number asks for:
// "1 порция", "2 порции", "5 порций", "21 порция", "1,5 стакана".
namespace Kovri::Plural {

// The three forms of a counted word: after 1 (21, 101 ...), after 2–4 (22 ...,
// and after a fraction), after 5–20, 0 and the rest.
struct Forms
{
    QString one;
    QString few;
    QString many;
};

enum class Form
{
    One,
    Few,
    Many
};

// The form a whole number takes; a fraction takes the second ("2,5 литра").
Form formOf(double number);
const QString &pick(const Forms &forms, double number);

// A count of the program's own things: "5 порций".
QString count(qint64 number, const Forms &forms, const QLocale &locale);
// Servings as the program writes them: "4 порции".
QString servings(qint64 number, const QLocale &locale);

// A quantity with a unit as the user's table names it. A shortened name
// ("г", "шт.", "ст. л.") stands as it is; a word the program knows the forms
// of takes the right one ("2 щепотки", "3 зубчика", whatever form the table
// spelt it in); any other word stays as written, which is grammatical after
// a number only where the number asks for that form ("1 жменя", "21 жменя"),
// so elsewhere it is written as a count of it ("жменя × 2").
QString quantity(double quantity, const QString &unit, const QLocale &locale);

} // namespace Kovri::Plural
