#pragma once
// Positions and sizes in the forms' layout rules are in twips (1440 to the
// inch). These convert at the screen's logical resolution: 15 twips to the
// pixel at 96 DPI.

namespace corvans::forms {

int twipsToPixels(int twips);
int pixelsToTwips(int pixels);
// For layout results that fall between two twips (halves of a difference).
int twipsToPixels(double twips);

}  // namespace corvans::forms
