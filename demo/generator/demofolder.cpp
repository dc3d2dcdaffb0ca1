/*
 * Builds a complete demo program folder from JSON sources and drawn pictures: settings, databases,
 * panel images and HTML help. make() runs the stages in a fixed order, because the databases take
 * their passwords from the ktch.ini that the settings stage has just written. Each fill method
 * turns JSON lists into rows inside one transaction; reference rows go in first and their new row
 * ids are held in Keys, so that later rows can refer to them by name. LookBook does the same for
 * the descriptions from which fish, plants, diseases and varieties are drawn. An unknown name or a
 * malformed source stops the run instead of leaving a gap.
 */
#include "demofolder.h"

#include "helpfile.h"
#include "looks.h"
#include "pictures.h"

#include "calendar/timezones.h"
#include "data/connection.h"
#include "data/inifile.h"
#include "data/schema.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStringEncoder>

namespace Kovri {

namespace {

// Throws when the file cannot be opened, so callers need no check of their own. An empty file
// gives empty bytes; for a JSON source the parser then reports the error.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("Не удалось прочитать %1").arg(path));
    return f.readAll();
}

// Writes through QSaveFile, which fills a temporary file and puts it in place of the target only
// on commit(). A failure at any step therefore leaves the previous file as it was.
void writeFile(const QString &path, const QByteArray &data)
{
    QSaveFile f(path);
    // Empty data counts as a failure, so a picture that did not encode stops the run instead of
    // leaving a file of zero bytes. The order matters: nothing is opened for empty data, and
    // commit() is reached only after every byte was accepted.
    if (data.isEmpty() || !f.open(QIODevice::WriteOnly) || f.write(data) != data.size() ||
        !f.commit())
        throw DbError(QStringLiteral("Не удалось записать %1").arg(path));
}

// The first 16 bytes of the name's SHA-256. The salt depends on the name alone, so it is the same
// on every run and differs between the database files.
QByteArray saltFor(const QString &name)
{
    return QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256).left(16);
}

// A change stamp for record `index` of a table: a day of 2025 or 2026 that
// depends only on the record's place, spread so that an export by period
// finds a few records in any month. `table` shifts the pattern per table.
QDate stamp(int index, int table)
{
    // The remainder 0 to 729 covers the 365 + 365 days of the two years. 53 shares no factor with
    // 730, so the first 730 records of a table get different days. For table 1, index 0 gives 17,
    // which is 18 January 2025; index 14 gives 759 % 730 = 29, which is 30 January 2025. Tables in
    // use: 1 recipes, 2 fish, 3 aquarium plants, 4 diseases, 5 flora; a new one should take a free
    // number.
    return QDate(2025, 1, 1).addDays((index * 53 + table * 17) % 730);
}

// A missing key and a value that is not a string both come back as an empty string, so a number
// written without quotes is lost here. Callers that must tell absence apart go through
// textOrNull() or check isEmpty().
QString str(const QJsonObject &o, const char *key)
{
    return o.value(QLatin1String(key)).toString();
}

// The text of a source value, or NULL for an absent or empty one.
QVariant textOrNull(const QJsonObject &o, const char *key)
{
    const QString s = str(o, key);
    return s.isEmpty() ? QVariant() : QVariant(s);
}

// NULL unless the source holds a JSON number; a number in quotes counts as absent. The number must
// be whole, since toInt() falls back to 0 for a fraction such as 7.5. Values with a fraction
// belong in realOrNull().
QVariant intOrNull(const QJsonObject &o, const char *key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isDouble() ? QVariant(v.toInt()) : QVariant();
}

// Like intOrNull(), but keeps the fraction: 6.5 stays 6.5, and a real 0 is stored as 0, not as
// NULL.
QVariant realOrNull(const QJsonObject &o, const char *key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isDouble() ? QVariant(v.toDouble()) : QVariant();
}

// The water a fish or an aquarium plant keeps in: hardness, pH and
// temperature ranges, added to the other values of its row.
QVariantMap withWaterRanges(const QJsonObject &o, QVariantMap values)
{
    // Each key is both the name in the JSON and the name of the SQL parameter, so the insert
    // statements for fish and plants must use exactly these spellings.
    for (const char *key : {"GHSodm", "GHSod", "Tsodm", "Tsod"})
        values.insert(QLatin1String(key), intOrNull(o, key));
    // pH goes in as a real number; the other limits are whole.
    for (const char *key : {"PHSodm", "PHSod"})
        values.insert(QLatin1String(key), realOrNull(o, key));
    return values;
}

// Names of a reference table mapped to the keys they got.
class Keys
{
public:
    // `what` names the kind of value in Russian and is used only in the error text of of().
    explicit Keys(const QString &what) : m_what(what) {}
    // A repeated name replaces the earlier key, so later lookups get the row inserted last.
    void add(const QString &name, qint64 key) { m_keys.insert(name, key); }
    // Returns the row id for a name, or throws with `where` (the record being filled), the name
    // and the kind of value. A misspelt reference in the JSON thus stops the run with enough to
    // find it, rather than storing a row that points nowhere.
    qint64 of(const QString &name, const QString &where) const
    {
        const auto it = m_keys.constFind(name);
        if (it == m_keys.constEnd())
            throw DbError(
                QStringLiteral("%1: неизвестное значение «%2» (%3)").arg(where, name, m_what));
        return *it;
    }

private:
    QString m_what;
    QHash<QString, qint64> m_keys;
};

// Inserts one row per name of a list into a one-column reference table.
Keys fillNames(Connection &db, const QJsonArray &names, const QString &sql, const QString &what,
               const QVariantMap &extra = {})
{
    // The statement must take the name as :naz; `extra` adds the same further parameters to every
    // row, such as {"tip", 1} for fish families. The ids come back in a Keys for the tables filled
    // afterwards.
    Keys keys(what);
    for (const QJsonValue &v : names) {
        QVariantMap params = extra;
        params.insert(QStringLiteral("naz"), v.toString());
        db.exec(sql, params);
        // The id has to be read straight after its own insert, as the next one changes it.
        keys.add(v.toString(), db.lastInsertRowId());
    }
    return keys;
}

// The descriptions of looks of one kind of record, by the record's name. A
// description may name a shared kind (`kindKey`, one of the `kindsKey`
// object) and say only how it differs from it.
class LookBook
{
public:
    // Reads the whole list at once and resolves shared kinds here, so of() hands out finished
    // descriptions. Without the two kind arguments no shared kinds are meant to apply and each
    // entry stands as written.
    LookBook(const QJsonObject &doc, const char *listKey, const char *nameKey,
             const char *kindsKey = "", const char *kindKey = "")
    {
        const QJsonObject kinds = doc.value(QLatin1String(kindsKey)).toObject();
        for (const QJsonValue &v : doc.value(QLatin1String(listKey)).toArray()) {
            QJsonObject look = v.toObject();
            const QString kind = str(look, kindKey);
            if (!kind.isEmpty()) {
                // An unknown kind is an error at load time, even if no record ever asks for this
                // look.
                if (!kinds.contains(kind))
                    throw DbError(
                        QStringLiteral("%1: неизвестный вид «%2»").arg(str(look, nameKey), kind));
                // The shared kind is the base and the entry's own values are the second argument,
                // laid over it. Swapping the two would let the kind override what the entry says
                // about itself.
                look = Looks::merged(kinds.value(kind).toObject(), look);
            }
            // The name is read from the merged look, and a repeated name replaces the earlier
            // entry.
            m_looks.insert(str(look, nameKey), look);
        }
    }
    // Throws for a name without a description, so each record that needs a drawing must have an
    // entry spelt exactly alike in its looks file.
    QJsonObject of(const QString &name) const
    {
        const auto it = m_looks.constFind(name);
        if (it == m_looks.constEnd())
            throw DbError(QStringLiteral("Нет описания внешнего вида: «%1»").arg(name));
        return *it;
    }
    void add(const QString &name, const QJsonObject &look) { m_looks.insert(name, look); }

private:
    QHash<QString, QJsonObject> m_looks;
};

// Catalogue photos are JPEG at a fixed quality: the same bytes every run.
constexpr int photoQuality = 85;

} // namespace

DemoFolder::DemoFolder(const QString &sourceDir, const QString &programDir)
    : m_source(sourceDir), m_program(QDir(programDir).absolutePath())
{
}

// The folders come first because the later stages write into them, and mkpath() accepts folders
// that already exist, so a run over an older folder works. writeSettings() must come before
// makeDatabases(), which reads the passwords back from the new ktch.ini.
void DemoFolder::make()
{
    for (const char *dir : {"db", "db/copy", "db/down", "db/help", "pics"})
        QDir().mkpath(programPath(QLatin1String(dir)));
    // The online update's done list must exist; a new installation has done
    // nothing yet. One a run has written is kept.
    QFile done(programPath(QStringLiteral("db/down/list.ini")));
    // Opening for writing is enough to create the empty file; it is closed when `done` goes out of
    // scope. The exists() test comes first because opening an existing file this way would clear
    // it.
    if (!done.exists() && !done.open(QIODevice::WriteOnly))
        throw DbError(QStringLiteral("Не удалось записать %1").arg(done.fileName()));
    writeSettings();
    makeDatabases();
    writePictures();
    writeHelp();
}

// Finds the zone's position in the program's own list by the start of its text, so the settings
// stay right if zones are added or reordered. The index counts from 0.
int DemoFolder::moscowZoneIndex()
{
    const QStringList &zones = Kovri::Calendar::timeZoneNames();
    for (int i = 0; i < zones.size(); ++i) {
        if (zones[i].startsWith(QStringLiteral("(UTC+03:00) Москва")))
            return i;
    }
    throw DbError(QStringLiteral("В списке часовых поясов нет Москвы"));
}

QString DemoFolder::programPath(const QString &relative) const
{
    return m_program + QLatin1Char('/') + relative;
}

// Reads and parses one source and checks its outer shape, so source() and sourceObject() can
// convert it without further tests. `array` says which shape is wanted: a list or an object. The
// error text gives the path and, for bad JSON, the offset where parsing stopped.
QJsonDocument DemoFolder::sourceDocument(const QString &relative, bool array) const
{
    const QString path = m_source + QLatin1Char('/') + relative;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(readFile(path), &error);
    if (error.error != QJsonParseError::NoError)
        throw DbError(
            QStringLiteral("%1: %2 (символ %3)").arg(path, error.errorString()).arg(error.offset));
    if (array && !doc.isArray())
        throw DbError(QStringLiteral("%1: ожидается список").arg(path));
    if (!array && !doc.isObject())
        throw DbError(QStringLiteral("%1: ожидается объект").arg(path));
    return doc;
}

QJsonArray DemoFolder::source(const QString &relative) const
{
    return sourceDocument(relative, true).array();
}

// Has to be called before make() to have an effect. While the folder name is empty, photo() makes
// no copies.
void DemoFolder::copyPicturesTo(const QString &dir)
{
    m_picturesCopy = dir;
}

// Returns the JPEG bytes for the database and, if a copy folder is set, also saves the same bytes
// there under `group`. `index` counts from 0 and only serves to number the copy.
QByteArray DemoFolder::photo(const QString &group, int index, const QString &name,
                             const QImage &image) const
{
    const QByteArray bytes = DemoPictures::toJpeg(image, photoQuality);
    if (!m_picturesCopy.isEmpty()) {
        QDir().mkpath(m_picturesCopy + QLatin1Char('/') + group);
        QString file = name;
        // A slash in a record's name would otherwise be taken as a folder in the path.
        file.replace(QLatin1Char('/'), QLatin1Char('-'));
        // The number is padded to three digits so that the files sort in record order: index 0
        // gives "001 name.jpg" and index 11 gives "012 name.jpg". The name is filled in last, so a
        // percent sign in it is not taken for a placeholder.
        writeFile(QStringLiteral("%1/%2/%3 %4.jpg")
                      .arg(m_picturesCopy, group)
                      .arg(index + 1, 3, 10, QLatin1Char('0'))
                      .arg(file),
                  bytes);
    }
    return bytes;
}

QJsonObject DemoFolder::sourceObject(const QString &relative) const
{
    return sourceDocument(relative, false).object();
}

// Turns the template ktch.ini.in into the program's settings: fills in the zone index, then sets
// the line ends and the encoding. Nothing is written unless all the steps succeed.
void DemoFolder::writeSettings()
{
    QString text = QString::fromUtf8(readFile(m_source + QStringLiteral("/ktch.ini.in")));
    // The folders are written relative to the program folder, so the folder
    // works wherever it is copied or moved.
    text.replace(QStringLiteral("@MOSCOW_ZONE_INDEX@"), QString::number(moscowZoneIndex()));
    // Any @ left over counts as an unfilled mark, so the template may not use that character for
    // anything else. A new mark needs its own replace above this test.
    if (text.contains(QLatin1Char('@')))
        throw DbError(QStringLiteral("ktch.ini.in: осталась незаменённая метка"));
    // CRLF is first reduced to LF and then every LF becomes CRLF. Without the first step a line
    // that already ended in CRLF would get a second CR.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    QStringEncoder enc("windows-1251");
    // The type is spelt out on purpose of order: encode() does its work when its result is
    // converted to QByteArray, so hasError() below means something only after this line.
    const QByteArray bytes = enc.encode(text);
    if (enc.hasError())
        throw DbError(QStringLiteral("ktch.ini: символ не из кодировки Windows-1251"));
    writeFile(programPath(QStringLiteral("ktch.ini")), bytes);
}

// Reads from the ktch.ini in the program folder, not from the template, so the databases are made
// with the very passwords the program will find there. writeSettings() must have run before.
QString DemoFolder::passwordOf(const QString &key) const
{
    return IniFile(programPath(QStringLiteral("ktch.ini"))).readString(QStringLiteral("base"), key);
}

// Creates every database afresh and fills those that have a fill method. Each file gets a
// transaction of its own, so an error undoes only the current one: those finished earlier stay,
// and those further down the list are not touched.
void DemoFolder::makeDatabases()
{
    using Fill = void (DemoFolder::*)(Connection &);
    struct Target
    {
        Schema::Database db;
        QString file;
        // Key in the "base" section of ktch.ini; empty for a database created with an empty
        // password.
        QString passwordKey;
        Fill fill; // none for the empty companions
    };
    // Each ~temp companion has the schema and password key of the database above it but no rows.
    // The salt is taken from the file name, so a companion does not share it.
    const QList<Target> targets = {
        {Schema::Database::Kitchen, "db/kitchen.ktch", "kitchen", &DemoFolder::fillKitchen},
        {Schema::Database::Kitchen, "db/~temp.ktch", "kitchen", nullptr},
        {Schema::Database::Aquarium, "db/all.mdb", "all", &DemoFolder::fillAquarium},
        {Schema::Database::Aquarium, "db/~temp_all.mdb", "all", nullptr},
        {Schema::Database::Flora, "db/flora.mdb", "flora", &DemoFolder::fillFlora},
        {Schema::Database::Flora, "db/~temp_flora.mdb", "flora", nullptr},
        {Schema::Database::Calendar, "db/date.mdb", QString(), &DemoFolder::fillCalendar},
    };
    for (const Target &t : targets) {
        const QString path = programPath(t.file);
        // An older file is removed first, so a repeated run starts from an empty database and does
        // not add the rows a second time.
        QFile::remove(path);
        const QString password = t.passwordKey.isEmpty() ? QString() : passwordOf(t.passwordKey);
        Schema::create(t.db, path, password, saltFor(t.file));
        if (!t.fill)
            continue;
        try {
            // The connection lives for one round of the loop only, which lets the next round use
            // the name "demo" again.
            Connection db(QStringLiteral("demo"));
            db.setFileName(path);
            db.setPassword(password);
            db.open();
            // Declared after the connection, so it is destroyed before it. If the fill method
            // throws, commit() is skipped, and both objects are gone by the time the handler below
            // removes the file.
            Transaction transaction(db);
            (this->*t.fill)(db);
            transaction.commit();
        } catch (...) {
            QFile::remove(path); // no half-filled database is left behind
            throw;
        }
    }
}

void DemoFolder::fillKitchen(Connection &db)
{
    // The four reference lists go in first: ingredients need the kinds, weights and recipe lines
    // need the units, and recipes need the cuisines and dish types.
    const Keys kinds = fillNames(db, source(QStringLiteral("kitchen/productkinds.json")),
                                 QStringLiteral("insert into tipingr (Naz) values (:naz)"),
                                 QStringLiteral("вид продукта"));
    const Keys cuisines = fillNames(db, source(QStringLiteral("kitchen/cuisines.json")),
                                    QStringLiteral("insert into str (tipkuhni) values (:naz)"),
                                    QStringLiteral("кухня"));
    const Keys dishTypes = fillNames(db, source(QStringLiteral("kitchen/dishtypes.json")),
                                     QStringLiteral("insert into tipbluda (naz) values (:naz)"),
                                     QStringLiteral("тип блюда"));
    const Keys units = fillNames(db, source(QStringLiteral("kitchen/units.json")),
                                 QStringLiteral("insert into izm (naz) values (:naz)"),
                                 QStringLiteral("единица измерения"));

    // Filled by hand, not by fillNames(), because an ingredient row has more columns than its
    // name.
    Keys ingredients(QStringLiteral("ингредиент"));
    for (const QJsonValue &v : source(QStringLiteral("kitchen/ingredients.json"))) {
        const QJsonObject o = v.toObject();
        const QString name = str(o, "naz");
        const QString kind = str(o, "tip");
        // Not every ingredient has a drawing; a null picture is stored as NULL below.
        const QImage picture = DemoPictures::ingredient(name, kind);
        db.exec(QStringLiteral("insert into ingr (naz, tip, cena, pic) "
                               "values (:naz, :tip, :cena, :pic)"),
                {{"naz", name},
                 {"tip", kinds.of(kind, name)},
                 {"cena", realOrNull(o, "cena")},
                 {"pic", picture.isNull() ? QVariant() : QVariant(DemoPictures::toBmp(picture))}});
        // Kept in a variable because the bzhu insert below would change the last row id.
        const qint64 key = db.lastInsertRowId();
        ingredients.add(name, key);
        // Protein, fat and carbohydrates per 100 g, from food-composition
        // tables (carbohydrates without fibre where the tables give both).
        if (o.contains(QLatin1String("belki")))
            db.exec(QStringLiteral("insert into bzhu (ingr, belki, zhiry, ugl) "
                                   "values (:ingr, :belki, :zhiry, :ugl)"),
                    {{"ingr", key},
                     {"belki", realOrNull(o, "belki")},
                     {"zhiry", realOrNull(o, "zhiry")},
                     {"ugl", realOrNull(o, "ugl")}});
    }

    // Grams in one unit: for every ingredient (no "ingr"), or for one.
    for (const QJsonValue &v : source(QStringLiteral("kitchen/weights.json"))) {
        // "izm" must be a known unit. "ingr" may be left out, and the row then gets NULL there and
        // holds for every ingredient; if given, it must be known.
        const QJsonObject o = v.toObject();
        const QString unit = str(o, "izm");
        const QString ingredient = str(o, "ingr");
        const QString where = QStringLiteral("вес «%1» %2").arg(unit, ingredient);
        const QVariant grams = realOrNull(o, "gramm");
        // Written as "not greater than zero", so a missing weight, 0 and a negative number are all
        // refused; a row without a usable weight would be of no help in converting units to grams.
        if (grams.isNull() || !(grams.toDouble() > 0))
            throw DbError(QStringLiteral("%1: нет веса в граммах").arg(where));
        db.exec(
            QStringLiteral("insert into vesizm (izm, ingr, gramm) values (:izm, :ingr, :gramm)"),
            {{"izm", units.of(unit, where)},
             {"ingr",
              ingredient.isEmpty() ? QVariant() : QVariant(ingredients.of(ingredient, where))},
             {"gramm", grams}});
    }

    // Position of the recipe in the file. It only feeds stamp(), so moving recipes around in the
    // JSON changes their dates.
    int index = 0;
    for (const QJsonValue &v : source(QStringLiteral("kitchen/recipes.json"))) {
        const QJsonObject o = v.toObject();
        const QString name = str(o, "naz");
        db.exec(QStringLiteral("insert into recept (naz, opis, strana, tipbluda, ocenka, data) "
                               "values (:naz, :opis, :strana, :tipbluda, :ocenka, :data)"),
                {{"naz", name},
                 {"opis", str(o, "opis")},
                 {"strana", cuisines.of(str(o, "strana"), name)},
                 {"tipbluda", dishTypes.of(str(o, "tipbluda"), name)},
                 {"ocenka", o.value(QLatin1String("ocenka")).toInt(0)},
                 {"data", stamp(index++, 1)}});
        // The portions and ingredient lines below refer to this id, so it is read before they are
        // inserted.
        const qint64 recipe = db.lastInsertRowId();
        // A recipe without a positive number of portions gets no row in porcii, rather than a row
        // with 0.
        if (const int servings = o.value(QLatin1String("porcii")).toInt(0); servings > 0)
            db.exec(QStringLiteral("insert into porcii (recept, kolvo) values (:recept, :kolvo)"),
                    {{"recept", recipe}, {"kolvo", servings}});
        for (const QJsonValue &line : o.value(QLatin1String("sostav")).toArray()) {
            // Ingredient and unit must both be known names, while the amount may be absent and is
            // then NULL. Errors name the recipe, not the line.
            const QJsonObject l = line.toObject();
            db.exec(QStringLiteral("insert into sostav (recept, ingr, kolvo, izm) "
                                   "values (:recept, :ingr, :kolvo, :izm)"),
                    {{"recept", recipe},
                     {"ingr", ingredients.of(str(l, "ingr"), name)},
                     {"kolvo", realOrNull(l, "kolvo")},
                     {"izm", units.of(str(l, "izm"), name)}});
        }
    }
}

void DemoFolder::fillAquarium(Connection &db)
{
    // Fish and plant families share the table sem and are told apart by tip, 1 for fish and 2 for
    // plants. They are kept in separate Keys, so a fish that names a plant family is reported as
    // unknown.
    const QString family = QStringLiteral("insert into sem (sem, tip) values (:naz, :tip)");
    const Keys fishFamilies = fillNames(db, source(QStringLiteral("aquarium/fish_families.json")),
                                        family, QStringLiteral("семейство рыб"), {{"tip", 1}});
    const Keys plantFamilies =
        fillNames(db, source(QStringLiteral("aquarium/plant_families.json")), family,
                  QStringLiteral("семейство растений"), {{"tip", 2}});
    const Keys food = fillNames(db, source(QStringLiteral("aquarium/food.json")),
                                QStringLiteral("insert into pitanie (pitanie) values (:naz)"),
                                QStringLiteral("корм"));

    const QJsonObject fishDoc = sourceObject(QStringLiteral("aquarium/fish_looks.json"));
    // Entries of the list "fish" may refer to a body in the object "shapes". The book is used
    // again further down, where each disease is drawn on one of these fish.
    const LookBook fishLooks(fishDoc, "fish", "Naz", "shapes", "shape");
    // Serves both stamp() and the numbering of photo copies, so it is raised only after the row is
    // complete. It starts again at 0 for plants and for diseases.
    int index = 0;
    for (const QJsonValue &v : source(QStringLiteral("aquarium/fish.json"))) {
        const QJsonObject o = v.toObject();
        const QString name = str(o, "Naz");
        // A drawn picture has no source link: WWWpic stays empty.
        db.exec(QStringLiteral(
                    "insert into a (Naz, GHSodm, GHSod, PHSodm, PHSod, Tsodm, Tsod, Razmer, Let, "
                    "Rus, Data, razmnog, hish, stay, sloy, KHSod, KHSodm, V, memo, sem, pit, pic) "
                    "values (:Naz, :GHSodm, :GHSod, :PHSodm, :PHSod, :Tsodm, :Tsod, :Razmer, "
                    ":Let, :Rus, :Data, :razmnog, :hish, :stay, :sloy, :KHSod, :KHSodm, :V, "
                    ":memo, :sem, :pit, :pic)"),
                withWaterRanges(o, {{"Naz", name},
                                    {"Razmer", textOrNull(o, "Razmer")},
                                    {"Let", textOrNull(o, "Let")},
                                    {"Rus", textOrNull(o, "Rus")},
                                    {"Data", stamp(index, 2)},
                                    {"razmnog", o.value(QLatin1String("razmnog")).toBool()},
                                    {"hish", o.value(QLatin1String("hish")).toBool()},
                                    {"stay", o.value(QLatin1String("stay")).toBool()},
                                    {"sloy", textOrNull(o, "sloy")},
                                    {"KHSod", intOrNull(o, "KHSod")},
                                    {"KHSodm", intOrNull(o, "KHSodm")},
                                    {"V", intOrNull(o, "V")},
                                    {"memo", textOrNull(o, "memo")},
                                    {"sem", fishFamilies.of(str(o, "sem"), name)},
                                    {"pit", food.of(str(o, "pit"), name)},
                                    {"pic", photo(QStringLiteral("fish"), index, name,
                                                  Looks::fish(fishLooks.of(name), name))}}));
        ++index;
    }

    const LookBook plantLooks(sourceObject(QStringLiteral("aquarium/plant_looks.json")), "plants",
                              "Naz");
    index = 0;
    for (const QJsonValue &v : source(QStringLiteral("aquarium/plants.json"))) {
        const QJsonObject o = v.toObject();
        const QString name = str(o, "Naz");
        // The looks are found by the same "Naz" as the plant's row, so renaming a plant means
        // changing both JSON files.
        const QImage picture = Looks::aquariumPlant(plantLooks.of(name), name);
        // Every plant gets a stamp: the plant page lists only stamped ones.
        db.exec(
            QStringLiteral("insert into rast (Naz, GHSodm, GHSod, PHSodm, PHSod, Tsodm, Tsod, "
                           "Rus, data, memo, sem, pic) values (:Naz, :GHSodm, :GHSod, :PHSodm, "
                           ":PHSod, :Tsodm, :Tsod, :Rus, :data, :memo, :sem, :pic)"),
            withWaterRanges(o, {{"Naz", name},
                                {"Rus", textOrNull(o, "Rus")},
                                {"data", stamp(index, 3)},
                                {"memo", textOrNull(o, "memo")},
                                {"sem", plantFamilies.of(str(o, "sem"), name)},
                                {"pic", photo(QStringLiteral("plants"), index, name, picture)}}));
        ++index;
    }

    const LookBook diseaseLooks(sourceObject(QStringLiteral("aquarium/disease_looks.json")),
                                "diseases", "Naz");
    index = 0;
    for (const QJsonValue &v : source(QStringLiteral("aquarium/diseases.json"))) {
        const QJsonObject o = v.toObject();
        const QString name = str(o, "Naz");
        const QJsonObject look = diseaseLooks.of(name);
        // The disease's look names a fish in "fish"; that fish's own look is the base of the
        // drawing and must exist in fish_looks.json, or the run stops.
        const QImage picture = Looks::disease(fishLooks.of(str(look, "fish")), look, name);
        db.exec(QStringLiteral(
                    "insert into bol (Naz, memo, data, blop) values (:Naz, :memo, :data, :blop)"),
                {{"Naz", name},
                 {"memo", textOrNull(o, "memo")},
                 {"data", stamp(index, 4)},
                 {"blop", photo(QStringLiteral("diseases"), index, name, picture)}});
        ++index;
    }
}

void DemoFolder::fillFlora(Connection &db)
{
    // Families have a text beside their name, so they are inserted here one by one instead of
    // through fillNames().
    Keys families(QStringLiteral("семейство"));
    for (const QJsonValue &v : source(QStringLiteral("flora/families.json"))) {
        const QJsonObject o = v.toObject();
        db.exec(QStringLiteral("insert into sem (naz, memo) values (:naz, :memo)"),
                {{"naz", str(o, "naz")}, {"memo", textOrNull(o, "memo")}});
        families.add(str(o, "naz"), db.lastInsertRowId());
    }

    // Keyed by the Latin name, unlike the rows' error texts and photo names, which use the Russian
    // one.
    const LookBook species(sourceObject(QStringLiteral("flora/variety_looks.json")), "plants",
                           "lat");
    int index = 0;
    // Runs on across all plants and is not reset, because the copies of all varieties land in one
    // folder.
    int varietyIndex = 0;
    for (const QJsonValue &v : source(QStringLiteral("flora/plants.json"))) {
        const QJsonObject o = v.toObject();
        const QString name = str(o, "rus");
        // `row` starts with the columns that need a lookup or a stamp; the loop below adds the
        // plain text topics, whose JSON keys are also the parameter names.
        QVariantMap row = {{"rus", name},
                           {"lat", textOrNull(o, "lat")},
                           {"data", stamp(index++, 5)},
                           {"sem", families.of(str(o, "sem"), name)}};
        for (const char *topic :
             {"memo", "memo2", "Temp", "Light", "Poliv", "poch", "H2O", "peres", "razmnog"})
            row.insert(QLatin1String(topic), textOrNull(o, topic));
        db.exec(
            QStringLiteral("insert into flora (rus, lat, memo, memo2, Temp, Light, Poliv, poch, "
                           "H2O, peres, razmnog, data, sem) values (:rus, :lat, :memo, :memo2, "
                           ":Temp, :Light, :Poliv, :poch, :H2O, :peres, :razmnog, :data, :sem)"),
            row);
        // Every variety's row refers to this id, and each insert into pic changes the last row id,
        // so it is read once here.
        const qint64 plant = db.lastInsertRowId();
        const QJsonArray varieties = o.value(QLatin1String("varieties")).toArray();
        // Only plants with varieties are drawn, so only these need an entry in variety_looks.json.
        if (varieties.isEmpty())
            continue;
        // The species' look with each variety's own laid over it.
        QJsonObject speciesLook = species.of(str(o, "lat"));
        // The book must be built before the list is removed from the species' look on the next
        // line. The removal keeps the whole list from being carried into each merged look.
        LookBook looks(speciesLook, "varieties", "naz");
        speciesLook.remove(QStringLiteral("varieties"));
        for (const QJsonValue &variety : varieties) {
            const QJsonObject w = variety.toObject();
            const QString varietyName = str(w, "naz");
            const QImage picture =
                Looks::variety(Looks::merged(speciesLook, looks.of(varietyName)), varietyName);
            db.exec(QStringLiteral("insert into pic (flora, naz, memo, pic) "
                                   "values (:flora, :naz, :memo, :pic)"),
                    {{"flora", plant},
                     {"naz", varietyName},
                     {"memo", textOrNull(w, "memo")},
                     {"pic", photo(QStringLiteral("varieties"), varietyIndex++,
                                   name + QStringLiteral(" - ") + varietyName, picture)}});
        }
    }
}

void DemoFolder::fillCalendar(Connection &db)
{
    // Dates are optional: an entry whose "data" is not a string gets NULL. A string that is there
    // must be a valid ISO date such as 2025-03-08; otherwise the run stops, so that a typing error
    // does not pass for a missing date.
    for (const QJsonValue &v : source(QStringLiteral("date/dates.json"))) {
        const QJsonObject o = v.toObject();
        const QJsonValue data = o.value(QLatin1String("data"));
        QVariant date;
        if (data.isString()) {
            const QDate d = QDate::fromString(data.toString(), Qt::ISODate);
            if (!d.isValid())
                throw DbError(QStringLiteral("date/dates.json: неверная дата «%1» (%2)")
                                  .arg(data.toString(), str(o, "opis")));
            date = d;
        }
        db.exec(QStringLiteral("insert into dates (data, opis, flag) values (:data, :opis, :flag)"),
                {{"data", date},
                 {"opis", str(o, "opis")},
                 {"flag", o.value(QLatin1String("flag")).toInt()}});
    }

    // The holidays page takes the first 26 pictures in stored order as the
    // moon's phases and the pictures of flag 2, in stored order, as the
    // signs; `in` numbers them within their kind, `prim` says what they are.
    const QString sql = QStringLiteral(
        "insert into sour (\"in\", blop, flag, prim) values (:no, :blop, :flag, :prim)");
    // The moon goes in before the signs, since the page relies on the stored order. Bands count
    // from 1.
    for (int band = 1; band <= DemoPictures::moonBandCount; ++band) {
        // A band ends where the next one starts, so the last round asks for the start of band
        // moonBandCount + 1, and moonBandStart() has to answer for it.
        const QString note = QStringLiteral("Фаза луны %1: возраст %2–%3 сут.")
                                 .arg(band)
                                 .arg(DemoPictures::moonBandStart(band), 0, 'f', 2)
                                 .arg(DemoPictures::moonBandStart(band + 1), 0, 'f', 2);
        db.exec(sql, {{"no", band},
                      {"blop", DemoPictures::toBmp(DemoPictures::moonPhase(band))},
                      {"flag", 1},
                      {"prim", note}});
    }
    const QStringList signs = DemoPictures::zodiacNames();
    // Places count from 1 for the table and the drawing, while the list of names counts from 0:
    // place 1 takes signs[0].
    for (int place = 1; place <= signs.size(); ++place) {
        db.exec(sql, {{"no", place},
                      {"blop", DemoPictures::toBmp(DemoPictures::zodiacSign(place))},
                      {"flag", 2},
                      {"prim", signs[place - 1]}});
    }
}

// Draws the program's own images into pics. Panel pictures are JPEGs with names from the list,
// hints and ratings are numbered BMPs, and the two larger screens are PNGs.
void DemoFolder::writePictures()
{
    const QString pics = programPath(QStringLiteral("pics"));
    // Names written in this run; the cleanup below keeps these and removes the other JPEGs,
    // including any put there by hand.
    QStringList jpegs;
    for (const DemoPictures::PanelPicture &pic : DemoPictures::panelPictures()) {
        const QString file = pic.name + QStringLiteral(".jpg");
        writeFile(pics + QLatin1Char('/') + file, DemoPictures::toJpeg(pic.draw(), 90));
        jpegs << file;
    }
    // The left panel shows every pics/*.jpg: none left over from older runs.
    for (const QString &old : QDir(pics).entryList({QStringLiteral("*.jpg")}, QDir::Files)) {
        if (!jpegs.contains(old))
            QFile::remove(pics + QLatin1Char('/') + old);
    }
    // Gives hint0.bmp to hint3.bmp.
    for (int n = 0; n < 4; ++n)
        writeFile(pics + QStringLiteral("/hint%1.bmp").arg(n),
                  DemoPictures::toBmp(DemoPictures::hint(n)));
    // Both ends are included, so there are six files, rating0.bmp for no stars up to rating5.bmp.
    for (int stars = 0; stars <= 5; ++stars)
        writeFile(pics + QStringLiteral("/rating%1.bmp").arg(stars),
                  DemoPictures::toBmp(DemoPictures::rating(stars)));
    writeFile(pics + QStringLiteral("/loading.png"),
              DemoPictures::toPng(DemoPictures::loadingScreen()));
    writeFile(pics + QStringLiteral("/about.png"),
              DemoPictures::toPng(DemoPictures::aboutPicture()));
}

// Writes the pages beside the dictionary first, because the dictionary page and then the guide
// both take the finished list of links to them.
void DemoFolder::writeHelp()
{
    QList<HelpFile::Term> terms;
    for (const QJsonValue &v : source(QStringLiteral("help/terms.json"))) {
        const QJsonObject o = v.toObject();
        terms.append({str(o, "term"), str(o, "definition")});
    }
    // The pages beside the dictionary, each from help/<name>.json.
    QList<HelpFile::Link> pages;
    for (const QString &name : {QStringLiteral("planner"), QStringLiteral("calories")}) {
        const QJsonObject page = sourceObject(QStringLiteral("help/%1.json").arg(name));
        QList<HelpFile::Section> sections;
        for (const QJsonValue &v : page.value(QStringLiteral("sections")).toArray()) {
            const QJsonObject o = v.toObject();
            // The values are given by position and must follow the order of the fields in
            // HelpFile::Section. These sections have no picture, so its fields stay empty or 0;
            // the paragraphs are added below.
            HelpFile::Section section{str(o, "heading"), {}, str(o, "anchor"), {}, 0, 0, {}};
            for (const QJsonValue &p : o.value(QStringLiteral("paragraphs")).toArray())
                section.paragraphs << p.toString();
            sections << section;
        }
        const QString title = str(page, "title");
        const QString file = name + QStringLiteral(".html");
        // "kovri.html" is passed as the page to go back to; it is written after this loop.
        writeFile(
            programPath(QStringLiteral("db/help/") + file),
            HelpFile::article(title, str(page, "intro"), sections, QStringLiteral("kovri.html")));
        pages.append({file, title});
    }
    writeFile(programPath(QStringLiteral("db/help/kovri.html")), HelpFile::html(terms, pages));
    writeGuide(pages);
}

// A screenshot of docs/screenshots for the guide, made narrow enough to sit
// in the help window beside its text.
QImage DemoFolder::guidePicture(const QString &name) const
{
    // The screenshots lie beside the source folder, not inside it; cleanPath() resolves the ".."
    // so that the error text shows a plain path.
    const QString path = QDir::cleanPath(m_source + QStringLiteral("/../docs/screenshots/") + name);
    QImage shot(path);
    if (shot.isNull())
        throw DbError(QStringLiteral("Не удалось прочитать снимок %1").arg(path));
    // Only shrinks: a narrower shot keeps its size. The height follows in proportion, and
    // writeGuide() takes the final width and height from the returned image.
    if (shot.width() > HelpFile::pictureMaxWidth)
        shot = shot.scaledToWidth(HelpFile::pictureMaxWidth, Qt::SmoothTransformation);
    return shot;
}

// The guide to the program: a start page and a page for each page and window,
// all from help/guide.json; the dictionary and its pages close its list.
void DemoFolder::writeGuide(const QList<HelpFile::Link> &dictionaryPages)
{
    const QJsonObject guide = sourceObject(QStringLiteral("help/guide.json"));
    const QString startTitle = str(guide, "title");
    const QString start = QStringLiteral("guide.html");
    const QJsonArray pages = guide.value(QStringLiteral("pages")).toArray();
    // Collected from all pages before any is written, since a page's "see" list may name one that
    // comes later.
    QHash<QString, QString> titles;
    for (const QJsonValue &v : pages)
        titles.insert(str(v.toObject(), "name"), str(v.toObject(), "title"));
    const QString pics = programPath(QStringLiteral("db/help/pics"));
    QDir().mkpath(pics);
    // Pictures used in this run; the cleanup at the end compares the folder with this list.
    QStringList written;
    QList<HelpFile::Link> list;
    for (const QJsonValue &v : pages) {
        const QJsonObject page = v.toObject();
        QList<HelpFile::Section> sections;
        for (const QJsonValue &sv : page.value(QStringLiteral("sections")).toArray()) {
            const QJsonObject o = sv.toObject();
            HelpFile::Section section;
            section.heading = str(o, "heading");
            section.anchor = str(o, "anchor");
            for (const QJsonValue &p : o.value(QStringLiteral("paragraphs")).toArray())
                section.paragraphs << p.toString();
            const QString picture = str(o, "picture");
            if (!picture.isEmpty()) {
                // The scaled image is saved under the screenshot's own name, always as PNG data,
                // so the names in guide.json should end in .png; the cleanup below looks at no
                // others.
                const QImage shot = guidePicture(picture);
                writeFile(pics + QLatin1Char('/') + picture, DemoPictures::toPng(shot));
                written << picture;
                section.picture = QStringLiteral("pics/") + picture;
                section.pictureWidth = shot.width();
                section.pictureHeight = shot.height();
                section.pictureAlt = str(o, "alt");
                // Every picture needs a text for "alt"; the run stops without one.
                if (section.pictureAlt.isEmpty())
                    throw DbError(
                        QStringLiteral("help/guide.json: у снимка %1 нет подписи").arg(picture));
            }
            sections << section;
        }
        QList<HelpFile::Link> see;
        for (const QJsonValue &name : page.value(QStringLiteral("see")).toArray()) {
            // A "see" entry must be the "name" of a page in this guide. qFatal() ends the program
            // here, so no link to an unknown page is written.
            if (!titles.contains(name.toString()))
                qFatal("help/guide.json: no page %s", qPrintable(name.toString()));
            see.append({name.toString() + QStringLiteral(".html"), titles.value(name.toString())});
        }
        const QString file = str(page, "name") + QStringLiteral(".html");
        writeFile(programPath(QStringLiteral("db/help/") + file),
                  HelpFile::article(str(page, "title"), str(page, "intro"), sections, start,
                                    startTitle, see));
        list.append({file, str(page, "title")});
    }
    // Only the screenshots the pages show ship with them.
    for (const QString &old : QDir(pics).entryList({QStringLiteral("*.png")}, QDir::Files)) {
        // Runs after all pages are done, when `written` is complete; run earlier, it would delete
        // pictures that later pages still show.
        if (!written.contains(old))
            QFile::remove(pics + QLatin1Char('/') + old);
    }
    // The order of this list is the order on the start page: the guide's pages as in guide.json,
    // then the dictionary, then the pages beside it.
    list.append({QStringLiteral("kovri.html"), QStringLiteral("Словарь кулинарных терминов")});
    list += dictionaryPages;
    // The start page comes last because its list of contents is complete only now; the other pages
    // have already linked to it by name.
    writeFile(programPath(QStringLiteral("db/help/") + start),
              HelpFile::contents(startTitle, str(guide, "intro"), list));
}

} // namespace Kovri
