#include "core/util/OnDemandLibrary.h"

#include "core/util/Error.h"
#include "core/util/OpenSslDoProcesso.h"

namespace vx {

using namespace Qt::StringLiterals;

namespace {

void setName(QLibrary &library, const LibraryName &name)
{
#ifdef Q_OS_WIN
    library.setFileName(QString::fromLatin1(name.windowsName));
#else
    library.setFileNameAndVersion(QString::fromLatin1(name.baseName), name.majorVersion);
#endif
}

QString platformFileName(const LibraryName &name)
{
#if defined(Q_OS_WIN)
    return QString::fromLatin1(name.windowsName);
#elif defined(Q_OS_DARWIN)
    return u"lib%1.%2.dylib"_s.arg(QLatin1StringView(name.baseName)).arg(name.majorVersion);
#else
    return u"lib%1.so.%2"_s.arg(QLatin1StringView(name.baseName)).arg(name.majorVersion);
#endif
}

} // namespace

OnDemandLibrary::OnDemandLibrary(const LibraryName &name) : m_name(name)
{
    if (name.bringsOpenSsl)
        ManterOpenSslAteOFimDoProcesso();
    setName(m_library, name);
    // Each symbol is bound as it is resolved, not on the library's first call
    // to it, like a library the program is linked to.
    m_library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!m_library.load())
        throw Error(failure(name, m_library.errorString()));
}

QString OnDemandLibrary::fileName() const
{
    return platformFileName(m_name);
}

QString OnDemandLibrary::failure(const LibraryName &name, const QString &why)
{
    return u"Não foi possível carregar a biblioteca %1 (%2): %3"_s.arg(QString::fromLatin1(name.label),
                                                                      platformFileName(name), why);
}

QFunctionPointer OnDemandLibrary::address(const char *symbol) const
{
    // resolve() is const in effect (dlsym on the open handle); QLibrary only
    // lacks the qualifier.
    const QFunctionPointer f = const_cast<QLibrary &>(m_library).resolve(symbol);
    if (!f)
        throw Error(failure(m_name, u"a função %1 não foi encontrada."_s.arg(QLatin1StringView(symbol))));
    return f;
}

} // namespace vx
