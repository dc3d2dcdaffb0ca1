// kovri-db: the backup copies, restore and compaction of the settings window
// for a scheduled job or a terminal, through the same code.

#include "catalogues/webrecipe/pagefetch.h"
#include "catalogues/webrecipe/recipestore.h"
#include "cookcommand.h"
#include "data/dberror.h"
#include "data/inifile.h"
#include "data/programfolder.h"
#include "data/safefile.h"
#include "data/settingpaths.h"
#include "data/terminal.h"
#include "maintenance/archivecheck.h"
#include "maintenance/backupcopies.h"
#include "maintenance/exchange.h"
#include "maintenance/hiddenprocess.h"
#include "searchcommand.h"

#include "data/connection.h"
#include "data/runningcopy.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTextStream>

using namespace Kovri;

namespace {

// The help text below documents these numbers, and the cook and search commands return the same 0,
// 1 and 2 as plain literals, so a change here has to be made there too.
constexpr int exitOk = 0;
constexpr int exitFailure = 1;
constexpr int exitUsage = 2;

// Stored as raw bytes and printed through QString::fromUtf8 in main, so the text must stay UTF-8.
// The option rules it describes are enforced in parse and in the cook and search commands, where
// the defaults 2 and 20 are also set; both sides have to change together.
const char usage[] = R"(Использование: kovri-db [--folder ПАПКА] КОМАНДА

Копии и файлы обмена баз программы, как их делает окно настроек.

Команды:
  backup БАЗА    следующая нумерованная копия базы в папке копий (сжатая,
                 когда так сказано в настройках и архиватор на месте)
  restore ФАЙЛ   восстановить базу из копии; ФАЙЛ — имя из папки копий
                 (kitchen_3.ktch, all_2.rar) или путь
  compact БАЗА   сжать рабочую базу на месте
  list           копии в папке копий и их общий размер
  export БАЗА ФАЙЛ --from ГГГГ-ММ-ДД --to ГГГГ-ММ-ДД [--cuisine N] [--dish N]
                 записи, введённые или изменённые за период, в файл обмена
                 ФАЙЛ.ktb (ФАЙЛ.aqb, ФАЙЛ.flb), как «Выгрузить» с ФАЙЛОМ,
                 выбранным в его окне; сжатый в ФАЙЛ.zip, когда настройки
                 велят сжимать копии. Для рецептов --cuisine и --dish
                 оставляют одну кухню и один тип блюда, по ключу или названию
  import БАЗА ФАЙЛ [--rename]
                 добавить в рабочую базу записи файла обмена ФАЙЛ по
                 названиям, как «загрузить»; с --rename запись с уже
                 имеющимся названием добавляется под названием + «_Копия».
                 Печатает счётчики добавленных записей
  search ТЕКСТ [--limit N]
                 записи всех баз со всеми словами ТЕКСТА в любой их форме,
                 лучшие первыми (не больше N, по умолчанию 20): по строке
                 на запись — раздел, табуляция, название, табуляция, отрывок
                 текста. Код выхода 1, когда ничего не найдено
  cook --have "ИНГРЕДИЕНТ,ИНГРЕДИЕНТ" [--missing N]
                 рецепты из того, что есть (и отмеченного «всегда есть» в
                 окне «Что приготовить?»), сначала те, где меньше всего не
                 хватает, не больше N недостающих (по умолчанию 2): по
                 строке на рецепт — название, табуляция, чего не хватает.
                 Ингредиенты ищутся в справочнике в любой форме слова.
                 Код выхода 1, когда ничего не найдено
  parse-recipe ФАЙЛ|АДРЕС
                 рецепт страницы (.html или адрес http/https) одним
                 объектом JSON: название, строки состава с количеством,
                 единицей и ингредиентом справочника, шаги, время; ничего
                 не записывает
  import-recipe ФАЙЛ|АДРЕС [--cuisine N] [--dish N]
                 добавить рецепт страницы в базу рецептов, как окно
                 «Импорт рецепта...» (не найденные в справочнике ингредиенты создаются);
                 печатает номер нового рецепта

БАЗА — название из списка баз или имя её файла:
  Рецепты или kitchen, Аква или all, Флора или flora.

Параметры:
  --folder ПАПКА папка программы (по умолчанию папка этой команды); её
                 ktch.ini называет папку копий, папку архиватора, сжатие
                 и пароли баз
  --force        restore и compact и при запущенной на этой папке программе
  --help         этот текст

Коды выхода: 0 — готово, 1 — не удалось, 2 — неверные аргументы (тогда
ничего не записано). Пока программа запущена на этой папке, restore и
compact отказываются: сначала закройте программу.
)";

// What parse makes of the command line for the commands other than cook and search, which read
// their own words. A field at its default means the option was not given: an empty string, or a
// QDate that is not valid. That is why parse refuses an empty value for --cuisine and --dish.
struct Arguments
{
    QString folder;
    QString command;
    // Holds the database for backup, compact, export and import, the copy for restore, and the
    // page's file or address for the recipe commands.
    QString operand;
    QString file; // export, import
    QDate from, to;
    QString cuisine, dish;
    bool rename = false;
    bool force = false;
};

// These commands take one page and no database name, so parse checks them in a branch of their own
// and main hands them to runRecipe.
bool isRecipeCommand(const QString &command)
{
    return command == QLatin1String("parse-recipe") || command == QLatin1String("import-recipe");
}

// These take two operands, a database and a file, and go to runExchange.
bool isExchange(const QString &command)
{
    return command == QLatin1String("export") || command == QLatin1String("import");
}

QString unknownDatabase(const QString &name)
{
    return QStringLiteral("неизвестная база %1 (Рецепты/kitchen, Аква/all, Флора/flora)").arg(name);
}

// Returns an error text, empty when the arguments are sound.
QString parse(const QStringList &args, Arguments *out, bool *help)
{
    // Words that are not options gather here in their order, so options may stand between them:
    // "import --rename Аква a.aqb" leaves import, Аква and a.aqb.
    QStringList positional;
    for (int i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            *help = true;
            // Returns at once without an error text, so the words after --help are not checked. A
            // wrong word before it has already been returned as an error.
            return {};
        }
        if (a == QLatin1String("--folder")) {
            if (i + 1 >= args.size())
                return QStringLiteral("после --folder нужна папка");
            out->folder = args[++i];
        } else if (a.startsWith(QLatin1String("--folder="))) {
            // "--folder=" is 9 characters long, so "--folder=D:/k" leaves "D:/k".
            out->folder = a.mid(9);
        } else if (a == QLatin1String("--from") || a == QLatin1String("--to")) {
            if (i + 1 >= args.size())
                return QStringLiteral("после %1 нужна дата ГГГГ-ММ-ДД").arg(a);
            // `a` refers to the option's own element, not to the index, so it still tells --from
            // from --to after `i` has moved on to the date. A day that does not exist, such as 30
            // February, gives an invalid date and is refused.
            const QDate d = QDate::fromString(args[++i], Qt::ISODate);
            if (!d.isValid())
                return QStringLiteral("%1: %2 — не дата ГГГГ-ММ-ДД").arg(a, args[i]);
            (a == QLatin1String("--from") ? out->from : out->to) = d;
        } else if (a == QLatin1String("--cuisine") || a == QLatin1String("--dish")) {
            if (i + 1 >= args.size() || args[i + 1].isEmpty())
                return QStringLiteral("после %1 нужен ключ или название").arg(a);
            (a == QLatin1String("--cuisine") ? out->cuisine : out->dish) = args[++i];
        } else if (a == QLatin1String("--rename")) {
            out->rename = true;
        } else if (a == QLatin1String("--force")) {
            out->force = true;
        } else if (a.startsWith(QLatin1Char('-')) && a.size() > 1) {
            // Reached only by words longer than one character; a lone "-" goes to the positional
            // words.
            return QStringLiteral("неизвестный параметр %1").arg(a);
        } else {
            positional << a;
        }
    }
    if (positional.isEmpty())
        return QStringLiteral("не указана команда");
    // With the command taken out, the size tests below count operands alone: "backup kitchen"
    // leaves 1.
    out->command = positional.takeFirst();
    if (isRecipeCommand(out->command)) {
        if (positional.size() != 1)
            return QStringLiteral("команде %1 нужен файл или адрес страницы").arg(out->command);
        out->operand = positional.first();
        if ((!out->cuisine.isEmpty() || !out->dish.isEmpty()) &&
            out->command != QLatin1String("import-recipe"))
            return QStringLiteral("--cuisine и --dish — только для import-recipe");
        if (out->from.isValid() || out->to.isValid() || out->rename || out->force)
            return QStringLiteral("у команды %1 нет таких параметров").arg(out->command);
        // The folder is looked for only once the words have passed. An error text from here
        // becomes the result of parse, and the pointer lets the call set the folder that main goes
        // on with.
        return Kovri::findProgramFolder(&out->folder);
    }
    const bool needsOperand = out->command == QLatin1String("backup") ||
                              out->command == QLatin1String("restore") ||
                              out->command == QLatin1String("compact");
    if (isExchange(out->command)) {
        if (positional.size() != 2)
            return QStringLiteral("команде %1 нужны база и файл").arg(out->command);
        out->operand = positional[0];
        out->file = positional[1];
        // Has to come before the look-up below that uses the result without a test; runExchange
        // relies on this check in the same way.
        if (!Kovri::Backup::byName(out->operand))
            return unknownDatabase(out->operand);
        const bool exporting = out->command == QLatin1String("export");
        if (exporting && (!out->from.isValid() || !out->to.isValid()))
            return QStringLiteral("команде export нужны --from и --to");
        // The same day in both options passes, so a period of one day can be exported.
        if (exporting && out->from > out->to)
            return QStringLiteral("дата --from позже даты --to");
        if ((!out->cuisine.isEmpty() || !out->dish.isEmpty()) &&
            (!exporting || Kovri::Backup::byName(out->operand)->base != QLatin1String("kitchen")))
            return QStringLiteral("--cuisine и --dish — только для выгрузки рецептов");
        if (!exporting && (out->from.isValid() || out->to.isValid()))
            return QStringLiteral("команде import период не нужен");
        if (exporting && out->rename)
            return QStringLiteral("--rename — только для команды import");
        return Kovri::findProgramFolder(&out->folder);
    }
    // This check and the one for --force come before the command's name is tested, so an unknown
    // command with such an option is answered about the option.
    if (out->from.isValid() || out->to.isValid() || !out->cuisine.isEmpty() ||
        !out->dish.isEmpty() || out->rename)
        return QStringLiteral("у команды %1 нет таких параметров").arg(out->command);
    if (out->force && out->command != QLatin1String("restore") &&
        out->command != QLatin1String("compact"))
        return QStringLiteral("--force — только для команд restore и compact");
    // Past this test a command that needs no operand can only be list. The message about list
    // below and the last branch in main both count on that.
    if (!needsOperand && out->command != QLatin1String("list"))
        return QStringLiteral("неизвестная команда %1").arg(out->command);
    if (needsOperand && positional.size() != 1)
        return QStringLiteral("команде %1 нужен один аргумент").arg(out->command);
    if (!needsOperand && !positional.isEmpty())
        return QStringLiteral("команде list аргументы не нужны");
    if (needsOperand)
        out->operand = positional.first();
    // The operand of restore is not tested here: it is a file, and main works out the database
    // from the file's name.
    if ((out->command == QLatin1String("backup") || out->command == QLatin1String("compact")) &&
        !Kovri::Backup::byName(out->operand))
        return unknownDatabase(out->operand);
    return Kovri::findProgramFolder(&out->folder);
}

// The key of a cuisine or dish type given by key or by name, looked up over
// the connection the recipe is stored through.
QVariant keyOf(const QString &given, Connection &c, const QString &sql)
{
    // A whole number is taken as the key itself and returned without a query, so "12" means key 12
    // even if some name is also 12. Other text is bound to :rec in the caller's query.
    bool number = false;
    const qint64 key = given.toLongLong(&number);
    if (number)
        return key;
    const QVariant found = c.scalar(sql, {{QStringLiteral("rec"), given}});
    // The exception reaches the catch in runRecipe or runExchange, so an unknown name ends the
    // command before a recipe is stored or an export starts.
    if (found.isNull())
        throw DbError(QStringLiteral("В базе нет «%1»").arg(given));
    return found;
}

QVariant cuisineKey(const QString &given, Connection &c)
{
    // The name is compared with tipkuhni and the key is read from str; "top 1" settles for one row
    // when several have the same name.
    return keyOf(given, c, QStringLiteral("select top 1 str from str where tipkuhni=(:rec)"));
}

QVariant dishKey(const QString &given, Connection &c)
{
    // Here the name column is naz, and the key column is called the same as its table.
    return keyOf(given, c, QStringLiteral("select top 1 tipbluda from tipbluda where naz=(:rec)"));
}

// The same for a command that holds no connection of its own: one opened for
// the look-up and closed before the command's work opens the file.
QVariant lookedUp(QVariant (*key)(const QString &, Connection &), const QString &given,
                  const QString &file, const QString &password)
{
    // The number test of keyOf is repeated ahead of the connection, so a key given as a number
    // does not open the database at all.
    bool number = false;
    const qint64 given64 = given.toLongLong(&number);
    if (number)
        return given64;
    Connection c(QStringLiteral("lookup"));
    c.setFileName(file);
    c.setPassword(password);
    c.open();
    // The look-up finishes before `c` is destroyed on return, so the caller holds the key with the
    // connection already gone.
    return key(given, c);
}

// The page of a file or an address, read; the message on failure.
QString readRecipe(const QString &operand, Kovri::WebRecipe::PageRecipe *recipe)
{
    using namespace Kovri::WebRecipe;
    QByteArray bytes;
    // Stays empty for a file, which is how the end of the function tells a fetched page from a
    // local one.
    QString source;
    if (isWebAddress(operand)) {
        PageFetcher fetcher;
        // main never starts the event loop with exec(), so the page is fetched with the call that
        // waits for its result.
        const Fetched got = fetcher.fetchAndWait(QUrl(operand.trimmed()), PageFetcher::Kind::Page);
        if (!got.ok)
            return got.error;
        bytes = got.bytes;
        source = got.url.toString();
    } else {
        QFile file(operand);
        // A folder or a missing file is turned away here with its own message, before opening is
        // tried.
        if (!QFileInfo(operand).isFile())
            return QStringLiteral("Нет файла %1").arg(QDir::toNativeSeparators(operand));
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("Не удалось прочитать файл %1")
                .arg(QDir::toNativeSeparators(operand));
        // Tested before readAll, so a file over the limit is not loaded into memory. The message
        // turns the limit from bytes into whole megabytes.
        if (file.size() > PageFetcher::maxBytes)
            return QStringLiteral("Файл %1 больше %2 МБ")
                .arg(QDir::toNativeSeparators(operand))
                .arg(PageFetcher::maxBytes / (1024 * 1024));
        bytes = file.readAll();
    }
    const PageReading reading = readPage(bytes);
    if (!reading.recipe)
        return QStringLiteral("На странице нет рецепта (данных schema.org Recipe)");
    *recipe = *reading.recipe;
    // A fetched page gets the address from the fetch result, not the one typed; a recipe from a
    // file keeps whatever source the page reading gave it.
    if (!source.isEmpty())
        recipe->source = source;
    return {};
}

// Serves both recipe commands along one path: the page is read first, so a bad page ends the run
// before the database is opened, then it is turned into a draft. Only after that do the commands
// part, one printing the draft's rows and the other storing them.
int runRecipe(const Arguments &args, const Kovri::Backup::Settings &settings, QTextStream &out,
              QTextStream &err)
{
    using namespace Kovri::WebRecipe;
    const Kovri::Backup::Database &db = *Kovri::Backup::byName(QStringLiteral("kitchen"));
    try {
        PageRecipe recipe;
        const QString problem = readRecipe(args.operand, &recipe);
        if (!problem.isEmpty()) {
            err << "kovri-db: " << problem << "\n";
            return exitFailure;
        }
        const QString file = settings.programFolder + db.relativeFile;
        const QString password = settings.password(db);
        Connection c(QStringLiteral("recipes"));
        c.setFileName(file);
        c.setPassword(password);
        c.open();
        const Folder folder = readFolder(c);
        // Made for both commands, so the rows parse-recipe prints are built the same way as those
        // import-recipe stores.
        Draft draft = draftOf(recipe, folder);
        if (args.command == QLatin1String("parse-recipe")) {
            out << QString::fromUtf8(
                QJsonDocument(toJson(recipe, draft.rows)).toJson(QJsonDocument::Indented));
            // Leaving here, ahead of store, is what keeps parse-recipe from adding a recipe.
            return exitOk;
        }
        // Both look-ups come before store, so a wrong name throws while nothing has been added.
        // Without the option the draft keeps the value draftOf gave it.
        if (!args.cuisine.isEmpty())
            draft.cuisine = cuisineKey(args.cuisine, c).toLongLong();
        if (!args.dish.isEmpty())
            draft.dish = dishKey(args.dish, c).toLongLong();
        out << store(c, draft) << "\n";
        return exitOk;
    } catch (const DbError &e) {
        err << "kovri-db: " << e.message() << "\n";
        return exitFailure;
    }
}

// Fills a request for the export or the import and reports its result. Both work on the live file
// by path and password, and no connection is held here while they run; what is made goes to `out`,
// problems to `err`.
int runExchange(const Arguments &args, const Kovri::Backup::Settings &settings,
                const Kovri::Backup::Runner &runner, QTextStream &out, QTextStream &err)
{
    // Not null, because parse has already refused unknown database names for these commands.
    const Kovri::Backup::Database &db = *Kovri::Backup::byName(args.operand);
    const QString live = settings.programFolder + db.relativeFile;
    const QString password = settings.password(db);
    Kovri::Exchange::Observer observer;
    // A relative name is taken from the current directory of the terminal or job, not from the
    // program folder.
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
            // Flags of their own say whether a filter applies, so the keys are looked up and set
            // only for the options given.
            rq.byCuisine = !args.cuisine.isEmpty();
            rq.byDish = !args.dish.isEmpty();
            if (rq.byCuisine)
                rq.cuisineKey = lookedUp(cuisineKey, args.cuisine, live, password);
            if (rq.byDish)
                rq.dishKey = lookedUp(dishKey, args.dish, live, password);
            rq.archiverFolder = settings.archiverFolder;
            // With packing switched off the runner stays empty in the request.
            if (settings.pack)
                rq.runner = runner;
            const Kovri::Exchange::ExportResult r = Kovri::Exchange::exportPeriod(rq, observer);
            if (!r.ok) {
                err << "kovri-db: " << r.error << "\n";
                return exitFailure;
            }
            // Each name is printed only if the export filled it in, so the output lists the files
            // it reported.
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
        // The result has six counter slots, and one with an empty caption is skipped. They are
        // printed before r.ok is tested, so a failed import still shows its counts.
        for (int i = 0; i < 6; ++i) {
            if (!r.captions[size_t(i)].isEmpty())
                out << r.counterText(i) << "\n";
        }
        out << (r.anyAdded() ? QStringLiteral("Обновлено...") : QStringLiteral("Обновлений НЕТ."))
            << "\n";
        // Refused records are reported one a line but do not change the exit code; only r.ok
        // decides that.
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

// The order matters: cook and search are split off before parse, which would refuse their options;
// then the settings are read, the running program is looked for, and only then does a command
// touch the databases.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    Kovri::Terminal terminal("kovri-db");
    QTextStream &out = terminal.out;
    QTextStream &err = terminal.err;

    // The search takes words of its own, also words that start with "-".
    const QStringList words = app.arguments();
    // Looks for the first word that is not a folder option, since --folder may stand before the
    // command. A --folder with nothing after it runs the loop out and is reported by parse.
    for (int i = 1; i < words.size(); ++i) {
        if (words.at(i) == QLatin1String("--folder")) {
            // Steps over the option's value, so a folder named "cook" or "search" is not taken for
            // the command.
            ++i;
            continue;
        }
        if (words.at(i).startsWith(QLatin1String("--folder=")))
            continue;
        if (words.at(i) == QLatin1String("cook")) {
            QStringList rest = words.mid(1);
            // mid(1) drops the program's name, so each index falls by one. For "kovri-db --folder
            // D:/k cook --have лук" the command is at 3 in `words` and at 2 in `rest`, and
            // removing it leaves the folder option for runCook to read.
            rest.removeAt(i - 1);
            return Kovri::runCook(rest, out, err);
        }
        if (words.at(i) == QLatin1String("search")) {
            QStringList rest = words.mid(1);
            rest.removeAt(i - 1);
            return Kovri::runSearch(rest, out, err);
        }
        // The first other word ends the scan, so "search" further on, say as a file name, stays an
        // operand for parse.
        break;
    }

    Arguments args;
    bool help = false;
    const QString problem = parse(app.arguments(), &args, &help);
    // Tested before `problem`, because parse returns an empty text for --help and leaves the
    // arguments unfinished.
    if (help) {
        out << QString::fromUtf8(usage);
        return exitOk;
    }
    if (!problem.isEmpty())
        return terminal.fail(problem + QStringLiteral("\nСправка: kovri-db --help"), exitUsage);

    // The paths below are made by joining strings, so the folder must end in a slash: "D:/k"
    // becomes "D:/k/" and then "D:/k/ktch.ini". A drive root already ends in one and gets no
    // second.
    QString folder = QDir(args.folder).absolutePath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    const QString iniName = folder + QStringLiteral("ktch.ini");
    if (!QFileInfo::exists(iniName))
        return terminal.fail(QStringLiteral("Не найден файл настроек %1").arg(iniName),
                             exitFailure);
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
    // Holds `ini` by reference and reads a password only when a command asks for it, so `ini` has
    // to live as long as `settings` is used; both are locals of main.
    settings.password = [&ini](const Kovri::Backup::Database &db) {
        return ini.readString(QStringLiteral("base"), db.passwordKey);
    };

    // A restore or a compaction replaces the live file under the program's
    // open connections, which would go on writing to the file replaced.
    const bool replacesLive =
        args.command == QLatin1String("restore") || args.command == QLatin1String("compact");
    // Other commands are let through while the program runs, and --force skips the look for it
    // altogether.
    if (replacesLive && !args.force) {
        const Kovri::RunningCopy::Found running = Kovri::RunningCopy::find(folder);
        if (running.running) {
            // The process number is named only when it is above zero; otherwise the message does
            // without it.
            const QString who =
                running.processId > 0
                    ? QStringLiteral("Программа (процесс %1)").arg(running.processId)
                    : QStringLiteral("Программа");
            err << "kovri-db: "
                << QStringLiteral("%1 запущена на папке %2: команда %3 не выполнена. Закройте "
                                  "программу или добавьте --force.")
                       .arg(who, QDir::toNativeSeparators(folder), args.command)
                << "\n";
            return exitFailure;
        }
    }

    // What killed runs of this tool or of the program left goes first.
    removeLeftovers(folder, settings.backupFolder);

    bool failed = false;
    Kovri::Backup::Feedback feedback;
    // Flushed after each message, so a terminal or a log shows progress while a long copy is still
    // under way.
    feedback.message = [&out](const QString &text) { out << text << "\n" << Qt::flush; };
    // An error reported this way does not stop the work by itself. The flag carries it to the last
    // line of main, so a command that goes on to its end still exits with 1.
    feedback.error = [&err, &failed](const QString &text) {
        failed = true;
        err << "kovri-db: " << text << "\n" << Qt::flush;
    };
    const Kovri::Backup::Runner runner = [](const QString &program, const QStringList &arguments) {
        return Kovri::runHidden(program, arguments);
    };

    // The recipe and exchange commands return before the test of the copies folder, which neither
    // of them uses.
    if (isRecipeCommand(args.command))
        return runRecipe(args, settings, out, err);
    if (isExchange(args.command))
        return runExchange(args, settings, runner, out, err);

    // compact works on the live file, and a restore given with a slash names its copy by path; the
    // other commands left here need the folder from the settings.
    const bool needsBackupFolder =
        args.command != QLatin1String("compact") && !isExchange(args.command) &&
        !(args.command == QLatin1String("restore") && args.operand.contains(QLatin1Char('/')));
    // A value of blanks alone counts as not set.
    if (needsBackupFolder && settings.backupFolder.trimmed().isEmpty()) {
        err << "kovri-db: " << QStringLiteral("Не указана папка для копий базы") << "\n";
        return exitFailure;
    }

    try {
        if (args.command == QLatin1String("backup")) {
            const QString made = Kovri::Backup::makeCopy(
                settings, *Kovri::Backup::byName(args.operand), runner, feedback);
            // An empty name means that no copy was made; otherwise the name is printed for the
            // caller to use.
            if (made.isEmpty())
                return exitFailure;
            out << QDir::toNativeSeparators(made) << "\n";
        } else if (args.command == QLatin1String("restore")) {
            // A slash decides where the copy is looked for: "kitchen_3.ktch" is taken from the
            // copies folder, "./kitchen_3.ktch" from the current directory.
            const QString copy = args.operand.contains(QLatin1Char('/'))
                                     ? QFileInfo(args.operand).absoluteFilePath()
                                     : QDir(settings.backupFolder).filePath(args.operand);
            const QString name = QFileInfo(copy).fileName();
            // restore is not told the database, so it is worked out from the file's name. A name
            // that fits no database, or is no kind of copy for it, is refused before the live file
            // is touched.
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
            // A missing folder is a failure here, so it can't be mistaken for a folder with no
            // copies in it.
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
                // The size is made a double before dividing, so parts of a megabyte are kept:
                // 1572864 bytes give 1.5. The fields are split by tabs, as name, size and time of
                // change.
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
    // Reached when the command ran to its end; errors sent through the feedback on the way still
    // turn the result into a failure.
    return failed ? exitFailure : exitOk;
}
