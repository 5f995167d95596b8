#include "app/BackgroundWork.h"

#include <QCoreApplication>
#include <QThread>
#include <utility>

namespace vorlanda {

BackgroundWork::BackgroundWork(QObject* parent) : QObject(parent) {}

BackgroundWork::~BackgroundWork() {
    if (thread_)
        thread_->wait();
}

void BackgroundWork::Start(std::function<void()> work,
                           std::function<void(std::exception_ptr)> ended) {
    Q_ASSERT(!thread_);
    failure_ = nullptr;
    ended_ = std::move(ended);
    thread_.reset(QThread::create([this, work = std::move(work)] {
        try {
            work();
        } catch (...) {
            failure_ = std::current_exception();
        }
    }));
    // Delivered on this object's thread, the window's, once the work is over.
    connect(thread_.get(), &QThread::finished, this, &BackgroundWork::Ended, Qt::QueuedConnection);
    thread_->start();
}

void BackgroundWork::Ended() {
    thread_->wait();
    thread_.reset();
    // Taken first: what is told of the end may start the next work.
    const std::exception_ptr failure = std::exchange(failure_, nullptr);
    const std::function<void(std::exception_ptr)> ended = std::exchange(ended_, nullptr);
    ended(failure);
}

void OnWindowThread(const std::function<void()>& call) {
    QCoreApplication* application = QCoreApplication::instance();
    if (QThread::currentThread() == application->thread())
        call();
    else
        QMetaObject::invokeMethod(application, call, Qt::BlockingQueuedConnection);
}

} // namespace vorlanda
