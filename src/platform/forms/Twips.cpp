/*
 * Converts twips to pixels and back at the primary screen's logical horizontal DPI. The DPI is
 * read on every call and falls back to 96 without a screen or with a value of zero or less.
 */
#include "platform/forms/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtMath>

namespace corvans::forms {

namespace {

constexpr double TwipsPerInch = 1440.0;

double logicalDpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    return dpi > 0 ? dpi : 96.0;
}

}  // namespace

int twipsToPixels(double twips)
{
    // At 96 DPI, 375 twips come to 25 px.
    return qRound(twips * logicalDpi() / TwipsPerInch);
}

int twipsToPixels(int twips)
{
    return twipsToPixels(double(twips));
}

int pixelsToTwips(int pixels)
{
    // At 96 DPI, 25 px come to 375 twips.
    return qRound(pixels * TwipsPerInch / logicalDpi());
}

}  // namespace corvans::forms
