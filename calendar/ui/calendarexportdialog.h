#pragma once

#include "calendar/icalendar.h"

#include <QDialog>
#include <QMap>

class QCheckBox;
class QDialogButtonBox;
class QSpinBox;

namespace Kovri {

// The first step of "Экспорт в календарь (.ics)...": the year and which kinds
// of events go into the file. The file itself is asked for next.
class CalendarExportDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CalendarExportDialog(int year, QWidget *parent = nullptr);

    int year() const;
    Kovri::Calendar::ExportKinds kinds() const;

    QSpinBox *yearEdit = nullptr;
    // One box per kind, named after the kind: "anniversaryBox", "omenBox", …
    QMap<Kovri::Calendar::ExportKind, QCheckBox *> kindBoxes;
    QDialogButtonBox *buttons = nullptr;

private:
    void updateButtons();
};

} // namespace Kovri
