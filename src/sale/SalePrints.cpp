/*
 * Describes the two invoice print layouts, sale and kara, as report designs, and builds a print
 * job for one invoice of either kind. Both designs come from invoiceDesign and differ only in the
 * lines a kara invoice lacks; they are registered once in a static registry. A job is made from
 * the registry by name, given its header, and narrowed by a selection formula to the one invoice.
 * Net weight, total and receivable are then set as text by loading that invoice through its store.
 */
#include "sale/SalePrints.h"

#include "platform/report/DesignParts.h"
#include "platform/report/HeaderFill.h"
#include "sale/KaraSaleInvoiceStore.h"
#include "sale/SaleInvoiceStore.h"

#include <stdexcept>

namespace corvans::sale {

namespace {

using report::Block;
using report::Design;
using report::FieldKind;
using report::Placed;

// This is the data source name that both designs and the header fill use.
const QString kSource = QStringLiteral("SaleInvoice");

std::vector<report::Field> saleInvoiceFields()
{
    using namespace report::fieldkinds;
    // Each printable column is paired with its field kind; both designs get the whole list, kara
    // or not.
    const std::pair<const char*, FieldKind> fields[] = {
        {"VoucherType", T}, {"InvoiceNo", N},     {"VDate", D},          {"Type", T},           {"VehicleNo", T},
        {"Loader", T},      {"Marka", T},         {"BuyerCode", T},      {"BuyerName", T},      {"BuyerNameUrdu", T},
        {"BrokerCode", T},  {"BrokerName", T},    {"BrokerNameUrdu", T}, {"ItemCode", T},       {"ItemName", T},
        {"ItemNameUrdu", T}, {"Quantity", N},     {"Rate", N},           {"Weight", N},         {"Bardana", N},
        {"Watta", N},       {"BardanaPrice", N},  {"Brokery", N},        {"Discount", N},       {"Loading", N},
        {"Munshiana", N},   {"IncomeCode", T},    {"IncomeName", T},     {"IncomeNameUrdu", T}};
    std::vector<report::Field> out;
    for (const auto& [name, kind] : fields)
        out.push_back({QString::fromLatin1(name), kind});
    return out;
}

// A label and its value on one line of a block, 16 points apart.
Placed line(int row, const char* label, const char* field, double width = 250)
{
    Placed p;
    // Rows are 16 points apart below an 18-point top; for example, row 3 sits at y = 18 + 48 = 66
    // with height 14. The label takes the first 110 points of the width.
    p.rect = QRectF(6, 18 + 16 * row, width, 14);
    p.text = QString::fromLatin1(label);
    p.field = QString::fromLatin1(field);
    p.labelWidth = 110;
    return p;
}

Placed objectLine(int row, const char* label, const char* object)
{
    // This starts as a plain line, then its field is cleared so the value comes from the named
    // text object instead.
    Placed p = line(row, label, "");
    p.field.clear();
    p.object = QString::fromLatin1(object);
    p.align = report::Align::Right;
    p.bold = true;
    return p;
}

Placed amountLine(int row, const char* label, const char* field)
{
    Placed p = line(row, label, field);
    p.align = report::Align::Right;
    return p;
}

Placed urduLine(int row, const char* field)
{
    Placed p;
    // It uses the same row spacing as line, so an Urdu name at row 3 sits level with PARTY NAME in
    // the parties block; it has no label.
    p.rect = QRectF(6, 18 + 16 * row, 180, 15);
    p.field = QString::fromLatin1(field);
    p.urdu = true;
    return p;
}

Block block(const char* name, const char* caption, const QRectF& rect, std::vector<Placed> items)
{
    Block b;
    b.name = QString::fromLatin1(name);
    b.caption = QString::fromLatin1(caption);
    b.rect = rect;
    b.items = std::move(items);
    return b;
}

// The parties, the goods and the amounts of one invoice; `kara` leaves out
// what a kara invoice does not have (mark, bag price, munshiana).
Design invoiceDesign(const QString& name, const QString& title, bool kara)
{
    Design d;
    d.name = name;
    d.source = kSource;
    d.fields = saleInvoiceFields();
    d.orderBy = {QStringLiteral("InvoiceNo")};
    // These three objects stay empty in the design; setFigures fills them in for each job.
    d.textObjects = {{QStringLiteral("Title"), title},
                     {QStringLiteral("NetWeightText"), QString()},
                     {QStringLiteral("TotalText"), QString()},
                     {QStringLiteral("ReceivableText"), QString()}};
    d.logo = true;

    report::DocumentLayout doc;
    doc.keyField = QStringLiteral("InvoiceNo");
    std::vector<Placed> parties = {line(0, "INVOICE #:", "InvoiceNo"), line(1, "DATE:", "VDate"),
                                   line(2, "VEHICLE #:", "VehicleNo"), line(3, "PARTY NAME:", "BuyerName"),
                                   line(4, "BROKER NAME:", "BrokerName"), line(5, "ITEM NAME:", "ItemName")};
    parties[1].format = report::Format::Date;
    std::vector<Placed> urdu = {urduLine(3, "BuyerNameUrdu"), urduLine(4, "BrokerNameUrdu"),
                                urduLine(5, "ItemNameUrdu"), urduLine(2, "Loader")};
    if (!kara)
        urdu.push_back(urduLine(1, "Marka"));
    std::vector<Placed> goods = {amountLine(0, "QUANTITY:", "Quantity"), amountLine(1, "RATE:", "Rate"),
                                 amountLine(2, "WEIGHT:", "Weight"), amountLine(3, "BARDANA:", "Bardana"),
                                 objectLine(4, "NET WEIGHT:", "NetWeightText"), objectLine(5, "TOTAL:", "TotalText")};
    std::vector<Placed> amounts;
    // row counts only the lines actually added, so the kara layout closes up: the sale layout puts
    // NET RECEIVABLE at row 5, the kara layout at row 3.
    int row = 0;
    if (!kara)
        amounts.push_back(amountLine(row++, "BARDANA PRICE:", "BardanaPrice"));
    amounts.push_back(amountLine(row++, "BROKERY:", "Brokery"));
    amounts.push_back(amountLine(row++, "DISCOUNT:", "Discount"));
    amounts.push_back(amountLine(row++, "LOADING+SUTARI:", "Loading"));
    if (!kara)
        amounts.push_back(amountLine(row++, "MUNSHIANA:", "Munshiana"));
    amounts.push_back(objectLine(row++, "NET RECEIVABLE:", "ReceivableText"));

    // The parties and Urdu blocks share the top band, and goods and amounts sit below at y 130.
    // Six rows end at 18 + 80 + 14 = 112, inside the 122-point blocks.
    doc.blocks = {block("parties", kara ? "KARA SALE INVOICE" : "SALE INVOICE", QRectF(0, 0, 340, 122), parties),
                  block("urdu", "", QRectF(346, 0, 193, 122), urdu),
                  block("goods", "GOODS", QRectF(0, 130, 265, 122), goods),
                  block("amounts", "AMOUNTS", QRectF(274, 130, 265, 122), amounts)};
    d.document = doc;
    return d;
}

const report::DesignRegistry& registry()
{
    // Both designs are built once, on first use, and shared after that.
    static const report::DesignRegistry designs = [] {
        report::DesignRegistry r;
        r.add(invoiceDesign(QStringLiteral("crSaleInvoice"), QStringLiteral("SALE INVOICE"), false));
        r.add(invoiceDesign(QStringLiteral("crSaleInvoiceKara"), QStringLiteral("KARA SALE INVOICE"), true));
        return r;
    }();
    return designs;
}

report::ReportJob jobFor(const QString& design)
{
    report::ReportJob job(saleDesign(design));
    // Every job gets the header for the SaleInvoice source before its selection is set.
    report::fillHeader(job, kSource);
    return job;
}

template <class Invoice>
void setFigures(report::ReportJob& job, const Invoice& invoice)
{
    job.setText(QStringLiteral("NetWeightText"), invoice.netWeight.toString());
    job.setText(QStringLiteral("TotalText"), invoice.total.toString());
    job.setText(QStringLiteral("ReceivableText"), invoice.receivable.toString());
}

}  // namespace

const report::Design& saleDesign(const QString& name)
{
    return registry().at(name);
}

report::ReportJob saleInvoiceJob(db::Database& db, const QString& voucherType, int invoiceNo)
{
    report::ReportJob job = jobFor(QStringLiteral("crSaleInvoice"));
    // The voucher type goes in as a literal the formula parser reads, never
    // as formula text: it is one of the two types or nothing is selected.
    const QString type = voucherType == kSaleChanaVoucherType ? kSaleChanaVoucherType : kSaleVoucherType;
    job.setSelectionFormula(QStringLiteral("{SaleInvoice.VoucherType} ='%1' and {SaleInvoice.InvoiceNo} =%2")
                                .arg(type)
                                .arg(invoiceNo));
    // The store is made with no user and a null date and is used here only to load; if nothing
    // loads, the three figures stay empty.
    if (const auto loaded = SaleInvoiceStore(db, QString(), QDate()).load(type, invoiceNo))
        setFigures(job, loaded->invoice);
    return job;
}

report::ReportJob karaInvoiceJob(db::Database& db, int invoiceNo)
{
    report::ReportJob job = jobFor(QStringLiteral("crSaleInvoiceKara"));
    // The kara selection keys on the number and the kara Type, not on a voucher type.
    job.setSelectionFormula(QStringLiteral("{SaleInvoice.InvoiceNo} =%1 and {SaleInvoice.Type} ='%2'")
                                .arg(invoiceNo)
                                .arg(kKaraType));
    // As for the sale job, the figures come from loading the invoice; a failed load leaves them
    // empty.
    if (const auto loaded = KaraSaleInvoiceStore(db, QString(), QDate()).load(invoiceNo))
        setFigures(job, loaded->invoice);
    return job;
}

}  // namespace corvans::sale
