#pragma once

#include <QString>
#include <QTemporaryFile>

namespace vorlanda {

// Whether a file, a folder or a link, dangling or not, holds this name.
bool NameTaken(const QString& file);

// A file that appears whole or not at all, readable and writable by its owner only, and never
// in place of another file: it is written under a temporary name in its own folder and takes
// its name at the end only if no file holds that name by then. Until it has its name, the
// temporary file is removed with this object.
class NewPrivateFile {
public:
    // Whether the file may take the place of one this program wrote before under its name (a
    // report rewritten as its run goes on), or must be new.
    enum class Replacing { Nothing, OwnFile };

    explicit NewPrivateFile(const QString& file, Replacing replacing = Replacing::Nothing);
    NewPrivateFile(const NewPrivateFile&) = delete;
    NewPrivateFile& operator=(const NewPrivateFile&) = delete;

    // Starts the temporary file; false when the name is taken already or the folder refuses it.
    bool Open();
    // False when not every byte was written.
    bool Write(const char* data, qint64 size);
    bool Write(const QByteArray& bytes) { return Write(bytes.constData(), bytes.size()); }
    // The bytes written so far.
    qint64 Size() const { return temporary_.size(); }
    // Puts the bytes on disk and gives the file its name; false, the temporary file removed,
    // when a file holds the name by now or the rename fails.
    bool Commit();

    const QString& FileName() const noexcept { return file_; }
    // Why the last step failed, in words for the operator.
    const QString& ErrorString() const noexcept { return error_; }
    // The system's number for why (errno) where it is known, 0 otherwise.
    int SystemError() const noexcept { return systemError_; }

private:
    bool Fail(const QString& reason);

    QString file_;
    Replacing replacing_;
    QTemporaryFile temporary_;
    QString error_;
    int systemError_ = 0;
};

} // namespace vorlanda
