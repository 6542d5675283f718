/*
 * Lets the user find a sale invoice and print it. A search over the period, either of all sale
 * invoices or by the chosen party and item names, fills the grid dg; picking a grid row copies its
 * voucher type, number, date and party code into the boxes, and the print button then builds the
 * invoice job from the type and number. The search and print buttons are guarded: each checks on
 * gaining focus and again on its click before acting.
 */
#include "reports/frmInvoiceSearch.h"

#include "platform/forms/ChildForm.h"
#include "platform/forms/FieldBehaviour.h"
#include "platform/forms/FormParts.h"
#include "platform/forms/GuardedAction.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/Messages.h"
#include "platform/forms/PictureButton.h"
#include "platform/forms/SearchGrid.h"
#include "platform/forms/XpButton.h"
#include "platform/report/frmViewReport.h"
#include "reports/InvoiceSearch.h"
#include "reports/ReportForm.h"
#include "reports/FormParts.h"
#include "shell/Lookups.h"
#include "shell/SharedState.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <utility>

namespace corvans::reports {

using forms::runGuarded;

namespace {

// Shown by both the focus check and the click check of the print button.
const QString kMissingNumber = QStringLiteral("Invoice # is missing, please search invoice #.");

constexpr int kLeft = 12;       // labels
constexpr int kBox = 130;       // boxes, from the frame's left
constexpr int kRow = 32;
constexpr int kFieldsWidth = 400;
constexpr int kGridWidth = 400;

// Row 0 sits 12 pixels down and each further row 32 lower, so row 5 is at 172.
int rowTop(int row)
{
    return 12 + kRow * row;
}

}  // namespace

frmInvoiceSearch::frmInvoiceSearch(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmInvoiceSearch"));
    setWindowTitle(QStringLiteral("GENERATE INVOICE"));
    // Nine rows, 0 to 8, give 12 + 32 × 9 = 300 pixels.
    constexpr int fieldsHeight = 12 + kRow * 9;
    // Fields and grid sit side by side with 8-pixel margins: 8 + 400 + 8 + 400 + 8 = 824.
    constexpr int outerWidth = 8 + kFieldsWidth + 8 + kGridWidth + 8;
    panel = forms::placedPanel(this, {"frOuter", "frTitle", "lblTitle", "frFields", "frButton"}, QStringLiteral("INVOICE"),
                               {outerWidth, 64 + fieldsHeight + 52}, {8, 64, kFieldsWidth, fieldsHeight},
                               {8, 64 + fieldsHeight + 6, kFieldsWidth, 40});

    optSaleInvoiceAll = makeNamed<QRadioButton>(panel.body, "optSaleInvoiceAll", {kLeft, rowTop(0), 170, 24},
                                                QStringLiteral("SALE INVOICE ALL"));
    optSaleInvoice = makeNamed<QRadioButton>(panel.body, "optSaleInvoice", {kLeft + 180, rowTop(0), 170, 24},
                                             QStringLiteral("SALE INVOICE"));
    // Grouping keeps exactly one of the two options checked.
    auto* options = new QButtonGroup(this);
    options->addButton(optSaleInvoiceAll);
    options->addButton(optSaleInvoice);
    optSaleInvoiceAll->setChecked(true);

    const auto label = [this](const char* name, int row, const char* text) {
        makeNamed<QLabel>(panel.body, name, {kLeft, rowTop(row), kBox - kLeft - 4, 24}, QString::fromLatin1(text));
    };
    label("lblItemName", 1, "ITEM NAME:");
    item.name = makeNamed<QComboBox>(panel.body, "utItemName", {kBox, rowTop(1), 250, 24});
    label("lblItemCode", 2, "ITEM CODE:");
    item.code = makeNamed<forms::MaskEdit>(panel.body, "mskItemCode", {kBox, rowTop(2), 110, 24},
                                           QStringLiteral("##-##-###"));
    label("lblPartyName", 3, "PARTY NAME:");
    party.name = makeNamed<QComboBox>(panel.body, "utPartyName", {kBox, rowTop(3), 250, 24});
    label("lblPartyCode", 4, "PARTY CODE:");
    party.code = makeNamed<forms::MaskEdit>(panel.body, "mskPartyCode", {kBox, rowTop(4), 110, 24},
                                            QStringLiteral("##-##-###"));
    // The period boxes are made at row 5, then moved into the box column, the from box on row 5
    // and the to box on row 6.
    m_period = std::make_unique<PeriodBoxes>(panel.body, "mskDateFrom", "mskDateTo", kLeft, rowTop(5));
    m_period->from()->move(kBox, rowTop(5));
    m_period->to()->move(kBox, rowTop(6));
    dates = m_period->boxes();
    label("lblInvoiceNo", 7, "INVOICE #:");
    // Starts as SV and is read-only; only pick changes it.
    txtVoucherType = makeNamed<QLineEdit>(panel.body, "txtVoucherType", {kBox, rowTop(7), 50, 24},
                                          QStringLiteral("SV"));
    txtVoucherType->setReadOnly(true);
    txtInvoiceNo = makeNamed<QLineEdit>(panel.body, "txtInvoiceNo", {kBox + 56, rowTop(7), 90, 24});
    label("lblDate", 8, "DATE:");
    mskDate = makeNamed<forms::MaskEdit>(panel.body, "mskDate", {kBox, rowTop(8), 110, 24},
                                         QStringLiteral("##/##/####"));

    cmdSearch = makeNamed<forms::XpButton>(panel.buttons, "cmdSearch", {100, 7, 89, 25}, QStringLiteral("SEARCH"));
    cmdPrint = makeNamed<forms::XpButton>(panel.buttons, "cmdPrint", {200, 7, 89, 25}, QStringLiteral("PRINT"));

    // A height of 300 + 46 brings the grid's bottom to 410, level with the button strip's bottom
    // at 370 + 40.
    const QRect gridPlace(8 + kFieldsWidth + 8, 64, kGridWidth, fieldsHeight + 46);
    dg = makeNamed<forms::SearchGrid>(panel.outer, "dg", gridPlace);
    dg->setColumns({{kInvoiceSearchCaptions[0], 1050},
                    {kInvoiceSearchCaptions[1], 1300},
                    {kInvoiceSearchCaptions[2], 1300},
                    {kInvoiceSearchCaptions[3], 1300}});
    dg->show();
    // dgSearch takes the same place and is passed to the party pair's wiring; only dg is shown at
    // start.
    dgSearch = makeNamed<forms::SearchGrid>(panel.outer, "dgSearch", gridPlace);

    titleImages.minimize = makeNamed<forms::TitleImage>(this, "imgMinimize", {4, 4, 24, 24},
                                                        forms::TitleImage::Minimize);
    titleImages.cancel = makeNamed<forms::TitleImage>(this, "imgCancel", {40, 4, 24, 24}, forms::TitleImage::Close);

    // Field behaviour.
    wireItemPair(item.name, item.code);
    wirePartyPair(party.name, party.code, dgSearch);

    forms::attachKeyFilter(dates.from, forms::AllowDigitsOnlyInt);
    for (QWidget* box : std::initializer_list<QWidget*>{txtVoucherType, txtInvoiceNo, mskDate})
        forms::attachHighlight(box);
    forms::attachKeyFilter(txtInvoiceNo, forms::AllowDigitsOnly);
    forms::attachEnterToTab(mskDate);

    // Switching to SALE INVOICE clears the invoice number and date left from an earlier pick.
    connect(optSaleInvoice, &QRadioButton::clicked, this, [this] {
        txtInvoiceNo->clear();
        mskDate->setMaskedText(QString());
    });
    // The search runs only once the period boxes pass; the same check fires when the button gains
    // focus.
    guardButton(
        cmdSearch, [this] { m_period->checkOnFocus(); }, [this] { return m_period->acceptClick(); },
        [this] { search(); });
    guardButton(
        cmdPrint, [this] { checkPrintOnFocus(); }, [this] { return acceptPrint(); }, [this] { print(); });
    // A row is taken by a click on it, a double-click or Enter.
    connect(dg, &forms::SearchGrid::rowActivated, this, [this](int row) { pick(row); });
    connect(dg->view(), &QTableView::clicked, this, [this](const QModelIndex& index) { pick(index.row()); });

    tabChain({optSaleInvoiceAll, optSaleInvoice, item.name, item.code, party.name, party.code, dates.from, dates.to,
              txtVoucherType, cmdSearch, cmdPrint, txtInvoiceNo, mskDate, dg});

    // Load: the name lists and the period's defaults.
    runGuarded([this] { FillUrduItemNames(item.name); });
    runGuarded([this] { FillUrduPartyNames(party.name); });
    runGuarded([this] { m_period->showDefaults(); });
    // Layout runs once, at the first show.
    forms::onFirstShow(this, [this] {
        layOutReportForm(this, titleImages, panel, {cmdSearch, cmdPrint}, ButtonPlaces::Centred, QStringLiteral("INVOICE"));
    });
}

frmInvoiceSearch::~frmInvoiceSearch() = default;

// The button is disabled while the query runs, and the chosen period is stored in ReportStartDate
// and ReportEndDate, which other report forms read, before querying.
void frmInvoiceSearch::search()
{
    cmdSearch->setXpEnabled(false);
    ReportStartDate = m_period->fromDate();
    ReportEndDate = m_period->toDate();
    QList<QStringList> rows;
    const bool read = runGuarded([&] {
        rows = optSaleInvoiceAll->isChecked()
            ? searchAllSaleInvoices(connection(), ReportStartDate, ReportEndDate)
            : searchSaleInvoicesByNames(connection(), ReportStartDate, ReportEndDate, party.name->currentText(),
                                        item.name->currentText());
    });
    // A search that failed leaves the last list as it was.
    if (read)
        dg->setRows(rows);
    cmdSearch->setXpEnabled(true);
    cmdSearch->setFocus();
}

void frmInvoiceSearch::pick(int row)
{
    // Guards against rows out of range, such as -1 for no current row.
    if (row < 0 || row >= dg->rowCount())
        return;
    // The party code is read first so it can be restored after the name look-up below changes it.
    const QString code = dg->cellText(row, kInvoiceSearchCaptions[3]);
    txtVoucherType->setText(dg->cellText(row, kInvoiceSearchCaptions[0]));
    txtInvoiceNo->setText(dg->cellText(row, kInvoiceSearchCaptions[1]));
    mskDate->setMaskedText(dg->cellText(row, kInvoiceSearchCaptions[2]));
    party.code->setMaskedText(code);
    runGuarded([this] { ShowUrduNameForPartyCode(party.code, party.name); });
    // The name's own look-up may have found another account of that name.
    party.code->setMaskedText(code);
    party.code->setFocus();
}

// Runs when the print button gains focus: with no invoice number it warns, sends focus to the
// from-date box and records that it warned.
void frmInvoiceSearch::checkPrintOnFocus()
{
    m_printRefused = txtInvoiceNo->text().isEmpty();
    if (m_printRefused) {
        messages().critical(kMissingNumber);
        dates.from->setFocus();
    }
}

bool frmInvoiceSearch::acceptPrint()
{
    // The warned flag is taken and cleared at once, so a click right after the focus warning fails
    // silently, while a later click with the number still empty warns again.
    const bool alreadyTold = std::exchange(m_printRefused, false);
    if (!txtInvoiceNo->text().isEmpty())
        return true;
    if (!alreadyTold) {
        messages().critical(kMissingNumber);
        dates.from->setFocus();
    }
    return false;
}

void frmInvoiceSearch::print()
{
    const InvoicePrint& printOf = invoicePrint();
    // When invoicePrint() gives an empty print, nothing happens.
    if (!printOf)
        return;
    // A number no invoice can have (beyond 32767) selects nothing.
    bool ok = false;
    int number = txtInvoiceNo->text().toInt(&ok);
    // Text that fails to parse, such as an empty box, becomes 0.
    if (!ok)
        number = 0;
    runGuarded([&] {
        const report::ReportJob job = printOf(connection(), txtVoucherType->text(), number);
        // The viewer returned is kept in lastViewer; a failed build leaves it as it was.
        lastViewer = printReport(job, QStringLiteral("SALE INVOICE"), nullptr, cmdPrint);
    });
}

}  // namespace corvans::reports
