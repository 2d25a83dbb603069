#pragma once

#include "features/dashboard/domain/seller/pos/seller_section_printer_config.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace kivo {

// One line of a section ticket. Point-of-sale lines carry an empty note; online order lines carry
// the labelled note of the order line.
struct SectionTicketLine {
  QString name;
  std::int64_t quantity = 0;
  QString optionsText;
  QString note;
  bool operator==(const SectionTicketLine&) const = default;
};

// Everything one section ticket prints.
struct SectionTicketInput {
  bool revision = false;  // printed as an edit of an order printed before
  SellerSectionPrinterConfig config;
  QString createdAtIso;
  QString customerName;
  std::vector<SectionTicketLine> lines;
  QString orderId;
  QStringList otherSections;
  QString printerUrl;  // selects the paper width
  QString queueLabel;
  QString section;
};

// The ticket layouts; each returns a one-page PDF and throws when the font cannot be loaded or
// the document cannot be written.
QByteArray buildClassicSectionTicketPdf(const SectionTicketInput& input, bool arabic);
QByteArray buildCompactSectionTicketPdf(const SectionTicketInput& input, bool arabic);
// The reprint of a point-of-sale ticket rebuilt from the stored snapshot; never an update banner.
QByteArray buildStoredLocalSectionTicketPdf(const SectionTicketInput& input, bool arabic);
// The ticket of online orders (and of the "modern" section template); never an update banner.
QByteArray buildPublicSectionTicketPdf(const SectionTicketInput& input, bool arabic);

// The section template, normalised with the fallback "compact".
QString sectionTicketTemplate(const SellerSectionPrinterConfig& config);
// "classic": the classic ticket; "modern": the online ticket (without the revision flag); any
// other name: the compact ticket.
QByteArray buildSectionTicketPdfForTemplate(const SectionTicketInput& input, bool arabic);

// The estimated page heights in millimetres, before the content is measured.
double classicSectionTicketHeightMm(const SectionTicketInput& input);
double compactSectionTicketHeightMm(const SectionTicketInput& input);
double storedSectionTicketHeightMm(const SectionTicketInput& input);
double publicSectionTicketHeightMm(const SectionTicketInput& input);

}  // namespace kivo
