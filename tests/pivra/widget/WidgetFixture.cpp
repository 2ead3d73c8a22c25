/*
 * Builds the editing widget for each widget test and tears it down again, and gives helpers that
 * parse program text and answer modal dialogs from a timer. SetUp sends load warnings into
 * `warnings`, then makes the host, the widget on it and the probe that reads the widget. TearDown
 * destroys them in the reverse order, clears the warning handler and runs pending deferred
 * deletes.
 */
#include "WidgetFixture.h"

#include "EventActionsSet.h"
#include "LoadWarning.h"
#include "Scene.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace Velkor::RovixPivra::Test {

QDomDocument parse(const QString& xml)
{
    QDomDocument document;
    // A failed parse is only a non-fatal expectation that shows the XML, so the test goes on with
    // whatever the document holds.
    EXPECT_TRUE(document.setContent(xml)) << xml.toStdString();
    return document;
}

QDomDocument document(const QString& programText, const QString& version)
{
    // %1 takes the version and %2 the program, so "<program/>" becomes a pivraroot with
    // xml-format-version="1" wrapping "<program/>".
    return parse(
        QStringLiteral("<!DOCTYPE tool-plugin-data><pivraroot xml-format-version=\"%1\">%2</pivraroot>")
            .arg(version, programText));
}

void answerNextModal(std::function<void(QWidget*)> answer)
{
    // The timer and the shared counter outlive this call; the timer deletes itself once it stops.
    auto* poll = new QTimer;
    auto attempts = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [poll, attempts, answer] {
        QWidget* modal = QApplication::activeModalWidget();
        // At 10 ms a tick, 500 ticks give up after about five seconds, and then the answer is
        // never called.
        if (!modal && ++*attempts < 500)
            return;
        poll->stop();
        poll->deleteLater();
        if (modal)
            answer(modal);
    });
    poll->start(10);
}

void answerNextMessageBox(int standardButton, QString* seenText)
{
    answerNextModal([standardButton, seenText](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        // An assertion failure here returns only from this lambda.
        ASSERT_NE(box, nullptr) << "the modal dialog is no message box";
        if (seenText)
            *seenText = box->text();
        // The int is cast to a standard button; the result is null if the box has no such button.
        QAbstractButton* button = box->button(QMessageBox::StandardButton(standardButton));
        ASSERT_NE(button, nullptr);
        button->click();
    });
}

void WidgetTest::SetUp()
{
    LoadWarning::setHandler([this](const QString& title, const QString& text) {
        warnings.append(title + QStringLiteral(": ") + text);
    });
    window = std::make_unique<RecordingHost>();
    widget = std::make_unique<RovixVisualProgramming>(window.get());
    // The probe keeps a reference to the widget, so the widget must be built first.
    probe = std::make_unique<RovixVisualProgrammingProbe>(*widget);
    widget->resize(1000, 700);
    widget->show();
    // As the main window does once its robot is ready.
    widget->onDeviceReadyChanged(true);
}

void WidgetTest::TearDown()
{
    // The probe is reset first because it refers to the widget.
    probe.reset();
    widget.reset();
    window.reset();
    LoadWarning::setHandler({});
    // Deletes objects queued with deleteLater, such as the poll timers, before the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void WidgetTest::load(const QString& programText)
{
    widget->loadFromDom(document(programText), true);
    // Tests see only what the host logs after the load.
    log().clear();
}

QString WidgetTest::rowShape() const
{
    QStringList rows;
    for (auto it = scene().setsBegin(); it != scene().setsEnd(); ++it) {
        const EventActionsSet* set = *it;
        QString shape;
        // A row with an event, a state filter and two actions gives "ESAA".
        if (set->hasEventBlock())
            shape += QLatin1Char('E');
        if (set->getStateFilterBlock())
            shape += QLatin1Char('S');
        shape += QString(set->actionBlocksCount(), QLatin1Char('A'));
        rows.append(shape);
    }
    return rows.join(QLatin1Char('|'));
}

QString WidgetTest::snapshotOnScreen() const
{
    return scene().toString();
}

} // namespace Velkor::RovixPivra::Test
