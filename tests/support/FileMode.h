#pragma once

#include <QFile>
#include <QString>
#include <sys/stat.h>

// The permission bits of a file as `ls -l` shows them (0600, 0644), or -1 when there is none.
inline int FileMode(const QString& file) {
    struct stat status {};
    if (::stat(QFile::encodeName(file).constData(), &status) != 0)
        return -1;
    return static_cast<int>(status.st_mode & 07777);
}

// The process's umask for the life of a test, the earlier one restored after it: files the
// code leaves to the umask would come out as open as this one lets them.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : saved_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(saved_); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t saved_;
};
