#pragma once
// What the sale and kara invoice forms share: the boxes both carry (date,
// vehicle, loader, buyer, broker and item, the goods amounts, brokerage,
// discount and loading, the receivable and the expense account), declared
// alike and read into or shown from either invoice record. Each form
// declares its own boxes between them and reads and shows those itself.

#include "platform/forms/Messages.h"
#include "sale/SaleDocumentForm.h"
#include "sale/SaleInvoice.h"
#include "shell/SharedState.h"

#include <QComboBox>
#include <QLineEdit>
#include <functional>
#include <optional>
#include <utility>

namespace corvans {

class SaleInvoiceFormBase : public SaleDocumentForm {
    Q_OBJECT
public:
    QLineEdit* txtVoucherType = nullptr;
    forms::MaskEdit* mskDate = nullptr;
    QLineEdit* txtVehicleNo = nullptr;
    QLineEdit* utLoaderName = nullptr;
    QComboBox* utBuyerName = nullptr;
    forms::MaskEdit* mskBuyerCode = nullptr;
    QComboBox* utBrokerName = nullptr;
    forms::MaskEdit* mskBrokerCode = nullptr;
    QComboBox* utItemName = nullptr;
    forms::MaskEdit* mskItemCode = nullptr;
    QLineEdit* txtQuantity = nullptr;
    QLineEdit* txtRate = nullptr;
    QLineEdit* txtWeight = nullptr;
    QLineEdit* txtBardana = nullptr;
    QLineEdit* txtNetWeight = nullptr;
    QLineEdit* txtTotal = nullptr;
    QLineEdit* txtNetTotal = nullptr;
    QLineEdit* txtBrokery = nullptr;
    QLineEdit* txtBrokeryTotal = nullptr;
    QLineEdit* txtDiscount = nullptr;
    QLineEdit* txtDiscountTotal = nullptr;
    QLineEdit* txtLoading = nullptr;
    QLineEdit* txtLoadingTotal = nullptr;
    QLineEdit* txtReceivable = nullptr;
    QComboBox* utIncomeName = nullptr;
    forms::MaskEdit* mskIncomeCode = nullptr;

protected:
    using SaleDocumentForm::SaleDocumentForm;

    // In tab order: txtVoucherType (holding `voucherType`), the number box,
    // the date, vehicle and loader, the buyer, broker and item pairs.
    void declareHeadFields(const QString& voucherType);
    // Quantity and rate (whole numbers of `wholeLength` characters), then
    // weight and bardana.
    void declareGoodsFields(int wholeLength);
    // The expense account pair, last of the fields; then the look-ups of
    // the three account pairs and the item pair.
    void declareIncomeFields();
    // Brokerage, discount and loading: each a per-unit box and its total,
    // of the lengths given.
    void declareChargeFields(int brokeryLength, int discountLength, int loadingLength);
    QLineEdit* wholeBox(const char* name, const char* label, int maxLength);
    QLineEdit* decimalBox(const char* name, const char* label, int maxLength);
    // A box (and its caption) kept but never shown.
    void hideField(QWidget* field);

    // The form's own steps; wireInvoiceActions gives them to the number
    // box and the buttons (a check runs on the button's focus and again on
    // its click).
    virtual void readBoxes() = 0;
    virtual void numberLeft() = 0;
    virtual std::optional<Refusal> check(sale::EntryAction action) = 0;
    virtual void save() = 0;
    virtual void modify() = 0;
    virtual void remove() = 0;
    virtual void print() = 0;
    void wireInvoiceActions();

    // The number box was left: the session's loader on its text, and what
    // it did shown (`show` puts a prefilled, cleared or loaded record into
    // the boxes).
    template <class Store, class Session>
    void loadNumber(Session& session, const std::function<void()>& show);
    // SAVE, MODIFY or DELETE through the session on the boxes as they
    // stand: its refusal shown, or the message `done` and then `then`.
    template <class Store, class Session>
    void sessionAction(Session& session, std::optional<Refusal> (Session::*action)(Store&), const QString& done,
                       const std::function<void()>& then);

    // The shared boxes into the record, and the record into them (the
    // number box is the form's own business).
    void readCommonBoxes(sale::SaleInvoiceFields& r) const;
    void showCommonBoxes(const sale::SaleInvoiceFields& r);
    // A charge's per-unit box and total box read into it (whether its total
    // is kept stays as it was), or shown from it.
    static void readCharge(const QLineEdit* perUnitBox, const QLineEdit* totalBox, sale::Charge& charge);
    static void showCharge(QLineEdit* perUnitBox, QLineEdit* totalBox, const sale::Charge& charge);
};

template <class Store, class Session>
void SaleInvoiceFormBase::loadNumber(Session& session, const std::function<void()>& show)
{
    readBoxes();
    session.mode = saleMode();
    guarded([&] {
        Store store = openStore<Store>();
        QString message;
        const sale::NumberLeft outcome = session.numberLeft(store, connection(), txtInvoiceNo->text(), &message);
        showNumberLeft(outcome, message, show);
    });
}

template <class Store, class Session>
void SaleInvoiceFormBase::sessionAction(Session& session, std::optional<Refusal> (Session::*action)(Store&),
                                        const QString& done, const std::function<void()>& then)
{
    readBoxes();
    if (!performed([&] {
            Store store = openStore<Store>();
            return (session.*action)(store);
        }))
        return;
    messages().information(done);
    then();
}

}  // namespace corvans
