#pragma once

#include <QLibrary>
#include <QString>

#include <type_traits>

namespace vx {

// The name a shared library goes by: `label` for the user ("libcurl"), the
// base name and major version QLibrary turns into the file of this platform
// ("curl", 4: libcurl.so.4 on Linux), and the DLL's name on Windows.
struct LibraryName
{
    const char *label;
    const char *baseName;
    int majorVersion;
    const char *windowsName;
    // It loads OpenSSL itself (libpq, libcurl, xmlsec…): OpenSSL is started
    // as the program starts it before the library is opened.
    bool bringsOpenSsl = false;
};

// A C library that only some features need, opened when one of them is first
// used instead of by the dynamic linker at the program's start. Opening it
// throws Error, naming the library, when it cannot be found or loaded, so that
// the feature fails with a message and the rest of the program goes on.
//
// It is never unloaded: libraries such as libcurl and OpenSSL keep threads and
// exit handlers of their own, and an object made from one may outlive its
// last user.
class OnDemandLibrary
{
public:
    explicit OnDemandLibrary(const LibraryName &name);
    OnDemandLibrary(const OnDemandLibrary &) = delete;
    OnDemandLibrary &operator=(const OnDemandLibrary &) = delete;

    // The function `symbol` into `slot` (a pointer of the function's own type,
    // `decltype(&curl_easy_init)`); throws Error when the library lacks it.
    template <typename F>
    void resolve(F &slot, const char *symbol) const
    {
        static_assert(std::is_pointer_v<F> && std::is_function_v<std::remove_pointer_t<F>>);
        slot = reinterpret_cast<F>(address(symbol));
    }

    // The file as this platform names it ("libcurl.so.4").
    QString fileName() const;

    // "Não foi possível carregar a biblioteca <label> (<file>): <why>".
    static QString failure(const LibraryName &name, const QString &why);

private:
    QFunctionPointer address(const char *symbol) const;

    LibraryName m_name;
    QLibrary m_library;
};

// A library's typed table of the functions the program calls, built the first
// time it is asked for: `Table` has a constructor taking the opened library,
// in which it resolves each of its members. The first caller
// builds it under the compiler's guard of a function's static (other threads
// wait), and a failed build is tried again by the next caller, so a library
// installed while the program runs is found.
template <typename Table>
const Table &onDemand(const LibraryName &name)
{
    struct Loaded
    {
        explicit Loaded(const LibraryName &n) : library(n), table(library) {}
        OnDemandLibrary library;
        Table table;
    };
    // Kept to the process's end, never destroyed: a worker still in a call
    // at exit reads the table after the statics are gone.
    static const Loaded &loaded = *new Loaded(name);
    return loaded.table;
}

} // namespace vx

// A table lists its functions once, as an X-macro of their C names
// (`#define VX_LIBPQ_FUNCTIONS(X) X(PQexec) X(PQclear) …`), and gets from
// the list its members, each of its function's own type and name…
#define VX_ON_DEMAND_FUNCTION(function) decltype(&::function) function;
// …and, in its constructor, whose library is named `library`, their
// resolution.
#define VX_ON_DEMAND_RESOLVE(function) library.resolve(function, #function);
