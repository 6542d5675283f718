/*
 * Builds the kara sale invoice form on the shared invoice base and drives one
 * KaraSaleInvoiceSession record through it. Each amount box, when left, reads the boxes into the
 * record, computes the record again by the sale rules and shows it. Leaving the number box loads a
 * stored invoice into the session. SAVE, MODIFY and DELETE each run the session's own operation
 * through sessionAction and then do their own refresh and focus. PRINT reports the session's print
 * key. The session record is the only state the methods share, so every handler reads the boxes
 * before it computes or checks.
 */
#include "sale/frmSaleKara.h"

#include "platform/forms/FieldBehaviour.h"
#include "platform/forms/FormParts.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/XpButton.h"
#include "platform/report/ShowReport.h"
#include "sale/SalePrints.h"
#include "shell/SharedState.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>

namespace corvans {

frmSaleKara::frmSaleKara()
    : SaleInvoiceFormBase(QStringLiteral("frmSaleKara"), QStringLiteral("SALE KARA INVOICE"))
{
    setWindowTitle(QStringLiteral("SALE KARA"));
    declareHeadFields(sale::kKaraVoucherType);
    // The one option of the form: selected, and nothing depends on it.
    optSaleInvoice = forms::makeChosenOption(QStringLiteral("optSaleInvoice"), QStringLiteral("KARA INVOICE"), this);
    // The option goes into a new row below the head fields, in the grid's second column.
    fieldGrid()->addWidget(optSaleInvoice, fieldGrid()->rowCount(), 1);
    newColumn();
    declareGoodsFields(5);
    txtNetWeight = readOnlyBox("txtNetWeight", "NET WEIGHT:");
    txtTotal = readOnlyBox("txtTotal", "TOTAL:");
    txtNetTotal = readOnlyBox("txtNetTotal", "NET TOTAL:");
    declareChargeFields(5, 35, 5);
    txtReceivable = readOnlyBox("txtReceivable", "NET RECEIVABLE:");
    declareIncomeFields();
    // The net total is kept but never shown.
    hideField(txtNetTotal);
    finishSaleLayout(true);
    // The option follows PRINT in the tab order.
    setTabOrder(cmdPrint, optSaleInvoice);

    const std::pair<QLineEdit*, sale::KaraBox> amounts[] = {
        {txtQuantity, sale::KaraBox::Quantity},           {txtRate, sale::KaraBox::Rate},
        {txtWeight, sale::KaraBox::Weight},               {txtBardana, sale::KaraBox::Bardana},
        {txtBrokery, sale::KaraBox::Brokery},             {txtBrokeryTotal, sale::KaraBox::BrokeryTotal},
        {txtDiscount, sale::KaraBox::Discount},           {txtDiscountTotal, sale::KaraBox::DiscountTotal},
        {txtLoading, sale::KaraBox::Loading},             {txtLoadingTotal, sale::KaraBox::LoadingTotal}};
    // Each listed box, when left, runs amountLeft with its own KaraBox; only the quantity box
    // passes true as the last argument.
    for (const auto& [field, box] : amounts)
        onAmountLeft(field, [this, box = box](bool changed) { amountLeft(box, changed); },
                     box == sale::KaraBox::Quantity);
    forms::setFigureCaptions(this, sale::invoiceFigures(sale::KaraSaleInvoice{}));
    wireInvoiceActions();

    // The date is set before the first calculation, so the figures shown before anything is typed
    // are computed from today's record.
    m_session.record.vDate = QDate::currentDate();
    m_session.record = sale::calculateKaraInvoice(m_session.record);
    // The next number is proposed from the store inside guarded; showRecord(true) then writes that
    // number, or an empty box.
    guarded([this] {
        sale::KaraSaleInvoiceStore s = openStore<sale::KaraSaleInvoiceStore>();
        m_session.proposeNumber(s);
    });
    showRecord(true);
}

void frmSaleKara::readBoxes()
{
    readCommonBoxes(m_session.record);
}

void frmSaleKara::showRecord(bool withNumber)
{
    const sale::KaraSaleInvoice& r = m_session.record;
    if (withNumber)
        txtInvoiceNo->setText(r.invoiceNo > 0 ? QString::number(r.invoiceNo) : QString());
    showCommonBoxes(r);
}

void frmSaleKara::amountLeft(sale::KaraBox box, bool changed)
{
    readBoxes();
    // Only a changed box applies its own rule through karaInvoiceBoxLeft; leaving a box untouched
    // just recomputes the figures.
    m_session.record = changed ? sale::karaInvoiceBoxLeft(m_session.record, box)
                               : sale::calculateKaraInvoice(m_session.record);
    // The number box is left as it is, because an amount box never changes the number.
    showRecord(false);
}

void frmSaleKara::numberLeft()
{
    // The store type decides where the number is loaded from; the callback shows the loaded record
    // without rewriting the number the user typed.
    loadNumber<sale::KaraSaleInvoiceStore>(m_session, [this] { showRecord(false); });
}

std::optional<Refusal> frmSaleKara::check(sale::EntryAction action)
{
    // The boxes are read first, so the check sees what is on screen rather than what was last
    // computed.
    readBoxes();
    return sale::checkKaraInvoice(m_session.record, action);
}

// SAVE keeps every field for the next invoice; the number moves on.
void frmSaleKara::save()
{
    sessionAction(m_session, &sale::KaraSaleInvoiceSession::save,
                  QStringLiteral("Sale Kara Invoice has saved successfully"), [this] {
                      // The number the session moved on to is written, and the focus goes back to
                      // the date for the next invoice.
                      showRecord(true);
                      mskDate->setFocus();
                  });
}

void frmSaleKara::modify()
{
    sessionAction(m_session, &sale::KaraSaleInvoiceSession::modify,
                  QStringLiteral("Sale Kara Invoice has modified successfully"), [this] {
                      showRecord(true);
                      txtInvoiceNo->setFocus();
                  });
}

// DELETE leaves the fields as they are; only the number moves on.
void frmSaleKara::remove()
{
    sessionAction(m_session, &sale::KaraSaleInvoiceSession::remove,
                  QStringLiteral("Sale Kara Invoice has deleted successfully"), [this] {
                      // The box gets the number the session moved on to, while the other boxes
                      // still show the deleted invoice.
                      txtInvoiceNo->setText(QString::number(m_session.record.invoiceNo));
                      txtInvoiceNo->setFocus();
                  });
}

// The kara invoice last saved or loaded; none (number 0) before there is one.
void frmSaleKara::print()
{
    const int number = m_session.printKey() ? m_session.printKey()->number : 0;
    guarded([&] {
        report::showReport(connection(), sale::karaInvoiceJob(connection(), number),
                           QStringLiteral("KARA SALE INVOICE"), ReportZoom);
    });
    mskDate->setFocus();
}

std::optional<Refusal> frmSaleKara::documentMissing()
{
    if (m_session.hasLoaded())
        return std::nullopt;
    // Until the session has loaded an invoice, this refuses with kInvoiceNotFound.
    return sale::numberRefusal(sale::kInvoiceNotFound);
}

}  // namespace corvans
