/*
 * Builds the two purchase invoice forms. InvoiceFormBase builds the head fields, the value-box
 * list, the income account pair and the buttons both forms share. InvoiceForm<Traits> adds the
 * boxes a Traits type declares and moves records between those boxes and a Store. Each declared
 * box is tied to a record member, a computed amount or both, and a box with no member is
 * read-only. Leaving a box reruns its rule and shows the amounts again. Modify and delete need the
 * row loaded by leaving the number box; it is held in m_loaded until a write succeeds.
 */
#include "purchase/InvoiceForm.h"

#include "platform/forms/FieldBehaviour.h"
#include "platform/forms/FigureBox.h"
#include "platform/forms/GuardedAction.h"
#include "platform/forms/KeyFilters.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/Twips.h"
#include "platform/forms/XpButton.h"
#include "platform/report/ShowReport.h"
#include "purchase/PurchaseFormParts.h"
#include "purchase/PurchaseReports.h"
#include "purchase/frmPurchaseChana.h"
#include "purchase/frmPurchaseInvoice.h"
#include "shell/DateProcedures.h"
#include "shell/Lookups.h"
#include "shell/SharedState.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace corvans::purchase {

namespace {

// At 1440 twips to the inch, 3000 twips is about 200 pixels on a 96 dpi screen.
constexpr int kInvoiceNameWidth = 3000;  // twips

}  // namespace

// --- what both invoice forms share ----------------------------------------------

InvoiceFormBase::InvoiceFormBase(const QString& formName, const QString& title, const QString& voucherType)
    : PurchaseForm(formName, title)
{
    // Read-only, it shows the voucher type the derived form passes in.
    txtVoucherType = makeTextBox(this, QStringLiteral("txtVoucherType"), 5);
    txtVoucherType->setText(voucherType);
    txtVoucherType->setReadOnly(true);
}

void InvoiceFormBase::addHeadFields()
{
    txtVehicleNo = makeTextBox(this, QStringLiteral("txtVehicleNo"), 100);
    forms::attachKeyFilter(txtVehicleNo, &forms::UpperCaseNoQuotes);
    utLoaderName = makeUrduTextBox(this, QStringLiteral("utLoaderName"), 100);

    addField(QString(), txtVoucherType);
    addField(QStringLiteral("INVOICE #:"), txtInvoiceNo, EnterKey::Stays);
    addField(QStringLiteral("DATE:"), mskDate);
    addField(QStringLiteral("VEHICLE #:"), txtVehicleNo, EnterKey::Stays);
    addField(QStringLiteral("LOADER NAME:"), utLoaderName);
    addField(QStringLiteral("PARTY NAME:"), seller.name);
    addField(QStringLiteral("PARTY CODE:"), seller.code);
    addField(QStringLiteral("BROKER NAME:"), broker.name);
    addField(QStringLiteral("BROKER CODE:"), broker.code);
    addField(QStringLiteral("ITEM NAME:"), item.name);
    addField(QStringLiteral("ITEM CODE:"), item.code);

    wirePairs(ItemCheck::OnLeaving);
}

QLineEdit* InvoiceFormBase::addValueBox(const QString& name, const QString& caption, int maxLength, BoxKeys keys,
                                        bool readOnly)
{
    QLineEdit* box = makeValueBox(this, name, maxLength, keys);
    box->setReadOnly(readOnly);
    addField(caption, box, EnterKey::Stays);
    // Every value box joins m_valueBoxes, so valueBox() can find it by object name.
    m_valueBoxes << box;
    return box;
}

QLineEdit* InvoiceFormBase::addHiddenBox(const QString& name)
{
    // Hidden boxes take digits up to 45 characters and join the same list, so they can be found by
    // name though never shown.
    QLineEdit* box = makeValueBox(this, name, 45, BoxKeys::Digits);
    box->hide();
    m_valueBoxes << box;
    return box;
}

void InvoiceFormBase::addIncomeFields(const QString& caption)
{
    income = makeNameCode(this, QStringLiteral("utIncomeName"), QStringLiteral("mskIncomeCode"));
    addField(caption, income.name);
    addField(QStringLiteral("EXPENSE CODE:"), income.code);
    addAccountPair(income, QStringLiteral("INCOME"));
}

void InvoiceFormBase::finishForm(const QList<FieldColumn>& columns)
{
    addModeButtons(forms::NumberLock::Never);
    cmdPrint = addButton(QStringLiteral("cmdPrint"), QStringLiteral("PRINT"));

    // The checks run when the button gets the focus and again on the click.
    const auto entryCheck = [this](EntryAction action) {
        // Each action gets one check, the entry check for that action; Delete is declared with no
        // checks at all.
        return QList<forms::Check>{[this, action] { return checkEntry(action); }};
    };
    // A refusal goes back to the form through refuse; on success afterWrite gets the saved text.
    declareAction(buttons.okay, entryCheck(EntryAction::Save), [this] {
        if (auto refusal = save())
            refuse(*refusal);
        else
            afterWrite(kInvoiceSaved);
    });
    declareAction(buttons.modify, entryCheck(EntryAction::Modify), [this] {
        if (auto refusal = modify())
            refuse(*refusal);
        else
            afterWrite(kInvoiceModified);
    });
    declareAction(buttons.remove, {}, [this] {
        if (auto refusal = remove())
            refuse(*refusal);
        else
            afterWrite(kInvoiceDeleted);
    });
    connect(cmdPrint, &QAbstractButton::clicked, this, [this] { print(); });

    finishLayout({buttons.okay, buttons.modify, buttons.remove, buttons.cancel, cmdPrint});
    // Three columns with the amount boxes wide enough for their largest
    // figures leave the Urdu names a little less room than elsewhere.
    for (QWidget* name : {static_cast<QWidget*>(utLoaderName), static_cast<QWidget*>(seller.name),
                          static_cast<QWidget*>(broker.name), static_cast<QWidget*>(item.name),
                          static_cast<QWidget*>(income.name)})
        name->setFixedWidth(forms::twipsToPixels(kInvoiceNameWidth));
    arrangeFieldTable(columns);
    startInEnterMode();
}

QLineEdit* InvoiceFormBase::valueBox(const QString& name) const
{
    for (QLineEdit* box : m_valueBoxes)
        if (box->objectName() == name)
            return box;
    return nullptr;
}

// Shows the next free number; save() calls it when another user took the typed one.
void InvoiceFormBase::NextInvoiceNo()
{
    showNextNumber();
}

void InvoiceFormBase::readCommon(PurchaseInvoiceCommon& r) const
{
    readHead(r);
    r.vehicleNo = txtVehicleNo->text();
    r.loaderName = utLoaderName->text();
    r.incomeCode = codeOf(income.code);
    r.incomeName = income.name->currentText();
}

void InvoiceFormBase::showCommon(const PurchaseInvoiceCommon& r)
{
    ShowDateInMask(r.vDate, mskDate);
    txtVehicleNo->setText(r.vehicleNo);
    utLoaderName->setText(r.loaderName);
    showParty(broker, r.brokerCode);
    showItem(r.itemCode);
    showParty(seller, r.sellerCode);
    showParty(income, r.incomeCode);
}

void InvoiceFormBase::leaveNumber()
{
    // When there is no number to load, leaving the box changes nothing.
    const std::optional<int> number = numberToLoad();
    if (!number)
        return;
    // In Enter mode a number already used is refused; a purchase deal of that number prefills the
    // form; otherwise quantity and rate become 0 and the names are cleared for a new invoice.
    if (mode() == forms::DocumentMode::Enter) {
        if (invoiceExists(*number)) {
            refuse(Refusal{kInvoiceExists, kNumberField});
            return;
        }
        if (const auto deal = PurchaseDealStore(connection()).load(*number)) {
            setCurrentInvoiceNo(*number);
            prefill(deal->record);
            return;
        }
        showValue(valueBox(QStringLiteral("txtQuantity")), Decimal(0));
        showValue(valueBox(QStringLiteral("txtRate")), Decimal(0));
        broker.name->setCurrentText(QString());
        seller.name->setCurrentText(QString());
        item.name->setCurrentText(QString());
        return;
    }
    // In the other modes the invoice is loaded; when none has this number, the vehicle number is
    // cleared, the values are zeroed and the amounts shown again.
    if (!load(*number)) {
        txtVehicleNo->clear();
        zeroValues();
        recalculate();
    }
}

void InvoiceFormBase::print()
{
    // Focus goes back to the date box whether or not the viewer opened.
    forms::runGuarded([&] {
        // m_currentInvoiceNo is the number last saved, modified or loaded, not necessarily the one
        // typed.
        report::showReport(connection(), printJob(m_currentInvoiceNo), kPurchaseInvoiceCaption, ReportZoom);
    });
    mskDate->setFocus();
}

// --- one invoice's form ---------------------------------------------------------------

template <class Traits>
InvoiceForm<Traits>::InvoiceForm(const QString& formName, const QString& title)
    : InvoiceFormBase(formName, title, Traits::voucherType())
{
    addHeadFields();
    // m_boxes pairs each declaration with its widget in Traits::boxes() order, which record() and
    // showRecord() walk. The lost-focus handler captures the declaration by value because the loop
    // variable does not outlive the loop.
    for (const Declared& declared : Traits::boxes()) {
        QLineEdit* box = declared.hidden
            ? addHiddenBox(QString::fromLatin1(declared.name))
            : addValueBox(QString::fromLatin1(declared.name), QString::fromLatin1(declared.caption), declared.maxLength,
                          declared.keys, declared.member == nullptr);
        m_boxes.emplace_back(declared, box);
        // A failure of the computation stops at the box (FieldBehaviour.h):
        // a figure it cannot hold is refused there, naming the box.
        if (!declared.hidden && declared.member)
            forms::onLostFocus(box, [this, declared, box] { leaveValueBox(declared, box); });
    }
    // A default record is enough for the figure captions.
    forms::setFigureCaptions(this, Traits::figures(Record{}));
    addIncomeFields(Traits::incomeCaption());
    finishForm(Traits::columns());
}

template <class Traits>
typename InvoiceForm<Traits>::Record InvoiceForm<Traits>::record() const
{
    // Only boxes with a member are read back; amount-only boxes are never read into the record.
    Record r;
    readCommon(r);
    for (const auto& [declared, box] : m_boxes)
        if (declared.member)
            r.*(declared.member) = forms::figureOf(box);
    return r;
}

template <class Traits>
void InvoiceForm<Traits>::showRecord(const Record& r)
{
    // Computed before anything is shown: a figure that cannot be computed
    // changes no box.
    const Amounts a = Traits::calculate(r);
    for (const auto& [declared, box] : m_boxes) {
        // Only boxes whose figure differs from the record are rewritten, so a box that already
        // holds the right figure keeps its text as typed.
        if (declared.member && forms::figureOf(box) != r.*(declared.member))
            showValue(box, r.*(declared.member));
    }
    // The amounts are written after the members, so a box tied to both ends up showing the
    // computed amount.
    for (const auto& [declared, box] : m_boxes)
        if (declared.amount)
            showValue(box, a.*(declared.amount));
}

template <class Traits>
void InvoiceForm<Traits>::leaveValueBox(const Declared& declared, QLineEdit* box)
{
    // The empty-box rule; an empty quantity, or one of 0, becomes 1.
    const bool quantity = declared.rule && *declared.rule == Box::Quantity;
    // E.g. a quantity box left empty or at 0 becomes "1"; any other box left empty becomes "0".
    if (quantity && forms::figureOf(box).isZero())
        box->setText(QStringLiteral("1"));
    else if (box->text().trimmed().isEmpty())
        box->setText(QStringLiteral("0"));
    Record r = record();
    // The rule runs only when the box was changed since it got the focus; tabbing through a box
    // just shows the amounts again.
    if (declared.rule && forms::changedSinceFocus(box))
        r = afterLeaving(r, *declared.rule);
    showRecord(r);
}

template <class Traits>
void InvoiceForm<Traits>::recalculate()
{
    showRecord(record());
}

template <class Traits>
int InvoiceForm<Traits>::nextNumber()
{
    // Each call builds a Store on the form's connection; the form keeps no store.
    return Store(connection()).nextNumber();
}

template <class Traits>
bool InvoiceForm<Traits>::invoiceExists(int number)
{
    return Store(connection()).exists(number);
}

template <class Traits>
std::optional<Refusal> InvoiceForm<Traits>::checkEntry(EntryAction action)
{
    // The store's own check, on the goods account of the record's item.
    Record r = record();
    // The record is read from the boxes as they stand, without showing the amounts again first.
    return Store(connection()).checkEntry(r, action);
}

template <class Traits>
void InvoiceForm<Traits>::prefill(const PurchaseDeal& deal)
{
    ShowDateInMask(deal.vDate, mskDate);
    showParty(broker, deal.brokerCode);
    showItem(deal.itemCode);
    QLineEdit* quantity = valueBox(QStringLiteral("txtQuantity"));
    // The quantity before the deal is shown, to tell below whether the deal changed it.
    const Decimal before = forms::figureOf(quantity);
    showValue(quantity, whole(deal.quantity));
    showValue(valueBox(QStringLiteral("txtRate")), deal.rate);
    showParty(seller, deal.sellerCode);
    // The deal's quantity is a changed quantity: its rule runs now, as it
    // would had it been typed, since passing the box later runs nothing.
    if (forms::figureOf(quantity) != before)
        showRecord(afterLeaving(record(), Box::Quantity));
}

template <class Traits>
bool InvoiceForm<Traits>::load(int number)
{
    auto loaded = Store(connection()).load(number);
    if (!loaded) {
        m_loaded.reset();
        return false;
    }
    setCurrentInvoiceNo(number);
    showCommon(loaded->record);
    // The member boxes are set first, so showRecord then finds them equal and writes only the
    // amounts.
    for (const auto& [declared, box] : m_boxes) {
        if (declared.member)
            showValue(box, loaded->record.*(declared.member));
    }
    showRecord(loaded->record);
    // The loaded record and its row digest are what modify and remove compare against the stored
    // row.
    m_loaded = std::move(loaded);
    return true;
}

template <class Traits>
void InvoiceForm<Traits>::zeroValues()
{
    m_loaded.reset();
    // Boxes marked keptWhenMissing keep their values when no invoice has the number.
    for (const auto& [declared, box] : m_boxes)
        if (declared.member && !declared.keptWhenMissing)
            showValue(box, Decimal(0));
}

template <class Traits>
std::optional<Refusal> InvoiceForm<Traits>::save()
{
    // The amounts are shown again first, so the record saved matches what the form shows.
    recalculate();
    const Record r = record();
    auto refusal = Store(connection()).save(r, CurrentUserName, TodayDate);
    if (!refusal) {
        setCurrentInvoiceNo(r.invoiceNo);
    } else if (refusal->message == kInvoiceExists) {
        // Another user took the number: offer the next free one.
        NextInvoiceNo();
    }
    return refusal;
}

template <class Traits>
std::optional<Refusal> InvoiceForm<Traits>::modify()
{
    recalculate();
    if (!m_loaded)
        return Refusal{kInvoiceNotFound, kNumberField};
    const Record r = record();
    auto refusal = Store(connection()).modify(*m_loaded, r, CurrentUserName, TodayDate);
    if (!refusal) {
        setCurrentInvoiceNo(r.invoiceNo);
        m_loaded.reset();  // loaded again before another change
    }
    return refusal;
}

template <class Traits>
std::optional<Refusal> InvoiceForm<Traits>::remove()
{
    if (!m_loaded)
        return Refusal{kInvoiceNotFound, kNumberField};
    // The typed number is passed as 0 when the box holds no number, with the date read from the
    // mask.
    auto refusal = Store(connection())
                       .remove(*m_loaded, boxNumber(txtInvoiceNo).value_or(0),
                               dateFromMaskText(mskDate->maskedText()));
    if (!refusal)
        m_loaded.reset();
    return refusal;
}

template <class Traits>
std::optional<Refusal> InvoiceForm<Traits>::documentMissing()
{
    // Nothing loaded means the invoice is refused as not found.
    if (m_loaded)
        return std::nullopt;
    return Refusal{kInvoiceNotFound, kNumberField};
}

template <class Traits>
report::ReportJob InvoiceForm<Traits>::printJob(int number)
{
    return Traits::printJob(number);
}

// Explicit instantiation for the two trait types keeps the template's definitions in this file.
template class InvoiceForm<PurchaseInvoiceTraits>;
template class InvoiceForm<PurchaseChanaTraits>;

}  // namespace corvans::purchase
