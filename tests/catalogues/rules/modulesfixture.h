/*
 * Builds three small database files in a temporary folder, points a module at each and installs
 * that module's rules. open() does this in one fixed order: folder, files with their rows,
 * passwords and opening, then rules. Constructing the struct opens nothing, so a test calls open()
 * before it touches a module. All three modules work in the same folder, which goes away with the
 * struct.
 */
#pragma once

#include "catalogues/rules/modulerules.h"
#include "data/datamodules.h"
#include "tests/data/fixtures.h"

#include <QDir>
#include <QTemporaryDir>

// The recipes, aquarium and houseplant modules opened on small files of
// their own, with the modules' rules in place. Every stamp in the files is
// of 2020, so that one of today tells a post that stamped.
struct RuledModules
{
    // Declared before the modules and so destroyed after them: the folder outlives the modules
    // that have files open in it.
    QTemporaryDir dir;
    Kovri::RecipesModule kitchen;
    Kovri::AquariumModule aquarium;
    Kovri::HouseplantsModule flora;

    void open()
    {
        const QString folder = dir.path() + QLatin1Char('/');
        QDir(folder).mkdir(QStringLiteral("db"));
        Fixture::kitchen(folder + QLatin1String(Kovri::RecipesModule::fileName));
        // The rows refer to each other by number: the fish has family 1, Харациновые, and food 2,
        // Сухой; the plant has family 2, Ароидные.
        Fixture::make(
            Kovri::Schema::Database::Aquarium,
            folder + QLatin1String(Kovri::AquariumModule::fileName), Fixture::aquaPassword,
            {"insert into sem (sem, semm, tip) values ('Харациновые', 1, 1), ('Ароидные', 2, 2)",
             "insert into pitanie (pitanie, pit) values ('Живой', 1), ('Сухой', 2)",
             "insert into a (Naz, Rus, sem, pit, Razmer, Data) values "
             "('Paracheirodon innesi', 'Неон', 1, 2, '4 см', '2020-01-01')",
             "insert into rast (Naz, sem, data) values ('Anubias nana', 2, '2020-01-01')",
             "insert into bol (Naz, memo, data) values ('Ихтиофтириоз', 'Манка', '2020-01-01')"});
        Fixture::make(Kovri::Schema::Database::Flora,
                      folder + QLatin1String(Kovri::HouseplantsModule::fileName),
                      Fixture::aquaPassword,
                      {"insert into sem (naz, sem) values ('Тутовые', 1)",
                       "insert into flora (flora, rus, lat, sem, Temp, data) values "
                       "(1, 'Фикус Бенджамина', 'Ficus benjamina', 1, '18-23', '2020-01-01')",
                       "insert into pic (flora, naz, memo) values (1, 'Starlight', 'пёстрый')"});
        // Each module gets its password before it opens, and it is the password its file was made
        // with above.
        kitchen.setPassword(Fixture::kitchenPassword);
        kitchen.open(folder);
        aquarium.setPassword(Fixture::aquaPassword);
        aquarium.open(folder);
        flora.setPassword(Fixture::aquaPassword);
        flora.open(folder);
        Kovri::installRules(kitchen);
        Kovri::installRules(aquarium);
        Kovri::installRules(flora);
    }
};
