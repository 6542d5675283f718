#pragma once
// The program's fixed colours. They are written as the system writes them,
// &H00BBGGRR& (blue, green, red), and converted here once.

#include <QColor>

namespace corvans::forms {

inline QColor fromBgr(unsigned bgr)
{
    return QColor::fromRgb(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// Title and focus colour &H004080&: red 128, green 64, blue 0.
inline const QColor TitleColor = fromBgr(0x004080);
// Button colours &H0040C0& (192, 64, 0) and &H0080FF& (255, 128, 0).
inline const QColor ButtonColorA = fromBgr(0x0040C0);
inline const QColor ButtonColorB = fromBgr(0x0080FF);
inline const QColor White = fromBgr(0xFFFFFF);
inline const QColor Black = fromBgr(0x000000);

}  // namespace corvans::forms
