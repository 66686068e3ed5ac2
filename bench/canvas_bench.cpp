// One drag step on a shown page of a hundred objects (twenty of each kind,
// overlapping their neighbours; the pictures turned, faded and shadowed, the
// special texts outlined on a gradient), beside a repaint of the whole page.
// A step is a mouse move to the pressed object (it follows the pointer by
// two pixels, back and forth) and the repaint the window then owes, which
// Qt limits to what changed: the object's old and new place and the ruler's
// mark. "full_ms" is one full-page repaint, timed alternately with the
// steps; "ratio" is a step's time over it; "step_px" and "page_px" are the
// pixels each repainted.
#include "dialogs/SpecialTextStore.h"
#include "editor/frmMain.h"
#include "support/PageSupport.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

using tavimo::ObjectKind;
using Clock = std::chrono::steady_clock;

constexpr int PageWidth = 18000;
constexpr int PageHeight = 12000;
constexpr int Columns = 10;

double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The pixels painted under the window, whichever widget painted them.
class PaintedArea : public QObject {
public:
    explicit PaintedArea(QWidget& window) : window_(window) { }

    void clear() { area_ = QRegion(); }
    // The painted region's pixels, overlaps counted once.
    qint64 pixels() const
    {
        qint64 sum = 0;
        for (const QRect& r : area_)
            sum += qint64(r.width()) * r.height();
        return sum;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Paint && widget != nullptr && widget->window() == &window_) {
            area_ += static_cast<QPaintEvent*>(event)->region().translated(widget->mapTo(&window_, QPoint()));
        }
        return false;
    }

private:
    QWidget& window_;
    QRegion area_;
};

// The repaint the window owes, done now.
void flushRepaint() { QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest); }

// Every widget of the window repainted, not only what the backing store
// lacks: what a change of the whole page (its colour, a zoom) costs.
void repaintAll(QWidget& window)
{
    window.update();
    for (QWidget* widget : window.findChildren<QWidget*>())
        widget->update();
    flushRepaint();
}

struct Page {
    Page()
    {
        page->setWidth(PageWidth);
        page->setHeight(PageHeight + 375);
        page->PicCentiMeter->setVisible(true);
        page->PicMain->Move(0, 375, PageWidth, PageHeight);
        page->CalendarMove.BackStyle = 0;
        for (int i = 0; i < 100; ++i)
            add(i);
        page->lblObjectType.setText(QStringLiteral("Form"));
        page->show();
        // The first paints build every object's caches.
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
            repaintAll(*page);
        }
    }

    // Object i of the hundred: kinds in turn, in rows of ten cells, each a
    // little larger than its cell.
    void add(int i)
    {
        const auto kind = static_cast<ObjectKind>(i % 5);
        benchpage::add(*page, kind);
        tavimo::HostControl& object = *page->elementOf(kind, page->counterOf(kind).text().toInt());
        if (auto* picture = qobject_cast<tavimo::ZuImage*>(&object)) {
            picture->setRotateEnabled(true);
            picture->setRotation(10 + i);
            picture->setOpacity(70);
            picture->setShadowDepth(5);
            picture->setShadowEnabled(true);
        } else if (auto* special = qobject_cast<tavimo::Label*>(&object)) {
            special->setText(QStringLiteral("Custom text %1").arg(i));
            special->setBorderStyle(2);
            special->setOutlineColor(0x0000C0);
            special->setBackColorStyle(1);
            special->setGradientBackColorStyle(1);
            special->setGradientBackColorStart(0xFFC080);
            special->setGradientBackColorEnd(0x4080FF);
        } else if (auto* text = qobject_cast<tavimo::LabelAngle*>(&object)) {
            text->setAutoSize(false);
        }
        const int column = i % Columns;
        const int row = i / Columns;
        object.Move(float(150 + column * 1740), float(150 + row * 1150), 2250, 1500);
        object.show();
    }

    benchpage::ProgramFolder folder;
    tavimo::SpecialTextStore store;
    std::unique_ptr<tavimo::frmMain> page = std::make_unique<tavimo::frmMain>(store);
};

void send(QWidget& receiver, QEvent::Type type, QPointF at, Qt::MouseButtons held)
{
    QMouseEvent event(type, at, receiver.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&receiver, &event);
}

// Argument: the kind dragged (ObjectKind: 1 a special text, 3 a picture).
void BM_CanvasDragStep(benchmark::State& state)
{
    Page scene;
    tavimo::frmMain& page = *scene.page;
    const auto kind = static_cast<ObjectKind>(state.range(0));
    // An object in the middle of the page, over and under its neighbours.
    const int index = 10;
    tavimo::HostControl* dragged = page.elementOf(kind, index);
    if (dragged == nullptr) {
        state.SkipWithError("no object to drag");
        return;
    }
    PaintedArea painted(page);
    QCoreApplication::instance()->installEventFilter(&painted);

    const QPointF press(30, 30);
    send(*dragged, QEvent::MouseButtonPress, press, Qt::LeftButton);
    flushRepaint();
    double steps = 0;
    double fulls = 0;
    qint64 stepPixels = 0;
    qint64 fullPixels = 0;
    bool forth = true;
    for (auto _ : state) {
        painted.clear();
        Clock::time_point start = Clock::now();
        send(*dragged, QEvent::MouseMove, press + QPointF(forth ? 2 : -2, 0), Qt::LeftButton);
        flushRepaint();
        const double step = since(start);
        state.SetIterationTime(step);
        steps += step;
        stepPixels = std::max(stepPixels, painted.pixels());
        forth = !forth;

        painted.clear();
        start = Clock::now();
        repaintAll(page);
        fulls += since(start);
        fullPixels = painted.pixels();
    }
    send(*dragged, QEvent::MouseButtonRelease, press, Qt::NoButton);
    if (stepPixels == 0) {
        state.SkipWithError("the step repainted nothing");
        return;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["step_ms"] = benchmark::Counter(steps / n * 1e3);
    state.counters["full_ms"] = benchmark::Counter(fulls / n * 1e3);
    state.counters["ratio"] = benchmark::Counter(steps / fulls);
    state.counters["step_px"] = benchmark::Counter(double(stepPixels));
    state.counters["page_px"] = benchmark::Counter(double(fullPixels));
}

BENCHMARK(BM_CanvasDragStep)
    ->ArgName("kind")
    ->Arg(int(ObjectKind::Label))
    ->Arg(int(ObjectKind::Pic))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
