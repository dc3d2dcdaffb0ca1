// The program's errors as one family, and what the command helper makes of
// each: the message as it stands, under the base Kovri::Error; a cancelled
// operation says nothing; anything else is shown by its what().

#include "controls/messages.h"
#include "controls/photobox.h"
#include "data/dberror.h"
#include "data/inifile.h"
#include "data/safefile.h"

#include <QtTest>

#include <functional>

using namespace Kovri;

// Makes the callable a meta-type, so that a data row can store it in a QVariant and QFETCH can
// take it out by exactly this type.
Q_DECLARE_METATYPE(std::function<void()>)

class TestErrors : public QObject
{
    Q_OBJECT

private slots:
    // Each row holds a callable that throws, rather than an error object, because the exception
    // has to be raised inside the slot that catches it, and there twice.
    void family_data()
    {
        QTest::addColumn<std::function<void()>>("raise");
        QTest::addColumn<QString>("kind"); // the family's branch
        QTest::addColumn<QString>("message");
        // Fixes the order raise, kind, message, which must match the addColumn calls above, since
        // the values are streamed by position.
        const auto row = [](const char *name, std::function<void()> raise, const char *kind,
                            const QString &message) {
            QTest::newRow(name) << raise << QString::fromLatin1(kind) << message;
        };
        row(
            "database",
            [] { throw DbError(QStringLiteral("Неверный пароль базы данных /д/kitchen.ktch.")); },
            "database", QStringLiteral("Неверный пароль базы данных /д/kitchen.ktch."));
        row(
            "file write",
            [] {
                throw FileWriteError(QStringLiteral("/д/notes.ini"), QStringLiteral("нет места"));
            },
            "file", QStringLiteral("Не удалось записать файл /д/notes.ini: нет места"));
        row(
            "picture file",
            [] { throw PictureFileError(QStringLiteral("Файл /д/рыба.bmp - не JPEG.")); }, "file",
            QStringLiteral("Файл /д/рыба.bmp - не JPEG."));
        row(
            "settings file",
            [] { throw IniWriteError(QStringLiteral("/д/ktch.ini"), QStringLiteral("нет места")); },
            "settings",
            QStringLiteral("Не удалось записать файл настроек /д/ktch.ini: нет места."));
    }

    void family()
    {
        QFETCH(std::function<void()>, raise);
        QFETCH(QString, kind);
        QFETCH(QString, message);
        try {
            raise();
            // Reached only when raise() returns normally; QFAIL records the failure and leaves the
            // slot.
            QFAIL("nothing thrown");
        } catch (const Error &e) {
            QCOMPARE(e.message(), message);
            QCOMPARE(QString::fromUtf8(e.what()), message);
            // The three casts together check that an error is in its own branch and outside the
            // other two. The "file" branch has two rows, FileWriteError and PictureFileError, so
            // both must derive from FileError.
            QCOMPARE(dynamic_cast<const DbError *>(&e) != nullptr, kind == "database");
            QCOMPARE(dynamic_cast<const FileError *>(&e) != nullptr, kind == "file");
            QCOMPARE(dynamic_cast<const SettingsFileError *>(&e) != nullptr, kind == "settings");
        }
        // The command helper shows the same text in the error box.
        MessageRecorder shown;
        // The callable is raised a second time, now inside the helper. The recorder has to exist
        // before this call to collect what is shown.
        runCommand(nullptr, raise);
        QCOMPARE(shown.errors(), QStringList{message});
        QCOMPARE(shown.messages(), QStringList());
    }

    void commandHelperOnOtherThrows_data()
    {
        QTest::addColumn<std::function<void()>>("raise");
        QTest::addColumn<QStringList>("errors");
        QTest::newRow("nothing") << std::function<void()>([] {}) << QStringList();
        // DbAbort expects the same empty list as the row that throws nothing.
        QTest::newRow("a cancelled operation")
            << std::function<void()>([] { throw DbAbort(); }) << QStringList();
        // The narrow literal reaches the helper as bytes from what(), so the row passes only if
        // they are decoded as UTF-8.
        QTest::newRow("a standard exception")
            << std::function<void()>([] { throw std::runtime_error("Ошибка преобразования"); })
            << QStringList{QStringLiteral("Ошибка преобразования")};
    }

    void commandHelperOnOtherThrows()
    {
        QFETCH(std::function<void()>, raise);
        QFETCH(QStringList, errors);
        MessageRecorder shown;
        // There is no try block here: an exception that left runCommand would fail the test.
        runCommand(nullptr, raise);
        QCOMPARE(shown.errors(), errors);
        QCOMPARE(shown.messages(), QStringList());
    }
};

// Runs with a QCoreApplication only, so nothing in these tests may create a widget.
QTEST_GUILESS_MAIN(TestErrors)
#include "tst_errors.moc"
