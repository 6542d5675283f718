// Selection formulas: every formula text the program writes parses to the
// comparisons it means; typed values go in only as literals that read back
// unchanged; malformed formulas are errors with a message, never a crash;
// a job binds a formula only to fields its design reads.

#include "platform/report/Formula.h"
#include "platform/report/ReportJob.h"

#include <QTest>

using namespace corvans;
using namespace corvans::report;

// Registers CompareOp with the meta-type system so that comparisons_data can declare a column of
// it with addColumn and comparisons can read it back with QFETCH.
Q_DECLARE_METATYPE(corvans::report::CompareOp)

namespace {

// Dereferences the parsed optional without checking it, so it may only be given texts that surely
// parse as decimals, such as "-1500.25" or "0.00".
Decimal dec(const char* text)
{
    return *Decimal::parse(QString::fromLatin1(text));
}

// Renders a parsed formula in a compact notation the expected strings are written in:
// source.field, the operator's text, then the value marked by its kind (quotes for text, # for a
// Decimal, @ for an ISO date). For example, {T.A} >= -12.50 becomes T.A>=#-12.5.
QString describe(const SelectionFormula& f)
{
    QStringList parts;
    for (const Comparison& c : f.comparisons) {
        QString value;
        // Anything that is neither text nor a Decimal is read as a QDate; if the Literal held yet
        // another kind, std::get would throw std::bad_variant_access.
        if (const QString* s = std::get_if<QString>(&c.value))
            value = u'"' + *s + u'"';
        else if (const Decimal* d = std::get_if<Decimal>(&c.value))
            value = QStringLiteral("#") + d->toString();
        else
            value = QStringLiteral("@") + std::get<QDate>(c.value).toString(Qt::ISODate);
        // The multi-argument arg fills %1 to %4 in one pass, so a '%' inside a field name or a
        // text value is never taken for a further placeholder.
        parts << QStringLiteral("%1.%2%3%4").arg(c.source, c.field, operatorText(c.op), value);
    }
    // Comparisons are only ever joined by "and", shown here as " & "; a formula with no
    // comparisons joins to the empty string, which is what the empty and blank rows expect.
    return parts.join(QStringLiteral(" & "));
}

// A design over VoucherListing with one field of each kind. jobBindsToItsDesign relies on
// EntryDate being absent, VDate being a Date and VoucherNo a Number;
// objectsTheDesignLacksAreIgnored relies on TitleText being the only text object.
Design ledgerDesign()
{
    Design d;
    d.name = QStringLiteral("crTest");
    d.source = QStringLiteral("VoucherListing");
    d.fields = {{QStringLiteral("VDate"), FieldKind::Date},
                {QStringLiteral("VoucherType"), FieldKind::Text},
                {QStringLiteral("VoucherNo"), FieldKind::Number}};
    d.textObjects = {{QStringLiteral("TitleText"), QStringLiteral("LISTING")}};
    return d;
}

}  // namespace

class TestFormula : public QObject {
    Q_OBJECT
private slots:
    // The formula texts the program writes, with typical values filled in.
    void programFormulasParse_data()
    {
        // The formula as the program writes it, and its meaning in describe's notation; a row that
        // expects "" expects no comparisons at all.
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("meaning");
        // The codes are quoted, so they are compared as texts, and the trailing blank must be
        // skipped.
        QTest::newRow("balance sheet")
            << "{TrialBalanceUptoDate.PartyCode} >='14-00-000' and {TrialBalanceUptoDate.PartyCode} <= '19-99-999' "
            << "TrialBalanceUptoDate.PartyCode>=\"14-00-000\" & TrialBalanceUptoDate.PartyCode<=\"19-99-999\"";
        QTest::newRow("last received payment")
            << "{tblPartyBalanceEmpty.PartyCR} <> 0" << "tblPartyBalanceEmpty.PartyCR<>#0";
        QTest::newRow("purchase invoice number, no space")
            << "{PurchaseInvoice.InvoiceNo} =17" << "PurchaseInvoice.InvoiceNo=#17";
        // Dates are read day first: '01/07/2025' is the first of July, and "date" is accepted in
        // lower case as well as "Date".
        QTest::newRow("soda book period, lower-case date")
            << "{PurchaseSodaBook.VDate} >= date('01/07/2025') and {PurchaseSodaBook.VDate} <= date('30/06/2026')"
            << "PurchaseSodaBook.VDate>=@2025-07-01 & PurchaseSodaBook.VDate<=@2026-06-30";
        QTest::newRow("sale invoice of a type")
            << "{SaleInvoice.VoucherType} ='SVC' and {SaleInvoice.InvoiceNo} =3"
            << "SaleInvoice.VoucherType=\"SVC\" & SaleInvoice.InvoiceNo=#3";
        // '__-__-___' is a blank input mask; as a text literal it is a valid value, while the same
        // kind of mask inside a date is an error (see the malformed rows).
        QTest::newRow("sale register with an empty item code")
            << "{SaleInvoice.VDate} >= date('01/07/2025') and {SaleInvoice.VDate} <= date('31/07/2025') and {SaleInvoice.ItemCode}='__-__-___'"
            << "SaleInvoice.VDate>=@2025-07-01 & SaleInvoice.VDate<=@2025-07-31 & SaleInvoice.ItemCode=\"__-__-___\"";
        QTest::newRow("invoice search, upper-case AND")
            << "{SaleInvoice.VoucherType} = 'SV' AND {SaleInvoice.InvoiceNo} =44"
            << "SaleInvoice.VoucherType=\"SV\" & SaleInvoice.InvoiceNo=#44";
        QTest::newRow("cash book, capital Date and trailing blank")
            << "{CashVoucher.VDate} >= Date('05/07/2025') and {CashVoucher.VDate} <= Date('06/07/2025') "
            << "CashVoucher.VDate>=@2025-07-05 & CashVoucher.VDate<=@2025-07-06";
        QTest::newRow("expense report")
            << "{TrialBalance.PartyCode} >= '21-00-000' " << "TrialBalance.PartyCode>=\"21-00-000\"";
        QTest::newRow("receivables with a balance")
            << "{TrialBalanceUptoDate.PartyCode} >='14-10-000' and {TrialBalanceUptoDate.PartyCode} <= '18-99-999' and {TrialBalanceUptoDate.PartyBalance} > 0 "
            << "TrialBalanceUptoDate.PartyCode>=\"14-10-000\" & TrialBalanceUptoDate.PartyCode<=\"18-99-999\" & TrialBalanceUptoDate.PartyBalance>#0";
        QTest::newRow("payables")
            << "{TrialBalanceUptoDate.PartyBalance} < 0 " << "TrialBalanceUptoDate.PartyBalance<#0";
        QTest::newRow("ledger of the user")
            << "{Ledger.UserName}='ADMINISTRATOR'" << "Ledger.UserName=\"ADMINISTRATOR\"";
        // Urdu is allowed inside quoted values, and the comparisons hold even with no blanks
        // around '=' and '<>'.
        QTest::newRow("buyer sale report, Urdu name, no spaces")
            << QStringLiteral("{BuyerSaleReport.VDate} >= date('01/07/2025') and {BuyerSaleReport.VDate} <= date('31/12/2025') and {BuyerSaleReport.BuyerNameUrdu}='کراچی دال ملز' and {BuyerSaleReport.BrokeryBuyer}<>0")
            << QStringLiteral("BuyerSaleReport.VDate>=@2025-07-01 & BuyerSaleReport.VDate<=@2025-12-31 & BuyerSaleReport.BuyerNameUrdu=\"کراچی دال ملز\" & BuyerSaleReport.BrokeryBuyer<>#0");
        QTest::newRow("voucher listing, Date glued to >=")
            << "{VoucherListing.VoucherType}='BP' and {VoucherListing.VDate} >=Date('01/01/2026') and {VoucherListing.VDate} <= Date('31/01/2026') "
            << "VoucherListing.VoucherType=\"BP\" & VoucherListing.VDate>=@2026-01-01 & VoucherListing.VDate<=@2026-01-31";
        QTest::newRow("record tracking")
            << "{VoucherListing.EntryDate} >=Date('01/01/2026') and {VoucherListing.EntryDate} <= Date('02/01/2026') "
            << "VoucherListing.EntryDate>=@2026-01-01 & VoucherListing.EntryDate<=@2026-01-02";
        // 29/02/2024 is a real leap day, so it parses to a date.
        QTest::newRow("single voucher")
            << "{SingleVoucher.VoucherType} ='CP' and {SingleVoucher.VoucherNo} = 12 and {SingleVoucher.VDate} = Date('29/02/2024') "
            << "SingleVoucher.VoucherType=\"CP\" & SingleVoucher.VoucherNo=#12 & SingleVoucher.VDate=@2024-02-29";
        QTest::newRow("code range typed on the party position")
            << "{TrialBalance.PartyCode} >= '17-10-001' and {TrialBalance.PartyCode} <= '17-10-099' "
            << "TrialBalance.PartyCode>=\"17-10-001\" & TrialBalance.PartyCode<=\"17-10-099\"";
        // Empty and blank-only formulas select every row, so they parse to no comparisons rather
        // than to an error.
        QTest::newRow("empty: every row") << "" << "";
        QTest::newRow("blanks only: every row") << "   " << "";
        // A leading minus and a bare leading point are both accepted; the Decimal prints -12.50 as
        // -12.5 and .5 as 0.5.
        QTest::newRow("decimal and negative numbers")
            << "{T.A} >= -12.50 and {T.B} < .5" << "T.A>=#-12.5 & T.B<#0.5";
        // Double quotes delimit a text as well as apostrophes.
        QTest::newRow("double-quoted text") << "{T.A} = \"X\"" << "T.A=\"X\"";
    }

    void programFormulasParse()
    {
        QFETCH(QString, formula);
        QFETCH(QString, meaning);
        // Comparing the whole rendering as one string lets a failure print the full parsed meaning
        // beside the expected one.
        QCOMPARE(describe(parseFormula(formula)), meaning);
    }

    // A typed value, whatever it holds, reads back as the same single
    // literal: it can neither end the text early nor add a comparison.
    void builderRoundTrips_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("apostrophe") << "D'SOUZA";
        QTest::newRow("apostrophes around an and")
            << "X' and {Ledger.UserName} <> 'Y";
        QTest::newRow("urdu") << QStringLiteral("کراچی دال ملز");
        QTest::newRow("urdu with an apostrophe") << QStringLiteral("ڈی'سوزا");
        QTest::newRow("braces and quotes") << "{A.B} \"q\" ''";
        // An empty value must come back as an empty text and not disappear.
        QTest::newRow("empty") << "";
    }

    void builderRoundTrips()
    {
        QFETCH(QString, value);
        // Builds a three-comparison formula from the literal helpers, with the typed value placed
        // first.
        const QString formula = fieldRef(QStringLiteral("Ledger"), QStringLiteral("UserName"))
            + QStringLiteral(" = ") + textLiteral(value) + QStringLiteral(" and ")
            + fieldRef(QStringLiteral("Ledger"), QStringLiteral("VDate")) + QStringLiteral(" <= ")
            + dateLiteral(QDate(2026, 6, 30)) + QStringLiteral(" and ")
            + fieldRef(QStringLiteral("Ledger"), QStringLiteral("Amount")) + QStringLiteral(" > ")
            + numberLiteral(dec("-1500.25"));
        const SelectionFormula f = parseFormula(formula);
        // Exactly three: an escaped value that leaked out as an "and" clause would raise the
        // count.
        QCOMPARE(f.comparisons.size(), size_t(3));
        // std::get also checks each value's kind, so a value read back as another kind throws
        // instead of comparing.
        QCOMPARE(std::get<QString>(f.comparisons[0].value), value);
        QCOMPARE(std::get<QDate>(f.comparisons[1].value), QDate(2026, 6, 30));
        QCOMPARE(std::get<Decimal>(f.comparisons[2].value), dec("-1500.25"));
    }

    void malformedFormulasAreErrors_data()
    {
        QTest::addColumn<QString>("formula");
        // A part the error message must contain; the parser's wording is matched only as a
        // substring.
        QTest::addColumn<QString>("fault");
        QTest::newRow("number left empty") << "{SaleInvoice.InvoiceNo} =" << "a value expected";
        QTest::newRow("voucher number left empty in the middle")
            << "{SingleVoucher.VoucherType} ='CP' and {SingleVoucher.VoucherNo} =  and {SingleVoucher.VDate} = Date('01/01/2026') "
            << "a text, number or Date";
        // The apostrophe after O closes the text, so BRIEN' is left over where an "and" should
        // stand.
        QTest::newRow("unclosed text") << "{Ledger.UserName}='O'BRIEN'" << "\"and\" expected";
        QTest::newRow("no closing quote") << "{Ledger.UserName}='ABC" << "no closing quote";
        // 31/02/2026 has the form of a date but names no day, so parsing must reject it rather
        // than roll it into March.
        QTest::newRow("impossible date") << "{T.VDate} >= Date('31/02/2026')" << "is not a date";
        QTest::newRow("mask left blank in a date") << "{T.VDate} >= date('__/__/____')" << "is not a date";
        QTest::newRow("missing brace") << "{T.A >= 1" << "\"}\" expected";
        QTest::newRow("no field") << "'A' = 'A'" << "a field such as";
        QTest::newRow("or is not spoken") << "{T.A} = 1 or {T.A} = 2" << "\"and\" expected";
        QTest::newRow("trailing and") << "{T.A} = 1 and " << "a field such as";
        // After the first '=', the second '=' cannot start a literal.
        QTest::newRow("unknown operator") << "{T.A} == 1" << "a text, number or Date";
        QTest::newRow("two points") << "{T.A} = 1.2.3" << "not a number";
        // Urdu letters are allowed in values but not in field names.
        QTest::newRow("urdu field name") << QStringLiteral("{T.نام} = 1") << "a name expected";
    }

    void malformedFormulasAreErrors()
    {
        QFETCH(QString, formula);
        QFETCH(QString, fault);
        // Only FormulaError is caught; any other exception escapes the catch and fails the row,
        // and a formula that parses fails it through QFAIL.
        try {
            parseFormula(formula);
            QFAIL("the formula parsed");
        } catch (const FormulaError& e) {
            QVERIFY2(e.message().contains(fault), qPrintable(e.message()));
            // Every parse error shares this opening, followed by the specific fault.
            QVERIFY(e.message().startsWith(QStringLiteral("The report's selection formula is not valid")));
        }
    }

    void comparisons_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<CompareOp>("op");
        QTest::addColumn<QString>("formulaLiteral");
        QTest::addColumn<bool>("holds");
        const QVariant code(QStringLiteral("19-99-999"));
        QTest::newRow("code at the upper end") << code << CompareOp::LessEqual << "'19-99-999'" << true;
        // Texts are compared character by character: with the same prefix, the longer "19-99-9999"
        // sorts after "19-99-999", so <= fails.
        QTest::newRow("code past the end by text") << QVariant(QStringLiteral("19-99-9999"))
                                                   << CompareOp::LessEqual << "'19-99-999'" << false;
        // As texts, "2" > "10", since '2' sorts after '1'.
        QTest::newRow("text is not numeric: 2 > 10") << QVariant(QStringLiteral("2"))
                                                     << CompareOp::Greater << "'10'" << true;
        // By character code, 'Z' (0x5A) comes before 'a' (0x61); no folding of case is applied.
        QTest::newRow("character code: upper before lower") << QVariant(QStringLiteral("Z"))
                                                            << CompareOp::Less << "'a'" << true;
        QTest::newRow("urdu equal") << QVariant(QStringLiteral("مونگ")) << CompareOp::Equal
                                    << QStringLiteral("'مونگ'") << true;
        QTest::newRow("number exact") << QVariant::fromValue(dec("0.001")) << CompareOp::NotEqual
                                      << "0" << true;
        // Decimals compare by value, so 0.00 equals 0 and <> does not hold.
        QTest::newRow("zero equals 0.00") << QVariant::fromValue(dec("0.00")) << CompareOp::NotEqual
                                          << "0" << false;
        QTest::newRow("negative below zero") << QVariant::fromValue(dec("-5")) << CompareOp::Less
                                             << "0" << true;
        QTest::newRow("date on the last day") << QVariant(QDate(2026, 1, 31)) << CompareOp::LessEqual
                                              << "Date('31/01/2026')" << true;
        QTest::newRow("date after") << QVariant(QDate(2026, 2, 1)) << CompareOp::LessEqual
                                    << "Date('31/01/2026')" << false;
        // A null value satisfies no comparison, not even <> 0, nor = with an empty text.
        QTest::newRow("null matches nothing") << QVariant() << CompareOp::NotEqual << "0" << false;
        QTest::newRow("null text is not empty") << QVariant() << CompareOp::Equal << "''" << false;
        // The text "0" is never converted to match a numeric literal: values of different kinds
        // never compare equal.
        QTest::newRow("text against number") << QVariant(QStringLiteral("0")) << CompareOp::Equal
                                              << "0" << false;
    }

    void comparisons()
    {
        QFETCH(QVariant, value);
        QFETCH(CompareOp, op);
        QFETCH(QString, formulaLiteral);
        QFETCH(bool, holds);
        // Parses a one-comparison formula only to get a Literal of the right kind; the '=' written
        // here is ignored, and the operator under test comes from the op column.
        const Literal literal = parseFormula(QStringLiteral("{T.F} = ") + formulaLiteral).comparisons[0].value;
        QCOMPARE(compareValue(value, op, literal), holds);
    }

    // A job takes a formula only over its own source and the fields its
    // design reads, with a value of the field's kind.
    void jobBindsToItsDesign_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("error");
        QTest::newRow("sound") << "{VoucherListing.VoucherType}='BC' and {VoucherListing.VDate} >=Date('01/01/2026')" << "";
        // Source and field names are matched without regard to letter case.
        QTest::newRow("source in other letter case") << "{voucherlisting.vouchertype}='BC'" << "";
        QTest::newRow("another source") << "{SaleInvoice.VDate} >= Date('01/01/2026')" << "but the report reads VoucherListing";
        QTest::newRow("unknown field") << "{VoucherListing.EntryDate} >= Date('01/01/2026')" << "which the report does not have";
        QTest::newRow("date compared with text") << "{VoucherListing.VDate} >= '01/01/2026'" << "a date is needed";
        QTest::newRow("number compared with text") << "{VoucherListing.VoucherNo} = '5'" << "a number is needed";
        // A formula that does not parse is reported through formulaError like a binding fault.
        QTest::newRow("does not parse") << "{VoucherListing.VoucherNo} =" << "is not valid";
    }

    void jobBindsToItsDesign()
    {
        QFETCH(QString, formula);
        QFETCH(QString, error);
        // A fresh job for each row, so no earlier formula or error carries over.
        ReportJob job(ledgerDesign());
        job.setSelectionFormula(formula);  // never throws: the print reports it
        if (error.isEmpty()) {
            QVERIFY2(job.formulaError().isEmpty(), qPrintable(job.formulaError()));
            QVERIFY(!job.selection().empty());
            return;
        }
        // A bad formula is kept as an error text, and selection() throws it as a FormulaError when
        // the selection is asked for.
        QVERIFY2(job.formulaError().contains(error), qPrintable(job.formulaError()));
        QVERIFY_THROWS_EXCEPTION(FormulaError, job.selection());
        // Clearing the formula makes the job sound again.
        job.setSelectionFormula(QString());
        QVERIFY(job.formulaError().isEmpty());
        QVERIFY(job.selection().empty());
    }

    // Setting an object the design lacks is ignored; header objects exist on
    // designs that carry the business header.
    void objectsTheDesignLacksAreIgnored()
    {
        // A copy, so that setting headerObjects below affects only the second job.
        Design d = ledgerDesign();
        ReportJob job(d);
        job.setText(QStringLiteral("TitleText"), QStringLiteral("VOUCHER LISTING"));
        job.setText(QStringLiteral("DateFromText"), QStringLiteral("01/01/2026"));
        job.setText(QStringLiteral("CVClientName"), QStringLiteral("GOOD DAL"));
        QCOMPARE(job.text(QStringLiteral("TitleText")), QStringLiteral("VOUCHER LISTING"));
        // DateFromText is not among this design's text objects, so setting it is dropped and
        // reading it gives an empty string.
        QCOMPARE(job.text(QStringLiteral("DateFromText")), QString());
        // CVClientName is not in textObjects either, yet it is kept: with headerObjects left at
        // its default, header objects exist on the design.
        QCOMPARE(job.text(QStringLiteral("CVClientName")), QStringLiteral("GOOD DAL"));

        d.headerObjects = false;
        ReportJob bare(d);
        bare.setText(QStringLiteral("CVClientName"), QStringLiteral("GOOD DAL"));
        // With headerObjects off, header texts and fill colours are dropped; an unset fill reads
        // back as an invalid QColor.
        bare.setFillColour(QStringLiteral("bxTitle"), Qt::red);
        QCOMPARE(bare.text(QStringLiteral("CVClientName")), QString());
        QVERIFY(!bare.fillColour(QStringLiteral("bxTitle")).isValid());
    }

    // The design's own formula is in force until a caller sets another.
    void designFormulaUntilReplaced()
    {
        Design d = ledgerDesign();
        // The design's own formula holds a single comparison, so the job starts with one in force.
        d.ownFormula = QStringLiteral("{VoucherListing.VoucherType} = 'CP'");
        ReportJob job(d);
        QCOMPARE(job.selection().size(), size_t(1));
        // An empty formula set by the caller replaces the design's own formula, leaving no
        // selection.
        job.setSelectionFormula(QString());
        QVERIFY(job.selection().empty());
    }
};

// A QCoreApplication is enough here, because nothing in these tests paints or shows a window.
QTEST_GUILESS_MAIN(TestFormula)
#include "tst_formula.moc"
