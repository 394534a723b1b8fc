/*
 * Keeps a city's parameter text as a list of items searched without regard to case, and fills one
 * environment's addresses and texts from an ini section. Setting the text splits it once, and the
 * three queries share one search over the result. Loading the addresses must read Recepcionar
 * first, because it is the default passed for the others. Reading and looking up addresses expand
 * the same macro list, so a name added there is both loaded and found.
 */
#include "fiscal/nfse/core/ParametrosDoProvedor.h"

using namespace Qt::StringLiterals;

namespace vx::nfse {

void TVIVoNFSeXConfigParams::setAsString(const QString &texto)
{
    const QString limpo = texto.trimmed();
    if (limpo == m_texto)
        return;
    m_texto = limpo;
    // The list is rebuilt: a provider that reads a second city must not keep
    // the first one's switches.
    m_itens.clear();
    if (limpo.isEmpty())
        return;
    QString itens = limpo;
    // Colons inside a value are replaced too, while the queries cut at the first equals sign:
    // "A:x:y" is kept as "A=x=y" and gives A the value "x=y".
    itens.replace(u':', u'=');
    for (const QString &item : itens.split(u'|'))
        m_itens.append(item.trimmed());
}

const QString *TVIVoNFSeXConfigParams::item(const QString &param) const
{
    const QString nome = param.trimmed();
    for (const QString &item : m_itens) {
        const qsizetype igual = item.indexOf(u'=');
        const QStringView chave = igual < 0 ? QStringView(item) : QStringView(item).left(igual);
        // The first match wins, so of two items with the same name the later one is not seen.
        if (chave.trimmed().compare(nome, Qt::CaseInsensitive) == 0)
            return &item;
    }
    return nullptr;
}

bool TVIVoNFSeXConfigParams::TemParametro(const QString &param) const { return item(param) != nullptr; }

QString TVIVoNFSeXConfigParams::ValorParametro(const QString &param) const
{
    const QString *achado = item(param);
    if (!achado)
        return {};
    const qsizetype igual = achado->indexOf(u'=');
    return igual < 0 ? QString() : achado->mid(igual + 1);
}

bool TVIVoNFSeXConfigParams::ParamTemValor(const QString &param, const QString &valor) const
{
    return ValorParametro(param).toLower().contains(valor.toLower());
}

void TWebserviceInfo::CarregarURLs(const vx::IniFile &ini, const QString &secao, const QString &prefixo)
{
    Recepcionar = ini.value(secao, prefixo + u"Recepcionar"_s);
// Recepcionar is skipped by address, since it was read above and would otherwise be its own
// default.
#define VX_NFSE_LER_ENDPOINT(nome)                                                                               \
    if (&nome != &Recepcionar)                                                                                 \
        nome = ini.value(secao, prefixo + QStringLiteral(#nome), Recepcionar);
    VX_NFSE_ENDPOINTS(VX_NFSE_LER_ENDPOINT)
#undef VX_NFSE_LER_ENDPOINT
}

void TWebserviceInfo::CarregarTextos(const vx::IniFile &ini, const QString &secao, const QString &prefixo)
{
    LinkURL = ini.value(secao, prefixo + u"LinkURL"_s);
    NameSpace = ini.value(secao, prefixo + u"NameSpace"_s);
    XMLNameSpace = ini.value(secao, prefixo + u"XMLNameSpace"_s);
    SoapAction = ini.value(secao, prefixo + u"SoapAction"_s);
}

QString TWebserviceInfo::Endpoint(QStringView servico) const
{
#define VX_NFSE_ACHAR_ENDPOINT(nome)                                                                             \
    if (servico.compare(QStringLiteral(#nome), Qt::CaseInsensitive) == 0)                                      \
        return nome;
    VX_NFSE_ENDPOINTS(VX_NFSE_ACHAR_ENDPOINT)
#undef VX_NFSE_ACHAR_ENDPOINT
    return {};
}

} // namespace vx::nfse
