// The day's reminders on the desktop: a notification a kind through the
// notification service of a session bus of the test's own, its default
// action opening the kind's page; without the service, the program's own
// window "Напоминания".

#include "catalogues/remindernotifier.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace Kovri;
using namespace Kovri::Care;

Q_DECLARE_METATYPE(Kovri::Care::DueKind)

// A notification service as a desktop runs one, recording what it is sent.
class FakeNotifications : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Sent
    {
        QString summary;
        QString body;
        QStringList actions;
    };
    QList<Sent> sent;

public slots:
    uint Notify(const QString &, uint, const QString &, const QString &summary, const QString &body,
                const QStringList &actions, const QVariantMap &, int)
    {
        sent.append({summary, body, actions});
        return uint(100 + sent.size());
    }
    QStringList GetCapabilities() { return {QStringLiteral("body"), QStringLiteral("actions")}; }
};

class TestReminderNotifier : public QObject
{
    Q_OBJECT

    QProcess m_bus;
    QString m_address;
    QTemporaryDir m_dir;

    static QVector<DueItem> items()
    {
        return {{DueKind::Plants, QStringLiteral("poliv:1"),
                 QStringLiteral("Полить «Фикус»: просрочено на 2 дня"), true},
                {DueKind::Birthdays, QStringLiteral("dni:4:2027"),
                 QStringLiteral("завтра: Бабушка (80 годовщина)"), false},
                {DueKind::Plants, QStringLiteral("poliv:2"),
                 QStringLiteral("Полить «Алоэ»: сегодня"), false}};
    }

private slots:
    // A session bus of the test's own, so that no desktop's service answers,
    // and with no folder of services, so that none installed on the machine
    // (a notification daemon's) is started by the bus.
    void initTestCase()
    {
        QFile config(m_dir.filePath(QStringLiteral("bus.conf")));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration "
                     "1.0//EN\" \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                     "<busconfig><type>session</type><listen>unix:tmpdir=" +
                     m_dir.path().toUtf8() +
                     "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                     "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                     "<allow own=\"*\"/></policy></busconfig>\n");
        config.close();
        m_bus.start(QStringLiteral("dbus-daemon"),
                    {QStringLiteral("--config-file=") + config.fileName(),
                     QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        QVERIFY2(m_bus.waitForStarted(), "dbus-daemon is needed (scripts/setup.sh installs it)");
        QTRY_VERIFY(m_bus.canReadLine());
        m_address = QString::fromUtf8(m_bus.readLine()).trimmed();
        QVERIFY(!m_address.isEmpty());
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toUtf8());
        QVERIFY2(QDBusConnection::sessionBus().isConnected(),
                 qPrintable(m_address + QLatin1Char(' ') +
                            QDBusConnection::sessionBus().lastError().message()));
    }

    void cleanupTestCase()
    {
        m_bus.terminate();
        m_bus.waitForFinished();
    }

    // No service on the bus: the program's own window lists the reminders
    // under their kinds; Enter on a line opens its page.
    void noServiceOwnWindow()
    {
        QWidget main;
        ReminderNotifier notifier(&main);
        QVERIFY(!notifier.serviceAvailable());
        QSignalSpy open(&notifier, &ReminderNotifier::openRequested);
        notifier.show(items());
        RemindersWindow *w = notifier.window();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->objectName(), QStringLiteral("RemindersWindow"));
        QListWidget *list = w->ReminderList;
        QCOMPARE(list->count(), 5);
        QCOMPARE(list->item(0)->text(), QStringLiteral("Мои растения: пора ухаживать"));
        QCOMPARE(list->item(1)->text().trimmed(),
                 QStringLiteral("Полить «Фикус»: просрочено на 2 дня"));
        QCOMPARE(list->item(1)->foreground().color(), QColor(200, 0, 0));
        QCOMPARE(list->item(3)->text(), QStringLiteral("Дни рождения и годовщины"));
        list->setFocus();
        list->setCurrentRow(4);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(open.size(), 1);
        QCOMPARE(open[0][0].value<DueKind>(), DueKind::Birthdays);
        w->OpenButton->setFocus();
        list->setCurrentRow(1);
        QTest::keyClick(w->OpenButton, Qt::Key_Return);
        QCOMPARE(open.size(), 2);
        QCOMPARE(open[1][0].value<DueKind>(), DueKind::Plants);
        w->close();
    }

    // The service there: one notification a kind, each line of the kind in
    // its body; the service's default action opens the kind's page.
    void desktopNotification()
    {
        FakeNotifications fake;
        QDBusConnection service = QDBusConnection::connectToBus(m_address, QStringLiteral("fake"));
        QVERIFY(service.isConnected());
        QVERIFY(service.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &fake,
                                       QDBusConnection::ExportAllSlots));
        QVERIFY(service.registerService(QStringLiteral("org.freedesktop.Notifications")));

        QWidget main;
        ReminderNotifier notifier(&main);
        QVERIFY(notifier.serviceAvailable());
        QSignalSpy notified(&notifier, &ReminderNotifier::notified);
        QSignalSpy open(&notifier, &ReminderNotifier::openRequested);
        notifier.show(items());
        QTRY_COMPARE(notified.size(), 2);
        QVERIFY(!notifier.window());
        QCOMPARE(fake.sent.size(), 2);
        QCOMPARE(fake.sent[0].summary, QStringLiteral("Мои растения: пора ухаживать"));
        QCOMPARE(fake.sent[0].body, QStringLiteral("Полить «Фикус»: просрочено на 2 дня\nПолить "
                                                   "«Алоэ»: сегодня"));
        QCOMPARE(fake.sent[0].actions,
                 (QStringList{QStringLiteral("default"), QStringLiteral("Открыть")}));
        QCOMPARE(fake.sent[1].summary, QStringLiteral("Дни рождения и годовщины"));

        // The user clicks the birthdays' notification.
        QDBusMessage clicked = QDBusMessage::createSignal(
            QStringLiteral("/org/freedesktop/Notifications"),
            QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("ActionInvoked"));
        clicked << uint(102) << QStringLiteral("default");
        QVERIFY(service.send(clicked));
        QTRY_COMPARE(open.size(), 1);
        QCOMPARE(open[0][0].value<DueKind>(), DueKind::Birthdays);

        service.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
        QDBusConnection::disconnectFromBus(QStringLiteral("fake"));
    }
};

QTEST_MAIN(TestReminderNotifier)
#include "tst_remindernotifier.moc"
