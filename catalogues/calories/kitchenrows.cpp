/*
 * Reads a recipe's rows, unit weights and servings from the database and turns them into the plain
 * values that the calorie count works on. summary() brings these together: it scales the rows,
 * counts them with the weights and passes the result on to be worded. The number of servings is
 * read and written apart from the composition, in its own table. The table of nutrients is looked
 * for before each use, and without it the nutrients are simply unknown.
 */
#include "catalogues/calories/kitchenrows.h"

#include "data/connection.h"

#include <QStringList>

namespace Kovri::Calories {

namespace {

std::optional<double> number(const QVariant &v)
{
    // A null has to become none and not 0, because count() takes 0 kilocalories as known and would
    // count the row.
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

} // namespace

QList<Row> recipeRows(Connection &connection, qint64 recipe)
{
    // A file that takes no changes may lack the table of nutrients.
    const bool nutrients = !tableColumns(connection.handle(), QStringLiteral("bzhu")).isEmpty();
    // The left joins keep a row whose ingredient, kind or unit is not found, so it can still be
    // listed as not counted. Without the table of nutrients three nulls stand in their columns, so
    // the column numbers read below hold in both cases.
    Statement st(
        connection.handle(),
        QStringLiteral("select s.ingr, i.naz, k.Naz, i.cena, s.kolvo, s.izm, u.naz, %1 "
                       "from sostav s left join ingr i on i.ingr = s.ingr "
                       "left join tipingr k on k.tip = i.tip "
                       "left join izm u on u.izm = s.izm %2"
                       "where s.recept = :recept order by s.sostav")
            .arg(nutrients ? QStringLiteral("n.belki, n.zhiry, n.ugl")
                           : QStringLiteral("null, null, null"),
                 nutrients ? QStringLiteral("left join bzhu n on n.ingr = s.ingr ") : QString()));
    st.bind({{QStringLiteral("recept"), recipe}});
    QList<Row> rows;
    while (st.step()) {
        Row r;
        r.ingredient = st.column(0).toLongLong();
        r.name = st.column(1).toString();
        r.kind = st.column(2).toString();
        r.kcalPer100g = number(st.column(3));
        r.quantity = number(st.column(4));
        // A null unit is read as key 0.
        r.unit = st.column(5).toLongLong();
        r.unitName = st.column(6).toString();
        r.proteinPer100g = number(st.column(7));
        r.fatPer100g = number(st.column(8));
        r.carbsPer100g = number(st.column(9));
        rows << r;
    }
    return rows;
}

Weights weightsFor(Connection &connection, const QList<qint64> &recipes)
{
    // Keys 3 and 7 become "3,7" in the query. With no recipes the list is "null", which matches no
    // row, and only the weights meant for every ingredient are read.
    QStringList keys;
    for (qint64 r : recipes)
        keys << QString::number(r);
    // The keys are numbers of our own, not text from outside.
    Statement st(connection.handle(),
                 QStringLiteral("select izm, ingr, gramm from vesizm where ingr is null or "
                                "ingr = 0 or ingr in (select ingr from sostav where recept in "
                                "(%1)) order by vesizm")
                     .arg(keys.isEmpty() ? QStringLiteral("null") : keys.join(QLatin1Char(','))));
    Weights weights;
    while (st.step()) {
        // Rows come in the order of vesizm and Weights::add replaces, so of two weights for the
        // same unit and ingredient the one with the higher vesizm stays. A null ingredient reads
        // as 0, the slot for every ingredient.
        const std::optional<double> grams = number(st.column(2));
        if (grams)
            weights.add({st.column(0).toLongLong(), st.column(1).toLongLong(), *grams});
    }
    return weights;
}

QString summary(Connection &connection, qint64 recipe, const QLocale &locale,
                const Servings::Choice &shown)
{
    Servings::Choice choice = shown;
    // The servings come from the database whatever the caller passed, but the caller's factor
    // stays. A recipe for 4 with factor 1.5 is counted with its amounts scaled and divided among
    // 6.
    choice.recipeServings = servings(connection, recipe);
    return summary(count(Servings::scaled(recipeRows(connection, recipe), choice.factor),
                         weightsFor(connection, {recipe})),
                   locale, choice.servings());
}

std::optional<int> servings(Connection &connection, qint64 recipe)
{
    Statement st(connection.handle(),
                 QStringLiteral("select kolvo from porcii where recept = :recept"));
    st.bind({{QStringLiteral("recept"), recipe}});
    if (!st.step())
        return std::nullopt;
    // A null or a text that is no number becomes 0 here, and so none.
    const int n = st.column(0).toInt();
    return n > 0 ? std::optional<int>(n) : std::nullopt;
}

// The inner select gives the new row the porcii value that the recipe's row already has, so going
// from 4 servings to 6 keeps it. None, zero or a negative number deletes the row, which servings()
// then reads as none.
void setServings(Connection &connection, qint64 recipe, std::optional<int> servings)
{
    // Replacing also clears a row a deleted recipe of the same key left.
    if (servings && *servings > 0)
        connection.exec(QStringLiteral("insert or replace into porcii (porcii, recept, kolvo) "
                                       "values ((select porcii from porcii where recept = "
                                       ":recept), :recept, :kolvo)"),
                        {{QStringLiteral("recept"), recipe}, {QStringLiteral("kolvo"), *servings}});
    else
        connection.exec(QStringLiteral("delete from porcii where recept = :recept"),
                        {{QStringLiteral("recept"), recipe}});
}

// The check comes first because a delete from a table that does not exist is an error in SQL.
void clearNutrients(Connection &connection, qint64 ingredient)
{
    if (!tableColumns(connection.handle(), QStringLiteral("bzhu")).isEmpty())
        connection.exec(QStringLiteral("delete from bzhu where ingr = :ingr"),
                        {{QStringLiteral("ingr"), ingredient}});
}

} // namespace Kovri::Calories
