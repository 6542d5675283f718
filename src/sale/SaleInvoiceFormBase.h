#pragma once
// What the sale and kara invoice forms share: the boxes both carry (date,
// vehicle, loader, buyer, broker and item, the goods amounts, brokerage,
// discount and loading, the receivable and the expense account), declared
// alike and read into or shown from either invoice record. Each form
// declares its own boxes between them and reads and shows those itself.

#include "platform/forms/Messages.h"
#include "sale/SaleDocumentForm.h"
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

    // The document's store on the program's connection, for the user
    // logged on.
    template <class Store>
    static Store openStore()
    {
        return Store(connection(), CurrentUserName, TodayDate);
    }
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
    template <class Invoice>
    void readCommonBoxes(Invoice& r) const;
    template <class Invoice>
    void showCommonBoxes(const Invoice& r);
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

template <class Invoice>
void SaleInvoiceFormBase::readCommonBoxes(Invoice& r) const
{
    r.invoiceNo = txtInvoiceNo->text().toInt();
    r.vDate = dateOf(mskDate);
    r.vehicleNo = txtVehicleNo->text();
    r.loaderName = utLoaderName->text();
    r.buyerCode = codeOf(mskBuyerCode);
    r.buyerName = utBuyerName->currentText();
    r.brokerCode = codeOf(mskBrokerCode);
    r.brokerName = utBrokerName->currentText();
    r.itemCode = codeOf(mskItemCode);
    r.itemName = utItemName->currentText();
    r.quantity = amountOf(txtQuantity);
    r.rate = amountOf(txtRate);
    r.weight = amountOf(txtWeight);
    r.bardana = amountOf(txtBardana);
    r.brokery = {amountOf(txtBrokery), amountOf(txtBrokeryTotal), r.brokery.totalKept};
    r.discount = {amountOf(txtDiscount), amountOf(txtDiscountTotal), r.discount.totalKept};
    r.loading = {amountOf(txtLoading), amountOf(txtLoadingTotal), r.loading.totalKept};
    r.incomeCode = codeOf(mskIncomeCode);
    r.incomeName = utIncomeName->currentText();
}

template <class Invoice>
void SaleInvoiceFormBase::showCommonBoxes(const Invoice& r)
{
    showDate(mskDate, r.vDate);
    txtVehicleNo->setText(r.vehicleNo);
    utLoaderName->setText(r.loaderName);
    showCode(mskBuyerCode, r.buyerCode);
    utBuyerName->setCurrentText(r.buyerName);
    showCode(mskBrokerCode, r.brokerCode);
    utBrokerName->setCurrentText(r.brokerName);
    showCode(mskItemCode, r.itemCode);
    utItemName->setCurrentText(r.itemName);
    showCode(mskIncomeCode, r.incomeCode);
    utIncomeName->setCurrentText(r.incomeName);
    const std::pair<QLineEdit*, Decimal> amounts[] = {
        {txtQuantity, r.quantity},            {txtRate, r.rate},
        {txtWeight, r.weight},                {txtBardana, r.bardana},
        {txtNetWeight, r.netWeight},          {txtTotal, r.total},
        {txtNetTotal, r.netTotal},            {txtBrokery, r.brokery.perUnit},
        {txtBrokeryTotal, r.brokery.total},   {txtDiscount, r.discount.perUnit},
        {txtDiscountTotal, r.discount.total}, {txtLoading, r.loading.perUnit},
        {txtLoadingTotal, r.loading.total},   {txtReceivable, r.receivable}};
    for (const auto& [box, value] : amounts)
        showAmount(box, value);
}

}  // namespace corvans
