#pragma once

#include "db/SourceConnection.h"
#include "db/TargetDatabase.h"
#include "db/TargetLogin.h"
#include "db/TargetTransaction.h"
#include "run/RunBackup.h"
#include "run/RunReport.h"

#include <QString>

namespace vorlanda {

class Gauge;
class Label;
class ParameterList;
class UserInterface;

// What a conversion or a check came to.
struct RunOutcome {
    // Every ticked table converted and committed; for a check, no row and no step would fail.
    bool clean = false;
    // How many warnings the run showed or counted.
    int warnings = 0;
    RunReport report;
    // What the final message carries beneath it: the summary and where the report went.
    QString details;
    // Where the report was to be written; empty when none was asked for.
    QString reportFile;
};

// The target and the source the operator chose, and the runs and checks made on them: what the
// window and the command-line runner both start, check and cancel a conversion through. The
// target stays connected, its transaction going, from one run to the next.
class ConversionSession {
public:
    ConversionSession();

    // Drops the target open now and opens this one; once it answers, its transaction starts.
    // Raises the server's error, and then no target is open.
    void OpenTarget(const TargetLogin& login);
    // True when the target is connected and its server answers; a target that does not is
    // dropped.
    bool TargetAnswers() { return target_.TestConnected(); }
    // Takes back what the target's transaction holds, before the program leaves.
    void RollBackPending();
    // Puts the backup in `file` back in the target's place, and opens the target again as it
    // was opened, whether the restore went through or raised the engine's error.
    void RestoreTarget(const QString& file);

    // The names a run's backup and report get now, beside the target, or in `serverFolder` for a
    // target on a server.
    RunFiles FreeFiles(const QString& serverFolder) const;
    // The name a check's report gets now, as FreeFiles.
    QString FreeCheckReport(const QString& serverFolder) const;

    // Converts the tables `parameters` tick, with a backup first when `backupFile` is given and
    // the report written to `reportFile` when given; the operator has been told through `ui` how
    // it ended.
    RunOutcome Convert(const ParameterList& parameters, const QString& backupFile,
                       const QString& reportFile, Gauge& gauge, Label& caption, UserInterface& ui);
    // Rehearses that conversion and takes all of it back; what would fail is in the report.
    RunOutcome Check(const ParameterList& parameters, const QString& reportFile, Gauge& gauge,
                     Label& caption, UserInterface& ui);
    // From any thread: the run or check in progress stops at its next row, or at once when it
    // waits for its source, and ends as a cancelled run in these words, which must live as long
    // as the program.
    void Cancel(const char16_t* reason) noexcept;

    TargetDatabase& Target() noexcept { return target_; }
    const TargetDatabase& Target() const noexcept { return target_; }
    TargetTransaction& Transaction() noexcept { return transaction_; }
    // The legacy database the conversion reads; its parameters may change between runs.
    SourceConnection& Source() noexcept { return source_; }

private:
    // The transaction is declared after its connection so that it goes first: an open
    // transaction is rolled back while its connection still exists.
    TargetDatabase target_;
    TargetTransaction transaction_;
    SourceConnection source_;
    TargetLogin login_; // as the target was last opened
};

} // namespace vorlanda
