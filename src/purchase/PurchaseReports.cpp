/*
 * Builds the report designs for the purchase prints and the jobs that run them. makeDesigns
 * assembles seven designs once: two invoice layouts made of framed blocks of label and value
 * lines, and five period registers made of columns. purchaseDesigns keeps them in one
 * function-local static registry, and every lookup goes through it. The invoice jobs take a design
 * by name, fill the business header and select the one row whose InvoiceNo matches. The register
 * job also prints the two dates, sets the logo path and selects the period. The design names and
 * sources used by the jobs and by purchaseRegisterInfo have to match the ones registered in
 * makeDesigns.
 */
#include "purchase/PurchaseReports.h"

#include "platform/report/DesignParts.h"
#include "platform/report/Formula.h"

#include <stdexcept>

namespace corvans::purchase {

namespace {

using report::Block;
using report::Column;
using report::Design;
using report::Format;
using report::Placed;

using namespace report::fieldkinds;

// The two head blocks split this width with an 8-point gap: (539 - 8) / 2 = 265.5 points each, so
// the right block starts at x = 273.5.
constexpr double kBodyWidth = 539;  // A4 portrait less the margins, in points
constexpr double kRow = 16;         // one label and value line of a block
constexpr double kCaption = 18;     // the block caption's band

using report::column;
using report::urduColumn;

// A label and the value of a field of the invoice, one line of a block.
struct Line {
    const char* label;
    // Every field named by a line in this file is declared in its design's field list, either by
    // invoiceHeadFields or as an invoice's extra.
    const char* field;
    Format format = Format::Plain;
    // An Urdu line gets a row 4 points taller than the others: 20 instead of 16.
    bool urdu = false;
};

// A framed block of lines, one under the other, labels `labelWidth` wide.
Block block(const char* name, const char* caption, const QRectF& rect, double labelWidth,
            const std::vector<Line>& lines)
{
    Block b;
    b.name = QString::fromLatin1(name);
    b.caption = QString::fromLatin1(caption);
    b.rect = rect;
    // The first line starts below the caption band plus a 4-point gap, at y = 22 inside the block.
    // Each line then moves y down by its own height. In the invoice block, three 16-point lines
    // and the 20-point Urdu loader line end at 22 + 48 + 20 = 90, exactly the block's height.
    double y = kCaption + 4;
    for (const Line& l : lines) {
        Placed p;
        p.rect = QRectF(6, y, rect.width() - 12, l.urdu ? kRow + 4 : kRow);
        p.text = QString::fromLatin1(l.label);
        p.field = QString::fromLatin1(l.field);
        p.labelWidth = labelWidth;
        p.format = l.format;
        p.urdu = l.urdu;
        b.items.push_back(p);
        y += p.rect.height();
    }
    return b;
}

// What both invoice prints show above their figures: the number, date and
// vehicle, and the parties and item in English and Urdu.
std::vector<Block> invoiceHeadBlocks()
{
    const double half = (kBodyWidth - 8) / 2;
    // Both head blocks are 90 high, which their four lines fill exactly. Only the loader name is
    // an Urdu line.
    return {block("invoice", "INVOICE", QRectF(0, 0, half, 90), 90,
                  {{"INVOICE #:", "InvoiceNo"}, {"DATE:", "VDate", Format::Date}, {"VEHICLE #:", "VehicleNo"},
                   {"LOADER NAME:", "Loader", Format::Plain, true}}),
            block("parties", "PARTIES", QRectF(half + 8, 0, half, 90), 90,
                  {{"PARTY NAME:", "SellerName"},
                   {"PARTY CODE:", "SellerCode"},
                   {"BROKER NAME:", "BrokerName"},
                   {"ITEM NAME:", "ItemName"}})};
}

std::vector<report::Field> invoiceHeadFields()
{
    return {{"InvoiceNo", N},  {"VDate", D},      {"VehicleNo", T}, {"Loader", T},     {"SellerCode", T},
            {"SellerName", T}, {"BrokerName", T}, {"ItemName", T},  {"IncomeName", T}, {"Quantity", N},
            {"Rate", N},       {"Weight", N},     {"Bardana", N},   {"Vibration", N},  {"Watta", N},
            {"Kacher", N},     {"Nami", N},       {"KarayaKanta", N}, {"Munshiana", N}, {"Unloading", N},
            {"Tax", N},        {"BrokerySeller", N}, {"Discount", N}, {"GoodsAmount", N}, {"NetTotal", N},
            {"Payable", N}};
}

// The head fields come first and `extra` is appended after them. The layout's blocks are the two
// head blocks, then `weights`, then `amounts`. The extras and both blocks are taken by value and
// moved in, so callers pass temporaries.
Design invoiceDesign(const char* name, const char* source, std::vector<report::Field> extra, Block weights,
                     Block amounts)
{
    Design d;
    d.name = QString::fromLatin1(name);
    d.source = QString::fromLatin1(source);
    d.fields = invoiceHeadFields();
    for (auto& f : extra)
        d.fields.push_back(std::move(f));
    d.textObjects = {{QStringLiteral("Title"), QStringLiteral("PURCHASE INVOICE")}};
    report::DocumentLayout doc;
    doc.keyField = QStringLiteral("InvoiceNo");
    doc.blocks = invoiceHeadBlocks();
    doc.blocks.push_back(std::move(weights));
    doc.blocks.push_back(std::move(amounts));
    d.document = doc;
    return d;
}

// The figures below the head: the weights on the left, the money on the right.
QRectF leftFigures(double height)
{
    // Figures start at y = 98, which is the 90-point head blocks plus an 8-point gap. The left
    // block shares x = 0 and the 265.5 width with the head's left block.
    return QRectF(0, 98, (kBodyWidth - 8) / 2, height);
}

QRectF rightFigures(double height)
{
    // This block sits under the parties block, at x = 265.5 + 8 = 273.5.
    return QRectF((kBodyWidth - 8) / 2 + 8, 98, (kBodyWidth - 8) / 2, height);
}

// Both invoices share this block; only the label of the goods amount differs, TOTAL: or AMOUNT:.
// Its ten 16-point lines end at 22 + 160 = 182, inside the 186 height. The last line has no format
// because IncomeName is text.
Block moneyBlock(const char* goodsLabel)
{
    constexpr Format A = Format::Amount;
    return block("amounts", "AMOUNTS", rightFigures(186), 120,
                 {{goodsLabel, "GoodsAmount", A},
                  {"KARAYA KANTA:", "KarayaKanta", A},
                  {"NET TOTAL:", "NetTotal", A},
                  {"TAX:", "Tax", A},
                  {"UNLOADING:", "Unloading", A},
                  {"MUNSHIANA:", "Munshiana", A},
                  {"NET PAYABLE:", "Payable", A},
                  {"BROKERY SELLER:", "BrokerySeller", A},
                  {"DISCOUNT BROKER:", "Discount", A},
                  {"EXPENSE A/C:", "IncomeName"}});
}

// The weights on the left: the basis both invoices print, then the
// invoice's own deductions.
Block weightsBlock(const char* caption, std::initializer_list<Line> deductions)
{
    // The five basis lines come first, and `deductions` are appended after them in the order
    // given.
    std::vector<Line> lines = {{"QUANTITY:", "Quantity"},
                               {"RATE:", "Rate", Format::Amount},
                               {"WEIGHT:", "Weight"},
                               {"BARDANA:", "Bardana"},
                               {"VIBRATION:", "Vibration"}};
    lines.insert(lines.end(), deductions);
    return block("weights", caption, leftFigures(186), 120, lines);
}

// NetWeight is declared as an extra because only this invoice layout prints it.
Design purchaseInvoiceDesign()
{
    return invoiceDesign("crPurchaseInvoice", "PurchaseInvoice", {{"NetWeight", N}},
                         weightsBlock("WEIGHT",
                                      {{"WATTA:", "Watta"},
                                       {"KACHER:", "Kacher"},
                                       {"NAMI:", "Nami"},
                                       {"NET WEIGHT:", "NetWeight"}}),
                         moneyBlock("TOTAL:"));
}

Design purchaseChanaDesign()
{
    // Kundi, Damage and SabzDana are not among the head fields, so they are declared here as
    // extras. The chana deduction lines begin with the per-bori Nami, not Watta.
    return invoiceDesign("crPurchaseInvoiceChana", "PurchaseChana", {{"Kundi", N}, {"Damage", N}, {"SabzDana", N}},
                         weightsBlock("WEIGHT AND DEDUCTIONS PER BORI",
                                      {{"NAMI PER BORI:", "Nami"},
                                       {"KUNDI:", "Kundi"},
                                       {"KACHER:", "Kacher"},
                                       {"DAMAGE:", "Damage"},
                                       {"SABZ DANA:", "SabzDana"},
                                       {"WATTA:", "Watta"}}),
                         moneyBlock("AMOUNT:"));
}

// A register: the rows of a period in date and number order, with totals.
Design registerDesign(const char* name, const char* source, const char* title, std::vector<report::Field> fields,
                      std::vector<Column> columns, bool landscape = false)
{
    // periodRegister supplies the register's common design from the name, source, title and
    // orientation. The fields and columns assigned next overwrite whatever it set for them.
    Design d = report::periodRegister(QString::fromLatin1(name), QString::fromLatin1(source),
                                      QString::fromLatin1(title), landscape);
    d.fields = std::move(fields);
    d.columns = std::move(columns);
    return d;
}

// Holds the eleven fields shared by the invoice-source registers, followed by `extra`. Every
// column passed with this list in makeDesigns names one of these fields.
std::vector<report::Field> registerFields(std::initializer_list<report::Field> extra)
{
    std::vector<report::Field> f = {{"InvoiceNo", N}, {"VDate", D},    {"SellerName", T}, {"BrokerName", T},
                                    {"ItemName", T},  {"Quantity", N}, {"Weight", N},     {"Rate", N},
                                    {"GoodsAmount", N}, {"NetTotal", N}, {"Payable", N}};
    f.insert(f.end(), extra);
    return f;
}

constexpr Format A = Format::Amount;

// The two invoice designs are added first, then the five registers. The portrait registers have 9
// columns each. The two invoice registers, with 14 columns each, and the soda book, with 10, pass
// true for landscape.
report::DesignRegistry makeDesigns()
{
    report::DesignRegistry r;
    r.add(purchaseInvoiceDesign());
    r.add(purchaseChanaDesign());

    // The purchase register: one line per invoice, its goods and what the seller is owed.
    Design reg = registerDesign(
        "crPurchaseRegister", "PurchaseInvoice", "PURCHASE REGISTER", registerFields({}),
        {column("VDate", "DATE", 1.1, Format::Date), column("InvoiceNo", "INV #", 0.7),
         column("SellerName", "PARTY", 2.6), column("ItemName", "ITEM", 1.4),
         column("Quantity", "QTY", 0.8, Format::Plain, true), column("Weight", "WEIGHT", 1.1, Format::Plain, true),
         column("Rate", "RATE", 1), column("GoodsAmount", "TOTAL", 1.5, A, true),
         column("Payable", "PAYABLE", 1.5, A, true)});
    // Only the purchase register turns the logo on in its design, while purchaseRegisterJob sets a
    // logo path for every register job.
    reg.logo = true;
    r.add(reg);

    // The invoice register: every deduction and charge of each invoice.
    r.add(registerDesign(
        "crPurchaseInvoiceRegister", "PurchaseInvoice", "PURCHASE INVOICE REGISTER",
        registerFields({{"NetWeight", N}, {"KarayaKanta", N}, {"Unloading", N}, {"Munshiana", N}, {"Tax", N},
                        {"BrokerySeller", N}, {"Discount", N}}),
        {column("VDate", "DATE", 1.1, Format::Date), column("InvoiceNo", "INV #", 0.7),
         column("SellerName", "PARTY", 2.2), column("BrokerName", "BROKER", 1.8),
         column("Quantity", "QTY", 0.7, Format::Plain, true),
         column("NetWeight", "NET WEIGHT", 1.1, Format::Plain, true), column("Rate", "RATE", 0.9),
         column("GoodsAmount", "TOTAL", 1.4, A, true), column("KarayaKanta", "K. KANTA", 1, A, true),
         column("Unloading", "UNLOADING", 1, A, true), column("Munshiana", "MUNSHIANA", 1, A, true),
         column("Tax", "TAX", 0.9, A, true), column("BrokerySeller", "BROKERY", 1, A, true),
         column("Payable", "PAYABLE", 1.4, A, true)},
        true));

    // This register has the same columns as the purchase register but reads the chana source,
    // heads the goods column AMOUNT and leaves the logo flag unset.
    r.add(registerDesign(
        "crPurchaseRegisterChana", "PurchaseChana", "PURCHASE REGISTER CHANA", registerFields({}),
        {column("VDate", "DATE", 1.1, Format::Date), column("InvoiceNo", "INV #", 0.7),
         column("SellerName", "PARTY", 2.6), column("ItemName", "ITEM", 1.4),
         column("Quantity", "QTY", 0.8, Format::Plain, true), column("Weight", "WEIGHT", 1.1, Format::Plain, true),
         column("Rate", "RATE", 1), column("GoodsAmount", "AMOUNT", 1.5, A, true),
         column("Payable", "PAYABLE", 1.5, A, true)}));

    // Unlike the purchase invoice register, it declares and shows Weight rather than NetWeight,
    // and it declares no Discount.
    r.add(registerDesign(
        "crPurchaseInvoiceRegisterChana", "PurchaseChana", "PURCHASE INVOICE REGISTER CHANA",
        registerFields({{"KarayaKanta", N}, {"Unloading", N}, {"Munshiana", N}, {"Tax", N}, {"BrokerySeller", N}}),
        {column("VDate", "DATE", 1.1, Format::Date), column("InvoiceNo", "INV #", 0.7),
         column("SellerName", "PARTY", 2.2), column("BrokerName", "BROKER", 1.8),
         column("Quantity", "QTY", 0.7, Format::Plain, true), column("Weight", "WEIGHT", 1.1, Format::Plain, true),
         column("Rate", "RATE", 0.9), column("GoodsAmount", "AMOUNT", 1.4, A, true),
         column("KarayaKanta", "K. KANTA", 1, A, true), column("Unloading", "UNLOADING", 1, A, true),
         column("Munshiana", "MUNSHIANA", 1, A, true), column("Tax", "TAX", 0.9, A, true),
         column("BrokerySeller", "BROKERY", 1, A, true), column("Payable", "PAYABLE", 1.4, A, true)},
        true));

    // The soda book: the deals of the period.
    r.add(registerDesign("crPurchaseSodaBook", "PurchaseSodaBook", "PURCHASE SODA BOOK",
                         {{"InvoiceNo", N}, {"VDate", D}, {"SellerName", T}, {"BrokerName", T}, {"ItemName", T},
                          {"Quantity", N}, {"Rate", N}, {"PRate", N}, {"Loading", T}, {"Remarks", T}},
                         {column("VDate", "DATE", 1.1, Format::Date), column("InvoiceNo", "SODA #", 0.8),
                          column("SellerName", "PARTY", 2.2), column("BrokerName", "BROKER", 1.8),
                          column("ItemName", "ITEM", 1.2), column("Quantity", "QTY", 0.8, Format::Plain, true),
                          column("Rate", "RATE", 1, A), column("PRate", "P. RATE", 1, A),
                          urduColumn("Loading", "DELIVERY", 1.8), urduColumn("Remarks", "REMARKS", 2.2)},
                         true));
    return r;
}

// Both invoice prints go through here. The design is looked up by name, the header is filled for
// `source`, and the selection is narrowed to one invoice. Each caller passes a design and the
// source that design was registered with.
report::ReportJob invoiceJob(const char* design, const QString& source, int invoiceNo,
                             const ReportHeaderFill& header)
{
    report::ReportJob job(purchaseDesign(QString::fromLatin1(design)));
    report::fillHeader(job, source, header);
    job.setSelectionFormula(QString());
    // For example, invoice 42 gives the reference to the InvoiceNo field of `source`, then " =",
    // then the number literal for 42.
    job.setSelectionFormula(report::fieldRef(source, QStringLiteral("InvoiceNo")) + QStringLiteral(" =")
                            + report::numberLiteral(invoiceNo));
    return job;
}

}  // namespace

const report::DesignRegistry& purchaseDesigns()
{
    // The registry is built on the first call and kept for the program's life. C++ runs this
    // initialisation only once, even when several threads make the first call together.
    static const report::DesignRegistry registry = makeDesigns();
    return registry;
}

const report::Design& purchaseDesign(const QString& name)
{
    // Returns a reference into the static registry, so it stays valid after the call and no design
    // is copied here.
    return purchaseDesigns().at(name);
}

report::ReportJob purchaseInvoiceJob(int invoiceNo, const ReportHeaderFill& header)
{
    return invoiceJob("crPurchaseInvoice", QStringLiteral("PurchaseInvoice"), invoiceNo, header);
}

report::ReportJob purchaseChanaJob(int invoiceNo, const ReportHeaderFill& header)
{
    return invoiceJob("crPurchaseInvoiceChana", QStringLiteral("PurchaseChana"), invoiceNo, header);
}

// Scans a fixed table for `which`. Its five entries cover every PurchaseRegister enumerator, so
// the throw is reached only for a value outside the enum.
PurchaseRegisterInfo purchaseRegisterInfo(PurchaseRegister which)
{
    struct Entry {
        PurchaseRegister which;
        const char* caption;
        const char* design;
        const char* source;
    };
    static constexpr Entry kRegisters[] = {
        {PurchaseRegister::SodaBook, "PURCHASE SODA BOOK", "crPurchaseSodaBook", "PurchaseSodaBook"},
        {PurchaseRegister::Register, "PURCHASE REGISTER", "crPurchaseRegister", "PurchaseInvoice"},
        {PurchaseRegister::InvoiceRegister, "PURCHASE INVOICE REGISTER", "crPurchaseInvoiceRegister", "PurchaseInvoice"},
        {PurchaseRegister::RegisterChana, "PURCHASE REGISTER", "crPurchaseRegisterChana", "PurchaseChana"},
        {PurchaseRegister::InvoiceRegisterChana, "PURCHASE INVOICE REGISTER CHANA", "crPurchaseInvoiceRegisterChana",
         "PurchaseChana"},
    };
    for (const Entry& e : kRegisters) {
        if (e.which == which)
            return {QString::fromLatin1(e.caption), QString::fromLatin1(e.design), QString::fromLatin1(e.source)};
    }
    throw std::logic_error("not a purchase register");
}

report::ReportJob purchaseRegisterJob(PurchaseRegister which, const QDate& from, const QDate& to,
                                      const ReportHeaderFill& header)
{
    const PurchaseRegisterInfo info = purchaseRegisterInfo(which);
    report::ReportJob job(purchaseDesign(info.design));
    report::fillHeader(job, info.source, header);
    // With this format the day and month always take two digits and the year four.
    const QString typed = QStringLiteral("dd/MM/yyyy");
    job.setText(QStringLiteral("DateFromText"), from.toString(typed));
    job.setText(QStringLiteral("DateToText"), to.toString(typed));
    job.setLogoPath(report::defaultLogoPath());
    job.setSelectionFormula(QString());
    job.setSelectionFormula(report::periodFormula(info.source, from, to));
    return job;
}

}  // namespace corvans::purchase
