/*
 * Drives combo boxes that hold a key behind the shown text, one kind filled from a dataset and the
 * other from a fixed list of captions. The dataset tests open a database file of their own, attach
 * one of its tables with setListSource, and then change the key, the records or the keyboard
 * input. What they compare is the text, the key and the number of keyValueChanged signals, as
 * these must agree. Signal spies are created after the starting state is set, so that they count
 * only the step being tested. A lookup box starts on an empty entry at index 0, a fixed list has
 * no such entry and starts at -1.
 */
#include "controls/keyedcombobox.h"
#include "tests/controls/gridfixtures.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QtTest>

using namespace Kovri;

class TestKeyedComboBox : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_files = 0;

    // The counter goes up before it is used, giving k1.ktch, k2.ktch and so on in one folder
    // shared by the whole class. Records changed or removed by one test therefore cannot reach
    // another.
    QString freshKitchen()
    {
        return Fixture::kitchen(m_dir.filePath(QStringLiteral("k%1.ktch").arg(++m_files)));
    }
    static QStringList texts(const QComboBox &box)
    {
        QStringList out;
        for (int i = 0; i < box.count(); ++i)
            out << box.itemText(i);
        return out;
    }

private slots:
    void lookupSetsAndReadsTheKey_data()
    {
        QTest::addColumn<QVariant>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("keyInt");
        // The same record must be found whether the key comes as whole number, text or fraction,
        // since a QVariant may carry it in different types.
        QTest::newRow("whole number") << QVariant(2) << "Вторые блюда" << 2;
        QTest::newRow("the same key as text") << QVariant(QStringLiteral("1")) << "Супы" << 1;
        QTest::newRow("as a fraction") << QVariant(2.0) << "Вторые блюда" << 2;
        // This row and the next two end alike: the empty entry is chosen, keyInt() gives -1 and
        // keyValue() is null.
        QTest::newRow("-1 empties") << QVariant(-1) << "" << -1;
        QTest::newRow("null empties") << QVariant() << "" << -1;
        QTest::newRow("a key not listed") << QVariant(9) << "" << -1;
    }
    void lookupSetsAndReadsTheKey()
    {
        QFETCH(QVariant, key);
        QFETCH(QString, text);
        QFETCH(int, keyInt);
        GridFixture::Kitchen k(freshKitchen());
        LookupComboBox box;
        box.setListSource(&k.tipbluda, QStringLiteral("naz"), QStringLiteral("tipbluda"));
        // The two records follow the empty entry, so a record's index in the box is one above its
        // place in the table.
        QCOMPARE(texts(box), QStringList({"", "Супы", "Вторые блюда"}));
        QCOMPARE(box.currentIndex(), 0); // starts on the empty choice
        QVERIFY(box.keyValue().isNull());
        // Starts from key 1 so that the rows that empty the box make a real change.
        box.setKeyValue(1);
        QSignalSpy changed(&box, &KeyedComboBox::keyValueChanged);
        box.setKeyValue(key);
        QCOMPARE(box.currentText(), text);
        QCOMPARE(box.keyInt(), keyInt);
        QCOMPARE(box.keyValue().isNull(), keyInt < 0);
        // Going from 1 to 2, or from 1 to empty, is announced once. The row with the text "1"
        // names the key already chosen and must stay silent.
        QCOMPARE(changed.count(), keyInt == 1 ? 0 : 1);
    }

    void userChoiceIsAnnounced()
    {
        GridFixture::Kitchen k(freshKitchen());
        LookupComboBox box;
        box.setObjectName(QStringLiteral("DBLookupComboboxEh1"));
        box.setListSource(&k.str, QStringLiteral("tipkuhni"), QStringLiteral("str"));
        box.setKeyValue(1);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QSignalSpy changed(&box, &KeyedComboBox::keyValueChanged);
        // Moves from key 1 to the next record. As the spy was made after setKeyValue, the count of
        // 1 belongs to this key press alone.
        QTest::keyClick(&box, Qt::Key_Down);
        QCOMPARE(box.currentText(), QStringLiteral("Грузинская"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(0).toInt(), 2);
        QCOMPARE(box.keyValue().toInt(), 2);
    }

    // A choice can be dropped again: the empty first entry, or Delete or
    // Backspace on the box; the fixed lists have no empty entry.
    void userEmptiesTheChoice_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Delete") << int(Qt::Key_Delete);
        QTest::newRow("Backspace") << int(Qt::Key_Backspace);
        QTest::newRow("Up to the empty entry") << int(Qt::Key_Up);
    }
    void userEmptiesTheChoice()
    {
        QFETCH(int, key);
        GridFixture::Kitchen k(freshKitchen());
        LookupComboBox box;
        box.setObjectName(QStringLiteral("DBLookupComboboxEh2"));
        box.setListSource(&k.str, QStringLiteral("tipkuhni"), QStringLiteral("str"));
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // Steps from the empty entry to the first record, so there is a choice to drop.
        QTest::keyClick(&box, Qt::Key_Down);
        QCOMPARE(box.currentText(), QStringLiteral("Русская"));
        QCOMPARE(box.keyInt(), 1);
        QSignalSpy changed(&box, &KeyedComboBox::keyValueChanged);
        // For the Up row this goes from index 1 back to the empty entry at 0; Delete and Backspace
        // must lead to the same state.
        QTest::keyClick(&box, Qt::Key(key));
        QCOMPARE(box.currentText(), QString());
        QVERIFY(box.keyValue().isNull());
        QCOMPARE(box.keyInt(), -1);
        QCOMPARE(changed.count(), 1);
        // An emptied choice is announced with a null key, not with the -1 that keyInt() gives.
        QVERIFY(changed.first().at(0).isNull());

        FixedListComboBox months;
        months.setEntries({"Январь", "Февраль"}, {1, 2});
        QCOMPARE(months.count(), 2);
        QVERIFY(!months.hasEmptyChoice());
    }

    void followsTheListDataset()
    {
        GridFixture::Kitchen k(freshKitchen());
        LookupComboBox box;
        box.setListSource(&k.str, QStringLiteral("tipkuhni"), QStringLiteral("str"));
        box.setKeyValue(2);
        QSignalSpy changed(&box, &KeyedComboBox::keyValueChanged);

        // The box is not called at all from here on: posting the record has to be enough for it to
        // rebuild its list. The rebuild must keep key 2 and raise no signal, as the choice did not
        // change.
        k.str.append();
        k.str.setValue(QStringLiteral("tipkuhni"), QStringLiteral("Французская"));
        k.str.post();
        QCOMPARE(texts(box),
                 QStringList({"", "Русская", "Грузинская", "Итальянская", "Французская"}));
        QCOMPARE(box.keyInt(), 2); // the choice stays
        QCOMPARE(changed.count(), 0);

        // Record numbers count from 1, so 2 is the chosen record. Its text changes while its key
        // stays, and the shown text has to follow.
        k.str.setRecNo(2);
        k.str.edit();
        k.str.setValue(QStringLiteral("tipkuhni"), QStringLiteral("Грузинская кухня"));
        k.str.post();
        QCOMPARE(box.currentText(), QStringLiteral("Грузинская кухня"));

        k.str.remove(); // the chosen record goes: the box is empty
        // Five entries less the removed one: the empty entry and three records.
        QCOMPARE(box.count(), 4);
        QCOMPARE(box.currentIndex(), 0);
        QCOMPARE(box.currentText(), QString());
        // Still the only signal since the spy was made, so neither the added record nor the
        // renamed one was announced.
        QCOMPARE(changed.count(), 1);
        QVERIFY(changed.last().at(0).isNull());

        // Closing the dataset takes the records away but keeps the empty entry.
        k.str.close();
        QCOMPARE(texts(box), QStringList{""});
    }

    // A long list opens at a height of some lines, scrolled, and the first
    // letters typed go to their entry, the list open or closed.
    void longListOpensScrolledWithTypeAhead()
    {
        FixedListComboBox box;
        QStringList names;
        for (int i = 0; i < 137; ++i)
            names << QStringLiteral("Ингредиент %1").arg(i, 3, 10, QLatin1Char('0'));
        // Both special names begin with the same letter, and this one comes first. The search must
        // use the later letters too in order to reach row 120.
        names[100] = QStringLiteral("Морковь");
        names[120] = QStringLiteral("Мука");
        box.setEntries(names);
        box.resize(200, box.sizeHint().height());
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        box.setFocus();
        box.showPopup();
        QWidget *popup = box.view()->window();
        QTRY_VERIFY(popup->isVisible());
        // The height of a line is measured from the view, as it depends on font and style. The
        // limits below allow two lines either way for the frame and rounding.
        const int line = box.view()->sizeHintForRow(0);
        QVERIFY(popup->height() <= (KeyedComboBox::visibleLines + 2) * line);
        QVERIFY(popup->height() >= (KeyedComboBox::visibleLines - 2) * line);
        QVERIFY(box.view()->verticalScrollBar()->isVisible());
        // Key by key, as QTest has no keys for Cyrillic letters.
        auto type = [](QWidget *w, const QString &text) {
            // The letters are sent without a pause, so they fall within the keyboard input
            // interval and add up to one search text.
            for (const QChar ch : text)
                QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        };
        type(box.view(), QStringLiteral("Мук"));
        QCOMPARE(box.view()->currentIndex().row(), 120);
        QTest::keyClick(box.view(), Qt::Key_Return);
        QTRY_VERIFY(!popup->isVisible());
        QCOMPARE(box.currentText(), QStringLiteral("Мука"));
        // Waits until the earlier search text has expired. Otherwise the next letters would be
        // added to the first three, and nothing would match.
        QTest::qWait(QApplication::keyboardInputInterval() + 50);
        // The list is closed now, so the keys go to the box itself.
        type(&box, QStringLiteral("Мор"));
        QCOMPARE(box.currentText(), QStringLiteral("Морковь"));
    }

    // A click opens the list however long the button is held, when it is
    // let go over the box itself; let go over an entry, it chooses that
    // entry. The mouse goes to the open list, as the window system sends it.
    void clickOpensTheList_data()
    {
        QTest::addColumn<bool>("slow");
        QTest::addColumn<int>("releasedOn"); // the entry, -1 for the box
        QTest::newRow("quick click") << false << -1;
        QTest::newRow("slow click") << true << -1;
        QTest::newRow("pressed, let go over an entry") << true << 2;
    }

    void clickOpensTheList()
    {
        QFETCH(bool, slow);
        QFETCH(int, releasedOn);
        // A press longer than the double-click time is a slow one: that time
        // made short, a slow click takes milliseconds.
        QStyleHints *hints = QGuiApplication::styleHints();
        const int interval = hints->mouseDoubleClickInterval();
        hints->setMouseDoubleClickInterval(1);
        // The interval is a setting of the whole application, and a failing check leaves the slot
        // early, so a guard puts the old value back on every way out.
        const auto restore = qScopeGuard([&] { hints->setMouseDoubleClickInterval(interval); });
        FixedListComboBox box;
        box.setEntries(
            {QStringLiteral("Супы"), QStringLiteral("Вторые блюда"), QStringLiteral("Салаты")});
        box.resize(200, box.sizeHint().height());
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const QPoint middle = box.rect().center();
        const int before = box.currentIndex();
        QTest::mousePress(&box, Qt::LeftButton, {}, middle);
        QWidget *list = box.view()->window();
        QTRY_VERIFY(list->isVisible());
        // 20 ms is well over the interval of 1 ms set above, so the press counts as a long one.
        if (slow)
            QTest::qWait(20);
        if (releasedOn >= 0) {
            QWidget *entries = box.view()->viewport();
            // visualRect gives the entry's place in the coordinates of the viewport, which is why
            // the mouse events go to the viewport and not to the view.
            const QPoint at = box.view()->visualRect(box.model()->index(releasedOn, 0)).center();
            // The mouse moves onto the entry before the release, as it would in real use.
            QTest::mouseMove(entries, at);
            QTest::mouseRelease(entries, Qt::LeftButton, {}, at);
            QTRY_VERIFY(!list->isVisible());
            QCOMPARE(box.currentIndex(), releasedOn);
            return;
        }
        // The middle of the box is translated through global coordinates into those of the list,
        // so the release reaches the list but lies over the box.
        QTest::mouseRelease(list, Qt::LeftButton, {}, list->mapFromGlobal(box.mapToGlobal(middle)));
        // Lets pending events run first, so that a list about to close would be seen closing.
        QCoreApplication::processEvents();
        QVERIFY(list->isVisible());
        QCOMPARE(box.currentIndex(), before); // nothing chosen yet
    }

    void fixedEntries_data()
    {
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QVariantList>("keys");
        QTest::addColumn<QVariant>("key");
        QTest::addColumn<QString>("text");
        const QStringList months{"Январь", "Февраль", "Март",     "Апрель",  "Май",    "Июнь",
                                 "Июль",   "Август",  "Сентябрь", "Октябрь", "Ноябрь", "Декабрь"};
        QVariantList monthKeys;
        for (int m = 1; m <= 12; ++m)
            monthKeys << m;
        QTest::newRow("month by number") << months << monthKeys << QVariant(5) << "Май";
        // The keys have a gap: 5 stands at index 3. A box that took the key for a position would
        // fail here.
        QTest::newRow("occurrence 'last' is 5")
            << QStringList{"1", "2", "3", "последний"} << QVariantList{1, 2, 3, 5} << QVariant(5)
            << "последний";
        // With no keys given the position serves as key, counted from 0, so 1 is the second
        // caption.
        QTest::newRow("no keys: positions") << QStringList{"До Пасхи", "После Пасхи"}
                                            << QVariantList() << QVariant(1) << "После Пасхи";
    }
    void fixedEntries()
    {
        QFETCH(QStringList, captions);
        QFETCH(QVariantList, keys);
        QFETCH(QVariant, key);
        QFETCH(QString, text);
        FixedListComboBox box;
        box.setEntries(captions, keys);
        QCOMPARE(box.count(), captions.size());
        // Filling the list chooses nothing; the caller has to make the first choice.
        QCOMPARE(box.currentIndex(), -1);
        box.setCurrentIndex(0); // the page chooses the first entry when it opens
        // The first entry gives key 0 when positions serve as keys, otherwise the first key of the
        // list.
        QCOMPARE(box.keyValue(), keys.isEmpty() ? QVariant(0) : keys.first());
        box.setKeyValue(key);
        QCOMPARE(box.currentText(), text);
        QCOMPARE(box.keyValue().toInt(), key.toInt());
    }
};

QTEST_MAIN(TestKeyedComboBox)
#include "tst_keyedcombobox.moc"
