#pragma once

#include <QApplication>
#include <exception>

namespace vorlanda {

class UserInterface;

// The application object of the program. Every exception that escapes an event handler ends
// here and is shown to the operator with its own message, on the user interface set; the
// program goes on.
class ConversionApplication : public QApplication {
public:
    ConversionApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Where escaped errors are shown: the window sets its user interface for as long as it
    // lives. With none set (null), they go to standard error.
    void SetErrorDisplay(UserInterface* ui) noexcept { errorDisplay_ = ui; }
    UserInterface* ErrorDisplay() const noexcept { return errorDisplay_; }

    // Ends the program at once, for an operator who will not wait for an engine that does not
    // answer: the orderly end would wait for it too.
    [[noreturn]] static void EndWithoutWaiting() noexcept;

private:
    UserInterface* errorDisplay_ = nullptr;
};

// The application's general error display: an error box on `ui` with the error's own message;
// standard error when `ui` is null.
void ShowUnhandledError(const std::exception_ptr& error, UserInterface* ui) noexcept;

// Runs an operation of the window and shows whatever it throws in the general error display on
// `ui`, so that no exception travels back through Qt's own code.
template <typename Operation>
void RunShowingErrors(UserInterface& ui, Operation&& operation) noexcept {
    try {
        operation();
    } catch (...) {
        ShowUnhandledError(std::current_exception(), &ui);
    }
}

} // namespace vorlanda
