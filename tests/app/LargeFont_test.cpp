#include "app/SourceDialog.h"
#include "app/UPrincipal.h"
#include "db/Error.h"
#include "run/LegacyCounts.h"

#include "support/QtPrinters.h"
#include "ui/RecordingUi.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace vorlanda;

// This executable runs on a screen whose fonts are set to 144 dpi while its pixels are not
// scaled (large-font-screen.json), as on a workstation set to large fonts.
TEST(TFPrincipalFonteGrande, EveryTextFitsAndNothingOverlaps) {
    RecordingUserInterface ui;
    TFPrincipal window(&ui);
    ASSERT_EQ(window.logicalDpiY(), 144);
    EXPECT_EQ(window.size(), QSize(942, 501));

    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        // The results of a run, laid out once there are some, have a test of their own.
        if (!widget->isVisibleTo(&window) && widget->parentWidget() != &window)
            continue;
        SCOPED_TRACE(widget->objectName().toStdString());
        QString text;
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            text = label->text();
        else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            text = button->text();
        if (!text.isEmpty()) {
            EXPECT_GE(widget->width(), widget->sizeHint().width());
        }
        // The header band and its pictures reach past their edges by design.
        const QString name = widget->objectName();
        if (!widget->isWindow() && name != u"imgComp"_qs && name != u"imgLogo"_qs &&
            name != u"pnlCabecalho"_qs) {
            EXPECT_TRUE(
                QRect(QPoint(0, 0), widget->parentWidget()->size()).contains(widget->geometry()));
        }
    }
    const QList<QCheckBox*> boxes =
        window.findChild<QGroupBox*>(u"gbxTabelasConverter"_qs)->findChildren<QCheckBox*>();
    for (const QCheckBox* a : boxes)
        for (const QCheckBox* b : boxes)
            if (a != b) {
                EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                    << a->objectName().toStdString() << " " << b->objectName().toStdString();
            }
}

// What "Testar" found, however long (a timeout's message), gets the room it needs at 144 dpi:
// the dialog grows, the fields keep their height and the whole text shows.
TEST(SourceDialogFonteGrande, ALongTestResultGrowsTheDialog) {
    const QString timeout =
        u"O banco de origem não respondeu em 60 segundos (Can't connect to server on "
        u"'10.255.255.1' (110 \"Connection timed out\"))"_qs;
    SourceDialog dialog(
        SourceParameters{}, false, [](const std::vector<LegacyCount>&) { return QString(); },
        [&](SourceConnection&) -> std::vector<LegacyCount> { throw Error(timeout); });
    dialog.show();
    QCoreApplication::processEvents();
    dialog.findChild<QPushButton*>(u"btnTestar"_qs)->click();
    while (dialog.Testing())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();

    const auto* result = dialog.findChild<QLabel*>(u"lblResultado"_qs);
    EXPECT_EQ(result->text(), u"Não foi possível ler a origem: "_qs + timeout);
    EXPECT_GE(result->height(), result->heightForWidth(result->width()));
    for (const QWidget* field : dialog.findChildren<QWidget*>())
        if (field->objectName().startsWith(u"edt"))
            EXPECT_GE(field->height(), field->sizeHint().height())
                << field->objectName().toStdString();
}
