// Runs the whole program against the demo service as one demo user, opens one location and saves
// it in the four looks as <name><look>.png, where <look> is "<en|ar>_<light|dark>", reached by
// live switches from English light; `scroll` (0 the top, 1 the end) scrolls the shown pages after
// each switch, and a button's (or any shown part's) object name presses it after each switch (a
// dialog, a tab, a chip; several names apart by commas press one after the other, with the mouse
// as a person does, and "name=text" types the text into that field first); with
// "reopen" the location is opened anew after each switch, so that what the service sends comes in
// the new language. Run it under a display of 1280 x 800:
//   demo_page_screenshots <outDir> <e-mail> <location> <name> [scroll] [button|""] [reopen]
// e.g. demo_page_screenshots shots seller@demo.kivo /seller/returns-refunds seller_returns_

#include "demo_user_tour.h"
#include "live_tour.h"

#include <QApplication>

#include <cstdio>

namespace kivo_shots::demo_page_screenshots {

using namespace kivo;

int run(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc < 5) {
    std::fprintf(stderr, "usage: %s <outDir> <e-mail> <location> <name> [scroll] [button|\"\"] [reopen]\n", argv[0]);
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  QDir().mkpath(out.path());
  const QByteArray email(argv[2]);
  const QString location = QString::fromLocal8Bit(argv[3]);
  const QString name = QString::fromLocal8Bit(argv[4]);
  const double scroll = argc > 5 ? QString::fromLocal8Bit(argv[5]).toDouble() : 0.0;
  const QString button = argc > 6 ? QString::fromLocal8Bit(argv[6]) : QString();
  const bool reopen = argc > 7 && QByteArray(argv[7]) == "reopen";
  screenshots::startTourAssets();
  screenshots::DemoUserTour tour(out, email.constData());
  tour.run(location, [&](KivoApp& app, KivoSettingsController& settings) {
    tour.eachLook(
        settings, name,
        [&] {
          if (reopen) {
            app.router()->go(QStringLiteral("/"));
            screenshots::settle(1500);
            app.router()->go(location);
            screenshots::settle(2500);
          }
          screenshots::scrollShownPagesTo(scroll);
          for (const QString& name : button.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            if (const qsizetype typed = name.indexOf(QLatin1Char('=')); typed > 0) {
              if (auto* field = screenshots::shownWidget<QWidget>(name.left(typed).trimmed())) {
                field->setFocus();
                QTest::keyClicks(field, name.mid(typed + 1));
              }
              continue;
            }
            if (auto* shown = screenshots::shownWidget<QWidget>(name.trimmed())) {
              QTest::mouseClick(shown, Qt::LeftButton);
              screenshots::settle(1500);
            }
          }
        },
        !button.isEmpty());
  });
  return 0;
}

}  // namespace kivo_shots::demo_page_screenshots
