/*
 * Carries the window's view of a run. A 40 ms timer redraws the mirrored caption and gauge, the
 * elapsed time and an estimate of the time left. Messages and questions from the run's thread are
 * brought to the window's thread with OnWindowThread, which blocks the run until the operator
 * answers. Stop freezes the clock once, on the run's outcome message or at destruction, and then
 * calls the end hook. Once printing is on, messages go to standard error and questions answer no
 * without waiting.
 */
#include "app/RunProgress.h"

#include "app/BackgroundWork.h"
#include "ui/Interruption.h"

#include <QLabel>
#include <cstdio>

namespace vorlanda {

namespace {
// About 25 pictures a second: smooth to the eye, and a few hundred rows between them.
constexpr int frameMilliseconds = 40;
} // namespace

RunProgress::RunProgress(UserInterface& shown, QLabel& andamento, QLabel& caption,
                         QProgressBar& bar)
    : ForwardingUserInterface(shown), andamento_(andamento), caption_(caption), bar_(bar) {
    run_.start();
    frame_.setInterval(frameMilliseconds);
    QObject::connect(&frame_, &QTimer::timeout, [this] { Show(); });
    frame_.start();
    // Drawn at once, so the labels are right before the first tick.
    Show();
}

RunProgress::~RunProgress() {
    // The run's last caption and gauge are drawn once more. After an outcome message, Stop has
    // already halted the frame timer, so the last writes would not appear otherwise.
    mirror_.ShowOn(caption_, bar_);
    Stop();
}

void RunProgress::Stop() {
    // Only the first call counts. Both an outcome message and the destructor call it, and the end
    // hook must run once.
    if (length_)
        return;
    length_ = run_.elapsed();
    frame_.stop();
    andamento_.setText(QStringLiteral("Tempo total: ") + ClockText(*length_));
    if (atEnd_)
        atEnd_();
}

void RunProgress::ShowWarning(const QString& text) {
    Pass(text, [&](UserInterface& shown) { shown.ShowWarning(text); });
}

void RunProgress::ShowError(const QString& text) {
    Pass(text, [&](UserInterface& shown) { shown.ShowError(text); });
}

void RunProgress::ShowInformation(const QString& text) {
    Pass(text, [&](UserInterface& shown) { shown.ShowInformation(text); });
}

void RunProgress::ShowOutcome(MessageKind kind, const QString& text, const QString& details) {
    Pass(text, [&](UserInterface& shown) {
        // Stopped on the window's thread before the box opens. The total time shows under the box,
        // and the end hook runs before the last message.
        Stop();
        shown.ShowOutcome(kind, text, details);
    });
}

void RunProgress::ShowListing(MessageKind kind, const QString& title, const QString& text,
                              const QString& file) {
    Pass(text, [&](UserInterface& shown) { shown.ShowListing(kind, title, text, file); });
}

void RunProgress::Pass(const QString& text, const std::function<void(UserInterface&)>& show) {
    if (printing_) {
        std::fprintf(stderr, "%s\n", text.toUtf8().constData());
        return;
    }
    // The box opens over the run's latest state, not the one of the last frame.
    OnWindowThread([&] {
        Show();
        show(Shown());
    });
}

bool RunProgress::Confirm(const QString& question) {
    // While printing, a question answers no at once rather than wait for an operator.
    if (printing_)
        return false;
    bool answer = false;
    OnWindowThread([&] {
        Show();
        answer = Shown().Confirm(question);
    });
    return answer;
}

bool RunProgress::ConfirmAction(const QString& question, const QString& action) {
    if (printing_)
        return false;
    bool answer = false;
    OnWindowThread([&] {
        Show();
        answer = Shown().ConfirmAction(question, action);
    });
    return answer;
}

void RunProgress::ProcessPendingEvents() {
    ForwardingUserInterface::ProcessPendingEvents();
    EndIfInterrupted();
}

void RunProgress::TableStarted(int number, int count, const QString& name) {
    OnWindowThread([&] {
        tableText_ = QStringLiteral("Tabela %1 de %2: %3").arg(number).arg(count).arg(name);
        // Restarts the per-table clock; the estimate uses only the time spent in this table.
        table_.start();
        Show();
        Shown().TableStarted(number, count, name);
    });
}

void RunProgress::Show() {
    mirror_.ShowOn(caption_, bar_);
    if (length_)
        return;
    // Before the first table the run reads its source and makes its backup; the caption says
    // which.
    QString text = tableText_.isEmpty() ? QStringLiteral("Preparando") : tableText_;
    text += QStringLiteral(" - ") + ClockText(run_.elapsed());
    const qint64 inTable = table_.isValid() ? table_.elapsed() : 0;
    const int done = mirror_.Progress();
    const int total = mirror_.MaxValue();
    // The estimate is the current table's rate: after 20 s with 400 of 1 000 rows done, 20 000 ×
    // 600 / 400 = 30 000 ms, shown as "00:30". It waits a full second in the table, and it needs
    // some rows done and some left, so it never divides by zero.
    if (inTable >= 1000 && done > 0 && total > done) {
        // Under a second left reads as the end it is, not as "00:00".
        if (const qint64 left = inTable * (total - done) / done; left >= 1000)
            text += QStringLiteral(" - restam cerca de ") + ClockText(left);
    }
    if (andamento_.text() != text)
        andamento_.setText(text);
}

QString ClockText(qint64 milliseconds) {
    const qint64 seconds = milliseconds / 1000;
    const QString minutesAndSeconds = QStringLiteral("%1:%2")
                                          .arg(seconds / 60 % 60, 2, 10, QChar(u'0'))
                                          .arg(seconds % 60, 2, 10, QChar(u'0'));
    // For example, 125 000 ms gives "02:05", and 3 725 000 ms (3 725 s) gives "1:02:05".
    if (seconds < 3600)
        return minutesAndSeconds;
    return QString::number(seconds / 3600) + u':' + minutesAndSeconds;
}

} // namespace vorlanda
