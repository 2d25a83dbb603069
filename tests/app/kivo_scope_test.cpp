#include "app/kivo_scope.h"

#include <QLabel>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace kivo;

namespace {
std::shared_ptr<KivoAppController> makeController() { return std::make_shared<KivoAppController>(RuntimeConfig{}); }

struct ScopeTest : ::testing::Test {
  void SetUp() override { KivoScope::resetLastControllerForTests(); }
  void TearDown() override { KivoScope::resetLastControllerForTests(); }
};
}  // namespace

TEST_F(ScopeTest, BeforeAnyScopeOfFailsAndMaybeOfGivesNull) {
  QWidget outside;
  EXPECT_EQ(KivoScope::maybeOf(&outside), nullptr);
  try {
    KivoScope::of(&outside);
    FAIL() << "of() must fail outside a scope";
  } catch (const std::logic_error& error) {
    EXPECT_STREQ(error.what(), "KivoScope.of() called with a context that does not contain KivoScope.");
  }
}

TEST_F(ScopeTest, FindsTheNearestScopeAndFallsBackToTheLastController) {
  auto outer = makeController();
  auto inner = makeController();
  KivoScope outerScope(outer);
  auto* innerScope = new KivoScope(inner, &outerScope);
  auto* label = new QLabel(innerScope);
  EXPECT_EQ(&KivoScope::of(label), inner.get());
  EXPECT_EQ(&KivoScope::of(&outerScope), outer.get());

  // A context outside the tree, or one that is gone, gets the last controller placed in a scope.
  QWidget outside;
  EXPECT_EQ(&KivoScope::of(&outside), inner.get());
  EXPECT_EQ(&KivoScope::of(nullptr), inner.get());
  EXPECT_EQ(KivoScope::maybeOf(nullptr), inner.get());
}

TEST_F(ScopeTest, OnlyADifferentControllerNotifiesDependants) {
  auto first = makeController();
  KivoScope scope(first);
  QSignalSpy spy(&scope, &KivoScope::controllerChanged);
  scope.setController(first);
  EXPECT_EQ(spy.count(), 0);
  auto second = makeController();
  scope.setController(second);
  EXPECT_EQ(spy.count(), 1);
  EXPECT_EQ(KivoScope::lastController(), second);
}

// The process-wide fallback never keeps a controller alive by itself: once its scope and owners
// are gone the controller (and the HTTP client it owns) is destroyed there and then, not at exit
// after the application object.
TEST_F(ScopeTest, TheLastControllerDoesNotOutliveItsOwners) {
  auto controller = makeController();
  const std::weak_ptr<KivoAppController> watch = controller;
  {
    KivoScope scope(controller);
    EXPECT_EQ(KivoScope::lastController(), controller);
  }
  QWidget outside;
  EXPECT_EQ(&KivoScope::of(&outside), controller.get());  // still owned here
  controller.reset();
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(KivoScope::lastController(), nullptr);
  EXPECT_EQ(KivoScope::maybeOf(&outside), nullptr);
}
