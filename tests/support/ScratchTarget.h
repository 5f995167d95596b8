#pragma once

#include "db/TargetDatabase.h"
#include "db/TargetTransaction.h"
#include "support/Reach.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <vector>

// A fresh, empty target database file for one test, copied from the template the test run
// creates once, connected like the window connects it (SYSDBA, default transaction), by the
// embedded engine or through the private Firebird server. The file goes when the object goes.
class ScratchTarget {
public:
    explicit ScratchTarget(Reach reach = Reach::Embedded);
    // A copy of another database file instead of the template.
    explicit ScratchTarget(const QString& copiedFrom, Reach reach = Reach::Embedded);
    ~ScratchTarget();

    // The file itself, for what a test does to it on disk.
    const QString& Path() const { return path_; }
    // What a connection is given: the file, or "localhost/PORT:file" through the server.
    const QString& DatabaseName() const { return databaseName_; }
    // SYSDBA's password where the file is reached.
    const QString& Password() const { return password_; }
    vorlanda::TargetDatabase& Database() { return database_; }
    vorlanda::TargetTransaction& Transaction() { return transaction_; }

    // Runs statements on a connection of their own and commits them.
    void Execute(const QStringList& statements) const;
    // Every row of a SELECT on a connection of its own, each column as text ("<null>" for NULL).
    std::vector<QStringList> Rows(const QString& select) const;

private:
    void Connect(vorlanda::TargetDatabase& database,
                 vorlanda::TargetTransaction& transaction) const;

    QTemporaryDir dir_;
    QString path_;
    QString databaseName_;
    QString password_;
    vorlanda::TargetDatabase database_;
    vorlanda::TargetTransaction transaction_;
};

// The template's path, from the test run's environment.
QString TargetTemplatePath();
