/*
 * Finds a named section in an ELF file and returns a copy of its bytes. libraryResource maps the
 * file, lets ElfReader check the header, loads the entry of the section that holds the names, then
 * walks the section table comparing names. Reads outside the file clear a shared flag, which is
 * tested after each group of reads.
 */
#include "plugins/host/libraryresource.h"

#include <QFile>

#include <cstdint>
#include <cstring>

namespace Kovri {

namespace {

// Reads the fields of an ELF file of either class and byte order, checking
// every offset against the file's size.
class ElfReader
{
public:
    ElfReader(const uchar *data, qint64 size) : m_data(data), m_size(size) {}

    bool readHeader()
    {
        // The size is tested first, so that the fixed header bytes can be read directly. The
        // literal is split because E is a hexadecimal digit and would otherwise join the escape
        // before it.
        if (m_size < 52 || std::memcmp(m_data,
                                       "\x7f"
                                       "ELF",
                                       4) != 0)
            return false;
        // Class and byte order must be set before the first call of word, which depends on the
        // byte order, as the field offsets do on the class.
        m_64 = m_data[4] == 2;
        m_bigEndian = m_data[5] == 2;
        if ((m_data[4] != 1 && !m_64) || (m_data[5] != 1 && !m_bigEndian))
            return false;
        if (m_64 && m_size < 64)
            return false;
        sectionTable = m_64 ? word(0x28, 8) : word(0x20, 4);
        sectionEntrySize = word(m_64 ? 0x3A : 0x2E, 2);
        sectionCount = word(m_64 ? 0x3C : 0x30, 2);
        namesIndex = word(m_64 ? 0x3E : 0x32, 2);
        return ok && sectionEntrySize >= (m_64 ? 64u : 40u) && namesIndex < sectionCount;
    }

    struct Section
    {
        quint64 name = 0;
        quint64 type = 0;
        quint64 offset = 0;
        quint64 size = 0;
    };

    Section section(quint64 index)
    {
        const quint64 at = sectionTable + index * sectionEntrySize;
        Section s;
        s.name = word(at, 4);
        s.type = word(at + 4, 4);
        s.offset = m_64 ? word(at + 0x18, 8) : word(at + 0x10, 4);
        s.size = m_64 ? word(at + 0x20, 8) : word(at + 0x14, 4);
        return s;
    }

    bool inFile(quint64 offset, quint64 size) const
    {
        // Subtracting avoids a sum that could wrap around. In a file of 100 bytes, offset 90 with
        // size 20 fails because 20 exceeds 10.
        return offset <= quint64(m_size) && size <= quint64(m_size) - offset;
    }

    // The zero-terminated text at `offset`, within the section [begin, end).
    QByteArray text(quint64 offset, quint64 end) const
    {
        QByteArray result;
        for (quint64 i = offset; i < end && i < quint64(m_size) && m_data[i]; ++i)
            result.append(char(m_data[i]));
        return result;
    }

    // A read outside the file gives 0 and clears ok, which is not set again, so callers may read
    // several fields and test once. The bytes 01 02 give 0x0201 in little-endian order and 0x0102
    // in big-endian order.
    quint64 word(quint64 offset, int bytes)
    {
        if (!inFile(offset, quint64(bytes))) {
            ok = false;
            return 0;
        }
        quint64 value = 0;
        for (int i = 0; i < bytes; ++i) {
            const int shift = m_bigEndian ? (bytes - 1 - i) * 8 : i * 8;
            value |= quint64(m_data[offset + i]) << shift;
        }
        return value;
    }

    const uchar *bytes(quint64 offset) const { return m_data + offset; }

    quint64 sectionTable = 0;
    quint64 sectionEntrySize = 0;
    quint64 sectionCount = 0;
    quint64 namesIndex = 0;
    bool ok = true;

private:
    // Not owned: the mapping belongs to the QFile, which must outlive the reader.
    const uchar *m_data;
    qint64 m_size;
    bool m_64 = false;
    bool m_bigEndian = false;
};

constexpr quint64 sectionWithoutBytes = 8; // SHT_NOBITS

} // namespace

QByteArray libraryResource(const QString &libraryFile, const QString &name)
{
    QFile file(libraryFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const qint64 size = file.size();
    const uchar *data = file.map(0, size);
    if (!data)
        return {};
    ElfReader elf(data, size);
    if (!elf.readHeader())
        return {};
    const ElfReader::Section names = elf.section(elf.namesIndex);
    if (!elf.ok || !elf.inFile(names.offset, names.size))
        return {};
    const QByteArray wanted = QByteArrayLiteral(".rcdata.") + name.toLatin1().toLower();
    for (quint64 i = 0; i < elf.sectionCount; ++i) {
        const ElfReader::Section s = elf.section(i);
        if (!elf.ok)
            return {};
        if (s.name >= names.size || s.type == sectionWithoutBytes)
            continue;
        if (elf.text(names.offset + s.name, names.offset + names.size).toLower() != wanted)
            continue;
        // The first section with the wanted name decides: if its bytes lie outside the file, the
        // search ends without trying later ones.
        if (!elf.inFile(s.offset, s.size))
            return {};
        // A deep copy, since the mapping ends with the local file object.
        return QByteArray(reinterpret_cast<const char *>(elf.bytes(s.offset)), qsizetype(s.size));
    }
    return {};
}

} // namespace Kovri
