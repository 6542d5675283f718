#pragma once
// Document numbers: the largest number already used plus one (1 for the
// first), per voucher type where a table holds several. Only a proposal:
// nothing is reserved, and the unique keys of the schema refuse a number that
// another user saved first.

#include <QString>

class QLineEdit;

namespace corvans {

// The number box := the next voucher number of the type in tblPartyBalance.
// Opening-balance rows (number 0) take no number; gaps are not filled. The
// date of the voucher is the form's own business.
void SetNextVoucherNo(QLineEdit* numberBox, const QString& voucherType);

// The next voucher number of a type in tblPartyBalance.
long long NextVoucherNo(const QString& voucherType);

// The next number of a document table: its largest number plus one, 1 when it
// has none. With a voucher type the numbers of that type only (tables that
// hold several types); without one, over all rows. The table must be one of
// the document tables (tblPartyBalance, tblPostDatedCheque,
// tblPurchaseSodaBook, tblPurchaseInvoice, tblPurchaseChana, tblSaleSodaBook,
// tblSaleInvoice, tblBrokeryInvoice); another name, or a type for a table
// without types, throws std::invalid_argument.
long long NextDocumentNo(const QString& table, const QString& voucherType = {});

}  // namespace corvans
