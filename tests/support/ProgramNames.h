#pragma once

#include <QCoreApplication>
#include <QString>

// Gives the test process the program's own organisation and application names, which decide
// where its settings live, and gives back the test's own names at the end.
class ProgramNames {
public:
    ProgramNames()
        : organization_(QCoreApplication::organizationName()),
          application_(QCoreApplication::applicationName()) {
        QCoreApplication::setApplicationName(QStringLiteral("FarmaciaVorlanda"));
    }
    ~ProgramNames() {
        QCoreApplication::setOrganizationName(organization_);
        QCoreApplication::setApplicationName(application_);
    }
    ProgramNames(const ProgramNames&) = delete;
    ProgramNames& operator=(const ProgramNames&) = delete;

private:
    QString organization_;
    QString application_;
};
