/*
 * Lets the user pick a year and the kinds of events for an export. The constructor makes one
 * checkbox per entry of exportKinds() and keeps it in kindBoxes under its kind. kinds() reads the
 * choice back from that map, and updateButtons() uses the same reading to enable or disable
 * saving. The caller runs the dialog and asks for year() and kinds() once it is accepted.
 */
#include "calendar/ui/calendarexportdialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace Kovri {

using namespace Kovri::Calendar;

CalendarExportDialog::CalendarExportDialog(int year, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CalendarExportDialog"));
    setWindowTitle(QStringLiteral("Экспорт в календарь"));

    yearEdit = new QSpinBox(this);
    yearEdit->setObjectName(QStringLiteral("yearEdit"));
    yearEdit->setRange(firstExportYear, lastExportYear);
    // A year outside the export range is moved to the nearer limit.
    yearEdit->setValue(qBound(firstExportYear, year, lastExportYear));
    yearEdit->setGroupSeparatorShown(false);

    auto *kindsGroup = new QGroupBox(QStringLiteral("События"), this);
    auto *kindsLayout = new QVBoxLayout(kindsGroup);
    for (ExportKind kind : exportKinds()) {
        auto *box = new QCheckBox(exportKindCategory(kind), kindsGroup);
        box->setObjectName(exportKindName(kind) + QStringLiteral("Box"));
        box->setChecked(allExportKinds().testFlag(kind));
        // Connected after setChecked(), because the initial toggled signal would otherwise call
        // updateButtons() while `buttons` is still null.
        connect(box, &QCheckBox::toggled, this, &CalendarExportDialog::updateButtons);
        kindsLayout->addWidget(box);
        kindBoxes.insert(kind, box);
    }

    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Only the caption changes; the button keeps its Ok role, so a click still leads to accepted.
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Сохранить..."));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Год:"), yearEdit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(kindsGroup);
    layout->addWidget(buttons);
    yearEdit->setFocus();
    yearEdit->selectAll();
}

int CalendarExportDialog::year() const
{
    return yearEdit->value();
}

ExportKinds CalendarExportDialog::kinds() const
{
    ExportKinds kinds;
    for (auto it = kindBoxes.cbegin(); it != kindBoxes.cend(); ++it) {
        if (it.value()->isChecked())
            kinds |= it.key();
    }
    return kinds;
}

// A file without events is no use: saving needs at least one kind.
void CalendarExportDialog::updateButtons()
{
    // toggled is emitted after the box has changed, so kinds() already sees the new state.
    buttons->button(QDialogButtonBox::Ok)->setEnabled(kinds() != ExportKinds());
}

} // namespace Kovri
