#pragma once

#include "maintenance/backupcopies.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>

// Exchange files: the export of the records entered or changed in a period
// into a small database of the same layout and password, and the import
// that merges such a file into a live database by name. The logic behind the
// settings window's tabs "выгрузка" and "загрузка", the online update and
// kovri-db, with no window: progress goes to an observer, and the caller
// decides how often its window repaints.
namespace Kovri::Exchange {

// ".ktb", ".aqb", ".flb" without the dot.
QString exchangeExtension(const Backup::Database &db);
// The export's full working copy: "ktchb", "aquab", "florab".
QString workingExtension(const Backup::Database &db);
// The import copy under the program folder: "db/~temp.ktch", ...
QString importCopy(const Backup::Database &db);
// The file dialogs' filter: "База данных |*.ktb".
QString fileFilter(const Backup::Database &db);
// The import's open dialog lists the exchange files and their archives:
// "База данных |*.ktb *.zip".
QString openFilter(const Backup::Database &db);
// The export's save dialog says what will be written: the archive
// ("База данных в архиве .zip |*.zip") when it will be packed, else
// fileFilter().
QString saveFilter(const Backup::Database &db, bool packed);

// What a long run tells as it goes. Every member may be empty.
struct Observer
{
    std::function<void(const QString &)> stage;              // Label10, Label23
    std::function<void(int done, int total)> progress;       // ProgressBar1, ProgressBar2
    std::function<void(const QString &)> recordName;         // Label24: the record being read
    std::function<void(const QString &)> partName;           // Label25: its ingredient
    std::function<void(int index, const QString &)> counter; // Label29 + index, 0 to 5
    // Once per record and per composition row: the window lets its
    // pending events run here (as often as it likes).
    std::function<void()> idle;
};

struct ExportRequest
{
    const Backup::Database *database = nullptr;
    QString liveFile; // the live database file
    QString password;
    // X: the path exactly as chosen; the exchange file is X + ".ktb" (and so
    // on), the working copy X + ".ktchb", the archive X + ".zip".
    QString target;
    QDate from, to;
    // Recipes only: the restriction of the two check boxes, with the keys of
    // the chosen cuisine and dish type (null when nothing is chosen). A key
    // is ignored while its box is off.
    bool byCuisine = false;
    bool byDish = false;
    QVariant cuisineKey, dishKey;
    // The archiver packs X + ".zip"; no runner, no packing.
    QString archiverFolder;
    Backup::Runner runner;
};

struct ExportResult
{
    bool ok = false;
    QString error;        // why the export stopped, the file named
    QString exchangeFile; // X + ".ktb" when it is still there (not packed)
    QString packedFile;   // X + ".zip" when the archiver wrote it
};

// The export of one database in its stages: the working copy of the
// live file (a consistent copy, even while the program writes to it), the
// one saved query of the period, for the recipes the purge of ingredients
// that no remaining composition row uses, the compaction into the exchange
// file, the working copy removed, the packing. A failing saved query stops
// with the working copy left for a look; a failing compaction leaves no
// exchange file and removes the working copy. A packing that fails or writes
// an archive without the exchange file (Backup::packChecked) ends with ok
// false, the reason, and the exchange file unpacked; an older archive stays.
ExportResult exportPeriod(const ExportRequest &request, const Observer &observer = {});

struct ImportRequest
{
    const Backup::Database *database = nullptr;
    QString liveFile; // the live database file
    QString password; // of the live database and of the exchange file
    QString source;   // the exchange file
    QString copy;     // the import copy (program folder + importCopy())
    bool rename = false;
    // A source that is no database is taken for an archive of one exchange
    // file, as "Выгрузить" packs it: checked (archivecheck.h, the limit from
    // the live file or copy/unpackmb), unpacked by the archiver into a
    // temporary folder beside the import copy, and that file imported.
    QString archiverFolder;
    Backup::Runner runner;
    qint64 unpackLimitMb = 0;
    QDate today = QDate::currentDate();
};

// What an import takes of one field: a text column of a declared size its
// size in characters, a long text memoLimit characters, a picture
// pictureLimit bytes. A record with a larger field is left out, with a note.
inline constexpr qint64 memoLimit = 1 << 20;
inline constexpr qint64 pictureLimit = 32 << 20;

struct ImportResult
{
    bool ok = false;
    QString error; // with the record where the import stopped
    // The records left out for a field over its limit, one line each, the
    // record named.
    QStringList refused;
    // The counters of added records in label order (Label29 ...); unused
    // ones have an empty caption.
    std::array<int, 6> counts{};
    std::array<QString, 6> captions;
    int processed = 0; // records of the file walked, skipped ones included
    int total = 0;
    bool anyAdded() const;
    QString counterText(int index) const; // "Рецептов - 3"
    // The records left out, as a message of a few lines; empty when none.
    QString refusedText() const;
};

// The counters' captions of a database in label order; empty for unused.
std::array<QString, 6> counterCaptions(const Backup::Database &db);

// Merges the exchange file into the live database. Records match by name
// (as the database compares: without regard to case, Cyrillic included);
// a record whose name exists is skipped, or added with "_Копия" when
// renaming; every reference is carried by name and created when missing;
// texts and pictures arrive as they are; every added record is stamped
// `today`. Each record goes in whole or not at all (a recipe with its
// composition rows, a houseplant with its photos), and the import as a
// whole in one transaction, so that a killed import leaves nothing of it.
// A record with a field over the limits is left out and noted in `refused`;
// another error stops the import at that record, and the records before it
// stay.
ImportResult importFile(const ImportRequest &request, const Observer &observer = {});

} // namespace Kovri::Exchange
