#include "features/auth/domain/egyptian_phone.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

struct PhoneCase {
  const char16_t* typed;
  const char* expected;  // nullptr: not a phone number
};

// A case is named by what was typed, so its test keeps one name from run to run.
void PrintTo(const PhoneCase& c, std::ostream* out) { *out << '"' << QString::fromUtf16(c.typed).toStdString() << '"'; }

class EgyptianPhoneNormalisation : public testing::TestWithParam<PhoneCase> {};

TEST_P(EgyptianPhoneNormalisation, GivesPlusTwentyAndTenDigitsOrNothing) {
  const PhoneCase& c = GetParam();
  const std::optional<QString> result = normalizeEgyptianPhone(QString::fromUtf16(c.typed));
  if (c.expected == nullptr) {
    EXPECT_FALSE(result.has_value()) << result.value_or(QString()).toStdString();
    EXPECT_FALSE(isEgyptianPhone(QString::fromUtf16(c.typed)));
  } else {
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->toStdString(), c.expected);
    EXPECT_TRUE(isEgyptianPhone(QString::fromUtf16(c.typed)));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, EgyptianPhoneNormalisation,
    testing::Values(
        // Local forms, with the noise people type around the digits.
        PhoneCase{u"010 1234 5678", "+201012345678"}, PhoneCase{u"  (010) 1234-5678  ", "+201012345678"},
        PhoneCase{u"tel: 011-2345-6789", "+201123456789"}, PhoneCase{u"01587654321", "+201587654321"},
        PhoneCase{u"1212345678", "+201212345678"},
        // International forms.
        PhoneCase{u"+20 10 1234 5678", "+201012345678"}, PhoneCase{u"+201012345678", "+201012345678"},
        PhoneCase{u"201112345678", "+201112345678"}, PhoneCase{u"201512345678", "+201512345678"},
        // Rejected: unknown operators, wrong lengths, other prefixes, misplaced "+".
        PhoneCase{u"01312345678", nullptr}, PhoneCase{u"01612345678", nullptr}, PhoneCase{u"0101234567", nullptr},
        PhoneCase{u"010123456789", nullptr}, PhoneCase{u"00201012345678", nullptr},
        PhoneCase{u"+2001012345678", nullptr}, PhoneCase{u"0101234+5678", nullptr},
        PhoneCase{u"++201012345678", nullptr}, PhoneCase{u"user@example.com", nullptr}, PhoneCase{u"", nullptr},
        // Arabic-Indic digits do not count: they are dropped and nothing is left.
        PhoneCase{u"\u0660\u0661\u0660\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668", nullptr},
        PhoneCase{u"\u06F0\u06F1\u06F0\u06F1\u06F2\u06F3\u06F4\u06F5\u06F6\u06F7\u06F8", nullptr}));

}  // namespace
}  // namespace kivo
