#pragma once

#include <QDialog>

namespace Kovri {

// A dialog that adds a record or changes the current one. The page that opens
// it sets the mode just before; the dialog reads it when it shows (fill the
// fields or clear them) and when it saves (append or edit). The mode is held
// here only.
class RecordDialog : public QDialog
{
public:
    enum Mode
    {
        Add = 0,
        Edit = 1
    };

    using QDialog::QDialog;

    void setMode(int mode) { m_mode = mode; }
    int mode() const { return m_mode; }
    bool adding() const { return m_mode == Add; }

private:
    int m_mode = Add;
};

} // namespace Kovri
