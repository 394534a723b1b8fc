/*
 * Sends ABRASF 2.0x service notes to SiapSistemas by reshaping what the shared ABRASF provider
 * produces into the element names this system expects. The message methods build or rename the
 * request, then the transport wraps it in the operation's element with the header and finds the
 * matching reply element. One operation table drives both ends of that exchange, so a request and
 * its reply stay paired. The namespace and every action derive from the city's alias, which must
 * be configured before a transport can be created. The writer adjusts only a few layout settings.
 */
#include "fiscal/nfse/providers/SiapSistemas/ProvedorSiapSistemas.h"

#include "core/util/TextFold.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ArquivosNFSe.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/providers/comum/DefinicaoDaCidadeABRASFv2.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"
#include "fiscal/nfse/providers/comum/TransporteSoapDaCidade.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;

namespace {

// Each operation's body element, action and reply element.
struct OperacaoSiap
{
    QString elemento, acao, resposta;
};

// Looks the operation up by its ABRASF name and raises when it has no row, so an unsupported call
// stops here instead of going out with an empty element or action. The table is static and built
// once, on first use.
OperacaoSiap operacaoSiap(const QString &operacao)
{
    static const QHash<QString, OperacaoSiap> tabela{
        {u"RecepcionarLoteRps"_s,
         {u"nfse:RecepcionarLoteRps.Execute"_s, u"ARECEPCIONARLOTERPS.Execute"_s, u"Enviarloterpsresposta"_s}},
        {u"RecepcionarLoteRpsSincrono"_s,
         {u"nfse:RecepcionarLoteRpsSincrono.Execute"_s, u"ARECEPCIONARLOTERPSSINCRONO.Execute"_s,
          u"Enviarloterpssincronoresposta"_s}},
        {u"GerarNfse"_s, {u"nfse:GerarNfse.Execute"_s, u"AGERARNFSE.Execute"_s, u"Gerarnfseresposta"_s}},
        {u"ConsultarLoteRps"_s,
         {u"nfse:ConsultarLoteRps.Execute"_s, u"ACONSULTARLOTERPS.Execute"_s, u"Consultarloterpsresposta"_s}},
        {u"CancelarNfse"_s, {u"nfse:CancelarNfse.Execute"_s, u"ACANCELARNFSE.Execute"_s, u"Cancelarnfseresposta"_s}},
    };
    const auto it = tabela.constFind(operacao);
    if (it == tabela.cend())
        throw EVIVoNFSeException(u"O sistema SiapSistemas não oferece a operação %1."_s.arg(operacao));
    return *it;
}

// Written as a finished fragment with its own namespace declaration, since the transport puts it
// ahead of the message inside the operation's element.
const QString kCabecalho = u"<nfse:Cabecalho xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><Versao>1.0</Versao>"
                           u"<versaoDados>2.03</versaoDados></nfse:Cabecalho>"_s;

} // namespace

// The settings in the body are changed after the base constructor has run, so they win over what
// the definition loaded. The city's line is dereferenced at once and must already be set in the
// configuration.
TVIVoNFSeProviderSiapSistemas203::TVIVoNFSeProviderSiapSistemas203(TConfiguracoesNFSe &configuracoes,
                                                                   vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao)
    : TVIVoNFSeProviderABRASFv2(*configuracoes.Geral().Linha(), configuracoes, ssl,
                                DefinicaoOuPadrao(definicao, DefinicaoPadrao())),
      m_ssl(ssl)
{
    // No version attribute on the batch: its version is an element.
    ConfigWebServices.AtribVerLote.clear();
    ConfigAssinar.IncluirURI = false;
}

QString TVIVoNFSeProviderSiapSistemas203::DefinicaoPadrao()
{
    DefinicaoDaCidadeABRASFv2 d;
    // The messages keep the layout's 2.00 texts; only the fixed header says 2.03.
    d.Versao = u"2.00"_s;
    d.Cabecalho = kCabecalho;
    // These five services correspond to the five rows of operacaoSiap; a service added here needs
    // a row there too, or its call raises.
    d.Servicos = u"EnviarLoteAssincrono,EnviarLoteSincrono,EnviarUnitario,ConsultarLote,CancelarNfse"_s;
    d.ConsultaDeLote = true;
    d.AssinarLote = false;
    d.AssinarRpsSubstituicao = false;
    d.Secoes = {u"Recepcionar"_s, u"RecepcionarSincrono"_s, u"GerarNFSe"_s, u"ConsultarLote"_s, u"CancelarNFSe"_s};
    return d.Texto();
}

void TVIVoNFSeProviderSiapSistemas203::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderSiapSistemas203>(u"TVIVoNFSeProviderSiapSistemas203"_s);
}

QString TVIVoNFSeProviderSiapSistemas203::AliasCidade() const
{
    // A value made only of spaces counts as missing, because it is trimmed before the test.
    const QString alias = ConfigGeral().Params.ValorParametro(u"AliasCidade"_s).trimmed();
    if (alias.isEmpty())
        throw EVIVoNFSeException(u"Não informado o parâmetro AliasCidade da cidade na tabela de cidades da NFS-e: "
                                 u"o namespace e as ações do SiapSistemas são formados por ele."_s);
    return alias;
}

// The alias goes through ComoAtributo because it lands between the quotes of an attribute.
QString TVIVoNFSeProviderSiapSistemas203::NamespaceDoAlias(const QString &alias)
{
    return u"xmlns:nfse=\""_s + TransporteSoapDaCidade::ComoAtributo(alias) + u"RPS\""_s;
}

// Gives only the common start of an action; the transport appends the operation's own part. With
// alias "abc", cancelling goes out as "abcRPSaction/ACANCELARNFSE.Execute".
QString TVIVoNFSeProviderSiapSistemas203::SoapActionDoAlias(const QString &alias) { return alias + u"RPSaction/"_s; }

// Unit sending just wraps the RPS, while the three batch modes build the LoteRps element with the
// issuer's data around the list.
void TVIVoNFSeProviderSiapSistemas203::GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &params)
{
    const bool sincrono = r.ModoEnvio == TmodoEnvio::meLoteSincrono;
    // The test mode travels as a batch too, and since it is not synchronous it takes the
    // asynchronous root element below.
    const bool emLote = sincrono || r.ModoEnvio == TmodoEnvio::meLoteAssincrono || r.ModoEnvio == TmodoEnvio::meTeste;
    if (!emLote) {
        r.ArquivoEnvio = u"<nfse:Gerarnfseenvio>"_s + params.Xml + u"</nfse:Gerarnfseenvio>"_s;
        return;
    }
    const TEmitenteConfNFSe &e = Configuracoes().Geral().Emitente;
    QString alerta;
    const QString &p2 = params.Prefixo2;
    // A document that raises an alert ends the method with X113 before ArquivoEnvio is filled, so
    // no half-built batch is left behind.
    const QString documento = GetCpfCnpj(e.CNPJ, p2, &alerta);
    if (!alerta.isEmpty()) {
        r.Erro(u"X113"_s, alerta);
        return;
    }
    const QString raiz = sincrono ? u"nfse:Enviarloterpssincronoenvio"_s : u"nfse:Enviarloterpsenvio"_s;
    // The same digits serve NumeroLote and Id: "A-15" gives 15 in the first and "Lote_15" in the
    // second.
    const QString numero = vx::TextFold::digitsOnly(r.NumeroLote);
    const auto el = [&p2](const QString &nome, const QString &conteudo) {
        return u"<"_s + p2 + nome + u'>' + conteudo + u"</"_s + p2 + nome + u'>';
    };
    r.ArquivoEnvio = u"<"_s + raiz + u"><"_s + params.Prefixo + u"LoteRps"_s + params.NameSpace2 + u'>'
                     + el(u"NumeroLote"_s, numero) + el(u"Cnpj"_s, documento) + GetInscMunic(e.InscMun, p2)
                     + el(u"QuantidadeRps"_s, QString::number(NotasOuFalha().Count())) + el(u"ListaRps"_s, params.Xml)
                     + el(u"Id"_s, u"Lote_"_s + numero) + el(u"Versao"_s, ConfigWebServices.VersaoDados) + u"</"_s
                     + params.Prefixo + u"LoteRps></"_s + raiz + u'>';
}

// Lets the layout build the query, then renames only its outer element. If the layout already
// reported an error there may be no text to rename, so it stops first.
void TVIVoNFSeProviderSiapSistemas203::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r)
{
    TVIVoNFSeProviderABRASFv2::PrepararConsultaLoteRps(r);
    if (!r.Erros.isEmpty())
        return;
    // The city's element name for the batch query.
    QString &t = r.ArquivoEnvio;
    const qsizetype abre = t.indexOf(u"<ConsultarLoteRpsEnvio"_s), fecha = t.lastIndexOf(u"</ConsultarLoteRpsEnvio>"_s);
    if (abre < 0 || fecha < 0) {
        r.Erro(u"X999"_s, u"Consulta de lote sem o elemento ConsultarLoteRpsEnvio."_s);
        return;
    }
    // The closing tag is replaced first: the new opening tag is 5 characters longer and would
    // shift the position held in fecha. The counts 24 and 22 are the lengths of the two searched
    // texts, so text and count must change together. The opening match leaves out the ">", which
    // keeps any attributes in place.
    t.replace(fecha, 24, u"</nfse:Consultarloterpsenvio>"_s);
    t.replace(abre, 22, u"<nfse:Consultarloterpsenvio"_s);
}

void TVIVoNFSeProviderSiapSistemas203::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    TVIVoNFSeProviderABRASFv2::PrepararCancelaNFSe(r);
    if (!r.Erros.isEmpty())
        return;
    // The city's element name for the request; the signed Pedido stays as it is.
    QString &t = r.ArquivoEnvio;
    const qsizetype abre = t.indexOf(u"<CancelarNfseEnvio"_s), fecha = t.lastIndexOf(u"</CancelarNfseEnvio>"_s);
    if (abre < 0 || fecha < 0) {
        r.Erro(u"X999"_s, u"Pedido de cancelamento sem o elemento CancelarNfseEnvio."_s);
        return;
    }
    // Closing tag first again, so that fecha still points at it; 20 and 18 are the lengths of the
    // searched tags.
    t.replace(fecha, 20, u"</nfse:Cancelarnfseenvio>"_s);
    t.replace(abre, 18, u"<nfse:Cancelarnfseenvio"_s);
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderSiapSistemas203::CriarTransporte()
{
    m_ssl.UseCertificateHTTP = ConfigGeral().UseCertificateHTTP;
    // Checked before anything is built: without the alias there is no namespace.
    const QString alias = AliasCidade();
    using T = TransporteSoapDaCidade;
    // The alias is captured by value because both functions outlive this call. The first builds
    // the request; XML declarations are stripped because one is not allowed inside another
    // element.
    return std::make_unique<T>(
        m_ssl,
        [alias](const ChamadaNFSe &c) {
            const OperacaoSiap o = operacaoSiap(c.Operacao);
            DadosDoFio d;
            d.Mensagem = u"<"_s + o.elemento + u'>' + RemoverDeclaracaoXml(c.Cabecalho).trimmed()
                         + RemoverDeclaracaoXml(c.Mensagem).trimmed() + u"</"_s + o.elemento + u'>';
            d.Acao = SoapActionDoAlias(alias) + o.acao;
            d.NameSpaces = {NamespaceDoAlias(alias)};
            return d;
        },
        [](const QString &corpo, const ChamadaNFSe &c) {
            const QString resposta = operacaoSiap(c.Operacao).resposta;
            vx::dfe::TVIVoXmlDocument doc;
            // The added root makes the reply body parse as one document even if it holds several
            // elements. The node lives in doc, so its XML is returned as text before doc goes out
            // of scope.
            doc.LoadFromXml(u"<corpo>"_s + corpo + u"</corpo>"_s);
            const vx::dfe::TVIVoXmlNode *n = vx::dfe::FindInTreeAnyNs(doc.Root(), resposta);
            if (!n)
                throw EVIVoNFSeException(u"Resposta sem o elemento %1."_s.arg(resposta));
            return n->OuterXml();
        });
}

std::unique_ptr<TNFSeWClass> TVIVoNFSeProviderSiapSistemas203::CriarEscritor(TNFSe &nfse)
{
    return CriarEscritorDoMembro<TNFSeW_SiapSistemas203>(*this, nfse);
}

TNFSeW_SiapSistemas203::TNFSeW_SiapSistemas203(TVIVoNFSeXProvider &provedor, TNFSe &nfse)
    : TNFSeW_ABRASFv2(provedor, nfse)
{
    // A base constructor cannot reach this class's override, so the settings are applied again
    // here, once the base part exists.
    TNFSeW_SiapSistemas203::Configuracao();
}

void TNFSeW_SiapSistemas203::Configuracao()
{
    // The base settings come first; run after the lines below, they could overwrite them.
    TNFSeW_ABRASFv2::Configuracao();
    FormatoAliq = vx::dfe::TVIVoTipoCampo::tcDe2;
    NrOcorrID = 1;
    NrOcorrCodigoPaisServico = -1;
    NrOcorrRegimeEspecialTributacao = -1;
    TagTomador = u"TomadorServico"_s;
}

} // namespace vx::nfse
