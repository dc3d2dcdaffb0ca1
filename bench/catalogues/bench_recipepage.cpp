// The parse of a large recipe page: a 2 MB page of markup with its JSON-LD
// recipe at the end, read as the import does, and its ingredient lines read
// against a folder of 2,000 ingredients. Prints the median of 21 runs. The
// same page with its recipe as microdata only is read through the page's
// whole tree, which costs most of the time (about 95 ms to build it and 10
// to free it on the machine these figures were first taken on); it is
// printed beside.

#include "catalogues/webrecipe/ingredientline.h"
#include "catalogues/webrecipe/recipepage.h"

#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <vector>

using namespace Kovri::WebRecipe;

int main()
{
    QByteArray html = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>";
    int i = 0;
    while (html.size() < 2 * 1024 * 1024) {
        html += "<div class=\"c\"><p>Комментарий " + QByteArray::number(i++) +
                ": очень вкусно, готовила &laquo;по рецепту&raquo;, добавила <b>сметану</b>.</p>"
                "<a href=\"/u/1\">ответить</a></div>\n";
    }
    QByteArray json =
        R"({"@context":"https://schema.org","@type":"Recipe","name":"Борщ","recipeIngredient":[)";
    for (int k = 0; k < 30; ++k)
        json += (k ? "," : "") + QByteArray("\"2 ст. л. сливочного масла\"");
    json +=
        R"(],"recipeInstructions":[{"@type":"HowToStep","text":"Сварить."}],"totalTime":"PT2H"})";
    QByteArray microdata = html;
    html += "<script type=\"application/ld+json\">" + json + "</script></body></html>";
    microdata += "<div itemscope itemtype=\"https://schema.org/Recipe\"><h2 itemprop=\"name\">"
                 "Борщ</h2><ul><li itemprop=\"recipeIngredient\">2 ст. л. сливочного масла</li>"
                 "</ul></div></body></html>";

    QList<Named> units{{1, "г"}, {2, "ст. л."}, {3, "шт."}};
    QList<Named> ingredients;
    for (int k = 0; k < 2000; ++k)
        ingredients << Named{k + 1, QStringLiteral("Продукт номер %1 свежий").arg(k)};
    ingredients << Named{5000, QStringLiteral("Масло сливочное 82,5%")};

    std::vector<double> page, tree, lines;
    for (int run = 0; run < 21; ++run) {
        QElapsedTimer t;
        t.start();
        const PageReading r = readPage(html);
        page.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        if (readPage(microdata).recipesFound != 1)
            return 1;
        tree.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        const LineReader reader(units, ingredients);
        for (const QString &line : r.recipe->ingredients)
            reader.read(line);
        lines.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(page.begin(), page.end());
    std::sort(tree.begin(), tree.end());
    std::sort(lines.begin(), lines.end());
    QTextStream out(stdout);
    out << "page of " << html.size() / 1024 << " KB read: " << page[10]
        << " ms (median of 21, goal "
        << "under 50 ms)\n"
        << "the same page with microdata only: " << tree[10]
        << " ms (median of 21, its whole tree built)\n"
        << "30 lines against 2,001 ingredients: " << lines[10] << " ms (median of 21)\n";
    return 0;
}
