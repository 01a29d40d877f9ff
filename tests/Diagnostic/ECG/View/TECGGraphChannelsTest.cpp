// The twelve lead strips and the rhythm strip, driven offscreen.

#include "Diagnostic/ECG/View/TECGGraphChannels.h"

#include "Common/View/TChartCustom.h"
#include "Diagnostic/ECG/Model/ECGPreferences.h"
#include "Platform/Chart/ChartColor.h"
#include "Support/CoreFakes.h"
#include "Support/FakeGraphicsBridge.h"

#include <QLabel>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

class TECGGraphChannelsTest : public ::testing::Test {
protected:
    quarn::CoreFakes core;
    quarn::FakeGraphicsBridge graphics;
    ECGPreferences prefs;
    std::vector<ECGOutChannelEnum> selected;
    int layouts = 0;

    std::unique_ptr<TECGGraphChannels> make(ECGDisplayFormatEnum pFormat, TECGFunction pFunction = ECG_ANALYSIS)
    {
        prefs.setDisplayFormat(pFormat);
        prefs.setDefaultRhythmChannel(ECG_I);
        auto g = std::make_unique<TECGGraphChannels>();
        g->SetECGFunction(pFunction);
        g->OnSelectRhythmStrip = [this](ECGOutChannelEnum c) { selected.push_back(c); };
        g->OnLayoutChanged = [this](QObject*) { ++layouts; };
        g->setPreferences(&prefs, false);
        g->show();
        g->resize(800, 500);
        return g;
    }
};

// 500 pixels high: a rhythm panel of 100 stacked and of 150 tiled; the
// strips fill the rest column by column in lead order.
TEST_F(TECGGraphChannelsTest, StackedAndTiledLayouts)
{
    struct Case {
        ECGDisplayFormatEnum format;
        int rhythm, rows, columns;
    };
    for (const Case& c : {Case{ECG_DISPLAY_STACKED, 100, 6, 2}, Case{ECG_DISPLAY_TILED, 150, 3, 4}}) {
        auto g = make(c.format);
        EXPECT_EQ(g->pnlRhythmStrip->height(), c.rhythm);
        EXPECT_EQ(g->pnlChannels->geometry().top(), c.rhythm);
        const int bar = g->scrollBarChannels->height();
        ASSERT_GT(bar, 0);
        const int w = 800 / c.columns;
        const int h = (500 - c.rhythm - bar) / c.rows;
        for (int i = 0; i < 12; ++i) {
            const QRect r = g->graph(i)->geometry();
            EXPECT_EQ(r, QRect((i / c.rows) * w, (i % c.rows) * h, w, h)) << "lead " << i;
        }
        // The scroll bars belong to analysis mode only.
        EXPECT_FALSE(g->scrollBarChannels->isHidden());
        g->SetECGFunction(ECG_CAPTURE);
        EXPECT_TRUE(g->scrollBarChannels->isHidden());
        EXPECT_TRUE(g->scrollBarRhythmStrip->isHidden());
    }
}

TEST_F(TECGGraphChannelsTest, APanelTooSmallForTheGridLaysNothingOut)
{
    auto g = make(ECG_DISPLAY_TILED);
    const QRect before = g->graph(ECG_V6)->geometry();
    g->resize(3, 500); // 3 pixels across 4 columns
    EXPECT_EQ(g->graph(ECG_V6)->geometry(), before);
}

// A real click on lead V3's strip makes it the rhythm strip's lead: it alone
// is selected, with its title in the rhythm-strip colour.
TEST_F(TECGGraphChannelsTest, ClickingAStripSelectsItsLead)
{
    prefs.setRhythmStripChannelColour(clRed);
    auto g = make(ECG_DISPLAY_STACKED);
    selected.clear();
    TECGCaptureGraph* v3 = g->graph(ECG_V3);
    QTest::mouseClick(v3->chartMain, Qt::LeftButton, {}, QPoint(20, 10));
    ASSERT_EQ(selected, std::vector<ECGOutChannelEnum>{ECG_V3});
    EXPECT_EQ(g->rhythmStripGraph()->channel(), ECG_V3);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(g->graph(i)->isSelected(), i == ECG_V3) << i;
    EXPECT_EQ(v3->panelTitle->palette().color(QPalette::Window), quarn::colorFromRef(clRed));
    EXPECT_EQ(g->graph(ECG_I)->panelTitle->palette().color(QPalette::Window), v3->chartMain->backColor());
    // The title panel answers clicks too.
    QTest::mouseClick(g->graph(ECG_AVL)->panelTitle, Qt::LeftButton);
    EXPECT_EQ(selected.back(), ECG_AVL);
    EXPECT_EQ(g->graph(ECG_AVL)->panelTitle->text(), QString::fromStdString(channelName(ECG_AVL)));
}

// While the window is sized, resizes lay nothing out; the end of sizing lays
// out once and says so once.
TEST_F(TECGGraphChannelsTest, LaysOutOnceWhenSizingEnds)
{
    auto g = make(ECG_DISPLAY_STACKED);
    const QRect before = g->graph(ECG_V1)->geometry();
    layouts = 0;
    g->setSizing(true);
    for (int w = 810; w <= 1000; w += 10)
        g->resize(w, 600);
    EXPECT_EQ(layouts, 0);
    EXPECT_EQ(g->graph(ECG_V1)->geometry(), before);
    g->setSizing(false);
    EXPECT_EQ(layouts, 1);
    EXPECT_EQ(g->graph(ECG_V1)->geometry().left(), 500);
    EXPECT_EQ(g->pnlRhythmStrip->height(), 120);
}

// The rhythm lead follows the preferences' default when it differs.
TEST_F(TECGGraphChannelsTest, PreferencesChooseTheRhythmLead)
{
    auto g = make(ECG_DISPLAY_STACKED);
    selected.clear();
    prefs.setDefaultRhythmChannel(ECG_V5);
    g->setPreferences(&prefs, false);
    EXPECT_EQ(selected, std::vector<ECGOutChannelEnum>{ECG_V5});
    EXPECT_TRUE(g->graph(ECG_V5)->isSelected());
    g->setPreferences(&prefs, false);
    EXPECT_EQ(selected.size(), 1u);
    EXPECT_FALSE(g->rhythmStripGraph()->titleVisible());
}

} // namespace
