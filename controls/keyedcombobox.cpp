#include "controls/keyedcombobox.h"

#include "controls/datasetmodel.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QMouseEvent>

namespace Kovri {

KeyedComboBox::KeyedComboBox(QWidget *parent) : QComboBox(parent)
{
    // A long list (a hundred ingredients and more) opens as a scrolled list
    // of this many lines, whatever the style would do; typing the first
    // letters of an entry goes to it, open or closed.
    setMaxVisibleItems(visibleLines);
    setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_quiet)
            announce();
    });
}

QVariant KeyedComboBox::keyValue() const
{
    const int i = currentIndex();
    return i < 0 ? QVariant() : itemData(i);
}

int KeyedComboBox::keyInt(int none) const
{
    const QVariant key = keyValue();
    return key.isNull() ? none : key.toInt();
}

int KeyedComboBox::indexOfKey(const QVariant &key) const
{
    if (!key.isValid() || key.isNull())
        return -1;
    const QString wanted = DatasetModel::keyText(key);
    for (int i = 0; i < count(); ++i)
        if (DatasetModel::keyText(itemData(i)) == wanted)
            return i;
    return -1;
}

void KeyedComboBox::setKeyValue(const QVariant &key)
{
    setCurrentIndex(entryFor(key));
}

int KeyedComboBox::entryFor(const QVariant &key) const
{
    const int i = indexOfKey(key);
    return i >= 0 || !m_emptyChoice || count() == 0 ? i : 0;
}

void KeyedComboBox::setEmptyChoice(bool on)
{
    if (on == m_emptyChoice)
        return;
    QStringList texts;
    QVariantList keys;
    for (int i = m_emptyChoice ? 1 : 0; i < count(); ++i) {
        texts << itemText(i);
        keys << itemData(i);
    }
    m_emptyChoice = on;
    replaceEntries(texts, keys);
}

void KeyedComboBox::keyPressEvent(QKeyEvent *event)
{
    // Delete and Backspace drop the choice, as choosing the empty entry does.
    if (m_emptyChoice && !isEditable() &&
        (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) &&
        event->modifiers() == Qt::NoModifier) {
        clearKey();
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void KeyedComboBox::showPopup()
{
    // The open list gets every mouse event until it closes.
    if (QWidget *list = view()->window(); list && list != window())
        list->installEventFilter(this);
    QComboBox::showPopup();
}

bool KeyedComboBox::eventFilter(QObject *watched, QEvent *event)
{
    // The list opens on the press. Let go over the box itself after a
    // moment (a slow click), the release would close it again at once, so
    // that the click seemed to do nothing: it stays open, as after a quick
    // click. A release over an entry still chooses it.
    if (event->type() == QEvent::MouseButtonRelease && watched == view()->window()) {
        const auto *release = static_cast<QMouseEvent *>(event);
        if (rect().contains(mapFromGlobal(release->globalPosition().toPoint())))
            return true;
    }
    return QComboBox::eventFilter(watched, event);
}

void KeyedComboBox::announce()
{
    const QVariant key = keyValue();
    const bool has = !key.isNull();
    const QString text = DatasetModel::keyText(key);
    if (has == m_hadKey && text == m_lastKey)
        return;
    m_hadKey = has;
    m_lastKey = text;
    emit keyValueChanged(key);
}

void KeyedComboBox::replaceEntries(const QStringList &texts, const QVariantList &keys)
{
    const QVariant chosen = keyValue();
    m_quiet = true;
    clear();
    if (m_emptyChoice)
        addItem(QString(), QVariant());
    for (int i = 0; i < texts.size(); ++i)
        addItem(texts[i], i < keys.size() ? keys[i] : QVariant(i));
    // Adding to an empty list chooses its first entry; the old choice wins.
    setCurrentIndex(entryFor(chosen));
    m_quiet = false;
    announce();
}

LookupComboBox::LookupComboBox(QWidget *parent) : KeyedComboBox(parent)
{
    setEmptyChoice(true);
}

void LookupComboBox::setListSource(Dataset *list, const QString &listField, const QString &keyField)
{
    if (m_list)
        disconnect(m_list, nullptr, this, nullptr);
    m_list = list;
    m_listField = listField;
    m_keyField = keyField;
    if (list) {
        connect(list, &Dataset::layoutReset, this, &LookupComboBox::reload);
        connect(list, &QObject::destroyed, this, &LookupComboBox::reload);
        connect(list, &Dataset::rowUpdated, this, [this](int row) {
            const int entry = entryOfRow(row);
            if (!m_list || row < 0 || entry >= count() || row >= m_list->recordCount())
                return;
            setItemText(entry, m_list->valueAt(row, m_listField).toString());
            setItemData(entry, m_list->valueAt(row, m_keyField));
        });
    }
    reload();
}

void LookupComboBox::reload()
{
    QStringList texts;
    QVariantList keys;
    if (m_list && m_list->isOpen()) {
        const int n = m_list->recordCount();
        texts.reserve(n);
        keys.reserve(n);
        for (int i = 0; i < n; ++i) {
            texts << m_list->valueAt(i, m_listField).toString();
            keys << m_list->valueAt(i, m_keyField);
        }
    }
    replaceEntries(texts, keys);
}

FixedListComboBox::FixedListComboBox(QWidget *parent) : KeyedComboBox(parent) {}

void FixedListComboBox::setEntries(const QStringList &captions, const QVariantList &keys)
{
    replaceEntries(captions, keys);
}

} // namespace Kovri
