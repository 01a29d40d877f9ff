/*
 * Tests boxes. A plain TBox and its relatives only take their owner as parent. Designed boxes read
 * their descriptions base class first, and OnCreate fires once after the last one. A box that
 * completes creation without a description is refused. Exceptions thrown by handlers go to the
 * application exception reporter, and painting shows the bevel and colour only. The designed-box
 * pair passes a creation stage down the constructors, so only the most derived constructor
 * finishes creation.
 */
#include "Common/View/TBox.h"
#include "Common/View/TControlGroupBox.h"
#include "Common/View/TControlScrollBox.h"
#include "Common/View/TToolBarBox.h"
#include "Common/View/ApplicationException.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Shared log of construction steps across the box constructors, in the order they run; cleared in
// SetUp so each test starts empty.
std::vector<std::string> gEvents;

// A designed box, and one designed on top of it.
class TBaseDesignedBox : public TBox {
public:
    // pStage is the stage this constructor completes with: a derived class passes Base so creation
    // is not finished here, while a box built directly gets Complete by default.
    explicit TBaseDesignedBox(QWidget* pOwner, quarn::BoxStage pStage = quarn::BoxStage::Complete)
        : TBox(pOwner, quarn::BoxStage::Base)
    {
        auto* lButton = new QPushButton(QStringLiteral("Base"), this);
        lButton->setObjectName(QStringLiteral("btnBase"));
        // Records how many children exist when OnCreate fires, which shows how many descriptions
        // had been read at that point.
        OnCreate = [this](QObject*) { gEvents.push_back("create with " + std::to_string(children().size())); };
        formRead();
        // With Complete, OnCreate fires here, before "base members", giving "create with 1" then
        // "base members". With Base it does not fire, and the derived constructor fires it later.
        completeCreation(pStage);
        gEvents.push_back("base members");
    }
};

class TDerivedDesignedBox : public TBaseDesignedBox {
public:
    explicit TDerivedDesignedBox(QWidget* pOwner) : TBaseDesignedBox(pOwner, quarn::BoxStage::Base)
    {
        auto* lLabel = new QLabel(QStringLiteral("Derived"), this);
        lLabel->setObjectName(QStringLiteral("lblDerived"));
        formRead();
        // Completing here fires OnCreate with both the button and the label present, so it logs
        // after "base members" and before "derived members".
        completeCreation(quarn::BoxStage::Complete);
        gEvents.push_back("derived members");
    }
};

// Completes its creation without a description of its own.
class TUndesignedBox : public TControlGroupBox {
    Q_OBJECT
public:
    explicit TUndesignedBox(QWidget* pOwner) : TControlGroupBox(pOwner, quarn::BoxStage::Base)
    {
        // No formRead call precedes completion; the test below expects EResNotFound naming this
        // class, whose Q_OBJECT gives it its own meta-object.
        completeCreation(quarn::BoxStage::Complete);
    }
};

class BoxesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gEvents.clear();
        // Captures each reported exception text instead of showing it; TearDown puts the previous
        // reporter back.
        fOld = quarn::setApplicationExceptionReporter([this](const std::string& pText) { fReported.push_back(pText); });
    }
    void TearDown() override { quarn::setApplicationExceptionReporter(fOld); }
    quarn::ExceptionReporter fOld;
    std::vector<std::string> fReported;
};

TEST_F(BoxesTest, APlainBoxBuildsNothing)
{
    QWidget lOwner;
    bool lCreated = false;
    auto* lBox = new TBox(&lOwner);
    // The handler is set after construction, so a plain box gives OnCreate no chance to fire;
    // lCreated staying false confirms nothing fired it.
    lBox->OnCreate = [&](QObject*) { lCreated = true; };
    EXPECT_EQ(lBox->parentWidget(), &lOwner) << "a widget owner becomes the parent";
    EXPECT_TRUE(lBox->findChildren<QWidget*>().isEmpty());
    EXPECT_FALSE(lCreated);
    for (QWidget* lOther : {static_cast<QWidget*>(new TControlGroupBox(&lOwner)),
                            static_cast<QWidget*>(new TToolBarBox(&lOwner))})
        EXPECT_EQ(lOther->parentWidget(), &lOwner);
}

TEST_F(BoxesTest, DescriptionsAreReadBaseFirstAndOnCreateFiresOnceAfterThem)
{
    QWidget lOwner;
    auto* lBox = new TDerivedDesignedBox(&lOwner);
    EXPECT_NE(lBox->findChild<QPushButton*>(QStringLiteral("btnBase")), nullptr);
    EXPECT_NE(lBox->findChild<QLabel*>(QStringLiteral("lblDerived")), nullptr);
    const std::vector<std::string> lExpected = {"base members", "create with 2", "derived members"};
    EXPECT_EQ(gEvents, lExpected);

    gEvents.clear();
    TBaseDesignedBox lBase(nullptr);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"create with 1", "base members"}));
}

TEST_F(BoxesTest, ABoxWithoutDescriptionIsRefused)
{
    try {
        TUndesignedBox lBox(nullptr);
        FAIL() << "constructed";
    } catch (const quarn::EResNotFound& lError) {
        EXPECT_STREQ(lError.what(), "Resource for TUndesignedBox is not found.");
    }
}

TEST_F(BoxesTest, HandlerExceptionsAreReportedAndTheWorkGoesOn)
{
    bool lShown = false;
    {
        TBox lBox;
        lBox.OnShow = [&](QObject*) { lShown = true; };
        // Runs when lBox goes out of scope; the throw must be reported with its what() text, and
        // destruction must still complete.
        lBox.OnDestroy = [](QObject*) { throw std::runtime_error("destroy failed"); };
        lBox.show();
        lBox.hide();
    }
    EXPECT_FALSE(lShown) << "the box never fires OnShow";
    EXPECT_EQ(fReported, (std::vector<std::string>{"destroy failed"}));
}

TEST_F(BoxesTest, PaintsBevelAndColourButNoCaption)
{
    TBox lBox;
    lBox.resize(40, 20);
    lBox.SetColor(QColor(10, 200, 30));
    // A caption is set but must not be painted: every interior pixel below is the fill colour.
    lBox.SetCaption(QStringLiteral("XXXXXXXX"));
    lBox.SetBorderWidth(2);
    QImage lImage(lBox.size(), QImage::Format_RGB32);
    lImage.fill(Qt::magenta);
    lBox.render(&lImage);
    const QPalette lPalette = lBox.palette();
    // Default bevel: top-left corner in the Light colour, bottom-right in Dark, interior x 1..38
    // and y 1..18 all fill colour.
    EXPECT_EQ(lImage.pixel(0, 0), lPalette.color(QPalette::Light).rgb());
    EXPECT_EQ(lImage.pixel(39, 19), lPalette.color(QPalette::Dark).rgb());
    for (int y = 1; y < 19; ++y)
        for (int x = 1; x < 39; ++x)
            ASSERT_EQ(lImage.pixel(x, y), qRgb(10, 200, 30)) << x << "," << y;

    // A lowered bevel swaps the edges, so the top-left corner turns Dark.
    lBox.SetBevelOuter(TBox::bvLowered);
    lBox.render(&lImage);
    EXPECT_EQ(lImage.pixel(0, 0), lPalette.color(QPalette::Dark).rgb());
}

} // namespace

#include "BoxesTest.moc"
