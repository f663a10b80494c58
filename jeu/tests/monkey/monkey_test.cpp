// A long seeded run of random events on the real window (clicks, typing,
// pastes, keys, accessible presses and edits, menus, resizes, ticks, real
// boxes now and then), with the window checked after every event against a
// model of its own, and a real "Quitter" at the end.
//
//   KALMENO_MONKEY_EVENTS  number of events (100000 when unset)
//   KALMENO_MONKEY_SEED    seed of the run (a fixed one when unset, so that
//                          the test suite runs the same events every time)
//
// A failure names the seed and the event, so that the run can be replayed.
// The parts: model.h (what the window must show), generator.h (the events),
// checks.h (the checks), plumbing.h (the signals that reach the checks).
#include "Application.h"
#include "MessageBox.h"
#include "checks.h"
#include "draws.h"
#include "generator.h"
#include "model.h"
#include "plumbing.h"
#include "support.h"

#include <QChar>
#include <QCoreApplication>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>
#include <string>

namespace {

using namespace monkey;

struct Config {
    long events;
    std::uint64_t seed;
};

Config config()
{
    Config c{100000, 0};
    if (const QByteArray e = qgetenv("KALMENO_MONKEY_EVENTS"); !e.isEmpty())
        c.events = e.toLong();
    if (const QByteArray s = qgetenv("KALMENO_MONKEY_SEED"); !s.isEmpty())
        c.seed = s.toULongLong();
    else
        c.seed = 20261216;
    return c;
}

// The report as a terminal can show it: the typed texts it quotes may hold
// controls, line breaks and direction marks, which would cut or reorder it;
// these are written \u{...}, and a backslash as two.
std::string readable(const QString& text)
{
    QString out;
    for (const char32_t ch : text.toUcs4()) {
        switch (QChar::category(ch)) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            out += QStringLiteral("\\u{%1}")
                       .arg(QString::number(static_cast<uint>(ch), 16).toUpper().rightJustified(4, u'0'));
            break;
        default:
            if (ch == U'\\')
                out += QStringLiteral("\\\\");
            else
                out += QString::fromUcs4(&ch, 1);
        }
    }
    return out.toStdString();
}

class Monkey : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        cfg = config();
        draws.seed(cfg.seed ^ 0x9e3779b97f4a7c15ull);
        nameTheEventOnCrash(cfg.seed);
        std::printf("monkey: seed %llu, %ld events\n", static_cast<unsigned long long>(cfg.seed), cfg.events);
        std::fflush(stdout);

        checks = std::make_unique<Checks>(form(), model, reached);
        generator = std::make_unique<Generator>(form(), model, *checks, reached, cfg.seed);

        // The exercises come from the run's own seed, so that it replays.
        exercise::setDrawSource([this](int lo, int hi) {
            return lo + static_cast<int>(draws() % static_cast<std::uint64_t>(hi - lo + 1));
        });
        watchHandlers(form(), *checks);
        watchControls(form(), *checks);
        generator->activate();
        ASSERT_NE(form().windowHandle(), nullptr);
        model.res = ui().res->text();
    }

    void TearDown() override
    {
        generator.reset();
        WindowTest::TearDown();
    }

    Config cfg;
    std::mt19937_64 draws;
    Model model;
    Reached reached;
    std::unique_ptr<Checks> checks;
    std::unique_ptr<Generator> generator;
};

TEST_F(Monkey, KeepsTheWindowConsistentThroughRandomEvents)
{
    for (long n = 0; n < cfg.events; ++n) {
        crashAt(n);
        const Stage began = model.stage;
        generator->oneEvent();
        // Paint now and then: the posted updates, without a full event loop.
        if (n % 16 == 15)
            QCoreApplication::processEvents();
        if (!checks->failure().isEmpty()) {
            FAIL() << "seed " << cfg.seed << ", event " << n << " (" << readable(generator->event())
                   << ", in stage " << stageName(began) << "): " << readable(checks->failure())
                   << "\nreplay: KALMENO_MONKEY_SEED=" << cfg.seed << " KALMENO_MONKEY_EVENTS=" << n + 1;
        }
    }
    // The run ends as the program does: "Quitter" ends its event loop.
    crashAt(cfg.events);
    if (!generator->quitForReal())
        FAIL() << "seed " << cfg.seed << ", event " << cfg.events << " (" << readable(generator->event())
               << "): " << readable(checks->failure()) << "\nreplay: KALMENO_MONKEY_SEED=" << cfg.seed
               << " KALMENO_MONKEY_EVENTS=" << cfg.events;
    crashAt(-1);

    const Reached& r = reached;
    std::printf("monkey: %ld exercises, %ld refused and %ld accepted choices, %ld wrong and %ld right first lines, "
                "%ld wrong results and %ld bravos; %ld results, %ld bad texts and %ld divisions by zero; "
                "%ld ticks (%ld in a box), %ld real boxes (%ld clicks and %ld presses blocked by one), %ld quits, %ld drags, "
                "%ld double clicks, %ld right and middle clicks (%ld menus), %ld accessible presses and %ld edits, "
                "%ld resizes\n",
                r.exercises, r.refusedChoices, r.acceptedChoices, r.wrongLines, r.rightLines, r.wrongResults, r.bravos,
                r.results, r.calcErrors, r.divisionsByZero, r.ticks, r.ticksInBox, r.realBoxes, r.blockedInBox, r.pressesInBox,
                r.quits, r.drags, r.doubleClicks, r.otherButtons, r.menus, r.accessiblePresses, r.accessibleEdits,
                r.resizes);
    // A run of this length that never reached one of these has not driven the window.
    if (cfg.events >= 50000) {
        for (const char* name : {"demarrer", "sg1", "sg2", "valid", "Button1", "Button2", "Button3", "Button4",
                                 "Button5"})
            EXPECT_GT(reached.clicks[name], 0) << name << " never clicked";
        for (const long n : {r.refusedChoices, r.acceptedChoices, r.wrongLines, r.rightLines, r.wrongResults,
                             r.bravos, r.results, r.calcErrors, r.divisionsByZero, r.ticks, r.ticksInBox,
                             r.realBoxes, r.blockedInBox, r.pressesInBox, r.otherButtons, r.menus, r.accessiblePresses,
                             r.accessibleEdits, r.resizes})
            EXPECT_GT(n, 0);
    }
}

}  // namespace
