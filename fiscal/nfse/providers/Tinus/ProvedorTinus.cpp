#include "fiscal/nfse/providers/Tinus/ProvedorTinus.h"

#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/MembrosABRASF.h"
#include "fiscal/nfse/providers/comum/ReformaTributaria.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"

#include <QRegularExpression>

namespace vx::nfse {

using namespace Qt::StringLiterals;

TVIVoNFSeProviderTinus::TVIVoNFSeProviderTinus(const LinhaDoProvedor &linha, TConfiguracoesNFSe &configuracoes,
                                               vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao)
    : TVIVoNFSeProviderABRASFv1(linha, configuracoes, ssl, definicao)
{
    // The row names the messages' namespace by the production root; the
    // homologation service takes its own, written before anything is signed.
    const MembroABRASF *m = Membro();
    if (!m || configuracoes.WebServices().Ambiente == vx::dfe::TVIVoTipoAmbiente::taProducao
        || m->RaizNamespaceProducao == m->RaizNamespaceHomologacao)
        return;
    for (TDocElement &d : ConfigMsgDados.Mensagens)
        if (d.xmlns == m->RaizNamespaceProducao)
            d.xmlns = m->RaizNamespaceHomologacao;
}

void TVIVoNFSeProviderTinus::Registrar()
{
    RegistrarClasseDaLinha<TVIVoNFSeProviderTinus>(u"TVIVoNFSeProviderTinus"_s);
}

void TVIVoNFSeProviderTinus102::Registrar()
{
    RegistrarClasseDaLinha<TVIVoNFSeProviderTinus102>(u"TVIVoNFSeProviderTinus102"_s);
}

std::unique_ptr<TNFSeWClass> TVIVoNFSeProviderTinus::CriarEscritor(TNFSe &nfse)
{
    auto w = std::make_unique<TNFSeW_Tinus>(*this, nfse);
    ConfigurarEscritor(*w);
    if (Membro())
        w->AplicarDeltas(Membro()->Escritor);
    return w;
}

QString TVIVoNFSeProviderTinus::RaizComoArg(const QString &pedido)
{
    QString t = pedido;
    static const QRegularExpression abre(u"^(\\s*(?:<\\?[^>]*\\?>\\s*)?<)((?:[\\w.-]+:)?)([\\w.-]+)(?=[\\s/>])"_s);
    const QRegularExpressionMatch m = abre.match(t);
    if (!m.hasMatch())
        return t;
    const QString fecha = u"</"_s + m.captured(2) + m.captured(3) + u'>';
    const qsizetype fim = t.lastIndexOf(fecha);
    if (fim >= 0)
        t.replace(fim, fecha.size(), u"</"_s + m.captured(2) + u"Arg>"_s);
    t.replace(m.capturedStart(3), m.capturedLength(3), u"Arg"_s);
    return t;
}

void TVIVoNFSeProviderTinus::ValidarSchema(TNFSeWebserviceResponse &r, const QString &mensagem)
{
    // The validation sees the request as it was built and signed.
    TVIVoNFSeProviderABRASFv1::ValidarSchema(r, mensagem);
    if (!r.Erros.isEmpty() || !Membro())
        return;
    static const QStringList renomeadas = {u"Recepcionar"_s,      u"ConsultarSituacao"_s, u"ConsultarLote"_s,
                                           u"ConsultarNFSeRps"_s, u"ConsultarNFSe"_s,     u"CancelarNFSe"_s};
    if (Configuracoes().Geral().Versao == TVersaoNFSe::ve100 && renomeadas.contains(mensagem))
        r.ArquivoEnvio = RaizComoArg(r.ArquivoEnvio);
}

TNFSeW_Tinus::TNFSeW_Tinus(TVIVoNFSeXProvider &provedor, TNFSe &nfse) : TNFSeW_ABRASFv1(provedor, nfse)
{
    TNFSeW_Tinus::Configuracao();
}

void TNFSeW_Tinus::Configuracao()
{
    TNFSeW_ABRASFv1::Configuracao();
    DivAliq100 = !Provider().ConfigGeral().Params.TemParametro(u"NaoDividir100"_s);
    NrOcorrValorIss = 1;
}

bool TNFSeW_Tinus::GerarXml()
{
    if (NFSe.OptanteSimplesNacional == TnfseSimNao::snSim) {
        NrOcorrAliquota = 1;
        NrOcorrValorIss = -1;
    }
    return TNFSeW_ABRASFv1::GerarXml();
}

void TVIVoNFSeProviderTinus203::Registrar()
{
    RegistrarClasseDaLinha<TVIVoNFSeProviderTinus203>(u"TVIVoNFSeProviderTinus203"_s);
}

std::unique_ptr<TNFSeW_ABRASFv2> TVIVoNFSeProviderTinus203::NovoEscritor(TNFSe &nfse)
{
    return std::make_unique<TNFSeW_Tinus203>(*this, nfse);
}

bool TNFSeW_Tinus203::TemReforma(const TNFSe &nfse) { return TemDadosDaReforma(nfse.IBSCBS); }

bool TNFSeW_Tinus203::GerarXml()
{
    const bool ok = TNFSeW_ABRASFv2::GerarXml();
    using vx::dfe::TVIVoXmlNode;
    TVIVoXmlNode *rps = Document().Root();
    TVIVoXmlNode *inf = rps ? rps->Childrens().FindAnyNs(u"InfDeclaracaoPrestacaoServico"_s) : nullptr;
    TVIVoXmlNode *servico = inf ? inf->Childrens().FindAnyNs(u"Servico"_s) : nullptr;
    if (servico && TemReforma(NFSe))
        servico->AppendChild(GerarXMLIBSCBSDPS(NFSe.IBSCBS));
    return ok;
}

} // namespace vx::nfse
