/*
 * Lists the twenty tables of the year database, each with the names of its columns, as one shared
 * constant for a schema test to compare an engine's catalogue against. Each entry pairs a table
 * name with its column names, all string literals, so every pointer stays valid for the whole run.
 * As an inline variable, it is one vector shared by every translation unit that includes the
 * header.
 */
#pragma once
// Every table the year database holds, with its columns, as both schema
// files (db/sqlite/schema.sql, db/postgres/schema.sql) create them. The schema
// test checks each engine against this list; names compare case-insensitively
// because PostgreSQL folds the unquoted names to lower case.

#include <utility>
#include <vector>

namespace corvans::test {

// Names are spelled in the mixed case of the schema scripts, for example SrNo and PartyDR in
// tblPartyBalance. A column added to a schema script must be added here too, or the engine and
// this list disagree. The two tables ending in Empty have columns of their own:
// tblPartyBalanceEmpty puts UserName first and adds DBCR and Status, which tblPartyBalance lacks,
// and tblMonthlyComparisonReportEmpty has one column per month after PartyCode and PartyName.
inline const std::vector<std::pair<const char*, std::vector<const char*>>> kExpectedSchema = {
    {"tblLogon",
     {"UserName", "Password", "UserType"}},
    {"tblUserRights",
     {"UserName", "Menu"}},
    {"tblClosingDate",
     {"ClosingDate"}},
    {"tblPartyInfo",
     {"PartyCode", "PartyName", "PartyNameUrdu", "PartyAddress",
      "PartyAddressUrdu", "City", "PartyPhone", "PartyFax", "PartyEmail", "CareOf",
      "UserName", "EntryDate", "SaleTaxNo"}},
    {"tblPartyBalance",
     {"SrNo", "VoucherType", "VoucherNo", "InvoiceNo", "VDate", "PartyCode",
      "PartyName", "PartyDR", "PartyCR", "PartyBalance", "PartyDesc",
      "PartyDescUrdu", "CareOf", "UserName", "EntryDate"}},
    {"tblPartyBalanceEmpty",
     {"UserName", "SrNo", "VoucherType", "VoucherNo", "VDate", "InvoiceNo",
      "PartyCode", "PartyName", "PartyDR", "PartyCR", "PartyBalance", "PartyDesc",
      "PartyDescUrdu", "DBCR", "Status"}},
    {"tblPostDatedCheque",
     {"VoucherType", "VoucherNo", "PartyName", "PartyCode", "VDate", "ChequeDate",
      "Description", "Amount", "BankName", "BankCode", "Status", "CareOf",
      "UserName", "EntryDate"}},
    {"tblCareOf",
     {"Name", "Designation", "UserName"}},
    {"tblItemCoding",
     {"ItemCode", "ItemName", "ItemNameUrdu", "WeightFormula", "AccountCode",
      "UserName", "EntryDate"}},
    {"tblDBCR",
     {"PartyCode"}},
    {"tblPurchaseSodaBook",
     {"InvoiceNo", "VDate", "BrokerCode", "ItemCode", "Quantity", "Rate", "PRate",
      "SellerCode", "Loading", "Remarks", "UserName", "EntryDate"}},
    {"tblPurchaseInvoice",
     {"InvoiceNo", "VDate", "VehicleNo", "BrokerCode", "ItemCode", "Quantity",
      "Rate", "Weight", "Bardana", "Jurmana", "Watta", "Kacher", "Nami",
      "KarayaKanta", "BrokerySeller", "Unloading", "Discount", "Tax", "SellerCode",
      "IncomeCode", "UserName", "EntryDate", "Loader", "Munshiana", "Vibration"}},
    {"tblPurchaseChana",
     {"InvoiceNo", "VDate", "VehicleNo", "BrokerCode", "ItemCode", "Quantity",
      "Rate", "Weight", "Nami", "Bardana", "Vibration", "Kundi", "Kacher",
      "Damage", "SabzDana", "Watta", "KarayaKanta", "BrokerySeller", "Unloading",
      "Discount", "Tax", "SellerCode", "IncomeCode", "UserName", "EntryDate",
      "Loader", "Munshiana"}},
    {"tblSaleInvoice",
     {"VoucherType", "InvoiceNo", "VDate", "VehicleNo", "BrokerCode", "ItemCode",
      "Quantity", "Rate", "Weight", "Bardana", "Watta", "Brokery", "Loading",
      "Discount", "BardanaPrice", "BuyerCode", "IncomeCode", "UserName",
      "EntryDate", "Loader", "Type", "Marka", "Munshiana"}},
    {"tblSaleSodaBook",
     {"InvoiceNo", "VDate", "BrokerCode", "ItemCode", "Quantity", "Rate", "PRate",
      "BuyerCode", "Loading", "Remarks", "UserName", "EntryDate"}},
    {"tblBrokeryInvoice",
     {"InvoiceNo", "VDate", "VehicleNo", "BuyerCode", "ItemCode", "Quantity",
      "Rate", "BrokerySeller", "BrokeryBuyer", "Discount", "SellerCode",
      "IncomeCode", "UserName", "EntryDate"}},
    {"tblCVClientInfo",
     {"SDate", "EDate", "PartyName"}},
    {"tblLedgerInfo",
     {"UserName", "PartyCode", "PartyName", "SDate", "EDate"}},
    {"tblMonthlyComparisonReportEmpty",
     {"PartyCode", "PartyName", "January", "February", "March", "April", "May",
      "June", "July", "August", "September", "October", "November", "December"}},
    {"tblSchemaVersion",
     {"Version"}},
};

}  // namespace corvans::test
