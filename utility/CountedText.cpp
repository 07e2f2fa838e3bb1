/*
 * Builds, reads and frees counted blocks and turns them and zero-terminated texts into QByteArray.
 * The pointer handed out lies four bytes inside the allocation, so a block has to be released with
 * freeBlock and not with free.
 */
#include "utility/CountedText.h"
#include <cstdlib>
#include <cstring>

namespace pultora::kuv {

// With null for bytes the block is filled with len zeros. Returns null when memory runs out.
char* allocBlock(const char* bytes, uint32_t len)
{
    // The 6 are four length bytes and two closing zeros, so a text of 3 bytes takes 9.
    auto* block = static_cast<unsigned char*>(std::malloc(size_t(len) + 6));
    if (!block)
        return nullptr;
    block[0] = static_cast<unsigned char>(len);
    block[1] = static_cast<unsigned char>(len >> 8);
    block[2] = static_cast<unsigned char>(len >> 16);
    block[3] = static_cast<unsigned char>(len >> 24);
    if (len && bytes)
        std::memcpy(block + 4, bytes, len);
    else if (len)
        std::memset(block + 4, 0, len);
    block[4 + len] = 0;
    block[5 + len] = 0;
    return reinterpret_cast<char*>(block + 4);
}

void freeBlock(char* s)
{
    if (s)
        std::free(s - 4);
}

char* textResult(const QByteArray& text)
{
    if (text.isEmpty())
        return nullptr;
    return allocBlock(text.constData(), static_cast<uint32_t>(text.size()));
}

// The length is read from the four bytes before p, so p must point into a counted block; zero
// bytes within the text are kept.
QByteArray countedArg(const char* p)
{
    if (!p)
        return QByteArray();
    const auto* u = reinterpret_cast<const unsigned char*>(p) - 4;
    const uint32_t len = uint32_t(u[0]) | uint32_t(u[1]) << 8 | uint32_t(u[2]) << 16 | uint32_t(u[3]) << 24;
    return QByteArray(p, qsizetype(len));
}

QByteArray zeroArg(const char* p)
{
    return p ? QByteArray(p) : QByteArray();
}

void writeBack(char* p, const QByteArray& text)
{
    if (!p)
        return;
    // The room is the text now in place: "wxyz" over "ab" leaves "wx".
    const size_t room = std::strlen(p);
    const size_t n = std::min(room, size_t(text.size()));
    std::memcpy(p, text.constData(), n);
    p[n] = 0;
}

} // namespace pultora::kuv
