// What every record dialog shares: the mode's captions, the form cleared or
// filled on each show, and the save button that closes only once saved.
#include "catalogues/recorddialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

using namespace Kovri;

namespace {

// A dialog over one text "record", counting the hooks it is asked for.
class TextDialog : public RecordDialog
{
public:
    // The two captions reach the base class in the order add, edit; formOnShow checks them as
    // window titles.
    TextDialog()
        : RecordDialog(nullptr, QStringLiteral("Добавить запись"),
                       QStringLiteral("Изменить запись"))
    {
        auto *layout = new QVBoxLayout(this);
        Edit1 = new QLineEdit(this);
        Edit1->setObjectName(QStringLiteral("Edit1"));
        layout->addWidget(Edit1);
        addSaveButton(layout);
    }

    QLineEdit *Edit1;
    QString record = QStringLiteral("запись");
    QStringList saved;
    // Makes an Edit dialog show itself as a new record: showsNewRecord() turns true while adding()
    // stays false.
    bool recordMissing = false;
    int prepared = 0;

protected:
    bool showsNewRecord() const override { return adding() || recordMissing; }
    void prepareForm() override { ++prepared; }
    void clearFields() override { Edit1->clear(); }
    void fillFields() override { Edit1->setText(record); }
    // Refuses an empty field by returning false before anything is logged, which the tests expect
    // to leave the dialog open.
    bool saveRecord() override
    {
        if (Edit1->text().isEmpty())
            return false;
        // The prefix records which mode the save ran in. Since + binds tighter than <<, prefix and
        // text go in as one entry, such as "edit запись 2".
        saved << (adding() ? QStringLiteral("append ") : QStringLiteral("edit ")) + Edit1->text();
        return true;
    }
};

} // namespace

class RecordDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void formOnShow_data()
    {
        // The mode travels as a plain int, so the enum needs no metatype registration; the test
        // casts it back.
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("missing");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("text");
        QTest::newRow("add") << int(RecordDialog::Add) << false << "Добавить запись"
                             << "Добавить" << QString();
        QTest::newRow("edit") << int(RecordDialog::Edit) << false << "Изменить запись"
                              << "Изменить"
                              << "запись";
        // Edit mode with no record must look just like Add: same title, same button, empty field.
        QTest::newRow("edit with nothing to show")
            << int(RecordDialog::Edit) << true << "Добавить запись"
            << "Добавить" << QString();
    }

    void formOnShow()
    {
        QFETCH(int, mode);
        QFETCH(bool, missing);
        QFETCH(QString, title);
        QFETCH(QString, button);
        QFETCH(QString, text);
        TextDialog d;
        // A new line edit is already empty, so without this leftover the rows expecting empty text
        // would pass even if nothing were cleared.
        d.Edit1->setText(QStringLiteral("left from before"));
        d.recordMissing = missing;
        d.setMode(RecordDialog::Mode(mode));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.windowTitle(), title);
        QCOMPARE(d.Button1->text(), button);
        QCOMPARE(d.Edit1->text(), text);
        QCOMPARE(d.prepared, 1);
        // Every show reads the mode afresh.
        d.hide();
        // Flips the mode on the same dialog, so a caption kept from the first show would fail
        // below. recordMissing is reset too, so that only the mode decides.
        d.setMode(mode == RecordDialog::Add ? RecordDialog::Edit : RecordDialog::Add);
        d.recordMissing = false;
        d.show();
        // Counts one prepareForm() call per show. Nothing waits here, so the hooks have to run
        // within show() itself.
        QCOMPARE(d.prepared, 2);
        QCOMPARE(d.Button1->text(), mode == RecordDialog::Add ? QStringLiteral("Изменить")
                                                              : QStringLiteral("Добавить"));
    }

    void enterOnTheButtonSavesAndCloses_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("saved");
        QTest::addColumn<bool>("closed");
        QTest::newRow("add") << int(RecordDialog::Add) << "new" << QStringList{"append new"}
                             << true;
        // The leading space matters: " 2" typed after the filled "запись" gives "запись 2".
        QTest::newRow("edit") << int(RecordDialog::Edit) << " 2" << QStringList{"edit запись 2"}
                              << true;
        QTest::newRow("nothing to save stays open")
            << int(RecordDialog::Add) << QString() << QStringList() << false;
    }

    void enterOnTheButtonSavesAndCloses()
    {
        QFETCH(int, mode);
        QFETCH(QString, typed);
        QFETCH(QStringList, saved);
        QFETCH(bool, closed);
        TextDialog d;
        d.setMode(RecordDialog::Mode(mode));
        QSignalSpy accepted(&d, &QDialog::accepted);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.Edit1->setFocus();
        // Puts the cursor after the filled text with nothing selected, so typing appends to the
        // record instead of replacing it.
        d.Edit1->end(false);
        QTest::keyClicks(d.Edit1, typed);
        d.Button1->setFocus();
        // The key goes to the button, not the field, so Enter has to work on the button itself.
        QTest::keyClick(d.Button1, Qt::Key_Return);
        QCOMPARE(d.saved, saved);
        QCOMPARE(accepted.count(), closed ? 1 : 0);
        QCOMPARE(d.isVisible(), !closed);
    }
};

QTEST_MAIN(RecordDialogTest)

#include "tst_recorddialog.moc"
