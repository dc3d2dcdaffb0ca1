#pragma once

#include "data/connection.h"
#include "data/dataset.h"
#include "data/searchindex.h"

#include <QObject>
#include <QPointer>

namespace Kovri {

// The name through which pages and lookups follow a dataset.
class DataSource : public QObject
{
    Q_OBJECT
public:
    DataSource(const QString &name, Dataset *dataset, QObject *parent)
        : QObject(parent), m_dataset(dataset)
    {
        setObjectName(name);
    }
    Dataset *dataset() const { return m_dataset; }

private:
    QPointer<Dataset> m_dataset;
};

// Runs one saved query of the database file by name, with named parameters.
class SavedQuery : public QObject
{
    Q_OBJECT
public:
    SavedQuery(const QString &name, Connection *connection, const QString &procedure,
               QObject *parent)
        : QObject(parent), m_connection(connection), m_procedure(procedure)
    {
        setObjectName(name);
    }
    QString procedureName() const { return m_procedure; }
    void setParam(const QString &name, const QVariant &value) { m_params.insert(name, value); }
    QVariant param(const QString &name) const { return m_params.value(name); }
    void exec();

private:
    QPointer<Connection> m_connection;
    QString m_procedure;
    QVariantMap m_params;
};

// Common to the four modules: the main connection, the datasets in their
// opening order, and the file beside the program.
class DataModuleBase : public QObject
{
    Q_OBJECT
public:
    Connection *mainConnection() const { return m_main; }
    QString relativeFileName() const { return m_relativeFile; }
    // Opens the connection on programFolder + the file, then the datasets in
    // order. Throws DbError; whatever opened before the failure stays open.
    // Throws DbError naming the first table or column of its layout that
    // the file lacks; the connection is then closed again.
    void open(const QString &programFolder);
    // Opens the main connection alone and adds the tables of the layout that
    // an older file lacks (Schema::completeLayout); for reconnecting after
    // work on the file, before its datasets open again.
    void openConnection();
    // Closes the datasets and the connection (restore and compaction).
    void close();
    bool isOpen() const { return m_main && m_main->isOpen(); }
    const QList<Dataset *> &openingOrder() const { return m_order; }
    void setPassword(const QString &password);
    // Runs before an opening adds the indexes a file of an older version
    // lacks (Schema::completeIndexes), so that a screen can say why it waits.
    std::function<void()> beforeIndexing;
    // Runs before an opening indexes records for the search (all of them in
    // a file that had no search index yet).
    std::function<void()> beforeSearchIndexing;
    // The search index of the open file; null while closed, or when the
    // index could not be made (the search then leaves the file out).
    SearchIndex *searchIndex() const { return m_search.get(); }

protected:
    DataModuleBase(const QString &name, const QString &relativeFile, QObject *parent);
    Connection *connection(const QString &name);
    Dataset *query(const QString &name, Connection *c, const QString &sql);
    Dataset *table(const QString &name, Connection *c, const QString &table,
                   const QString &columns = QString());
    DataSource *source(const QString &name, Dataset *d);
    SavedQuery *savedQuery(const QString &name, Connection *c, const QString &procedure);
    // Throws DbError naming the first table or column of the layout that
    // the file lacks; the tables in `leaveOut` are not asked for.
    void checkLayout(const QStringList &leaveOut = {});

    // The tables and columns the file must have are those of this layout
    // (a Schema::Database); -1 checks none.
    int m_layout = -1;
    Connection *m_main = nullptr;
    QList<Connection *> m_companions;
    std::unique_ptr<SearchIndex> m_search;
    QList<Dataset *> m_order;
    QString m_relativeFile;
};

// The recipes database, db/kitchen.ktch.
class RecipesModule : public DataModuleBase
{
    Q_OBJECT
public:
    static constexpr const char *fileName = "db/kitchen.ktch";
    explicit RecipesModule(QObject *parent = nullptr);

    Connection *kitchen, *save;
    Dataset *tipkuh, *tipblud, *tipingr, *ingr, *izm, *sost, *Qpic, *pics, *recept;
    // Grams in one unit, for one ingredient or for all (Schema::addedTables);
    // lookups `ism` (unit name) and `ing` (ingredient name).
    Dataset *vesizm;
    // Protein, fat and carbohydrates per 100 g, one row an ingredient
    // (Schema::addedTables); `ingr` shows them as lookups `belki`, `zhiry`
    // and `ugl`.
    Dataset *bzhu;
    Dataset *receptF, *tipkuhF, *tipbludF, *izmF, *ingrF, *tipingrF;
    Dataset *receptZagr, *sostZagr, *ingrZagr, *izmZagr, *tipkuhZagr, *tipbludZagr, *tipingrZagr,
        *SaveIngr, *SaveSostav;
    SavedQuery *z2, *del2, *del3, *del4;
    DataSource *Datarecept, *DataSost, *DataIngr, *DataIzm, *DataKuh, *DataBlud, *DataTipingr,
        *DataQpic, *reeptza, *sostza, *ingrza, *DataVesizm;
};

// The aquarium database, db/all.mdb.
class AquariumModule : public DataModuleBase
{
    Q_OBJECT
public:
    static constexpr const char *fileName = "db/all.mdb";
    explicit AquariumModule(QObject *parent = nullptr);

    Connection *all, *Zagr;
    Dataset *a, *sem, *pitanie, *Semrast, *rast, *Bol;
    Dataset *a_1, *rast_1, *sem_1, *pitanie_1, *bol_1;
    Dataset *a_zagr, *rast_zagr, *semm, *pitanie_zagr, *bol_zagr;
    SavedQuery *dela, *delbol, *delrast;
    DataSource *Dataa, *DataSem, *DataPitanie, *DataSemrast, *DataRast, *DataBol;
};

// The houseplant database, db/flora.mdb.
class HouseplantsModule : public DataModuleBase
{
    Q_OBJECT
public:
    static constexpr const char *fileName = "db/flora.mdb";
    explicit HouseplantsModule(QObject *parent = nullptr);

    Connection *ADO, *zagr;
    Dataset *flora, *sem, *pic;
    Dataset *flora_zagr1, *sem_zagr1;
    Dataset *flora_zagr, *pic_zagr, *sem_zagr;
    SavedQuery *delflora;
    DataSource *DataFlora, *DataSem, *DataPic, *data_flora_zagr, *Dataflora_zagr1;
};

// The calendar database, db/date.mdb; it has no password.
class CalendarModule : public DataModuleBase
{
    Q_OBJECT
public:
    static constexpr const char *fileName = "db/date.mdb";
    explicit CalendarModule(QObject *parent = nullptr);

    Connection *dates;
    Dataset *ADOTable1, *primeti, *sour, *znak;
    DataSource *DataDates, *Sourcesour, *DataSource1;
};

} // namespace Kovri
