/*
 * Parses the semicolon-separated provider table into rows and finds the row that serves a system.
 * Parsing is strict, so one bad line rejects the whole text, and lookups scan the rows in the
 * order of the text.
 */
#include "fiscal/nfse/core/RegistroDeProvedores.h"

#include "core/util/Error.h"
#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"

#include <QStringList>

namespace vx::nfse {

namespace detail {
extern const char *const kProvedores;
}

namespace {
// The order must match TFamiliaDoLeiaute, since the index is cast to the enum and back.
constexpr const char16_t *kFamilias[] = {u"abrasf1", u"abrasf2", u"proprio", u"nacional"};
}

QString FamiliaDoLeiauteToStr(TFamiliaDoLeiaute f) { return QString::fromUtf16(kFamilias[int(f)]); }

RegistroDeProvedores RegistroDeProvedores::DoTexto(const QString &texto)
{
    RegistroDeProvedores r;
    int numero = 0;
    for (const QString &bruta : texto.split(u'\n')) {
        // Blank and comment lines count too, so the number in an error is the line's position in
        // the text.
        ++numero;
        const QString linha = bruta.trimmed();
        if (linha.isEmpty() || linha.startsWith(u'#'))
            continue;
        const QStringList c = linha.split(u';');
        // Always throws, so the code after each check can rely on it; the column accesses below
        // depend on the count of six.
        auto falha = [&](const QString &o_que) {
            throw vx::Error(QStringLiteral("Tabela de provedores da NFS-e, linha %1: %2 (\"%3\").")
                                .arg(numero)
                                .arg(o_que, linha));
        };
        if (c.size() != 6)
            falha(QStringLiteral("são esperadas seis colunas"));
        LinhaDoProvedor l;
        l.Provedor = StrToProvedor(c[0]);
        if (l.Provedor == TnfseProvedor::proNenhum)
            falha(QStringLiteral("sistema desconhecido"));
        // "*" leaves Versao empty, which Procurar matches with every version.
        if (c[1] != u"*") {
            bool ok = false;
            l.Versao = StrToVersaoNFSe(ok, c[1]);
            if (!ok)
                falha(QStringLiteral("versão desconhecida"));
        }
        if (c[2] != u"*" && c[2] != u"0" && c[2] != u"1")
            falha(QStringLiteral("a interface própria é 0, 1 ou *"));
        // "0" and "*" are both stored as false.
        l.SoComAPIPropria = c[2] == u"1";
        l.Classe = c[3];
        if (l.Classe.isEmpty())
            falha(QStringLiteral("falta a classe"));
        bool familia = false;
        for (int i = 0; i < int(std::size(kFamilias)); ++i)
            if (c[4] == QStringView(kFamilias[i])) {
                l.Familia = TFamiliaDoLeiaute(i);
                familia = true;
            }
        if (!familia)
            falha(QStringLiteral("família de leiaute desconhecida"));
        l.ClasseBase = c[5];
        r.m_linhas.push_back(std::move(l));
    }
    return r;
}

const RegistroDeProvedores &RegistroDeProvedores::Padrao()
{
    // Parsed once, on the first call; if that throws, the next call tries again.
    static const RegistroDeProvedores registro = DoTexto(QString::fromUtf8(detail::kProvedores));
    return registro;
}

const LinhaDoProvedor *RegistroDeProvedores::Procurar(TnfseProvedor provedor, TVersaoNFSe versao,
                                                      bool apiPropria) const
{
    // An own-interface row wins whatever `versao` is. Without one, the search falls through to the
    // ordinary rows.
    if (apiPropria)
        for (const LinhaDoProvedor &l : m_linhas)
            if (l.Provedor == provedor && l.SoComAPIPropria)
                return &l;
    // The first match wins, so a version's row must stand before the system's "*" row to be found.
    for (const LinhaDoProvedor &l : m_linhas)
        if (l.Provedor == provedor && !l.SoComAPIPropria && (!l.Versao || *l.Versao == versao))
            return &l;
    return nullptr;
}

// Can be true while Procurar returns null, for instance when a system has only an own-interface
// row and `apiPropria` is false.
bool RegistroDeProvedores::Conhece(TnfseProvedor provedor) const
{
    for (const LinhaDoProvedor &l : m_linhas)
        if (l.Provedor == provedor)
            return true;
    return false;
}

} // namespace vx::nfse
