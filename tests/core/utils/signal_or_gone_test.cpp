// A coroutine waiting for a screen's signal is resumed by the signal, or by the screen's end: it
// never waits for ever in memory once the screen is gone.

#include "core/utils/signal_or_gone.h"

#include "core/utils/detached_task.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace kivo {
namespace {

class LoadingThing : public QObject {
  Q_OBJECT
signals:
  void loadFinished();
};

// What a screen's waiting coroutine does: wait, then look whether its owner is still there.
QCoro::Task<void> waitForLoad(LoadingThing* thing, int* resumes, bool* ownerThereAfter) {
  QPointer<LoadingThing> self(thing);
  co_await untilSignalOrGone(thing, &LoadingThing::loadFinished);
  ++*resumes;
  *ownerThereAfter = !self.isNull();
}

void drainEvents() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

TEST(SignalOrGone, TheSignalOrTheObjectsEndResumesTheWaitingCoroutineOnce) {
  struct Case {
    const char* name;
    bool destroy;          // the object goes instead of emitting
    bool ownerThereAfter;  // what the guard then says
  };
  for (const Case& c : {Case{"the signal", false, true}, Case{"the end of the object", true, false}}) {
    SCOPED_TRACE(c.name);
    auto thing = std::make_unique<LoadingThing>();
    int resumes = 0;
    bool ownerThereAfter = false;
    runDetached(waitForLoad(thing.get(), &resumes, &ownerThereAfter));
    drainEvents();
    EXPECT_EQ(resumes, 0) << "resumed before anything happened";
    if (c.destroy) {
      thing.reset();
    } else {
      emit thing->loadFinished();
      emit thing->loadFinished();
    }
    drainEvents();
    EXPECT_EQ(resumes, 1);
    EXPECT_EQ(ownerThereAfter, c.ownerThereAfter);
  }
}

TEST(SignalOrGone, AnObjectGoneAlreadyIsNoWait) {
  int resumes = 0;
  bool ownerThereAfter = true;
  runDetached(waitForLoad(nullptr, &resumes, &ownerThereAfter));
  EXPECT_EQ(resumes, 1);
  EXPECT_FALSE(ownerThereAfter);
}

}  // namespace
}  // namespace kivo

#include "signal_or_gone_test.moc"
