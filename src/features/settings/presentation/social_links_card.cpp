/*
 * Shows a settings card with one tappable row per social page. The constructor draws the rows at
 * once from the default config, then, given an HTTP client, loads the links in a coroutine and
 * draws them again. A locale change also leads to a redraw, so rebuildRows is the single place
 * where the texts, the row list and the click handlers are made. A tap goes through openUrl, which
 * hands the address to the opener only if socialLinkTarget accepts it.
 */
#include "features/settings/presentation/social_links_card.h"

#include "core/theme/kivo_role.h"

#include "core/network/kivo_http_client.h"
#include "core/ui/layout_builder.h"
#include "core/widgets/widget_theme.h"

#include <QDesktopServices>
#include <QEvent>
#include <QFrame>
#include <QPointer>
#include <QVBoxLayout>

namespace kivo {

// An empty opener falls back to QDesktopServices. The task returned by load is dropped, which does
// not cancel it: a QCoro coroutine runs on by itself.
SocialLinksCard::SocialLinksCard(KivoHttpClient* httpClient, ExternalUrlOpener openUrl, QWidget* parent)
    : SettingsCard(parent),
      m_openUrl(openUrl ? std::move(openUrl) : ExternalUrlOpener([](const QUrl& url) { return QDesktopServices::openUrl(url); })) {
  setObjectName(QStringLiteral("settingsSocialCard"));
  rebuildRows();
  if (httpClient) load(httpClient);
}

QCoro::Task<void> SocialLinksCard::load(KivoHttpClient* httpClient) {
  // The card can be destroyed while the request is pending, so the guard is checked after the
  // await and before any member is touched.
  QPointer<SocialLinksCard> self(this);
  auto loading = loadSocialLinks(*httpClient);
  const SocialLinksConfig config = co_await loading;
  if (!self) co_return;
  m_config = config;
  m_loaded = true;
  rebuildRows();
}

void SocialLinksCard::openUrl(const QString& address) {
  // The outcome is not reported: a link that cannot open simply does nothing.
  if (const auto target = socialLinkTarget(address)) m_openUrl(*target);
}

void SocialLinksCard::changeEvent(QEvent* event) {
  SettingsCard::changeEvent(event);
  // Several locale changes before the event loop runs give one rebuild, since the flag stays set
  // until rebuildRows clears it. The queued call is dropped if the card is destroyed first.
  if (event->type() != QEvent::LocaleChange || m_rebuildQueued) return;
  m_rebuildQueued = true;
  QMetaObject::invokeMethod(this, [this] { rebuildRows(); }, Qt::QueuedConnection);
}

void SocialLinksCard::rebuildRows() {
  m_rebuildQueued = false;
  const bool arabic = prefersArabic(this);
  setTitle(pickText(this, QStringLiteral("Follow Us On Social Media"), QStringLiteral("تابعنا على السوشيال")));
  setSubtitle(pickText(this, QStringLiteral("Facebook, Instagram, LinkedIn, and TikTok"),
                       QStringLiteral("فيسبوك، إنستجرام، لينكد إن، تيك توك")));
  // The old rows are hidden at once so they don't show beside the new ones, but deleted later, as
  // an event may still be running in one of them.
  if (m_rows) {
    m_rows->hide();
    m_rows->deleteLater();
  }
  m_rows = new QWidget;
  m_rows->setObjectName(QStringLiteral("settingsSocialRows"));
  auto* rows = new QVBoxLayout(m_rows);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);

  struct Link {
    const char* key;
    const char* icon;  // the icon font's name of the glyph
    QString titleEn;
    QString titleAr;
    QString address;
  };
  QList<Link> links{
      {"facebook", "facebook", QStringLiteral("Open our Facebook page"), QStringLiteral("افتح صفحتنا على فيسبوك"), m_config.facebookUrl},
      {"instagram", "photo_camera", QStringLiteral("Open our Instagram"), QStringLiteral("افتح حسابنا على إنستجرام"), m_config.instagramUrl},
  };
  // LinkedIn gets a row only when its address is not blank; the other three are listed even with
  // an empty address. Appending here keeps it between Instagram and TikTok.
  if (!m_config.linkedinUrl.trimmed().isEmpty()) {
    links.append({"linkedin", "work", QStringLiteral("Open our LinkedIn"), QStringLiteral("افتح حسابنا على لينكد إن"),
                  m_config.linkedinUrl});
  }
  links.append({"tiktok", "music_note", QStringLiteral("Open our TikTok"), QStringLiteral("افتح حسابنا على تيك توك"), m_config.tiktokUrl});

  using namespace ui;
  for (int i = 0; i < links.size(); ++i) {
    const Link& link = links[i];
    // Dividers go between rows only: three links give two, four give three.
    if (i > 0) {
      auto* divider = new QFrame;
      divider->setFrameShape(QFrame::HLine);
      divider->setFixedHeight(1);
      setRole(divider, KivoRole::divider);
      rows->addWidget(divider);
    }
    // Copied for the lambda, because link refers into a local list that is gone by the time the
    // row is tapped.
    const QString address = link.address;
    auto* row = new SettingsRow([this, address] { openUrl(address); });
    row->setObjectName(QStringLiteral("settingsSocial_%1").arg(QLatin1String(link.key)));
    Row{
        margins(0, 10, 0, 10),
        spacing(12),
        Icon(QLatin1String(link.icon), 24).name(QStringLiteral("settingsSocialIcon")).align(Qt::AlignVCenter),
        Column{
            Text(arabic ? link.titleAr : link.titleEn).name(QStringLiteral("settingsSocialTitle")).font(14, 900),
            Text(address).name(QStringLiteral("settingsSocialAddress")).font(12).color(KivoColor::mutedText()),
        }.stretch(1),
        Icon(QStringLiteral("open_in_new"), 18).name(QStringLiteral("settingsSocialOpen")).align(Qt::AlignVCenter),
    }.attachTo(row);
    rows->addWidget(row);
  }
  body()->addWidget(m_rows);
}

}  // namespace kivo
