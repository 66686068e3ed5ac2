// Control arrays: the template, loading as a copy of it, unloading, indices.
#include "editor/ObjectArray.h"

#include "page_objects/shape/ZuShape.h"
#include "platform/host/HostControl.h"

#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

using tavimo::ControlArray;
using tavimo::ObjectArray;
using tavimo::PropertyBag;
using tavimo::ZuShape;

namespace {

using Error = ControlArray::LoadError;

// The container is declared before the array built on it, so it is constructed first and destroyed
// last. Besides the rectangle, the design sets only a fill colour and a shape.
class Shapes : public ::testing::Test {
protected:
    QWidget container;
    ObjectArray<ZuShape> shapes{
        container, QStringLiteral("ZuShape1"), tavimo::AmbientProperties{},
        PropertyBag{{QStringLiteral("FillColor"), 0xC0FFC0u}, {QStringLiteral("Shape"), 3}},
        QRectF(4200, 5520, 255, 135)};
};

TEST_F(Shapes, TheTemplateIsMadeFromItsDesignAndHidden)
{
    ZuShape& model = shapes.Template();
    EXPECT_EQ(shapes(0), &model);
    EXPECT_EQ(shapes.Count(), 1);
    EXPECT_TRUE(shapes.objectIndices().empty());
    EXPECT_FALSE(model.Visible());
    EXPECT_EQ(model.FillColor(), 0xC0FFC0u);
    EXPECT_EQ(model.Shape(), 3);
    EXPECT_EQ(model.Left(), 4200);
    EXPECT_EQ(model.Width(), 255);
    EXPECT_EQ(model.Ambient().displayName, "ZuShape1(0)");
}

TEST_F(Shapes, ALoadedElementCopiesTheTemplateAsItIsNow)
{
    // Move the template away from its design rectangle, so that an element copied from the design
    // instead of the live template would fail below.
    shapes.Template().setBorderWidth(4);
    shapes.Template().Move(600, 750, 1500, 300);
    std::vector<int> loaded;
    shapes.setLoadHandler([&](tavimo::HostControl& element, int index) {
        // The new element can already be looked up by its index when the handler runs.
        EXPECT_EQ(&element, shapes(index));
        loaded.push_back(index);
    });

    ASSERT_EQ(shapes.Load(5), Error::None);

    ZuShape* element = shapes(5);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->parentWidget(), &container);
    EXPECT_FALSE(element->Visible());
    EXPECT_EQ(element->BorderWidth(), 4);
    EXPECT_EQ(element->FillColor(), 0xC0FFC0u);
    EXPECT_EQ(element->Shape(), 3);
    EXPECT_EQ(element->Left(), 600);
    EXPECT_EQ(element->Top(), 750);
    EXPECT_EQ(element->Width(), 1500);
    EXPECT_EQ(element->Height(), 300);
    // 1500 by 300 twips, at 15 twips to the pixel, make 100 by 20 pixels.
    EXPECT_EQ(element->Shape1().size(), QSize(100, 20)) << "laid out for its size";
    EXPECT_EQ(loaded, std::vector<int>{5});
    // Later changes of the template reach no element.
    shapes.Template().setShape(0);
    EXPECT_EQ(element->Shape(), 3);
}

TEST_F(Shapes, LoadingAndUnloadingAnswerWhatTheyDid)
{
    // Index 0 belongs to the template, so it counts as loaded from the start.
    EXPECT_EQ(shapes.Load(0), Error::AlreadyLoaded);
    EXPECT_EQ(shapes.Load(-1), Error::OutOfRange);
    // 32767 is the highest index; the next one up is refused.
    EXPECT_EQ(shapes.Load(32768), Error::OutOfRange);
    EXPECT_EQ(shapes.Load(32767), Error::None);
    EXPECT_EQ(shapes.Load(2), Error::None);
    EXPECT_EQ(shapes.Load(2), Error::AlreadyLoaded);
    EXPECT_EQ(shapes.objectIndices(), (std::vector<int>{2, 32767}));
    // The count includes the template, which objectIndices() leaves out: two loaded elements give
    // 3.
    EXPECT_EQ(shapes.Count(), 3);

    // A QPointer turns null when its object is deleted. No event loop runs here, so a deferred
    // deletion would leave it set.
    QPointer<ZuShape> two = shapes(2);
    EXPECT_FALSE(shapes.Unload(0)) << "the template stays";
    EXPECT_FALSE(shapes.Unload(3));
    EXPECT_TRUE(shapes.Unload(2));
    EXPECT_TRUE(two.isNull()) << "deleted at once";
    EXPECT_EQ(shapes(2), nullptr);
    EXPECT_EQ(shapes.Load(2), Error::None) << "an index comes free again";
}

TEST_F(Shapes, TheFirstFreeIndexIsFoundFromWhereTheSearchStarts)
{
    for (const int n : {1, 2, 3, 6, 32766, 32767})
        ASSERT_EQ(shapes.Load(n), Error::None);
    struct Case {
        int from;
        std::optional<int> free;
    };
    // Indices 0 to 3 are taken, 0 by the template, so searches from 0, 1 and -5 end at 4. From
    // 32766 the two remaining indices are taken, and the search gives nothing instead of wrapping
    // round to 4.
    const Case cases[] = {{0, 4},
                          {1, 4},
                          {4, 4},
                          {5, 5},
                          {6, 7},
                          {-5, 4},
                          {32765, 32765},
                          {32766, std::nullopt},
                          {40000, std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(shapes.firstFreeFrom(c.from), c.free) << c.from;
}

} // namespace
