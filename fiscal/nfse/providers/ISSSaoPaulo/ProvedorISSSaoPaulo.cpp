/*
 * Talks to the São Paulo city service in its own XML layout, in two versions chosen once by
 * m_versao2. Each Preparar method builds the request as text from raiz, cabecalho and a detail
 * part, and closes with assinar, which signs the whole document; RPS and cancellations also carry
 * a signature of their own over a fixed-width text. The transport wraps the result in SOAP and
 * unpacks the answer. Replies go through lerResposta, which collects errors and checks the success
 * word before a callback takes the data. TabelaDoRps describes the RPS for writing, reading and
 * length checks alike.
 */
#include "fiscal/nfse/providers/ISSSaoPaulo/ProvedorISSSaoPaulo.h"
#include "fiscal/nfse/providers/comum/AssinaturaDoPedido.h"
#include "fiscal/nfse/providers/comum/CodigosDosPares.h"
#include "fiscal/nfse/core/DefinicoesEmbutidas.h"
#include "fiscal/nfse/providers/comum/ConferenciaDoPedido.h"
#include "fiscal/nfse/providers/comum/EscritorDeUmaTabela.h"
#include "fiscal/nfse/providers/comum/LarguraFixa.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/NomesDosLeiautesDSF.h"
#include "fiscal/nfse/providers/comum/ReformaTributaria.h"

#include "core/util/TextFold.h"
#include "fiscal/dfe/TextoXml.h"
#include "fiscal/dfe/crypto/AssinadorXml.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/LeitorNFSe.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ArquivosNFSe.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/EscritorNFSe.h"
#include "fiscal/nfse/core/FormasDoFio.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/providers/comum/EnvioDosProprios.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"
#include "fiscal/nfse/providers/comum/TextoDoEscritor.h"
#include "fiscal/nfse/providers/comum/TotaisDoLoteDSF.h"

using namespace Qt::StringLiterals;

namespace vx::nfse {

namespace {

// Shared by the embedded definition, the SOAP envelope and the RPS writer, so a change here
// reaches all three.
const QString kNs = u"http://www.prefeitura.sp.gov.br/nfe"_s;

// A piece of the digest: the text trimmed, zeros on its left to `n`.
QString zeros(const QString &t, int n) { return PreencherAEsquerda(t.trimmed(), n, u'0'); }
// Kind of document by its digit count: none gives 3, up to 11 gives 1 (CPF), 12 to 14 gives 2
// (CNPJ). The argument must already be digits only, as punctuation would count towards the size.
QString indicador(const QString &d) { return d.isEmpty() ? u"3"_s : d.size() <= 11 ? u"1"_s : d.size() <= 14 ? u"2"_s : QString(); }
// The letter of the fixed-width signature text. A state other than withheld or normal gives an
// empty string and so adds no character.
QString retido(TnfseSituacaoTributaria s)
{
    return s == TnfseSituacaoTributaria::stRetencao ? u"S"_s : s == TnfseSituacaoTributaria::stNormal ? u"N"_s : QString();
}
// The same choice as retido, in the words the XML element "ISSRetido" takes.
QString simNaoBool(TnfseSituacaoTributaria s)
{
    return s == TnfseSituacaoTributaria::stRetencao ? u"true"_s : s == TnfseSituacaoTributaria::stNormal ? u"false"_s : QString();
}
// Punctuation goes first, so 12.345.678/0001-95 counts 14 digits and becomes a CNPJ element. Every
// other length is written as CPF.
QString documento(const QString &cpfCnpj)
{
    const QString d = vx::TextFold::digitsOnly(cpfCnpj);
    return d.size() == 14 ? u"<CNPJ>"_s + d + u"</CNPJ>"_s : u"<CPF>"_s + d + u"</CPF>"_s;
}
// Only the value is escaped. The name goes in as it is and must be a valid element name, and
// content that is already XML must not pass through here, or its tags would turn into text.
QString e(const QString &nome, const QString &valor) { return u'<' + nome + u'>' + EscaparValor(valor) + u"</"_s + nome + u'>'; }

// The wire: the message escaped in MensagemXML of the operation element,
// the layout version in VersaoSchema; the reply's document read once out of
// RetornoXML.
class TransporteISSSaoPaulo : public ITransporteNFSe
{
public:
    // Keeps a reference to the connection, not a copy, so the TDFeSSL must outlive the transport;
    // the version text is its own.
    TransporteISSSaoPaulo(vx::dfe::TDFeSSL &ssl, QString versao) : m_ssl(ssl), m_versao(std::move(versao)) {}
    QString Enviar(const ChamadaNFSe &c) override
    {
        // Path of the SOAP action for each operation element, built once and shared by all
        // transports. An operation that is not listed gets an empty path, which leaves the
        // namespace alone as the action.
        static const QHash<QString, QString> acoes{
            {u"EnvioLoteRPSRequest"_s, u"/ws/envioLoteRPS"_s},       {u"EnvioRPSRequest"_s, u"/ws/envioRPS"_s},
            {u"TesteEnvioLoteRPSRequest"_s, u"/ws/testeenvio"_s},   {u"ConsultaInformacoesLoteRequest"_s, u"/ws/consultaInformacoesLote"_s},
            {u"ConsultaLoteRequest"_s, u"/ws/consultaLote"_s},       {u"ConsultaNFeRequest"_s, u"/ws/consultaNFe"_s},
            {u"ConsultaNFeEmitidasRequest"_s, u"/ws/consultaNFeEmitidas"_s},
            {u"ConsultaNFeRecebidasRequest"_s, u"/ws/consultaNFeRecebidas"_s},
            {u"CancelamentoNFeRequest"_s, u"/ws/cancelamentoNFe"_s}};
        const QString ns = c.NameSpace.isEmpty() ? kNs : c.NameSpace;
        DadosDoFio d;
        // The operation name wraps the body and also selects the action below, so m_operacao of
        // the provider decides both. The message is escaped because it travels as text inside
        // MensagemXML, not as child elements.
        d.Mensagem = u"<nfe:"_s + c.Operacao + u"><nfe:VersaoSchema>"_s + m_versao + u"</nfe:VersaoSchema><nfe:MensagemXML>"_s +
                     EscaparValor(c.Mensagem) + u"</nfe:MensagemXML></nfe:"_s + c.Operacao + u'>';
        d.Acao = ns + acoes.value(c.Operacao);
        d.NameSpaces = {u"xmlns:nfe=\""_s + EscaparValor(ns) + u'"'};
        d.MimeType = u"text/xml"_s;
        const PedidoNoFio p = PrepararEnvio(TFormaDoFio::Soap11, d);
        // Stored before sending, so the request can still be looked at when the connection fails.
        m_envio = QString::fromUtf8(p.CopiaParaSalvar);
        // Cleared first: if the send throws, no reply of an earlier call is left to be taken for
        // this one's.
        m_retorno.clear();
        m_retorno = EnviarPedidoProprio(m_ssl, p, c.URL);
        const QString corpo = ExtrairConteudoBody(TFormaDoFio::Soap11, m_retorno);
        vx::dfe::TVIVoXmlDocument doc;
        doc.LoadFromXml(corpo);
        // Searched at any depth, so the name of the response element around it does not matter.
        // Content() gives the inner document as text again, and its own XML declaration is
        // removed.
        if (const TVIVoXmlNode *n = ElementoEmQualquerNivel(doc.Root(), u"RetornoXML"_s))
            return RemoverDeclaracaoXml(n->Content().trimmed()).trimmed();
        // A reply without that element, such as a SOAP fault, ends as an exception and never
        // reaches the Tratar methods.
        throw EVIVoNFSeException(u"a resposta não trouxe RetornoXML."_s);
    }

private:
    // Not owned.
    vx::dfe::TDFeSSL &m_ssl;
    QString m_versao;
};

} // namespace

// m_versao2 is fixed here from the configured version. Table, signature text, batch header and
// reader all ask this one flag, so a single object cannot mix the two layouts.
TVIVoNFSeProviderISSSaoPaulo::TVIVoNFSeProviderISSSaoPaulo(TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &ssl, const vx::IniFile &d)
    : TProvedorProprioDaLinha(c, ssl, d, DefinicaoPadrao()), m_versao2(c.Geral().Versao == TVersaoNFSe::ve200)
{
    ConfigGeral().Identificador.clear();
    // Line breaks of the description travel as "|"; LerDocumento turns them back into CR LF, so
    // the two places must keep the same character.
    ConfigGeral().QuebradeLinha = u"|"_s;
    ConfigGeral().ModoEnvio = TmodoEnvio::meLoteAssincrono;
    ConfigMsgDados.DadosCabecalho = VersaoDFe();
}

// Called for the base's constructor argument, before any part of the object exists, so it must not
// touch members.
QString TVIVoNFSeProviderISSSaoPaulo::DefinicaoPadrao()
{
    QString d = DefinicoesEmbutidas::Texto(QStringLiteral("TVIVoNFSeProviderISSSaoPaulo"));
    return d.replace(u"@NS@"_s, kNs);
}

void TVIVoNFSeProviderISSSaoPaulo::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderISSSaoPaulo>(u"TVIVoNFSeProviderISSSaoPaulo"_s);
}

// ---------------------------------------------------------------- signatures

QString TVIVoNFSeProviderISSSaoPaulo::TextoDaAssinaturaRps(const TNFSe &n) const
{
    // Builds the text as plain concatenation without separators: each piece is recognised by its
    // position alone, so neither order nor widths may change. The pieces repeat fields of the RPS,
    // and whatever alters one of those fields has to happen before this runs.
    const TValores &v = n.Servico.Valores;
    // Exactly five characters: longer series are cut and shorter ones get spaces on the right, so
    // "A1" becomes "A1" plus three spaces. The numeric pieces are filled on the left with zeros
    // instead.
    const QString serie = n.IdentificacaoRps.Serie.size() >= 5 ? n.IdentificacaoRps.Serie.left(5)
                                                               : n.IdentificacaoRps.Serie + QString(5 - n.IdentificacaoRps.Serie.size(), u' ');
    // N for a normal note, C for a replaced one. Any other status adds nothing to the text.
    const QString situacao = n.SituacaoNfse == TStatusNFSe::snNormal       ? u"N"_s
                             : n.SituacaoNfse == TStatusNFSe::snSubstituido ? u"C"_s
                                                                            : QString();
    // Without a taker document the text ends in indicator 3 and fourteen zeros; an 11-digit CPF
    // gives indicator 1, then three zeros and the CPF.
    const QString tomador = vx::TextFold::digitsOnly(n.Tomador.IdentificacaoTomador.CpfCnpj);
    // The municipal registration takes 12 places in layout 2 and 8 in layout 1, so 1234567 becomes
    // 000001234567 or 01234567. It is the only piece of this first part whose width depends on the
    // layout.
    QString texto = zeros(n.Prestador.IdentificacaoPrestador.InscricaoMunicipal, m_versao2 ? 12 : 8) + serie +
                    zeros(n.IdentificacaoRps.Numero, 12) + n.DataEmissao.toString(u"yyyyMMdd"_s) +
                    TipoTributacaoRPSToStr(n.TipoTributacaoRPS).left(1) + situacao + retido(v.IssRetido) +
                    CentavosEm15(v.ValorServicos) + CentavosEm15(v.ValorDeducoes) + zeros(vx::TextFold::digitsOnly(n.Servico.ItemListaServico), 5) +
                    indicador(tomador) + zeros(tomador, 14);
    const QString inter = vx::TextFold::digitsOnly(n.Intermediario.Identificacao.CpfCnpj);
    // In both layouts the intermediary's block is added only when its document has at least one
    // digit. Without one the text simply ends after the taker, with no filler.
    const bool comIntermediario = m_versao2 ? !inter.isEmpty() : indicador(inter) != u"3"_s;
    if (comIntermediario) {
        texto += indicador(inter) + zeros(inter, 14) + retido(n.Intermediario.IssRetido);
        // Layout 2 closes the block with the NIF as it is, trimmed but not padded. It can stand
        // without a fixed width because nothing follows it.
        if (m_versao2)
            texto += n.Intermediario.Identificacao.Nif.trimmed();
    }
    return texto;
}

QString TVIVoNFSeProviderISSSaoPaulo::TextoDaAssinaturaCancelamento(const QString &inscricao, const QString &numeroNFSe)
{
    // Registration 1234567 and note 123 give "01234567000000000123": 8 places, then 12. Both parts
    // are reduced to digits before the zeros go in.
    return zeros(vx::TextFold::digitsOnly(inscricao), 8) + zeros(vx::TextFold::digitsOnly(numeroNFSe), 12);
}

QString TVIVoNFSeProviderISSSaoPaulo::assinarTexto(const QString &texto)
{
    // The hash is taken over Windows-1252 bytes. An accented letter is one byte there and two in
    // UTF-8, so another encoding would give another signature for the same text.
    return m_ssl.CalcHash(ParaWindows1252(texto), true, true).trimmed();
}

// ---------------------------------------------------------------- the RPS

TabelaDeCampos TVIVoNFSeProviderISSSaoPaulo::TabelaDoRps(bool versao2)
{
    using V = TValores;
    using F = TVIVoTipoCampo;
    // TabelaDoRps starts here with the code lists. Each entry of the table pairs a getter for the
    // writer with a setter for the reader, so a new field needs both.
    static const TabelaDeCodigos tipo = CodigosDosPares(
        {{int(TTipoRPS::trRPS), u"RPS"_s}, {int(TTipoRPS::trNFConjugada), u"RPS-M"_s}, {int(TTipoRPS::trCupom), u"RPS-C"_s}});
    const TabelaDeCodigos &status = SituacaoDoRpsNC();
    // The letter in the signature text comes from TipoTributacaoRPSToStr and not from this list. A
    // code changed here must be changed there as well, or the signed text and the RPS would
    // disagree.
    static const TabelaDeCodigos tributacao = CodigosDosPares(
        {{int(TTipoTributacaoRPS::ttTribnoMun), u"T"_s},        {int(TTipoTributacaoRPS::ttTribforaMun), u"F"_s},
         {int(TTipoTributacaoRPS::ttTribnoMunIsento), u"A"_s},  {int(TTipoTributacaoRPS::ttTribforaMunIsento), u"B"_s},
         {int(TTipoTributacaoRPS::ttTribnoMunImune), u"M"_s},   {int(TTipoTributacaoRPS::ttTribforaMunImune), u"N"_s},
         {int(TTipoTributacaoRPS::ttTribnoMunSuspensa), u"X"_s}, {int(TTipoTributacaoRPS::ttTribforaMunSuspensa), u"V"_s},
         {int(TTipoTributacaoRPS::ttExpServicos), u"P"_s}});
    // Text field read and written through one accessor that returns a reference. The const_cast
    // only lets the getter use that same accessor, so an accessor must do nothing but return the
    // field.
    auto t = [](const QString &el, int min, int max, int oc, auto campo) {
        return ValorDe(
            el, F::tcStr, min, max, oc, [campo](const TNFSe &n, int) { return QVariant(campo(const_cast<TNFSe &>(n))); },
            [campo](TNFSe &n, int, const QVariant &v) { campo(n) = v.toString(); });
    };
    // Like t, but writes digits only: the CEP 01310-100 goes out as 01310100. Reading stores the
    // text as it came.
    auto dg = [](const QString &el, int max, auto campo) {
        return ValorDe(
            el, F::tcStr, 1, max, 0, [campo](const TNFSe &n, int) { return QVariant(vx::TextFold::digitsOnly(campo(const_cast<TNFSe &>(n)))); },
            [campo](TNFSe &n, int, const QVariant &v) { campo(n) = v.toString(); });
    };
    // Money field given as a pointer to a member of TValores, always within the note's service
    // values.
    auto dec = [](const QString &el, int oc, Decimal V::*campo) {
        return ValorDe(
            el, F::tcDe2, 1, 15, oc, [campo](const TNFSe &n, int) { return QVariant::fromValue(n.Servico.Valores.*campo); },
            [campo](TNFSe &n, int, const QVariant &v) { n.Servico.Valores.*campo = DecimalLido(v); });
    };
    // The five federal amounts are the same in both layouts except for their occurrence argument,
    // which is 1 in layout 2 and 0 in layout 1.
    auto federal = [versao2, dec](const QString &el, Decimal V::*campo) {
        CampoDoLeiaute c = dec(el, versao2 ? 1 : 0, campo);
        return c;
    };
    CampoDoLeiaute cpf = ValorDe(
        u"CPF"_s, F::tcStr, 11, 11, 1, [](const TNFSe &n, int) { return QVariant(zeros(vx::TextFold::digitsOnly(n.Tomador.IdentificacaoTomador.CpfCnpj), 11)); },
        [](TNFSe &n, int, const QVariant &v) { n.Tomador.IdentificacaoTomador.CpfCnpj = v.toString(); });
    // The conditions of cpf, cnpj and nif exclude each other by digit count: 1 to 11 is a CPF,
    // more is a CNPJ, none leaves the NIF. The limit of 11 is the one indicador uses in the
    // signature text, and both must move together.
    cpf.quando = [](const TNFSe &n, int) {
        const QString d = vx::TextFold::digitsOnly(n.Tomador.IdentificacaoTomador.CpfCnpj);
        return !d.isEmpty() && d.size() <= 11;
    };
    // Short numbers regain lost leading zeros: 13 digits are still a CNPJ and get one zero in
    // front.
    CampoDoLeiaute cnpj = ValorDe(
        u"CNPJ"_s, F::tcStr, 14, 14, 1, [](const TNFSe &n, int) { return QVariant(zeros(vx::TextFold::digitsOnly(n.Tomador.IdentificacaoTomador.CpfCnpj), 14)); },
        [](TNFSe &n, int, const QVariant &v) { n.Tomador.IdentificacaoTomador.CpfCnpj = v.toString(); });
    cnpj.quando = [](const TNFSe &n, int) { return vx::TextFold::digitsOnly(n.Tomador.IdentificacaoTomador.CpfCnpj).size() > 11; };
    CampoDoLeiaute nif = t(u"NIF"_s, 1, 40, 1, [](TNFSe &n) -> QString & { return n.Tomador.IdentificacaoTomador.Nif; });
    nif.quando = [](const TNFSe &n, int) { return vx::TextFold::digitsOnly(n.Tomador.IdentificacaoTomador.CpfCnpj).isEmpty(); };
    CampoDoLeiaute municipio = t(u"MunicipioPrestacao"_s, 1, 7, 0, [](TNFSe &n) -> QString & { return n.Servico.CodigoMunicipio; });
    // Not written for the codes T, A and M. The other codes, F for example, carry the
    // municipality.
    municipio.quando = [](const TNFSe &n, int) {
        using T = TTipoTributacaoRPS;
        return n.TipoTributacaoRPS != T::ttTribnoMun && n.TipoTributacaoRPS != T::ttTribnoMunIsento &&
               n.TipoTributacaoRPS != T::ttTribnoMunImune;
    };
    CampoDoLeiaute servicos = dec(u"ValorServicos"_s, 1, &V::ValorServicos);
    // Layout 2 has no "ValorServicos" in the RPS; the same amount goes in one of the two elements
    // added at the end of this method.
    servicos.quando = [versao2](const TNFSe &, int) { return !versao2; };
    TabelaDeCampos tabela{
        t(u"Assinatura"_s, 1, 2000, 1, [](TNFSe &n) -> QString & { return n.Assinatura; }),
        Grupo(u"ChaveRPS"_s,
              {t(u"InscricaoPrestador"_s, 1, 11, 1, [](TNFSe &n) -> QString & { return n.Prestador.IdentificacaoPrestador.InscricaoMunicipal; }),
               t(u"SerieRPS"_s, 1, 5, 1, [](TNFSe &n) -> QString & { return n.IdentificacaoRps.Serie; }),
               t(u"NumeroRPS"_s, 1, 12, 1, [](TNFSe &n) -> QString & { return n.IdentificacaoRps.Numero; })}),
        Codigo(u"TipoRPS"_s, 1, 5, 1, tipo, [](const TNFSe &n) { return int(n.IdentificacaoRps.Tipo); },
               [](TNFSe &n, int v) { n.IdentificacaoRps.Tipo = TTipoRPS(v); }),
        ValorDe(
            u"DataEmissao"_s, F::tcDat, 1, 10, 1, [](const TNFSe &n, int) { return QVariant(n.DataEmissao); },
            [](TNFSe &n, int, const QVariant &v) { n.DataEmissao = v.toDateTime(); }),
        Codigo(u"StatusRPS"_s, 1, 1, 1, status, [](const TNFSe &n) { return int(n.StatusRps); },
               [](TNFSe &n, int v) { n.StatusRps = TStatusRPS(v); }),
        Codigo(u"TributacaoRPS"_s, 1, 1, 1, tributacao, [](const TNFSe &n) { return int(n.TipoTributacaoRPS); },
               [](TNFSe &n, int v) { n.TipoTributacaoRPS = TTipoTributacaoRPS(v); }),
        servicos,
        dec(u"ValorDeducoes"_s, 1, &V::ValorDeducoes),
        federal(u"ValorPIS"_s, &V::ValorPis),
        federal(u"ValorCOFINS"_s, &V::ValorCofins),
        federal(u"ValorINSS"_s, &V::ValorInss),
        federal(u"ValorIR"_s, &V::ValorIr),
        federal(u"ValorCSLL"_s, &V::ValorCsll),
        ValorDe(
            u"CodigoServico"_s, F::tcStr, 1, 5, 1, [](const TNFSe &n, int) { return QVariant(vx::TextFold::digitsOnly(n.Servico.ItemListaServico)); },
            [](TNFSe &n, int, const QVariant &v) { n.Servico.ItemListaServico = v.toString(); }),
        ValorDe(
            u"AliquotaServicos"_s, F::tcStr, 1, 6, 1,
            [](const TNFSe &n, int) {
                const Decimal a = n.Servico.Valores.Aliquota;
                // A rate of zero or less is written as a bare "0", without decimals.
                if (a <= Decimal())
                    return QVariant(u"0"_s);
                // The note holds a percentage and the wire a fraction: 5 becomes 0.0500 and 2.9
                // becomes 0.0290.
                QString s = (a / *Decimal::parse(u"100")).toString(4);
                // Drops trailing zeros but keeps two decimals: 0.0500 ends as 0.05, 0.0290 as
                // 0.029, and 0.0275 stays whole. The setter below multiplies by 100 to get the
                // percentage back.
                while (s.endsWith(u'0') && s.indexOf(u'.') >= 0 && s.size() - s.indexOf(u'.') > 3)
                    s.chop(1);
                return QVariant(s);
            },
            [](TNFSe &n, int, const QVariant &v) {
                n.Servico.Valores.Aliquota = Decimal::parse(v.toString()).value_or(Decimal()) * *Decimal::parse(u"100");
            }),
        ValorDe(
            u"ISSRetido"_s, F::tcStr, 1, 5, 1, [](const TNFSe &n, int) { return QVariant(simNaoBool(n.Servico.Valores.IssRetido)); },
            [](TNFSe &n, int, const QVariant &v) {
                n.Servico.Valores.IssRetido =
                    v.toString() == u"false"_s ? TnfseSituacaoTributaria::stNormal : TnfseSituacaoTributaria::stRetencao;
            }),
        Grupo(u"CPFCNPJTomador"_s, {cpf, cnpj, nif},
              [](const TNFSe &n, int) {
                  // The group is left out altogether when the taker has neither a document nor a
                  // NIF, so no empty wrapper is written.
                  return !vx::TextFold::digitsOnly(n.Tomador.IdentificacaoTomador.CpfCnpj).isEmpty() || !n.Tomador.IdentificacaoTomador.Nif.isEmpty();
              }),
        dg(u"InscricaoMunicipalTomador"_s, 8, [](TNFSe &n) -> QString & { return n.Tomador.IdentificacaoTomador.InscricaoMunicipal; }),
        dg(u"InscricaoEstadualTomador"_s, 19, [](TNFSe &n) -> QString & { return n.Tomador.IdentificacaoTomador.InscricaoEstadual; }),
        t(u"RazaoSocialTomador"_s, 1, 75, 0, [](TNFSe &n) -> QString & { return n.Tomador.RazaoSocial; }),
        Grupo(u"EnderecoTomador"_s,
              {t(u"TipoLogradouro"_s, 1, 10, 0, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.TipoLogradouro; }),
               t(u"Logradouro"_s, 1, 50, 0, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.Endereco; }),
               t(u"NumeroEndereco"_s, 1, 9, 0, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.Numero; }),
               t(u"ComplementoEndereco"_s, 1, 30, 0, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.Complemento; }),
               t(u"Bairro"_s, 1, 50, 0, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.Bairro; }),
               t(u"Cidade"_s, 1, 10, 0, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.CodigoMunicipio; }),
               t(u"UF"_s, 1, 2, 0, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.UF; }),
               dg(u"CEP"_s, 8, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.CEP; })}),
        t(u"EmailTomador"_s, 1, 75, 0, [](TNFSe &n) -> QString & { return n.Tomador.Contato.Email; }),
        t(u"Discriminacao"_s, 1, 2000, 1, [](TNFSe &n) -> QString & { return n.Servico.Discriminacao; }),
        municipio,
    };
    // What only layout 2 has goes after the fields common to both.
    if (versao2) {
        CampoDoLeiaute inicial = dec(u"ValorInicialCobrado"_s, 1, &V::ValorServicos);
        // Exactly one of the two amounts is written, since the conditions are opposites: 150.00
        // goes as "ValorInicialCobrado", 0 as "ValorFinalCobrado". Both entries point at
        // ValorServicos, which matters when the RPS is read back.
        inicial.quando = [](const TNFSe &n, int) { return n.Servico.Valores.ValorServicos > Decimal(); };
        CampoDoLeiaute final_ = dec(u"ValorFinalCobrado"_s, 1, &V::ValorServicos);
        final_.quando = [](const TNFSe &n, int) { return !(n.Servico.Valores.ValorServicos > Decimal()); };
        tabela.push_back(inicial);
        tabela.push_back(final_);
        // Written but not read back: the empty setter leaves ExigibilidadeISS as it was, because 0
        // could not tell which of the other states the note had.
        tabela.push_back(ValorDe(
            u"ExigibilidadeSuspensa"_s, F::tcStr, 1, 1, 1,
            [](const TNFSe &n, int) {
                return QVariant(n.Servico.ExigibilidadeISS == TnfseExigibilidadeISS::exiSuspensaProcessoAdministrativo ? u"1"_s
                                                                                                                        : u"0"_s);
            },
            [](TNFSe &, int, const QVariant &) {}));
        // Always "0", whatever the note holds, and ignored on reading.
        tabela.push_back(ValorDe(
            u"PagamentoParceladoAntecipado"_s, F::tcStr, 1, 1, 1, [](const TNFSe &, int) { return QVariant(u"0"_s); },
            [](TNFSe &, int, const QVariant &) {}));
        tabela.push_back(t(u"NBS"_s, 1, 15, 1, [](TNFSe &n) -> QString & { return n.Servico.CodigoNBS; }));
        // Takes the same field as "MunicipioPrestacao" but under another condition: whenever the
        // code is filled, whatever the taxation type. The limits ask for exactly seven characters.
        CampoDoLeiaute local = t(u"cLocPrestacao"_s, 7, 7, 1, [](TNFSe &n) -> QString & { return n.Servico.CodigoMunicipio; });
        local.quando = [](const TNFSe &n, int) { return !n.Servico.CodigoMunicipio.isEmpty(); };
        tabela.push_back(local);
    }
    return tabela;
}

namespace {

// Writes one RPS from the table of the chosen layout. The table goes to the base at construction,
// so the flag passed here must be the provider's own.
class TNFSeW_ISSSaoPaulo : public TNFSeWDoRpsDSF
{
public:
    TNFSeW_ISSSaoPaulo(TVIVoNFSeXProvider &p, TNFSe &n, bool versao2)
        : TNFSeWDoRpsDSF(p, n, TVIVoNFSeProviderISSSaoPaulo::TabelaDoRps(versao2)), m_versao2(versao2)
    {
    }
    bool GerarXml() override
    {
        // The RPS is identified by its bare number, without the series.
        NFSe.InfID.ID = NFSe.IdentificacaoRps.Numero;
        return GerarDaTabela(
            u"RPS"_s, kNs, Tabela(), NFSe, [&](vx::dfe::TVIVoXmlNode &raiz) {
                // Layout 2 closes the RPS with the shared tax-reform group, when the
                // note has anything for it; the city's group never carries the CST,
                // the presumed credit, the regular-regime CST or the deferral.
                if (m_versao2 && TemDadosDaReforma(NFSe.IBSCBS)) {
                    // These switches steer GerarXMLIBSCBSDPS and so must be set before the call.
                    NrOcorrCST = NrOcorrcCredPres = NrOcorrCSTReg = -1;
                    GerargDif = false;
                    raiz.AppendChild(GerarXMLIBSCBSDPS(NFSe.IBSCBS));
                }
            });
    }

private:
    bool m_versao2;
};

} // namespace

bool TVIVoNFSeProviderISSSaoPaulo::EscreverRps(const TNFSe &nfse, QString &xml, QStringList &alertas)
{
    // The line break mark set in the constructor and the layout flag are handed on to the writer
    // created inside.
    return EscreverComQuebras<TNFSeW_ISSSaoPaulo>(*this, nfse, ConfigGeral().QuebradeLinha, xml, alertas, m_versao2);
}

bool TVIVoNFSeProviderISSSaoPaulo::LerDocumento(const QString &xml, TNFSe &n, TtpXML &tipo, QString &xmlTratado,
                                                TImpressaoDaNota &)
{
    // LerDocumento reads both kinds of document and reports in tipo which one it was. The nodes
    // used below belong to doc, so doc has to live until the end of the method.
    vx::dfe::TVIVoXmlDocument doc;
    const TVIVoXmlNode &r = RaizDoDocumento(doc, xml);
    xmlTratado = xml;
    auto t = [](const TVIVoXmlNode *g, const char16_t *el) { return campos::texto(g, QString::fromUtf16(el)); };
    // Only a root named "NFe" is an issued note; everything else is read as an RPS through the
    // same table that writes it.
    if (r.LocalName() != u"NFe"_s) {
        tipo = TtpXML::txmlRPS;
        LerCampos(r, TabelaDoRps(m_versao2), n);
        // Several entries of the table store into ValorServicos, so after the general pass
        // "ValorInicialCobrado" decides whenever it is present.
        if (m_versao2 && campos::filho(&r, u"ValorInicialCobrado"_s))
            n.Servico.Valores.ValorServicos = campos::decimal(&r, u"ValorInicialCobrado"_s);
        n.Servico.Discriminacao.replace(u"|"_s, u"\r\n"_s);
        return true;
    }
    tipo = TtpXML::txmlNFSe;
    TNFSeRClass leitor(*this, n);
    ConfigurarLeitor(leitor);
    leitor.CarregarIniParamsTab(true); // the services' descriptions
    // The moment of reading, not a date out of the document.
    n.dhRecebimento = QDateTime::currentDateTime();
    // Normal is the starting value; only the status C below turns it into a cancelled note and
    // brings the cancellation date.
    n.SituacaoNfse = TStatusNFSe::snNormal;
    n.NumeroLote = t(&r, u"NumeroLote");
    n.DataEmissao = campos::dataHora(&r, u"DataEmissaoNFe"_s);
    n.DataEmissaoRps = campos::dataHora(&r, u"DataEmissaoRPS"_s);
    n.Competencia = n.DataEmissao;
    if (t(&r, u"StatusNFe") == u"C"_s) {
        n.SituacaoNfse = TStatusNFSe::snCancelado;
        n.NfseCancelamento.DataHora = campos::dataHora(&r, u"DataCancelamento"_s);
    }
    bool ok = false;
    n.TipoTributacaoRPS = StrToTipoTributacaoRPS(ok, t(&r, u"TributacaoNFe"));
    // Only the code 0 means outside Simples Nacional; the other codes all count as opting for it.
    n.OptanteSimplesNacional = t(&r, u"OpcaoSimples") == u"0"_s ? TnfseSimNao::snNao : TnfseSimNao::snSim;
    // The city's five-digit code (02919) is the list's item 29.19 behind a
    // zero: the description is the item's, the code keeps the city's zero.
    if (const QString codigo = t(&r, u"CodigoServico"); !codigo.isEmpty()) {
        const QString item = TNFSeRClass::NormatizarItemListaServico(codigo);
        // The lookup needs the service table loaded by CarregarIniParamsTab above.
        n.Servico.xItemListaServico = leitor.ObterDescricaoServico(item);
        n.Servico.ItemListaServico = u'0' + item;
    }
    n.Servico.Discriminacao = t(&r, u"Discriminacao").replace(u"|"_s, u"\r\n"_s);
    // The items the shop listed in the description come back with the note.
    leitor.LerDiscriminacaoComItens(n.Servico.Discriminacao);
    TValores &v = n.Servico.Valores;
    v.IssRetido = t(&r, u"ISSRetido") == u"false"_s ? TnfseSituacaoTributaria::stNormal : TnfseSituacaoTributaria::stRetencao;
    // The calculation base is not read separately: it takes the service amount.
    v.ValorServicos = v.BaseCalculo = campos::decimal(&r, u"ValorServicos"_s);
    // The wire has a fraction and the note a percentage: 0.05 becomes 5, the inverse of what the
    // RPS table writes.
    v.Aliquota = campos::decimal(&r, u"AliquotaServicos"_s, TVIVoTipoCampo::tcDe4) * *Decimal::parse(u"100");
    v.ValorIss = campos::decimal(&r, u"ValorISS"_s);
    v.ValorPis = campos::decimal(&r, u"ValorPIS"_s);
    v.ValorCofins = campos::decimal(&r, u"ValorCOFINS"_s);
    v.ValorInss = campos::decimal(&r, u"ValorINSS"_s);
    v.ValorIr = campos::decimal(&r, u"ValorIR"_s);
    v.ValorCsll = campos::decimal(&r, u"ValorCSLL"_s);
    // Derived, not read. With services of 1000.00, PIS 6.50, COFINS 30.00, IR 15.00, CSLL 10.00
    // and no INSS, the sum is 61.50 and, with nothing in the other terms, the net value below is
    // 938.50.
    v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
    v.ValorLiquidoNfse = v.ValorServicos - (v.RetencoesFederais + v.ValorDeducoes + v.ValorIssRetido + v.DescontoCondicionado +
                                            v.DescontoIncondicionado);
    // Only discounts lower the total of the note; withholdings lower the net value alone.
    v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
    // The same figures are kept in a second group of the note. They are copied after the
    // calculation, so both groups agree.
    n.ValoresNfse.ValorLiquidoNfse = v.ValorLiquidoNfse;
    n.ValoresNfse.BaseCalculo = v.BaseCalculo;
    n.ValoresNfse.Aliquota = v.Aliquota;
    n.ValoresNfse.ValorIss = v.ValorIss;
    n.Prestador.RazaoSocial = t(&r, u"RazaoSocialPrestador");
    n.Prestador.Contato.Email = t(&r, u"EmailPrestador");
    n.Tomador.RazaoSocial = t(&r, u"RazaoSocialTomador");
    n.Tomador.Contato.Email = t(&r, u"EmailTomador");
    const TVIVoXmlNode *chaveNFe = campos::filho(&r, u"ChaveNFe"_s);
    n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = t(chaveNFe, u"InscricaoPrestador");
    n.Numero = t(chaveNFe, u"NumeroNFe");
    n.CodigoVerificacao = t(chaveNFe, u"CodigoVerificacao");
    // The RPS key is optional in a note; without it the RPS identification stays as it was.
    if (const TVIVoXmlNode *chaveRps = campos::filho(&r, u"ChaveRPS"_s)) {
        n.IdentificacaoRps.Numero = t(chaveRps, u"NumeroRPS");
        n.IdentificacaoRps.Serie = t(chaveRps, u"SerieRPS");
        n.IdentificacaoRps.Tipo = TTipoRPS::trRPS;
        // An identifier that is already there is kept. Otherwise number 123 and series A give
        // "123A".
        if (n.InfID.ID.isEmpty())
            n.InfID.ID = vx::TextFold::digitsOnly(n.IdentificacaoRps.Numero) + n.IdentificacaoRps.Serie;
    }
    const TVIVoXmlNode *cp = campos::filho(&r, u"CPFCNPJPrestador"_s);
    // The CNPJ wins when it is filled, and the CPF is the fallback; the taker below follows the
    // same rule.
    n.Prestador.IdentificacaoPrestador.CpfCnpj = t(cp, u"CNPJ").isEmpty() ? t(cp, u"CPF") : t(cp, u"CNPJ");
    const TVIVoXmlNode *ct = campos::filho(&r, u"CPFCNPJTomador"_s);
    n.Tomador.IdentificacaoTomador.CpfCnpj = t(ct, u"CNPJ").isEmpty() ? t(ct, u"CPF") : t(ct, u"CNPJ");
    // One pass for each address, provider and taker. A missing group leaves that address
    // untouched.
    for (auto [grupo, end] : {std::pair{u"EnderecoPrestador", &n.Prestador.Endereco}, {u"EnderecoTomador", &n.Tomador.Endereco}}) {
        const TVIVoXmlNode *g = campos::filho(&r, QString::fromUtf16(grupo));
        if (!g)
            continue;
        end->TipoLogradouro = t(g, u"TipoLogradouro");
        end->Endereco = t(g, u"Logradouro");
        end->Numero = t(g, u"NumeroEndereco");
        end->Complemento = t(g, u"ComplementoEndereco");
        end->Bairro = t(g, u"Bairro");
        end->CodigoMunicipio = t(g, u"Cidade");
        end->UF = t(g, u"UF");
        end->CEP = t(g, u"CEP");
        QString uf;
        // The name comes from the municipality's code, since the note brings only the code. The
        // lookup also returns a state, used only if the note did not name one.
        end->xMunicipio = leitor.ObterNomeMunicipioUF(end->CodigoMunicipio.toInt(), uf);
        if (end->UF.isEmpty())
            end->UF = uf;
    }
    // Taxed in the provider's city unless the note says it was taxed outside it.
    using TT = TTipoTributacaoRPS;
    const TT tt = n.TipoTributacaoRPS;
    const bool noMunicipio = tt == TT::ttTribnoMun || tt == TT::ttTribnoMunIsento || tt == TT::ttTribnoMunImune ||
                             tt == TT::ttTribnoMunSuspensa;
    // Uses the addresses filled in the loop above and so must follow it. Type T takes the
    // provider's municipality, F the taker's; types outside the four listed, exports included,
    // fall to the taker's as well.
    n.Servico.MunicipioIncidencia = (noMunicipio ? n.Prestador.Endereco : n.Tomador.Endereco).CodigoMunicipio.toInt();
    n.Servico.CodigoMunicipio = t(&r, u"MunicipioPrestacao");
    // A note without a place of service counts as performed where the provider is.
    if (n.Servico.CodigoMunicipio.isEmpty())
        n.Servico.CodigoMunicipio = n.Prestador.Endereco.CodigoMunicipio;
    n.ConstrucaoCivil.nNumeroEncapsulamento = t(&r, u"NumeroEncapsulamento");
    n.Servico.ValorTotalRecebido = campos::decimal(&r, u"ValorTotalRecebido"_s);
    leitor.LerCampoLink();
    return true;
}

// ---------------------------------------------------------------- messages

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderISSSaoPaulo::CriarTransporte()
{
    // The transport borrows m_ssl from the provider and must not be used after the provider's
    // connection is gone.
    return std::make_unique<TransporteISSSaoPaulo>(m_ssl, VersaoDFe());
}

QString TVIVoNFSeProviderISSSaoPaulo::raiz(const QString &nome) const
{
    // The opening tag of each request takes its namespace from the "Recepcionar" definition,
    // queries and cancellation included. The caller writes the matching closing tag.
    const TDocElement *d = ConfigMsgDados.Mensagem(u"Recepcionar"_s);
    return u'<' + nome + (d && !d->xmlns.isEmpty() ? u" xmlns=\""_s + d->xmlns + u'"' : QString()) + u'>';
}

QString TVIVoNFSeProviderISSSaoPaulo::cabecalho(const QString &conteudo) const
{
    // The content is inserted as it is, so it must already be escaped XML, as e() returns it. The
    // empty xmlns takes the header out of the root's default namespace; without it the header's
    // elements would inherit that namespace.
    const auto &g = const_cast<TVIVoNFSeProviderISSSaoPaulo *>(this)->Configuracoes().Geral();
    return u"<Cabecalho xmlns=\"\" Versao=\""_s + VersaoDFe() + u"\"><CPFCNPJRemetente>"_s + documento(g.Emitente.CNPJ) +
           u"</CPFCNPJRemetente>"_s + conteudo + u"</Cabecalho>"_s;
}

bool TVIVoNFSeProviderISSSaoPaulo::assinar(TNFSeWebserviceResponse &r)
{
    // Must be the last step of a Preparar method, because any later change to ArquivoEnvio would
    // break the signature. A failure becomes X801 in the reply instead of an exception, which is
    // why callers can ignore the returned value.
    try {
        vx::dfe::TVIVoXmlDocument doc;
        doc.LoadFromXml(r.ArquivoEnvio);
        vx::dfe::AssinadorXml::Opcoes o;
        // The requests have no Id attribute to refer to, so the signature covers the document as a
        // whole.
        o.semIdAssinaODocumento = true;
        vx::dfe::AssinadorXml::assinar(doc, doc.Root(), doc.Root(), *m_ssl.Certificado(), o);
        // Written as parsed, without indentation: the signed bytes stay the bytes sent.
        doc.SaveOptions = vx::dfe::TSaveOption::AsXML | vx::dfe::TSaveOption::NoDeclaration;
        r.ArquivoEnvio = QString::fromUtf8(doc.XmlBytes()).trimmed();
        return true;
    } catch (const std::exception &ex) {
        r.Erro(u"X801"_s, u"Erro ao Assinar: "_s + vx::dfe::MensagemDaExcecao(ex));
        return false;
    }
}

void TVIVoNFSeProviderISSSaoPaulo::PrepararEmitir(TNFSeEmiteResponse &r)
{
    TNotasFiscais &notas = NotasOuFalha();
    // The refusal does not return at once: the count is still checked, so the user sees both
    // errors together.
    if (r.ModoEnvio == TmodoEnvio::meLoteSincrono)
        r.Erro(u"X001"_s, u"Serviço não implementado pelo Provedor."_s);
    ConferirQuantidadeDeRps(r, notas.Count());
    if (!r.Erros.isEmpty())
        return;
    // A text longer than its field does not go: cut, the city's note would
    // say something else.
    if (!TextosQueOLeiauteLeva(r, notas, TabelaDoRps(m_versao2)))
        return;
    QString rps;
    TotaisDoLoteDSF totais;
    for (int i = 0; i < notas.Count(); ++i) {
        TNotaFiscal &nota = notas.Items(i);
        TNFSe &n = nota.NFSe();
        // The signature must be in the note before its XML is generated, as "Assinatura" is a
        // field of the RPS table. One failed signature stops the whole send.
        if (!AssinarNaResposta(r, n.Assinatura, [&] { return assinarTexto(TextoDaAssinaturaRps(n)); }))
            return;
        GerarRpsSemQuebras(nota);
        // Gathers the dates and amounts that the batch header needs; the header is therefore built
        // after the loop, although it stands before the RPS in the message.
        totais.Incluir(n.DataEmissao.date(), n.Servico.Valores.ValorServicos, n.Servico.Valores.ValorDeducoes);
        vx::dfe::TVIVoXmlDocument doc;
        doc.LoadFromXml(nota.XmlRps);
        // The writer's root declares the city's namespace. Only its content is taken and put into
        // a new "RPS" with an empty xmlns, so the children end up in no namespace.
        rps += u"<RPS xmlns=\"\">"_s + doc.Root()->InnerXml() + u"</RPS>"_s;
    }
    // A unit send changes the operation as well as the root, and its header carries neither dates
    // nor counts. The batch keeps the operation already set.
    const bool unitario = r.ModoEnvio == TmodoEnvio::meUnitario;
    if (unitario) {
        m_operacao = u"EnvioRPSRequest"_s;
        r.ArquivoEnvio = raiz(u"PedidoEnvioRPS"_s) + cabecalho({}) + rps + u"</PedidoEnvioRPS>"_s;
    } else {
        // The batch has one transaction flag, taken from the first note; what the others say is
        // not looked at.
        const bool transacao = notas.Items(0).NFSe().Transacao == TnfseSimNao::snSim;
        QString c = e(u"transacao"_s, transacao ? u"true"_s : u"false"_s) + e(u"dtInicio"_s, totais.Inicio()) +
                    e(u"dtFim"_s, totais.Fim()) + e(u"QtdRPS"_s, QString::number(notas.Count()));
        // The amount totals belong to layout 1; layout 2 sends just dates and quantity.
        if (!m_versao2)
            c += e(u"ValorTotalServicos"_s, totais.Servicos()) + e(u"ValorTotalDeducoes"_s, totais.Deducoes());
        r.ArquivoEnvio = raiz(u"PedidoEnvioLoteRPS"_s) + cabecalho(c) + rps + u"</PedidoEnvioLoteRPS>"_s;
    }
    // Second signature, over the complete message including the RPS signatures made in the loop.
    assinar(r);
}

void TVIVoNFSeProviderISSSaoPaulo::PrepararConsultaSituacao(TNFSeConsultaSituacaoResponse &r)
{
    if (r.NumeroLote.isEmpty()) {
        r.Erro(u"X111"_s, u"Número do Lote não informado."_s);
        return;
    }
    // This query names the batch and the provider's registration, while the query for the batch's
    // notes sends the number alone.
    r.ArquivoEnvio = raiz(u"PedidoInformacoesLote"_s) +
                     cabecalho(e(u"NumeroLote"_s, r.NumeroLote) +
                               e(u"InscricaoPrestador"_s, vx::TextFold::digitsOnly(Configuracoes().Geral().Emitente.InscMun))) +
                     u"</PedidoInformacoesLote>"_s;
    assinar(r);
}

void TVIVoNFSeProviderISSSaoPaulo::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r)
{
    if (r.NumeroLote.isEmpty()) {
        r.Erro(u"X111"_s, u"Número do Lote não informado."_s);
        return;
    }
    r.ArquivoEnvio = raiz(u"PedidoConsultaLote"_s) + cabecalho(e(u"NumeroLote"_s, r.NumeroLote)) + u"</PedidoConsultaLote>"_s;
    assinar(r);
}

void TVIVoNFSeProviderISSSaoPaulo::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    // RpsInformado records what is missing in the reply, so nothing is built without a complete
    // RPS key.
    if (!RpsInformado(r))
        return;
    // The same request as the query by note number; only the key inside "Detalhe" differs, here
    // "ChaveRPS" and there "ChaveNFe".
    r.ArquivoEnvio = raiz(u"PedidoConsultaNFe"_s) + cabecalho({}) + u"<Detalhe xmlns=\"\"><ChaveRPS>"_s +
                     e(u"InscricaoPrestador"_s, vx::TextFold::digitsOnly(Configuracoes().Geral().Emitente.InscMun)) +
                     e(u"SerieRPS"_s, r.SerieRps) + e(u"NumeroRPS"_s, r.NumeroRps) + u"</ChaveRPS></Detalhe></PedidoConsultaNFe>"_s;
    assinar(r);
}

void TVIVoNFSeProviderISSSaoPaulo::PrepararConsultaNFSeporNumero(TNFSeConsultaNFSeResponse &r)
{
    if (r.InfConsultaNFSe.NumeroIniNFSe.isEmpty()) {
        r.Erro(u"X108"_s, u"Número da NFSe não informado."_s);
        return;
    }
    r.Metodo = TMetodo::tmConsultarNFSe;
    // Asks for a single note: only the initial number is used, even if the query holds a final
    // one.
    r.ArquivoEnvio = raiz(u"PedidoConsultaNFe"_s) + cabecalho({}) + u"<Detalhe xmlns=\"\"><ChaveNFe>"_s +
                     e(u"InscricaoPrestador"_s, vx::TextFold::digitsOnly(Configuracoes().Geral().Emitente.InscMun)) +
                     e(u"NumeroNFe"_s, r.InfConsultaNFSe.NumeroIniNFSe) + u"</ChaveNFe></Detalhe></PedidoConsultaNFe>"_s;
    assinar(r);
}

void TVIVoNFSeProviderISSSaoPaulo::consultaDoPeriodo(TNFSeConsultaNFSeResponse &r, const QString &documento_)
{
    const TInfConsultaNFSe &i = r.InfConsultaNFSe;
    // Common part of the queries for provided and taken services. The caller has already checked
    // the document and set Metodo, which alone tells the two apart, since the message has the same
    // form for both.
    if (!i.DataInicial.isValid()) {
        r.Erro(u"X115"_s, u"Data Inicial não informada."_s);
        return;
    }
    if (!i.DataFinal.isValid()) {
        r.Erro(u"X116"_s, u"Data Final não informada."_s);
        return;
    }
    // Two documents go in the header: cabecalho puts the issuer as sender, and "CPFCNPJ" names the
    // party being asked about. Each request brings the one page given in Pagina.
    r.ArquivoEnvio = raiz(u"PedidoConsultaNFePeriodo"_s) +
                     cabecalho(u"<CPFCNPJ>"_s + documento(documento_) + u"</CPFCNPJ>"_s +
                               e(u"dtInicio"_s, i.DataInicial.toString(u"yyyy-MM-dd"_s)) +
                               e(u"dtFim"_s, i.DataFinal.toString(u"yyyy-MM-dd"_s)) +
                               e(u"NumeroPagina"_s, QString::number(i.Pagina))) +
                     u"</PedidoConsultaNFePeriodo>"_s;
    assinar(r);
}

void TVIVoNFSeProviderISSSaoPaulo::PrepararConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse &r)
{
    if (r.InfConsultaNFSe.CNPJPrestador.trimmed().isEmpty()) {
        r.Erro(u"X137"_s, u"CNPJ do Prestador não informado."_s);
        return;
    }
    // Set only after the check, so a refused query keeps the method it had.
    r.Metodo = TMetodo::tmConsultarNFSeServicoPrestado;
    consultaDoPeriodo(r, r.InfConsultaNFSe.CNPJPrestador);
}

void TVIVoNFSeProviderISSSaoPaulo::PrepararConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse &r)
{
    if (r.InfConsultaNFSe.CNPJTomador.trimmed().isEmpty()) {
        r.Erro(u"X127"_s, u"CNPJ do Tomador não informado."_s);
        return;
    }
    r.Metodo = TMetodo::tmConsultarNFSeServicoTomado;
    consultaDoPeriodo(r, r.InfConsultaNFSe.CNPJTomador);
}

void TVIVoNFSeProviderISSSaoPaulo::TratarRetornoConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse &r) { lerNotas(r); }
void TVIVoNFSeProviderISSSaoPaulo::TratarRetornoConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse &r) { lerNotas(r); }

void TVIVoNFSeProviderISSSaoPaulo::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    // A cancellation is signed twice: first the short text of registration and note number, which
    // goes into "AssinaturaCancelamento", then the whole request.
    const TInfCancelamento &c = r.InfCancelamento;
    if (c.NumeroNFSe.isEmpty()) {
        r.Erro(u"X108"_s, u"Número da NFSe não informado."_s);
        return;
    }
    const QString im = Configuracoes().Geral().Emitente.InscMun;
    QString assinatura;
    // On failure the error is already in the reply, and leaving here keeps ArquivoEnvio from being
    // filled with an unsigned cancellation.
    if (!AssinarNaResposta(r, assinatura, [&] { return assinarTexto(TextoDaAssinaturaCancelamento(im, c.NumeroNFSe)); }))
        return;
    r.ArquivoEnvio = raiz(u"PedidoCancelamentoNFe"_s) + cabecalho(u"<transacao>false</transacao>"_s) +
                     u"<Detalhe xmlns=\"\"><ChaveNFe>"_s + e(u"InscricaoPrestador"_s, vx::TextFold::digitsOnly(im)) +
                     e(u"NumeroNFe"_s, vx::TextFold::digitsOnly(c.NumeroNFSe)) + u"</ChaveNFe>"_s + e(u"AssinaturaCancelamento"_s, assinatura) +
                     u"</Detalhe></PedidoCancelamentoNFe>"_s;
    assinar(r);
}

// ---------------------------------------------------------------- replies

void TVIVoNFSeProviderISSSaoPaulo::ProcessarMensagemErros(const TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r, const QString &,
                                                          const QString &)
{
    if (!raiz)
        return;
    // Names the RPS a message refers to, such as "Numero/Série Rps: 15/A", or stays empty when the
    // message has no RPS key.
    auto correcao = [](const TVIVoXmlNode *m) {
        const TVIVoXmlNode *c = campos::filho(m, u"ChaveRPS"_s);
        return c ? u"Numero/Série Rps: "_s + campos::texto(c, u"NumeroRPS"_s) + u'/' + campos::texto(c, u"SerieRPS"_s) : QString();
    };
    for (const TVIVoXmlNode *m : campos::filhos(raiz, u"Erro"_s))
        r.Erro(campos::texto(m, u"Codigo"_s), campos::texto(m, u"Descricao"_s), correcao(m));
    // Alerts without a description are dropped, while errors are recorded in any case, because an
    // error decides whether the request succeeded.
    for (const TVIVoXmlNode *m : campos::filhos(raiz, u"Alerta"_s))
        if (!campos::texto(m, u"Descricao"_s).isEmpty())
            r.Alertas.append({campos::texto(m, u"Codigo"_s), campos::texto(m, u"Descricao"_s), correcao(m)});
}

void TVIVoNFSeProviderISSSaoPaulo::lerResposta(TNFSeWebserviceResponse &r, const std::function<void(const TVIVoXmlNode &)> &ler)
{
    // Common path of the replies. The order matters: the city's own errors are recorded first, so
    // that X204 is added only when nothing explains the missing success.
    LerRespostaProprio(r, [&](const TVIVoXmlNode &raiz) {
        ProcessarMensagemErros(&raiz, r, {}, {});
        if (const TVIVoXmlNode *c = campos::filho(&raiz, u"Cabecalho"_s)) {
            const QString sucesso = campos::texto(c, u"Sucesso"_s);
            // Keeps the word as received; the status query compares it in its callback.
            r.Situacao = sucesso;
            // Only the system's "true" is a processed request: an empty or
            // other word, even without an error element, is no success.
            if (sucesso.compare(u"true"_s, Qt::CaseInsensitive) != 0 && r.Erros.isEmpty())
                r.Erro(u"X204"_s, u"A prefeitura não confirmou o processamento (Sucesso: \"%1\")."_s.arg(sucesso));
        }
        // Runs even after errors were recorded, so a callback may meet a refused reply and has to
        // cope with missing elements.
        ler(raiz);
    });
}

void TVIVoNFSeProviderISSSaoPaulo::TratarRetornoEmitir(TNFSeEmiteResponse &r)
{
    lerResposta(r, [&](const TVIVoXmlNode &raiz) {
        const TVIVoXmlNode *info = campos::filho(campos::filho(&raiz, u"Cabecalho"_s), u"InformacoesLote"_s);
        // The batch number comes inside the header. Without "InformacoesLote" the value already in
        // the reply stays.
        if (info)
            r.NumeroLote = campos::texto(info, u"NumeroLote"_s);
        // Present when the reply ties an RPS to its note; it fills both keys, so the note number
        // is known without another query.
        if (const TVIVoXmlNode *ch = campos::filho(&raiz, u"ChaveNFeRPS"_s)) {
            const TVIVoXmlNode *rps = campos::filho(ch, u"ChaveRPS"_s);
            r.SerieRps = campos::texto(rps, u"SerieRPS"_s);
            r.NumeroRps = campos::texto(rps, u"NumeroRPS"_s);
            const TVIVoXmlNode *nfe = campos::filho(ch, u"ChaveNFe"_s);
            r.NumeroNota = campos::texto(nfe, u"NumeroNFe"_s);
            r.CodigoVerificacao = campos::texto(nfe, u"CodigoVerificacao"_s);
            // The emission reply declares a CodigoVerificacao that hides the base class's field of
            // the same name. The cast reaches the base one, so code holding the reply by its base
            // type sees the value too.
            static_cast<TNFSeWebserviceResponse &>(r).CodigoVerificacao = r.CodigoVerificacao;
        }
    });
}

void TVIVoNFSeProviderISSSaoPaulo::TratarRetornoConsultaSituacao(TNFSeConsultaSituacaoResponse &r)
{
    lerResposta(r, [&](const TVIVoXmlNode &raiz) {
        // Relies on lerResposta having stored the success word in Situacao before calling back.
        const bool processado = r.Situacao.compare(u"true"_s, Qt::CaseInsensitive) == 0;
        r.DescSituacao = processado ? u"Lote Processado com Sucesso"_s : u"Lote Processado com Erro"_s;
        if (const TVIVoXmlNode *info = campos::filho(campos::filho(&raiz, u"Cabecalho"_s), u"InformacoesLote"_s))
            r.NumeroLote = campos::texto(info, u"NumeroLote"_s);
    });
}

void TVIVoNFSeProviderISSSaoPaulo::lerNotas(TNFSeWebserviceResponse &r)
{
    lerResposta(r, [&](const TVIVoXmlNode &raiz) {
        const auto notas = campos::filhos(&raiz, u"NFe"_s);
        // Also reached when the city refused the query, in which case X203 joins the errors
        // already recorded.
        if (notas.empty()) {
            r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
            return;
        }
        for (const TVIVoXmlNode *n : notas) {
            TNotasFiscais &todas = NotasOuFalha();
            // Only a number that is there finds a note: an empty one would
            // match a note loaded just before and overwrite it.
            const QString numero = campos::texto(campos::filho(n, u"ChaveNFe"_s), u"NumeroNFe"_s);
            const QString rps = campos::texto(campos::filho(n, u"ChaveRPS"_s), u"NumeroRPS"_s);
            // The note number is tried first and the RPS number only if it finds nothing. An RPS
            // just sent has no note number yet, so its note is usually found by the second search.
            TNotaFiscal *alvo = numero.isEmpty() ? nullptr : todas.FindByNFSe(numero);
            if (!alvo && !rps.isEmpty())
                alvo = todas.FindByRps(rps);
            // With no match alvo is null, and CarregarXmlNfse receives it so. The complete "NFe"
            // element is passed on, since its name is how LerDocumento recognises an issued note.
            SalvarXmlNfse(CarregarXmlNfse(alvo, n->OuterXml()));
        }
    });
}

void TVIVoNFSeProviderISSSaoPaulo::TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r) { lerNotas(r); }
void TVIVoNFSeProviderISSSaoPaulo::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) { lerNotas(r); }
void TVIVoNFSeProviderISSSaoPaulo::TratarRetornoConsultaNFSeporNumero(TNFSeConsultaNFSeResponse &r) { lerNotas(r); }
void TVIVoNFSeProviderISSSaoPaulo::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    // There is nothing to extract: the errors and the success word handled by lerResposta are the
    // whole result.
    lerResposta(r, [](const TVIVoXmlNode &) {});
}

} // namespace vx::nfse
