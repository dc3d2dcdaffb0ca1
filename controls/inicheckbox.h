#pragma once

#include "controls/inicontrol.h"

#include <QCheckBox>

namespace Kovri {

// A check box bound to one flag: ticked is "1", clear is "0"; on reading any
// integer other than 0 is ticked.
class IniCheckBox : public QCheckBox, public IniBoundControl
{
    Q_OBJECT
    Q_INTERFACES(Kovri::IIniControl)
    Q_PROPERTY(QString IniFileName READ IniFileName WRITE SetIniFileName)
    Q_PROPERTY(QString SectionName READ SectionName WRITE SetSectionName)
    Q_PROPERTY(QString KeyName READ KeyName WRITE SetKeyName)
public:
    explicit IniCheckBox(QWidget *parent = nullptr);
    IniCheckBox(const QString &name, const QString &caption, const QString &section,
                const QString &key, QWidget *parent);

    void SaveValue() override;
    void LoadValue() override;

    // How the box reads when the file lacks its key: clear unless set here
    // (a setting that older files do not have and that is on by default).
    void setMissingKeyChecked(bool checked) { m_missingKeyChecked = checked; }

private:
    bool m_missingKeyChecked = false;
};

} // namespace Kovri
