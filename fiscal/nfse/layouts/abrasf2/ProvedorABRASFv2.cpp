#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

#include "core/util/TextFold.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ArquivosNFSe.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/LeitorABRASFv2.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;

std::unique_ptr<TNFSeWClass> TVIVoNFSeProviderABRASFv2::CriarEscritor(TNFSe &nfse)
{
    auto w = std::make_unique<TNFSeW_ABRASFv2>(*this, nfse);
    ConfigurarEscritor(*w);
    return w;
}

std::unique_ptr<TNFSeRClass> TVIVoNFSeProviderABRASFv2::CriarLeitor(TNFSe &nfse)
{
    auto r = std::make_unique<TNFSeR_ABRASFv2>(*this, nfse);
    ConfigurarLeitor(*r);
    return r;
}

QString TVIVoNFSeProviderABRASFv2::AssinarRps(const QString &xml) const
{
    return AssinarXml(xml, u"Rps"_s, u"InfDeclaracaoPrestacaoServico"_s);
}

QString TVIVoNFSeProviderABRASFv2::GerarLoteRps(const QString &numeroLote, const QStringList &rps) const
{
    TConfiguracoesNFSe &c = const_cast<TVIVoNFSeProviderABRASFv2 *>(this)->Configuracoes();
    const TEmitenteConfNFSe &e = c.Geral().Emitente;
    QString alerta;
    const QString cpfCnpj = u"<CpfCnpj>"_s + GetCpfCnpj(e.CNPJ, {}, &alerta) + u"</CpfCnpj>"_s;
    if (!alerta.isEmpty())
        throw EVIVoNFSeException(alerta);
    const QString im = GetInscMunic(e.InscMun, {});
    const QString prestador =
        c.Geral().Versao != TVersaoNFSe::ve204 ? cpfCnpj + im : u"<Prestador>"_s + cpfCnpj + im + u"</Prestador>"_s;
    const QString &id = ConfigGeral().Identificador;
    const QString idAttr = id.isEmpty() ? QString() : u" "_s + id + u"=\"Lote_"_s + vx::dfe::EscaparSinaisXml(numeroLote) + u'"';
    QString lista;
    for (const QString &r : rps)
        lista += RemoverDeclaracaoXml(r);
    return u"<EnviarLoteRpsEnvio xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><LoteRps"_s + idAttr + u" versao=\""_s
           + ConfigWebServices.VersaoDados + u"\"><NumeroLote>"_s + vx::TextFold::digitsOnly(numeroLote)
           + u"</NumeroLote>"_s + prestador + u"<QuantidadeRps>"_s + QString::number(rps.size())
           + u"</QuantidadeRps><ListaRps>"_s + lista + u"</ListaRps></LoteRps></EnviarLoteRpsEnvio>"_s;
}

} // namespace vx::nfse
