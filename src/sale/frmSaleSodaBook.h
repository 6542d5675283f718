#pragma once
// The sale soda book: sale deals entered, modified and deleted.

#include "sale/SaleDealStore.h"
#include "sale/SaleDocumentForm.h"

namespace corvans {

class frmSaleSodaBook : public SaleDocumentForm {
    Q_OBJECT
public:
    frmSaleSodaBook();

    forms::MaskEdit* mskDate = nullptr;
    forms::NameCode broker;  // utBrokerName, mskBrokerCode
    forms::NameCode buyer;  // utBuyerName, mskBuyerCode
    forms::NameCode item;  // utItemName, mskItemCode
    QLineEdit* txtQuantity = nullptr;
    QLineEdit* txtRate = nullptr;
    QLineEdit* txtPRate = nullptr;
    QLineEdit* utLoading = nullptr;
    QLineEdit* utRemarks = nullptr;

    // The next deal number into the number box.
    void NextSodaNo();

private:
    sale::SaleDeal dealFromFields() const;
    void showDeal(const sale::SaleDeal& deal);
    void numberLeft();
    void act(sale::EntryAction action);
    void deleteDeal();
    std::optional<Refusal> documentMissing() override;

    std::optional<sale::LoadedSaleDeal> m_loaded;
};

}  // namespace corvans
