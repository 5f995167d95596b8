#pragma once

#include <QObject>
#include <exception>
#include <functional>
#include <memory>

class QThread;

namespace vorlanda {

// Work of the window's that runs on a thread of its own, so that the window paints and its
// buttons answer however long the engines take. Its end comes back to the window's thread as
// a call of the function given with it, with what the work threw (null when nothing). One work
// at a time: the caller disables what must not start another meanwhile.
class BackgroundWork final : public QObject {
public:
    explicit BackgroundWork(QObject* parent = nullptr);
    // Waits for work still going: what it reaches must not go first.
    ~BackgroundWork() override;

    void Start(std::function<void()> work, std::function<void(std::exception_ptr)> ended);
    bool Going() const noexcept { return thread_ != nullptr; }

private:
    void Ended();

    std::unique_ptr<QThread> thread_;
    std::exception_ptr failure_;
    std::function<void(std::exception_ptr)> ended_;
};

// Runs call on the application's (the window's) thread and waits for it; called there, it
// just runs it.
void OnWindowThread(const std::function<void()>& call);

} // namespace vorlanda
