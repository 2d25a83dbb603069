#include "core/platform/share_sheet.h"
#include "core/widgets/dialog_outcome.h"

#include "core/platform/url_launcher.h"
#include "core/widgets/widget_theme.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

namespace kivo {

namespace {

// Sharing through the clipboard and the system's mail handler.
class DialogShareSheet final : public ShareSheet {
public:
  QCoro::Task<void> share(QWidget* context, ShareContent content) override {
    QWidget* parent = context ? context->window() : nullptr;
    QPointer<QDialog> dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("shareSheet"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(content.subject);
    if (context) {
      dialog->setLocale(context->locale());
      dialog->setLayoutDirection(context->layoutDirection());
    }
    const bool arabic = context && prefersArabic(context);
    auto* layout = new QVBoxLayout(dialog);
    auto* text = new QPlainTextEdit(content.text, dialog);
    text->setObjectName(QStringLiteral("shareText"));
    text->setReadOnly(true);
    text->setMinimumWidth(360);
    text->setMaximumHeight(120);
    layout->addWidget(text);
    auto* row = new QHBoxLayout;
    auto* copy = new QPushButton(arabic ? QStringLiteral("نسخ") : QStringLiteral("Copy"), dialog);
    copy->setObjectName(QStringLiteral("shareCopy"));
    auto* mail = new QPushButton(arabic ? QStringLiteral("بريد إلكتروني") : QStringLiteral("E-mail"), dialog);
    mail->setObjectName(QStringLiteral("shareMail"));
    auto* close = new QPushButton(arabic ? QStringLiteral("إغلاق") : QStringLiteral("Close"), dialog);
    close->setObjectName(QStringLiteral("shareClose"));
    row->addWidget(copy);
    row->addWidget(mail);
    row->addStretch(1);
    row->addWidget(close);
    layout->addLayout(row);
    const QString body = content.text;
    QObject::connect(copy, &QPushButton::clicked, dialog, [body] { QApplication::clipboard()->setText(body); });
    const QString link = mailLink(content);
    QObject::connect(mail, &QPushButton::clicked, dialog, [link] { launchUrl(link, UrlLaunchMode::platformDefault); });
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::accept);
    dialog->open();
    co_await dialogOutcome(dialog.data());
  }
};

ShareSheet* g_shareSheet = nullptr;

}  // namespace

ShareSheet& ShareSheet::current() {
  static DialogShareSheet fallback;
  return g_shareSheet ? *g_shareSheet : fallback;
}

void ShareSheet::setCurrent(ShareSheet* sheet) { g_shareSheet = sheet; }

QString ShareSheet::mailLink(const ShareContent& content) {
  return QStringLiteral("mailto:?subject=") + QString::fromLatin1(QUrl::toPercentEncoding(content.subject)) +
         QStringLiteral("&body=") + QString::fromLatin1(QUrl::toPercentEncoding(content.text));
}

}  // namespace kivo
