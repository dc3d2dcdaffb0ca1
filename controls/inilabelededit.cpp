/*
 * Puts a caption label and a line edit into one widget and moves text between the edit and its INI
 * binding. Both constructors go through build(), which must run before any text or caption call,
 * because those use the two children directly. LoadValue() fills the edit from the binding and
 * SaveValue() writes it back; typing alone stores nothing.
 */
#include "controls/inilabelededit.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace Kovri {

IniLabeledEdit::IniLabeledEdit(QWidget *parent) : QWidget(parent)
{
    build(LabelPosition::Above);
}

IniLabeledEdit::IniLabeledEdit(const QString &name, const QString &caption, const QString &section,
                               const QString &key, QWidget *parent, LabelPosition pos)
    : QWidget(parent)
{
    setObjectName(name);
    // The label must exist before setCaption() reaches for it.
    build(pos);
    setCaption(caption);
    SetSectionName(section);
    SetKeyName(key);
}

void IniLabeledEdit::build(LabelPosition pos)
{
    QBoxLayout *layout = pos == LabelPosition::Above
                             ? static_cast<QBoxLayout *>(new QVBoxLayout(this))
                             : new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    m_label = new QLabel(this);
    m_edit = new QLineEdit(this);
    m_label->setBuddy(m_edit);
    layout->addWidget(m_label);
    layout->addWidget(m_edit);
    // Focus given to the whole control lands in the edit box.
    setFocusProxy(m_edit);
    connect(m_edit, &QLineEdit::textChanged, this, &IniLabeledEdit::textChanged);
    connect(m_edit, &QLineEdit::textEdited, this, &IniLabeledEdit::textEdited);
}

QString IniLabeledEdit::text() const
{
    return m_edit->text();
}

void IniLabeledEdit::setText(const QString &text)
{
    m_edit->setText(text);
}

QString IniLabeledEdit::caption() const
{
    return m_label->text();
}

void IniLabeledEdit::setCaption(const QString &caption)
{
    m_label->setText(caption);
}

void IniLabeledEdit::setReadOnly(bool readOnly)
{
    m_edit->setReadOnly(readOnly);
}

void IniLabeledEdit::LoadValue()
{
    // Going through setText() means a load that changes the text emits textChanged but not
    // textEdited.
    setText(m_binding.readString());
}

void IniLabeledEdit::SaveValue()
{
    m_binding.writeString(text());
}

} // namespace Kovri
