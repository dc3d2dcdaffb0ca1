// The archiver the program starts for backup copies, exchange files and downloads.
//
// It understands exactly the two command lines the program builds and nothing else:
//
//   rar a -m5 -df -ep <archive> <file>    pack <file> under its bare name, then delete it
//   rar e -y <archive> <destination>      unpack every file without folders, overwriting
//
// New archives are ZIP with deflate at level 9. ZIP is what every libarchive build, and
// every other unpacker, reads: deflate needs only zlib, whereas 7-Zip's LZMA depends on
// liblzma being compiled in, and an archive packed here must unpack on any installation.
// Unpacking takes whatever libarchive reads, RAR and RAR5 included, because the update
// server's files and older backups may come from another archiver.
//
// A run either does everything or changes nothing: archives and unpacked files are
// written to temporary files beside their targets and renamed over them at the end.
// The temporary files are named as all of the program's are,
// ".<target name>.kovri-<process id>-XXXXXX.tmp", so that the program (and the next
// run of this tool in the same folder) removes those a killed run left behind.
//
// Unpacking is refused, before anything is written, when one entry would unpack to
// more than 4 GiB (maxEntryBytes: far more than any database of the program) or when
// all entries together would leave less than 5 % of the destination's file system
// free; the sizes are those the archive states, and the bytes really unpacked are
// held to the same limits, so an archive that understates them fails as well.

#include "archivehandles.h"

#include <archive.h>
#include <archive_entry.h>

#include <cctype>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <langinfo.h>
#include <memory>
#include <signal.h>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int exitFailure = 1;
constexpr int exitUsage = 2;
constexpr size_t bufferSize = 64 * 1024;
constexpr long long maxEntryBytes = 4LL << 30;
constexpr int minFreePercent = 5;

mode_t processUmask = 022;

class Failure : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

std::string quoted(const std::string &path)
{
    return "'" + path + "'";
}

[[noreturn]] void failSystem(const std::string &what, const std::string &path)
{
    throw Failure(what + " " + quoted(path) + ": " + std::strerror(errno));
}

[[noreturn]] void failArchive(archive *a, const std::string &what, const std::string &path)
{
    const char *reason = archive_error_string(a);
    throw Failure(what + " " + quoted(path) + ": " + (reason ? reason : "unknown error"));
}

class FileDescriptor
{
public:
    explicit FileDescriptor(int fd = -1) : m_fd(fd) {}
    ~FileDescriptor() { reset(); }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;

    int get() const { return m_fd; }
    void reset(int fd = -1)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }
    // close() reports write-back errors that a silent reset() would swallow.
    bool close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int m_fd;
};

// A file created beside its final place and renamed over it by commit(); removed again
// if the run fails before that.
class TempFile
{
public:
    TempFile(const std::string &folder, const std::string &targetName)
    {
        std::string pattern = folder + "/." + targetName + ".kovri-" +
                              std::to_string(static_cast<long long>(::getpid())) + "-XXXXXX.tmp";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        m_fd.reset(::mkstemps(name.data(), 4));
        if (m_fd.get() < 0)
            failSystem("cannot create a temporary file in", folder);
        m_path = name.data();
    }
    ~TempFile()
    {
        if (!m_committed) {
            m_fd.reset();
            ::unlink(m_path.c_str());
        }
    }
    TempFile(const TempFile &) = delete;
    TempFile &operator=(const TempFile &) = delete;

    int fd() const { return m_fd.get(); }

    // Flushes and closes the file; the data must be on disk before the rename makes the
    // new file the only copy.
    void finish(mode_t mode)
    {
        if (::fchmod(m_fd.get(), mode) != 0)
            failSystem("cannot set permissions of", m_path);
        if (::fsync(m_fd.get()) != 0 || !m_fd.close())
            failSystem("cannot write", m_path);
    }

    void commit(const std::string &target)
    {
        if (::rename(m_path.c_str(), target.c_str()) != 0)
            failSystem("cannot replace", target);
        m_committed = true;
    }

private:
    FileDescriptor m_fd;
    std::string m_path;
    bool m_committed = false;
};

std::string folderOf(const std::string &path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string lastComponent(const std::string &path, const char *separators)
{
    const auto cut = path.find_last_of(separators);
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

// Whether `name` is a temporary file of a run that has ended (see the top of the file).
bool isStaleTemporary(const std::string &name)
{
    const std::string marker = ".kovri-";
    const std::string suffix = ".tmp";
    if (name.size() < 1 + marker.size() + suffix.size() + 8 || name[0] != '.' ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    const auto at = name.rfind(marker);
    if (at == std::string::npos || at < 2)
        return false;
    const std::string rest =
        name.substr(at + marker.size(), name.size() - at - marker.size() - suffix.size());
    const auto dash = rest.find('-');
    if (dash == std::string::npos || dash == 0 || dash > 10 || rest.size() - dash - 1 != 6)
        return false;
    long long pid = 0;
    for (size_t i = 0; i < dash; ++i) {
        if (rest[i] < '0' || rest[i] > '9')
            return false;
        pid = pid * 10 + (rest[i] - '0');
    }
    for (size_t i = dash + 1; i < rest.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(rest[i])))
            return false;
    if (pid <= 0 || pid > 0x7fffffff || pid == ::getpid())
        return false;
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// Removes what killed runs left in the folder this run writes; nothing else.
void removeStaleTemporaries(const std::string &folder)
{
    DIR *dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent *e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (isStaleTemporary(name))
            ::unlink((folder + "/" + name).c_str());
    }
    ::closedir(dir);
}

// The name an entry unpacks under: folders dropped, whichever slash the packing system
// used. Names that would point at the destination folder itself or above it give "".
std::string unpackName(const char *pathname)
{
    const std::string name = lastComponent(pathname ? pathname : "", "/\\");
    if (name == "." || name == "..")
        return {};
    return name;
}

void writeAll(int fd, const char *data, size_t size, const std::string &path)
{
    while (size > 0) {
        const ssize_t done = ::write(fd, data, size);
        if (done < 0) {
            if (errno == EINTR)
                continue;
            failSystem("cannot write", path);
        }
        data += done;
        size -= static_cast<size_t>(done);
    }
}

void copyEntryData(archive *from, archive *to, const std::string &archivePath)
{
    std::vector<char> buffer(bufferSize);
    for (;;) {
        const la_ssize_t got = archive_read_data(from, buffer.data(), buffer.size());
        if (got < 0)
            failArchive(from, "cannot read", archivePath);
        if (got == 0)
            return;
        if (archive_write_data(to, buffer.data(), static_cast<size_t>(got)) != got)
            failArchive(to, "cannot pack into", archivePath);
    }
}

ArchiveReader openForReading(const std::string &path)
{
    ArchiveReader reader(archive_read_new());
    if (!reader)
        throw Failure("out of memory");
    archive_read_support_filter_all(reader.get());
    archive_read_support_format_all(reader.get());
    if (archive_read_open_filename(reader.get(), path.c_str(), bufferSize) != ARCHIVE_OK)
        failArchive(reader.get(), "cannot open archive", path);
    return reader;
}

// Returns false at the end of the archive. Warnings (an odd name encoding, say) are
// shown but do not stop the run.
bool nextEntry(archive *reader, archive_entry **entry, const std::string &path)
{
    const int status = archive_read_next_header(reader, entry);
    if (status == ARCHIVE_EOF)
        return false;
    if (status < ARCHIVE_WARN)
        failArchive(reader, "cannot read archive", path);
    if (status == ARCHIVE_WARN)
        std::fprintf(stderr, "rar: %s: %s\n", quoted(path).c_str(), archive_error_string(reader));
    return true;
}

// Carries every entry of an existing archive over into the new one, except one stored
// under the name being added, which the new file replaces.
void copyExistingEntries(const std::string &archivePath, archive *writer,
                         const std::string &replacedName)
{
    ArchiveReader reader = openForReading(archivePath);
    archive_entry *entry = nullptr;
    while (nextEntry(reader.get(), &entry, archivePath)) {
        const char *name = archive_entry_pathname(entry);
        if (name && replacedName == name) {
            archive_read_data_skip(reader.get());
            continue;
        }
        if (archive_write_header(writer, entry) != ARCHIVE_OK)
            failArchive(writer, "cannot pack into", archivePath);
        copyEntryData(reader.get(), writer, archivePath);
    }
    if (archive_read_close(reader.get()) != ARCHIVE_OK)
        failArchive(reader.get(), "cannot read archive", archivePath);
}

void pack(const std::string &archivePath, const std::string &filePath)
{
    FileDescriptor source(::open(filePath.c_str(), O_RDONLY | O_CLOEXEC));
    if (source.get() < 0)
        failSystem("cannot open", filePath);
    struct stat sourceInfo;
    if (::fstat(source.get(), &sourceInfo) != 0)
        failSystem("cannot read", filePath);
    if (!S_ISREG(sourceInfo.st_mode))
        throw Failure(quoted(filePath) + " is not a regular file");
    const std::string storedName = lastComponent(filePath, "/");
    if (storedName.empty())
        throw Failure(quoted(filePath) + " has no file name");

    struct stat archiveInfo;
    bool archiveExists = true;
    if (::stat(archivePath.c_str(), &archiveInfo) != 0) {
        if (errno != ENOENT)
            failSystem("cannot open archive", archivePath);
        archiveExists = false;
    } else if (!S_ISREG(archiveInfo.st_mode)) {
        throw Failure(quoted(archivePath) + " is not a regular file");
    }

    removeStaleTemporaries(folderOf(archivePath));
    TempFile temp(folderOf(archivePath), lastComponent(archivePath, "/"));
    ArchiveWriter writer(archive_write_new());
    if (!writer)
        throw Failure("out of memory");
    if (archive_write_set_format_zip(writer.get()) != ARCHIVE_OK ||
        archive_write_set_options(writer.get(), "zip:compression=deflate,"
                                                "zip:compression-level=9,"
                                                "zip:hdrcharset=UTF-8") != ARCHIVE_OK)
        failArchive(writer.get(), "cannot prepare", archivePath);
    if (archive_write_open_fd(writer.get(), temp.fd()) != ARCHIVE_OK)
        failArchive(writer.get(), "cannot write", archivePath);

    if (archiveExists)
        copyExistingEntries(archivePath, writer.get(), storedName);

    Entry entry(archive_entry_new());
    if (!entry)
        throw Failure("out of memory");
    archive_entry_set_pathname(entry.get(), storedName.c_str());
    archive_entry_set_filetype(entry.get(), AE_IFREG);
    archive_entry_set_perm(entry.get(), sourceInfo.st_mode & 07777);
    archive_entry_set_size(entry.get(), sourceInfo.st_size);
    archive_entry_set_mtime(entry.get(), sourceInfo.st_mtim.tv_sec, sourceInfo.st_mtim.tv_nsec);
    if (archive_write_header(writer.get(), entry.get()) != ARCHIVE_OK)
        failArchive(writer.get(), "cannot pack " + quoted(filePath) + " into", archivePath);

    std::vector<char> buffer(bufferSize);
    la_int64_t packed = 0;
    for (;;) {
        const ssize_t got = ::read(source.get(), buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR)
                continue;
            failSystem("cannot read", filePath);
        }
        if (got == 0)
            break;
        if (archive_write_data(writer.get(), buffer.data(), static_cast<size_t>(got)) != got)
            failArchive(writer.get(), "cannot pack " + quoted(filePath) + " into", archivePath);
        packed += got;
    }
    if (packed != sourceInfo.st_size)
        throw Failure(quoted(filePath) + " changed while it was being packed");
    if (archive_write_close(writer.get()) != ARCHIVE_OK)
        failArchive(writer.get(), "cannot write", archivePath);

    temp.finish(archiveExists ? archiveInfo.st_mode & 07777 : 0666 & ~processUmask);
    temp.commit(archivePath);

    source.reset();
    if (::unlink(filePath.c_str()) != 0)
        failSystem("packed, but cannot delete", filePath);
}

Failure tooLarge(const std::string &name, const std::string &archivePath, long long bytes)
{
    return Failure("refusing entry " + quoted(name) + " of " + quoted(archivePath) +
                   ": it unpacks to " + std::to_string(bytes) + " bytes, more than the limit of " +
                   std::to_string(maxEntryBytes) + " bytes");
}

Failure tooLittleRoom(const std::string &archivePath, const std::string &destination,
                      long long bytes)
{
    return Failure("refusing to unpack " + quoted(archivePath) + ": its " + std::to_string(bytes) +
                   " bytes would leave less than " + std::to_string(minFreePercent) +
                   " % of the file system of " + quoted(destination) + " free");
}

// Reads the sizes the archive states for its files, refuses it when one is over the
// limit or all together would not leave enough room, and returns how many bytes the
// destination may take.
long long checkRoom(const std::string &archivePath, const std::string &destination)
{
    struct statvfs fs;
    if (::statvfs(destination.c_str(), &fs) != 0)
        failSystem("cannot read the free space of", destination);
    const long double unit = fs.f_frsize ? fs.f_frsize : fs.f_bsize;
    const long double total = unit * fs.f_blocks;
    const long double available = unit * fs.f_bavail;
    const long double room = available - total * minFreePercent / 100;
    const long long budget = room > 0 ? static_cast<long long>(room) : 0;

    ArchiveReader reader = openForReading(archivePath);
    archive_entry *entry = nullptr;
    long long stated = 0;
    while (nextEntry(reader.get(), &entry, archivePath)) {
        if (archive_entry_filetype(entry) != AE_IFREG || !archive_entry_size_is_set(entry))
            continue;
        const long long size = archive_entry_size(entry);
        if (size > maxEntryBytes)
            throw tooLarge(unpackName(archive_entry_pathname(entry)), archivePath, size);
        stated += size;
        if (stated > budget)
            throw tooLittleRoom(archivePath, destination, stated);
    }
    return budget;
}

struct Unpacked
{
    std::unique_ptr<TempFile> file;
    std::string target;
};

void unpack(const std::string &archivePath, std::string destination)
{
    while (destination.size() > 1 && destination.back() == '/')
        destination.pop_back();
    struct stat destinationInfo;
    if (::stat(destination.c_str(), &destinationInfo) != 0)
        failSystem("cannot open folder", destination);
    if (!S_ISDIR(destinationInfo.st_mode))
        throw Failure(quoted(destination) + " is not a folder");
    const std::string prefix = destination == "/" ? destination : destination + "/";
    removeStaleTemporaries(destination);
    const long long budget = checkRoom(archivePath, destination);

    // Every file is unpacked in full before the first one replaces anything, so a
    // damaged archive leaves the destination as it was.
    std::vector<Unpacked> unpacked;
    long long unpackedBytes = 0;
    ArchiveReader reader = openForReading(archivePath);
    archive_entry *entry = nullptr;
    std::vector<char> buffer(bufferSize);
    while (nextEntry(reader.get(), &entry, archivePath)) {
        if (archive_entry_filetype(entry) != AE_IFREG)
            continue;
        const char *pathname = archive_entry_pathname(entry);
        const std::string name = unpackName(pathname);
        if (name.empty())
            throw Failure("refusing entry " + quoted(pathname ? pathname : "") + " of " +
                          quoted(archivePath) + ": it has no usable file name");

        auto file = std::make_unique<TempFile>(destination, name);
        long long entryBytes = 0;
        for (;;) {
            const la_ssize_t got = archive_read_data(reader.get(), buffer.data(), buffer.size());
            if (got < 0)
                failArchive(reader.get(), "cannot unpack " + quoted(name) + " from", archivePath);
            if (got == 0)
                break;
            // An archive may state smaller sizes than it holds.
            entryBytes += got;
            unpackedBytes += got;
            if (entryBytes > maxEntryBytes)
                throw tooLarge(name, archivePath, entryBytes);
            if (unpackedBytes > budget)
                throw tooLittleRoom(archivePath, destination, unpackedBytes);
            writeAll(file->fd(), buffer.data(), static_cast<size_t>(got), prefix + name);
        }
        // The file keeps its packed date, as with any archiver; failing to set it is harmless.
        if (archive_entry_mtime_is_set(entry)) {
            const timespec times[2] = {
                {0, UTIME_OMIT}, {archive_entry_mtime(entry), archive_entry_mtime_nsec(entry)}};
            ::futimens(file->fd(), times);
        }
        // Owner read and write always: a file the program cannot open is of no use.
        const mode_t perm = archive_entry_perm(entry) & 0777;
        file->finish(((perm ? perm : 0666) | 0600) & ~processUmask);
        unpacked.push_back({std::move(file), prefix + name});
    }
    if (archive_read_close(reader.get()) != ARCHIVE_OK)
        failArchive(reader.get(), "cannot read archive", archivePath);
    if (unpacked.empty())
        throw Failure("no files to unpack in " + quoted(archivePath));

    for (Unpacked &u : unpacked)
        u.file->commit(u.target);
}

void useUtf8Names()
{
    // libarchive converts names through the C library's multibyte functions; without a
    // UTF-8 character type a Cyrillic name is stored empty.
    std::setlocale(LC_ALL, "");
    const char *codeset = nl_langinfo(CODESET);
    if (!codeset || (std::strcmp(codeset, "UTF-8") != 0 && std::strcmp(codeset, "utf8") != 0))
        std::setlocale(LC_CTYPE, "C.UTF-8");
}

int usage()
{
    std::fputs("usage: rar a -m5 -df -ep <archive> <file>\n"
               "       rar e -y <archive> <destination folder>\n"
               "Unpacking refuses an entry of more than 4 GiB, and an archive that would\n"
               "leave less than 5 % of the destination's file system free.\n",
               stderr);
    return exitUsage;
}

bool is(const char *argument, const char *expected)
{
    return std::strcmp(argument, expected) == 0;
}

} // namespace

int main(int argc, char **argv)
{
    useUtf8Names();
    processUmask = ::umask(0);
    ::umask(processUmask);

    try {
        if (argc == 7 && is(argv[1], "a") && is(argv[2], "-m5") && is(argv[3], "-df") &&
            is(argv[4], "-ep") && *argv[5] && *argv[6]) {
            pack(argv[5], argv[6]);
            return 0;
        }
        if (argc == 5 && is(argv[1], "e") && is(argv[2], "-y") && *argv[3] && *argv[4]) {
            unpack(argv[3], argv[4]);
            return 0;
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "rar: %s\n", e.what());
        return exitFailure;
    }
    return usage();
}
