// kovri-db: the backup copies, restore and compaction of the settings window
// for a scheduled job or a terminal, through the same code.

#include "data/dberror.h"
#include "data/inifile.h"
#include "maintenance/backupcopies.h"
#include "maintenance/hiddenprocess.h"

#include <QCoreApplication>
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

Backup copies of the program's databases, as the settings window makes them.

Commands:
  backup DB      make the next numbered copy of a database in the backup folder
                 (packed when the settings ask for it and the archiver exists)
  restore FILE   restore a copy over its live database; FILE is a name from the
                 backup folder (kitchen_3.ktch, all_2.rar) or a path
  compact DB     compact a live database in place
  list           list the copies in the backup folder with their total size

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
};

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
    if (out->folder.isEmpty())
        out->folder = QCoreApplication::applicationDirPath();
    if (!QFileInfo(out->folder).isDir())
        return QStringLiteral("%1 is not a folder").arg(out->folder);
    return {};
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    out.setEncoding(QStringConverter::Utf8);
    err.setEncoding(QStringConverter::Utf8);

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
    settings.backupFolder = ini.readString(QStringLiteral("copy"), QStringLiteral("copydir"));
    settings.archiverFolder = ini.readString(QStringLiteral("first"), QStringLiteral("rar"));
    settings.pack = ini.readBool(QStringLiteral("copy"), QStringLiteral("pack"));
    settings.password = [&ini](const Kovri::Backup::Database &db) {
        return ini.readString(QStringLiteral("base"), db.passwordKey);
    };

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

    const bool needsBackupFolder =
        args.command != QLatin1String("compact") &&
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
