/*
 * Checks that looking up components by class finds the right object and a correctly placed
 * pointer, for exact classes, for base classes and for classes with two bases. Several small
 * component classes are attached to one object, and each lookup must give the same answer in both
 * passes. Single lookups are compared by address, lists as whole vectors, so order and
 * completeness count as well.
 */
#include <Engine/Core/GameObject.h>
#include <Engine/Core/World.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace Engine;

struct Shape : Component {
    virtual std::string Kind() const { return "shape"; }
};
struct Ball final : Shape {
    std::string Kind() const override { return "ball"; }
};
struct Box : Shape {
    std::string Kind() const override { return "box"; }
};
struct Crate final : Box {
    std::string Kind() const override { return "crate"; }
};
// A second base after Component: its part does not start where the component does.
struct Pushable {
    virtual ~Pushable() = default;
    int pushes = 0;
};
struct Cart final : Component, Pushable {
    double padding = 1.0;
};
struct Plain final : Component {};

// Every lookup is asked twice: the first fills the class tables, the second reads them.
TEST(ComponentLookupTest, FindsByClassAndBaseClassTheSameEveryTime) {
    World world;
    auto& go = GameObject::Create("Things");
    auto& box = go.AddComponent<Box>();
    auto& ball = go.AddComponent<Ball>();
    auto& crate = go.AddComponent<Crate>();
    auto& cart = go.AddComponent<Cart>();
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        // Box, Ball and Crate are all Shapes; the one added first wins, hence box.
        EXPECT_EQ(go.GetComponent<Shape>(), &box);
        EXPECT_EQ(go.GetComponent<Box>(), &box);
        EXPECT_EQ(go.GetComponent<Ball>(), &ball);
        EXPECT_EQ(go.GetComponent<Crate>(), &crate);
        EXPECT_EQ(go.GetComponent<Cart>(), &cart);
        EXPECT_EQ(go.GetComponent<Transform>(), &go.GetTransform());
        // The transform comes before everything the test added, so it is the first match for the
        // common base.
        EXPECT_EQ(go.GetComponent<Component>(), &go.GetTransform());
        EXPECT_EQ(go.GetComponent<Plain>(), nullptr);
        std::vector<Shape*> shapes;
        go.GetComponents(shapes);
        std::vector<std::string> kinds;
        for (Shape* s : shapes)
            kinds.push_back(s->Kind());
        EXPECT_EQ(kinds, (std::vector<std::string>{"box", "ball", "crate"}));
        std::vector<Box*> boxes;
        go.GetComponents(boxes);
        EXPECT_EQ(boxes, (std::vector<Box*>{&box, &crate}));
    }
}

// Component is the second base here: a Vehicle part starts before the Component part.
struct Vehicle : Pushable, Component {
    int wheels = 4;
};
struct Truck final : Vehicle {
    int axles = 3;
};

TEST(ComponentLookupTest, FindsABaseWhosePartStartsElsewhere) {
    World world;
    auto& go = GameObject::Create("Yard");
    go.AddComponent<Plain>();
    auto& truck = go.AddComponent<Truck>();
    truck.wheels = 6;
    for (int pass = 0; pass < 2; ++pass) {
        Vehicle* vehicle = go.GetComponent<Vehicle>();
        ASSERT_EQ(vehicle, static_cast<Vehicle*>(&truck));
        // Reading a field catches a pointer left at the Component part, which would not find the 6
        // there.
        EXPECT_EQ(vehicle->wheels, 6);
        EXPECT_EQ(go.GetComponent<Truck>(), &truck);
        // The transform holds index 0, so index 1 is the Plain added first.
        EXPECT_EQ(ComponentCast<Vehicle>(go.Components()[1].get()), nullptr) << "a Plain is no Vehicle";
    }
}

} // namespace
