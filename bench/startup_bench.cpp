// Launch to the first painted page: the program's windows made as main()
// makes them (the splash, its 1 ms steps, the settings dialog that brings up
// the main window and the page window, the first tick's blank A3 page),
// timed from the making of the windows to the first paint of the page
// canvas with a page on it; beside it the floor of any start, a bare
// QMainWindow with a page-sized white widget in a scroll area, timed from
// its making to its first paint. Both run the real event loop.
#include "editor/frmMain.h"
#include "main_window/Forms.h"
#include "platform/core/AppFolders.h"
#include "platform/core/MessageBoxService.h"
#include "platform/core/Services.h"
#include "platform/gui/FontSubstitutes.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QMainWindow>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <memory>

namespace {

// The program's folders: the shipped program folder, a user folder and a
// runtime folder of the run's own.
class Folders {
public:
    Folders()
    {
        setenv(tavimo::AppFolders::ProgramFolderVariable, TAVIMO_SOURCE_DIR "/resources", 1);
        setenv("XDG_CONFIG_HOME", config_.path().toUtf8().constData(), 1);
        setenv("XDG_RUNTIME_DIR", runtime_.path().toUtf8().constData(), 1);
    }

private:
    QTemporaryDir config_;
    QTemporaryDir runtime_;
};

// No start-up here asks anything; a box would answer at once.
class NoMessageBox final : public tavimo::MessageBoxService {
public:
    tavimo::MessageAnswer show(const tavimo::MessageBoxRequest& request) override
    {
        return tavimo::defaultAnswer(request);
    }
};

// Ends the loop at the first paint that `painted` accepts.
class FirstPaint final : public QObject {
public:
    explicit FirstPaint(std::function<bool(QObject*)> painted) : painted_(std::move(painted))
    {
        qApp->installEventFilter(this);
    }
    ~FirstPaint() override { qApp->removeEventFilter(this); }

    // False when nothing was painted within the time limit.
    bool wait(int limitMs)
    {
        QTimer::singleShot(limitMs, &loop_, [this] { loop_.exit(1); });
        return loop_.exec() == 0;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && painted_(watched))
            loop_.exit(0);
        return false;
    }

private:
    std::function<bool(QObject*)> painted_;
    QEventLoop loop_;
};

// The offscreen platform says at every window shown that it does not pass on
// size hints; hundreds of those lines would bury the results.
class QuietSizeHints {
public:
    QuietSizeHints() { previous_ = qInstallMessageHandler(&QuietSizeHints::handle); }
    ~QuietSizeHints() { qInstallMessageHandler(previous_); }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (!text.contains(QLatin1String("propagateSizeHints")))
            previous_(type, context, text);
    }
    static inline QtMessageHandler previous_ = nullptr;
};

void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

void BM_LaunchToFirstPaintedPage(benchmark::State& state)
{
    const Folders folders;
    const QuietSizeHints quiet;
    NoMessageBox messages;
    const tavimo::Services previous = tavimo::installServices({&messages});
    tavimo::FontSubstitutes::install();
    for (auto _ : state) {
        QElapsedTimer clock;
        std::unique_ptr<tavimo::Forms> forms;
        FirstPaint paint([&](QObject* watched) {
            return forms && forms->hasPage() && watched == forms->page().PicMain && forms->page().Width() > 0;
        });
        clock.start();
        forms = std::make_unique<tavimo::Forms>();
        if (!forms->start() || !paint.wait(10000)) {
            state.SkipWithError("no page was painted");
            break;
        }
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        forms.reset();
        flushDeletes();
    }
    tavimo::restoreServices(previous);
}
BENCHMARK(BM_LaunchToFirstPaintedPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_BareMainWindowToFirstPaint(benchmark::State& state)
{
    const QuietSizeHints quiet;
    for (auto _ : state) {
        QElapsedTimer clock;
        QWidget* sheet = nullptr;
        FirstPaint paint([&](QObject* watched) { return sheet != nullptr && watched == sheet; });
        clock.start();
        auto window = std::make_unique<QMainWindow>();
        auto* area = new QScrollArea;
        sheet = new QWidget;
        sheet->setAutoFillBackground(true);
        sheet->setPalette(QPalette(Qt::white));
        sheet->resize(1123, 1587);
        area->setWidget(sheet);
        window->setCentralWidget(area);
        window->showMaximized();
        if (!paint.wait(10000)) {
            state.SkipWithError("nothing was painted");
            break;
        }
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        window.reset();
        flushDeletes();
    }
}
BENCHMARK(BM_BareMainWindowToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
