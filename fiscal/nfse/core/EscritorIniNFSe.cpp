// The INI form of a service invoice, as the writer base writes it.
#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"
#include "fiscal/nfse/core/CamposDoIni_p.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/EscritorNFSe.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;

QString TNFSeWClass::IniNumero(const Decimal &v) { return v.toPlainString().replace(u'.', u','); }

QString TNFSeWClass::IniData(const QDateTime &v)
{
    return v.isValid() ? v.toString(u"dd/MM/yyyy"_s) : QString();
}

QString TNFSeWClass::IniDataHora(const QDateTime &v)
{
    return v.isValid() ? v.toString(u"dd/MM/yyyy hh:mm:ss"_s) : QString();
}

QString TNFSeWClass::SecaoDaLista(const QString &prefixo, qsizetype posicao, int largura)
{
    const qsizetype maximo = detail::MaximoDaLista(largura);
    if (posicao > maximo)
        throw EVIVoNFSeException(
            u"A lista \"%1\" da nota tem mais entradas do que o formulário INI comporta (no máximo %2)."_s.arg(
                prefixo, QString::number(maximo)));
    return detail::NomeNumerado(prefixo, posicao, largura);
}

QString TNFSeWClass::TextoDoIni(const vx::IniFile &ini)
{
    QString out;
    for (const QString &secao : ini.sections()) {
        const QStringList chaves = ini.keys(secao);
        if (chaves.isEmpty())
            continue;
        out += u'[' + secao + u"]\r\n"_s;
        for (const QString &chave : chaves)
            out += chave + u'=' + ini.value(secao, chave) + u"\r\n"_s;
    }
    return out;
}

QString TNFSeWClass::GerarIni()
{
    // Every list, the IBS/CBS ones included, is checked before anything is
    // written, so a note that does not fit fails whole instead of leaving
    // half a form.
    const TNFSe &n = NFSe;
    detail::CaberNoIni(detail::FormaDaNota(), n);
    detail::CaberNoIni(detail::FormaDoIBSCBS(), n.IBSCBS);
    detail::CaberNoIni(detail::FormaDosValoresIBSCBS(), n.IBSCBS.valores);

    vx::IniFile ini;
    detail::EscreverForma(ini, detail::FormaDaNota(), n, m_provedor, LSecao);
    // The IBS/CBS group follows the payment block but does not depend on it:
    // a declaration without instalments keeps its tax-reform data in the form.
    if (TemGrupoIBSCBSDPS(n.IBSCBS))
        GerarINIIBSCBS(ini, n.IBSCBS);
    return TextoDoIni(ini);
}

void TNFSeWClass::GerarINIIBSCBS(vx::IniFile &ini, const TIBSCBSDPS &g)
{
    detail::EscreverForma(ini, detail::FormaDoIBSCBS(), g, m_provedor, LSecao);
    GerarINIIBSCBSValores(ini, g.valores);
}

void TNFSeWClass::GerarINIIBSCBSValores(vx::IniFile &ini, const Tvalorestrib &v)
{
    detail::EscreverForma(ini, detail::FormaDosValoresIBSCBS(), v, m_provedor, LSecao);
}

void TNFSeWClass::GerarINIIBSCBSNFSe(vx::IniFile &ini, const TIBSCBSNfse &g)
{
    detail::EscreverForma(ini, detail::FormaDoIBSCBSDaNFSe(), g, m_provedor, LSecao);
}

} // namespace vx::nfse
