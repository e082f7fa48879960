// The controls' texts set within one batch, as in one event, paint together
// after it: each changed widget once, an unchanged one not at all; the texts
// themselves are there at once.

#include "qt/WidgetControls.h"
#include "support/NestedBatches.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace quarnet;

namespace {

// Counts the paint events of the widgets it watches.
class PaintCounter final : public QObject {
public:
    void watch(QWidget* widget) { widget->installEventFilter(this); }
    int paints(QWidget* widget) const { return counts_.value(widget); }
    void clear() { counts_.clear(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++counts_[watched];
        return false;
    }

private:
    QHash<QObject*, int> counts_;
};

// Handles every event waiting, paints included.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(20);
    }
}

} // namespace

class RepaintTest : public QObject {
    Q_OBJECT

private slots:
    void batchPaintsEachChangedTextOnceAtItsOuterEnd()
    {
        QWidget window;
        window.resize(300, 120);
        auto* label = new QLabel(QStringLiteral("标签"), &window);
        label->setGeometry(8, 8, 120, 24);
        auto* changed = new QLineEdit(QStringLiteral("1"), &window);
        changed->setGeometry(8, 40, 120, 24);
        auto* unchanged = new QLineEdit(QStringLiteral("同"), &window);
        unchanged->setGeometry(8, 72, 120, 24);
        // No focus, so no cursor blinks and paints on its own.
        for (QLineEdit* edit : {changed, unchanged})
            edit->setFocusPolicy(Qt::NoFocus);
        qt::WidgetControls controls({{QStringLiteral("label"), label},
                                     {QStringLiteral("changed"), changed},
                                     {QStringLiteral("unchanged"), unchanged}});
        PaintCounter counter;
        for (QWidget* widget : {static_cast<QWidget*>(label), static_cast<QWidget*>(changed),
                                static_cast<QWidget*>(unchanged)})
            counter.watch(widget);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        settle();
        counter.clear();
        QSignalSpy unchangedTexts(unchanged, &QLineEdit::textChanged);

        testing::setTextsInNestedBatches(controls, [&] {
            QCOMPARE(counter.paints(label), 0);
            QCOMPARE(counter.paints(changed), 0);
            // Set at once, readable before any paint.
            QCOMPARE(controls.text("label"), std::string("第一行\n第二行"));
            QCOMPARE(controls.text("changed"), std::string("2"));
        });
        settle();
        QCOMPARE(counter.paints(label), 1);
        QCOMPARE(counter.paints(changed), 1);
        QCOMPARE(counter.paints(unchanged), 0);
        QCOMPARE(unchangedTexts.count(), 0);
        QCOMPARE(label->text(), QStringLiteral("第一行\n第二行"));
        QCOMPARE(changed->text(), QStringLiteral("2"));
        QCOMPARE(unchanged->text(), QStringLiteral("同"));

        // Outside a batch a text paints as ever, in the next round of events.
        counter.clear();
        controls.setText("changed", "3");
        settle();
        QCOMPARE(counter.paints(changed), 1);
        QVERIFY(changed->updatesEnabled());
    }

    // A dialog's loop inside a batch shows the texts set so far; the rest
    // paint after the batch.
    void batchPaintsSoFarBeforeADialog()
    {
        QWidget window;
        window.resize(300, 80);
        auto* first = new QLabel(&window);
        first->setGeometry(8, 8, 120, 24);
        auto* second = new QLabel(&window);
        second->setGeometry(8, 40, 120, 24);
        qt::WidgetControls controls({{QStringLiteral("first"), first}, {QStringLiteral("second"), second}});
        PaintCounter counter;
        counter.watch(first);
        counter.watch(second);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        settle();
        counter.clear();
        {
            const Controls::Batch batch(controls);
            controls.setText("first", "一");
            controls.paintBatchSoFar();
            settle(); // the dialog's own loop
            QCOMPARE(counter.paints(first), 1);
            controls.setText("second", "二");
        }
        settle();
        QCOMPARE(counter.paints(first), 1);
        QCOMPARE(counter.paints(second), 1);
    }
};

QTEST_MAIN(RepaintTest)
#include "RepaintTest.moc"
