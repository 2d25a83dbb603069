#pragma once

#include "core/platform/card_payment_sdk.h"

#include <QString>

#include <optional>
#include <vector>

namespace kivo::test {

// A card payment sheet that answers as scripted and records what it was given: it holds no key
// until one is set, and every presentation fails with `failure` when that is set.
class ScriptedCardSheet final : public CardPaymentSdk {
public:
  bool isAvailable() const override { return true; }
  void setPublishableKey(const QString& k) override { key = k; }
  QCoro::Task<void> applySettings() override {
    ++applied;
    co_return;
  }
  QString publishableKey() const override {
    if (!key) throw CardPaymentConfigError();
    return *key;
  }
  QCoro::Task<void> initPaymentSheet(CardPaymentSheetParams params) override {
    initialised.push_back(params);
    co_return;
  }
  QCoro::Task<void> presentPaymentSheet() override {
    ++presented;
    if (failure) throw CardPaymentError(*failure);
    co_return;
  }
  std::optional<QString> key;
  int applied = 0;
  std::vector<CardPaymentSheetParams> initialised;
  int presented = 0;
  std::optional<std::optional<QString>> failure;  // set: the sheet fails, with this message
};

}  // namespace kivo::test
