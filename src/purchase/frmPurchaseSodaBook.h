#pragma once
// frmPurchaseSodaBook ("PURCHASE SODA BOOK"): the purchase deals, opened by
// ENTER / MODIFY / DELETE PURCHASE SODA BOOK. Leaving the number box loads
// the deal of that number in every mode (the box is locked in ENTER mode,
// so the proposed number stands). SAVE refuses a number already used;
// MODIFY and DELETE act only on the deal loaded.

#include "platform/core/MessageTexts.h"
#include "purchase/PurchaseDealStore.h"
#include "purchase/PurchaseForm.h"

#include <optional>

namespace corvans::purchase {

using texts::documents::kSodaBookDeleted;
using texts::documents::kSodaBookModified;
using texts::documents::kSodaBookSaved;

// The number, date, parties, item, search grid and buttons are PurchaseForm's.
class frmPurchaseSodaBook : public PurchaseForm {
    Q_OBJECT
public:
    frmPurchaseSodaBook();

    QLineEdit* txtQuantity = nullptr;
    QLineEdit* txtRate = nullptr;
    QLineEdit* txtPRate = nullptr;
    QLineEdit* utLoading = nullptr;
    QLineEdit* utRemarks = nullptr;

    // NextSodaNo: the largest number of the book plus one.
    void NextSodaNo();
    // The deal as the boxes hold it.
    PurchaseDeal deal() const;

protected:
    void leaveNumber() override;
    int nextNumber() override;
    std::optional<Refusal> documentMissing() override;

private:
    void showDeal(const PurchaseDeal& d);

    std::optional<LoadedDeal> m_loaded;
};

}  // namespace corvans::purchase
