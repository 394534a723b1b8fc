/*
 * Exchanges RPS and notes with the city as fixed-column text files, carried in Base64 inside small
 * XML messages that go out over SOAP 1.2. Work is asynchronous. A send yields a protocol, the
 * situation query trades it for the name of the return file, and the batch query downloads that
 * file and reads the note from its second line. The response's Protocolo field carries each of
 * these values in turn, so the three calls must run in that order. A cancellation is one more
 * send, holding an RPS marked cancelled. Replies pass through one shared routine that records the
 * city's message before the operation reads its own fields.
 */
#include "fiscal/nfse/providers/ISSBarueri/ProvedorISSBarueri.h"

#include "fiscal/nfse/core/DefinicoesEmbutidas.h"
#include "fiscal/dfe/TextoXml.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ArquivosNFSe.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/EscritorNFSe.h"
#include "fiscal/nfse/core/FormasDoFio.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/core/TransporteNFSe.h"
#include "fiscal/nfse/providers/comum/CompletarNotaDevolvida.h"
#include "fiscal/nfse/providers/comum/EnvioDosProprios.h"
#include "fiscal/nfse/providers/ISSBarueri/RemessaISSBarueri.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"
#include "fiscal/nfse/providers/comum/TransporteSoapProprio.h"

#include <QStringDecoder>
#include <QUrl>

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoXmlNode;

namespace vx::nfse {

namespace {

using L = TSituacaoLoteRps;

// Used as the xmlns of the messages, as the "nfe" prefix of the SOAP envelope and as the base of
// the SOAP action, so the three change together. A namespace is compared as text, which is why its
// scheme differs from that of the links below.
const QString kNameSpace = u"http://www.barueri.sp.gov.br/nfe"_s;
// The city's note address, by environment; a city row's "ProLinkURL" /
// "HomLinkURL" takes their place.
const QString kLinkProducao = u"https://www.barueri.sp.gov.br/nfe/xmlNFe.ashx"_s;
// Taken for every environment other than taProducao.
const QString kLinkHomologacao = u"https://testeeiss.barueri.sp.gov.br/nfe/xmlNFe.ashx"_s;

// The RPS number field has seven digits: a longer number would be cut and
// could name another RPS of the issuer.
constexpr int kDigitosDoRps = 7;

// Writes one note's RPS record and type-3 records into the writer's lines.
class TNFSeW_ISSBarueri : public TNFSeWClass
{
public:
    using TNFSeWClass::TNFSeWClass;
    // Produces text lines, not XML, and returns true in every case. A value too long for its field
    // does not stop the writing: it is cut and reported as one "#2" alert.
    bool GerarXml() override
    {
        Configuracao();
        LimparAlertas();
        resetDocument();
        LinhasTxt().clear();
        QStringList cortes;
        const QString texto = barueri::TextoDoRps(NFSe, &cortes);
        for (const QString &c : cortes)
            AdicionarAlerta(u"#2"_s, u"RPS"_s, u"Texto cortado no tamanho do campo"_s, c);
        // The text is kept as separate lines without a final line break, which EscreverRps adds
        // when it takes the content.
        LinhasTxt() = barueri::LinhasDoArquivo(texto);
        return true;
    }
};

// SOAP 1.2 with the certificate on the connection: the message in a CDATA
// section of the operation element, the reply the operation's result
// element as XML text.
class TransporteISSBarueri : public ITransporteNFSe
{
public:
    // Holds a reference to the provider's connection, so the connection must outlive this
    // transport.
    explicit TransporteISSBarueri(vx::dfe::TDFeSSL &ssl) : m_ssl(ssl) {}
    // Wraps the message, posts it and unwraps the reply. An empty return means the city answered
    // with a good status and no content; a SOAP fault or a reply that is not XML becomes an
    // exception.
    QString Enviar(const ChamadaNFSe &c) override
    {
        // A copy, because the call is const. With the split below, "a]]>b" travels as "a]]"
        // closing one section and ">b" opening the next, and the receiver joins them back into
        // "a]]>b".
        QString mensagem = c.Mensagem;
        // A CDATA section ends at the first "]]>": split it so the message
        // arrives whole whatever it holds.
        mensagem.replace(u"]]>"_s, u"]]]]><![CDATA[>"_s);
        DadosDoFio d;
        // The operation name serves three times: as this element, at the end of the action, and
        // with "Result" added as the element looked for in the reply. One wrong letter in it
        // breaks all three.
        d.Mensagem = u"<nfe:"_s + c.Operacao + u"><nfe:VersaoSchema>1</nfe:VersaoSchema><nfe:MensagemXML><![CDATA["_s + mensagem +
                     u"]]></nfe:MensagemXML></nfe:"_s + c.Operacao + u'>';
        d.Acao = kNameSpace + u'/' + c.Operacao;
        // Declares the prefix written by hand in the message above; without it the envelope would
        // use an unbound prefix.
        d.NameSpaces = {u"xmlns:nfe=\""_s + kNameSpace + u'"'};
        d.MimeType = u"application/soap+xml"_s;
        const PedidoNoFio p = PrepararEnvio(TFormaDoFio::Soap12, d);
        // Stored before posting, so the copy of what was sent exists even when the connection
        // fails.
        m_envio = QString::fromUtf8(p.CopiaParaSalvar);
        try {
            PostarPedido(m_ssl, p, c.URL, m_retorno);
        } catch (const EVIVoNFSeException &) {
            // Silence with a good status is the reader's "X201"; every other
            // failure stays the connection's.
            const int status = m_ssl.HTTPResultCode();
            // A blank reply with status 200 returns empty text. A blank reply with status 500, or
            // any reply that does hold text, goes on as the exception it was.
            if (!m_retorno.trimmed().isEmpty() || status < 200 || status >= 300)
                throw;
            return {};
        }
        // Owns the nodes found below, so the result has to be turned into text before this
        // function returns.
        vx::dfe::TVIVoXmlDocument doc;
        const TVIVoXmlNode *conteudo = ConteudoDaResposta(doc, m_retorno);
        if (!conteudo)
            throw EVIVoNFSeException(u"A resposta da prefeitura não é um XML: %1"_s.arg(m_retorno.left(200)));
        // Tested before the result is looked up. Otherwise the fallback below would hand a fault
        // back as if it were the operation's content.
        if (conteudo->LocalName() == u"Fault"_s)
            throw EVIVoNFSeException(u"Falha SOAP: "_s + MotivoDoErroHttp(m_retorno));
        // A reply without the result element is returned whole, leaving its reading to the caller.
        const TVIVoXmlNode *resultado = ElementoEmQualquerNivel(conteudo, c.Operacao + u"Result"_s);
        return (resultado ? resultado : conteudo)->OuterXml();
    }

private:
    vx::dfe::TDFeSSL &m_ssl;
};

// Escapes the value but not the name, which must already be a valid element name. An empty value
// still writes the pair of tags, so callers that want an element left out test the value first.
QString tag(const QString &nome, const QString &valor)
{
    return u'<' + nome + u'>' + EscaparValor(valor) + u"</"_s + nome + u'>';
}

// Encodes the UTF-8 bytes, so an accented letter counts as two bytes before encoding; "RPS" gives
// "UlBT". Base64 is plain ASCII, so the Latin-1 conversion loses nothing.
QString base64(const QString &texto) { return QString::fromLatin1(texto.toUtf8().toBase64()); }

// The return file's bytes as text: UTF-8 when they are, else the city's
// single-byte code page.
QString textoDoArquivo(const QByteArray &bytes)
{
    // UTF-8 is tried first because it can fail visibly: the byte E7 before a plain letter is
    // invalid there, yet is "ç" in Windows-1252. In the opposite order, UTF-8 accents would turn
    // into pairs of wrong characters with no error.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString t = utf8.decode(bytes);
    // The flag means something only after the decoding, which happens when the result is converted
    // to the QString above.
    if (!utf8.hasError())
        return t;
    // Whether this converter exists depends on the Qt build. Latin-1 stands in for it and differs
    // only in the bytes 80 to 9F.
    QStringDecoder w1252("windows-1252");
    return w1252.isValid() ? QString(w1252.decode(bytes)) : QString::fromLatin1(bytes);
}

// Reads the first 19 characters, so fractions of a second and a zone offset are dropped and the
// time is kept as written. A text with only a date gets midnight; one that is neither gives an
// invalid QDateTime.
QDateTime dataHoraXml(const QString &t)
{
    QDateTime d = QDateTime::fromString(t.left(19), u"yyyy-MM-ddTHH:mm:ss"_s);
    return d.isValid() ? d : QDateTime(QDate::fromString(t.left(10), u"yyyy-MM-dd"_s), QTime(0, 0));
}

// An element that is missing or does not parse gives the default Decimal, so callers cannot tell
// it from a value that was really sent as such.
Decimal decimal(const TVIVoXmlNode *pai, const QString &nome)
{
    const auto d = Decimal::parse(TextoDoFilho(pai, nome));
    return d ? *d : Decimal();
}

// Accepts a null parent and returns null for it. This lets lookups be nested several levels deep
// with a single test at the end.
const TVIVoXmlNode *filho(const TVIVoXmlNode *pai, const QString &nome)
{
    return pai ? pai->Childrens().FindAnyNs(nome) : nullptr;
}

// An NFS-e of the city's XML documents (the note element).
void lerNotaXml(const TVIVoNFSeXProvider &provedor, const TVIVoXmlNode &nota, TNFSe &n, const QString &quebra)
{
    // Takes the text by value so it can be changed. The empty test matters: QString::replace with
    // an empty search text inserts the replacement around every character. With "|" as the mark,
    // "a|b" becomes two lines.
    auto linhas = [&quebra](QString t) { return quebra.isEmpty() ? t : t.replace(quebra, u"\r\n"_s); };
    // The starting state; only a cancellation date at the end of this function changes it.
    n.SituacaoNfse = TStatusNFSe::snNormal;
    n.Numero = TextoDoFilho(&nota, u"NumeroNfe"_s);
    n.SeriePrestacao = TextoDoFilho(&nota, u"SerieNfe"_s);
    n.CodigoVerificacao = TextoDoFilho(&nota, u"CodigoVerificacao"_s);
    n.DataEmissao = dataHoraXml(TextoDoFilho(&nota, u"DataEmissao"_s));
    if (const TVIVoXmlNode *p = filho(&nota, u"PrestadorServico"_s)) {
        n.Prestador.RazaoSocial = TextoDoFilho(p, u"RazaoSocial"_s);
        if (const TVIVoXmlNode *id = filho(p, u"IdentificacaoPrestador"_s)) {
            n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = TextoDoFilho(id, u"InscricaoMunicipal"_s);
            // The document number is accepted in three shapes: as text in "CpfCnpj", in a "Cnpj"
            // inside it, which wins when present, or in a "Cnpj" directly under the
            // identification.
            QString doc = TextoDoFilho(id, u"CpfCnpj"_s);
            if (const TVIVoXmlNode *cc = filho(id, u"CpfCnpj"_s); cc && filho(cc, u"Cnpj"_s))
                doc = TextoDoFilho(cc, u"Cnpj"_s);
            n.Prestador.IdentificacaoPrestador.CpfCnpj = doc.isEmpty() ? TextoDoFilho(id, u"Cnpj"_s) : doc;
        }
        if (const TVIVoXmlNode *e = filho(p, u"Endereco"_s)) {
            n.Prestador.Endereco.Endereco = TextoDoFilho(e, u"Endereco"_s);
            n.Prestador.Endereco.Numero = TextoDoFilho(e, u"NumeroEndereco"_s);
            n.Prestador.Endereco.Bairro = TextoDoFilho(e, u"Bairro"_s);
            n.Prestador.Endereco.CEP = TextoDoFilho(e, u"Cep"_s);
            n.Prestador.Endereco.UF = TextoDoFilho(e, u"Uf"_s);
            n.Prestador.Endereco.xMunicipio = TextoDoFilho(e, u"Cidade"_s);
        }
    }
    // The declaration comes under two names, and the second is tried only when the first is
    // absent. Past this point both are read alike.
    const TVIVoXmlNode *dec = filho(filho(&nota, u"DeclaracaoServicoPrestado"_s), u"InfDeclaracaoServicoPrestado"_s);
    if (!dec)
        dec = filho(filho(&nota, u"DeclaracaoPrestacaoServico"_s), u"InfDeclaracaoPrestacaoServico"_s);
    // A reference into the note, shared by the service block, the note's own totals and the final
    // sum below, which therefore depend on their order.
    TValores &v = n.Servico.Valores;
    if (dec) {
        n.Competencia = dataHoraXml(TextoDoFilho(dec, u"Competencia"_s));
        if (const TVIVoXmlNode *rps = filho(dec, u"Rps"_s)) {
            // Set only when the document names an RPS; otherwise the identification keeps its
            // defaults.
            n.IdentificacaoRps.Tipo = TTipoRPS::trRPS;
            n.DataEmissaoRps = dataHoraXml(TextoDoFilho(rps, u"DataEmissao"_s));
            const TVIVoXmlNode *id = filho(rps, u"IdentificacaoRps"_s);
            n.IdentificacaoRps.Numero = TextoDoFilho(id, u"Numero"_s);
            n.IdentificacaoRps.Serie = TextoDoFilho(id, u"Serie"_s);
        }
        const TVIVoXmlNode *s = filho(dec, u"ServicoPrestado"_s);
        if (!s)
            s = filho(dec, u"Servico"_s);
        if (s) {
            n.Servico.CodigoMunicipio = TextoDoFilho(s, u"CodigoServico"_s);
            n.Servico.Descricao = linhas(TextoDoFilho(s, u"DescricaoServico"_s));
            n.Servico.Discriminacao = linhas(TextoDoFilho(s, u"Discriminacao"_s));
            n.InformacoesComplementares = TextoDoFilho(s, u"ObservacaoLocalTributado"_s);
            // The ABRASF codes; one the table lacks is no retention.
            bool ok = false;
            const TnfseSituacaoTributaria retido = provedor.StrToSituacaoTributaria(ok, TextoDoFilho(s, u"IssRetido"_s));
            v.IssRetido = ok ? retido : TnfseSituacaoTributaria::stNormal;
            // The amounts may have a group of their own or sit directly in the service element.
            const TVIVoXmlNode *val = filho(s, u"ValoresServicoPrestado"_s);
            if (!val)
                val = s;
            v.ValorIss = decimal(val, u"ValorIss"_s);
            v.Aliquota = decimal(val, u"Aliquota"_s);
            v.ValorServicos = decimal(val, u"ValorServicos"_s);
            v.ValorPis = decimal(val, u"ValorPis"_s);
            v.ValorCofins = decimal(val, u"ValorCofins"_s);
            v.ValorIr = decimal(val, u"ValorIr"_s);
            v.ValorCsll = decimal(val, u"ValorCsll"_s);
            v.ValorTotalTributos = decimal(val, u"ValTotTributos"_s);
            // Has to follow the reads above. The ISS is a municipal tax and stays out: PIS 6.50,
            // COFINS 30.00, IR 15.00 and CSLL 10.00, with INSS at zero, give 61.50.
            v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
            // The invoice group, under the service or beside it.
            const TVIVoXmlNode *f = filho(s, u"Fatura"_s);
            if (!f)
                f = filho(dec, u"Fatura"_s);
            if (f) {
                // A payment form that is missing or not a number becomes 0. The group adds a
                // single instalment to the note.
                bool numero = false;
                const int forma = TextoDoFilho(f, u"FormaPagamentoFatura"_s).toInt(&numero);
                n.FormaPagamento = numero ? forma : 0;
                auto &parcela = n.CondicaoPagamento.Parcelas.New();
                parcela.Parcela = TextoDoFilho(f, u"NumeroFatura"_s);
                parcela.Valor = decimal(f, u"ValorFatura"_s);
            }
        }
        if (const TVIVoXmlNode *t = filho(dec, u"TomadorServico"_s)) {
            n.Tomador.RazaoSocial = TextoDoFilho(t, u"RazaoSocial"_s);
            if (const TVIVoXmlNode *id = filho(t, u"IdentificacaoTomador"_s)) {
                n.Tomador.IdentificacaoTomador.InscricaoMunicipal = TextoDoFilho(id, u"InscricaoMunicipal"_s);
                const TVIVoXmlNode *cc = filho(id, u"CpfCnpj"_s);
                const QString cnpj = TextoDoFilho(cc, u"Cnpj"_s);
                // The CNPJ wins; the CPF is used only when there is none.
                n.Tomador.IdentificacaoTomador.CpfCnpj = cnpj.isEmpty() ? TextoDoFilho(cc, u"Cpf"_s) : cnpj;
            }
            n.Tomador.Contato.Email = TextoDoFilho(filho(t, u"Contato"_s), u"Email"_s);
            if (const TVIVoXmlNode *e = filho(t, u"Endereco"_s)) {
                n.Tomador.Endereco.Endereco = TextoDoFilho(e, u"Endereco"_s);
                n.Tomador.Endereco.Numero = TextoDoFilho(e, u"NumeroEndereco"_s);
                n.Tomador.Endereco.Complemento = TextoDoFilho(e, u"ComplementoEndereco"_s);
                n.Tomador.Endereco.Bairro = TextoDoFilho(e, u"Bairro"_s);
                n.Tomador.Endereco.CEP = TextoDoFilho(e, u"Cep"_s);
                n.Tomador.Endereco.UF = TextoDoFilho(e, u"Uf"_s);
                n.Tomador.Endereco.xMunicipio = TextoDoFilho(e, u"Cidade"_s);
            }
        }
        // Without the element the note keeps its default regime; with a code the table lacks it
        // becomes retNenhum.
        if (filho(dec, u"RegimeEspecialTributacao"_s)) {
            bool ok = false;
            const TnfseRegimeEspecialTributacao regime =
                provedor.StrToRegimeEspecialTributacao(ok, TextoDoFilho(dec, u"RegimeEspecialTributacao"_s));
            n.RegimeEspecialTributacao = ok ? regime : TnfseRegimeEspecialTributacao::retNenhum;
        }
    }
    // Read after the service block because the note's own totals prevail: the rate and the ISS
    // found here replace those taken from the service.
    if (const TVIVoXmlNode *vn = filho(&nota, u"ValoresNfe"_s)) {
        v.BaseCalculo = decimal(vn, u"BaseCalculo"_s);
        v.Aliquota = decimal(vn, u"Aliquota"_s);
        v.ValorIss = decimal(vn, u"ValorIss"_s);
        v.ValorLiquidoNfse = decimal(vn, u"ValorLiquidoNfe"_s);
    }
    // Outside the blocks above, so a note lacking either group gets a total too. Taxes are not
    // subtracted here; the net value is the one the document states.
    v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
    if (const TVIVoXmlNode *c = filho(&nota, u"CancelamentoNFe"_s)) {
        // The group alone does not cancel the note. Only a filled "DataCancelamento" does, and
        // then the reason, the date and the status are set together.
        n.NfseCancelamento.Sucesso = false;
        const QString quando = TextoDoFilho(c, u"DataCancelamento"_s);
        if (!quando.isEmpty()) {
            n.NfseCancelamento.Sucesso = true;
            n.NfseCancelamento.DataHora = dataHoraXml(quando);
            n.MotivoCancelamento = TextoDoFilho(c, u"MotivoCancelamento"_s);
            n.SituacaoNfse = TStatusNFSe::snCancelado;
        }
    }
}

} // namespace

// The definition is passed to the base while this object is still being built, which works because
// DefinicaoPadrao is static.
TVIVoNFSeProviderISSBarueri::TVIVoNFSeProviderISSBarueri(TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &ssl, const vx::IniFile &d)
    : TProvedorProprioDaLinha(c, ssl, d, DefinicaoPadrao())
{
    TConfigGeral &g = ConfigGeral();
    // The mark for a line break inside texts. LerDocumento passes it on to the readers of the
    // city's XML and of the return file.
    g.QuebradeLinha = u"|"_s;
    g.Identificador.clear();
    g.UseCertificateHTTP = true;
    // A send answers with a protocol only; the notes come later, through the situation and batch
    // queries.
    g.ModoEnvio = TmodoEnvio::meLoteAssincrono;
    g.ConsultaNFSe = false;
    g.FormatoArqRecibo = TFormatoArq::tfaTxt;
    g.NumMaxRpsEnviar = 1000;
    g.Particularidades.PermiteMaisDeUmServico = true;
    ConfigMsgDados.Prefixo = u"nfe"_s;
    ConfigMsgDados.GerarNSLoteRps = ConfigMsgDados.GerarPrestadorLoteRps = ConfigMsgDados.UsarNumLoteConsLote = false;
    ConfigSchemas.Validar = false;
}

QString TVIVoNFSeProviderISSBarueri::NameSpace() { return kNameSpace; }

QString TVIVoNFSeProviderISSBarueri::DefinicaoPadrao()
{
    // The definition is looked up by this exact text, and Registrar uses the same one. Renaming
    // the class means changing both, and the stored definition with them.
    return DefinicoesEmbutidas::Texto(QStringLiteral("TVIVoNFSeProviderISSBarueri"));
}

void TVIVoNFSeProviderISSBarueri::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderISSBarueri>(u"TVIVoNFSeProviderISSBarueri"_s);
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderISSBarueri::CriarTransporte()
{
    // Changes the connection the provider shares, not a copy: the setting stays on after the
    // transport is gone.
    m_ssl.UseCertificateHTTP = true;
    return std::make_unique<TransporteISSBarueri>(m_ssl);
}

// Returns true in every case; what was cut is known only through `alertas`.
bool TVIVoNFSeProviderISSBarueri::EscreverRps(const TNFSe &nfse, QString &texto, QStringList &alertas)
{
    // The writer needs a note it may change and keeps a reference to it, so the copy protects the
    // caller's note and must live as long as the writer.
    TNFSe copia = nfse;
    TNFSeW_ISSBarueri w(*this, copia);
    ConfigurarEscritor(w);
    w.GerarXml();
    // Every record ends in CR LF, the last one too.
    texto = w.ConteudoTxt() + u"\r\n"_s;
    // Read after GerarXml, which empties the list before filling it.
    alertas = w.ListaDeAlertas();
    return true;
}

// Tells three inputs apart, in this order: the city's XML by its root element, a saved RPS file,
// and, by elimination, a return file. Blank text throws; the other paths return true.
bool TVIVoNFSeProviderISSBarueri::LerDocumento(const QString &xml, TNFSe &n, TtpXML &tipo, QString &tratado,
                                               TImpressaoDaNota &)
{
    if (xml.trimmed().isEmpty())
        throw EVIVoNFSeException(u"Arquivo XML não carregado."_s);
    const QString quebra = ConfigGeral().QuebradeLinha;
    tratado = xml;
    // Everything the caller's note held is wiped, so no field of an earlier reading survives where
    // the new document is silent.
    n = TNFSe();
    n.tpXML = tipo = TtpXML::txmlNFSe;
    // Only a document whose root is one of the city's note elements is read
    // as XML; a return file is text, whatever words it holds.
    const QString raiz = ElementoRaiz(xml);
    if (raiz == u"ConsultarNfeServPrestadoResposta"_s || raiz == u"CompNfe"_s) {
        vx::dfe::TVIVoXmlDocument doc;
        const TVIVoXmlNode &r = RaizDoDocumento(doc, xml);
        // Two shapes lead to the same kind of note element: the services-provided answer, where
        // one entry of the list is followed down, and a lone "CompNfe". Missing levels leave the
        // pointer null.
        const TVIVoXmlNode *nota = nullptr;
        if (const TVIVoXmlNode *lista = filho(&r, u"ListaNfeServPrestado"_s))
            nota = filho(filho(filho(lista, u"CompNfeServPrestado"_s), u"NfeServPrestado"_s), u"InfNfeServPrestado"_s);
        else
            nota = filho(filho(&r, u"Nfe"_s), u"InfNFe"_s);
        if (nota)
            lerNotaXml(*this, *nota, n, quebra);
        CompletarLinkDaNota(*this, n);
        return true;
    }
    // A saved RPS file reads back as the RPS it is; only a return file
    // holds a note of the city.
    if (barueri::EhTextoDeRps(xml)) {
        // Both type fields were set to NFS-e above and must change together. An RPS gets no link,
        // since it is not yet a note of the city.
        n.tpXML = tipo = TtpXML::txmlRPS;
        barueri::LerTextoDeRps(xml, n);
        return true;
    }
    barueri::LerArquivoDeRetorno(xml, n, quebra);
    CompletarLinkDaNota(*this, n);
    return true;
}

void TVIVoNFSeProviderISSBarueri::PrepararEmitir(TNFSeEmiteResponse &r)
{
    // A number the field cannot carry whole is refused before anything is
    // written: cut, it could repeat another RPS of the issuer.
    if (TNotasFiscais *notas = NotasFiscais())
        for (int i = 0; i < notas->Count(); ++i) {
            // The loop goes through all the notes, so each number that is too long gets its own
            // "X102" at once. "1234567" passes and "12345678" is refused; outer spaces do not
            // count.
            const QString numero = notas->Items(i).NFSe().IdentificacaoRps.Numero.trimmed();
            if (numero.size() > kDigitosDoRps)
                r.Erro(u"X102"_s, u"O número do RPS %1 tem mais de %2 caracteres, o máximo que Barueri aceita."_s.arg(numero).arg(
                                      kDigitosDoRps));
        }
    if (!r.Erros.isEmpty())
        return;
    // The base builds the message and is reached only with no errors recorded, so a refused batch
    // writes nothing.
    TVIVoNFSeProviderProprio::PrepararEmitir(r);
}

QString TVIVoNFSeProviderISSBarueri::identificacao()
{
    // Shared by the send, cancellation, situation and batch messages. The query of services taken
    // names its parties by itself.
    const auto &e = Configuracoes().Geral().Emitente;
    return tag(u"InscricaoMunicipal"_s, e.InscMun) + tag(u"CPFCNPJContrib"_s, e.CNPJ);
}

void TVIVoNFSeProviderISSBarueri::GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &p)
{
    TNotasFiscais &notas = NotasOuFalha();
    // Holds pointers to the component's own notes, not copies; the list of notes must not change
    // until the remittance is built. At least one note is required, as the first is used without a
    // test.
    QList<const TNFSe *> lista;
    for (int i = 0; i < notas.Count(); ++i)
        lista.append(&notas.Items(i).NFSe());
    // Made once from the first note and the current time, because the same identification goes
    // into the remittance and into the file name sent with it.
    const QString id = barueri::IdentificacaoDaRemessa(*lista.first(), QDateTime::currentDateTime());
    const QString remessa = barueri::MontarRemessa(Configuracoes().Geral().Emitente.InscMun, id, p.Xml, lista);
    r.ArquivoEnvio = u"<NFeLoteEnviarArquivo xmlns=\""_s + kNameSpace + u"\">"_s + identificacao() +
                     tag(u"NomeArquivoRPS"_s, u"Rps-0"_s + id + u".txt"_s) + tag(u"ApenasValidaArq"_s, u"false"_s) +
                     tag(u"ArquivoRPSBase64"_s, base64(remessa)) + u"</NFeLoteEnviarArquivo>"_s;
}

void TVIVoNFSeProviderISSBarueri::ProcessarMensagemErros(const TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r,
                                                         const QString &lista, const QString &)
{
    // The code and texts are read directly from the list element, so the fourth parameter is not
    // used and one reply yields one message at most. "OK200" is the city's success code; any other
    // code, even an empty one, is recorded as an error.
    const TVIVoXmlNode *l = filho(raiz, lista);
    if (!l || TextoDoFilho(l, u"Codigo"_s) == u"OK200"_s)
        return;
    r.Erro(TextoDoFilho(l, u"Codigo"_s), TextoDoFilho(l, u"Mensagem"_s), TextoDoFilho(l, u"Correcao"_s));
}

// Fixes the order for the replies: the city's message first, then Sucesso, then the operation's
// own reading. `ler` runs even when the city reported an error, so it must cope with absent fields
// and may set Sucesso again.
void TVIVoNFSeProviderISSBarueri::tratar(TNFSeWebserviceResponse &r, const std::function<void(const TVIVoXmlNode &)> &ler)
{
    TratarRespostaXml(r, [&](const TVIVoXmlNode &raiz) {
        ProcessarMensagemErros(&raiz, r, u"ListaMensagemRetorno"_s, u"MensagemRetorno"_s);
        r.Sucesso = r.Erros.isEmpty();
        ler(raiz);
    });
}

void TVIVoNFSeProviderISSBarueri::TratarRetornoEmitir(TNFSeEmiteResponse &r)
{
    tratar(r, [&](const TVIVoXmlNode &raiz) {
        // The local clock at the moment of reading, not a time given by the city.
        r.Data = QDateTime::currentDateTime();
        r.Protocolo = TextoDoFilho(&raiz, u"ProtocoloRemessa"_s);
    });
}

void TVIVoNFSeProviderISSBarueri::PrepararConsultaSituacao(TNFSeConsultaSituacaoResponse &r)
{
    // Needs the protocol that the send returned.
    if (r.Protocolo.trimmed().isEmpty()) {
        r.Erro(u"X101"_s, u"Número do Protocolo não informado."_s);
        return;
    }
    r.ArquivoEnvio = u"<NFeLoteStatusArquivo xmlns=\""_s + kNameSpace + u"\">"_s + identificacao() +
                     tag(u"ProtocoloRemessa"_s, r.Protocolo) + u"</NFeLoteStatusArquivo>"_s;
}

void TVIVoNFSeProviderISSBarueri::TratarRetornoConsultaSituacao(TNFSeConsultaSituacaoResponse &r)
{
    tratar(r, [&](const TVIVoXmlNode &raiz) {
        const TVIVoXmlNode *l = filho(&raiz, u"ListaNfeArquivosRPS"_s);
        if (!l) {
            // The city's own message, when it gave one, says it better.
            if (r.Erros.isEmpty())
                r.Erro(u"X201"_s, u"WebService retornou um XML vazio."_s);
            return;
        }
        r.Data = dataHoraXml(TextoDoFilho(l, u"DataEnvioArq"_s));
        r.NumeroRps = TextoDoFilho(l, u"CodigoRemessa"_s);
        // Replaces the protocol of the send with the name of the return file, which is what the
        // batch query asks for next. A caller that still needs the old protocol must save it
        // first.
        r.Protocolo = TextoDoFilho(l, u"NomeArqRetorno"_s);
        r.Situacao = TextoDoFilho(l, u"SituacaoArq"_s);
        bool ok = false;
        r.DescSituacao = SituacaoLoteRpsToDescr(StrToSituacaoLoteRps(ok, r.Situacao));
    });
}

void TVIVoNFSeProviderISSBarueri::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r)
{
    // Despite the field's name, the value expected here is the return file's name left by the
    // situation query. It goes out as "NomeArqRetorno".
    if (r.Protocolo.trimmed().isEmpty()) {
        r.Erro(u"X101"_s, u"Número do Protocolo não informado."_s);
        return;
    }
    r.ArquivoEnvio = u"<NFeLoteBaixarArquivo xmlns=\""_s + kNameSpace + u"\">"_s + identificacao() +
                     tag(u"NomeArqRetorno"_s, r.Protocolo) + u"</NFeLoteBaixarArquivo>"_s;
}

// Fetches the note's XML from its public link and returns empty text for any answer that is not
// that document, which makes the caller fall back on the return file.
QString TVIVoNFSeProviderISSBarueri::baixarNota(const QString &link)
{
    m_ssl.MetodoHttp = QByteArrayLiteral("GET");
    // The connection is shared with the SOAP calls, which need POST. The destructor puts it back
    // on every way out, an exception included; without it the next message would go as a GET.
    struct Restaurar
    {
        vx::dfe::TDFeSSL &s;
        ~Restaurar() { s.MetodoHttp = QByteArrayLiteral("POST"); }
    } restaurar{m_ssl};
    const QString resposta = m_ssl.EnviarCorpo({}, link, QByteArrayLiteral("application/xml"), {}, false);
    // The status is not enough, since a web page can also come with 200: the text must hold the
    // root element that LerDocumento knows how to read.
    if (m_ssl.HTTPResultCode() < 200 || m_ssl.HTTPResultCode() >= 300 || resposta.trimmed().isEmpty() ||
        !resposta.contains(u"<ConsultarNfeServPrestadoResposta"_s))
        return {};
    return vx::dfe::NormalizarXmlUtf8(RemoverDeclaracaoXml(resposta.trimmed()));
}

// Decodes the return file, turns its error codes into messages, reads the note's fields by
// position, and then loads the full XML, or the file itself when the XML cannot be had.
void TVIVoNFSeProviderISSBarueri::TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r)
{
    tratar(r, [&](const TVIVoXmlNode &raiz) {
        const QString conteudo = TextoDoFilho(&raiz, u"ArquivoRPSBase64"_s);
        if (conteudo.isEmpty()) {
            if (r.Erros.isEmpty())
                r.Erro(u"X201"_s, u"WebService retornou um XML vazio."_s);
            return;
        }
        // By default Qt skips invalid characters and would yield a shifted, meaningless file. In
        // this mode any of them, a line break included, makes the decoding fail.
        const auto bytes = QByteArray::fromBase64Encoding(conteudo.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!bytes)
            throw EVIVoNFSeException(u"O arquivo de retorno não está em Base64."_s);
        const QString arquivo = textoDoArquivo(*bytes);
        const QStringList linhas = barueri::LinhasDoArquivo(arquivo);
        // Every line is searched, as one line may carry several codes. The code is all the file
        // gives; the description and the correction come from the table.
        for (const QString &linha : linhas)
            for (const QString &codigo : barueri::CodigosDaLinha(linha)) {
                const barueri::ErroDeRemessa &e = barueri::ErroDaRemessa(codigo);
                r.Erro(codigo, e.descricao, e.correcao);
            }
        // Set again because `tratar` decided it before the codes of the file were known.
        r.Sucesso = r.Erros.isEmpty();
        if (linhas.isEmpty())
            return;
        // Filled before the return below, so a refused file can still be matched to its
        // remittance.
        r.NumeroRps = barueri::IdentificacaoDoCabecalho(linhas.first());
        // Also guards the reading of the second line. A header of 26 characters or fewer, or a
        // file with the header alone, ends here with no note loaded.
        if (!r.Sucesso || linhas.first().size() <= 26 || linhas.size() < 2)
            return;
        const QString &nota = linhas.at(1);
        // Positions count from 1, as in a printed layout, while `mid` counts from 0: campo(7, 6)
        // takes characters 7 to 12. A field past the end of the line comes back empty.
        auto campo = [&nota](int inicio, int largura) { return nota.mid(inicio - 1, largura).trimmed(); };
        // The same code and text that sLoteImportado has in the tables at the end.
        r.Situacao = u"1"_s;
        r.DescSituacao = u"Arquivo Importado"_s;
        // From here on Protocolo holds the note's verification code instead of the file name. The
        // fields adjoin: this one ends at character 50 and the RPS series starts at 51.
        r.Protocolo = campo(27, 24);
        r.NumeroNota = campo(7, 6);
        r.SerieRps = campo(51, 4);
        r.SerieNota = campo(2, 5);
        r.Data = QDateTime(QDate::fromString(campo(13, 8), u"yyyyMMdd"_s), QTime(0, 0));
        // A time without its leading zero is padded first: "93005" becomes "093005" and reads as
        // 09:30:05. A blank field leaves midnight.
        if (!campo(21, 6).isEmpty())
            r.Data.setTime(QTime::fromString(campo(21, 6).rightJustified(6, u'0'), u"HHmmss"_s));
        const bool producao = Configuracoes().WebServices().Ambiente == vx::dfe::TVIVoTipoAmbiente::taProducao;
        QString base = ValorDaCidadeNoAmbiente(Configuracoes(), *this, u"LinkURL"_s);
        if (base.isEmpty())
            base = producao ? kLinkProducao : kLinkHomologacao;
        // Both values are percent-encoded, so a space or "&" in the line cannot break the query
        // apart.
        r.Link = base + u"?codigoautenticidade="_s + QString::fromLatin1(QUrl::toPercentEncoding(r.Protocolo)) + u"&numdoc="_s +
                 QString::fromLatin1(QUrl::toPercentEncoding(campo(94, 14)));
        QString texto = baixarNota(r.Link);
        if (texto.isEmpty())
            texto = arquivo;
        // Looked up before loading. When no note matches, the pointer is null and the loading
        // makes a new note, which is why the block below tests it.
        TNotaFiscal *n = NotasOuFalha().FindByRps(r.NumeroRps);
        TNotaFiscal &carregada = CarregarXmlNfse(n, texto);
        // A note the component holds keeps its RPS and takes the city's number.
        if (n) {
            n->NFSe().Numero = r.NumeroNota;
            n->NFSe().CodigoVerificacao = r.Protocolo;
            n->NFSe().Link = r.Link;
        }
        SalvarXmlNfse(carregada);
    });
}

// Checks the request, marks the chosen note as cancelled and sends its RPS again. The missing
// fields are all reported together rather than one at a time.
void TVIVoNFSeProviderISSBarueri::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    const TInfCancelamento &c = r.InfCancelamento;
    TNotasFiscais &notas = NotasOuFalha();
    if (c.NumeroNFSe.trimmed().isEmpty())
        r.Erro(u"X108"_s, u"Número da NFSe não informado."_s);
    if (c.CodCancelamento.trimmed().isEmpty())
        r.Erro(u"X109"_s, u"Código de Cancelamento não informado."_s);
    if (c.MotCancelamento.trimmed().isEmpty())
        r.Erro(u"X110"_s, u"Motivo do Cancelamento não informado."_s);
    if (notas.Count() == 0)
        r.Erro(u"X002"_s, u"Nenhum RPS adicionado ao componente."_s);
    if (!r.Erros.isEmpty()) {
        r.Sucesso = false;
        return;
    }
    // The RPS number decides when it is above 0; otherwise the NFS-e number does. The same text
    // names the file, as in "Rps-Canc-123.txt".
    const QString procurado = c.NumeroRps > 0 ? QString::number(c.NumeroRps) : c.NumeroNFSe.trimmed();
    TNotaFiscal *nota = c.NumeroRps > 0 ? notas.FindByRps(procurado) : notas.FindByNFSe(procurado);
    // The cancellation names one RPS of the city: another note of the
    // component must never go out marked cancelled in its place.
    if (!nota) {
        r.Erro(c.NumeroRps > 0 ? u"X102"_s : u"X108"_s, c.NumeroRps > 0 ? u"O RPS %1 não está entre as notas carregadas no componente."_s.arg(procurado)
                                          : u"A NFS-e %1 não está entre as notas carregadas no componente."_s.arg(procurado));
        r.Sucesso = false;
        return;
    }
    // The record is written anew, so the seven-digit limit of the send applies here too.
    if (nota->NFSe().IdentificacaoRps.Numero.trimmed().size() > kDigitosDoRps) {
        r.Erro(u"X102"_s, u"O número do RPS %1 tem mais de %2 caracteres, o máximo que Barueri aceita."_s
                              .arg(nota->NFSe().IdentificacaoRps.Numero.trimmed())
                              .arg(kDigitosDoRps));
        return;
    }
    // This is the component's own note, not a copy: its status, reason and code stay changed after
    // the call, whatever the city answers.
    TNFSe &n = nota->NFSe();
    n.StatusRps = TStatusRPS::srCancelado;
    n.MotivoCancelamento = c.MotCancelamento;
    n.CodigoCancelamento = c.CodCancelamento;
    // Must come after the three fields above and before XmlRps is read, or the text sent would
    // still describe the RPS as it was.
    nota->GerarXML();
    SalvarXmlRps(*nota);
    const QString texto = PrepararRpsParaLote(nota->XmlRps);
    r.ArquivoEnvio = u"<NFeLoteEnviarArquivo xmlns=\""_s + kNameSpace + u"\">"_s + identificacao() +
                     tag(u"NomeArquivoRPS"_s, u"Rps-Canc-"_s + procurado + u".txt"_s) +
                     tag(u"ApenasValidaArq"_s, u"false"_s) + tag(u"ArquivoRPSBase64"_s, base64(texto)) +
                     u"</NFeLoteEnviarArquivo>"_s;
}

void TVIVoNFSeProviderISSBarueri::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    tratar(r, [&](const TVIVoXmlNode &raiz) {
        r.Data = QDateTime::currentDateTime();
        // A cancellation is a remittance too, and brings back a protocol of the same kind as a
        // send.
        r.Protocolo = TextoDoFilho(&raiz, u"ProtocoloRemessa"_s);
    });
}

void TVIVoNFSeProviderISSBarueri::PrepararConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse &r)
{
    r.Metodo = TMetodo::tmConsultarNFSeServicoTomado;
    const TInfConsultaNFSe &i = r.InfConsultaNFSe;
    // A period is both dates or none: one date alone would silently ask the
    // city for every note.
    if (i.DataInicial.isValid() != i.DataFinal.isValid()) {
        // Exactly one date is present here; knowing which one lets the error name the other:
        // "X116" for the final date, "X115" for the initial one.
        const bool inicio = i.DataInicial.isValid();
        r.Erro(inicio ? u"X116"_s : u"X115"_s,
               inicio ? u"Data Final não informada: a consulta por período precisa das duas datas."_s
                      : u"Data Inicial não informada: a consulta por período precisa das duas datas."_s);
        return;
    }
    QString m = u"<NFeRecebidaPeriodo xmlns=\""_s + kNameSpace + u"\">"_s;
    // Empty filters are left out instead of going as empty elements, which `tag` would otherwise
    // write. The page is sent in every request.
    if (!i.CNPJTomador.isEmpty())
        m += tag(u"CPFCNPJTomador"_s, i.CNPJTomador);
    if (i.DataInicial.isValid() && i.DataFinal.isValid())
        m += tag(u"DataInicial"_s, i.DataInicial.toString(u"yyyy-MM-dd"_s)) +
             tag(u"DataFinal"_s, i.DataFinal.toString(u"yyyy-MM-dd"_s));
    if (!i.CNPJPrestador.isEmpty())
        m += tag(u"CPFCNPJPrestador"_s, i.CNPJPrestador);
    m += tag(u"Pagina"_s, QString::number(i.Pagina)) + u"</NFeRecebidaPeriodo>"_s;
    r.ArquivoEnvio = m;
}

void TVIVoNFSeProviderISSBarueri::TratarRetornoConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse &r)
{
    TNotasFiscais &notas = NotasOuFalha();
    // Happens before the reply is read, so the notes loaded earlier are gone even if the query
    // fails.
    notas.Clear();
    tratar(r, [&](const TVIVoXmlNode &raiz) {
        const TVIVoXmlNode *lista = filho(&raiz, u"ListaNfe"_s);
        if (!lista)
            lista = &raiz;
        // `tratar` looks for messages under the root only; this call finds one placed inside
        // "ListaNfe". Sucesso then has to be worked out again.
        ProcessarMensagemErros(lista, r, u"ListaMensagemRetorno"_s, u"MensagemRetorno"_s);
        r.Sucesso = r.Erros.isEmpty();
        const auto comps = lista->Childrens().FindAllAnyNs(u"CompNfe"_s);
        if (comps.empty()) {
            r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
            return;
        }
        for (const TVIVoXmlNode *comp : comps) {
            // Each entry is handed on as a document of its own, with "CompNfe" as the root, one of
            // the two roots LerDocumento reads as XML.
            const QString numero = TextoDoFilho(filho(filho(comp, u"Nfe"_s), u"InfNFe"_s), u"NumeroNfe"_s);
            // The list was emptied above: every note read becomes a new one.
            TNotaFiscal &n = CarregarXmlNfse(notas.FindByNFSe(numero), comp->OuterXml());
            SalvarXmlNfse(n);
        }
    });
}

// The city's codes run from "-2" to "2" for these five states; any other state gives empty text.
QString TVIVoNFSeProviderISSBarueri::SituacaoLoteRpsToStr(L t) const
{
    switch (t) {
    case L::sLoteNaoProcessado: return u"-2"_s;
    case L::sLoteEmProcessamento: return u"-1"_s;
    case L::sLoteValidado: return u"0"_s;
    case L::sLoteImportado: return u"1"_s;
    case L::sLoteProcessadoErro: return u"2"_s;
    default: return {};
    }
}

L TVIVoNFSeProviderISSBarueri::StrToSituacaoLoteRps(bool &ok, QStringView s) const
{
    ok = true;
    // Compares against SituacaoLoteRpsToStr, so the codes are written in one place only. A new
    // state must be added to this list as well, or its code would never be recognised.
    for (L l : {L::sLoteNaoProcessado, L::sLoteEmProcessamento, L::sLoteValidado, L::sLoteImportado, L::sLoteProcessadoErro})
        if (s.trimmed() == SituacaoLoteRpsToStr(l))
            return l;
    // An unknown code returns the same state as "-2"; only `ok` tells the two apart.
    ok = false;
    return L::sLoteNaoProcessado;
}

// Covers the same five states as the code table and must grow with it.
QString TVIVoNFSeProviderISSBarueri::SituacaoLoteRpsToDescr(L t) const
{
    switch (t) {
    case L::sLoteNaoProcessado: return u"Aguardando Processamento"_s;
    case L::sLoteEmProcessamento: return u"Em Processamento"_s;
    case L::sLoteValidado: return u"Arquivo Validado"_s;
    case L::sLoteImportado: return u"Arquivo Importado"_s;
    case L::sLoteProcessadoErro: return u"Arquivo com Erros"_s;
    default: return {};
    }
}

QString TVIVoNFSeProviderISSBarueri::TipoTributacaoRPSToStr(TTipoTributacaoRPS t) const
{
    return barueri::CodigoDoTipoTributacao(t);
}

TTipoTributacaoRPS TVIVoNFSeProviderISSBarueri::StrToTipoTributacaoRPS(bool &ok, QStringView s) const
{
    return barueri::TipoTributacaoDoCodigo(s, &ok);
}

} // namespace vx::nfse
