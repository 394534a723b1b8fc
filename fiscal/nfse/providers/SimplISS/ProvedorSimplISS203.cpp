#include "fiscal/nfse/providers/SimplISS/ProvedorSimplISS203.h"

#include "fiscal/dfe/TextoXml.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/providers/SimplISS/RegimesSimplISS.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;

void TVIVoNFSeProviderSimplISS203::Registrar()
{
    FabricaDeProvedores::Registrar(u"TVIVoNFSeProviderSimplISS203"_s,
                                   [](TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &s, const vx::IniFile &d) {
                                       return std::make_unique<TVIVoNFSeProviderSimplISS203>(*c.Geral().Linha(), c, s, d);
                                   });
}

QString TVIVoNFSeProviderSimplISS203::RegimeEspecialTributacaoToStr(TnfseRegimeEspecialTributacao t) const
{
    return simpliss::RegimeParaCodigo(t);
}

TnfseRegimeEspecialTributacao TVIVoNFSeProviderSimplISS203::StrToRegimeEspecialTributacao(bool &ok,
                                                                                       QStringView s) const
{
    return simpliss::CodigoParaRegime(ok, s);
}

QString TVIVoNFSeProviderSimplISS203::RegimeEspecialTributacaoDescricao(TnfseRegimeEspecialTributacao t) const
{
    return simpliss::DescricaoDoRegime(t);
}

void TVIVoNFSeProviderSimplISS203::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    TVIVoNFSeProviderABRASFv2::TratarRetornoCancelaNFSe(r);
    // Only the system's own date confirms: a "DataHora" alone does not.
    r.RetCancelamento.Sucesso.clear();
    r.RetCancelamento.DataHora = QDateTime();
    r.SucessoCanc = false;
    r.DescSituacao.clear();
    if (!r.Erros.isEmpty() || r.ArquivoRetorno.trimmed().isEmpty())
        return;
    try {
        vx::dfe::TVIVoXmlDocument doc;
        const vx::dfe::TVIVoXmlNode &raiz = RaizDoDocumento(doc, r.ArquivoRetorno);
        const vx::dfe::TVIVoXmlNode *canc = vx::dfe::FindInTreeAnyNs(&raiz, u"NfseCancelamento"_s);
        const vx::dfe::TVIVoXmlNode *conf = canc ? canc->Childrens().FindAnyNs(u"Confirmacao"_s) : nullptr;
        const QString data = TextoDoFilho(conf, u"DataHoraCancelamento"_s);
        if (data.isEmpty())
            return;
        r.RetCancelamento.DataHora = vx::dfe::StringToDateTimeFiscal(data);
        r.SucessoCanc = r.RetCancelamento.DataHora.isValid();
        if (r.SucessoCanc) {
            r.RetCancelamento.Sucesso = u"S"_s;
            r.DescSituacao = u"Nota Cancelada"_s;
        }
    } catch (const std::exception &e) {
        r.Erro(u"X999"_s, u"Erro de Conexão: "_s + vx::dfe::MensagemDaExcecao(e));
    }
}

} // namespace vx::nfse
