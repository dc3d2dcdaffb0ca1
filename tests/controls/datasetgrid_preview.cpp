// Shows the catalogue grids on a program folder's databases and saves a
// picture of the window, for a look at the grids:
//   datasetgrid_preview <program folder> <out.png>
// The databases are copied to a temporary folder first: nothing is written
// to the program folder.
#include "controls/datasetgrid.h"
#include "controls/dbgridcolours.h"
#include "data/connection.h"
#include "data/dataset.h"
#include "data/inifile.h"
#include "tests/controls/gridfixtures.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QVBoxLayout>

using namespace Kovri;

namespace {

// The label has no parent yet; it gets one when its layout belongs to a window, and is deleted
// with that window.
QLabel *caption(const QString &text)
{
    auto *label = new QLabel(text);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

} // namespace

// Returns 2 for missing arguments and 1 when a database cannot be copied or opened, the window
// does not appear or the picture cannot be saved. The order matters: copy the files, change the
// kitchen copy, open the datasets, build the grids over them, then take the picture.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 3) {
        QTextStream(stderr) << "usage: datasetgrid_preview <program folder> <out.png>\n";
        return 2;
    }
    // absolutePath drops a trailing slash, so one is added back for the paths joined to it below.
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath() + QLatin1Char('/');
    const QString out = QString::fromLocal8Bit(argv[2]);
    // Declared outside the try block, so the folder is removed only after the connections to the
    // files in it are gone.
    QTemporaryDir copies;
    for (const char *name : {"all.mdb", "kitchen.ktch"})
        if (!QFile::copy(folder + QStringLiteral("db/") + QLatin1String(name),
                         copies.filePath(QLatin1String(name)))) {
            QTextStream(stderr) << "no db/" << name << " in " << folder << "\n";
            return 1;
        }
    // The passwords come from the program folder's own settings, in place of the test passwords
    // that the fixtures use by default.
    const IniFile settings(folder + QStringLiteral("ktch.ini"));

    try {
        GridFixture::Aquarium aquarium(
            copies.filePath(QStringLiteral("all.mdb")),
            settings.readString(QStringLiteral("base"), QStringLiteral("all")));
        Dataset &a = aquarium.a;
        {
            // This block closes its connection before GridFixture::Kitchen opens the same file
            // under the same connection name. The update has to come first, so that the ingredient
            // dataset reads the cleared pictures when it opens.
            Connection kitchen(QStringLiteral("kitchen"));
            kitchen.setFileName(copies.filePath(QStringLiteral("kitchen.ktch")));
            kitchen.setPassword(
                settings.readString(QStringLiteral("base"), QStringLiteral("kitchen")));
            kitchen.open();
            // a few ingredients without a picture, to show their colour
            kitchen.exec(QStringLiteral(
                "update ingr set pic = null where naz in ('Апельсин', 'Базилик', 'Бекон')"));
        }
        GridFixture::Kitchen kitchen(
            copies.filePath(QStringLiteral("kitchen.ktch")),
            settings.readString(QStringLiteral("base"), QStringLiteral("kitchen")));
        Dataset &str = kitchen.str, &ingr = kitchen.ingr, &recept = kitchen.recept;

        // Declared after the datasets and so destroyed before them, together with the grids that
        // point to them.
        QWidget window;
        window.setWindowTitle(QStringLiteral("Таблицы каталогов"));
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(6, 6, 6, 6);
        layout->setSpacing(4);

        // fish: two-level titles, colours, the footer with the Russian name
        auto *fish = new DatasetGrid;
        fish->setObjectName(QStringLiteral("DBGridEh3"));
        // The part before the bar is a title shared by neighbouring columns: "Жесткость|min" and
        // "Жесткость|max" stand under one heading. semmm and pitanie are lookup fields set up by
        // GridFixture::Aquarium, not columns of the fish table.
        fish->setColumns(
            {DbGridColumn(QStringLiteral("Naz"), QStringLiteral("Название (лат)"), 190),
             DbGridColumn(QStringLiteral("Rus"), QStringLiteral("Русское название"), 170),
             DbGridColumn(QStringLiteral("semmm"), QStringLiteral("Семейство"), 120),
             DbGridColumn(QStringLiteral("pitanie"), QStringLiteral("Корм"), 80),
             DbGridColumn(QStringLiteral("GHSodm"), QStringLiteral("Жесткость|min"), 46),
             DbGridColumn(QStringLiteral("GHSod"), QStringLiteral("Жесткость|max"), 46),
             DbGridColumn(QStringLiteral("PHSodm"), QStringLiteral("PH|min"), 46),
             DbGridColumn(QStringLiteral("PHSod"), QStringLiteral("PH|max"), 46),
             DbGridColumn(QStringLiteral("Tsodm"), QStringLiteral("Температура|min"), 50),
             DbGridColumn(QStringLiteral("Tsod"), QStringLiteral("Температура|max"), 50),
             DbGridColumn(QStringLiteral("Razmer"), QStringLiteral("Размер"), 50).hidden(),
             DbGridColumn(QStringLiteral("www"), QStringLiteral("Ссылка"), 50).hidden()});
        fish->setDataset(&a);
        fish->setReadOnly(true);
        fish->setFooterVisible(true);
        fish->setFooterCurrentValue(QStringLiteral("Naz"), QStringLiteral("Rus"));
        // The text is worked out by a function and not fixed here. It holds the dataset by
        // reference, which is sound because the dataset outlives the grid.
        fish->setFooterText(QStringLiteral("pitanie"),
                            [&a] { return QStringLiteral("%1 шт.").arg(a.recordCount()); });
        // Each of these calls gives one colour of the pair and passes an invalid QColor for the
        // other.
        fish->setColumnColours(QStringLiteral("Rus"), QColor(),
                               Kovri::colourFromWindowsValue(8404992));
        fish->setColumnColours(QStringList{"GHSodm", "GHSod"},
                               Kovri::colourFromWindowsValue(16444375), QColor());
        fish->setColumnColours(QStringList{"PHSodm", "PHSod"},
                               Kovri::colourFromWindowsValue(14745599), QColor());
        fish->setColumnColours(QStringList{"Tsodm", "Tsod"},
                               Kovri::colourFromWindowsValue(14408959), QColor());
        // Sorting comes before the choice of the current record, as sorting afterwards could
        // change what stands at position 4.
        fish->sortByField(QStringLiteral("Rus"), true);
        a.setRecNo(4);
        layout->addWidget(caption(QStringLiteral("Рыбки")));
        layout->addWidget(fish, 3);

        // recipes with the rating pictures; ingredients coloured by picture;
        // a reference grid edited in place with its one-line footer
        QList<QImage> ratings;
        // The position in the list is the grade, so rating0.bmp must come first. A picture that
        // cannot be read still takes its place as a null image, and the later grades keep theirs.
        for (int grade = 0; grade <= 5; ++grade)
            ratings << QImage(folder + QStringLiteral("pics/rating%1.bmp").arg(grade));
        auto *recipes = new DatasetGrid;
        recipes->setObjectName(QStringLiteral("DBGridEh1"));
        recipes->setColumns(
            {DbGridColumn(QStringLiteral("naz"), QStringLiteral("Название рецепта"), 200),
             DbGridColumn(QStringLiteral("str"), QStringLiteral("Кухня"), 90).unsortable(),
             DbGridColumn(QStringLiteral("tipbl"), QStringLiteral("Блюдо"), 90).unsortable(),
             DbGridColumn(QStringLiteral("ocenka"), QStringLiteral("Рейтинг"), 104)
                 .imageList(ratings)});
        recipes->setDataset(&recept);
        recipes->setReadOnly(true);
        recept.setRecNo(3);

        auto *ingredients = new DatasetGrid;
        ingredients->setObjectName(QStringLiteral("DBGridEh5"));
        // The grid as a whole is not read-only, so cena stays editable between two columns that
        // are locked.
        ingredients->setColumns(
            {DbGridColumn(QStringLiteral("naz"), QStringLiteral("Название ингредиента"), 150)
                 .readOnlyColumn(),
             DbGridColumn(QStringLiteral("cena"), QStringLiteral("Ккал на 100гр"), 80),
             DbGridColumn(QStringLiteral("tiping"), QStringLiteral("Тип"), 80).readOnlyColumn()});
        ingredients->setDataset(&ingr);
        DatasetModel *im = ingredients->datasetModel();
        // A row whose pic is null gets the first colour and any other row the second, so the
        // ingredients cleared above stand out. The text colour is left as it came. The model is
        // captured as a pointer and must live as long as the rule is in use.
        ingredients->setCellColourRule(
            [im](int row, const QString &, QColor &background, QColor &) {
                background = Kovri::colourFromWindowsValue(
                    im->isNullAt(row, QStringLiteral("pic")) ? 15990771 : 16777215);
            });

        auto *cuisines = new DatasetGrid;
        cuisines->setObjectName(QStringLiteral("DBGridEh7"));
        cuisines->setColumns(
            {DbGridColumn(QStringLiteral("tipkuhni"), QStringLiteral("Тип кухни"), 130)});
        cuisines->setDataset(&str);
        // Rows may be added and deleted here, and such edits reach only the temporary copy.
        cuisines->setRowInsertAllowed(true);
        cuisines->setRowDeleteAllowed(true);
        cuisines->setFooterVisible(true);
        cuisines->setFooterCurrentValue(QStringLiteral("tipkuhni"));
        str.setRecNo(2);

        auto *lower = new QHBoxLayout;
        lower->setSpacing(6);
        // Puts a caption above a grid. The returned box has no owner until addLayout takes it.
        auto column = [](const QString &title, QWidget *w) {
            auto *box = new QVBoxLayout;
            box->setSpacing(2);
            box->addWidget(caption(title));
            box->addWidget(w);
            return box;
        };
        lower->addLayout(column(QStringLiteral("Все рецепты"), recipes), 5);
        lower->addLayout(column(QStringLiteral("Справочник ингредиентов"), ingredients), 4);
        lower->addLayout(column(QStringLiteral("Тип кухни"), cuisines), 2);
        layout->addLayout(lower, 2);

        window.resize(1060, 560);
        window.show();
        // The picture is taken only once the window is really on screen; if that does not happen
        // in time, the program ends with 1.
        if (!QTest::qWaitForWindowExposed(&window))
            return 1;
        fish->setFocus();
        // Lets the focus change and pending repaints take effect before the window is grabbed.
        QCoreApplication::processEvents();
        // The picture format follows from the file name's suffix, so an unknown suffix fails here
        // just as an unwritable path does.
        if (!window.grab().save(out)) {
            QTextStream(stderr) << "cannot write " << out << "\n";
            return 1;
        }
    } catch (const DbError &e) {
        QTextStream(stderr) << e.message() << "\n";
        return 1;
    }
    return 0;
}
