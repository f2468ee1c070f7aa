/*
 * Checks the reflection layer through Toy, whose Describe registers fields, a computed property
 * and two overloads of Say. Robot inherits them all, so the tests look members up on Robot's
 * class, call or set them through type-erased values and compare the outcome with the C++ object.
 */
#include "support/engine_test.h"

namespace engine {
namespace {

class Toy : public Object {
 public:
  struct Wheel {};
  enum class Size { Small, Large };

  Size size = Size::Small;
  std::vector<Ref<Toy>> friends;

  static void Describe(ClassBuilder<Toy>& type) {
    type.Field("size", &Toy::size)
        .Field("friends", &Toy::friends)
        .Property("count", [](Toy& self) { return self.friends.size(); })
        .Method("Say",
                [](Toy&, std::string_view word, int times) { return fmt::format("{} x{}", word, times); })
        .Defaults({1})
        .Method("Say", [](Toy&, Toy& other) { return other.name(); });
  }
};

template <class T>
class Boxed : public Toy {};
class Robot : public Boxed<Robot> {};

class Classes : public test::EngineTest {
 protected:
  Classes() { ClassOf<Toy>(); }

  Any Say(std::initializer_list<Any> arguments) { return Find("Say").Call(SelfOf(*robot), arguments); }
  const Member& Find(std::string_view name) { return *ClassOf<Robot>().Find(name); }

  Ref<Robot> robot = New<Robot>();
};

TEST_F(Classes, NamesAndBasesComeFromTheClassItself) {
  EXPECT_EQ(ClassOf<Toy::Wheel>().name(), "Toy.Wheel");
  // Boxed<Robot> lies between the two in C++, yet the reflected base skips it.
  EXPECT_EQ(ClassOf<Robot>().base(), &ClassOf<Toy>());
  EXPECT_EQ(Find("name").FullName(), "Object.name");
}

TEST_F(Classes, TheArgumentsChooseTheOverloadAndDefaultsFillIn) {
  robot->SetName("Rob");
  EXPECT_EQ(Say({"hi"}).As<std::string>(), "hi x1");
  // The double 2.0 is accepted for the int parameter; the call above left it out and got the
  // default 1.
  EXPECT_EQ(Say({"hi", 2.0}).As<std::string>(), "hi x2");
  EXPECT_EQ(Say({robot}).As<std::string>(), "Rob");
  // An Object that is not a Toy matches neither overload.
  EXPECT_THROW(Say({New<Object>()}), Error);
  EXPECT_THROW(Say({nullptr}), MissingObject);
}

TEST_F(Classes, ValuesAreConvertedOnlyWhereTheyFit) {
  Find("size").Set(SelfOf(*robot), 1);
  EXPECT_EQ(robot->size, Toy::Size::Large);
  Find("friends").Set(SelfOf(*robot), std::vector<Any>{New<Robot>(), nullptr});
  EXPECT_EQ(Find("count").Get(SelfOf(*robot)).As<int>(), 2);

  EXPECT_THROW(Find("friends").Set(SelfOf(*robot), std::vector<Any>{New<Object>()}), Error);
  EXPECT_THROW(Find("count").Set(SelfOf(*robot), 3), Error);
  // The rejected list left the earlier two entries, a Robot and a null, in place.
  EXPECT_EQ(robot->friends.size(), 2u);
}

}  // namespace
}  // namespace engine
