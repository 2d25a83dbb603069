/*
 * Drives the screen that lists, edits and hands out option templates, with a fake service behind
 * it. In pick mode a tile offers a button that pops the screen with the whole template as its
 * result; otherwise templates are created, edited and deleted. Saves go through the screen's name
 * field and its embedded option group editor, and the list is then updated from the template the
 * service returns. Loading has to finish before a test touches a tile.
 */
#include "core/utils/detached_task.h"
#include "features/dashboard/presentation/screens/seller/catalogue/seller_option_group_editor.h"
#include "features/dashboard/presentation/screens/seller/catalogue/seller_product_option_templates_screen.h"
#include "features/dashboard/presentation/seller/catalogue/catalogue_test_support.h"
#include "support/run_task.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

namespace kivo {
namespace {

using test::FakeResponse;
using test::RecordedRequest;

// The two counts are independent of the single group and value stored here, so a test can tell
// whether the screen shows the service's numbers or counts for itself. The value's SKU is there to
// show that editing drops it.
Json storedTemplate(int id, const char* name, int groups, int values, const char* updatedAt = "2026-03-10 14:20") {
  return Json{{"id", id},
              {"name", name},
              {"groupsCount", groups},
              {"valuesCount", values},
              {"updatedAt", updatedAt},
              {"optionGroups", Json::array({Json{{"id", "size"}, {"name", "Size"},
                                                 {"values", Json::array({Json{{"id", "s"}, {"label", "Small"}, {"sku", "X"}}})}}})}};
}

class SellerOptionTemplates : public test::CatalogueScreenTest {
protected:
  // Waits for the recorded request as well as for loading to end, since a check of the loading
  // state alone could pass before the load has begun.
  void open(bool pick, Json templates) {
    m_service.on("GET", "/api/seller/product-option-templates", FakeResponse::json(200, Json{{"templates", std::move(templates)}}));
    SellerProductOptionTemplatesScreenDeps deps;
    deps.http = m_http.get();
    deps.time = &m_clock;
    m_screen = new SellerProductOptionTemplatesScreen(pick, std::move(deps));
    showScreen(m_screen);
    QTRY_VERIFY(m_service.requestsTo("GET", "/api/seller/product-option-templates").size() == 1 && !m_screen->loading());
  }
  // Finds a tile by the template's id, so the checks do not depend on its place in the list.
  QWidget* tile(const QString& id) const { return shown(QStringLiteral("sellerTemplateTile_") + id); }
  SellerProductOptionTemplatesScreen* m_screen = nullptr;
};

TEST_F(SellerOptionTemplates, PickModeOffersUseWhichHandsBackTheWholeTemplate) {
  // The second template has a blank update time, which must give no date chip instead of an empty
  // one.
  open(true, Json::array({storedTemplate(1, "Drinks", 3, 12), storedTemplate(2, "Extras", 1, 2, " ")}));
  EXPECT_NE(shown("sellerTemplatesPickInfo"), nullptr);
  QWidget* drinks = tile(QStringLiteral("1"));
  ASSERT_NE(drinks, nullptr);
  // The counts are the service's, not the groups'.
  EXPECT_EQ(drinks->findChild<SellerOptionModeChip*>("sellerTemplateGroupsCount")->text(), "3 groups");
  EXPECT_EQ(drinks->findChild<SellerOptionModeChip*>("sellerTemplateValuesCount")->text(), "12 values");
  EXPECT_NE(drinks->findChild<SellerOptionModeChip*>("sellerTemplateUpdatedAt"), nullptr);
  EXPECT_EQ(tile(QStringLiteral("2"))->findChild<SellerOptionModeChip*>("sellerTemplateUpdatedAt"), nullptr);
  drinks->findChild<QPushButton*>("sellerTemplateUse")->click();
  QTRY_COMPARE(m_navigator.pops, 1);
  // Asserted before reading the value, because QVariant returns a default-made object when the
  // types do not fit, and the later checks would then fail less clearly.
  ASSERT_TRUE(m_navigator.popResults.front().canConvert<SellerProductOptionTemplate>());
  const auto chosen = m_navigator.popResults.front().value<SellerProductOptionTemplate>();
  EXPECT_EQ(chosen.name, "Drinks");
  ASSERT_EQ(chosen.optionGroups.size(), 1u);
  EXPECT_EQ(chosen.optionGroups[0].values[0].label, "Small");
}

TEST_F(SellerOptionTemplates, SavesRefuseBlanksAndPlaceTheStoredTemplate) {
  open(false, Json::array({storedTemplate(1, "Drinks", 1, 1)}));
  EXPECT_EQ(shown("sellerTemplatesPickInfo"), nullptr);
  EXPECT_EQ(tile(QStringLiteral("1"))->findChild<QPushButton*>("sellerTemplateUse"), nullptr);
  m_service.on("POST", "/api/seller/product-option-templates",
               FakeResponse::json(201, Json{{"template", storedTemplate(5, "Sauces", 1, 2)}}));
  m_service.on("PUT", "/api/seller/product-option-templates/1",
               FakeResponse::json(200, Json{{"template", storedTemplate(1, "Drinks 2", 1, 1)}}));
  m_screen->startCreate();
  // A name of blanks counts as missing. No usable group exists yet either, but the name is the
  // first thing reported.
  m_screen->nameField()->setText(QStringLiteral("   "));
  test::runTask(m_screen->saveTemplate());
  EXPECT_EQ(snack(), "Template name is required.");
  m_screen->nameField()->setText(QStringLiteral(" Sauces "));
  // The group exists in the editor but is ignored when saving, so the template still counts as
  // having none.
  m_screen->optionEditor()->addOptionGroup();  // unnamed: normalised away
  test::runTask(m_screen->saveTemplate());
  EXPECT_EQ(snack(), "Add at least one option group before saving.");
  EXPECT_TRUE(m_service.requestsTo("POST", "/api/seller/product-option-templates").isEmpty());

  // Through the editor's own fields, which carry the "tpl-" prefix.
  QLineEdit* name = shown<QLineEdit>("tpl-option-group-name-group_1");
  ASSERT_NE(name, nullptr);
  // The group added before the refused save is still in the editor under the id group_1. Giving it
  // a name is what lets it survive normalising now.
  QTest::keyClicks(name, "Sauce");
  shown<QPushButton>("tpl-option-value-add-group_1")->click();
  QLineEdit* label = nullptr;
  // The assignment inside the condition keeps the field once polling finds it, as the new value's
  // row may not be there right after the click.
  QTRY_VERIFY((label = shown<QLineEdit>("tpl-option-value-label-group_1-value_1")) != nullptr);
  QTest::keyClicks(label, "Garlic");
  QTest::keyClicks(shown<QLineEdit>("tpl-option-value-price-group_1-value_1"), "x");  // stays as typed, counts 0
  test::runTask(m_screen->saveTemplate());
  const QList<RecordedRequest> created = m_service.requestsTo("POST", "/api/seller/product-option-templates");
  // Exactly one request in all: the two refused saves above sent nothing.
  ASSERT_EQ(created.size(), 1);
  const Json body = *created.front().json();
  EXPECT_EQ(body["name"], "Sauces");
  EXPECT_EQ(body["optionGroups"][0]["name"], "Sauce");
  EXPECT_EQ(body["optionGroups"][0]["values"][0]["label"], "Garlic");
  EXPECT_EQ(body["optionGroups"][0]["values"][0]["priceDelta"], 0.0);
  EXPECT_EQ(snack(), "Template saved.");
  EXPECT_FALSE(m_screen->editorOpen());
  ASSERT_EQ(m_screen->templates().size(), 2u);
  EXPECT_EQ(m_screen->templates().front().id, "5");  // a new template comes first

  // Drinks has moved to index 1, because the new template was placed in front of it.
  m_screen->startEdit(m_screen->templates()[1]);
  EXPECT_EQ(m_screen->nameField()->text(), "Drinks");
  EXPECT_FALSE(m_screen->optionEditor()->groups()[0].values[0].sku.has_value());  // templates keep no SKUs
  test::runTask(m_screen->saveTemplate());
  ASSERT_EQ(m_service.requestsTo("PUT", "/api/seller/product-option-templates/1").size(), 1);
  // The field still said "Drinks" when it was saved, so the new name can only come from the
  // service's answer.
  EXPECT_EQ(m_screen->templates()[1].name, "Drinks 2");  // replaced in place
}

TEST_F(SellerOptionTemplates, DeletingTheEditedTemplateClosesTheEditorAndOneDeleteRunsAtATime) {
  open(false, Json::array({storedTemplate(1, "Drinks", 1, 1), storedTemplate(2, "Extras", 1, 1)}));
  // The delay holds the deletion open, so the checks in between can see its state and try a second
  // one.
  m_service.on("DELETE", "/api/seller/product-option-templates/1",
               FakeResponse::json(200, Json{{"message", "ok"}}).withDelay(std::chrono::milliseconds(150)));
  // The editor is opened on the template about to be deleted; it must not stay open on something
  // that is gone.
  m_screen->startEdit(m_screen->templates()[0]);
  tile(QStringLiteral("1"))->findChild<QToolButton*>("sellerTemplateDelete")->click();
  EXPECT_EQ(confirmMessage(), "Delete template | Template \"Drinks\" will be deleted permanently.");
  answerConfirm(true);
  QTRY_COMPARE(m_screen->deletingId(), QStringLiteral("1"));
  EXPECT_NE(tile(QStringLiteral("1"))->findChild<QWidget*>("sellerTemplateDeleting"), nullptr);
  tile(QStringLiteral("2"))->findChild<QToolButton*>("sellerTemplateDelete")->click();
  // Gives an unwanted dialog time to appear. The wait must stay well below the 150 ms answer, or
  // the first deletion would be over and a dialog would be allowed.
  QTest::qWait(20);
  EXPECT_FALSE(confirmOpen());  // another delete does nothing meanwhile
  QTRY_VERIFY(m_screen->deletingId().isEmpty());
  EXPECT_FALSE(m_screen->editorOpen());
  ASSERT_EQ(m_screen->templates().size(), 1u);
  EXPECT_EQ(m_screen->templates().front().id, "2");
  // The ignored press is not kept for later: no request follows even after the first deletion has
  // ended.
  EXPECT_TRUE(m_service.requestsTo("DELETE", "/api/seller/product-option-templates/2").isEmpty());
}

}  // namespace
}  // namespace kivo
