/*
 * Draws a seller report page as a frame around one column whose body widget is built afresh for
 * the current phase. finishSetup() builds the frame and the first body, the first show starts the
 * load, and the subclass then reports progress through setPhase(), which stores phase and error
 * and calls render(). render() picks the spinner, fillFailed() or fillLoaded() and swaps the
 * result in, so what is on screen follows from the phase and the subclass's data. A language
 * change redraws from that same state without starting a load.
 */
#include "features/dashboard/presentation/screens/seller/insights/seller_report_page.h"

#include "core/theme/kivo_role.h"
#include "core/widgets/clamped_text_label.h"
#include "core/widgets/dashboard_empty_state.h"
#include "core/widgets/kivo_icon.h"
#include "core/widgets/kivo_spinner.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/seller/seller_order_rules.h"
#include "features/dashboard/presentation/screens/seller/seller_shared.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace kivo {

using namespace seller;

// The frame and the body are left to finishSetup(): they need pageOptions() and the fill methods,
// and a virtual call made here would not reach the subclass, which is not constructed yet.
SellerReportPage::SellerReportPage(const QString& objectName, SellerReportPageDeps deps, QWidget* parent)
    : QWidget(parent), m_deps(deps), m_objectPrefix(objectName) {
  setObjectName(objectName);
  m_bodyLayout = startSellerScreenBody(this);
  m_container = m_bodyLayout->parentWidget();
  m_bodyLayout->setSpacing(12);
}

SellerReportPage::~SellerReportPage() = default;

void SellerReportPage::finishSetup() {
  buildFrame();
  render();
}

QString SellerReportPage::text(const char* english, const char* arabicText) const {
  return pickText(this, QString::fromUtf8(english), QString::fromUtf8(arabicText));
}

bool SellerReportPage::arabic() const { return prefersArabic(this); }

// A stored exception wins over the fallback. It is formatted at the time of the call, so the text
// follows the current language.
QString SellerReportPage::failureText(const QString& fallback) const {
  return m_failure ? formatSellerError(m_failure, arabic()) : fallback;
}

void SellerReportPage::buildFrame() {
  DashboardPage::Options options = pageOptions();
  if (options.maxWidth <= 0) options.maxWidth = 1160;
  // The same m_container goes into the new frame, so the top part and the body outlive a rebuild.
  // The old frame is passed along to be replaced.
  m_frame = replacePageFrame(this, m_frame, m_container, std::move(options));
  m_frameArabic = arabic();
  // Qt leaves a child added to a visible parent hidden until it is shown, so a frame rebuilt on a
  // visible page needs this.
  if (isVisible()) m_frame->show();
}

void SellerReportPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (m_started) return;
  // Set before the load starts, so a later or nested show event does not start a second first
  // load.
  m_started = true;
  startFirstLoad();
}

void SellerReportPage::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // A locale can change without changing the language, for example only the region. Comparing with
  // the language the frame was built in skips the rebuild then.
  if (event->type() == QEvent::LocaleChange && arabic() != m_frameArabic) {
    buildFrame();
    retranslateTop();
    render();
  }
}

void SellerReportPage::setPhase(Phase phase, std::exception_ptr failure) {
  m_phase = phase;
  // Stored before render(), as fillFailed() reads it. A call without a failure clears the earlier
  // error.
  m_failure = std::move(failure);
  render();
}

void SellerReportPage::addSpinner(QVBoxLayout* column, QWidget* body, int space) const {
  column->addSpacing(space);
  auto* spinner = new KivoSpinner(32, 3, KivoColor::primary(), body);
  spinner->setObjectName(m_objectPrefix + QStringLiteral("Loading"));
  column->addWidget(spinner, 0, Qt::AlignCenter);
  column->addSpacing(space);
}

void SellerReportPage::addFailedState(QVBoxLayout* column, QWidget* body, const QString& message,
                                      std::function<void()> retry) {
  DashboardEmptyState::Options options;
  options.title = text("Failed", "فشل");
  options.message = message;
  if (retry) {
    auto* button = new QPushButton(iconFor(QStringLiteral("refresh"), 18, KivoColor::onPrimaryFill()), text("Retry", "إعادة المحاولة"));
    button->setObjectName(m_objectPrefix + QStringLiteral("Retry"));
    // Run on the next turn: the retry draws the body again, and this button is part of it.
    connect(button, &QPushButton::clicked, this, [this, retry = std::move(retry)] { QTimer::singleShot(0, this, retry); });
    options.action = button;
  }
  auto* state = new DashboardEmptyState(options, body);
  state->setObjectName(m_objectPrefix + QStringLiteral("Failed"));
  column->addWidget(state);
}

// With no exception stored the message is empty, and this default offers no retry. A page that can
// retry overrides it and passes its own callback.
void SellerReportPage::fillFailed(QVBoxLayout* column, QWidget* body) { addFailedState(column, body, failureText(QString()), {}); }

QWidget* SellerReportPage::addTextLine(QVBoxLayout* column, QWidget* parent, const QString& text, const QString& objectName,
                                       int weight, int maxLines) {
  QLabel* label = nullptr;
  if (maxLines > 0) {
    label = new ClampedTextLabel(text, maxLines, parent);
  } else {
    label = new QLabel(text, parent);
    label->setWordWrap(true);
  }
  label->setObjectName(objectName);
  // A weight of 700 or more also switches to the strong text role: 900 gives strongText, the
  // default 400 gives bodyText.
  setRole(label, weight >= 700 ? KivoRole::strongText : KivoRole::bodyText, std::nullopt, KivoShape{.weight = weight});
  column->addWidget(label);
  return label;
}

void SellerReportPage::render() {
  if (!m_bodyLayout) return;
  auto* body = new QWidget(m_container);
  body->setObjectName(m_objectPrefix + QStringLiteral("Body"));
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  switch (m_phase) {
    // A page whose load has not begun looks the same as one that is loading.
    case Phase::idle:
    case Phase::loading: addSpinner(column, body); break;
    case Phase::failed: fillFailed(column, body); break;
    case Phase::loaded: fillLoaded(column, body); break;
  }
  column->addStretch(1);
  // The new body is swapped in once it is filled, and rebuilt() follows the swap, so a listener
  // finds the new widgets in place.
  swapSellerScreenBody(m_bodyLayout, m_body, body);
  emit rebuilt();
}

}  // namespace kivo
