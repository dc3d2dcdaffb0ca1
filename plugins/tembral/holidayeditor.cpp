/*
 * Builds the dialog that lists, adds and edits the rows of table dates, and turns the user's
 * inputs into the two coded fields flag and data. The constructor creates the widgets, then opens
 * the dialog's own connection and dataset and binds them to the grid. Choosing a kind reopens the
 * dataset with that kind's filter and shows the matching input panel; adding reads that panel into
 * a HolidayRecord, checks it and only then appends a row. Changing the kind, adding and closing
 * first post a pending grid edit, and stop if posting fails.
 */
#include "plugins/tembral/holidayeditor.h"

#include "calendar/eventtexts.h"

#include "controls/datasetgrid.h"
#include "controls/datasetmodel.h"
#include "controls/keyedcombobox.h"
#include "controls/messages.h"
#include "controls/windowlook.h"
#include "data/connection.h"
#include "data/dataset.h"

#include <QCloseEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QTextDocument>
#include <QVBoxLayout>

#include <stdexcept>

namespace Kovri {

namespace {

// A kind's filter is glued on behind this text, so it must end where a "where" clause can follow:
// no condition and no "order by" of its own.
const QString baseQuery = QStringLiteral("select * from dates");

// Stops "Добавить" with the text the user sees.
class InputError : public std::runtime_error
{
public:
    // toStdString gives UTF-8, the encoding in which the handlers in this file read what() back,
    // so Cyrillic text survives the trip through std::runtime_error.
    explicit InputError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// The order carries meaning: the lists pair these names by position with the keys 1 to 12, so the
// key of a month is its number in a QDate.
QStringList monthNames()
{
    return {QStringLiteral("Январь"),  QStringLiteral("Февраль"), QStringLiteral("Март"),
            QStringLiteral("Апрель"),  QStringLiteral("Май"),     QStringLiteral("Июнь"),
            QStringLiteral("Июль"),    QStringLiteral("Август"),  QStringLiteral("Сентябрь"),
            QStringLiteral("Октябрь"), QStringLiteral("Ноябрь"),  QStringLiteral("Декабрь")};
}

// Both ends are included: keysFrom(1, 12) gives twelve keys, and a first above last gives an empty
// list.
QVariantList keysFrom(int first, int last)
{
    QVariantList keys;
    for (int k = first; k <= last; ++k)
        keys << k;
    return keys;
}

// Items and keys are matched by position, so both lists need the same length and order. The first
// entry is selected at once, so that a key can be read even if the user never touches the list.
FixedListComboBox *list(const char *name, const QStringList &items, const QVariantList &keys,
                        QWidget *parent)
{
    auto *box = new FixedListComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setEntries(items, keys);
    box->setCurrentIndex(0);
    return box;
}

// The date of day, month and year as the Russian short date reads it; an
// impossible day (31 February) gives none.
QDate dateOf(int day, int month, int year, const QString &shown)
{
    // QDate takes year, month, day, the reverse of this function's parameters. The text in shown
    // is not parsed; it only goes into the message.
    const QDate date(year, month, day);
    if (!date.isValid())
        throw InputError(QStringLiteral("Даты «%1» не существует.").arg(shown));
    return date;
}

QString chooseKindHint()
{
    return QStringLiteral("Сначала выберите вид события: «Годовщина», «Повторяющийся», "
                          "«Событие от пасхи» или «Неопределенный»");
}

// Pads with zeros to a width of two: 7 becomes "07", while 12 stays as it is.
QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

// buildWindow must run before FormCreate, which binds its dataset to the grid made there.
HolidayEditor::HolidayEditor(const QString &programFolder, QWidget *owner)
    : QDialog(owner), m_programFolder(programFolder)
{
    setObjectName(QStringLiteral("Formss"));
    setWindowTitle(QStringLiteral("Редактирование праздников и дней рождения"));
    buildWindow();
    FormCreate();
}

// The child widgets are deleted by the base class, after this class's members are gone, so without
// this step the grid would outlive the dataset it points to. m_dates is declared after
// m_connection and is therefore destroyed before it.
HolidayEditor::~HolidayEditor()
{
    // The grid lets go of the dataset before it goes.
    DBGridEh1->setDataset(nullptr);
}

// Makes a hidden panel with a two-line hint on top; the caller adds the inputs below it through
// the panel's layout. Panel1 must exist already, as it becomes the parent, and the name must be
// "Panel" plus a number, because RadioButton1Click finds the panel by it.
QWidget *HolidayEditor::inputPanel(const char *name, const QString &hintFirst,
                                   const QString &hintSecond)
{
    auto *panel = new QWidget(Panel1);
    panel->setObjectName(QLatin1String(name));
    panel->setFixedWidth(150);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    auto *hint = new QPlainTextEdit(hintFirst + QLatin1Char('\n') + hintSecond, panel);
    hint->setObjectName(QLatin1String(name) + QStringLiteral("Hint"));
    hint->setEnabled(false);
    hint->setFrameShape(QFrame::NoFrame);
    hint->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    hint->document()->setDocumentMargin(1);
    hint->setFixedHeight(2 * hint->fontMetrics().lineSpacing() + 4);
    layout->addWidget(hint);
    panel->hide();
    return panel;
}

// Parents are created before their children: Panel1 before the input panels, and Panel2 before the
// radio buttons. Sharing the parent Panel2 is also what makes the four buttons exclude one
// another.
void HolidayEditor::buildWindow()
{
    resize(645, 541);
    Kovri::setWhiteSmallFace(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    DBGridEh1 = new DatasetGrid(this);
    DBGridEh1->setColumnFitting(true);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    layout->addWidget(DBGridEh1, 1);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(102);
    layout->addWidget(Panel1);
    auto *bottom = new QHBoxLayout(Panel1);
    bottom->setContentsMargins(4, 2, 4, 2);

    Panel2 = new QWidget(Panel1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto *kinds = new QVBoxLayout(Panel2);
    kinds->setContentsMargins(0, 0, 0, 0);
    kinds->setSpacing(2);
    auto radio = [this, kinds](const char *name, const QString &caption) {
        auto *button = new QRadioButton(caption, Panel2);
        button->setObjectName(QLatin1String(name));
        kinds->addWidget(button);
        // clicked comes from the user or from click(), not from setChecked(), so checking a button
        // in code neither filters the grid nor shows a panel.
        connect(button, &QRadioButton::clicked, this, [this, button] {
            Kovri::runCommand(this, [this, button] { RadioButton1Click(button); });
        });
        return button;
    };
    RadioButton1 = radio("RadioButton1", QStringLiteral("Годовщина"));
    RadioButton2 = radio("RadioButton2", QStringLiteral("Повторяющийся"));
    RadioButton3 = radio("RadioButton3", QStringLiteral("Событие от пасхи"));
    RadioButton4 = radio("RadioButton4", QStringLiteral("Неопределенный"));
    bottom->addWidget(Panel2);

    const QStringList months = monthNames();
    QStringList days;
    for (int d = 1; d <= 31; ++d)
        days << QString::number(d);

    Panel4 = inputPanel("Panel4", QStringLiteral("введите дату события "),
                        QStringLiteral("или дня рождения"));
    MaskEdit2 = new QLineEdit(Panel4);
    MaskEdit2->setObjectName(QStringLiteral("MaskEdit2"));
    // Each 9 demands a digit, and the space after the semicolon stands for a place not yet filled.
    // recordFromInputs relies on those spaces to spot an incomplete date.
    MaskEdit2->setInputMask(QStringLiteral("99.99.9999; "));
    Panel4->layout()->addWidget(MaskEdit2);

    Panel5 =
        inputPanel("Panel5", QStringLiteral("выберите месяц и день "), QStringLiteral("события"));
    DBComboBoxEh3 = list("DBComboBoxEh3", months, keysFrom(1, 12), Panel5);
    DBComboBoxEh4 = list("DBComboBoxEh4", days, keysFrom(1, 31), Panel5);
    Panel5->layout()->addWidget(DBComboBoxEh3);
    Panel5->layout()->addWidget(DBComboBoxEh4);

    Panel3 = inputPanel("Panel3", QStringLiteral("выберите день "),
                        QStringLiteral("относительно Пасхи"));
    DBComboBoxEh1 =
        list("DBComboBoxEh1", {QStringLiteral("До Пасхи"), QStringLiteral("После Пасхи")}, {1, 2},
             Panel3);
    MaskEdit1 = new QLineEdit(Panel3);
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    // Allows 0 to 999 without a sign, since the direction comes from DBComboBoxEh1. An empty field
    // passes here and is refused in recordFromInputs.
    MaskEdit1->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,3}")), MaskEdit1));
    Panel3->layout()->addWidget(DBComboBoxEh1);
    Panel3->layout()->addWidget(MaskEdit1);

    Panel6 =
        inputPanel("Panel6", QStringLiteral("выберите месяц и день "), QStringLiteral("события"));
    DBComboBoxEh2 = list("DBComboBoxEh2", months, keysFrom(1, 12), Panel6);
    // The key ends up as the day of the stored date, and "последний" has the key 5, not 4.
    DBComboBoxEh5 = list("DBComboBoxEh5",
                         {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                          QStringLiteral("последний")},
                         {1, 2, 3, 5}, Panel6);
    DBComboBoxEh6 =
        list("DBComboBoxEh6",
             {QStringLiteral("понедельник"), QStringLiteral("вторник"), QStringLiteral("среда"),
              QStringLiteral("четверг"), QStringLiteral("пятница"), QStringLiteral("суббота"),
              QStringLiteral("воскресенье")},
             keysFrom(1, 7), Panel6);
    // The hint memo and three lists share the panel's height.
    Panel6->layout()->setSpacing(1);
    Panel6->layout()->setContentsMargins(1, 0, 1, 0);
    for (QWidget *box : {DBComboBoxEh2, DBComboBoxEh5, DBComboBoxEh6})
        box->setFixedHeight(qMin(box->sizeHint().height(), 21));
    Panel6->layout()->addWidget(DBComboBoxEh2);
    Panel6->layout()->addWidget(DBComboBoxEh5);
    Panel6->layout()->addWidget(DBComboBoxEh6);

    // The four panels share one row of the layout. Hidden widgets take no room there, so the panel
    // of the chosen kind stands beside the buttons and the memo gets the remaining width.
    for (QWidget *panel : {Panel4, Panel5, Panel3, Panel6})
        bottom->addWidget(panel);

    Memo1 = new QPlainTextEdit(Panel1);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    bottom->addWidget(Memo1, 1);

    Button1 = new QPushButton(QStringLiteral("Добавить"), Panel1);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAutoDefault(false);
    // In sight from the start, so that the user sees what comes once a kind
    // is chosen.
    Button1->setEnabled(false);
    Button1->setToolTip(chooseKindHint());
    connect(Button1, &QPushButton::clicked, this,
            [this] { Kovri::runCommand(this, [this] { Button1Click(); }); });
    bottom->addWidget(Button1, 0, Qt::AlignBottom);

    // The date and the code read as the kind means them: a yearly date has no
    // year, a weekday rule and a day from Easter are put in words.
    DbGridColumn day(QStringLiteral("data"), QStringLiteral("Дата"), 150);
    // A row without a date, as the Easter kind stores it, is passed on as nullopt, so that the
    // text can come from the flag alone.
    day.shownText = [](const DatasetModel &model, int row) {
        const QVariant data = model.valueAt(row, QStringLiteral("data"));
        return Calendar::eventDayText(model.valueAt(row, QStringLiteral("flag")).toInt(),
                                      data.isNull() ? std::nullopt
                                                    : std::optional<QDate>(data.toDate()));
    };
    DbGridColumn kind(QStringLiteral("flag"), QStringLiteral("Тип события"), 110);
    kind.aligned(Qt::AlignLeft | Qt::AlignVCenter);
    // An empty flag is caught first because toInt() would turn it into 0, the code of an
    // anniversary.
    kind.shownText = [](const DatasetModel &model, int row) {
        const QVariant flag = model.valueAt(row, QStringLiteral("flag"));
        return flag.isNull() ? QString() : Calendar::eventKindName(flag.toInt());
    };
    DBGridEh1->setColumns({day, {QStringLiteral("opis"), QStringLiteral("Описание"), 355}, kind});

    // Centred on the window that owns it.
    if (QWidget *owner = parentWidget()) {
        // Uses the size set at the top of buildWindow: at 645 by 541 the corner lies 322 left of
        // and 270 above the owner's centre.
        const QPoint centre = owner->frameGeometry().center();
        move(centre - QPoint(width() / 2, height() / 2));
    }
}

void HolidayEditor::FormCreate()
{
    // A connection of its own, beside the program's, on the same file; the
    // database has no password.
    m_connection = std::make_unique<Connection>(QStringLiteral("ADOConnection1"));
    // The folder and the relative path are simply joined, hence the rule that m_programFolder ends
    // with "/".
    m_connection->setFileName(m_programFolder + QStringLiteral("db/date.mdb"));
    m_dates = std::make_unique<Dataset>(QStringLiteral("ADOQuery1"), m_connection.get());
    m_dates->setSql(baseQuery);
    DBGridEh1->setDataset(m_dates.get());
    // The connection has to open before the dataset that reads through it. If either fails, the
    // exception ends here and the constructor still completes, so later code has to check whether
    // they are open.
    try {
        m_connection->open();
        m_dates->open();
    } catch (const std::exception &e) {
        // Reported; the window opens without records.
        Kovri::showError(this, QString::fromUtf8(e.what()));
    }
}

// Posts the pending edit before the dataset is closed for the new query. If that fails, the old
// query and panel stay, so the row that was refused is still there to correct.
void HolidayEditor::RadioButton1Click(QRadioButton *chosen)
{
    Button1->setEnabled(true);
    Button1->setToolTip(QString());
    if (!finishPendingEdit())
        return;
    struct Kind
    {
        QRadioButton *button;
        const char *filter;
        int panel;
    };
    // Ties each button to its filter and to the number in its panel's name. RadioButton3, for
    // example, yields "select * from dates where flag>100" and shows Panel3. The filters must
    // agree with the flags that recordFromInputs assigns, or a new record would vanish from its
    // own list.
    const Kind kinds[] = {{RadioButton1, " where flag=0", 4},
                          {RadioButton2, " where flag in (1,5)", 5},
                          {RadioButton3, " where flag>100", 3},
                          {RadioButton4, " where flag=2", 6}};
    m_dates->close();
    QString sql = baseQuery;
    for (const Kind &kind : kinds) {
        // Looks the panel up by object name and uses the result unchecked, so renaming a panel in
        // buildWindow means changing this table too.
        QWidget *panel = Panel1->findChild<QWidget *>(QStringLiteral("Panel%1").arg(kind.panel));
        if (kind.button == chosen)
            sql += QLatin1String(kind.filter);
        panel->setVisible(kind.button == chosen);
    }
    m_dates->setSql(sql);
    // Without a connection the panels still switch, but the dataset stays closed.
    if (m_connection->isOpen())
        m_dates->open();
}

// Reads only the panel of the checked button and changes nothing, so throwing at any point leaves
// the table and the inputs as they were.
HolidayRecord HolidayEditor::recordFromInputs() const
{
    HolidayRecord record;
    record.opis = Memo1->toPlainText();
    if (record.opis.size() > descriptionLimit)
        throw InputError(QStringLiteral("Описание длиннее %1 знаков (%2); сократите его.")
                             .arg(descriptionLimit)
                             .arg(record.opis.size()));
    if (RadioButton1->isChecked()) {
        static const QRegularExpression complete(
            QStringLiteral("^(\\d{2})\\.(\\d{2})\\.(\\d{4})$"));
        // displayText() keeps the mask's blanks, whereas text() drops them. "1 .05.1990" therefore
        // fails the pattern and is shown in the message just as the user sees it.
        const QString shown = MaskEdit2->displayText();
        const auto m = complete.match(shown);
        if (!m.hasMatch())
            throw InputError(QStringLiteral("Дата «%1» введена не полностью.").arg(shown));
        record.flag = 0;
        record.data =
            dateOf(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), shown);
    } else if (RadioButton2->isChecked()) {
        const int day = DBComboBoxEh4->keyInt();
        const int month = DBComboBoxEh3->keyInt();
        // The filter of this kind lists the flags 1 and 5; new records get 5. The year 1900 is a
        // fixed filler: 7 January is stored as 07.01.1900.
        record.flag = 5;
        record.data =
            dateOf(day, month, 1900,
                   twoDigits(day) + QLatin1Char('.') + twoDigits(month) + QStringLiteral(".1900"));
    } else if (RadioButton3->isChecked()) {
        bool ok = false;
        // toInt fails on an empty field, which is how a missing number is told from a typed 0.
        const int days = MaskEdit1->text().toInt(&ok);
        if (!ok)
            throw InputError(QStringLiteral("Введите число дней относительно Пасхи."));
        // Direction and distance share one number: 3 days before Easter gives 103, 49 days after
        // gives 1049. The date stays unset.
        record.flag = (DBComboBoxEh1->keyInt() == 1 ? 100 : 1000) + days;
    } else if (RadioButton4->isChecked()) {
        // The weekday rides in the year: 1900 + weekday.
        const int occurrence = DBComboBoxEh5->keyInt();
        const int month = DBComboBoxEh2->keyInt();
        const int weekday = DBComboBoxEh6->keyInt();
        // The occurrence takes the place of the day: the third Thursday of May is stored as
        // 03.05.1904, the last Sunday of November as 05.11.1907. Occurrences go no higher than 5,
        // so the date exists in every month.
        record.flag = 2;
        record.data = dateOf(occurrence, month, 1900 + weekday,
                             twoDigits(occurrence) + QLatin1Char('.') + twoDigits(month) +
                                 QStringLiteral(".190") + QString::number(weekday));
    } else {
        // Button1 stays disabled until a kind is clicked, so this answers a direct call made with
        // no button checked.
        throw InputError(QStringLiteral("Выберите вид события."));
    }
    return record;
}

void HolidayEditor::Button1Click()
{
    // Everything is checked before the new record starts, so that a bad
    // input leaves nothing behind.
    const HolidayRecord record = recordFromInputs();
    // A row still being edited in the grid is posted before append() starts another; if it is
    // refused, nothing is added and the inputs keep their contents.
    if (!finishPendingEdit())
        return;
    m_dates->append();
    const PendingEdit unposted(*m_dates);
    m_dates->setValue(QStringLiteral("flag"), record.flag);
    m_dates->setValue(QStringLiteral("opis"), record.opis);
    if (record.data)
        m_dates->setValue(QStringLiteral("data"), *record.data);
    m_dates->post();
    // Easter Sunday itself (code 100) lies outside the Easter kind's filter:
    // read the list again so that the grid shows only what the filter lists.
    if (RadioButton3->isChecked() && record.flag <= 100) {
        // The list is read anew and the method ends here, since the added record is no longer in
        // it to scroll to.
        m_dates->requery();
        return;
    }
    // The new record is the current one: bring it into view.
    const int row = DBGridEh1->currentRow();
    // Skipped when the grid has no current row, which is reported as a negative number.
    if (row >= 0)
        DBGridEh1->scrollTo(DBGridEh1->model()->index(row, 0));
}

// Returns true when nothing is left unsaved, whether the edit was posted or there was none. False
// means that posting failed and the user has seen why; callers must then give up what they were
// about to do.
bool HolidayEditor::finishPendingEdit()
{
    // A dataset that never opened counts as nothing to save, so the window can still be closed
    // after a failed start.
    if (!m_dates || !m_dates->isOpen())
        return true;
    const Dataset::State state = m_dates->state();
    if (state != Dataset::State::Edit && state != Dataset::State::Insert)
        return true;
    try {
        m_dates->post();
        return true;
    } catch (const std::exception &e) {
        Kovri::showError(this, QString::fromUtf8(e.what()));
        return false;
    }
}

void HolidayEditor::closeEvent(QCloseEvent *event)
{
    // An edit in the grid is kept, not dropped, when the window closes.
    DBGridEh1->setFocus();
    if (!finishPendingEdit()) {
        // Ignoring the event keeps the window open, so the user can correct the refused row.
        event->ignore();
        return;
    }
    // For a visible dialog the base class goes on to reject() and so to done(), which checks for a
    // pending edit again and by then finds none.
    QDialog::closeEvent(event);
}

// Escape reaches this method through reject() without a close event, so the check is needed here
// too. Returning early leaves the dialog open and its exec() loop running.
void HolidayEditor::done(int result)
{
    if (!finishPendingEdit())
        return;
    QDialog::done(result);
}

} // namespace Kovri
