/*
 * Finds the recipes that a list of ingredients can make. The words are checked first, so a wrong
 * argument ends the run before the settings file or the base is opened. The program folder then
 * leads to ktch.ini, which holds the base's password, and one connection serves both the
 * ingredient catalogue and the recipes. Ingredient names become catalogue keys in one set, and the
 * ranking sees only that set.
 */
#include "cookcommand.h"

#include "catalogues/calories/cookable.h"
#include "data/connection.h"
#include "data/dberror.h"
#include "data/inifile.h"
#include "data/programfolder.h"
#include "maintenance/backupcopies.h"
#include "maintenance/cli/subcommand.h"

#include <QDir>
#include <QFileInfo>

namespace Kovri {

int runCook(const QStringList &args, QTextStream &out, QTextStream &err)
{
    QString folder;
    QString have;
    // Kept apart from the text, so an empty value after --have still counts as given and the
    // search runs on the always-at-hand ingredients alone.
    bool haveGiven = false;
    int maxMissing = 2;
    auto usage = [&err](const QString &problem) { return badArguments(err, problem); };
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        QString problem;
        if (takeFolderOption(args, &i, &folder, &problem)) {
            if (!problem.isEmpty())
                return usage(problem);
        } else if (a == QLatin1String("--have")) {
            if (i + 1 >= args.size())
                return usage(QStringLiteral("после --have нужны ингредиенты через запятую"));
            have = args.at(++i);
            haveGiven = true;
        } else if (a == QLatin1String("--missing")) {
            bool number = false;
            // With no value after it `number` stays false, and "-1" parses but fails the range
            // test, so both get the same message; 0 is allowed and asks for recipes that lack
            // nothing.
            maxMissing = i + 1 < args.size() ? args.at(++i).toInt(&number) : -1;
            if (!number || maxMissing < 0)
                return usage(QStringLiteral("после --missing нужно число от нуля"));
        } else {
            return usage(QStringLiteral("неизвестный параметр %1").arg(a));
        }
    }
    if (!haveGiven)
        return usage(QStringLiteral("команде cook нужен --have"));
    const QString noFolder = findProgramFolder(&folder);
    if (!noFolder.isEmpty())
        return usage(noFolder);
    QString root = QDir(folder).absolutePath();
    if (!root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');
    const QString iniName = root + QStringLiteral("ktch.ini");
    if (!QFileInfo::exists(iniName)) {
        err << "kovri-db: " << QStringLiteral("Не найден файл настроек %1").arg(iniName) << "\n";
        return 1;
    }
    const Backup::Database &db = *Backup::byName(QStringLiteral("kitchen"));
    try {
        const IniFile ini(iniName);
        Connection c(QStringLiteral("cook"));
        c.setFileName(root + db.relativeFile);
        c.setPassword(ini.readString(QStringLiteral("base"), db.passwordKey));
        c.open();
        const QList<Cookable::Ingredient> catalogue = Cookable::catalogue(c);
        const Cookable::Finder finder(catalogue);
        QSet<qint64> atHand;
        // Empty parts and parts of blanks are dropped: "лук,, ,яйцо" looks up two names.
        for (const QString &item : have.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            if (item.trimmed().isEmpty())
                continue;
            const QList<Cookable::Ingredient> found = finder.find(item);
            // An unknown name is only reported, and the rest of the list still counts.
            if (found.isEmpty())
                err << "kovri-db: " << QStringLiteral("в справочнике нет «%1»").arg(item.trimmed())
                    << "\n";
            // One name can match several catalogue entries, and all their keys go in; the set
            // absorbs repeats.
            for (const Cookable::Ingredient &i : found)
                atHand.insert(i.key);
        }
        const QStringList always = Cookable::alwaysAtHand(iniName);
        // The always-at-hand list holds names, so the catalogue is walked to turn them into keys.
        for (const Cookable::Ingredient &i : catalogue)
            if (always.contains(i.name))
                atHand.insert(i.key);
        const QList<Cookable::Match> matches =
            Cookable::rank(Cookable::recipes(c), atHand, maxMissing);
        // The name is stripped of tabs and line breaks, which would break the line into wrong
        // fields.
        for (const Cookable::Match &m : matches)
            out << m.name.simplified() << '\t' << Cookable::missingText(m) << "\n";
        return matches.isEmpty() ? 1 : 0;
    } catch (const Error &e) {
        err << "kovri-db: " << e.message() << "\n";
        return 1;
    }
}

} // namespace Kovri
