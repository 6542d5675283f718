#pragma once
// frmPurchaseSodaBook ("PURCHASE SODA BOOK"): the purchase deals, opened by
// ENTER / MODIFY / DELETE PURCHASE SODA BOOK. Leaving the number box loads
// the deal of that number in every mode (the box is locked in ENTER mode,
// so the proposed number stands). SAVE refuses a number already used;
// MODIFY and DELETE act only on the deal loaded.

#include "platform/forms/DocumentForm.h"
#include "purchase/PurchaseDealStore.h"

#include <optional>

namespace corvans {

class AccountPicker;

namespace purchase {

class ItemPair;

inline const QString kSodaBookSaved = QStringLiteral("Soda Book has saved successfully");
inline const QString kSodaBookModified = QStringLiteral("Soda Book has modified successfully");
inline const QString kSodaBookDeleted = QStringLiteral("Soda Book has deleted successfully");

class frmPurchaseSodaBook : public forms::DocumentForm {
    Q_OBJECT
public:
    frmPurchaseSodaBook();

    QLineEdit* txtInvoiceNo = nullptr;
    forms::MaskEdit* mskDate = nullptr;
    forms::NameCode broker;  // utBrokerName, mskBrokerCode
    forms::NameCode seller;  // utSellerName, mskSellerCode
    forms::NameCode item;  // utItemName, mskItemCode
    QLineEdit* txtQuantity = nullptr;
    QLineEdit* txtRate = nullptr;
    QLineEdit* txtPRate = nullptr;
    QLineEdit* utLoading = nullptr;
    QLineEdit* utRemarks = nullptr;
    forms::SearchGrid* dgSearch = nullptr;
    forms::ModeButtons buttons;  // cmdOkay, cmdModify, cmdDelete, cmdCancel

    // NextSodaNo: the largest number of the book plus one.
    void NextSodaNo();
    // The deal as the boxes hold it.
    PurchaseDeal deal() const;

protected:
    void activated() override;

private:
    void leaveNumber();
    void showDeal(const PurchaseDeal& d);
    void afterWrite(const QString& message);

    AccountPicker* m_broker = nullptr;
    AccountPicker* m_seller = nullptr;
    ItemPair* m_item = nullptr;
    std::optional<LoadedDeal> m_loaded;
};

}  // namespace purchase
}  // namespace corvans
