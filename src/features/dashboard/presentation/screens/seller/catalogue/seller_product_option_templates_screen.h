#pragma once

#include "features/dashboard/domain/seller/seller_catalogue_suggestions.h"

#include <QMetaType>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

class QLineEdit;
class QVBoxLayout;

// The templates screen hands the chosen template back through the router.
Q_DECLARE_METATYPE(kivo::SellerProductOptionTemplate)

namespace kivo {

class KivoHttpClient;
class SellerOptionGroupEditor;
class TimeSource;

struct SellerProductOptionTemplatesScreenDeps {
  KivoHttpClient* http = nullptr;
  TimeSource* time = nullptr;  // the snack bars' clock; the system clock when null
};

// The seller's option templates at "/seller/products/option-templates": the saved templates with
// their counts, and an editor to create or change one with the shared option editor. In pick mode
// ("?pick=1") every template has "Use", which closes the screen with the whole template as its
// result.
class SellerProductOptionTemplatesScreen : public QWidget {
  Q_OBJECT
public:
  SellerProductOptionTemplatesScreen(bool pickMode, SellerProductOptionTemplatesScreenDeps deps, QWidget* parent = nullptr);
  ~SellerProductOptionTemplatesScreen() override;

  bool pickMode() const { return m_pickMode; }
  bool loading() const { return m_loading; }
  bool saving() const { return m_saving; }
  QString deletingId() const { return m_deletingId; }
  bool editorOpen() const { return m_editorOpen; }
  std::optional<QString> editingId() const { return m_editingId; }
  const std::vector<SellerProductOptionTemplate>& templates() const { return m_templates; }
  SellerOptionGroupEditor* optionEditor() const { return m_optionEditor; }
  QLineEdit* nameField() const { return m_nameField; }

  QCoro::Task<void> load();
  void startCreate();
  void startEdit(const SellerProductOptionTemplate& chosen);
  void cancelEditor();
  QCoro::Task<void> saveTemplate();
  QCoro::Task<void> deleteTemplate(SellerProductOptionTemplate chosen);
  // Pick mode: closes the screen with the template as its result.
  void useTemplate(const SellerProductOptionTemplate& chosen);

signals:
  void rebuilt();

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  bool arabic() const;
  QString text(const char* english, const char* arabicText) const;
  TimeSource& time() const;
  bool isEditingExisting() const;
  void showSnack(const QString& message);
  void buildPage();
  void renderList();
  void renderEditor();
  QWidget* buildTile(const SellerProductOptionTemplate& item, QWidget* parent);

  bool m_pickMode;
  SellerProductOptionTemplatesScreenDeps m_deps;
  bool m_started = false;
  QPointer<QWidget> m_frame;
  bool m_frameArabic = false;
  QWidget* m_container = nullptr;
  QVBoxLayout* m_bodyLayout = nullptr;
  QPointer<QWidget> m_info;
  QPointer<QWidget> m_list;
  QWidget* m_editorCard = nullptr;
  QPointer<QWidget> m_editorHead;
  QPointer<QWidget> m_editorButtons;
  QLineEdit* m_nameField = nullptr;
  SellerOptionGroupEditor* m_optionEditor = nullptr;

  bool m_loading = false;
  bool m_saving = false;
  QString m_deletingId;
  std::optional<QString> m_editingId;
  bool m_editorOpen = false;
  std::vector<SellerProductOptionTemplate> m_templates;
};

}  // namespace kivo
