/*
 * Default message routing for the operator: an outcome becomes one text, with any details after a
 * blank line, and is shown in the box of its kind; a listing falls back to the same boxes, with no
 * title and no file.
 */
#include "ui/UserInterface.h"

namespace vorlanda {

void UserInterface::ShowOutcome(MessageKind kind, const QString& text, const QString& details) {
    const QString shown = details.isEmpty() ? text : text + QStringLiteral("\n\n") + details;
    switch (kind) {
    case MessageKind::Warning:
        ShowWarning(shown);
        break;
    case MessageKind::Error:
        ShowError(shown);
        break;
    case MessageKind::Information:
    case MessageKind::Cancellation:
        ShowInformation(shown);
        break;
    }
}

void UserInterface::ShowListing(MessageKind kind, const QString& /*title*/, const QString& text,
                                const QString& /*file*/) {
    ShowOutcome(kind, text, {});
}

} // namespace vorlanda
