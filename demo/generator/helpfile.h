#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace Kovri {

// The help file of the program folder: a dictionary of cooking terms as one
// HTML 4 page in UTF-8 that the program's help window shows.
namespace HelpFile {

struct Term
{
    QString term;
    QString definition;
};

// Russian alphabetical order, letter case ignored and "ё" taken as "е"
// (the order of a printed dictionary); equal keys keep their order.
void sortTerms(QList<Term> &terms);

// The page: a title, a row of links to the letters, then the terms in
// alphabetical order under their first letters, each with its own anchor.
QByteArray html(QList<Term> terms);

} // namespace HelpFile

} // namespace Kovri
