#pragma once
// The messages the program shows, each written once, word for word as the
// user reads them (their spelling and capitals included: stored habits and
// the users' eyes rely on them). Grouped by what they are about; a store, a
// record or a form names the text here instead of spelling it again.
//
// Texts marked "our own" are not the system's old wording: they stand where
// the system used to go on silently or report a failure as success.

#include <QString>

namespace corvans::texts {

// --- dates and the closing date ---------------------------------------------
namespace dates {
inline const QString kDateMissing = QStringLiteral("Date is missing, please enter proper date");
inline const QString kWrongDate = QStringLiteral("Wrong date, please enter correct date");
inline const QString kYearMissing = QStringLiteral("Year is missing, please enter proper year");
inline const QString kDateClosed =
    QStringLiteral("Sorry, you enter wrong date because data has closed at this date");
inline const QString kClosingDateMissing =
    QStringLiteral("Closing date is missing, please specify closing date");
}  // namespace dates

// --- accounts ------------------------------------------------------------------
namespace accounts {
inline const QString kPartyNotFound = QStringLiteral("Party name not found, please enter correct party name");
inline const QString kNameMissing = QStringLiteral("Party name is missing, Blank name is not acceptable");

// PARTY INFO (a new account)
inline const QString kCodeMissing = QStringLiteral("Party Code is missing, Enter proper party code");
inline const QString kBalanceMissing = QStringLiteral("Balance is missing, please enter balance amount");
// Our own: an amount box holding something that is no amount.
inline const QString kBalanceWrong = QStringLiteral("Wrong balance, please enter correct balance amount");
inline const QString kCodeExists = QStringLiteral("Party Code already exist, Duplication is not allowed");
inline const QString kNameExists = QStringLiteral("Party Name already exist, Duplication is not allowed");
inline const QString kAdded = QStringLiteral("Party Info. has added successfully");

// The account modification
inline const QString kPartyBoxEmpty = QStringLiteral("Please first add party info. then modified");
inline const QString kNothingLoaded =
    QStringLiteral("No party is loaded, please select the party to modify first");
inline const QString kOpeningMissing =
    QStringLiteral("Opening balance can not be empty, it must be 0 or greater than 0");
inline const QString kModifyCodeMissing = QStringLiteral("Party code is missing, Enter proper party code");
inline const QString kFixedAccount =
    QStringLiteral("This is a fixed account of the software, its code can not be changed");
inline const QString kModifyCodeExists = QStringLiteral("Party code already exist, Duplication is not allowed");
inline const QString kModifyNameExists = QStringLiteral("Party name already exist, Duplication is not allowed");
}  // namespace accounts

// --- opening balances -------------------------------------------------------------
namespace opening {
inline const QString kCodeMissingNew = QStringLiteral("Party code is missing, please select party code");
inline const QString kCodeMissingModify = QStringLiteral("Party code is missing, please enter party code");
inline const QString kCodeNotFound = QStringLiteral("Party code not found, please enter correct party code");
inline const QString kAlreadyOpen =
    QStringLiteral("Party balance is already open, that may be or greater than 0");
inline const QString kSaved = QStringLiteral("The process of opening balance has completed");
inline const QString kModified = QStringLiteral("The modification process of opening balance has completed");
// Our own: MODIFY on an account that has no opening row changes nothing.
inline const QString kNotOpen =
    QStringLiteral("Party balance is not open yet, please save its opening balance first");
}  // namespace opening

// --- the debit/credit list -----------------------------------------------------------
namespace dbcr {
inline const QString kCodeExists = QStringLiteral("Account Code already exist, Duplication is not allowed");
inline const QString kAdded =
    QStringLiteral("Account code has added in debited/credited list successfully");
inline const QString kDeleted = QStringLiteral("Account Code has deleted successfully");
inline const QString kNotListed = QStringLiteral("Account code has not yet added in debit/credit list");
}  // namespace dbcr

// --- care-of persons ----------------------------------------------------------------
namespace careof {
inline const QString kNameExists = QStringLiteral("User already created, please choose another one");
inline const QString kNameMissing = QStringLiteral("Name is missing, please enter name");
inline const QString kDesignationMissing = QStringLiteral("Designation is missing, please enter designation");
inline const QString kCreated = QStringLiteral("Care of person has created successfully");
}  // namespace careof

// --- items ---------------------------------------------------------------------------
namespace items {
inline const QString kWeight =
    QStringLiteral("Weight can not be empty or 0, please enter actual weight formula.");
inline const QString kNameMissing = QStringLiteral("Item name is missing, Blank name is not acceptable");
inline const QString kAccountMissing = QStringLiteral("Account Code is missing, Enter proper account code");

// ITEM CODING (a new item)
inline const QString kNewCodeMissing = QStringLiteral("Item Code is missing, Enter proper Item code");
inline const QString kNewCodeExists = QStringLiteral("Item Code already exist, Duplication is not allowed");
inline const QString kNewNameExists = QStringLiteral("Item Name already exist, Duplication is not allowed");
inline const QString kAdded = QStringLiteral("Item coding has added successfully");

// The item modification
inline const QString kItemBoxEmpty = QStringLiteral("Please first add Item info. then modified");
inline const QString kNothingLoaded =
    QStringLiteral("No item is loaded, please select the item to modify first");
inline const QString kCodeMissing = QStringLiteral("Item code is missing, Enter proper Item code");
inline const QString kCodeExists = QStringLiteral("Item code already exist, Duplication is not allowed");
inline const QString kNameExists = QStringLiteral("Item name already exist, Duplication is not allowed");
inline const QString kModified = QStringLiteral("The modification process of item coding has completed");
}  // namespace items

// --- trade documents: numbers, rows changed since loaded ------------------------
namespace documents {
inline const QString kInvoiceExists = QStringLiteral("Invoice # already exist, please enter new invoice #.");
inline const QString kBrokeryInvoiceExists =
    QStringLiteral("Brokery Invoice # already exist, please enter new invoice #.");
inline const QString kSodaBookExists = QStringLiteral("Soda Book # already exist, please enter new soda book #.");
inline const QString kSodaBookSaved = QStringLiteral("Soda Book has saved successfully");
inline const QString kSodaBookModified = QStringLiteral("Soda Book has modified successfully");
inline const QString kSodaBookDeleted = QStringLiteral("Soda Book has deleted successfully");
// Our own: MODIFY and DELETE act only on the document loaded. The two deal
// books (purchase and sale soda book) speak of the "Soda Book #", as their
// number box and their other messages do.
inline const QString kInvoiceNotFound = QStringLiteral("Invoice # not found, please enter correct invoice #.");
inline const QString kSodaBookNotFound = QStringLiteral("Soda Book # not found, please enter correct soda book #.");
inline const QString kInvoiceNumberRange =
    QStringLiteral("Invoice # must be from 1 to 32767, please enter correct invoice #.");
inline const QString kSodaBookNumberRange =
    QStringLiteral("Soda Book # must be from 1 to 32767, please enter correct soda book #.");
inline const QString kSodaBookChanged =
    QStringLiteral("This soda book was changed by another user, please load it again.");
inline const QString kNotBalanced =
    QStringLiteral("Debit and credit of the invoice are not equal, nothing was saved.");
inline const QString kGoodsAccountMissing = QStringLiteral("Credit A/C is missing, Please check item coding.");
// Our own: SAVE or MODIFY of a deal whose item code names no item (a deal
// without an item is kept).
inline const QString kItemNotInCoding = QStringLiteral("Item is missing in item coding, Please check item name.");
// SAVE of an invoice or a deal whose broker is its party.
inline const QString kBrokerAndPartySame =
    QStringLiteral("Broker and Party name are same, system will not allow this entry.");
}  // namespace documents

// --- the entry checks of the invoices and deals ----------------------------------------
namespace invoices {
// MODIFY of a document whose broker is its party (SAVE: documents::kBrokerAndPartySame).
inline const QString kSameCodesOnModify =
    QStringLiteral("Broker code and Seller code are same, system will not allow this entry.");
inline const QString kBrokerAndBuyerSame =
    QStringLiteral("Broker code and Party code are same, system will not allow this entry.");
inline const QString kBuyerAndBrokerSame =
    QStringLiteral("Buyer code and Broker code are same, system will not allow this entry.");
inline const QString kBuyerAndSellerSame =
    QStringLiteral("Buyer code and Seller code are same, system will not allow this entry.");
inline const QString kSellerMissing = QStringLiteral("Seller A/C is missing, Please check seller name.");
inline const QString kBuyerMissing = QStringLiteral("Buyer A/C is missing, Please check buyer name.");
inline const QString kPartyMissing = QStringLiteral("Party A/C is missing, Please check party name.");
inline const QString kDebitAccountMissing = QStringLiteral("Debit A/C is missing, Please check item coding.");
inline const QString kQuantityZero = QStringLiteral("Quantity can not be zero, Please enter quantity.");
inline const QString kRateZero = QStringLiteral("Rate can not be zero, Please enter rate.");
// Our own: a brokerage posts to the broker and to the expense account, a
// discount only beside a brokerage, and no party is credited or debited
// with less than nothing.
inline const QString kBrokerMissing = QStringLiteral("Broker A/C is missing, Please check broker name.");
inline const QString kExpenseMissing = QStringLiteral("Expense A/C is missing, Please check expense account.");
inline const QString kDiscountWithoutBrokerage =
    QStringLiteral("Discount needs a brokerage amount, please enter brokerage.");
inline const QString kPayableBelowZero =
    QStringLiteral("Net payable can not be less than zero, please check weight and charges.");
inline const QString kNetWeightBelowZero =
    QStringLiteral("Net weight can not be below zero, please check weight and bardana.");
inline const QString kReceivableBelowZero =
    QStringLiteral("Net receivable can not be below zero, please check the amounts.");
}  // namespace invoices

// --- the figures of a document's boxes (platform/core/Figures.h) ------------------
// Our own: the system took any figure the boxes let through. %1 is the box's
// caption as the form shows it.
namespace figures {
inline const QString kBelowZero = QStringLiteral("%1 can not be below zero, please enter a correct figure.");
inline const QString kNotWhole = QStringLiteral("%1 must be a whole number, please enter it without a fraction.");
// %2: the largest whole number the box holds.
inline const QString kWholeTooLarge = QStringLiteral("%1 can not be more than %2, please enter a correct figure.");
// %2: the significant digits kept, before and after the point together.
inline const QString kTooLong = QStringLiteral("%1 is too long, the program keeps at most %2 significant digits.");
// Our own: kTooLong where no box can be named (a computation that is no
// box's outgrew the exact decimal type).
inline const QString kFigureTooLong =
    QStringLiteral("A figure is too long, the program keeps at most %1 significant digits.");
// Our own: a box's text holds no figure (a lone point, a second point, a
// character that came by a drop or a paste the box's keys would not take).
inline const QString kNotAFigure = QStringLiteral("%1 is not a proper figure, please enter a number.");
// Our own: kNotAFigure where no box can be named.
inline const QString kNoFigure = QStringLiteral("A box does not hold a proper figure, please enter a number.");
// Our own: a paste or a drop into a figure box that is not one figure the
// box takes by typing (a letter, an exponent, a second point, a sign, a
// point in a whole-number box, more digits than the box takes); the box
// keeps what it held.
inline const QString kPastedNotAFigure =
    QStringLiteral("The pasted text is not a figure %1 takes, please enter a number.");
// Our own: kPastedNotAFigure where no box can be named.
inline const QString kPastedNoFigure =
    QStringLiteral("The pasted text is not a figure this box takes, please enter a number.");
// Our own: a step failed in a way no layer explained to the user; the
// lower layers' own texts are not shown.
inline const QString kStepFailed = QStringLiteral("The program could not finish this step, please try again.");
}  // namespace figures

// --- vouchers: finding one voucher by its number and type -----------------------------
namespace vouchers {
inline const QString kNumberMissing = QStringLiteral("Please enter voucher #, empty field doesn't show any voucher");
inline const QString kTypeMissing = QStringLiteral("Voucher type is missing, please select voucher type");
// A line of the voucher being entered that the database would not keep.
inline const QString kLineNumberTaken =
    QStringLiteral("This line number is already used on this voucher, the line was not added. Please add it again.");
inline const QString kLineNotWritten =
    QStringLiteral("The line could not be written to the database, nothing was changed. Please try again.");
}  // namespace vouchers

// --- users and log-on -----------------------------------------------------------------
namespace users {
inline const QString kInvalidLogOn = QStringLiteral("Invalid user name or password");
// The log-on's own record (see users/LogOnSession.h) could not be made.
inline const QString kLogOnNotRecorded =
    QStringLiteral("The log-on could not be recorded: the folder of the year database cannot be written.");
inline const QString kLogOnFailed =
    QStringLiteral("The log-on could not be recorded in the year database, please try again.");
}  // namespace users

// --- backup --------------------------------------------------------------------------
namespace backup {
inline const QString kInProgress = QStringLiteral("Backup in progress, please wait...");
inline const QString kCancelled = QStringLiteral("Backup command cancelled, so backup not completed");
inline const QString kCompleted = QStringLiteral("Congradulation, process of Backup has completed");
// %1: the reason.
inline const QString kFailed = QStringLiteral("Backup not completed: %1");
}  // namespace backup

// --- the database: a statement that could not get its turn ----------------------
namespace database {
// Our own: another connection held the write lock past the wait (SQLite's busy
// timeout, PostgreSQL's lock timeout, deadlock or serialization failure); the
// unit of work was rolled back.
inline const QString kBusy = QStringLiteral("Another user is saving; nothing was saved. Please try again.");
// Our own: a read outside a unit of work (a report, a balance, a look-up)
// gave up the same way; it changed nothing.
inline const QString kBusyRead = QStringLiteral("Another user is busy with this year; please try again.");
}  // namespace database

// --- the settings file ------------------------------------------------------------
namespace settings {
// %1: the key, %2: the settings file.
inline const QString kPortWrong =
    QStringLiteral("The port (%1) in the settings file %2 is not a port number from 1 to 65535.");
}  // namespace settings

// --- year databases: the year-database tool and making a new year -------------------
namespace yeardb {
inline const QString kPasswordEmpty = QStringLiteral("The administrator's password must not be empty.");
inline const QString kExists = QStringLiteral("The year database %1 already exists.");
inline const QString kNotWritable = QStringLiteral("The year database %1 cannot be written.");
inline const QString kFolderNotMade = QStringLiteral("The data folder %1 cannot be made.");
}  // namespace yeardb

}  // namespace corvans::texts
