/*
 * Calls the utility library's exports through function pointers. Each wrapper gets its export from
 * bind, whose resolve opens the library on first use and keeps found symbols by name. A null
 * pointer means that report has already dealt with the failure, so the wrapper just returns its
 * fallback. Text goes in as a TextArg block and comes back through takeText. The signatures given
 * to bind must match the exports, since nothing checks them.
 */
#include "console/core/KuvSoft.h"
#include <QDir>
#include <QFile>
#include <cstdint>
#include <dlfcn.h>
#include <utility>

namespace pultora {

namespace {

// A text argument as the library expects it: a counted block (length before
// the pointer, two zero bytes after), so it serves zero-terminated and
// counted parameters alike.
class TextArg {
public:
    explicit TextArg(const QByteArray& text)
    {
        const auto len = static_cast<uint32_t>(text.size());
        m_block.reserve(text.size() + 6);
        // The length is written low byte first, whatever the machine's byte order: 300 bytes give
        // 2C 01 00 00.
        for (int i = 0; i < 4; ++i)
            m_block.append(static_cast<char>((len >> (8 * i)) & 0xFF));
        m_block.append(text);
        m_block.append(2, '\0');
    }
    char* ptr() { return m_block.data() + 4; }

private:
    QByteArray m_block;
};

// Reads the four length bytes in front of p one at a time, so p needs no alignment but must follow
// such a prefix.
uint32_t blockLength(const char* p)
{
    const auto* u = reinterpret_cast<const unsigned char*>(p) - 4;
    return uint32_t(u[0]) | uint32_t(u[1]) << 8 | uint32_t(u[2]) << 16 | uint32_t(u[3]) << 24;
}

} // namespace

KuvSoft::KuvSoft(QString libraryPath, ErrorSink sink)
    : m_path(std::move(libraryPath)), m_sink(std::move(sink))
{
}

KuvSoft::~KuvSoft()
{
    if (m_handle)
        dlclose(m_handle);
}

QString KuvSoft::libraryPathIn(const QString& programFolder)
{
    return QDir(programFolder).absoluteFilePath(libraryFileName());
}

KuvSoft::Catch::Catch(KuvSoft& kuvSoft) : m_kuvSoft(kuvSoft), m_outer(kuvSoft.m_catch)
{
    kuvSoft.m_catch = this;
}

// Catches must end in the reverse order of their making, as locals do, or m_catch would point to a
// dead one.
KuvSoft::Catch::~Catch()
{
    m_kuvSoft.m_catch = m_outer;
}

// A failure goes either to the innermost Catch or to the sink, not to both. A Catch keeps number
// and description but neither source nor detail.
void KuvSoft::report(int number, const QByteArray& description, const char* source, const QByteArray& detail)
{
    if (m_catch) {
        if (!m_catch->failed()) {
            m_catch->m_number = number;
            m_catch->m_description = description;
        }
        return;
    }
    if (m_sink)
        m_sink(ErrorRecord{QByteArray::number(number) + ": " + description, source, detail});
}

// Only successes are kept: after a failed dlopen or dlsym the next call tries again and reports
// again.
void* KuvSoft::resolve(const char* name)
{
    if (const auto it = m_symbols.constFind(name); it != m_symbols.cend())
        return it.value();
    const QByteArray file = QFile::encodeName(libraryFileName());
    if (!m_handle) {
        if (!QDir::isAbsolutePath(m_path)) {
            report(53, "File not found: " + file, name, QFile::encodeName(m_path) + " is no absolute path");
            return nullptr;
        }
        // Kept mapped after dlclose: the library works inside this process's Qt,
        // which may still hold pointers into it.
        m_handle = dlopen(QFile::encodeName(m_path).constData(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (!m_handle) {
            const char* why = dlerror();
            report(53, "File not found: " + file, name, why ? QByteArray(why) : QByteArray());
            return nullptr;
        }
    }
    // Clears an older error, so that the text read after a failed dlsym belongs to this lookup.
    dlerror();
    void* symbol = dlsym(m_handle, name);
    if (!symbol) {
        const char* why = dlerror();
        report(453, "Can't find DLL entry point " + QByteArray(name) + " in " + file, name,
               why ? QByteArray(why) : QByteArray());
        return nullptr;
    }
    m_symbols.insert(name, symbol);
    return symbol;
}

// Takes over block: the text is copied by its length prefix, so zero bytes inside it survive, and
// only then does KUV_FREE_STRING get the block. Null gives an empty text.
QByteArray KuvSoft::takeText(char* block)
{
    if (!block)
        return QByteArray();
    QByteArray text(block, qsizetype(blockLength(block)));
    if (auto* release = bind<void(char*)>("KUV_FREE_STRING"))
        release(block);
    return text;
}

void KuvSoft::MAKE_WEG_ID(qint16 id, qint16& high, qint16& low)
{
    if (auto* f = bind<void(const int16_t*, int16_t*, int16_t*)>("MAKE_WEG_ID")) {
        // Both start from the caller's values, so an output the library leaves untouched keeps its
        // value.
        int16_t h = high, l = low;
        f(&id, &h, &l);
        high = h;
        low = l;
    }
}

QByteArray KuvSoft::MAKE_ENB_DIAL(const QByteArray& digits)
{
    auto* f = bind<char*(const char*)>("MAKE_ENB_DIAL");
    if (!f)
        return QByteArray();
    TextArg arg(digits);
    return takeText(f(arg.ptr()));
}

QByteArray KuvSoft::CHANGE_TEL_FORMAT(const QByteArray& number, qint16 mode)
{
    auto* f = bind<char*(const char*, const int16_t*)>("CHANGE_TEL_FORMAT");
    if (!f)
        return QByteArray();
    TextArg arg(number);
    return takeText(f(arg.ptr(), &mode));
}

void KuvSoft::FORMONTOP(quintptr window, qint16 keepOnTop)
{
    if (auto* f = bind<void(const uintptr_t*, const int16_t*)>("FORMONTOP")) {
        const uintptr_t w = window;
        f(&w, &keepOnTop);
    }
}

qint32 KuvSoft::SHOW_COLOR(quintptr owner, qint32 colour)
{
    auto* f = bind<int32_t(uintptr_t, const int32_t*)>("SHOW_COLOR");
    return f ? f(owner, &colour) : 0;
}

qint32 KuvSoft::GET_MIXERCOUNT()
{
    auto* f = bind<int32_t()>("GET_MIXERCOUNT");
    // Without the export the count is 0, so a loop over the mixer indexes does not run and adds no
    // further records.
    return f ? f() : 0;
}

QByteArray KuvSoft::GET_MIXERNAME(qint32 index)
{
    auto* f = bind<char*(int32_t)>("GET_MIXERNAME");
    return f ? takeText(f(index)) : QByteArray();
}

qint32 KuvSoft::GET_NUM_WAVE_OUT()
{
    auto* f = bind<int32_t()>("GET_NUM_WAVE_OUT");
    return f ? f() : 0;
}

QByteArray KuvSoft::GET_WAVE_OUT_DEV(qint16 index)
{
    auto* f = bind<char*(const int16_t*)>("GET_WAVE_OUT_DEV");
    return f ? takeText(f(&index)) : QByteArray();
}

qint32 KuvSoft::GET_NUM_WAVE_IN()
{
    auto* f = bind<int32_t()>("GET_NUM_WAVE_IN");
    return f ? f() : 0;
}

QByteArray KuvSoft::GET_WAVE_IN_DEV(qint16 index)
{
    auto* f = bind<char*(const int16_t*)>("GET_WAVE_IN_DEV");
    return f ? takeText(f(&index)) : QByteArray();
}

} // namespace pultora
