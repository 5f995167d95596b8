#include "app/SettingsFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace vorlanda {

namespace {

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

} // namespace

QString PrepareSettingsFile() {
    QCoreApplication::setOrganizationName(QStringLiteral("FarmaciaVorlanda"));
    const QString file = QSettings().fileName();
    const QString folder = QFileInfo(file).absolutePath();
    QDir().mkpath(folder);
    // Qt saves by writing a new file and renaming it over the old one: in a folder others could
    // write to, they could put a file of theirs there whose mode the next save would keep.
    QFile::setPermissions(folder, kOwnerOnly | QFileDevice::ExeOwner);
    if (!QFileInfo::exists(file)) {
        // Where Qt put the settings while no organisation was named.
        const QString earlier =
            QSettings(QSettings::UserScope, QStringLiteral("Unknown Organization"),
                      QCoreApplication::applicationName())
                .fileName();
        // Closed to others before it moves, so the new place never shows it to them.
        const bool moved = QFileInfo::exists(earlier) &&
                           QFile::setPermissions(earlier, kOwnerOnly) &&
                           QFile::rename(earlier, file);
        if (moved) {
            // Only when nothing else of that organisation is left there.
            QDir().rmdir(QFileInfo(earlier).absolutePath());
        } else {
            // Created private and empty, the file keeps its mode through every save.
            QFile created(file);
            if (created.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly))
                created.close();
        }
    }
    // A file an earlier version made, or one made under another umask.
    QFile::setPermissions(file, kOwnerOnly);
    return file;
}

} // namespace vorlanda
