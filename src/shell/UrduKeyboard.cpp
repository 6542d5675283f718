#include "shell/UrduKeyboard.h"

#include <iterator>

namespace corvans {

namespace {

struct UrduKey {
    int key;
    char16_t urdu;
};

// Small and capital letter of one key are two entries, so Shift and Caps Lock
// choose the key's second Urdu letter. Capital F (70) has none.
constexpr UrduKey kUrduKeys[] = {
    // Letters, small.
    {'a', 0x0627}, {'b', 0x0628}, {'c', 0x0686}, {'d', 0x062F}, {'e', 0x0639},
    {'f', 0x0641}, {'g', 0x06AF}, {'h', 0x06BE}, {'i', 0x06D3}, {'j', 0x062C},
    {'k', 0x06A9}, {'l', 0x0644}, {'m', 0x0645}, {'n', 0x0646}, {'o', 0x0647},
    {'p', 0x067E}, {'q', 0x0642}, {'r', 0x0631}, {'s', 0x0633}, {'t', 0x062A},
    {'u', 0x0621}, {'v', 0x0637}, {'w', 0x0648}, {'x', 0x0634}, {'y', 0x06CC},
    {'z', 0x0632},
    // Letters, capital.
    {'A', 0x0622}, {'B', 0x0698}, {'C', 0x062B}, {'D', 0x0688}, {'E', 0x0674},
    {'G', 0x063A}, {'H', 0x062D}, {'I', 0x0651}, {'J', 0x0636}, {'K', 0x062E},
    {'L', 0x0650}, {'M', 0x064E}, {'N', 0x06BA}, {'O', 0x0629}, {'P', 0x06C1},
    {'Q', 0x064F}, {'R', 0x0691}, {'S', 0x0635}, {'T', 0x0679}, {'U', 0x0626},
    {'V', 0x0638}, {'W', 0x0676}, {'X', 0x0670}, {'Y', 0x06D2}, {'Z', 0x0630},
    // Punctuation that takes its Arabic-script form.
    {'%', 0x066A}, {',', 0x060C}, {'.', 0x06D4}, {';', 0x061B}, {'?', 0x061F},
    // Passed unchanged: space, punctuation that Urdu text uses as it is, and
    // the digits (house numbers in addresses).
    {' ', u' '}, {'!', u'!'}, {'"', u'"'}, {'#', u'#'}, {'$', u'$'},
    {'&', u'&'}, {'\'', u'\''}, {'(', u'('}, {')', u')'}, {'*', u'*'}, {'+', u'+'},
    {'-', u'-'}, {'/', u'/'},
    {'0', u'0'}, {'1', u'1'}, {'2', u'2'}, {'3', u'3'}, {'4', u'4'},
    {'5', u'5'}, {'6', u'6'}, {'7', u'7'}, {'8', u'8'}, {'9', u'9'},
    {':', u':'}, {'<', u'<'}, {'=', u'='}, {'>', u'>'}, {'@', u'@'},
    {'[', u'['}, {'\\', u'\\'}, {']', u']'}, {'^', u'^'},
    {'{', u'{'}, {'}', u'}'}, {0xA6, 0x00A6},
};

}  // namespace

QString UrduCharForKey(int keyCode)
{
    if (keyCode >= 32 && keyCode <= 166) {
        for (const UrduKey& k : kUrduKeys) {
            if (k.key == keyCode)
                return QString(QChar(k.urdu));
        }
    }
    return QString(QChar(u'\0'));
}

int UrduKeyPress(int keyAscii, const QString& /*currentText*/)
{
    return UrduCharForKey(keyAscii).at(0).unicode();
}

}  // namespace corvans
