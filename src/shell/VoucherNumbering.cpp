#include "shell/VoucherNumbering.h"

#include "shell/SharedState.h"

#include <QLineEdit>
#include <stdexcept>

namespace corvans {

namespace {

struct DocumentTable {
    const char* table;
    const char* numberColumn;
    const char* typeColumn;  // null: one numbering for the whole table
};

// Table and column names go into the statement text, so only these.
constexpr DocumentTable kDocumentTables[] = {
    {"tblPartyBalance", "VoucherNo", "VoucherType"},
    {"tblPostDatedCheque", "VoucherNo", nullptr},
    {"tblPurchaseSodaBook", "InvoiceNo", nullptr},
    {"tblPurchaseInvoice", "InvoiceNo", nullptr},
    {"tblPurchaseChana", "InvoiceNo", nullptr},
    {"tblSaleSodaBook", "InvoiceNo", nullptr},
    {"tblSaleInvoice", "InvoiceNo", "VoucherType"},
    {"tblBrokeryInvoice", "InvoiceNo", nullptr},
};

const DocumentTable& documentTable(const QString& table)
{
    for (const DocumentTable& t : kDocumentTables) {
        if (table == QLatin1String(t.table))
            return t;
    }
    throw std::invalid_argument("not a document table: " + table.toStdString());
}

}  // namespace

long long NextDocumentNo(const QString& table, const QString& voucherType)
{
    const DocumentTable& t = documentTable(table);
    QString sql = QStringLiteral("SELECT MAX(%1) FROM %2")
                      .arg(QLatin1String(t.numberColumn), QLatin1String(t.table));
    QVariantList values;
    if (!voucherType.isNull()) {
        if (!t.typeColumn)
            throw std::invalid_argument("no voucher types in " + table.toStdString());
        sql += QStringLiteral(" WHERE %1 = ?").arg(QLatin1String(t.typeColumn));
        values << voucherType;
    }
    // MAX over no rows is null, which reads as 0.
    return connection().scalar(sql, values).toLongLong() + 1;
}

long long NextVoucherNo(const QString& voucherType)
{
    // A null type would number over every type; a voucher always has one.
    return NextDocumentNo(QStringLiteral("tblPartyBalance"),
                          voucherType.isNull() ? QStringLiteral("") : voucherType);
}

void SetNextVoucherNo(QLineEdit* numberBox, const QString& voucherType)
{
    numberBox->setText(QString::number(NextVoucherNo(voucherType)));
}

}  // namespace corvans
