#pragma once

#include "catalogues/calories/servings.h"

#include <QString>
#include <QVector>

class QPagedPaintDevice;

namespace Kovri {

class RecipesModule;

// What the recipe report prints: the recipe's number, name and description
// and its composition rows in the composition's order.
struct RecipeReportData
{
    struct Row
    {
        QString ingredient;
        QString quantity; // empty when the quantity is empty
        QString unit;
    };
    QString number;
    QString name;
    QString description;
    QVector<Row> rows;
    // The recipe's calories as the recipe page shows them
    // (Calories::summary); printed under the description when not empty.
    QString calories;
    // The program's name and version, recorded as the PDF's creator.
    QString creator;
    // The product's web site, printed in grey on the header and the footer;
    // nothing is printed in its place when it is empty.
    QString site;

    // The current recipe of the recipe list with its composition rows;
    // empty when the list has no current recipe. With `shown` scaled, the
    // amounts are those shown and the name says the servings
    // ("Борщ украинский — 4 порции").
    static RecipeReportData current(RecipesModule *kitchen, const Servings::Choice &shown = {});
    bool isEmpty() const { return number.isEmpty() && name.isEmpty(); }
};

// The report of one recipe on A4 portrait pages, drawn in millimetres from
// the page's edges: a header with the number and the name, one line per
// composition row, a footer with the description. The rows and the
// description run on to further pages when they do not fit; nothing is cut.
// Window-less: it paints on any paged device (a printer or a PDF writer).
class RecipeReport
{
public:
    explicit RecipeReport(RecipeReportData data);

    const RecipeReportData &data() const { return m_data; }

    // Sets A4 portrait with no margins on `device` and paints every page;
    // returns the number of pages.
    int paint(QPagedPaintDevice *device) const;

    // The report as PDF bytes, and written safely to `fileName` (raises
    // FileWriteError when it cannot be written).
    QByteArray pdf() const;
    void writePdf(const QString &fileName) const;

    // A file name for the PDF made from the recipe's name: characters that no
    // file name may hold become "_"; "Рецепт N.pdf" when the name is empty.
    QString proposedFileName() const;

    // The font family of the report: Courier New, or a monospaced family with
    // Cyrillic when the machine lacks it.
    static QString fontFamily();

private:
    RecipeReportData m_data;
};

} // namespace Kovri
