#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QDateEdit;

namespace Kovri {

class DataModuleBase;

// What the windows recording the user's care share: the day they count
// from, put into their day field whenever they are shown, and whether their
// database takes changes.
class CareWindow : public QWidget
{
    Q_OBJECT
public:
    // The day the window counts from; the clock by default.
    void setToday(std::function<QDate()> today);
    QDate today() const;

    virtual void refresh() = 0;

protected:
    CareWindow(DataModuleBase *module, QWidget *parent);

    // The field the care is recorded on; set once the window has built it.
    void setDayEdit(QDateEdit *edit) { m_dayEdit = edit; }
    void showEvent(QShowEvent *event) override;
    bool writable() const;

private:
    QPointer<DataModuleBase> m_database;
    QDateEdit *m_dayEdit = nullptr;
    std::function<QDate()> m_today;
};

} // namespace Kovri
