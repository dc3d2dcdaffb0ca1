#pragma once

#include <QDate>
#include <QDialog>

#include <memory>
#include <optional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace Kovri {

class Connection;
class Dataset;
class FixedListComboBox;
class DatasetGrid;

// What "Добавить" stores in table `dates` for one event kind.
struct HolidayRecord
{
    int flag = 0;
    std::optional<QDate> data; // none for the events counted from Easter
    QString opis;
};

// The holiday and birthday editor "Formss": the records of table `dates` of
// the calendar database in a grid, four event kinds to choose from (each
// narrowing the grid to its kind and showing its input panel), a description
// and "Добавить".
//
// It keeps a connection of its own to db/date.mdb, opened in shared mode
// beside the program's. "Добавить" stores nothing when the date does not
// exist or is incomplete, the number of days is missing, or the description
// is longer than the 255 characters of `opis`; a message says why.
class HolidayEditor : public QDialog
{
    Q_OBJECT
public:
    static constexpr int descriptionLimit = 255;

    // `programFolder` ends with "/".
    HolidayEditor(const QString &programFolder, QWidget *owner = nullptr);
    ~HolidayEditor() override;

    void FormCreate();
    void RadioButton1Click(QRadioButton *chosen); // shared by the four kinds
    void Button1Click();                          // "Добавить"

    // The record of the chosen kind from the inputs; throws with the message
    // the user sees when the inputs give none.
    HolidayRecord recordFromInputs() const;

    Dataset *dataset() const { return m_dates.get(); }

    DatasetGrid *DBGridEh1 = nullptr;
    QWidget *Panel1 = nullptr;                  // bottom
    QWidget *Panel2 = nullptr;                  // the kinds
    QRadioButton *RadioButton1 = nullptr;       // "Годовщина"
    QRadioButton *RadioButton2 = nullptr;       // "Повторяющийся"
    QRadioButton *RadioButton3 = nullptr;       // "Событие от пасхи"
    QRadioButton *RadioButton4 = nullptr;       // "Неопределенный"
    QWidget *Panel3 = nullptr;                  // Easter
    QWidget *Panel4 = nullptr;                  // anniversary
    QWidget *Panel5 = nullptr;                  // fixed date
    QWidget *Panel6 = nullptr;                  // weekday rule
    QLineEdit *MaskEdit1 = nullptr;             // days from Easter
    QLineEdit *MaskEdit2 = nullptr;             // date
    FixedListComboBox *DBComboBoxEh1 = nullptr; // before / after Easter
    FixedListComboBox *DBComboBoxEh2 = nullptr; // month, weekday rule
    FixedListComboBox *DBComboBoxEh3 = nullptr; // month, fixed date
    FixedListComboBox *DBComboBoxEh4 = nullptr; // day, fixed date
    FixedListComboBox *DBComboBoxEh5 = nullptr; // occurrence
    FixedListComboBox *DBComboBoxEh6 = nullptr; // weekday
    QPlainTextEdit *Memo1 = nullptr;            // description
    QPushButton *Button1 = nullptr;             // "Добавить"

protected:
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;

private:
    void buildWindow();
    QWidget *inputPanel(const char *name, const QString &hintFirst, const QString &hintSecond);
    bool finishPendingEdit();

    QString m_programFolder;
    std::unique_ptr<Connection> m_connection;
    std::unique_ptr<Dataset> m_dates;
};

} // namespace Kovri
