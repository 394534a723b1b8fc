/*
 * Joins a city's NEAInformatica service to the ABRASF v2 provider: a default definition, the SOAP
 * transport and a writer with its own occurrence counts. The constructor settles the definition
 * and keeps the service namespace from it; CriarTransporte later puts that namespace in each call.
 * One lambda wraps the outgoing message and the other takes the answer out of "outputXML".
 */
#include "fiscal/nfse/providers/NEAInformatica/ProvedorNEAInformatica.h"

#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/LimpezaDoRetorno.h"
#include "fiscal/nfse/providers/comum/DefinicaoDaCidadeABRASFv2.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/TransporteSoapDaCidade.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;

namespace {

// The base class and m_nsServico both start from this result, so the namespace comes from the same
// definition as the rest.
vx::IniFile definicaoDe(const vx::IniFile &d) { return DefinicaoOuPadrao(d, TVIVoNFSeProviderNEAInformatica200::DefinicaoPadrao()); }

} // namespace

TVIVoNFSeProviderNEAInformatica200::TVIVoNFSeProviderNEAInformatica200(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao)
    : TVIVoNFSeProviderABRASFv2(*configuracoes.Geral().Linha(), configuracoes, ssl, definicaoDe(definicao)),
      m_ssl(ssl), m_nsServico(definicaoDe(definicao).value(u"Geral"_s, u"NameSpaceServico"_s))
{
    ConfigGeral().QuebradeLinha = u"|"_s;
    ConfigAssinar.Rps = ConfigAssinar.RpsGerarNFSe = true;
}

QString TVIVoNFSeProviderNEAInformatica200::DefinicaoPadrao()
{
    DefinicaoDaCidadeABRASFv2 d;
    d.Versao = u"2.00"_s;
    d.Servicos = u"EnviarLoteAssincrono,EnviarLoteSincrono,EnviarUnitario,ConsultarRps,CancelarNfse,SubstituirNfse"_s;
    // The constructor reads this key back from "Geral"; the two spellings must stay equal. The
    // closing line break ends the ini line.
    d.GeralExtra = u"NameSpaceServico=http://nfse.abrasf.org.br\n"_s;
    d.AssinarRpsSubstituicao = false;
    return d.Texto();
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderNEAInformatica200::CriarTransporte()
{
    m_ssl.UseCertificateHTTP = ConfigGeral().UseCertificateHTTP;
    using T = TransporteSoapDaCidade;
    // A local copy, so that the lambda does not depend on the provider's lifetime.
    const QString ns = m_nsServico;
    return std::make_unique<T>(
        m_ssl,
        [ns](const ChamadaNFSe &c) {
            // The parameter is named after the message's own root.
            static const QHash<QString, QString> parametros = {
                {u"RecepcionarLoteRps"_s, u"EnviarLoteRpsEnvio"_s},
                {u"RecepcionarLoteRpsSincrono"_s, u"EnviarLoteRpsSincronoEnvio"_s},
                {u"GerarNfse"_s, u"GerarNfseEnvio"_s},
                {u"ConsultarNfsePorRps"_s, u"ConsultarNfsePorRpsEnvio"_s},
                {u"CancelarNfse"_s, u"CancelarNfseEnvio"_s},
                {u"SubstituirNfse"_s, u"SubstituirNfseEnvio"_s}};
            DadosDoFio d;
            // "RecepcionarLoteRps" gives "EnviarLoteRpsEnvio", which only the table knows; an
            // operation outside it gets its own name plus "Envio".
            const QString e = u"nfse:"_s + c.Operacao, p = parametros.value(c.Operacao, c.Operacao + u"Envio"_s);
            d.Mensagem = u"<"_s + e + u"><"_s + p + u'>' + EmbalarMensagem(TPortador::CDATA, c.Mensagem) + u"</"_s + p
                         + u"></"_s + e + u'>';
            // The prefix declared here must be the one used in the operation's element above.
            d.NameSpaces = {u"xmlns:nfse=\""_s + T::ComoAtributo(ns) + u'"'};
            return d;
        },
        [](const QString &corpo, const ChamadaNFSe &) { return T::ConteudoPeloCaminho(corpo, {u"outputXML"_s}); });
}

void TVIVoNFSeProviderNEAInformatica200::Registrar() { RegistrarMembroABRASFv2<TVIVoNFSeProviderNEAInformatica200>(u"TVIVoNFSeProviderNEAInformatica200"_s); }

std::unique_ptr<TNFSeWClass> TVIVoNFSeProviderNEAInformatica200::CriarEscritor(TNFSe &nfse)
{
    return CriarEscritorDoMembro<TNFSeW_NEAInformatica200>(*this, nfse);
}

TNFSeW_NEAInformatica200::TNFSeW_NEAInformatica200(TVIVoNFSeXProvider &provedor, TNFSe &nfse) : TNFSeW_ABRASFv2(provedor, nfse)
{
    // The base constructor cannot reach this override, so it is run again here.
    TNFSeW_NEAInformatica200::Configuracao();
}

void TNFSeW_NEAInformatica200::Configuracao()
{
    TNFSeW_ABRASFv2::Configuracao();
    // Set after the base's configuration, which could otherwise replace these counts.
    NrOcorrValorPis = NrOcorrValorCofins = NrOcorrValorInss = NrOcorrValorIr = NrOcorrValorCsll = NrOcorrValorIss = 1;
}

} // namespace vx::nfse
