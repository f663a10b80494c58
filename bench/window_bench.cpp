// Cost of one "Nouveau calcul" in the window, offscreen: the click, its
// handler, and the relayout and repaint it leaves posted.
#include "Application.h"
#include "TForm1.h"
#include "ui_TForm1.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTest>

#include <memory>

namespace {

jeu::TForm1* form = nullptr;

// Press and release on the button, as the pupil's click arrives.
void BM_NouveauCalculClick(benchmark::State& s)
{
    QPushButton* button = form->ui->demarrer;
    for (auto _ : s) {
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    benchmark::DoNotOptimize(form->ui->nb3->width());
}
BENCHMARK(BM_NouveauCalculClick);

// The handler alone, with the relayout and repaint it leaves posted.
void BM_NouveauCalculHandler(benchmark::State& s)
{
    for (auto _ : s) {
        form->demarrerClick();
        QCoreApplication::processEvents();
    }
    benchmark::DoNotOptimize(form->ui->nb3->width());
}
BENCHMARK(BM_NouveauCalculHandler);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    int qtArgc = 1;
    platform::Application app(qtArgc, argv);
    auto window = std::make_unique<jeu::TForm1>();
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return 1;
    form = window.get();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
