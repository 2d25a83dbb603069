// The coroutine rule of the README, reduced: inside a statement that holds a co_await, g++ 12 (and
// MinGW-w64's g++ of the same generation) destroys an object built in place twice and copies or
// moves from it after it ended: the result of a ?: choosing between class objects, a braced
// aggregate (also a parameter's default written {}) and a lambda holding a class by value. Built
// in a named local first, or defaulted as T(), the same object ends once.

#include <qcoro/qcorotask.h>

#include <gtest/gtest.h>

#include <QString>

#include <coroutine>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

// A namespace of its own: the test's sources share their translation unit with their neighbours.
namespace kivo::coroutine_temporaries_test {

// Which objects live now, and every step that touched one that did not.
struct Ledger {
  std::set<const void*> live;
  std::vector<std::string> faults;
};
Ledger* ledger = nullptr;

class Counted {
public:
  explicit Counted(int value) : m_value(value) { ledger->live.insert(this); }
  Counted(const Counted& other) : m_value(other.m_value) {
    checkAlive(&other, "copied from an ended object");
    ledger->live.insert(this);
  }
  Counted(Counted&& other) noexcept : m_value(other.m_value) {
    checkAlive(&other, "moved from an ended object");
    ledger->live.insert(this);
  }
  Counted& operator=(const Counted&) = delete;
  ~Counted() {
    if (ledger->live.erase(this) == 0) ledger->faults.push_back("destroyed an ended object");
  }
  int value() const { return m_value; }

private:
  static void checkAlive(const Counted* other, const char* fault) {
    if (!ledger->live.count(other)) ledger->faults.push_back(fault);
  }
  int m_value;
};

struct Options {
  Counted counted = Counted(5);
  int extra = 1;
};

// A suspension that the test resumes by hand, so every call below really waits.
std::vector<std::coroutine_handle<>> held;
struct Hold {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> handle) { held.push_back(handle); }
  void await_resume() const noexcept {}
};

QCoro::Task<int> take(Counted counted) {
  co_await Hold{};
  co_return counted.value();
}
QCoro::Task<int> takeOptions(Options options) {
  co_await Hold{};
  co_return options.counted.value() + options.extra;
}
// The same parameter defaulted both ways.
QCoro::Task<int> takeBracedDefault(Options options = {}) {
  co_await Hold{};
  co_return options.counted.value() + options.extra;
}
QCoro::Task<int> takeValueDefault(Options options = Options()) {
  co_await Hold{};
  co_return options.counted.value() + options.extra;
}
QCoro::Task<int> takeWork(std::function<int()> work) {
  co_await Hold{};
  co_return work();
}
QCoro::Task<Counted> give(int value) {
  co_await Hold{};
  co_return Counted(value);
}

struct Form {
  const char* name;
  std::function<QCoro::Task<int>(bool)> run;
  int expected;
};

struct Outcome {
  int value = -1;
  std::vector<std::string> faults;
  std::size_t left = 0;
};

Outcome runForm(const Form& form) {
  Ledger book;
  ledger = &book;
  Outcome outcome;
  {
    auto outer = [&form, &outcome]() -> QCoro::Task<void> {
      outcome.value = co_await form.run(true);
    };
    QCoro::Task<void> task = outer();
    while (!held.empty()) {
      const std::coroutine_handle<> next = held.back();
      held.pop_back();
      next.resume();
    }
  }
  outcome.faults = book.faults;
  outcome.left = book.live.size();
  ledger = nullptr;
  return outcome;
}

// Each form of the rule, with the object chosen or built in the awaited statement itself.
const std::vector<Form>& formsBuiltInPlace() {
  static const std::vector<Form> forms = {
      {"?: choosing the argument",
       [](bool pick) -> QCoro::Task<int> { co_return co_await take(pick ? Counted(1) : Counted(2)); }, 1},
      {"?: over awaited results",
       [](bool pick) -> QCoro::Task<int> {
         const Counted chosen = pick ? co_await give(3) : co_await give(4);
         co_return chosen.value();
       },
       3},
      {"braced aggregate argument",
       [](bool) -> QCoro::Task<int> { co_return co_await takeOptions(Options{Counted(5), 1}); }, 6},
      {"braced default argument", [](bool) -> QCoro::Task<int> { co_return co_await takeBracedDefault(); }, 6},
      {"lambda holding a class by value",
       [](bool) -> QCoro::Task<int> {
         const Counted kept(7);
         co_return co_await takeWork([kept] { return kept.value(); });
       },
       7},
  };
  return forms;
}

// The same forms with the object in a named local before the statement that awaits, and the
// plain temporaries that were never at fault.
const std::vector<Form>& formsWithNamedLocals() {
  static const std::vector<Form> forms = {
      {"?: into a named local",
       [](bool pick) -> QCoro::Task<int> {
         Counted chosen = pick ? Counted(1) : Counted(2);
         co_return co_await take(std::move(chosen));
       },
       1},
      {"if/else over awaited results",
       [](bool pick) -> QCoro::Task<int> {
         int value = 0;
         if (pick) {
           const Counted chosen = co_await give(3);
           value = chosen.value();
         } else {
           const Counted chosen = co_await give(4);
           value = chosen.value();
         }
         co_return value;
       },
       3},
      {"named aggregate",
       [](bool) -> QCoro::Task<int> {
         Options options{Counted(5), 1};
         co_return co_await takeOptions(std::move(options));
       },
       6},
      {"named function",
       [](bool) -> QCoro::Task<int> {
         const Counted kept(7);
         std::function<int()> work = [kept] { return kept.value(); };
         co_return co_await takeWork(std::move(work));
       },
       7},
      {"default argument written T()", [](bool) -> QCoro::Task<int> { co_return co_await takeValueDefault(); }, 6},
      {"?: over awaits whose results are plain values",
       [](bool pick) -> QCoro::Task<int> { co_return pick ? co_await take(Counted(11)) : co_await take(Counted(12)); },
       11},
      {"plain temporary argument", [](bool) -> QCoro::Task<int> { co_return co_await take(Counted(9)); }, 9},
      {"lambda holding references", [](bool) -> QCoro::Task<int> {
         const Counted kept(10);
         co_return co_await takeWork([&kept] { return kept.value(); });
       },
       10},
  };
  return forms;
}

TEST(CoroutineTemporaries, NamedLocalsAndPlainTemporariesEndOnce) {
  for (const Form& form : formsWithNamedLocals()) {
    const Outcome outcome = runForm(form);
    EXPECT_EQ(outcome.value, form.expected) << form.name;
    EXPECT_EQ(outcome.faults, std::vector<std::string>{}) << form.name;
    EXPECT_EQ(outcome.left, 0u) << form.name;
  }
}

// Documents the fault the rule keeps out. On g++ 12 each form must still go wrong: should this
// fail after a compiler upgrade, the compiler was mended and the rule can be relaxed.
TEST(CoroutineTemporaries, Gcc12EndsObjectsBuiltInAnAwaitingStatementTwice) {
#if defined(__clang__)
  const bool miscompiles = false;
#elif defined(__GNUC__) && __GNUC__ == 12
  const bool miscompiles = true;
#else
  const bool miscompiles = false;
  GTEST_SKIP() << "only g++ 12 and clang are known here";
#endif
  for (const Form& form : formsBuiltInPlace()) {
    const Outcome outcome = runForm(form);
    if (miscompiles) {
      EXPECT_FALSE(outcome.faults.empty()) << form.name;
    } else {
      EXPECT_EQ(outcome.value, form.expected) << form.name;
      EXPECT_EQ(outcome.faults, std::vector<std::string>{}) << form.name;
      EXPECT_EQ(outcome.left, 0u) << form.name;
    }
  }
}

}  // namespace kivo::coroutine_temporaries_test
