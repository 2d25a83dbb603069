/*
 * Builds the texts shown when a point-of-sale operation fails: one taken from a caught exception,
 * the others fixed sentences in Arabic or English. The functions share no state; the caller passes
 * in the language, whose disk is full and which host answered.
 */
#include "features/dashboard/domain/seller/pos/local_pos_failure_text.h"

#include "core/errors/state_error.h"

namespace kivo {

QString localPosFailureText(std::exception_ptr error) {
  try {
    // Rethrowing is how the type behind an exception_ptr is found. Handlers are tried in order, so
    // the StateError one must stay ahead of the general one to add its prefix.
    if (error) std::rethrow_exception(error);
  } catch (const StateError& stateError) {
    return QStringLiteral("Bad state: ") + stateError.message();
  } catch (const std::exception& other) {
    return QString::fromUtf8(other.what());
  } catch (...) {
  }
  // Reached with a null pointer, which throws nothing, and after the empty handler above, which
  // takes throws that are no std::exception.
  return QStringLiteral("Unknown error");
}

QString localPosDiskFullText(bool thisDevice, bool arabic) {
  if (thisDevice) {
    return arabic ? QStringLiteral("مساحة التخزين على هذا الجهاز ممتلئة، فتعذر حفظ بيانات الكاشير. وفّر بعض المساحة وحاول مرة أخرى.")
                  : QStringLiteral("The disk of this device is full, so the point-of-sale data could not be saved. Free "
                                   "some space and try again.");
  }
  return arabic ? QStringLiteral("مساحة التخزين على الجهاز الرئيسي ممتلئة، فتعذر حفظ العملية عليه.")
                : QStringLiteral("The local host's disk is full, so the operation could not be saved there.");
}

QString localHubAnswerFaultText(LocalHubAnswerFault fault, const QString& host, bool arabic) {
  // Each sentence names the host; in Arabic its address runs left to right inside the sentence.
  struct Words {
    // These point at string literals, which outlive the lambda that returns them; fromUtf8 decodes
    // them below.
    const char* arabicBefore;
    const char* arabicAfter;
    const char* englishAfter;
  };
  const Words words = [fault]() -> Words {
    switch (fault) {
      case LocalHubAnswerFault::notSnapshot:
        return {"أرسل الجهاز ", " ردًا ليس نسخة كاملة من بيانات الكاشير، فاحتفظ هذا الجهاز ببياناته.",
                " answered with data that is not a whole point-of-sale snapshot. This device kept its own data."};
      case LocalHubAnswerFault::tooLarge:
        return {"أرسل الجهاز ", " ردًا أكبر مما تسعه بيانات الكاشير، فاحتفظ هذا الجهاز ببياناته.",
                " answered with more data than a point-of-sale snapshot may hold. This device kept its own data."};
      case LocalHubAnswerFault::timedOut:
        return {"لم يرسل الجهاز ", " رده كاملًا في الوقت المحدد، فاحتفظ هذا الجهاز ببياناته.",
                " did not send its whole answer in time. This device kept its own data."};
      case LocalHubAnswerFault::unconfirmed:
        return {"رد الجهاز ", " دون أن يؤكد العملية الأخيرة، فلم تُحفظ عليه.",
                " answered without confirming the last operation. It was not saved there."};
    }
    // No enumerator leads here, only a value outside the enum. Leaving out a default lets
    // compilers warn when a new fault has no sentence.
    return {"", "", ""};
  }();
  if (arabic) {
    // U+2066 opens a left-to-right isolate and U+2069 closes it. Without the closing mark the
    // isolate would run on into the Arabic words after the host.
    return QString::fromUtf8(words.arabicBefore) + QChar(0x2066) + host + QChar(0x2069) +
           QString::fromUtf8(words.arabicAfter);
  }
  return QStringLiteral("The host ") + host + QString::fromUtf8(words.englishAfter);
}

}  // namespace kivo
