#include "db/NewPrivateFile.h"

#include <QFileInfo>
#include <cerrno>
#include <unistd.h>

namespace vorlanda {

bool NameTaken(const QString& file) {
    const QFileInfo info(file);
    return info.exists() || info.isSymLink();
}

NewPrivateFile::NewPrivateFile(const QString& file)
    : file_(file), temporary_(file + QStringLiteral(".XXXXXX")) {}

bool NewPrivateFile::Open() {
    // Found now, a clash costs no work; the rename still refuses one that comes later.
    if (NameTaken(file_))
        return Fail(QStringLiteral("o arquivo já existe"));
    // QTemporaryFile creates its file with mode 0600 whatever the umask.
    return temporary_.open() || Fail(temporary_.errorString());
}

bool NewPrivateFile::Write(const char* data, qint64 size) {
    return temporary_.write(data, size) == size || Fail(temporary_.errorString());
}

bool NewPrivateFile::Commit() {
    if (!temporary_.flush())
        return Fail(temporary_.errorString());
    // The file must outlive a crash of the machine right after: a run empties tables once its
    // backup is made.
    if (::fsync(temporary_.handle()) != 0)
        return Fail(qt_error_string(errno));
    // Once renamed the file must stay, so the temporary file is removed by hand from here on.
    temporary_.setAutoRemove(false);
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
