// The pages a report keeps: every page comes back exactly as it was laid
// out (rectangles to the bit, texts in Latin-1, Urdu and both mixed, empty
// texts, colours of every kind, alignments, directions, objects, boxes and
// the logo), whatever pages were kept after it; items that differ in the
// least part are never taken for one another.

#include "platform/report/PageStore.h"

#include <QTest>

#include <cmath>
#include <cstring>

using namespace corvans::report;

namespace {

bool sameBits(const QRectF& a, const QRectF& b)
{
    const double x[4] = {a.x(), a.y(), a.width(), a.height()};
    const double y[4] = {b.x(), b.y(), b.width(), b.height()};
    return std::memcmp(x, y, sizeof x) == 0;
}

bool sameColour(const QColor& a, const QColor& b)
{
    return a == b && a.rgba64() == b.rgba64();
}

// Where two pages differ, or "" when they are the same in every part.
QString difference(const Page& got, const Page& want)
{
    if (got.number != want.number || got.size != want.size)
        return QStringLiteral("number or size");
    if (got.logo.has_value() != want.logo.has_value() || (got.logo && !sameBits(*got.logo, *want.logo)))
        return QStringLiteral("logo");
    if (got.boxes.size() != want.boxes.size())
        return QStringLiteral("box count %1, not %2").arg(got.boxes.size()).arg(want.boxes.size());
    for (size_t i = 0; i < want.boxes.size(); ++i) {
        const BoxItem& g = got.boxes[i];
        const BoxItem& w = want.boxes[i];
        if (!sameBits(g.rect, w.rect) || !sameColour(g.fill, w.fill) || !sameColour(g.line, w.line)
            || g.object != w.object)
            return QStringLiteral("box %1").arg(i);
    }
    if (got.texts.size() != want.texts.size())
        return QStringLiteral("text count %1, not %2").arg(got.texts.size()).arg(want.texts.size());
    for (size_t i = 0; i < want.texts.size(); ++i) {
        const TextItem& g = got.texts[i];
        const TextItem& w = want.texts[i];
        if (g.text != w.text)
            return QStringLiteral("text %1: \"%2\", not \"%3\"").arg(i).arg(g.text, w.text);
        if (!sameBits(g.rect, w.rect) || g.font != w.font || !sameColour(g.colour, w.colour)
            || g.align != w.align || g.rightToLeft != w.rightToLeft || g.object != w.object
            || g.mayCut != w.mayCut)
            return QStringLiteral("text %1 (\"%2\") placed or styled otherwise").arg(i).arg(w.text);
    }
    return {};
}

// A page like a ledger's: a header, a row of column edges made from shares
// of the width (so the rectangles have long fractions), rows of cells.
Page ledgerPage(int number, int firstRow)
{
    Page page;
    page.number = number;
    page.size = QSizeF(841.89, 595.28);
    page.logo = QRectF(28, 28, 56, 56);
    page.boxes.push_back({QRectF(28, 90, 785.89, 22), QColor(0xdd, 0xdd, 0xdd), {}, QStringLiteral("bxTitle")});
    page.boxes.push_back({QRectF(28, 130, 785.89, 16), QColor(0xf0, 0xf0, 0xf0), QColor(Qt::black), {}});
    page.texts.push_back({QRectF(90, 28, 661.89, 22), QStringLiteral("AL-KARIM PULSES"), FontRole::Heading,
                          QColor(Qt::darkBlue), Align::Center, false, QStringLiteral("CVClientName")});
    page.texts.push_back({QRectF(90, 50, 661.89, 24), QStringLiteral("الکریم دال"), FontRole::UrduHeading,
                          Qt::black, Align::Center, true, QStringLiteral("CVClientNameUrdu")});
    page.texts.push_back({QRectF(28, 90, 785.89, 22), QString(), FontRole::Title, Qt::black, Align::Center,
                          false, QStringLiteral("Title")});
    const double shares[] = {1.1, 0.6, 0.7, 2.6, 2.8, 1.4, 1.4, 1.7};
    double edge = 28;
    std::vector<double> edges{edge};
    for (double share : shares)
        edges.push_back(edge += 785.89 * share / 12.3);
    for (int row = firstRow; row < firstRow + 20; ++row) {
        const double y = 148 + (row - firstRow) * 19.0;
        const QStringList cells = {QStringLiteral("%1/07/2025").arg(row % 28 + 1, 2, 10, QChar(u'0')),
                                   QStringLiteral("CP"),
                                   QString::number(row),
                                   row % 3 == 0 ? QStringLiteral("Café à la carte, n° %1").arg(row)
                                                : QStringLiteral("CASH PAID %1").arg(row),
                                   row % 2 == 0 ? QStringLiteral("نقد ادا کیے %1").arg(row) : QString(),
                                   QStringLiteral("1,%1.50").arg(row, 3, 10, QChar(u'0')),
                                   QString(),
                                   QStringLiteral("%1,000.00 DR").arg(row)};
        for (int c = 0; c < cells.size(); ++c)
            page.texts.push_back({QRectF(edges[size_t(c)] + 2, y, edges[size_t(c) + 1] - edges[size_t(c)] - 4, 19),
                                  cells[c], c == 4 ? FontRole::Urdu : FontRole::Normal, Qt::black,
                                  c >= 5 || c == 4 ? Align::Right : Align::Left, c == 4, {}, c == 3});
    }
    // A text of Latin and Urdu letters both, and one of Latin-1's upper half.
    page.texts.push_back({QRectF(28, 540, 300, 14), QStringLiteral("A/C: کھاتہ 1"), FontRole::Bold, Qt::black,
                          Align::Left, false, QStringLiteral("PartyNameText")});
    page.texts.push_back({QRectF(328, 540, 300, 14), QStringLiteral("\u00ff\u00e9\u00a0\u0080"), FontRole::Small,
                          Qt::black, Align::Left, false, {}});
    page.boxes.push_back({QRectF(28, 560, 785.89, 0.01), {}, QColor(Qt::gray), {}});
    page.texts.push_back({QRectF(28, 562, 785.89, 14), QStringLiteral("Page %1").arg(number), FontRole::Small,
                          Qt::black, Align::Right, false, {}});
    return page;
}

}  // namespace

class TestPageStore : public QObject {
    Q_OBJECT
private slots:
    void pagesComeBackAsLaidOut()
    {
        PageStore store;
        QVERIFY(store.empty());
        std::vector<Page> laidOut;
        for (int n = 1; n <= 40; ++n) {
            laidOut.push_back(ledgerPage(n, n * 20));
            if (n == 7)
                laidOut.back().logo.reset();
            store.add(laidOut.back());
            // At once, and each earlier page still the same after the new one.
            QCOMPARE(difference(store.page(n - 1), laidOut.back()), QString());
        }
        QCOMPARE(store.size(), 40);
        for (int i = 0; i < store.size(); ++i)
            QCOMPARE(difference(store.page(i), laidOut[size_t(i)]), QString());
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, store.page(40));
    }

    void itemsDifferingInAnyPartStayApart()
    {
        // The same rectangle and text in every case but one part; each comes
        // back with its own.
        const QRectF r(10.25, 20.5, 100.0 / 3, 14);
        const TextItem base{r, QStringLiteral("1,500.00"), FontRole::Normal, QColor(Qt::black), Align::Right,
                            false, {}, false};
        std::vector<TextItem> items(9, base);
        items[1].rect = QRectF(10.25, 20.5, std::nextafter(100.0 / 3, 100.0), 14);
        items[2].rect = QRectF(10.25, -0.0, 100.0 / 3, 14);
        items[3].rect = QRectF(10.25, 0.0, 100.0 / 3, 14);
        items[4].colour = QColor(0, 0, 0, 254);
        items[5].colour = QColor::fromHsv(0, 0, 0);  // the same black, another colour model
        items[6].colour = QColor();                    // invalid
        items[7].object = QStringLiteral("Title");
        items[8].mayCut = true;
        std::vector<TextItem> others(4, base);
        others[0].font = FontRole::Bold;
        others[1].align = Align::Center;
        others[2].rightToLeft = true;
        others[3].text = QStringLiteral("1,500.01");
        Page page;
        page.number = 1;
        page.size = QSizeF(595.28, 841.89);
        page.texts = items;
        page.texts.insert(page.texts.end(), others.begin(), others.end());
        page.boxes = {{r, QColor(Qt::white), {}, {}},
                      {r, {}, QColor(Qt::white), {}},
                      {r, QColor(Qt::white), QColor(Qt::white), {}},
                      {r, QColor(Qt::white), {}, QStringLiteral("bxTitle")},
                      {r, QColor(Qt::white), {}, {}}};
        PageStore store;
        store.add(page);
        QCOMPARE(difference(store.page(0), page), QString());
        // A page of nothing but empty texts and no boxes.
        Page blank;
        blank.number = 2;
        blank.size = page.size;
        blank.texts = {base, base};
        blank.texts[0].text = QString();
        blank.texts[1].text = QStringLiteral("");
        store.add(blank);
        QCOMPARE(difference(store.page(1), blank), QString());
        QVERIFY(store.page(1).texts[0].text.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestPageStore)
#include "tst_pagestore.moc"
