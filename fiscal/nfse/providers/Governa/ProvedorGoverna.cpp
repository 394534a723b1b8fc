/*
 * Exchanges service invoices with the Governa system in a layout of its own, built from text and
 * from one table of fields. TabelaDoRps serves both directions: EscreverRps writes an RPS with it
 * and LerDocumento reads one back, so a change there affects both. Every message is opened by the
 * identification from Cabecalho and sent by TransporteGoverna, which takes the answer's document
 * out of the SOAP reply. The answers then go through tratar, which records the system's errors
 * before the operation's own results are read.
 */
#include "fiscal/nfse/providers/Governa/ProvedorGoverna.h"

#include "fiscal/nfse/core/DefinicoesEmbutidas.h"
#include "core/util/TextFold.h"
#include "fiscal/dfe/TextoXml.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/EscritorNFSe.h"
#include "fiscal/nfse/core/FormasDoFio.h"
#include "fiscal/nfse/core/LeitorNFSe.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/core/TransporteNFSe.h"
#include "fiscal/nfse/providers/comum/CompletarNotaDevolvida.h"
#include "fiscal/nfse/providers/comum/ConferenciaDoPedido.h"
#include "fiscal/nfse/providers/comum/EnvioDosProprios.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"
#include "fiscal/nfse/providers/comum/TextoDoEscritor.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoTipoCampo;
using vx::dfe::TVIVoXmlNode;

namespace vx::nfse {

namespace {

// The placeholder namespace of .NET web services, also the SOAPActions' base.
const QString kTempuri = u"http://tempuri.org/"_s;

// A null parent gives null, so searches can be nested without a test at each level.
const TVIVoXmlNode *grupo(const TVIVoXmlNode *pai, const QString &nome)
{
    return pai ? pai->Childrens().FindAnyNs(nome) : nullptr;
}
Decimal decimal(const TVIVoXmlNode *pai, const QString &nome)
{
    QString t = TextoDoFilho(pai, nome);
    // A comma marks the Brazilian format, where points separate thousands: "1.234,56" becomes
    // 1234.56. Without a comma the point is taken as the decimal mark, so "1.234" stays 1.234.
    // Text that is missing or not a number gives zero.
    if (t.contains(u','))
        t.remove(u'.').replace(u',', u'.');
    return Decimal::parse(t).value_or(Decimal());
}

// One function returning a reference to the note's text serves for writing and for reading. The
// getter receives a constant note and casts that away only to call it, so the function passed in
// must do no more than return the member.
template <typename F> CampoDoLeiaute texto(const QString &elemento, int min, int max, F ref, const QString &descricao = {})
{
    CampoDoLeiaute c = ValorDe(
        elemento, TVIVoTipoCampo::tcStr, min, max, 1, [ref](const TNFSe &n, int) { return QVariant(ref(const_cast<TNFSe &>(n))); },
        [ref](TNFSe &n, int, const QVariant &v) { ref(n) = v.toString(); });
    c.descricao = descricao;
    return c;
}

// The pointer to member lets one helper cover each amount or rate kept directly in the service's
// values.
CampoDoLeiaute valor(const QString &elemento, int max, Decimal TValores::*c)
{
    return ValorDe(
        elemento, TVIVoTipoCampo::tcDe2, 1, max, 1, [c](const TNFSe &n, int) { return QVariant::fromValue(n.Servico.Valores.*c); },
        [c](TNFSe &n, int, const QVariant &v) { n.Servico.Valores.*c = DecimalLido(v); });
}

// Writes a constant. The reading side does nothing, so what a document brings in this element does
// not reach the note.
CampoDoLeiaute fixo(const QString &elemento, int min, int max, const QString &v)
{
    return ValorDe(elemento, TVIVoTipoCampo::tcStr, min, max, 1, [v](const TNFSe &, int) { return QVariant(v); },
                   [](TNFSe &, int, const QVariant &) {});
}

// Tells which of two sets of fields a note carries: receipt and place of service when its regime
// has a code, tsFrmTrb and tsTipRec when it has none. The index is not used.
bool comRegime(const TNFSe &n, int) { return !RegRecToStr(n.RegRec).isEmpty(); }

// The system's wire: the message escaped once into pArquivoXML of the
// operation; the reply's result, a document as text, read back.
class TransporteGoverna : public ITransporteNFSe
{
public:
    // Keeps only a reference, so the SSL object must outlive the transport.
    explicit TransporteGoverna(vx::dfe::TDFeSSL &ssl) : m_ssl(ssl) {}
    QString Enviar(const ChamadaNFSe &c) override
    {
        // Name of the document each operation returns when the reply brings it as real elements
        // instead of escaped text.
        static const QHash<QString, QString> retornos{{u"RecepcionarLoteRps"_s, u"tcRetornoLoteRps"_s},
                                                      {u"RecepcionarConsultaRPS"_s, u"tcRetornoConsultaRPS"_s},
                                                      {u"RecepcionarLoteNotasCanceladas"_s, u"tcRetornoLoteCancelamento"_s}};
        // The operation's name is used for the request element, the SOAPAction and the name of the
        // result: RecepcionarLoteRps is answered in RecepcionarLoteRpsResult. It therefore has to
        // be spelled exactly as the service spells it.
        const QString op = c.Operacao;
        DadosDoFio d;
        d.Mensagem = u"<tem:"_s + op + u"><tem:pArquivoXML>"_s + EscaparValor(c.Mensagem) + u"</tem:pArquivoXML></tem:"_s + op + u'>';
        d.Acao = kTempuri + op;
        d.NameSpaces = {u"xmlns:tem=\""_s + kTempuri + u'"'};
        PostarSoap11(m_ssl, d, c.URL, m_envio, m_retorno);
        vx::dfe::TVIVoXmlDocument doc;
        doc.LoadFromXml(ExtrairConteudoBody(TFormaDoFio::Soap11, m_retorno));
        const QString resultado = op + u"Result"_s;
        const TVIVoXmlNode *r = doc.Root();
        // The result may be the root itself or a direct child of the root; it is not searched for
        // any deeper.
        if (r && r->LocalName() != resultado)
            r = r->Childrens().FindAnyNs(resultado);
        // A reply without the result element, such as a different document in the body, stops here
        // with an exception instead of going on as an empty answer.
        if (!r)
            throw EVIVoNFSeException(u"A resposta do webservice não trouxe o elemento %1."_s.arg(resultado));
        // When the document comes as elements, its XML is returned as it stands; the conversion
        // from text below is for the other form.
        if (const TVIVoXmlNode *e = r->Childrens().FindAnyNs(retornos.value(op)))
            return e->OuterXml();
        // The document as text, unescaped once by the parser.
        return LetrasDasEntidades(r->Content()).trimmed();
    }

private:
    vx::dfe::TDFeSSL &m_ssl;
};

// Writes one RPS from whatever table it is given. The table and the namespace are held by value,
// so the writer does not depend on the caller keeping them.
class TNFSeW_Governa : public TNFSeWClass
{
public:
    TNFSeW_Governa(TVIVoNFSeXProvider &p, TNFSe &n, QString xmlns, TabelaDeCampos tabela)
        : TNFSeWClass(p, n), m_xmlns(std::move(xmlns)), m_tabela(std::move(tabela))
    {
    }
    bool GerarXml() override
    {
        LimparAlertas();
        // Has to be set before the fields are written, because the amounts become text at that
        // moment.
        Opcoes().DecimalChar = u',';
        resetDocument();
        auto raiz = CriarElemento(u"tcRps"_s, m_xmlns);
        auto inf = CriarElemento(u"tcInfRps"_s);
        EscreverCampos(*this, *inf, m_tabela, NFSe);
        // Only a warning: with 21 items the alert is added, but all 21 are already in the document
        // and the method still returns true.
        if (NFSe.Servico.ItemServico.Count() > 20)
            AdicionarAlerta(u"#54"_s, u"tcItemRps"_s, {}, u"Número de ocorrências maior que o máximo permitido - Máximo 20"_s);
        raiz->AppendChild(std::move(inf));
        Document().setRoot(std::move(raiz));
        return true;
    }

private:
    QString m_xmlns;
    TabelaDeCampos m_tabela;
};

} // namespace

TVIVoNFSeProviderGoverna::TVIVoNFSeProviderGoverna(TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &ssl, const vx::IniFile &d)
    : TProvedorProprioDaLinha(c, ssl, d, DefinicaoPadrao())
{
    // Set after the base constructor has run, so these values replace whatever it left in the
    // configuration.
    ConfigGeral().Identificador.clear();
    ConfigGeral().UseCertificateHTTP = false;
    ConfigGeral().ModoEnvio = TmodoEnvio::meLoteAssincrono;
    // Switches off both the batch query and the note query.
    ConfigGeral().ConsultaLote = ConfigGeral().ConsultaNFSe = false;
    ConfigGeral().DetalharServico = true;
    // Read once, when the provider is created. The print version, in contrast, is looked up each
    // time an RPS is written.
    m_versaoArquivo = ConfigGeral().Params.ValorParametro(u"VersaoArquivo"_s);
}

// Called while the base class is still being constructed, so it must not depend on any member of
// the provider.
QString TVIVoNFSeProviderGoverna::DefinicaoPadrao()
{
    return DefinicoesEmbutidas::Texto(QStringLiteral("TVIVoNFSeProviderGoverna"));
}

void TVIVoNFSeProviderGoverna::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderGoverna>(u"TVIVoNFSeProviderGoverna"_s);
}

// The order of the table is the order of the elements in the document, so the pieces are prepared
// first and joined at the end. The version decides the names and order of the receipt's date
// fields. The print version matters only for writing, which is why LerDocumento passes none.
TabelaDeCampos TVIVoNFSeProviderGoverna::TabelaDoRps(TVersaoNFSe versao, const QString &versaoImpressao)
{
    using T = TVIVoTipoCampo;
    using V = TValores;
    // Builds a date field in the given format. The ler flag is set only for the full issue date,
    // since a month or a year alone cannot restore a date.
    auto data = [](const QString &elemento, int min, int max, const QString &formato, bool ler) {
        return ValorDe(
            elemento, T::tcStr, min, max, 1,
            [formato, elemento](const TNFSe &n, int) {
                // The element's name selects the date: one containing "Ems" takes the issue date,
                // any other the competence. An invalid date gives empty text.
                const QDateTime &d = elemento.contains(u"Ems"_s) ? n.DataEmissao : n.Competencia;
                return QVariant(d.isValid() ? d.toString(formato) : QString());
            },
            [ler](TNFSe &n, int, const QVariant &v) {
                // "20240315" becomes 15 March 2024 at midnight; text in another form leaves the
                // note's date as it was.
                const QDate d = QDate::fromString(v.toString(), u"yyyyMMdd"_s);
                if (ler && d.isValid())
                    n.DataEmissao = QDateTime(d, QTime(0, 0));
            });
    };
    CampoDoLeiaute regRec = ValorDe(
        u"tsRegRec"_s, T::tcStr, 1, 2, 1, [](const TNFSe &n, int) { return QVariant(RegRecToStr(n.RegRec)); },
        [](TNFSe &n, int, const QVariant &v) {
            // A code the conversion does not recognise leaves the note's value untouched. The form
            // of receipt below follows the same rule.
            bool ok = false;
            const TRegRec r = StrToRegRec(ok, v.toString());
            if (ok)
                n.RegRec = r;
        });
    CampoDoLeiaute frmRec = ValorDe(
        u"tsFrmRec"_s, T::tcStr, 1, 2, 1, [](const TNFSe &n, int) { return QVariant(FrmRecToStr(n.FrmRec)); },
        [](TNFSe &n, int, const QVariant &v) {
            bool ok = false;
            const TFrmRec f = StrToFrmRec(ok, v.toString());
            if (ok)
                n.FrmRec = f;
        });
    TabelaDeCampos recibo{regRec, frmRec};
    // Version 1.01 puts month and year before the issue date; version 1.00 puts the issue date
    // first, then year and month, under other element names. Any other version gets only the two
    // codes.
    if (versao == TVersaoNFSe::ve101)
        recibo.insert(recibo.end(), {data(u"tsMesCmp"_s, 1, 4, u"MM"_s, false), data(u"tsAnoCmp"_s, 1, 4, u"yyyy"_s, false),
                                     data(u"tsDatEmsRps"_s, 8, 8, u"yyyyMMdd"_s, true)});
    else if (versao == TVersaoNFSe::ve100)
        recibo.insert(recibo.end(), {data(u"tsDatEmsRps"_s, 8, 8, u"yyyyMMdd"_s, true), data(u"tsAnoCpt"_s, 1, 4, u"yyyy"_s, false),
                                     data(u"tsMesCpt"_s, 1, 4, u"MM"_s, false)});
    // The condition is tested against each note and not here, so the same table serves notes with
    // and without a regime.
    for (CampoDoLeiaute &c : recibo)
        c.quando = comRegime;
    CampoDoLeiaute frmTrb = fixo(u"tsFrmTrb"_s, 1, 2, u"11"_s);
    CampoDoLeiaute tipRec = texto(u"tsTipRec"_s, 1, 1, [](TNFSe &n) -> QString & { return n.TipoRecolhimento; });
    // The exact opposite of comRegime, so a note carries either these two fields or the receipt
    // fields, never both.
    frmTrb.quando = tipRec.quando = [](const TNFSe &n, int i) { return !comRegime(n, i); };

    // The state falls back to the taker's when the service names none. Reading stores it in the
    // service, so a note written through the fallback comes back with the state filled there.
    CampoDoLeiaute estServ = ValorDe(
        u"tsEstServ"_s, T::tcStr, 2, 2, 1,
        [](const TNFSe &n, int) { return QVariant(n.Servico.UFPrestacao.isEmpty() ? n.Tomador.Endereco.UF : n.Servico.UFPrestacao); },
        [](TNFSe &n, int, const QVariant &v) { n.Servico.UFPrestacao = v.toString(); });
    // The same fallback for the city, decided separately from the state: a service with only one
    // of the two filled takes the other from the taker.
    CampoDoLeiaute munSvc = ValorDe(
        u"tsMunSvc"_s, T::tcStr, 1, 7, 1,
        [](const TNFSe &n, int) {
            return QVariant(n.Servico.CodigoMunicipio.isEmpty() ? n.Tomador.Endereco.CodigoMunicipio : n.Servico.CodigoMunicipio);
        },
        [](TNFSe &n, int, const QVariant &v) { n.Servico.CodigoMunicipio = v.toString(); });
    CampoDoLeiaute desOtr =
        texto(u"tsDesOtrRtn"_s, 1, 1000, [](TNFSe &n) -> QString & { return n.Servico.Valores.DescricaoOutrasRetencoes; });
    TabelaDeCampos local{estServ, munSvc, desOtr};
    for (CampoDoLeiaute &c : local)
        c.quando = comRegime;

    auto item = [](TNFSe &n, int i) -> TItemServicoCollectionItem & { return n.Servico.ItemServico.Items(i); };
    // The list is driven by three functions: how many items there are, how to add one while
    // reading, and how to reach each by index. The sequence number is the index plus one, so the
    // first item is 1, and it is ignored on reading because the position already gives it.
    CampoDoLeiaute itens = Grupo(
        u"tcItensRps"_s,
        {Lista(
            u"tcItemRps"_s, [](const TNFSe &n) { return n.Servico.ItemServico.Count(); },
            [](TNFSe &n) {
                auto &i = n.Servico.ItemServico.New();
                // The layout has no quantity, so an item that is read counts as one unit.
                i.Quantidade = Decimal::fromInt(1);
                // The new item's index, counted from zero, which the fields that follow use to
                // reach it.
                return n.Servico.ItemServico.Count() - 1;
            },
            {ValorDe(
                 u"tsSeqItem"_s, T::tcInt, 1, 2, 1, [](const TNFSe &, int i) { return QVariant(i + 1); },
                 [](TNFSe &, int, const QVariant &) {}),
             ValorDe(
                 u"tsDesSvc"_s, T::tcStr, 1, 100, 1,
                 [item](const TNFSe &n, int i) { return QVariant(item(const_cast<TNFSe &>(n), i).Descricao); },
                 [item](TNFSe &n, int i, const QVariant &v) { item(n, i).Descricao = v.toString(); }),
             ValorDe(
                 u"tsVlrUnt"_s, T::tcDe2, 1, 16, 1,
                 [item](const TNFSe &n, int i) { return QVariant::fromValue(item(const_cast<TNFSe &>(n), i).ValorUnitario); },
                 [item](TNFSe &n, int i, const QVariant &v) {
                     // With a quantity of one, the unit value is also the item's total;
                     // LerDocumento adds up these totals to find the value of the services.
                     item(n, i).ValorUnitario = item(n, i).ValorTotal = DecimalLido(v);
                 })})});

    // The fields written for every note open the table; the conditional ones are added after it in
    // their places.
    TabelaDeCampos t{
        texto(u"tsNumRps"_s, 1, 10, [](TNFSe &n) -> QString & { return n.IdentificacaoRps.Numero; }, u"Numero do RPS"_s),
        texto(u"tsCodVer"_s, 1, 10, [](TNFSe &n) -> QString & { return n.CodigoVerificacao; }),
        fixo(u"tsVrsImp"_s, 1, 1, versaoImpressao),
        texto(u"tsNumDocTmd"_s, 11, 14, [](TNFSe &n) -> QString & { return n.Tomador.IdentificacaoTomador.CpfCnpj; }),
        texto(u"tsInsEstTmd"_s, 1, 20, [](TNFSe &n) -> QString & { return n.Tomador.IdentificacaoTomador.InscricaoEstadual; }),
        texto(u"tsTlfTmd"_s, 1, 11, [](TNFSe &n) -> QString & { return n.Tomador.Contato.Telefone; }),
        texto(u"tsInsMunTmd"_s, 1, 20, [](TNFSe &n) -> QString & { return n.Tomador.IdentificacaoTomador.InscricaoMunicipal; }),
        texto(u"tsNomTmd"_s, 5, 100, [](TNFSe &n) -> QString & { return n.Tomador.RazaoSocial; }),
        texto(u"tsDesEndTmd"_s, 5, 100, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.Endereco; }),
        texto(u"tsNomBaiTmd"_s, 1, 60, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.Bairro; }),
        texto(u"tsNomCidTmd"_s, 1, 60, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.xMunicipio; }),
        texto(u"tsCodEstTmd"_s, 2, 2, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.UF; }),
        texto(u"tsCEPTmd"_s, 8, 8, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.CEP; }),
        texto(u"tsEmlTmd"_s, 1, 50, [](TNFSe &n) -> QString & { return n.Tomador.Contato.Email; }),
        texto(u"tsCodAti"_s, 4, 10, [](TNFSe &n) -> QString & { return n.Servico.CodigoTributacaoMunicipio; }),
        valor(u"tsPerAlq"_s, 15, &V::Aliquota),
    };
    // The receipt fields and their alternative stand side by side, and since their conditions
    // exclude each other only one set shows at this point of the document.
    t.insert(t.end(), recibo.begin(), recibo.end());
    t.push_back(frmTrb);
    t.push_back(tipRec);
    // Amounts that differ only in element name and member, in the order in which they appear in
    // the document.
    for (auto [e, c] : {std::pair{u"tsVlrRep"_s, &V::ValorRepasse}, {u"tsVlrDed"_s, &V::ValorDeducoes},
                        {u"tsVlrDsc"_s, &V::DescontoIncondicionado}, {u"tsVlrPIS"_s, &V::ValorPis},
                        {u"tsVlrCOFINS"_s, &V::ValorCofins}, {u"tsVlrINSS"_s, &V::ValorInss}, {u"tsVlrIR"_s, &V::ValorIr},
                        {u"tsVlrCSLL"_s, &V::ValorCsll}, {u"tsVlrOtrRtn"_s, &V::valorOutrasRetencoes}})
        t.push_back(valor(e, 16, c));
    t.insert(t.end(), local.begin(), local.end());
    t.push_back(texto(u"tsObs"_s, 1, 1000, [](TNFSe &n) -> QString & { return n.OutrasInformacoes; }));
    t.push_back(itens);
    return t;
}

// Returns three sibling elements and not a document: each message places them right after opening
// its root. The municipal registration goes as digits only, "12.345-6" becoming 123456, and the
// two other values are escaped because they are joined as text.
QString TVIVoNFSeProviderGoverna::Cabecalho() const
{
    const auto &e = const_cast<TVIVoNFSeProviderGoverna *>(this)->Configuracoes().Geral().Emitente;
    return u"<tsCodCadBic>"_s + vx::TextFold::digitsOnly(e.InscMun) + u"</tsCodCadBic><tsVrsArq>"_s +
           EscaparValor(m_versaoArquivo) + u"</tsVrsArq><tsChvAcs>"_s + EscaparValor(e.WSChaveAcesso()) + u"</tsChvAcs>"_s;
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderGoverna::CriarTransporte()
{
    // The SSL object has a switch of its own, apart from the one set in the configuration by the
    // constructor, so it is turned off here before the transport receives it.
    m_ssl.UseCertificateHTTP = false;
    return std::make_unique<TransporteGoverna>(m_ssl);
}

bool TVIVoNFSeProviderGoverna::EscreverRps(const TNFSe &nfse, QString &xml, QStringList &alertas)
{
    // The writer takes a note it may change, so it works on a copy and the caller's note stays as
    // it was.
    TNFSe copia = nfse;
    const TDocElement *rps = ConfigMsgDados.Mensagem(u"XmlRps"_s);
    // The namespace comes from the definition of the RPS message, with the placeholder one when
    // there is no such entry.
    TNFSeW_Governa w(*this, copia, rps ? rps->xmlns : kTempuri,
                     TabelaDoRps(Configuracoes().Geral().Versao, ConfigGeral().Params.ValorParametro(u"VersaoImpressao"_s)));
    w.Opcoes().QuebraLinha = ConfigGeral().QuebradeLinha;
    return TextoDoEscritor(w, xml, alertas);
}

QString TVIVoNFSeProviderGoverna::PrepararRpsParaLote(const QString &xml) const
{
    // Takes the content from the first opening tcRps to the last closing one, line breaks
    // included, with or without a prefix. The name must be followed by a space or the closing
    // bracket, so a longer name that begins the same way does not match.
    static const QRegularExpression rps(u"<(?:[\\w.-]+:)?tcRps(?:\\s[^>]*)?>(.*)</(?:[\\w.-]+:)?tcRps>"_s,
                                        QRegularExpression::CaseInsensitiveOption |
                                            QRegularExpression::DotMatchesEverythingOption);
    // Rewrapping the content leaves the namespace, the prefix and any XML declaration of the
    // single RPS out of the batch. When the text has no tcRps, the result is an empty one.
    return u"<tcRps>"_s + rps.match(xml).captured(1) + u"</tcRps>"_s;
}

// Accepts an RPS or an issued note and sets tipo accordingly. If the group with the data is
// missing it still returns true, with the kind and the treated XML set and the note's fields
// untouched.
bool TVIVoNFSeProviderGoverna::LerDocumento(const QString &xml, TNFSe &n, TtpXML &tipo, QString &xmlTratado,
                                            TImpressaoDaNota &)
{
    vx::dfe::TVIVoXmlDocument doc;
    const TVIVoXmlNode &raiz = RaizDoDocumento(doc, xml);
    xmlTratado = xml;
    const QString quebra = ConfigGeral().QuebradeLinha;
    // Turns the configured line break mark back into real line breaks: with "|" as the mark, "a|b"
    // becomes two lines. With no mark configured the text is left alone.
    auto linhas = [&quebra](QString t) { return quebra.isEmpty() ? t : t.replace(quebra, u"\r\n"_s); };
    TValores &v = n.Servico.Valores;
    // The kind comes from the root: an RPS is "tcRps" (or its "tcInfRps").
    const bool rps = raiz.LocalName() == u"tcRps"_s || raiz.LocalName() == u"tcInfRps"_s;
    if (rps) {
        tipo = TtpXML::txmlRPS;
        const TVIVoXmlNode *inf = raiz.LocalName() == u"tcInfRps"_s ? &raiz : grupo(&raiz, u"tcInfRps"_s);
        if (!inf)
            return true;
        // Reading adds items to the list, so items already in the note would be counted again in
        // the sum below.
        n.Servico.ItemServico.Clear();
        // The version configured now decides which date fields are looked for, whatever version
        // the document was written in.
        LerCampos(*inf, TabelaDoRps(Configuracoes().Geral().Versao, {}), n);
        // The RPS carries the federal taxes one by one and no total, so the total is derived here.
        v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
        n.OutrasInformacoes = linhas(n.OutrasInformacoes);
        Decimal soma;
        for (int i = 0; i < n.Servico.ItemServico.Count(); ++i) {
            auto &it = n.Servico.ItemServico.Items(i);
            it.Descricao = linhas(it.Descricao);
            soma = soma + it.ValorTotal;
        }
        // The RPS has no totals, so they come from the items. Items of 100 and 50 with a discount
        // of 10 and a rate of 5 give services of 150, a base of 140 and an ISS of 7.
        v.ValorServicos = v.ValorLiquidoNfse = soma;
        v.BaseCalculo = soma - v.DescontoIncondicionado;
        v.ValorIss = v.Aliquota * v.BaseCalculo / Decimal::fromInt(100);
        // ISS withheld at source also lowers the net value, so this must come before the net value
        // is worked out. In the example above, with no other withholding, the net is 150 - 10 - 7
        // = 133, against 140 without it.
        if (n.FrmRec == TFrmRec::frmRetidoNaFonte) {
            v.IssRetido = TnfseSituacaoTributaria::stRetencao;
            v.ValorIssRetido = v.ValorIss;
        }
        // Replaces the provisional net value set together with the services' value.
        v.ValorLiquidoNfse = v.ValorServicos - v.DescontoIncondicionado - v.RetencoesFederais - v.valorOutrasRetencoes - v.ValorIssRetido;
        v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoIncondicionado;
        return true;
    }
    tipo = TtpXML::txmlNFSe;
    // The note may be the root itself or a direct child of a wrapper.
    const TVIVoXmlNode *r = raiz.LocalName() == u"Nfse"_s ? &raiz : grupo(&raiz, u"Nfse"_s);
    if (!r)
        return true;
    auto t = [r](const char16_t *e) { return TextoDoFilho(r, QString::fromUtf16(e)); };
    n.Numero = t(u"NumNot");
    n.CodigoVerificacao = t(u"CodVer");
    const QString emissao = t(u"DtemiNfse");
    // The formats are tried in order and the first valid one wins. Only ten characters are used,
    // so "2024-03-15T10:00:00" is read by the second format with its time dropped. If none fits,
    // both dates keep their values.
    for (const QString &formato : {u"dd/MM/yyyy"_s, u"yyyy-MM-dd"_s, u"yyyyMMdd"_s})
        if (const QDate d = QDate::fromString(emissao.left(10), formato); d.isValid()) {
            n.DataEmissao = n.Competencia = QDateTime(d, QTime(0, 0));
            break;
        }
    n.TipoRecolhimento = t(u"TipRec");
    n.OutrasInformacoes = linhas(t(u"Obs"));
    n.IdentificacaoRps.Numero = t(u"NumRps");
    n.Prestador.RazaoSocial = t(u"RzSocialPr");
    n.Prestador.IdentificacaoPrestador.CpfCnpj = t(u"CNPJPr");
    n.Prestador.IdentificacaoPrestador.InscricaoEstadual = t(u"IEPr");
    n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = t(u"CodCadBic");
    n.Prestador.Endereco.Endereco = t(u"EndLogradouroPr");
    n.Prestador.Endereco.Numero = t(u"EndNumeroPr");
    n.Prestador.Endereco.Bairro = t(u"EndBairroPr");
    n.Prestador.Endereco.Complemento = t(u"EndComplPr");
    n.Prestador.Endereco.xMunicipio = t(u"EndCidadePr");
    n.Prestador.Endereco.CEP = t(u"EndCEPPr");
    n.Prestador.Endereco.UF = t(u"EndUFPr");
    n.Tomador.RazaoSocial = t(u"NomTmd");
    n.Tomador.IdentificacaoTomador.CpfCnpj = t(u"NumDocTmd");
    n.Tomador.IdentificacaoTomador.InscricaoEstadual = t(u"InscricaoEstadual");
    n.Tomador.Endereco.Endereco = t(u"DesEndTmd");
    n.Tomador.Endereco.Bairro = t(u"NomBaiTmd");
    n.Tomador.Endereco.xMunicipio = t(u"NomCidTmd");
    n.Tomador.Endereco.CEP = t(u"CEPTmd");
    n.Tomador.Endereco.UF = t(u"CodEstTmd");
    n.Servico.CodigoCnae = t(u"CodAti");
    n.Servico.Discriminacao = linhas(t(u"DesSvc"));
    n.Servico.Descricao = linhas(t(u"DescricaoServ"));
    // At this level VlrUnt is the value of the whole note; the element of the same name inside
    // ItemNfse, read below, belongs to one item.
    v.ValorServicos = decimal(r, u"VlrUnt"_s);
    v.ValorPis = decimal(r, u"VlrPIS"_s);
    v.ValorCofins = decimal(r, u"VlrCofins"_s);
    v.ValorInss = decimal(r, u"VlrINSS"_s);
    v.ValorIr = decimal(r, u"VlrIR"_s);
    v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
    v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
    // Starts at zero because the loop below adds each item's total to it: 2 units of 50 and 1 of
    // 30 give 130. Without items the loop leaves it at zero.
    v.ValorLiquidoNfse = Decimal();
    n.Servico.ItemServico.Clear();
    for (const TVIVoXmlNode *e : r->Childrens().FindAllAnyNs(u"ItemNfse"_s)) {
        auto &i = n.Servico.ItemServico.New();
        i.Descricao = linhas(TextoDoFilho(e, u"DesSvc"_s));
        i.Quantidade = decimal(e, u"QdeSvc"_s);
        i.ValorUnitario = decimal(e, u"VlrUnt"_s);
        i.ValorTotal = i.ValorUnitario * i.Quantidade;
        v.ValorLiquidoNfse = v.ValorLiquidoNfse + i.ValorTotal;
    }
    // The note carries no link of its own: the one its remarks name, or the
    // city's; the layout has no services code of the list to describe.
    CompletarNotaDevolvida(*this, n, {.descricaoDoServico = false, .itensDaDiscriminacao = false});
    return true;
}

// The RPS in p.Xml are joined in as they are, so they must already be bare tcRps elements, the
// form PrepararRpsParaLote gives them.
void TVIVoNFSeProviderGoverna::GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &p)
{
    r.ArquivoEnvio = u"<tcLoteRps>"_s + Cabecalho() + p.Xml + u"</tcLoteRps>"_s;
}

void TVIVoNFSeProviderGoverna::ProcessarMensagemErros(const TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r,
                                                      const QString &, const QString &mensagem)
{
    if (!raiz)
        return;
    for (const TVIVoXmlNode *m : raiz->Childrens().FindAllAnyNs(mensagem)) {
        const QString flag = TextoDoFilho(m, u"tsFlgEtt"_s);
        // "V" marks an entry as valid, so it is not an error. Any other flag is, a missing one
        // included, and the flag itself becomes the error's code.
        if (flag == u"V"_s)
            continue;
        const QString d = TextoDoFilho(m, u"tsDesOco"_s);
        // Without a description, all the text of the entry is used, so the user still sees
        // something of what the system answered.
        r.Erro(flag, d.isEmpty() ? m->Content().trimmed() : d);
    }
}

// Shared by the three operations, which differ in the name of the validation element and in what
// they read. The function ler runs even when errors were recorded, so a response can hold both
// errors and results.
void TVIVoNFSeProviderGoverna::tratar(TNFSeWebserviceResponse &r, const QString &mensagem,
                                      const std::function<void(const TVIVoXmlNode &)> &ler)
{
    TratarRespostaXml(r, [&](const TVIVoXmlNode &raiz) {
        ProcessarMensagemErros(&raiz, r, {}, mensagem);
        ler(raiz);
    });
}

void TVIVoNFSeProviderGoverna::TratarRetornoEmitir(TNFSeEmiteResponse &r)
{
    tratar(r, u"tcValidaLoteRps"_s, [&](const TVIVoXmlNode &raiz) {
        const TVIVoXmlNode *ret = grupo(&raiz, u"tcRetRps"_s);
        const auto lista = ret ? ret->Childrens().FindAllAnyNs(u"tcInfRetRps"_s) : std::vector<TVIVoXmlNode *>();
        // A missing group and an empty one are treated alike: both end with X203, besides any
        // errors the validation already gave.
        if (lista.empty()) {
            r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
            return;
        }
        for (const TVIVoXmlNode *i : lista) {
            TNFSeResumoCollectionItem resumo;
            resumo.NumeroRps = TextoDoFilho(i, u"tsNumRps"_s);
            resumo.NumeroNota = TextoDoFilho(i, u"tsNumNot"_s);
            resumo.CodigoVerificacao = TextoDoFilho(i, u"tsCodVer"_s);
            resumo.Situacao = TextoDoFilho(i, u"tsFlgRet"_s);
            resumo.DescSituacao = TextoDoFilho(i, u"tsDesOco"_s);
            // An RPS the system refused is an error of the run: the batch
            // is not a success while one of its RPS is not valid.
            if (resumo.Situacao != u"V"_s)
                r.Erro(resumo.Situacao, resumo.DescSituacao.isEmpty() ? i->Content().trimmed() : resumo.DescSituacao);
            r.Resumos.append(resumo);
            // The response's own fields are overwritten on each turn and end with the last RPS:
            // after a batch of three they describe the third. Resumos is where all of them are
            // kept.
            r.NumeroRps = resumo.NumeroRps;
            r.NumeroNota = resumo.NumeroNota;
            // The response and its base class each have a field of this name, so both are set;
            // otherwise code that reads through the base would miss the value.
            r.CodigoVerificacao = r.TNFSeWebserviceResponse::CodigoVerificacao = resumo.CodigoVerificacao;
            r.Situacao = resumo.Situacao;
            r.DescSituacao = resumo.DescSituacao;
        }
    });
}

void TVIVoNFSeProviderGoverna::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    // Only the first missing value is reported: with both empty, the user sees X102 and not X117.
    if (r.NumeroRps.isEmpty())
        r.Erro(u"X102"_s, u"Número do RPS não informado."_s);
    else if (r.CodigoVerificacao.isEmpty())
        r.Erro(u"X117"_s, u"Código de Verificação/Validação não informado."_s);
    if (!r.Erros.isEmpty())
        return;
    // The values are joined as text, so each one is escaped to keep a character such as an
    // ampersand from breaking the message.
    r.ArquivoEnvio = u"<tcConsultaRPS>"_s + Cabecalho() + u"<tcInfConsultaRPS><tsNumRPS>"_s + EscaparValor(r.NumeroRps) +
                     u"</tsNumRPS><tsCodVer>"_s + EscaparValor(r.CodigoVerificacao) +
                     u"</tsCodVer></tcInfConsultaRPS></tcConsultaRPS>"_s;
}

void TVIVoNFSeProviderGoverna::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    tratar(r, u"tcValidaConsultaRPS"_s, [&](const TVIVoXmlNode &raiz) {
        // The nested search gives null if either level is missing. In that case the response keeps
        // the number and code of the request, and no error is added here.
        const TVIVoXmlNode *i = grupo(grupo(&raiz, u"tcRetConsultaRPS"_s), u"tcInfRetConsultaRPS"_s);
        if (!i)
            return;
        // The RPS query's response carries its own number and code beside
        // the base's; both tell what the system answered.
        r.NumeroRps = r.TNFSeWebserviceResponse::NumeroRps = TextoDoFilho(i, u"tsNumRps"_s);
        r.NumeroNota = TextoDoFilho(i, u"tsNumNot"_s);
        r.CodigoVerificacao = r.TNFSeWebserviceResponse::CodigoVerificacao = TextoDoFilho(i, u"tsCodVer"_s);
        r.Situacao = TextoDoFilho(i, u"tsFlgRet"_s);
        r.DescSituacao = TextoDoFilho(i, u"tsDesOco"_s);
    });
}

void TVIVoNFSeProviderGoverna::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    // The check records what is missing as errors in the response, so the message is built only
    // when none was recorded.
    ConferirCancelamentoComVerificacao(r);
    if (!r.Erros.isEmpty())
        return;
    const TInfCancelamento &c = r.InfCancelamento;
    r.ArquivoEnvio = u"<tcLoteCancelamento>"_s + Cabecalho() + u"<tcNotCan><tcInfNotCan><tsNumNot>"_s +
                     EscaparValor(c.NumeroNFSe) + u"</tsNumNot><tsCodVer>"_s + EscaparValor(c.CodVerificacao) +
                     u"</tsCodVer><tsDesMotCan>"_s + EscaparValor(c.MotCancelamento) +
                     u"</tsDesMotCan></tcInfNotCan></tcNotCan></tcLoteCancelamento>"_s;
}

void TVIVoNFSeProviderGoverna::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    tratar(r, u"tcValidaLoteCancelamento"_s, [&](const TVIVoXmlNode &raiz) {
        const TVIVoXmlNode *ret = grupo(&raiz, u"tcRetNotCan"_s);
        const auto lista = ret ? ret->Childrens().FindAllAnyNs(u"tcInfRetNotCan"_s) : std::vector<TVIVoXmlNode *>();
        // An answer without any note is an error here too, with the same code as in the issuing of
        // a batch.
        if (lista.empty()) {
            r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
            return;
        }
        for (const TVIVoXmlNode *i : lista) {
            TNFSeResumoCollectionItem resumo;
            resumo.NumeroNota = TextoDoFilho(i, u"tsNumNot"_s);
            resumo.CodigoVerificacao = TextoDoFilho(i, u"tsCodVer"_s);
            resumo.Situacao = TextoDoFilho(i, u"tsFlgRet"_s);
            resumo.DescSituacao = TextoDoFilho(i, u"tsDesOco"_s);
            // Each note's flag and description stay in its summary; the response's own fields
            // below keep only those of the last note in the list.
            r.Resumos.append(resumo);
            r.NumeroNota = resumo.NumeroNota;
            r.CodigoVerificacao = r.TNFSeWebserviceResponse::CodigoVerificacao = resumo.CodigoVerificacao;
            r.Situacao = resumo.Situacao;
            r.DescSituacao = resumo.DescSituacao;
        }
    });
}

} // namespace vx::nfse
