#pragma once

#include "helpfile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

namespace Kovri {

class Connection;

// Makes a program folder from the demo sources: ktch.ini, the four
// databases with their companions, the pictures and the help file. The same
// sources give the same files on every run: fixed salts, fixed insertion
// order, change stamps derived from the record's place, pictures drawn
// without clock or chance.
class DemoFolder
{
public:
    DemoFolder(const QString &sourceDir, const QString &programDir);
    // Throws std::runtime_error-derived errors with a readable message.
    void make();
    // Also writes every catalogue photo into `dir`/<group>/<number>.jpg, to
    // look at them side by side.
    void copyPicturesTo(const QString &dir);

    // The position of Moscow's entry in the sorted time-zone list, the
    // value of `chas` in the settings.
    static int moscowZoneIndex();

private:
    void writeSettings();
    void makeDatabases();
    void fillKitchen(Connection &db);
    void fillAquarium(Connection &db);
    void fillFlora(Connection &db);
    void fillCalendar(Connection &db);
    void writePictures();
    void writeHelp();
    void writeGuide(const QList<HelpFile::Link> &dictionaryPages);
    QImage guidePicture(const QString &name) const;

    QString passwordOf(const QString &key) const;
    // A source file parsed; its top level must be an array or an object.
    QJsonDocument sourceDocument(const QString &relative, bool array) const;
    // One source file: a JSON array.
    QJsonArray source(const QString &relative) const;
    // A source file holding one JSON object: the descriptions of looks.
    QJsonObject sourceObject(const QString &relative) const;
    QString programPath(const QString &relative) const;
    // The JPEG bytes of a catalogue photo, record `index` of its group.
    QByteArray photo(const QString &group, int index, const QString &name,
                     const QImage &image) const;

    QString m_source;
    QString m_program;
    QString m_picturesCopy;
};

} // namespace Kovri
