// The recipe report of a long recipe rendered to PDF: 40 composition rows
// and a description of 3,000 characters. Prints the median, the fastest and
// the slowest of N runs in milliseconds and the PDF's size; the
// first run (fonts loaded, picture decoded) is shown apart.
//
//   bench_report [--runs N]

#include "catalogues/recipereport.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextStream>

#include <algorithm>
#include <vector>

using namespace Kovri;

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    int runs = 20;
    const QStringList args = app.arguments();
    const int at = int(args.indexOf(QStringLiteral("--runs")));
    if (at >= 0 && at + 1 < args.size())
        runs = std::max(1, args[at + 1].toInt());

    RecipeReportData d;
    d.number = QStringLiteral("1234");
    d.name = QStringLiteral("Солянка сборная мясная с маслинами и лимоном");
    const QString sentence =
        QStringLiteral("Мясо отварить, нарезать соломкой, обжарить с луком и огурцами. ");
    while (d.description.size() < 3000)
        d.description += sentence;
    d.description.truncate(3000);
    for (int i = 1; i <= 40; ++i)
        d.rows.push_back({QStringLiteral("Ингредиент номер %1").arg(i),
                          i % 7 ? QString::number(i * 12.5, 'g', 6) : QString(),
                          i % 2 ? QStringLiteral("г") : QStringLiteral("ст. ложки")});
    const RecipeReport report(d);

    QElapsedTimer t;
    t.start();
    QByteArray pdf = report.pdf();
    const double first = t.nsecsElapsed() / 1e6;
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        t.restart();
        pdf = report.pdf();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    QTextStream out(stdout);
    out << "recipe report, 40 rows, 3000 characters, to PDF (" << runs << " runs)\n"
        << "  first run:  " << QString::number(first, 'f', 1) << " ms\n"
        << "  median:     " << QString::number(ms[ms.size() / 2], 'f', 1) << " ms (goal < 100)\n"
        << "  fastest:    " << QString::number(ms.front(), 'f', 1) << " ms\n"
        << "  slowest:    " << QString::number(ms.back(), 'f', 1) << " ms\n"
        << "  PDF size:   " << pdf.size() / 1024 << " KiB\n";
    return 0;
}
