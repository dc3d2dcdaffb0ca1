/*
 * Wires up four data modules, for recipes, aquarium, houseplants and calendar, and opens, checks
 * and closes their databases. Each constructor creates connections, datasets, lookups, saved
 * queries and sources through the base class helpers, then leaves m_main, m_layout, m_companions
 * and m_order for the base methods to work from. Opening runs from the file name through the
 * connection, the layout check and the search index to the datasets in m_order; closing goes back
 * the other way. The password has to be set before that, since the connection checks it as it
 * opens. Companion connections get the same password, but the base class neither names nor opens
 * their files.
 */
#include "data/datamodules.h"

#include "data/objectnames.h"
#include "data/schema.h"

#include <QDir>

namespace Kovri {

void SavedQuery::exec()
{
    // Checked here so that the error names the saved query by its object name instead of ending in
    // a null dereference.
    if (!m_connection)
        throw DbError(
            QStringLiteral("Сохранённому запросу %1 не задано соединение.").arg(objectName()));
    // Only the name is held here; the SQL comes from the connection's own file, so the connection
    // must be open on a file that stores that name.
    m_connection->runSavedQuery(m_procedure, m_params);
}

DataModuleBase::DataModuleBase(const QString &name, const QString &relativeFile, QObject *parent)
    : QObject(parent), m_relativeFile(relativeFile)
{
    setObjectName(name);
}

Connection *DataModuleBase::connection(const QString &name)
{
    // The module is passed as parent, so callers keep plain pointers and never delete what these
    // helpers return.
    return new Connection(name, this);
}

Dataset *DataModuleBase::query(const QString &name, Connection *c, const QString &sql)
{
    auto *d = new Dataset(name, c, this);
    // Sets the text only. The dataset stays closed until open() reaches it in m_order or other
    // code opens it.
    d->setSql(sql);
    return d;
}

Dataset *DataModuleBase::table(const QString &name, Connection *c, const QString &tableName,
                               const QString &columns)
{
    auto *d = new Dataset(name, c, this);
    // Without columns the dataset stands on the whole table. With them a query is built: "ingr"
    // and "naz, pic" give "select naz, pic from ingr". Both texts go in as written, without
    // quoting.
    if (columns.isEmpty())
        d->setTableName(tableName);
    else
        d->setSql(QStringLiteral("select %1 from %2").arg(columns, tableName));
    return d;
}

DataSource *DataModuleBase::source(const QString &name, Dataset *d)
{
    return new DataSource(name, d, this);
}

SavedQuery *DataModuleBase::savedQuery(const QString &name, Connection *c, const QString &procedure)
{
    return new SavedQuery(name, c, procedure, this);
}

void DataModuleBase::setPassword(const QString &password)
{
    // Needs m_main, so a module's constructor must have set it. The password is only stored: a
    // connection that is already open is not checked again until its next open().
    m_main->setPassword(password);
    for (Connection *c : std::as_const(m_companions))
        c->setPassword(password);
}

// Compares the open file with the tables and columns the schema expects and throws at the first
// one missing. Names match without regard to case, and tables or columns the file has beyond the
// schema pass unnoticed. Tables in leaveOut are not looked at.
void DataModuleBase::checkLayout(const QStringList &leaveOut)
{
    // A negative m_layout means the module has no schema to compare with.
    if (m_layout < 0)
        return;
    for (const auto &[table, columns] : Schema::objects(Schema::Database(m_layout)).tables) {
        if (leaveOut.contains(table, Qt::CaseInsensitive))
            continue;
        const QStringList present = tableColumns(m_main->handle(), table);
        // tableColumns returns an empty list for an unknown table, so empty means that the table
        // is missing.
        if (present.isEmpty())
            throw DbError(
                QStringLiteral("В базе данных %1 нет таблицы %2.").arg(m_main->fileName(), table));
        for (const QString &column : columns)
            if (!present.contains(column, Qt::CaseInsensitive))
                throw DbError(QStringLiteral("В базе данных %1 в таблице %2 нет столбца %3.")
                                  .arg(m_main->fileName(), table, column));
    }
}

void DataModuleBase::openConnection()
{
    // Stands outside the try block: when the connection itself fails to open, its error goes
    // straight to the caller.
    m_main->open();
    // A file that lacks a column would show blanks in its place: the user
    // is told at once which one is missing, and the module stays closed.
    try {
        // Another program's database is told as such before anything is
        // added to it; the tables added in later versions come after.
        if (m_layout >= 0) {
            // The first pass skips the later-added tables, because an older file that lacks them
            // is still valid; completeLayout then gets a file already known to have the rest.
            checkLayout(Schema::addedTables(Schema::Database(m_layout)));
            Schema::completeLayout(Schema::Database(m_layout), *m_main);
        }
        // The second pass leaves nothing out, so it also catches an added table that is absent or
        // lacks a column.
        checkLayout();
        if (m_layout >= 0)
            Schema::completeIndexes(Schema::Database(m_layout), *m_main, beforeIndexing);
    } catch (...) {
        // Whatever was thrown, the connection is closed first and the same exception then goes on
        // to the caller, so a file that fails the checks never stays open.
        m_main->close();
        throw;
    }
    // Dropped before the new attempt, so that a failure below leaves no search index at all rather
    // than one from an earlier opening. Code that uses m_search must allow for it being empty.
    m_search.reset();
    if (m_layout >= 0) {
        // Without its index the file still opens: only the search lacks it.
        try {
            auto index = std::make_unique<SearchIndex>(Schema::Database(m_layout), *m_main);
            index->open(beforeSearchIndexing);
            // Handed over only after open() has succeeded; if it throws, the local pointer
            // destroys the unfinished index.
            m_search = std::move(index);
        } catch (const DbError &e) {
            qWarning("search index of %s: %s", qPrintable(m_main->fileName()),
                     qPrintable(e.message()));
        }
    }
}

void DataModuleBase::open(const QString &programFolder)
{
    // The stored file name is taken relative to the program folder, so the same module can be
    // opened on another folder.
    m_main->setFileName(QDir(programFolder).filePath(m_relativeFile));
    openConnection();
    // Reached only when the connection has passed its checks. Datasets outside m_order, such as
    // the searches by :rec and those on companions, stay closed here.
    for (Dataset *d : std::as_const(m_order))
        d->open();
}

void DataModuleBase::close()
{
    // Last opened, first closed.
    for (auto it = m_order.crbegin(); it != m_order.crend(); ++it)
        (*it)->close();
    // The index was built on m_main's connection, so it is released while that connection is still
    // open.
    m_search.reset();
    m_main->close();
}

// --- recipes -----------------------------------------------------------------

RecipesModule::RecipesModule(QObject *parent)
    : DataModuleBase(QLatin1String(ObjectNames::RecipesModule), QLatin1String(fileName), parent)
{
    kitchen = connection("kitchen");
    save = connection("save");
    // kitchen is the live database that the base class opens and checks; save is a companion that
    // only shares its password.
    m_main = kitchen;
    m_layout = int(Schema::Database::Kitchen);
    m_companions = {save};

    tipkuh = query("tipkuh", kitchen, "select * from str");
    tipblud = query("tipblud", kitchen, "select * from tipbluda order by naz");
    tipingr = query("tipingr", kitchen, "select * from tipingr order by naz");
    bzhu = query("bzhu", kitchen, "select * from bzhu");
    ingr = query("ingr", kitchen, "select * from ingr order by naz");
    ingr->addLookup("tiping", tipingr, "tip", "tip", "Naz", 30);
    // Three lookups into bzhu, matched on ingr, each named after the column it fetches.
    for (const char *n : {"belki", "zhiry", "ugl"})
        ingr->addLookup(QLatin1String(n), bzhu, "ingr", "ingr", QLatin1String(n));
    izm = query("izm", kitchen, "select * from izm order by naz");
    recept = query("recept", kitchen, "select * from recept");
    // The key names differ here: strana is matched with str, and the lookup shows tipkuhni.
    recept->addLookup("str", tipkuh, "strana", "str", "tipkuhni", 50);
    recept->addLookup("tipbl", tipblud, "tipbluda", "tipbluda", "naz", 50);
    sost = query("sost", kitchen, "select * from sostav");
    sost->setMaster(recept, "recept");
    sost->addLookup("ing", ingr, "ingr", "ingr", "naz", 100);
    sost->addLookup("ism", izm, "izm", "izm", "naz", 30);
    // The ingredients of one recipe, by name; the recipe page sets :recept.
    Qpic = query("Qpic", kitchen,
                 "select ingr.naz from sostav left outer join ingr on ingr.ingr= sostav.ingr "
                 "where recept=:recept group by naz");
    // Follows Qpic by name, not by number. Qpic groups by naz, so an ingredient entered twice in
    // one recipe is still a single master row.
    pics = table("pics", kitchen, "ingr", "naz, pic");
    pics->setMaster(Qpic, "naz");
    vesizm = query("vesizm", kitchen, "select * from vesizm");
    vesizm->addLookup("ism", izm, "izm", "izm", "naz", 30);
    vesizm->addLookup("ing", ingr, "ingr", "ingr", "naz", 100);
    // Lookup tables stand ahead of the datasets that read them: tipingr and bzhu before ingr, ingr
    // and izm before sost and vesizm, tipkuh and tipblud before recept. Keep that when adding a
    // dataset.
    m_order = {tipkuh, tipblud, tipingr, bzhu, ingr, izm, sost, Qpic, pics, recept, vesizm};

    // Searches by name in the live database; :rec must be set before opening, as a parameter left
    // NULL equals nothing and finds no row. "top 1" is Jet's form, which JetSql::toSqlite turns
    // into "limit 1". With duplicate names and no order given, which row comes back is not fixed.
    receptF = query("receptF", kitchen, "select top 1 * from recept where naz=(:rec)");
    tipkuhF = query("tipkuhF", kitchen, "select top 1 * from str where tipkuhni=(:rec)");
    tipbludF = query("tipbludF", kitchen, "select top 1 * from tipbluda where naz=(:rec)");
    izmF = query("izmF", kitchen, "select top 1 * from izm where naz=(:rec)");
    ingrF = query("ingrF", kitchen, "select top 1 * from ingr where naz=(:rec)");
    tipingrF = query("tipingrF", kitchen, "select top 1 * from tipingr where naz=(:rec)");

    // From here on the datasets read the companion file and repeat the live structure with their
    // own lookups, so names there resolve within that file.
    tipkuhZagr = query("tipkuhZagr", save, "select * from str");
    tipbludZagr = query("tipbludZagr", save, "select * from tipbluda order by naz");
    izmZagr = query("izmZagr", save, "select * from izm order by naz");
    receptZagr = query("receptZagr", save, "select * from recept");
    receptZagr->addLookup("str", tipkuhZagr, "strana", "str", "tipkuhni", 50);
    receptZagr->addLookup("tipbl", tipbludZagr, "tipbluda", "tipbluda", "naz", 50);
    sostZagr = query("sostZagr", save, "select * from sostav");
    sostZagr->setMaster(receptZagr, "recept");
    ingrZagr = query("ingrZagr", save, "select * from ingr");
    ingrZagr->setMaster(sostZagr, "ingr");
    // ingrZagr is both a detail of sostZagr and its lookup table, so this call has to wait until
    // ingrZagr exists. The same holds for tipingrZagr and ingrZagr below.
    sostZagr->addLookup("ing", ingrZagr, "ingr", "ingr", "naz", 100);
    sostZagr->addLookup("ism", izmZagr, "izm", "izm", "naz", 30);
    tipingrZagr = query("tipingrZagr", save, "select * from tipingr order by naz");
    tipingrZagr->setMaster(ingrZagr, "tip");
    ingrZagr->addLookup("tiping", tipingrZagr, "tip", "tip", "Naz", 30);
    SaveIngr = query("SaveIngr", save, "select * from ingr");
    SaveSostav = query("SaveSostav", save, "select * from sostav where ingr=0");
    // The first name is the object's, the last is the query stored in the file: z2 runs "del".
    z2 = savedQuery("z2", save, "del");
    del2 = savedQuery("del2", save, "deldatablud");
    del3 = savedQuery("del3", save, "deldatastr");
    del4 = savedQuery("del4", save, "deldatabludstr");

    Datarecept = source("Datarecept", recept);
    DataSost = source("DataSost", sost);
    DataIngr = source("DataIngr", ingr);
    DataIzm = source("DataIzm", izm);
    DataKuh = source("DataKuh", tipkuh);
    DataBlud = source("DataBlud", tipblud);
    DataTipingr = source("DataTipingr", tipingr);
    DataQpic = source("DataQpic", Qpic);
    reeptza = source("reeptza", receptZagr);
    sostza = source("sostza", sostZagr);
    ingrza = source("ingrza", ingrZagr);
    DataVesizm = source("DataVesizm", vesizm);
}

// --- aquarium ----------------------------------------------------------------

AquariumModule::AquariumModule(QObject *parent)
    : DataModuleBase(QLatin1String(ObjectNames::AquariumModule), QLatin1String(fileName), parent)
{
    all = connection("all");
    Zagr = connection("Zagr");
    m_main = all;
    m_layout = int(Schema::Database::Aquarium);
    m_companions = {Zagr};

    // One table serves two lists: rows with tip=1 go to sem, used by a, and rows with tip=2 to
    // Semrast, used by rast. A key that points to the other kind finds no match in its lookup.
    sem = query("sem", all, "select * from sem where tip=1 order by sem");
    Semrast = query("Semrast", all, "select * from sem where tip=2 order by sem");
    pitanie = query("pitanie", all, "select * from pitanie");
    rast = query("rast", all,
                 "select * from rast \r\nWHERE (((rast.data) Is Not Null))\r\norder by naz");
    rast->addLookup("semmm", Semrast, "sem", "semm", "sem", 18);
    a = query("a", all, "select * from a order by naz");
    a->addLookup("semmm", sem, "sem", "semm", "sem");
    a->addLookup("pitanie", pitanie, "pit", "pit", "pitanie");
    Bol = query("Bol", all, "select * from bol");
    m_order = {sem, Semrast, pitanie, rast, a, Bol};

    // Unlike the recipe searches these have no "top 1", so a name that occurs twice gives two
    // rows.
    a_1 = query("a_1", all, "select * from a where naz=(:rec)");
    // Keeps the same condition as rast, so a row without data is not found by name either.
    rast_1 = query("rast_1", all,
                   "select * from rast\r\nWHERE not (((rast.data) Is Null)) and naz=(:rec);");
    // No condition on tip here: the search covers the families of both lists.
    sem_1 = query("sem_1", all, "select * from sem where sem=(:rec)");
    pitanie_1 = query("pitanie_1", all, "select * from pitanie where pitanie=(:rec)");
    bol_1 = query("bol_1", all, "select * from bol where naz=(:rec)");

    semm = query("semm", Zagr, "select * from sem");
    pitanie_zagr = query("pitanie_zagr", Zagr, "select * from pitanie");
    a_zagr = query("a_zagr", Zagr, "select * from a");
    // As designed, the fish companion resolves its names through the live
    // database's families and foods.
    a_zagr->addLookup("semmq", sem, "sem", "semm", "sem");
    a_zagr->addLookup("pitt", pitanie, "pit", "pit", "pitanie");
    rast_zagr =
        query("rast_zagr", Zagr, "select * from rast\r\nWHERE not (((rast.data) Is Null));");
    // Unlike a_zagr, this one takes its families from the companion file itself, through semm.
    rast_zagr->addLookup("semmq", semm, "sem", "semm", "sem");
    bol_zagr = query("bol_zagr", Zagr, "select * from bol");
    dela = savedQuery("dela", Zagr, "dela");
    delbol = savedQuery("delbol", Zagr, "delbol");
    delrast = savedQuery("delrast", Zagr, "delrast");

    Dataa = source("Dataa", a);
    DataSem = source("DataSem", sem);
    DataPitanie = source("DataPitanie", pitanie);
    DataSemrast = source("DataSemrast", Semrast);
    DataRast = source("DataRast", rast);
    DataBol = source("DataBol", Bol);
}

// --- houseplants -------------------------------------------------------------

HouseplantsModule::HouseplantsModule(QObject *parent)
    : DataModuleBase(QLatin1String(ObjectNames::HouseplantsModule), QLatin1String(fileName), parent)
{
    ADO = connection("ADO");
    zagr = connection("zagr");
    m_main = ADO;
    m_layout = int(Schema::Database::Flora);
    m_companions = {zagr};

    sem = query("sem", ADO, "select * from sem order by naz");
    // Sorted by temp first; rus only orders the rows that share a temp.
    flora = query("flora", ADO, "select * from flora order by temp, rus");
    flora->addLookup("seme", sem, "sem", "sem", "naz", 50);
    pic = query("pic", ADO, "select * from pic");
    pic->setMaster(flora, "flora");
    m_order = {flora, sem, pic};

    // Despite the names, these two search the live database on ADO, not the companion.
    flora_zagr1 = query("flora_zagr1", ADO, "select * from flora where rus=(:rec)");
    sem_zagr1 = query("sem_zagr1", ADO, "select * from sem where naz=(:rec)");

    flora_zagr = query("flora_zagr", zagr, "select * from flora order by temp, rus");
    pic_zagr = query("pic_zagr", zagr, "select * from pic");
    pic_zagr->setMaster(flora_zagr, "flora");
    sem_zagr = query("sem_zagr", zagr, "select * from sem");
    sem_zagr->setMaster(flora_zagr, "sem");
    // sem_zagr follows flora_zagr as its detail and also serves as its lookup, so it must be
    // created first.
    flora_zagr->addLookup("seme", sem_zagr, "sem", "sem", "naz", 50);
    delflora = savedQuery("delflora", zagr, "delflora");

    DataFlora = source("DataFlora", flora);
    DataSem = source("DataSem", sem);
    DataPic = source("DataPic", pic);
    data_flora_zagr = source("data_flora_zagr", flora_zagr);
    Dataflora_zagr1 = source("Dataflora_zagr1", flora_zagr);
}

// --- calendar ----------------------------------------------------------------

CalendarModule::CalendarModule(QObject *parent)
    : DataModuleBase(QLatin1String(ObjectNames::CalendarModule), QLatin1String(fileName), parent)
{
    dates = connection("dates");
    // This module has no companion, so m_companions stays empty and setPassword reaches this
    // connection alone.
    m_main = dates;
    m_layout = int(Schema::Database::Calendar);

    ADOTable1 = table("ADOTable1", dates, "dates");
    // A selection of the table that ADOTable1 shows whole, in order of data. Flags 0, 1, 2, 3, 5
    // and everything from 100 up pass; 4, 6 to 99 and NULL do not, so a row with flag 50 appears
    // only in ADOTable1.
    primeti = query("primeti", dates,
                    "select * from dates where (flag=5)or(flag=1)or(flag=0)or(flag=3)or "
                    "(flag>=100)or(flag=2) order by data");
    sour = table("sour", dates, "sour");
    // A subset of sour: its rows with flag 2 appear in both datasets.
    znak = query("znak", dates, "select * from sour where flag=2");
    m_order = {ADOTable1, primeti, sour, znak};

    DataDates = source("DataDates", ADOTable1);
    Sourcesour = source("Sourcesour", sour);
    DataSource1 = source("DataSource1", znak);
}

} // namespace Kovri
