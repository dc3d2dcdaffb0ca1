#pragma once

#include "data/dataset.h"

#include <QComboBox>
#include <QPointer>
#include <QVariant>

namespace Kovri {

// A list whose entries each carry a key: the choice is read and set by key.
// A key that no entry carries (a null key, -1) leaves the box empty. A box
// with an empty choice has an empty first entry with a null key, which the
// user can choose in the list or by Delete or Backspace, to drop a choice.
class KeyedComboBox : public QComboBox
{
    Q_OBJECT
public:
    static constexpr int visibleLines = 15; // of the open list
    explicit KeyedComboBox(QWidget *parent = nullptr);

    void setEmptyChoice(bool on);
    bool hasEmptyChoice() const { return m_emptyChoice; }

    // The chosen entry's key; null when the box is empty.
    QVariant keyValue() const;
    // The key as a whole number, `none` when the box is empty.
    int keyInt(int none = -1) const;
    void setKeyValue(const QVariant &key);
    void clearKey() { setKeyValue(QVariant()); }
    // The entry carrying `key`, -1 if none.
    int indexOfKey(const QVariant &key) const;
    void showPopup() override;

signals:
    // Whenever the chosen key changes, by the user or by the program.
    void keyValueChanged(const QVariant &key);

protected:
    // Replaces the entries, keeping the chosen key where it is still offered.
    void replaceEntries(const QStringList &texts, const QVariantList &keys);
    // The entry of the record `row` of the list behind the entries.
    int entryOfRow(int row) const { return m_emptyChoice ? row + 1 : row; }
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void announce();
    // The entry that shows `key`: its own, else the empty choice (or none).
    int entryFor(const QVariant &key) const;

    bool m_emptyChoice = false;
    bool m_quiet = false;
    QString m_lastKey; // DatasetModel::keyText of the last announced key
    bool m_hadKey = false;
};

// A lookup list over a dataset: it shows `listField` of every record and
// yields the record's `keyField`, below an empty choice (no record: a null
// key). It follows the dataset: records added, changed or removed show at
// once, and the chosen key stays chosen while its record is there.
class LookupComboBox : public KeyedComboBox
{
    Q_OBJECT
public:
    explicit LookupComboBox(QWidget *parent = nullptr);

    void setListSource(Dataset *list, const QString &listField, const QString &keyField);
    Dataset *listSource() const { return m_list; }
    QString listField() const { return m_listField; }
    QString keyField() const { return m_keyField; }

    // Reads the list again (done by itself when the dataset changes).
    void reload();

private:
    QPointer<Dataset> m_list;
    QString m_listField;
    QString m_keyField;
};

// A fixed list of captions, each with its key (months 1..12, weekdays ...).
class FixedListComboBox : public KeyedComboBox
{
    Q_OBJECT
public:
    explicit FixedListComboBox(QWidget *parent = nullptr);

    // Keys in the captions' order; without keys, the keys are 0, 1, 2 ...
    void setEntries(const QStringList &captions, const QVariantList &keys = {});
};

} // namespace Kovri
