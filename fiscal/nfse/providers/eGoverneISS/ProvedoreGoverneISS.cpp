/*
 * Turns notes into the eGoverneISS RPS, builds the request of each service, posts it and reads the
 * answer. One field table, TabelaDoRps, drives both the writer and LerDocumento, so a change to a
 * row affects both directions. The Preparar methods check their input and leave an error on the
 * response when something is missing; the TratarRetorno methods load the reply through carregar
 * and set Sucesso from the absence of errors. The lot code found in an emission reply stays in
 * m_codigoLote until a lot query uses it.
 */
#include "fiscal/nfse/core/TransporteNFSe.h"
#include "fiscal/nfse/providers/comum/CompletarNotaDevolvida.h"
#include "fiscal/nfse/core/DefinicoesEmbutidas.h"
#include "fiscal/nfse/providers/comum/EnvioDosProprios.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"
#include "fiscal/nfse/providers/comum/TextoDoEscritor.h"
#include "fiscal/nfse/providers/eGoverneISS/ProvedoreGoverneISS.h"

#include "core/util/TextFold.h"
#include "fiscal/dfe/TextoXml.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/EscritorNFSe.h"
#include "fiscal/nfse/core/FormasDoFio.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoTipoCampo;
using vx::dfe::TVIVoXmlNode;

namespace vx::nfse {

const QString TVIVoNFSeProvidereGoverneISS::NameSpaceServico = u"http://tempuri.org/"_s;
const QString TVIVoNFSeProvidereGoverneISS::NameSpaceDados = u"http://schemas.datacontract.org"_s;

namespace {

// Both words fit the 4 to 5 characters that the boolean rows of the table declare.
QString logico(bool v) { return v ? u"true"_s : u"false"_s; }

CampoDoLeiaute texto(const QString &e, int min, int max, int ocorrencia, std::function<QString(const TNFSe &)> valor,
                     std::function<void(TNFSe &, const QString &)> gravar = {})
{
    return ValorDe(
        e, TVIVoTipoCampo::tcStr, min, max, ocorrencia, [valor](const TNFSe &n, int) { return QVariant(valor(n)); },
        [gravar](TNFSe &n, int, const QVariant &v) {
            // A row built without `gravar` is write-only: what the document holds for it is
            // dropped on reading, as for ChaveAutenticacao.
            if (gravar)
                gravar(n, v.toString());
        });
}

// The member pointer gives the row both directions at once: the amount is taken from that member
// of Servico.Valores when writing and stored in the same one when reading.
CampoDoLeiaute valor(const QString &e, TVIVoTipoCampo f, int ocorrencia, Decimal TValores::*campo)
{
    return ValorDe(
        e, f, 1, 15, ocorrencia, [campo](const TNFSe &n, int) { return QVariant::fromValue(n.Servico.Valores.*campo); },
        [campo](TNFSe &n, int, const QVariant &v) { n.Servico.Valores.*campo = DecimalLido(v); });
}

const QString kNameSpaces[] = {u"eis"_s, u"eis1"_s, u"eis2"_s};
// Paired by index with kNameSpaces: "eis" takes the first path, "eis1" the second, "eis2" the
// third. The loops that join them count to 3, so a new prefix needs an entry in both arrays and a
// change to both loops.
const QString kCaminhos[] = {u"/2004/07/Eissnfe.Negocio.WebServices.Mensagem"_s,
                             u"/2004/07/Eissnfe.Dominio.DataTransferObject.Prestador"_s,
                             u"/2004/07/Eissnfe.Dominio.DataTransferObject.Contribuinte"_s};

class TNFSeW_eGoverneISS : public TNFSeWClass
{
public:
    using TNFSeWClass::TNFSeWClass;
    // ChaveAcesso has to be set before this runs, because the table is built with it.
    bool GerarXml() override
    {
        Configuracao();
        LimparAlertas();
        resetDocument();
        // Only the number is reduced to digits, the series is added as it is: number "00-12" with
        // series "A" gives "0012A".
        NFSe.InfID.ID = vx::TextFold::digitsOnly(NFSe.IdentificacaoRps.Numero) + NFSe.IdentificacaoRps.Serie;
        // PrefixoPadrao is shared state that gives the prefix of the elements created next, so
        // every change to it below has to come before the element it is meant for.
        PrefixoPadrao = u"eis"_s;
        auto raiz = CriarElemento(u"NotaFiscal"_s);
        // The document alone declares its prefixes; the batch drops them
        // with the root's attributes.
        for (int i = 0; i < 3; ++i)
            raiz->SetAttribute(u"xmlns:"_s + kNameSpaces[i], TVIVoNFSeProvidereGoverneISS::NameSpaceDados + kCaminhos[i]);
        for (const CampoDoLeiaute &c : TVIVoNFSeProvidereGoverneISS::TabelaDoRps(ChaveAcesso)) {
            // The condition is tested here because the taker's group is built by hand below;
            // without the test an empty Tomador element would be written for a note with no
            // document.
            if (c.quando && !c.quando(NFSe, -1))
                continue;
            // Set again on each pass, since the Tomador branch leaves "eis2" behind and the rows
            // after it, such as TomadorEstrangeiro, belong to "eis1".
            PrefixoPadrao = u"eis1"_s;
            if (c.elemento == u"Tomador"_s) {
                // The group's own element is created while the prefix is still "eis1"; only its
                // children go out with "eis2".
                auto tomador = CriarElemento(c.elemento);
                PrefixoPadrao = u"eis2"_s;
                EscreverCampos(*this, *tomador, c.filhos, NFSe);
                raiz->AppendChild(std::move(tomador));
            } else {
                EscreverCampos(*this, *raiz, {c}, NFSe);
            }
        }
        PrefixoPadrao.clear();
        Document().setRoot(std::move(raiz));
        return true;
    }
};

// The wire: the message inside tem:<Op>/tem:request, the four namespaces on
// the envelope; the body's content back. A SOAP fault is an error whatever
// the HTTP status.
class TransporteeGoverneISS : public ITransporteNFSe
{
public:
    TransporteeGoverneISS(vx::dfe::TDFeSSL &ssl, QString chave) : m_ssl(ssl), m_chave(std::move(chave)) {}
    QString Enviar(const ChamadaNFSe &c) override
    {
        DadosDoFio d;
        // The message goes in as ready markup, without escaping, so values have to be escaped
        // where the message is put together, as the Preparar methods do with EscaparValor.
        d.Mensagem = u"<tem:"_s + c.Operacao + u"><tem:request>"_s + c.Mensagem + u"</tem:request></tem:"_s + c.Operacao + u'>';
        d.Acao = TVIVoNFSeProvidereGoverneISS::NameSpaceServico + u"INotaFiscalEletronicaServico/"_s + c.Operacao;
        d.NameSpaces = {u"xmlns:tem=\""_s + TVIVoNFSeProvidereGoverneISS::NameSpaceServico + u'"'};
        for (int i = 0; i < 3; ++i)
            d.NameSpaces << u"xmlns:"_s + kNameSpaces[i] + u"=\""_s + TVIVoNFSeProvidereGoverneISS::NameSpaceDados + kCaminhos[i] + u'"';
        PostarSoap11(m_ssl, d, c.URL, m_envio, m_retorno, {m_chave});
        const QString corpo = ExtrairConteudoBody(TFormaDoFio::Soap11, m_retorno);
        vx::dfe::TVIVoXmlDocument doc;
        // The body's content may be empty or hold several elements, which would not parse as a
        // document; the extra root makes both cases loadable and lets the checks below look at its
        // children.
        doc.LoadFromXml(u"<corpo>"_s + corpo + u"</corpo>"_s);
        if (doc.Root() && doc.Root()->Childrens().FindAnyNs(u"Fault"_s))
            throw EVIVoNFSeException(u"A prefeitura recusou o pedido: "_s + MotivoDoErroHttp(m_retorno));
        if (!doc.Root() || doc.Root()->Childrens().Count() == 0)
            throw EVIVoNFSeException(u"A resposta não trouxe o resultado de %1."_s.arg(c.Operacao));
        // Only the first node of the body goes back. It may be the result element or a wrapper
        // around it, which is why carregar and resultadoDe look at the root and at its children.
        return doc.Root()->Childrens().Items(0)->OuterXml();
    }

private:
    vx::dfe::TDFeSSL &m_ssl;
    QString m_chave;
};

} // namespace

TVIVoNFSeProvidereGoverneISS::TVIVoNFSeProvidereGoverneISS(TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &ssl, const vx::IniFile &d)
    : TProvedorProprioDaLinha(c, ssl, d, DefinicaoPadrao())
{
    ConfigGeral().UseCertificateHTTP = false;
    ConfigGeral().Identificador.clear();
    // GerarMsgDadosEmitir and TratarRetornoEmitir compare the response's ModoEnvio with this same
    // value to choose between the lot form and the single-note form.
    ConfigGeral().ModoEnvio = TmodoEnvio::meLoteAssincrono;
    ConfigGeral().ConsultaNFSe = false;
    // The same prefix is spelled out in the pattern of PrepararRpsParaLote and in the replacement
    // of GerarMsgDadosEmitir, so the three have to change together.
    ConfigMsgDados.Prefixo = u"eis"_s;
    ConfigMsgDados.UsarNumLoteConsLote = true;
}

QString TVIVoNFSeProvidereGoverneISS::DefinicaoPadrao()
{
    return DefinicoesEmbutidas::Texto(QStringLiteral("TVIVoNFSeProvidereGoverneISS"));
}

void TVIVoNFSeProvidereGoverneISS::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProvidereGoverneISS>(u"TVIVoNFSeProvidereGoverneISS"_s);
}

std::pair<QString, QString> TVIVoNFSeProvidereGoverneISS::DividirTelefone(const QString &telefone)
{
    const QString d = vx::TextFold::digitsOnly(telefone);
    // Ten digits split 2 + 8: "1133334444" gives "11" and "33334444". Eleven split 3 + 8:
    // "11933334444" gives "119" and "33334444", so the two parts joined still make the whole
    // number. Any other length gives no area code and at most the last eight digits.
    const QString ddd = d.size() == 11 ? d.left(3) : d.size() == 10 ? d.left(2) : QString();
    return {ddd, d.right(8)};
}

bool TVIVoNFSeProvidereGoverneISS::Estrangeiro(const QString &pais)
{
    const QString p = pais.trimmed();
    // A blank country counts as domestic, and the case does not matter: "Brasil" is domestic,
    // "Portugal" is foreign.
    return !p.isEmpty() && p.compare(u"BRASIL"_s, Qt::CaseInsensitive) != 0;
}

// Only the last 20 characters are searched, so digits earlier in the message do not mix with the
// code: "Lote recebido. Codigo 12345" gives "12345". Other digits inside those 20 characters would
// be joined to it.
QString TVIVoNFSeProvidereGoverneISS::CodigoDoLote(const QString &alerta) { return vx::TextFold::digitsOnly(alerta.right(20)); }

// The key is captured by value in its row, so the table can outlive the argument. Rows are written
// in the order they are listed.
TabelaDeCampos TVIVoNFSeProvidereGoverneISS::TabelaDoRps(const QString &chave)
{
    using V = TValores;
    using T = TVIVoTipoCampo;
    // `soDigitos` acts on writing only, and reading stores the text as found. The CEP of the
    // Endereco group uses it, so "12345-678" goes out there as "12345678", while
    // CEPPrestacaoServico sends the same field as it is stored.
    auto tom = [](const QString &e, int min, int max, int occ, QString TEndereco::*campo, bool soDigitos = false) {
        return texto(e, min, max, occ, [campo, soDigitos](const TNFSe &n) {
                         return soDigitos ? vx::TextFold::digitsOnly(n.Tomador.Endereco.*campo) : n.Tomador.Endereco.*campo;
                     },
                     [campo](TNFSe &n, const QString &v) { n.Tomador.Endereco.*campo = v; });
    };
    // The "PrestacaoServico" elements carry the taker's address; the reader
    // puts them back there.
    CampoDoLeiaute dataRecibo = ValorDe(
        u"DataRecibo"_s, T::tcDat, 1, 10, 0, [](const TNFSe &n, int) { return QVariant(n.DataEmissaoRps); },
        [](TNFSe &n, int, const QVariant &v) { n.DataEmissaoRps = v.toDateTime(); });
    // The receipt date makes sense only beside a receipt number, so a note without one goes out
    // without the date.
    dataRecibo.quando = [](const TNFSe &n, int) { return !n.IdentificacaoRps.Numero.isEmpty(); };
    const auto documento = [](const TNFSe &n) { return n.Tomador.IdentificacaoTomador.CpfCnpj; };
    CampoDoLeiaute cpf = texto(u"CPF"_s, 1, 14, 1, documento,
                               [](TNFSe &n, const QString &v) {
                                   // A CPF is stored only when no document is there yet, while the
                                   // CNPJ row overwrites, so when both are read the CNPJ stands.
                                   if (n.Tomador.IdentificacaoTomador.CpfCnpj.isEmpty())
                                       n.Tomador.IdentificacaoTomador.CpfCnpj = v;
                               });
    // This condition and the one of `cnpj` are exact opposites, so one of the two elements goes
    // and never both. The count is of characters as stored: 11 goes as CPF, 14 as CNPJ, and
    // punctuation counts too.
    cpf.quando = [](const TNFSe &n, int) { return n.Tomador.IdentificacaoTomador.CpfCnpj.size() < 12; };
    CampoDoLeiaute cnpj = texto(u"CNPJ"_s, 1, 14, 1, documento,
                                [](TNFSe &n, const QString &v) { n.Tomador.IdentificacaoTomador.CpfCnpj = v; });
    cnpj.quando = [](const TNFSe &n, int) { return n.Tomador.IdentificacaoTomador.CpfCnpj.size() >= 12; };
    // On reading, this row puts its text in front of the phone and the Telefone row adds its text
    // at the end: "11" and "33334444" become "1133334444" in either order. That needs the phone to
    // be empty beforehand, which LerDocumento sees to.
    CampoDoLeiaute ddd = texto(u"DDD"_s, 1, 3, 0, [](const TNFSe &n) { return DividirTelefone(n.Tomador.Contato.Telefone).first; },
                               [](TNFSe &n, const QString &v) { n.Tomador.Contato.Telefone = v + n.Tomador.Contato.Telefone; });
    CampoDoLeiaute telefone = texto(u"Telefone"_s, 1, 8, 0,
                                    [](const TNFSe &n) { return DividirTelefone(n.Tomador.Contato.Telefone).second; },
                                    [](TNFSe &n, const QString &v) { n.Tomador.Contato.Telefone += v; });
    // The condition at the end of the group drops the whole taker when there is no CPF or CNPJ,
    // even if a name or an address is filled in.
    CampoDoLeiaute tomador = Grupo(
        u"Tomador"_s,
        {cpf, cnpj, ddd,
         texto(u"Email"_s, 1, 120, 0, [](const TNFSe &n) { return n.Tomador.Contato.Email; },
               [](TNFSe &n, const QString &v) { n.Tomador.Contato.Email = v; }),
         Grupo(u"Endereco"_s,
               {tom(u"Bairro"_s, 1, 50, 1, &TEndereco::Bairro), tom(u"CEP"_s, 1, 8, 1, &TEndereco::CEP, true),
                tom(u"Cidade"_s, 1, 50, 1, &TEndereco::xMunicipio), tom(u"Complemento"_s, 1, 30, 0, &TEndereco::Complemento),
                tom(u"Estado"_s, 2, 2, 1, &TEndereco::UF), tom(u"Logradouro"_s, 1, 50, 1, &TEndereco::Endereco),
                tom(u"Numero"_s, 1, 9, 1, &TEndereco::Numero), tom(u"Pais"_s, 1, 8, 1, &TEndereco::xPais),
                tom(u"TipoLogradouro"_s, 1, 10, 0, &TEndereco::TipoLogradouro)}),
         texto(u"InscricaoMunicipal"_s, 1, 11, 0, [](const TNFSe &n) { return n.Tomador.IdentificacaoTomador.InscricaoMunicipal; },
               [](TNFSe &n, const QString &v) { n.Tomador.IdentificacaoTomador.InscricaoMunicipal = v; }),
         texto(u"Nome"_s, 1, 120, 0, [](const TNFSe &n) { return n.Tomador.RazaoSocial; },
               [](TNFSe &n, const QString &v) { n.Tomador.RazaoSocial = v; }),
         telefone},
        [](const TNFSe &n, int) { return !n.Tomador.IdentificacaoTomador.CpfCnpj.isEmpty(); });
    // Feeds both SemIncidenciaISS and TomadorEstrangeiro, so the two always carry the same answer.
    // Neither row stores anything on reading; LerDocumento draws the country from the second one.
    const auto estrangeiro = [](const TNFSe &n) { return logico(Estrangeiro(n.Tomador.Endereco.xPais)); };
    // Homologacao is the reverse of the note's Producao: whatever is not snSim goes out as "true",
    // so a note that does not state production is sent as a test.
    return {
        valor(u"Aliquota"_s, T::tcDe4, 1, &V::Aliquota),
        texto(u"Atividade"_s, 1, 9, 1, [](const TNFSe &n) { return n.Servico.ItemListaServico; },
              [](TNFSe &n, const QString &v) { n.Servico.ItemListaServico = v; }),
        tom(u"CEPPrestacaoServico"_s, 1, 36, 1, &TEndereco::CEP),
        texto(u"ChaveAutenticacao"_s, 1, 36, 1, [chave](const TNFSe &) { return chave; }),
        tom(u"CidadePrestacaoServico"_s, 1, 36, 1, &TEndereco::xMunicipio),
        texto(u"CodObra"_s, 1, 15, 0, [](const TNFSe &n) { return n.ConstrucaoCivil.CodigoObra; },
              [](TNFSe &n, const QString &v) { n.ConstrucaoCivil.CodigoObra = v; }),
        dataRecibo,
        tom(u"EnderecoPrestacaoServico"_s, 1, 36, 1, &TEndereco::Endereco),
        texto(u"EqptoRecibo"_s, 1, 5, 0, [](const TNFSe &n) { return n.EqptoRecibo; },
              [](TNFSe &n, const QString &v) { n.EqptoRecibo = v; }),
        tom(u"EstadoPrestacaoServico"_s, 2, 2, 1, &TEndereco::UF),
        texto(u"Homologacao"_s, 4, 5, 1, [](const TNFSe &n) { return logico(n.Producao != TnfseSimNao::snSim); },
              [](TNFSe &n, const QString &v) { n.Producao = v == u"true"_s ? TnfseSimNao::snNao : TnfseSimNao::snSim; }),
        texto(u"InformacoesAdicionais"_s, 1, 2300, 0, [](const TNFSe &n) { return n.OutrasInformacoes; },
              [](TNFSe &n, const QString &v) { n.OutrasInformacoes = v; }),
        texto(u"NotaSubstituida"_s, 1, 10, 0, [](const TNFSe &n) { return n.NfseSubstituida; },
              [](TNFSe &n, const QString &v) { n.NfseSubstituida = v; }),
        texto(u"NotificarTomadorPorEmail"_s, 4, 5, 1, [](const TNFSe &n) { return logico(!n.Tomador.Contato.Email.isEmpty()); }),
        texto(u"NumeroCDC"_s, 1, 15, 0, [](const TNFSe &n) { return n.ConstrucaoCivil.Art; },
              [](TNFSe &n, const QString &v) { n.ConstrucaoCivil.Art = v; }),
        texto(u"NumeroCei"_s, 1, 15, 0, [](const TNFSe &n) { return n.ConstrucaoCivil.nCei; },
              [](TNFSe &n, const QString &v) { n.ConstrucaoCivil.nCei = v; }),
        texto(u"NumeroRecibo"_s, 1, 15, 0, [](const TNFSe &n) { return n.IdentificacaoRps.Numero; },
              [](TNFSe &n, const QString &v) { n.IdentificacaoRps.Numero = v; }),
        texto(u"SemIncidenciaISS"_s, 4, 5, 1, estrangeiro),
        texto(u"SimplesNacional"_s, 4, 5, 1, [](const TNFSe &n) { return logico(n.OptanteSimplesNacional == TnfseSimNao::snSim); },
              [](TNFSe &n, const QString &v) {
                  // The comparison is exact, so any other text, "True" or "1" included, reads as
                  // snNao.
                  n.OptanteSimplesNacional = v == u"true"_s ? TnfseSimNao::snSim : TnfseSimNao::snNao;
              }),
        texto(u"SubstituicaoTributaria"_s, 4, 5, 1,
              [](const TNFSe &n) { return logico(n.Servico.Valores.IssRetido == TnfseSituacaoTributaria::stRetencao); },
              [](TNFSe &n, const QString &v) {
                  // Only retained or not survives the trip: any situation other than stRetencao is
                  // written "false" and comes back as stNormal.
                  n.Servico.Valores.IssRetido = v == u"true"_s ? TnfseSituacaoTributaria::stRetencao : TnfseSituacaoTributaria::stNormal;
              }),
        tomador,
        texto(u"TomadorEstrangeiro"_s, 4, 5, 1, estrangeiro),
        valor(u"Valor"_s, T::tcDe2, 1, &V::ValorServicos),
        valor(u"ValorCSLL"_s, T::tcDe2, 0, &V::ValorCsll),
        valor(u"ValorCOFINS"_s, T::tcDe2, 0, &V::ValorCofins),
        valor(u"ValorDeducao"_s, T::tcDe2, 1, &V::ValorDeducoes),
        valor(u"ValorINSS"_s, T::tcDe2, 0, &V::ValorInss),
        valor(u"ValorIR"_s, T::tcDe2, 0, &V::ValorIr),
        valor(u"ValorOutrosImpostos"_s, T::tcDe2, 0, &V::OutrasRetencoes),
        valor(u"ValorPisPasep"_s, T::tcDe2, 0, &V::ValorPis),
        valor(u"ValorRepasse"_s, T::tcDe2, 0, &V::ValorRepasse),
    };
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProvidereGoverneISS::CriarTransporte()
{
    // The connection object is held by reference and can be used elsewhere, so the flag is set on
    // it each time a transport is made and not only in the configuration.
    m_ssl.UseCertificateHTTP = false;
    return std::make_unique<TransporteeGoverneISS>(m_ssl, chave());
}

// Read from the settings at each call and not kept here, so a changed key is picked up by the next
// request.
QString TVIVoNFSeProvidereGoverneISS::chave() { return Configuracoes().Geral().Emitente.WSChaveAcesso(); }

// On false the error is already on the response, so callers just return without building a
// message.
bool TVIVoNFSeProvidereGoverneISS::chaveInformada(TNFSeWebserviceResponse &r)
{
    if (chave().trimmed().isEmpty()) {
        r.Erro(u"X124"_s, u"Emitente.WSChaveAcesso não informada."_s);
        return false;
    }
    return true;
}

bool TVIVoNFSeProvidereGoverneISS::EscreverRps(const TNFSe &nfse, QString &xml, QStringList &alertas)
{
    // GerarXml fills in InfID.ID on the note it works with, so the writer gets a copy and the
    // caller's note stays unchanged.
    TNFSe copia = nfse;
    TNFSeW_eGoverneISS w(*this, copia);
    // Has to come before the text is produced, since GerarXml passes it on to TabelaDoRps.
    w.ChaveAcesso = chave();
    w.Opcoes().RetirarAcentos = false;
    return TextoDoEscritor(w, xml, alertas);
}

bool TVIVoNFSeProvidereGoverneISS::LerDocumento(const QString &xml, TNFSe &n, TtpXML &tipo, QString &xmlTratado,
                                                TImpressaoDaNota &)
{
    vx::dfe::TVIVoXmlDocument doc;
    const TVIVoXmlNode *raiz = &RaizDoDocumento(doc, xml);
    xmlTratado = xml;
    // The root decides: the RPS written here is a NotaFiscal; a note the
    // city gave back (NotaFiscalGerada and the like) carries its link.
    if (raiz->LocalName() != u"NotaFiscal"_s && raiz->LocalName() != u"NotaFiscalLoteDTO"_s) {
        tipo = TtpXML::txmlNFSe;
        n.Numero = TextoDoFilho(*raiz, u"Numero"_s);
        n.CodigoVerificacao = TextoDoFilho(*raiz, u"Autenticador"_s);
        // A literal "&amp;" left in the text is turned back into "&", so "a=1&amp;b=2" becomes the
        // usable "a=1&b=2".
        n.Link = TextoDoFilho(*raiz, u"Link"_s).replace(u"&amp;"_s, u"&"_s);
        CompletarLinkDaNota(*this, n);
        return true;
    }
    tipo = TtpXML::txmlRPS;
    // The DDD and Telefone rows add to what is there, so an old number left in the note would end
    // up joined to the new one.
    n.Tomador.Contato.Telefone.clear();
    // The key only feeds what the ChaveAutenticacao row writes, so reading needs none.
    LerCampos(*raiz, TabelaDoRps({}), n);
    TValores &v = n.Servico.Valores;
    // The document has no total of its own, so it is added up from the parts: PIS 6.50, COFINS
    // 30.00, INSS 0, IR 15.00 and CSLL 10.00 give 61.50. OutrasRetencoes is left out.
    v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
    // A domestic taker without a country gets one that Estrangeiro accepts as domestic, so writing
    // the note again gives "false" once more. With "true" and no country the field stays empty, as
    // nothing tells which country it is.
    if (TextoDoFilho(*raiz, u"TomadorEstrangeiro"_s) == u"false"_s && n.Tomador.Endereco.xPais.isEmpty())
        n.Tomador.Endereco.xPais = u"BRASIL"_s;
    return true;
}

QString TVIVoNFSeProvidereGoverneISS::PrepararRpsParaLote(const QString &xml) const
{
    // The opening tag may carry attributes, and these are what gets dropped. The content may span
    // lines, and the greedy group runs to the last closing tag. The prefixes used inside are then
    // declared by the envelope of TransporteeGoverneISS.
    static const QRegularExpression nota(u"<eis:NotaFiscal(?:\\s[^>]*)?>(.*)</eis:NotaFiscal>"_s,
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::DotMatchesEverythingOption);
    // Without a match the captured text is empty, and the result is a NotaFiscal element with no
    // content.
    return u"<eis:NotaFiscal>"_s + nota.match(xml).captured(1) + u"</eis:NotaFiscal>"_s;
}

void TVIVoNFSeProvidereGoverneISS::PrepararEmitir(TNFSeEmiteResponse &r)
{
    // Checked ahead of the common preparation, because the key is written into every note as well
    // as into the lot.
    if (chaveInformada(r))
        TVIVoNFSeProviderProprio::PrepararEmitir(r);
}

void TVIVoNFSeProvidereGoverneISS::GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &params)
{
    // Outside the lot mode the note's XML is the message as it stands.
    if (r.ModoEnvio != TmodoEnvio::meLoteAssincrono) {
        r.ArquivoEnvio = params.Xml;
        return;
    }
    QString notas = params.Xml;
    // A plain text replacement, so it changes the opening and the closing tag alike. The elements
    // inside a note use the "eis1" and "eis2" prefixes, so among the element names only the note's
    // root is renamed.
    notas.replace(u"eis:NotaFiscal"_s, u"eis1:NotaFiscalLoteDTO"_s);
    // Key and e-mail are plain values and get escaped; `notas` is already XML, and escaping it
    // would turn the notes into text.
    r.ArquivoEnvio = u"<eis:Notas><eis1:ChaveAutenticacao>"_s + EscaparValor(chave()) + u"</eis1:ChaveAutenticacao><eis1:EmailContato>"_s +
                     EscaparValor(Configuracoes().Geral().Emitente.DadosEmitente.Email) + u"</eis1:EmailContato><eis1:Notas>"_s +
                     notas + u"</eis1:Notas></eis:Notas>"_s;
}

void TVIVoNFSeProvidereGoverneISS::ProcessarMensagemErros(const TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r,
                                                          const QString &resultado, const QString &)
{
    if (!raiz)
        return;
    std::vector<const TVIVoXmlNode *> resultados;
    // The result can be the root itself or a child of it, depending on what the transport handed
    // back.
    if (raiz->LocalName() == resultado)
        resultados.push_back(raiz);
    for (const TVIVoXmlNode *n : raiz->Childrens().FindAllAnyNs(resultado))
        resultados.push_back(n);
    for (const TVIVoXmlNode *res : resultados) {
        // Only an explicit "false" means success: a result with no Erro element, or with any other
        // text in it, is recorded as an error.
        if (TextoDoFilho(*res, u"Erro"_s) != u"false"_s) {
            QString m = TextoDoFilho(*res, u"MensagemErro"_s);
            // The text is taken from MensagemErro, then from Mensagem, then from the fixed
            // sentence, so an error is never recorded without a description.
            if (m.isEmpty())
                m = TextoDoFilho(*res, u"Mensagem"_s);
            if (m.isEmpty())
                m = u"Ocorreu um erro, sem retorno do provedor"_s;
            r.Erro({}, m);
        } else if (!TextoDoFilho(*res, u"Mensagem"_s).isEmpty()) {
            // A message without an error becomes an alert. TratarRetornoEmitir depends on this, as
            // it takes the lot code from the first alert.
            r.Alertas.append({{}, TextoDoFilho(*res, u"Mensagem"_s), {}});
        }
    }
}

// True means that the result element is there to be read, not that the city accepted the request:
// a refusal is found in r.Erros.
bool TVIVoNFSeProvidereGoverneISS::carregar(TNFSeWebserviceResponse &r, vx::dfe::TVIVoXmlDocument &doc, const QString &resultado)
{
    if (!CarregarResposta(r, doc))
        return false;
    // A reply without its result element is no answer to read.
    if (doc.Root()->LocalName() != resultado && !doc.Root()->Childrens().FindAnyNs(resultado)) {
        r.Erro(u"X999"_s, u"Erro de Conexão: a resposta não trouxe %1."_s.arg(resultado));
        return false;
    }
    ProcessarMensagemErros(doc.Root(), r, resultado, {});
    return true;
}

void TVIVoNFSeProvidereGoverneISS::lerNotas(TNFSeWebserviceResponse &r, const TVIVoXmlNode *lista, const QString &item,
                                            const QString &autenticador, const QString &link)
{
    // Callers pass the list element straight from a search, so a reply without notes arrives here
    // as null and adds nothing.
    if (!lista)
        return;
    for (const TVIVoXmlNode *n : lista->Childrens().FindAllAnyNs(item)) {
        // A note with an error message is still added to Resumos below, with whatever number and
        // link it has.
        if (!TextoDoFilho(*n, u"MensagemErro"_s).isEmpty())
            r.Erro({}, TextoDoFilho(*n, u"MensagemErro"_s));
        TNFSeResumoCollectionItem s;
        // Each pass overwrites the fields of `r`: with notes 10, 11 and 12, `r` ends with 12 while
        // Resumos keeps all three.
        s.NumeroNota = r.NumeroNota = TextoDoFilho(*n, u"Numero"_s);
        s.CodigoVerificacao = r.CodigoVerificacao = TextoDoFilho(*n, autenticador);
        s.Link = r.Link = TextoDoFilho(*n, link).replace(u"&amp;"_s, u"&"_s);
        r.Resumos.append(s);
    }
}

namespace {
// Call it only after carregar returned true for the same name: that is what guarantees a root and
// a match, and the root is not tested here.
const TVIVoXmlNode *resultadoDe(const vx::dfe::TVIVoXmlDocument &doc, const QString &nome)
{
    const TVIVoXmlNode *raiz = doc.Root();
    return raiz->LocalName() == nome ? raiz : raiz->Childrens().FindAnyNs(nome);
}
} // namespace

void TVIVoNFSeProvidereGoverneISS::TratarRetornoEmitir(TNFSeEmiteResponse &r)
{
    const QString nome = r.ModoEnvio == TmodoEnvio::meLoteAssincrono ? u"EmitirEmLoteResult"_s : u"EmitirResult"_s;
    vx::dfe::TVIVoXmlDocument doc;
    if (carregar(r, doc, nome)) {
        if (!r.Alertas.isEmpty()) {
            // Kept in the member as well as in the response, so that the lot query that follows
            // can go without being given the number.
            r.NumeroLote = m_codigoLote = CodigoDoLote(r.Alertas.first().Descricao);
        }
        const TVIVoXmlNode *res = resultadoDe(doc, nome);
        // The search goes to any depth, since the generated notes are not assumed to sit at a
        // fixed level. It is a std::function so that it can call itself, and it does not look
        // inside a note it has found.
        std::function<void(const TVIVoXmlNode &)> procurar = [&](const TVIVoXmlNode &p) {
            for (const auto &c : p.Childrens()) {
                if (c->LocalName() == u"NotaFiscalGerada"_s) {
                    TNFSeResumoCollectionItem s;
                    s.NumeroNota = r.NumeroNota = TextoDoFilho(*c, u"Numero"_s);
                    // The base class's field is set by its qualified name too, so code that sees
                    // only the base response finds the same verification code.
                    s.CodigoVerificacao = r.CodigoVerificacao = r.TNFSeWebserviceResponse::CodigoVerificacao =
                        TextoDoFilho(*c, u"Autenticador"_s);
                    s.Link = r.Link = TextoDoFilho(*c, u"Link"_s).replace(u"&amp;"_s, u"&"_s);
                    r.Resumos.append(s);
                } else {
                    procurar(*c);
                }
            }
        };
        procurar(*res);
    }
    r.Sucesso = r.Erros.isEmpty();
}

void TVIVoNFSeProvidereGoverneISS::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r)
{
    // The code remembered from an emission comes before the caller's NumeroLote, which is used
    // only when nothing is remembered.
    if (m_codigoLote.isEmpty())
        m_codigoLote = r.NumeroLote;
    if (m_codigoLote.isEmpty()) {
        r.Erro(u"X111"_s, u"Número do Lote não informado."_s);
        return;
    }
    // Returning here leaves m_codigoLote in place, so the query can be repeated once the key is
    // set.
    if (!chaveInformada(r))
        return;
    r.ArquivoEnvio = u"<eis:ChaveAutenticacao>"_s + EscaparValor(chave()) + u"</eis:ChaveAutenticacao><eis:CodigoLote>"_s +
                     EscaparValor(m_codigoLote) + u"</eis:CodigoLote>"_s;
    // Used once: the next query then starts from its own NumeroLote and not from this lot.
    m_codigoLote.clear();
}

void TVIVoNFSeProvidereGoverneISS::TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r)
{
    vx::dfe::TVIVoXmlDocument doc;
    if (carregar(r, doc, u"ConsultarLoteResult"_s)) {
        const TVIVoXmlNode *res = resultadoDe(doc, u"ConsultarLoteResult"_s);
        lerNotas(r, res->Childrens().FindAnyNs(u"NotasGeradas"_s), u"NotaFiscalLoteGeradaDTO"_s, u"Autenticador"_s, u"Link"_s);
    }
    r.Sucesso = r.Erros.isEmpty();
}

void TVIVoNFSeProvidereGoverneISS::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    if (r.NumeroRps.trimmed().isEmpty()) {
        r.Erro(u"X102"_s, u"Número do RPS não informado."_s);
        return;
    }
    if (!chaveInformada(r))
        return;
    r.ArquivoEnvio = u"<eis:ChaveAutenticacao>"_s + EscaparValor(chave()) + u"</eis:ChaveAutenticacao><eis:NumeroReciboUnico>"_s +
                     EscaparValor(r.NumeroRps) + u"</eis:NumeroReciboUnico>"_s;
}

void TVIVoNFSeProvidereGoverneISS::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    vx::dfe::TVIVoXmlDocument doc;
    if (carregar(r, doc, u"ConsultarResult"_s)) {
        const TVIVoXmlNode *res = resultadoDe(doc, u"ConsultarResult"_s);
        // This reply names its parts differently from the lot query: the code comes in
        // CodigoAutenticidade and the link in LinkNFE, hence the names passed to lerNotas.
        lerNotas(r, res->Childrens().FindAnyNs(u"NotasGeradas"_s), u"NotaFiscalConsultaDTO"_s, u"CodigoAutenticidade"_s,
                 u"LinkNFE"_s);
    }
    r.Sucesso = r.Erros.isEmpty();
}

void TVIVoNFSeProvidereGoverneISS::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    if (r.InfCancelamento.NumeroNFSe.trimmed().isEmpty()) {
        r.Erro(u"X108"_s, u"Número da NFSe não informado."_s);
        return;
    }
    if (!chaveInformada(r))
        return;
    // Anything but production counts as a test. Here the environment comes from the settings,
    // while in the RPS it comes from the note's own Producao.
    const bool homologacao = Configuracoes().WebServices().Ambiente != vx::dfe::TVIVoTipoAmbiente::taProducao;
    r.ArquivoEnvio = u"<eis:ChaveAutenticacao>"_s + EscaparValor(chave()) + u"</eis:ChaveAutenticacao><eis:Homologacao>"_s +
                     (homologacao ? u"true"_s : u"false"_s) + u"</eis:Homologacao><eis:NumeroNota>"_s +
                     EscaparValor(r.InfCancelamento.NumeroNFSe) + u"</eis:NumeroNota>"_s;
}

void TVIVoNFSeProvidereGoverneISS::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    vx::dfe::TVIVoXmlDocument doc;
    // The returned flag is not needed: a reply that cannot be read has already left its error in
    // `r`, and a cancellation has no further data to take out.
    carregar(r, doc, u"CancelarResult"_s);
    r.Sucesso = r.Erros.isEmpty();
}

} // namespace vx::nfse
