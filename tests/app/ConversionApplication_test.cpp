/*
 * Checks that an exception escaping an event handler reaches the operator as one error message
 * through the application's error display, and that events keep being delivered afterwards.
 * Receiver runs a given hook on each user event, and the cases give it an Error, a standard
 * exception and a non-exception value to throw.
 */
#include "app/ConversionApplication.h"

#include "db/Error.h"
#include "support/QtPrinters.h"
#include "ui/RecordingUi.h"

#include <QEvent>
#include <QScopeGuard>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace vorlanda;

namespace {

class Receiver final : public QObject {
public:
    std::function<void()> onEvent;
    int events = 0;

    // Only QEvent::User events are counted and passed to onEvent; every other event goes to
    // QObject as usual.
    bool event(QEvent* event) override {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        // The count rises before the hook runs, so a hook that throws is still counted: three
        // throwing cases plus one plain event give 4.
        ++events;
        if (onEvent)
            onEvent();
        return true;
    }
};

} // namespace

TEST(ConversionApplication, ShowsWhatEscapesAnEventHandlerWithItsOwnMessageAndGoesOn) {
    RecordingUserInterface ui;
    auto& application = static_cast<ConversionApplication&>(*QCoreApplication::instance());
    application.SetErrorDisplay(&ui);
    // The application is shared by every test, so it must not keep pointing at this local ui once
    // the test ends.
    const auto unset = qScopeGuard([&application] { application.SetErrorDisplay(nullptr); });
    struct Case {
        std::function<void()> raise;
        QString shown;
    };
    const Case cases[] = {
        {[] { throw Error(QStringLiteral("lock conflict on no wait transaction"), 335544345); },
         QStringLiteral("lock conflict on no wait transaction")},
        {[] { throw std::runtime_error("bad conversion"); }, QStringLiteral("bad conversion")},
        {[] { throw 42; }, QStringLiteral("Erro desconhecido.")},
    };
    Receiver receiver;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        // Cleared on each pass so that each case expects exactly its own single message.
        ui.Clear();
        receiver.onEvent = c.raise;
        QEvent event(QEvent::User);
        EXPECT_NO_THROW(QCoreApplication::sendEvent(&receiver, &event));
        EXPECT_EQ(ui.Messages(), (std::vector<RecordingUserInterface::Message>{
                                     {RecordingUserInterface::Kind::Error, c.shown}}));
    }

    // The program goes on: the next event is delivered as usual.
    receiver.onEvent = nullptr;
    ui.Clear();
    QEvent event(QEvent::User);
    EXPECT_TRUE(QCoreApplication::sendEvent(&receiver, &event));
    EXPECT_EQ(receiver.events, 4);
    EXPECT_TRUE(ui.Messages().empty());
}
