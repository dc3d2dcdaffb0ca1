/*
 * Joins a widget and an INI binding in one class: the widget side holds the label and edit, the
 * binding side the file, section and key, which are also Qt properties. Loading and saving happen
 * on request, not on construction.
 */
#pragma once

#include "controls/inicontrol.h"

#include <QWidget>

class QLabel;
class QLineEdit;

namespace Kovri {

// An edit box with its caption label, bound to one text value: the
// characters after "=", written back unchanged.
class IniLabeledEdit : public QWidget, public IniBoundControl
{
    Q_OBJECT
    Q_INTERFACES(Kovri::IIniControl)
    Q_PROPERTY(QString IniFileName READ IniFileName WRITE SetIniFileName)
    Q_PROPERTY(QString SectionName READ SectionName WRITE SetSectionName)
    Q_PROPERTY(QString KeyName READ KeyName WRITE SetKeyName)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged USER true)
public:
    enum class LabelPosition
    {
        Above,
        Left
    };

    explicit IniLabeledEdit(QWidget *parent = nullptr);
    // Takes no file name, so that is set separately before the value is loaded or saved.
    IniLabeledEdit(const QString &name, const QString &caption, const QString &section,
                   const QString &key, QWidget *parent, LabelPosition pos = LabelPosition::Above);

    QString text() const;
    void setText(const QString &text);
    QString caption() const;
    void setCaption(const QString &caption);
    void setReadOnly(bool readOnly);
    QLineEdit *lineEdit() const { return m_edit; }
    QLabel *editLabel() const { return m_label; }

    void SaveValue() override;
    void LoadValue() override;

signals:
    // Follows each change of the text, setText() included; textEdited follows the user's editing
    // alone.
    void textChanged(const QString &text);
    void textEdited(const QString &text);

private:
    void build(LabelPosition pos);

    // Both are children of this widget, so Qt deletes them with it.
    QLabel *m_label = nullptr;
    QLineEdit *m_edit = nullptr;
};

} // namespace Kovri
