#include "db/NewPrivateFile.h"

#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace vorlanda {

bool NameTaken(const QString& file) {
    const QFileInfo info(file);
    return info.exists() || info.isSymLink();
}

NewPrivateFile::NewPrivateFile(const QString& file, Replacing replacing)
    : file_(file), replacing_(replacing), temporary_(file + QStringLiteral(".XXXXXX")) {}

bool NewPrivateFile::Open() {
    // Found now, a clash costs no work; the rename still refuses one that comes later.
    if (replacing_ == Replacing::Nothing && NameTaken(file_))
        return Fail(QStringLiteral("o arquivo já existe"));
    // QTemporaryFile creates its file with mode 0600 whatever the umask.
    return temporary_.open() || Fail(temporary_.errorString());
}

bool NewPrivateFile::Write(const char* data, qint64 size) {
    // A full disk shows first as a short write without an error; only the next write says why.
    while (size > 0) {
        const qint64 written = temporary_.write(data, size);
        if (written <= 0) {
            // A write that fails while emptying Qt's buffer does not say why; flushing what is
            // left in it does. Qt tells a full disk apart as a lack of resources.
            temporary_.flush();
            systemError_ = temporary_.error() == QFileDevice::ResourceError ? ENOSPC : 0;
            return Fail(temporary_.errorString());
        }
        data += written;
        size -= written;
    }
    return true;
}

bool NewPrivateFile::Commit() {
    if (!temporary_.flush())
        return Fail(temporary_.errorString());
    // The file must outlive a crash of the machine right after: a run empties tables once its
    // backup is made.
    if (::fsync(temporary_.handle()) != 0) {
        systemError_ = errno;
        return Fail(qt_error_string(systemError_));
    }
    // Once renamed the file must stay, so the temporary file is removed by hand from here on.
    temporary_.setAutoRemove(false);
    // The system's rename puts the whole new file in place of the old one at once.
    if (replacing_ == Replacing::OwnFile) {
        if (::rename(QFile::encodeName(temporary_.fileName()).constData(),
                     QFile::encodeName(file_).constData()) == 0)
            return true;
        systemError_ = errno;
        temporary_.remove();
        return Fail(qt_error_string(systemError_));
    }
    // Unlike QSaveFile's, QTemporaryFile's rename never replaces an existing file.
    if (temporary_.rename(file_))
        return true;
    const QString reason =
        NameTaken(file_) ? QStringLiteral("o arquivo já existe") : temporary_.errorString();
    temporary_.remove();
    return Fail(reason);
}

bool NewPrivateFile::Fail(const QString& reason) {
    error_ = reason;
    return false;
}

} // namespace vorlanda
