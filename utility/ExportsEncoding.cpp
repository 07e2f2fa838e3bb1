// Exports: counted blocks, numbers and dial encodings.
#include "utility/kuvsoft.h"
#include "utility/CountedText.h"
#include "utility/Encodings.h"

using namespace pultora::kuv;

extern "C" {

char* KUV_ALLOC_STRING(const char* bytes, uint32_t len)
{
    return allocBlock(bytes, len);
}

void KUV_FREE_STRING(char* s)
{
    freeBlock(s);
}

// The id is split as an unsigned word, so 0x1234 gives high 18 and low 52. If one of the three
// pointers is null, nothing is written.
void MAKE_WEG_ID(const int16_t* id, int16_t* high, int16_t* low)
{
    if (!id || !high || !low)
        return;
    const BytePair p = splitWord(*id);
    *high = p.high;
    *low = p.low;
}

// The same split as MAKE_WEG_ID, but the outputs come in the opposite order, low byte first; both
// are int16_t*, so the compiler does not notice a swap.
void MAKE_LOW_HIGH(const int16_t* value, int16_t* low, int16_t* high)
{
    if (!value || !low || !high)
        return;
    const BytePair p = splitWord(*value);
    *low = p.low;
    *high = p.high;
}

// A null pointer answers 0, which a caller cannot tell from a high and low of 0.
int32_t GET_PORTNUMBER(const int16_t* high, const int16_t* low)
{
    if (!high || !low)
        return 0;
    return portNumber(*high, *low);
}

char* CLEAR_FF(const char* counted)
{
    return textResult(clearFF(countedArg(counted)));
}

char* GET_NIBBLED_NUMBER(const char* counted)
{
    return textResult(nibbledNumber(countedArg(counted)));
}

char* GET_BIN_STRING(const int16_t* value)
{
    return value ? textResult(binString(*value)) : nullptr;
}

// The argument is input and output at once: the buffer is rewritten even when the answer is -1, so
// it must be writable and never a string literal.
int32_t CONV_HEXTONUMBER(char* text)
{
    if (!text)
        return -1;
    const HexResult r = hexToNumber(zeroArg(text));
    writeBack(text, r.text);
    return r.value;
}

int32_t IS_NUMBER(const char* counted)
{
    return isDialNumber(countedArg(counted)) ? 1 : 0;
}

char* REPLACE_ASCII(const char* text, const char* find, const char* replacement)
{
    return textResult(replaceChar(zeroArg(text), zeroArg(find), zeroArg(replacement)));
}

char* MAKE_ENB_DIAL(const char* digits)
{
    return textResult(enBlocDial(zeroArg(digits)));
}

char* CHANGE_LMCODE(const char* counted)
{
    return textResult(featureCode(countedArg(counted)));
}

// Unlike CHANGE_LMCODE, the code ends at its first zero byte here, so a packed code that contains
// one needs the counted form.
char* CHANGE_LMCODE_NOW(const char* code)
{
    return textResult(featureCode(zeroArg(code)));
}

char* GET_PIECE_EXT(const char* text, const char* delimiter, const int16_t* index)
{
    if (!index)
        return nullptr;
    return textResult(pieceExt(zeroArg(text), zeroArg(delimiter), *index));
}

int32_t MYFUNCTION1(int32_t n)
{
    // The sum is made in unsigned arithmetic because signed overflow is undefined; 2147483647
    // wraps to -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(n) + 1u);
}

void MYSUB1(int32_t) {}

} // extern "C"
