// The layout at the scale factor of the run (the suite runs it at 1, 1.5 and
// 2): at every stage of an exercise the controls on screen stay inside the
// window and inside their frames, show their whole text, and overlap only
// where they were designed to.
#include "support.h"

#include <QTest>

#include <map>
#include <set>
#include <utility>

namespace {

using Pair = std::pair<QString, QString>;

// Designed to share a pixel: the boxes of the first line, and the
// calculator's "x" above ":".
const std::set<Pair> designedOverlaps{{"fn1", "fn2"}, {"fn2", "fn3"}, {"Button1", "Button2"}};

// The controls the two frames enclose; every other control keeps clear of both.
const std::map<QString, QString> enclosingFrame{
    {"res", "Bevel1"},    {"Label3", "Bevel1"}, {"in1", "Bevel1"},    {"Button1", "Bevel1"},
    {"Button2", "Bevel1"}, {"in2", "Bevel1"},    {"Button3", "Bevel1"}, {"Label4", "Bevel2"},
    {"Label5", "Bevel2"}, {"Button4", "Bevel2"},
};

class ScaleFactorLayout : public WindowTest {
protected:
    void expectDesignedLayout();
};

void ScaleFactorLayout::expectDesignedLayout()
{
    std::vector<QWidget*> shown;
    for (QWidget* w : form().findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisible())
            shown.push_back(w);
    const QFrame* frames[] = {ui().Bevel1, ui().Bevel2};

    std::set<Pair> overlaps;
    std::set<Pair> expected;
    for (QWidget* w : shown) {
        const QString name = w->objectName();
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(form().rect().contains(w->geometry()));
        if (w == frames[0] || w == frames[1])
            continue;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            // The whole text: one line as wide as it, or wrapped lines within the height.
            // Empty labels keep their designed size.
            if (label->wordWrap()) {
                EXPECT_LE(label->heightForWidth(label->width()), label->height());
            } else if (!label->text().isEmpty()) {
                EXPECT_EQ(label->size(), label->sizeHint());
            }
        }
        const auto frame = enclosingFrame.find(name);
        for (const QFrame* f : frames) {
            const std::string frameName = f->objectName().toStdString();
            if (frame != enclosingFrame.end() && frame->second == f->objectName()) {
                EXPECT_TRUE(f->contentsRect().translated(f->pos()).contains(w->geometry())) << "inside " << frameName;
            } else {
                EXPECT_FALSE(f->geometry().intersects(w->geometry())) << "clear of " << frameName;
            }
        }
        for (QWidget* other : shown) {
            // Each pair once, in the order of the names.
            if (other->objectName() <= name || other == frames[0] || other == frames[1])
                continue;
            const Pair pair{name, other->objectName()};
            if (w->geometry().intersects(other->geometry()))
                overlaps.insert(pair);
            if (designedOverlaps.count(pair))
                expected.insert(pair);
        }
    }
    EXPECT_EQ(overlaps, expected);
}

TEST_F(ScaleFactorLayout, StaysAsDesignedThroughAnExercise)
{
    {
        SCOPED_TRACE("start");
        expectDesignedLayout();
    }
    // As wide as an expression gets: 3840 : (16 x 15), kind 11.
    newExercise({11, 15, 16, 16});
    ASSERT_EQ(expression(), "3840 : (16 x 15)");
    {
        SCOPED_TRACE("choosing");
        expectDesignedLayout();
    }
    click(ui().sg2);
    {
        SCOPED_TRACE("first line");
        // The stage is read from this top, in the window's own units at any scale.
        EXPECT_EQ(ui().valid->y(), 120);
        EXPECT_EQ(ui().valid->y(), ui().fn1->y());
        expectDesignedLayout();
    }
    typeLine1("3840", ":", "240");
    click(ui().valid);
    {
        SCOPED_TRACE("second line");
        EXPECT_EQ(ui().valid->y(), 168);
        EXPECT_EQ(ui().valid->y(), ui().fn4->y());
        expectDesignedLayout();
    }
    type(ui().fn4, "16");
    click(ui().valid);
    ASSERT_EQ(messages, std::vector<QString>{"Bravo !"});
    // The reminder shown, and a five-digit result of the calculator.
    click(ui().Button4);
    type(ui().in1, "3840");
    type(ui().in2, "15");
    click(ui().Button1);
    click(ui().Button3);
    ASSERT_EQ(ui().res->text(), "57600");
    {
        SCOPED_TRACE("done, with the reminder and a result");
        EXPECT_TRUE(ui().Label5->isVisible());
        expectDesignedLayout();
    }
}

}  // namespace
