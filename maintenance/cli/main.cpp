// kovri-db: the backup copies, restore and compaction of the settings window
// for a scheduled job or a terminal, through the same code.

#include "data/dberror.h"
#include "data/programfolder.h"
#include "data/inifile.h"
#include "data/safefile.h"
#include "data/settingpaths.h"
#include "data/terminal.h"
#include "maintenance/archivecheck.h"
#include "maintenance/backupcopies.h"
#include "maintenance/exchange.h"
#include "maintenance/hiddenprocess.h"

#include "data/connection.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

using namespace Kovri;

namespace {

constexpr int exitOk = 0;
constexpr int exitFailure = 1;
constexpr int exitUsage = 2;

const char usage[] = R"(Usage: kovri-db [--folder DIR] COMMAND

Backup copies and exchange files of the program's databases, as the settings
window makes them.

Commands:
  backup DB      make the next numbered copy of a database in the backup folder
                 (packed when the settings ask for it and the archiver exists)
  restore FILE   restore a copy over its live database; FILE is a name from the
                 backup folder (kitchen_3.ktch, all_2.rar) or a path
  compact DB     compact a live database in place
  list           list the copies in the backup folder with their total size
  export DB FILE --from YYYY-MM-DD --to YYYY-MM-DD [--cuisine N] [--dish N]
                 write the records entered or changed in the period into the
                 exchange file FILE.ktb (FILE.aqb, FILE.flb), as "Выгрузить"
                 does with FILE as chosen in its dialog; packed into FILE.zip
                 when the settings ask for packing copies. For recipes,
                 --cuisine and --dish keep only one cuisine and dish type,
                 by key or by name
  import DB FILE [--rename]
                 merge the exchange file FILE into a live database by name,
                 as "загрузить" does; --rename adds records whose name exists
                 under the name + "_Копия". Prints the counters of added records

DB is a database by its selector name or its file's base name:
  Рецепты or kitchen, Аква or all, Флора or flora.

Options:
  --folder DIR   the program folder (default: the folder of this tool); its
                 ktch.ini names the backup folder, the archiver folder, packing
                 and the database passwords
  --help         show this text

Exit codes: 0 done, 1 failed, 2 bad arguments (nothing is written then).
The program should not have the database open while it is restored or compacted.
)";

struct Arguments
{
    QString folder;
    QString command;
    QString operand;
    QString file; // export, import
    QDate from, to;
    QString cuisine, dish;
    bool rename = false;
};

bool isExchange(const QString &command)
{
    return command == QLatin1String("export") || command == QLatin1String("import");
}

// Returns an error text, empty when the arguments are sound.
QString parse(const QStringList &args, Arguments *out, bool *help)
{
    QStringList positional;
    for (int i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            *help = true;
            return {};
        }
        if (a == QLatin1String("--folder")) {
            if (i + 1 >= args.size())
                return QStringLiteral("--folder needs a folder");
            out->folder = args[++i];
        } else if (a.startsWith(QLatin1String("--folder="))) {
            out->folder = a.mid(9);
        } else if (a == QLatin1String("--from") || a == QLatin1String("--to")) {
            if (i + 1 >= args.size())
                return QStringLiteral("%1 needs a date YYYY-MM-DD").arg(a);
            const QDate d = QDate::fromString(args[++i], Qt::ISODate);
            if (!d.isValid())
                return QStringLiteral("%1: %2 is not a date YYYY-MM-DD").arg(a, args[i]);
            (a == QLatin1String("--from") ? out->from : out->to) = d;
        } else if (a == QLatin1String("--cuisine") || a == QLatin1String("--dish")) {
            if (i + 1 >= args.size() || args[i + 1].isEmpty())
                return QStringLiteral("%1 needs a key or a name").arg(a);
            (a == QLatin1String("--cuisine") ? out->cuisine : out->dish) = args[++i];
        } else if (a == QLatin1String("--rename")) {
            out->rename = true;
        } else if (a.startsWith(QLatin1Char('-')) && a.size() > 1) {
            return QStringLiteral("unknown option %1").arg(a);
        } else {
            positional << a;
        }
    }
    if (positional.isEmpty())
        return QStringLiteral("no command given");
    out->command = positional.takeFirst();
    const bool needsOperand = out->command == QLatin1String("backup") ||
                              out->command == QLatin1String("restore") ||
                              out->command == QLatin1String("compact");
    if (isExchange(out->command)) {
        if (positional.size() != 2)
            return QStringLiteral("%1 takes a database and a file").arg(out->command);
        out->operand = positional[0];
        out->file = positional[1];
        if (!Kovri::Backup::byName(out->operand))
            return QStringLiteral("unknown database %1 (Рецепты/kitchen, Аква/all, Флора/flora)")
                .arg(out->operand);
        const bool exporting = out->command == QLatin1String("export");
        if (exporting && (!out->from.isValid() || !out->to.isValid()))
            return QStringLiteral("export needs --from and --to");
        if (exporting && out->from > out->to)
            return QStringLiteral("--from is after --to");
        if ((!out->cuisine.isEmpty() || !out->dish.isEmpty()) &&
            (!exporting || Kovri::Backup::byName(out->operand)->base != QLatin1String("kitchen")))
            return QStringLiteral("--cuisine and --dish are for the export of recipes");
        if (!exporting && (out->from.isValid() || out->to.isValid()))
            return QStringLiteral("import takes no period");
        if (exporting && out->rename)
            return QStringLiteral("--rename is for the import");
        if (out->folder.isEmpty()) {
            const Kovri::ProgramFolder found =
                Kovri::defaultProgramFolder(QCoreApplication::applicationDirPath());
            if (found.folder.isEmpty())
                return found.error;
            out->folder = found.folder;
        }
        if (!QFileInfo(out->folder).isDir())
            return QStringLiteral("%1 is not a folder").arg(out->folder);
        return {};
    }
    if (out->from.isValid() || out->to.isValid() || !out->cuisine.isEmpty() ||
        !out->dish.isEmpty() || out->rename)
        return QStringLiteral("%1 takes no such option").arg(out->command);
    if (!needsOperand && out->command != QLatin1String("list"))
        return QStringLiteral("unknown command %1").arg(out->command);
    if (needsOperand && positional.size() != 1)
        return QStringLiteral("%1 takes one argument").arg(out->command);
    if (!needsOperand && !positional.isEmpty())
        return QStringLiteral("list takes no argument");
    if (needsOperand)
        out->operand = positional.first();
    if ((out->command == QLatin1String("backup") || out->command == QLatin1String("compact")) &&
        !Kovri::Backup::byName(out->operand))
        return QStringLiteral("unknown database %1 (Рецепты/kitchen, Аква/all, Флора/flora)")
            .arg(out->operand);
    if (out->folder.isEmpty()) {
        const Kovri::ProgramFolder found =
            Kovri::defaultProgramFolder(QCoreApplication::applicationDirPath());
        if (found.folder.isEmpty())
            return found.error;
        out->folder = found.folder;
    }
    if (!QFileInfo(out->folder).isDir())
        return QStringLiteral("%1 is not a folder").arg(out->folder);
    return {};
}

// The key of a cuisine or dish type given by key or by name.
QVariant keyOf(const QString &given, const QString &file, const QString &password,
               const QString &sql)
{
    bool number = false;
    const qint64 key = given.toLongLong(&number);
    if (number)
        return key;
    Connection c(QStringLiteral("lookup"));
    c.setFileName(file);
    c.setPassword(password);
    c.open();
    const QVariant found = c.scalar(sql, {{QStringLiteral("rec"), given}});
    if (found.isNull())
        throw DbError(QStringLiteral("В базе нет «%1»").arg(given));
    return found;
}

int runExchange(const Arguments &args, const Kovri::Backup::Settings &settings,
                const Kovri::Backup::Runner &runner, QTextStream &out, QTextStream &err)
{
    const Kovri::Backup::Database &db = *Kovri::Backup::byName(args.operand);
    const QString live = settings.programFolder + db.relativeFile;
    const QString password = settings.password(db);
    Kovri::Exchange::Observer observer;
    const QString file = QFileInfo(args.file).absoluteFilePath();
    try {
        if (args.command == QLatin1String("export")) {
            Kovri::Exchange::ExportRequest rq;
            rq.database = &db;
            rq.liveFile = live;
            rq.password = password;
            rq.target = file;
            rq.from = args.from;
            rq.to = args.to;
            rq.byCuisine = !args.cuisine.isEmpty();
            rq.byDish = !args.dish.isEmpty();
            if (rq.byCuisine)
                rq.cuisineKey =
                    keyOf(args.cuisine, live, password,
                          QStringLiteral("select top 1 str from str where tipkuhni=(:rec)"));
            if (rq.byDish)
                rq.dishKey =
                    keyOf(args.dish, live, password,
                          QStringLiteral("select top 1 tipbluda from tipbluda where naz=(:rec)"));
            rq.archiverFolder = settings.archiverFolder;
            if (settings.pack)
                rq.runner = runner;
            const Kovri::Exchange::ExportResult r = Kovri::Exchange::exportPeriod(rq, observer);
            if (!r.ok) {
                err << "kovri-db: " << r.error << "\n";
                return exitFailure;
            }
            if (!r.packedFile.isEmpty())
                out << QDir::toNativeSeparators(r.packedFile) << "\n";
            if (!r.exchangeFile.isEmpty())
                out << QDir::toNativeSeparators(r.exchangeFile) << "\n";
            return exitOk;
        }
        Kovri::Exchange::ImportRequest rq;
        rq.database = &db;
        rq.liveFile = live;
        rq.password = password;
        rq.source = file;
        rq.copy = settings.programFolder + Kovri::Exchange::importCopy(db);
        rq.rename = args.rename;
        // A packed exchange file is unpacked whatever the packing setting.
        rq.archiverFolder = settings.archiverFolder;
        rq.runner = runner;
        rq.unpackLimitMb = settings.unpackLimitMb;
        const Kovri::Exchange::ImportResult r = Kovri::Exchange::importFile(rq, observer);
        for (int i = 0; i < 6; ++i) {
            if (!r.captions[size_t(i)].isEmpty())
                out << r.counterText(i) << "\n";
        }
        out << (r.anyAdded() ? QStringLiteral("Обновлено...") : QStringLiteral("Обновлений НЕТ."))
            << "\n";
        for (const QString &line : r.refused)
            err << "kovri-db: " << line << "\n";
        if (!r.ok) {
            err << "kovri-db: " << r.error << "\n";
            return exitFailure;
        }
        return exitOk;
    } catch (const DbError &e) {
        err << "kovri-db: " << e.message() << "\n";
        return exitFailure;
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    Kovri::Terminal terminal;
    QTextStream &out = terminal.out;
    QTextStream &err = terminal.err;

    Arguments args;
    bool help = false;
    const QString problem = parse(app.arguments(), &args, &help);
    if (help) {
        out << QString::fromUtf8(usage);
        return exitOk;
    }
    if (!problem.isEmpty()) {
        err << "kovri-db: " << problem << "\n"
            << "Try 'kovri-db --help'.\n";
        return exitUsage;
    }

    QString folder = QDir(args.folder).absolutePath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    const QString iniName = folder + QStringLiteral("ktch.ini");
    if (!QFileInfo::exists(iniName)) {
        err << "kovri-db: " << QStringLiteral("Не найден файл настроек %1").arg(iniName) << "\n";
        return exitFailure;
    }
    const IniFile ini(iniName);
    Kovri::Backup::Settings settings;
    settings.programFolder = folder;
    settings.backupFolder = settingPathFromStored(
        folder, ini.readString(QStringLiteral("copy"), QStringLiteral("copydir")));
    settings.archiverFolder = settingPathFromStored(
        folder, ini.readString(QStringLiteral("first"), QStringLiteral("rar")));
    settings.pack = ini.readBool(QStringLiteral("copy"), QStringLiteral("pack"));
    settings.unpackLimitMb = Kovri::Backup::unpackLimitSetting(
        ini.readString(QStringLiteral("copy"), QStringLiteral("unpackmb")));
    settings.password = [&ini](const Kovri::Backup::Database &db) {
        return ini.readString(QStringLiteral("base"), db.passwordKey);
    };

    // What killed runs of this tool or of the program left goes first.
    removeLeftovers(folder, settings.backupFolder);

    bool failed = false;
    Kovri::Backup::Feedback feedback;
    feedback.message = [&out](const QString &text) { out << text << "\n" << Qt::flush; };
    feedback.error = [&err, &failed](const QString &text) {
        failed = true;
        err << "kovri-db: " << text << "\n" << Qt::flush;
    };
    const Kovri::Backup::Runner runner = [](const QString &program, const QStringList &arguments) {
        return Kovri::runHidden(program, arguments);
    };

    if (isExchange(args.command))
        return runExchange(args, settings, runner, out, err);

    const bool needsBackupFolder =
        args.command != QLatin1String("compact") && !isExchange(args.command) &&
        !(args.command == QLatin1String("restore") && args.operand.contains(QLatin1Char('/')));
    if (needsBackupFolder && settings.backupFolder.trimmed().isEmpty()) {
        err << "kovri-db: " << QStringLiteral("Не указана папка для копий базы") << "\n";
        return exitFailure;
    }

    try {
        if (args.command == QLatin1String("backup")) {
            const QString made = Kovri::Backup::makeCopy(
                settings, *Kovri::Backup::byName(args.operand), runner, feedback);
            if (made.isEmpty())
                return exitFailure;
            out << QDir::toNativeSeparators(made) << "\n";
        } else if (args.command == QLatin1String("restore")) {
            const QString copy = args.operand.contains(QLatin1Char('/'))
                                     ? QFileInfo(args.operand).absoluteFilePath()
                                     : QDir(settings.backupFolder).filePath(args.operand);
            const QString name = QFileInfo(copy).fileName();
            const Kovri::Backup::Database *db = Kovri::Backup::byCopyName(name);
            if (!db || Kovri::Backup::copyKind(*db, name) == Kovri::Backup::CopyKind::Other) {
                err << "kovri-db: "
                    << QStringLiteral("%1 не является копией базы: имя начинается с kitchen, all "
                                      "или flora, расширение — расширение базы или .rar")
                           .arg(name)
                    << "\n";
                return exitFailure;
            }
            if (!Kovri::Backup::restoreCopy(settings, copy, runner, feedback))
                return exitFailure;
        } else if (args.command == QLatin1String("compact")) {
            if (!Kovri::Backup::compactLive(settings, *Kovri::Backup::byName(args.operand),
                                            feedback))
                return exitFailure;
        } else {
            if (!QFileInfo(settings.backupFolder).isDir()) {
                err << "kovri-db: "
                    << QStringLiteral("Нет папки для копий %1")
                           .arg(QDir::toNativeSeparators(settings.backupFolder))
                    << "\n";
                return exitFailure;
            }
            const Kovri::Backup::CopyList list = Kovri::Backup::listCopies(settings.backupFolder);
            const QLocale locale;
            const QDir dir(settings.backupFolder);
            for (const QString &name : list.names) {
                const QFileInfo info(dir.filePath(name));
                out << name << "\t"
                    << Kovri::Backup::formatTotal(double(info.size()) / 1024 / 1024, locale) << "\t"
                    << info.lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) << "\n";
            }
            out << QStringLiteral("Размер копий: %1 МБ")
                       .arg(Kovri::Backup::formatTotal(list.totalMb, locale))
                << "\n";
        }
    } catch (const DbError &e) {
        err << "kovri-db: " << e.message() << "\n";
        return exitFailure;
    }
    return failed ? exitFailure : exitOk;
}
