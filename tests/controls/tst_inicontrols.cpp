/*
 * Checks the check box and the labelled edit that keep their value under a section and key of an
 * ini file. A control gets section and key when it is built, then a file name of its own or a
 * shared IniFile object, and after that LoadValue and SaveValue move the value between widget and
 * file. The tests work on real files and compare their whole bytes after a save, so that a change
 * to other content or to line ends is noticed too. A write that cannot be done has to surface as
 * IniWriteError.
 */
#include "controls/inicheckbox.h"
#include "controls/inilabelededit.h"

#include <QFile>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include "tests/data/testfiles.h"

using namespace Kovri;

class TestIniControls : public QObject
{
    Q_OBJECT

    TestFiles m_files;

    QString fileWith(const QByteArray &content) { return m_files.fileWith(content); }
    static QByteArray bytes(const QString &path) { return TestFiles::bytes(path); }

private slots:
    void checkBoxLoadsAndSaves_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QByteArray>("saved");
        // A number other than 0 loads as ticked but is stored as 1, so loading and saving can
        // change the file though the user touched nothing.
        QTest::newRow("5 loads ticked, saves 1") << QByteArray("[global]\r\nontop=5\r\n") << true
                                                 << QByteArray("[global]\r\nontop=1\r\n");
        QTest::newRow("0 loads clear") << QByteArray("[global]\r\nontop=0\r\n") << false
                                       << QByteArray("[global]\r\nontop=0\r\n");
        // A missing key is no error: the box loads clear, and the save adds the key with 0 to the
        // existing section.
        QTest::newRow("missing key loads clear and is added")
            << QByteArray("[global]\r\n") << false << QByteArray("[global]\r\nontop=0\r\n");
        QTest::newRow("text loads clear") << QByteArray("[global]\r\nontop=da\r\n") << false
                                          << QByteArray("[global]\r\nontop=0\r\n");
    }
    void checkBoxLoadsAndSaves()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, ticked);
        QFETCH(QByteArray, saved);
        const QString path = fileWith(content);
        IniCheckBox box(QStringLiteral("IniCheckBox5"), QStringLiteral("поверх всех окон"),
                        QStringLiteral("global"), QStringLiteral("ontop"), nullptr);
        box.SetIniFileName(path);
        // A control bound by file name must not report a shared object; the other case is checked
        // in sharedObjectAndCreationOrder.
        QVERIFY(!box.usesSharedFile());
        box.LoadValue();
        QCOMPARE(box.isChecked(), ticked);
        box.SaveValue();
        // The file is read right after SaveValue while the box still exists, so the save has to
        // reach the disk before it returns.
        QCOMPARE(bytes(path), saved);
    }

    void editLoadsAndSaves()
    {
        const QString path = fileWith("[sun]\r\nlat=55,75\r\n");
        IniLabeledEdit edit(QStringLiteral("IniLabeledEdit21"), QStringLiteral("Широта"),
                            QStringLiteral("sun"), QStringLiteral("lat"), nullptr);
        // The spy is attached before LoadValue so that it sees the change from empty text to
        // 55,75.
        QSignalSpy changed(&edit, &IniLabeledEdit::textChanged);
        edit.SetIniFileName(path);
        edit.LoadValue();
        QCOMPARE(edit.text(), QStringLiteral("55,75"));
        QCOMPARE(changed.count(), 1); // loading raises the ordinary change event
        edit.setText(QString());
        edit.SaveValue();
        // An empty text is stored as an empty value; the key itself stays in the file.
        QCOMPARE(bytes(path), QByteArray("[sun]\r\nlat=\r\n"));
    }

    void sharedObjectAndCreationOrder()
    {
        const QString path = fileWith("[copy]\r\ncopydir=/old\r\n");
        // Declared before the window, so it is destroyed after it, and the controls never outlive
        // the object they point to.
        IniFile shared(path);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *first =
            new IniLabeledEdit(QStringLiteral("IniLabeledEdit2"), QString(), QStringLiteral("copy"),
                               QStringLiteral("copydir"), &window);
        auto *box = new IniCheckBox(QStringLiteral("IniCheckBox3"), QString(),
                                    QStringLiteral("copy"), QStringLiteral("pack"), &window);
        auto *second =
            new IniLabeledEdit(QStringLiteral("IniLabeledEdit3"), QString(), QStringLiteral("copy"),
                               QStringLiteral("copydir"), &window);
        layout->addWidget(first);
        layout->addWidget(box);
        layout->addWidget(second);

        // The controls come back in the order they were created, with the check box between the
        // two edits. Two of them share the key copydir on purpose.
        const QList<IIniControl *> controls = iniControlsOf(&window);
        QCOMPARE(controls.size(), 3);
        QCOMPARE(controls[0]->KeyName(), QStringLiteral("copydir"));
        QCOMPARE(controls[1]->KeyName(), QStringLiteral("pack"));
        for (IIniControl *c : controls) {
            c->SetIniFile(&shared);
            c->LoadValue();
        }
        QVERIFY(first->usesSharedFile());
        QCOMPARE(first->IniFileName(), path);
        QCOMPARE(first->GetIniFile(), &shared);
        QCOMPARE(first->text(), QStringLiteral("/old"));
        QCOMPARE(second->text(), QStringLiteral("/old"));

        // The later control in creation order decides what is stored.
        first->setText(QStringLiteral("/first"));
        second->setText(QStringLiteral("/second"));
        // The first edit stores /first, then the second writes /second over the same key. Saving
        // in another order would keep the other text.
        for (IIniControl *c : controls)
            c->SaveValue();
        // A new IniFile is opened on the path, so the values come from the disk and not from the
        // shared object.
        QCOMPARE(IniFile(path).readString("copy", "copydir"), QStringLiteral("/second"));
        // The key pack was missing, so the box loaded clear and stored 0.
        QCOMPARE(IniFile(path).readString("copy", "pack"), QStringLiteral("0"));
    }

    void failedWriteRaisesWithThePath()
    {
        const QString path = fileWith("[sun]\r\nlat=1\r\n");
        // Takes away the write permission after the file was made, so that SaveValue is the step
        // that fails.
        QFile::setPermissions(path, QFileDevice::ReadOwner);
        IniLabeledEdit edit(QStringLiteral("IniLabeledEdit21"), QString(), QStringLiteral("sun"),
                            QStringLiteral("lat"), nullptr);
        edit.SetIniFileName(path);
        edit.setText(QStringLiteral("2"));
        try {
            edit.SaveValue();
            QFAIL("no error raised");
        } catch (const IniWriteError &e) {
            QCOMPARE(e.message(),
                     QStringLiteral("Не удалось записать файл настроек %1: файл только для чтения.")
                         .arg(path));
        }
        // A failed save must leave the old content whole, neither emptied nor half written.
        QCOMPARE(bytes(path), QByteArray("[sun]\r\nlat=1\r\n"));
    }

    void standaloneWithoutFileName()
    {
        // Built without section, key or file. Loading quietly falls back to the clear state,
        // though the box was ticked, while saving has to raise, as the value would otherwise be
        // lost unnoticed.
        IniCheckBox box;
        box.setChecked(true);
        box.LoadValue(); // nothing to read: the default
        QCOMPARE(box.isChecked(), false);
        QVERIFY_THROWS_EXCEPTION(IniWriteError, box.SaveValue());
    }
};

QTEST_MAIN(TestIniControls)
#include "tst_inicontrols.moc"
