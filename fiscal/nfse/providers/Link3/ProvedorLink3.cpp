/*
 * Defines an ABRASF 2.00 provider through its default city definition, signing flags, writer
 * settings and SOAP envelope. The constructor resolves the definition and keeps the service
 * namespace that CriarTransporte later declares in each request. Messages travel as escaped text
 * inside the operation element, and the reply is read back from a nested result element. The SSL
 * object is held by reference, so it must outlive the provider.
 */
#include "fiscal/nfse/providers/Link3/ProvedorLink3.h"

#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/providers/comum/DefinicaoDaCidadeABRASFv2.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/TransporteSoapDaCidade.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;

namespace {

// The constructor calls this twice because the base class is initialised before any member, so the
// resolved definition cannot first be kept in a field.
vx::IniFile definicaoDe(const vx::IniFile &d) { return DefinicaoOuPadrao(d, TVIVoNFSeProviderLink3200::DefinicaoPadrao()); }

} // namespace

TVIVoNFSeProviderLink3200::TVIVoNFSeProviderLink3200(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                                     const vx::IniFile &definicao)
    : TVIVoNFSeProviderABRASFv2(*configuracoes.Geral().Linha(), configuracoes, ssl, definicaoDe(definicao)),
      m_ssl(ssl), m_nsServico(definicaoDe(definicao).value(u"Geral"_s, u"NameSpaceServico"_s))
{
    // The batches and the cancellation are signed by their sections.
    ConfigAssinar.Rps = ConfigAssinar.RpsGerarNFSe = true;
    // The declaration has no Id: its signature references the RPS document.
    ConfigAssinar.IncluirURI = false;
}

// No schema of the 2.00 layout comes with the program: the messages are
// checked by the layout's field rules.
QString TVIVoNFSeProviderLink3200::DefinicaoPadrao()
{
    DefinicaoDaCidadeABRASFv2 d;
    d.Versao = u"2.00"_s;
    d.Servicos = u"EnviarLoteAssincrono,EnviarLoteSincrono,EnviarUnitario,ConsultarRps,CancelarNfse,SubstituirNfse"_s;
    d.GeralExtra = u"NameSpaceServico=http://ws.link3.example/nfse\n"_s;
    d.AssinarRpsSubstituicao = false;
    // The left names are the layout's operations, the right ones the names on the wire.
    // CriarTransporte uses the wire name for both element and action, so a change here alters
    // both.
    d.Operacoes = {{u"RecepcionarSincrono"_s, u"recepcionarLoteRpsSincrono"_s},
                   {u"Recepcionar"_s, u"recepcionarLoteRps"_s},
                   {u"GerarNFSe"_s, u"gerarNfse"_s},
                   {u"ConsultarNFSeRps"_s, u"consultarNfsePorRps"_s},
                   {u"CancelarNFSe"_s, u"cancelarNfse"_s},
                   {u"SubstituirNFSe"_s, u"substituirNfse"_s}};
    return d.Texto();
}

void TVIVoNFSeProviderLink3200::Registrar() { RegistrarMembroABRASFv2<TVIVoNFSeProviderLink3200>(u"TVIVoNFSeProviderLink3200"_s); }

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderLink3200::CriarTransporte()
{
    m_ssl.UseCertificateHTTP = ConfigGeral().UseCertificateHTTP;
    using T = TransporteSoapDaCidade;
    // A local copy is captured so that the lambda does not depend on this provider through its
    // member.
    const QString ns = m_nsServico;
    return std::make_unique<T>(
        m_ssl,
        [ns](const ChamadaNFSe &c) {
            DadosDoFio d;
            const QString e = u"tns:"_s + c.Operacao;
            // With the operation gerarNfse the body is one tns:gerarNfse element and the action is
            // plain gerarNfse, without the prefix.
            d.Mensagem = u"<"_s + e + u'>' + T::ComoTexto(c.Mensagem) + u"</"_s + e + u'>';
            d.Acao = c.Operacao;
            d.NameSpaces = {u"xmlns:tns=\""_s + T::ComoAtributo(ns) + u'"'};
            return d;
        },
        [](const QString &corpo, const ChamadaNFSe &) {
            return T::ConteudoPeloCaminho(corpo, {u"return"_s, u"outputXML"_s});
        });
}

std::unique_ptr<TNFSeWClass> TVIVoNFSeProviderLink3200::CriarEscritor(TNFSe &nfse)
{
    return CriarEscritorDoMembro<TNFSeW_Link3200>(*this, nfse);
}

TNFSeW_Link3200::TNFSeW_Link3200(TVIVoNFSeXProvider &provedor, TNFSe &nfse) : TNFSeW_ABRASFv2(provedor, nfse)
{
    // Virtual calls made while the base constructor runs cannot reach this override, so the
    // settings are applied here.
    TNFSeW_Link3200::Configuracao();
}

void TNFSeW_Link3200::Configuracao()
{
    TNFSeW_ABRASFv2::Configuracao();
    // These assignments must follow the base call, which would otherwise be free to overwrite
    // them.
    NrOcorrValorIss = 1;
    NrOcorrAliquota = 1;
    GerarIDDeclaracao = false;
}

} // namespace vx::nfse
