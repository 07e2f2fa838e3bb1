#pragma once
// The real libkuvsoft.so from the program folder, opened with dlopen, and the
// helpers a C caller needs: counted arguments and results taken and freed.
#include <QByteArray>
#include <cstdint>
#include <gtest/gtest.h>

class KuvLibrary {
public:
    static KuvLibrary& instance();

    void* symbol(const char* name) const;
    template <typename F> F* fn(const char* name) const { return reinterpret_cast<F*>(symbol(name)); }

    // A counted block made by the library itself; freed by the caller.
    char* alloc(const QByteArray& bytes) const;
    void release(char* block) const;
    // The result's bytes (by its length prefix), then the block freed.
    QByteArray take(char* block) const;

private:
    KuvLibrary();
    void* m_handle = nullptr;
};

// A counted argument that frees itself.
class Counted {
public:
    explicit Counted(const QByteArray& bytes) : m_p(KuvLibrary::instance().alloc(bytes)) {}
    ~Counted() { KuvLibrary::instance().release(m_p); }
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;
    char* get() const { return m_p; }

private:
    char* m_p;
};

#define KUV(name, type) auto* name = KuvLibrary::instance().fn<type>(#name); ASSERT_NE(name, nullptr)
