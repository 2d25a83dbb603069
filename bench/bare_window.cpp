// The start-up baseline of kivo_startup_bench: a bare Qt Widgets window of 1280 x 720 that quits
// after its first paint. With KIVO_STARTUP_PROBE set it prints "first-frame" once that paint is
// done, as kivo_app does for its first frame.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

class BareWindow : public QWidget {
 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    if (m_painted) return;
    m_painted = true;
    QTimer::singleShot(0, this, [this] {
      if (qEnvironmentVariableIsSet("KIVO_STARTUP_PROBE")) {
        std::puts("first-frame");
        std::fflush(stdout);
      }
      close();
    });
  }

 private:
  bool m_painted = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  BareWindow window;
  window.resize(1280, 720);
  window.show();
  return application.exec();
}
