#pragma once
// The console's binding of the utility library libkuvsoft.so. The library is
// loaded from an absolute path (never a search path) and each export resolved
// by name at its first call. A missing library or export gives the export's
// failure answer and writes one error record per failed call (or hands the
// failure to a Catch of the caller); nothing throws.
#include "console/core/ErrorRecord.h"
#include <QByteArray>
#include <QHash>
#include <QString>
#include <functional>

namespace pultora {

class KuvSoft {
public:
    using ErrorSink = std::function<void(const ErrorRecord&)>;

    // While a Catch lives, a failed call writes no record of its own: the
    // failure is kept here (the first one), and the calling procedure reports
    // it as its own, under its own name. Catches nest; the innermost takes it.
    class Catch {
    public:
        explicit Catch(KuvSoft& kuvSoft);
        ~Catch();
        Catch(const Catch&) = delete;
        Catch& operator=(const Catch&) = delete;

        bool failed() const { return m_number != 0; }
        int number() const { return m_number; }                        // e.g. 53
        const QByteArray& description() const { return m_description; } // e.g. "File not found: libkuvsoft.so"

    private:
        friend class KuvSoft;
        KuvSoft& m_kuvSoft;
        Catch* m_outer;
        int m_number = 0;
        QByteArray m_description;
    };

    // libraryPath: the library's absolute path, normally
    // libraryPathIn(App_Path).
    KuvSoft(QString libraryPath, ErrorSink sink);
    ~KuvSoft();
    KuvSoft(const KuvSoft&) = delete;
    KuvSoft& operator=(const KuvSoft&) = delete;

    static QString libraryFileName() { return QStringLiteral("libkuvsoft.so"); }
    static QString libraryPathIn(const QString& programFolder);

    // Call reference to two bytes; high and low stay as they were on failure.
    void MAKE_WEG_ID(qint16 id, qint16& high, qint16& low);
    QByteArray MAKE_ENB_DIAL(const QByteArray& digits);
    QByteArray CHANGE_TEL_FORMAT(const QByteArray& number, qint16 mode = 1);
    void FORMONTOP(quintptr window, qint16 keepOnTop);
    qint32 SHOW_COLOR(quintptr owner, qint32 colour);
    qint32 GET_MIXERCOUNT();
    QByteArray GET_MIXERNAME(qint32 index);
    qint32 GET_NUM_WAVE_OUT();
    QByteArray GET_WAVE_OUT_DEV(qint16 index);
    qint32 GET_NUM_WAVE_IN();
    QByteArray GET_WAVE_IN_DEV(qint16 index);

private:
    void* resolve(const char* name);
    template <typename F> F* bind(const char* name) { return reinterpret_cast<F*>(resolve(name)); }
    QByteArray takeText(char* block);
    void report(int number, const QByteArray& description, const char* source, const QByteArray& detail);

    QString m_path;
    ErrorSink m_sink;
    void* m_handle = nullptr;
    QHash<QByteArray, void*> m_symbols;
    Catch* m_catch = nullptr;
};

} // namespace pultora
