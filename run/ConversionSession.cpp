/*
 * Holds the target, its transaction and the source for as long as the session lives. Each Convert
 * or Check builds a fresh controller over these shared connections and packs what it reports into
 * a RunOutcome. Restoring drops the target, then reopens it with the last login whether or not the
 * restore succeeds.
 */
#include "run/ConversionSession.h"

#include "db/TargetBackup.h"
#include "run/UClassesConversaoController.h"
#include "ui/Interruption.h"

#include <QDateTime>

namespace vorlanda {

namespace {

RunOutcome OutcomeOf(bool clean, const TClassesConversaoController& controller,
                     const QString& reportFile) {
    // The warnings, report and details are read from the controller after its run has ended.
    return {clean, controller.WarningCount(), controller.Report(), controller.OutcomeDetails(),
            reportFile};
}

} // namespace

ConversionSession::ConversionSession() {
    // The binding is made once, for the session's lifetime; reopening the target reuses the same
    // transaction.
    target_.SetDefaultTransaction(&transaction_);
}

void ConversionSession::OpenTarget(const TargetLogin& login) {
    login_ = login;
    vorlanda::OpenTarget(target_, transaction_, login);
    // The transaction starts only once the target answers, so a failed open leaves none active.
    if (target_.TestConnected())
        transaction_.SetActive(true);
}

void ConversionSession::RollBackPending() {
    // Nothing is rolled back when the transaction holds no pending work.
    if (transaction_.Pending())
        transaction_.Rollback();
}

void ConversionSession::RestoreTarget(const QString& file) {
    RollBackPending();
    // The restore replaces the database, which nobody may hold meanwhile.
    target_.SetConnected(false);
    // On failure the target is reopened before the error is raised again, so the caller sees the
    // error with the target back in place.
    try {
        vorlanda::RestoreTarget(target_, file);
    } catch (...) {
        OpenTarget(login_);
        throw;
    }
    OpenTarget(login_);
}

RunFiles ConversionSession::FreeFiles(const QString& serverFolder) const {
    return FreeRunFiles(target_.DatabaseName(), serverFolder, QDateTime::currentDateTime());
}

QString ConversionSession::FreeCheckReport(const QString& serverFolder) const {
    return FreeCheckReportFile(target_.DatabaseName(), serverFolder, QDateTime::currentDateTime());
}

RunOutcome ConversionSession::Convert(const ParameterList& parameters, const QString& backupFile,
                                      const QString& reportFile, Gauge& gauge, Label& caption,
                                      UserInterface& ui) {
    TClassesConversaoController controller(ui);
    controller.SetBackupFile(backupFile);
    controller.SetReportFile(reportFile);
    // The controller decides whether the run was clean; the session only relays that answer.
    const bool converted =
        controller.FEfetuaConversao(parameters, source_, target_, transaction_, gauge, caption);
    return OutcomeOf(converted, controller, reportFile);
}

RunOutcome ConversionSession::Check(const ParameterList& parameters, const QString& reportFile,
                                    Gauge& gauge, Label& caption, UserInterface& ui) {
    TClassesConversaoController controller(ui);
    controller.SetReportFile(reportFile);
    const bool clean =
        controller.FVerificaConversao(parameters, source_, target_, transaction_, gauge, caption);
    return OutcomeOf(clean, controller, reportFile);
}

void ConversionSession::Cancel(const char16_t* reason) noexcept {
    // Raising the flag first means that once the source is aborted, the run sees a cancellation
    // instead of a plain source error.
    RequestInterruption(reason);
    // A run waiting for its source would see the request only once the source answered.
    source_.Abort(reason);
}

} // namespace vorlanda
