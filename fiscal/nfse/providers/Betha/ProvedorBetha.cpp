/*
 * Adapts the ABRASF 1.00 and 2.02 layouts to the messages and RPS that Betha takes. For 1.00, the
 * Preparar methods let the base layout build its message in r.ArquivoEnvio, and reenraizar then
 * swaps the root for the form FormaSimples selects. The prefixed form's cancellation takes a
 * detour: it leaves PrepararCancelaNFSe without a root and gets one in ValidarSchema. The 1.00
 * writer adds a payment condition group to the base tree and the reader takes it back from an RPS,
 * both through one table of texts. For 2.02, the ids and a few occurrence settings of the writer
 * are changed.
 */
#include "fiscal/nfse/providers/Betha/ProvedorBetha.h"

#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/CodigosDoProvedor.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"
#include "fiscal/nfse/core/MembrosABRASF.h"
#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "core/util/TextFold.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoTipoCampo;
using vx::dfe::TVIVoXmlNode;

namespace {

// The table serves both directions, so a text changed here changes what is written and what is
// recognised on reading together.
constexpr CodigoDoProvedor<TnfseCondicaoPagamento> kCondicoes[] = {
    {u"A_VISTA", TnfseCondicaoPagamento::cpAVista},
    {u"NA_APRESENTACAO", TnfseCondicaoPagamento::cpNaApresentacao},
    {u"A_PRAZO", TnfseCondicaoPagamento::cpAPrazo},
    {u"CARTAO_DEBITO", TnfseCondicaoPagamento::cpCartaoDebito},
    {u"CARTAO_CREDITO", TnfseCondicaoPagamento::cpCartaoCredito},
};

// The system takes at most ten parcels; more are still written, with an alert.
constexpr int kMaximoDeParcelas = 10;

} // namespace

TVIVoNFSeProviderBetha::TVIVoNFSeProviderBetha(const LinhaDoProvedor &linha, TConfiguracoesNFSe &configuracoes,
                                               vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao)
    : TVIVoNFSeProviderABRASFv1(linha, configuracoes, ssl, definicao)
{
    // The RPS declares no namespace of its own: it sits in its message's.
    ConfigMsgDados.Mensagens[u"XmlRps"_s].xmlns.clear();
}

void TVIVoNFSeProviderBetha::Registrar()
{
    RegistrarClasseDaLinha<TVIVoNFSeProviderBetha>(u"TVIVoNFSeProviderBetha"_s);
}

std::unique_ptr<TNFSeWClass> TVIVoNFSeProviderBetha::CriarEscritor(TNFSe &nfse)
{
    return EscritorDoMembro<TNFSeW_Betha>(nfse);
}

// The reader is tied to this provider because its LerXml asks the provider to translate the
// condition text, and ConfigurarLeitor has to run before the reader is handed out.
std::unique_ptr<TNFSeRClass> TVIVoNFSeProviderBetha::CriarLeitor(TNFSe &nfse)
{
    auto r = std::make_unique<TNFSeR_Betha>(*this, nfse);
    ConfigurarLeitor(*r);
    return r;
}

QString TVIVoNFSeProviderBetha::CondicaoPagToStr(TnfseCondicaoPagamento t) const
{
    return CodigoParaTexto(std::span<const CodigoDoProvedor<TnfseCondicaoPagamento>>(kCondicoes), t);
}

TnfseCondicaoPagamento TVIVoNFSeProviderBetha::StrToCondicaoPag(bool &ok, QStringView s) const
{
    // Blanks around the element's text are dropped first, so " A_PRAZO " is looked up as
    // "A_PRAZO".
    return TextoParaCodigo(std::span<const CodigoDoProvedor<TnfseCondicaoPagamento>>(kCondicoes), ok, s.trimmed());
}

// Decided by number, not by text: "1", " 1 " and "01" select the plain form, while "2", an empty
// value or a word that does not convert select the prefixed one.
bool TVIVoNFSeProviderBetha::FormaSimples() const
{
    bool ok = false;
    const int v = ConfigGeral().Params.ValorParametro(u"SubVersao"_s).trimmed().toInt(&ok);
    return ok && v == 1;
}

// The content is pasted in as it is, so it must already be XML. A query by RPS becomes
// ConsultarNfseRpsEnvio with a default namespace in the plain form, and
// ns3:ConsultarNfsePorRpsEnvio in the other. The prefix stays on the root alone: a default
// namespace there would be inherited by the children.
QString TVIVoNFSeProviderBetha::Enraizar(const QString &conteudo, const QString &raiz, const QString &raizSimples) const
{
    if (FormaSimples())
        return u'<' + raizSimples + u" xmlns=\""_s + kNameSpaceBetha + u"\">"_s + conteudo + u"</"_s + raizSimples +
               u'>';
    return u"<ns3:"_s + raiz + u" xmlns:ns3=\""_s + kNameSpaceBetha + u"\">"_s + conteudo + u"</ns3:"_s + raiz + u'>';
}

// Compares text and does not parse: the message must begin with the root carrying just Betha's
// namespace and end with its closing tag. An XML declaration in front, another attribute or a
// trailing line break therefore ends in X999.
void TVIVoNFSeProviderBetha::reenraizar(TNFSeWebserviceResponse &r, const QString &raiz, const QString &raizSimples)
{
    // When the layout stopped with an error or built nothing, the shape check below would only add
    // an X999 on top of the real cause.
    if (!r.Erros.isEmpty() || r.ArquivoEnvio.isEmpty())
        return;
    const QString abre = u'<' + raiz + u" xmlns=\""_s + kNameSpaceBetha + u"\">"_s;
    const QString fecha = u"</"_s + raiz + u'>';
    const QString &m = r.ArquivoEnvio;
    if (!m.startsWith(abre) || !m.endsWith(fecha)) {
        // Sent as it is, the city would refuse it without saying why.
        r.Erro(u"X999"_s, u"Mensagem %1 fora da forma esperada pelo sistema Betha."_s.arg(raiz));
        return;
    }
    // Cuts both tags off by length: with 80 characters of opening tag and 20 of closing tag, a
    // message of 300 gives the 200 from position 80. The copy matters, since m refers to the
    // ArquivoEnvio assigned below.
    const QString conteudo = m.mid(abre.size(), m.size() - abre.size() - fecha.size());
    // The prefixed form's cancellation is signed bare and rooted afterwards.
    if (raiz == u"CancelarNfseEnvio"_s && !FormaSimples())
        r.ArquivoEnvio = conteudo;
    else
        r.ArquivoEnvio = Enraizar(conteudo, raiz, raizSimples);
}

// The base call comes first because reenraizar works on the message it leaves in r; the other
// Preparar methods keep the same order.
void TVIVoNFSeProviderBetha::PrepararEmitir(TNFSeEmiteResponse &r)
{
    TVIVoNFSeProviderABRASFv1::PrepararEmitir(r);
    reenraizar(r, u"EnviarLoteRpsEnvio"_s, u"EnviarLoteRpsEnvio"_s);
}

void TVIVoNFSeProviderBetha::PrepararConsultaSituacao(TNFSeConsultaSituacaoResponse &r)
{
    TVIVoNFSeProviderABRASFv1::PrepararConsultaSituacao(r);
    reenraizar(r, u"ConsultarSituacaoLoteRpsEnvio"_s, u"ConsultarSituacaoLoteRpsEnvio"_s);
}

void TVIVoNFSeProviderBetha::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r)
{
    TVIVoNFSeProviderABRASFv1::PrepararConsultaLoteRps(r);
    reenraizar(r, u"ConsultarLoteRpsEnvio"_s, u"ConsultarLoteRpsEnvio"_s);
}

// This is the one message whose root has a different name in each form, hence the two different
// arguments.
void TVIVoNFSeProviderBetha::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    TVIVoNFSeProviderABRASFv1::PrepararConsultaNFSeporRps(r);
    reenraizar(r, u"ConsultarNfsePorRpsEnvio"_s, u"ConsultarNfseRpsEnvio"_s);
}

void TVIVoNFSeProviderBetha::PrepararConsultaNFSe(TNFSeConsultaNFSeResponse &r)
{
    TVIVoNFSeProviderABRASFv1::PrepararConsultaNFSe(r);
    reenraizar(r, u"ConsultarNfseEnvio"_s, u"ConsultarNfseEnvio"_s);
}

// In the prefixed form r.ArquivoEnvio holds just the root's content after this call, so the
// request is not complete until ValidarSchema has run.
void TVIVoNFSeProviderBetha::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    TVIVoNFSeProviderABRASFv1::PrepararCancelaNFSe(r);
    reenraizar(r, u"CancelarNfseEnvio"_s, u"CancelarNfseEnvio"_s);
}

// The root is put back before the base validates, so the base sees the whole message. No check is
// made for a root already there, so a cancellation must pass here once. The plain form is left
// alone, as reenraizar has rooted it already.
void TVIVoNFSeProviderBetha::ValidarSchema(TNFSeWebserviceResponse &r, const QString &mensagem)
{
    if (mensagem == u"CancelarNFSe"_s && !FormaSimples() && r.Erros.isEmpty() && !r.ArquivoEnvio.isEmpty())
        r.ArquivoEnvio = Enraizar(r.ArquivoEnvio, u"CancelarNfseEnvio"_s, u"CancelarNfseEnvio"_s);
    TVIVoNFSeProviderABRASFv1::ValidarSchema(r, mensagem);
}

void TVIVoNFSeProviderBetha::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    // Done on the text before the base looks at the reply. It covers the opening and closing tags
    // alike, and a reply spelt "CancelarNfseResposta" does not contain the other form and stays
    // unchanged.
    r.ArquivoRetorno.replace(u"CancelarNfseReposta"_s, u"CancelarNfseResposta"_s);
    TVIVoNFSeProviderABRASFv1::TratarRetornoCancelaNFSe(r);
}

// ---------------------------------------------------------------- writer

bool TNFSeW_Betha::GerarXml()
{
    // Must be set before the base call, which writes the rate.
    if (NFSe.OptanteSimplesNacional == TnfseSimNao::snSim)
        NrOcorrAliquota = 1;
    TNFSeW_ABRASFv1::GerarXml();
    TVIVoXmlNode *raiz = Document().Root();
    // The payment condition goes directly inside InfRps; without that element the document stays
    // as the base left it and the result is still true.
    TVIVoXmlNode *inf = raiz ? raiz->Childrens().FindAnyNs(u"InfRps"_s) : nullptr;
    if (!inf)
        return true;
    // Before the construction work, when the note has one; else last.
    TVIVoXmlNode *obra = inf->Childrens().FindAnyNs(u"ConstrucaoCivil"_s);
    if (obra)
        inf->InsertBefore(condicaoPagamento(), obra);
    else
        inf->AppendChild(condicaoPagamento());
    return true;
}

// Returns a group in either case. Only cpAPrazo with at least one parcel is written in full:
// cpAPrazo with QtdParcela 3 gives A_PRAZO, the count and the parcels, while cpAPrazo with 0, or
// cpCartaoCredito with 3, gives A_VISTA alone.
std::unique_ptr<TVIVoXmlNode> TNFSeW_Betha::condicaoPagamento()
{
    const TCondicaoPagamento &c = NFSe.CondicaoPagamento;
    auto grupo = CriarElemento(u"CondicaoPagamento"_s);
    if (c.QtdParcela <= 0 || c.Condicao != TnfseCondicaoPagamento::cpAPrazo) {
        grupo->AppendChild(GerarCampo(TVIVoTipoCampo::tcStr, u"#53"_s, u"Condicao"_s, 1, 15, 1, u"A_VISTA"_s,
                                      u"Forma de Pagamento"_s));
        return grupo;
    }
    grupo->AppendChild(GerarCampo(TVIVoTipoCampo::tcStr, u"#53"_s, u"Condicao"_s, 1, 15, 1,
                                  Provider().CondicaoPagToStr(c.Condicao), u"Forma de Pagamento"_s));
    // The count comes from its own field and not from the collection, so whoever fills the note
    // has to keep the two in step.
    grupo->AppendChild(GerarCampo(TVIVoTipoCampo::tcInt, u"#54"_s, u"QtdParcela"_s, 1, 3, 1, c.QtdParcela,
                                  u"Quantidade de Parcelas"_s));
    for (int i = 0; i < c.Parcelas.Count(); ++i) {
        const TParcelasCollectionItem &p = c.Parcelas.Items(i);
        TVIVoXmlNode *parcela = grupo->AppendChild(CriarElemento(u"Parcelas"_s));
        parcela->AppendChild(
            GerarCampo(TVIVoTipoCampo::tcStr, u"#55"_s, u"Parcela"_s, 1, 3, 1, p.Parcela, u"Numero da Parcela"_s));
        parcela->AppendChild(GerarCampo(TVIVoTipoCampo::tcDatVcto, u"#56"_s, u"DataVencimento"_s, 10, 10, 1,
                                        p.DataVencimento, u"Data de vencimento"_s));
        parcela->AppendChild(GerarCampo(TVIVoTipoCampo::tcDe2, u"#57"_s, u"Valor"_s, 1, 18, 1,
                                        QVariant::fromValue(p.Valor), u"Valor da Parcela"_s));
    }
    // Ten parcels pass silently; with eleven, the eleven elements are already in the group and the
    // alert is added.
    if (c.Parcelas.Count() > kMaximoDeParcelas)
        AdicionarAlerta(u"#54"_s, u"Parcelas"_s, QString(),
                        u"Número de ocorrências maior que o máximo permitido - Máximo "_s +
                            QString::number(kMaximoDeParcelas));
    return grupo;
}

// ---------------------------------------------------------------- reader

bool TNFSeR_Betha::LerXml()
{
    // The base fills the rest of the note first; if it fails, the condition is not touched.
    if (!TNFSeR_ABRASFv1::LerXml())
        return false;
    if (tpXML != TtpXML::txmlRPS)
        return true;
    // InfRps is searched at any depth, as the RPS may sit inside other elements, but the group is
    // taken only as its direct child. Without the group the note keeps the condition it had.
    const TVIVoXmlNode *inf = vx::dfe::FindInTreeAnyNs(Document().Root(), u"InfRps"_s);
    const TVIVoXmlNode *cond = inf ? inf->Childrens().FindAnyNs(u"CondicaoPagamento"_s) : nullptr;
    if (!cond)
        return true;
    TCondicaoPagamento &c = NFSe.CondicaoPagamento;
    bool ok = false;
    c.Condicao = Provider().StrToCondicaoPag(ok, TextoDoFilho(cond, u"Condicao"_s));
    // An A_VISTA group is written without QtdParcela; a missing text converts to 0, which the
    // writer turns into A_VISTA again.
    c.QtdParcela = TextoDoFilho(cond, u"QtdParcela"_s).toInt();
    // Without this, reading into a note that already has parcels would append to them.
    c.Parcelas.Clear();
    for (int i = 0; i < cond->Childrens().Count(); ++i) {
        const TVIVoXmlNode *n = cond->Childrens().Items(i);
        if (n->LocalName() != u"Parcelas"_s)
            continue;
        TParcelasCollectionItem &p = c.Parcelas.New();
        p.Condicao = c.Condicao;
        p.Parcela = TextoDoFilho(n, u"Parcela"_s);
        // "05/03/2024" becomes 5 March 2024 at midnight; a text in another form gives an invalid
        // date.
        p.DataVencimento = QDateTime(QDate::fromString(TextoDoFilho(n, u"DataVencimento"_s), u"dd/MM/yyyy"_s),
                                     QTime(0, 0));
        p.Valor = Decimal::parse(TextoDoFilho(n, u"Valor"_s)).value_or(Decimal());
    }
    return true;
}

// ---------------------------------------------------------------- 2.02

void TVIVoNFSeProviderBetha202::Registrar()
{
    RegistrarClasseDaLinha<TVIVoNFSeProviderBetha202>(u"TVIVoNFSeProviderBetha202"_s);
}

QString TVIVoNFSeProviderBetha202::GetIdLote(const QString &lote) const
{
    // The leading space lets the attribute be joined straight to an element name: with identifier
    // Id, batch 15 gives Id="lote15". An empty identifier means no attribute at all.
    const QString &id = ConfigGeral().Identificador;
    return id.isEmpty() ? QString() : u" "_s + id + u"=\"lote"_s + lote + u'"';
}

std::unique_ptr<TNFSeW_ABRASFv2> TVIVoNFSeProviderBetha202::NovoEscritor(TNFSe &nfse)
{
    return std::make_unique<TNFSeW_Betha202>(*this, nfse);
}

bool TNFSeW_Betha202::GerarXml()
{
    // These settings must precede the base call that writes the tree. The value -1 keeps an
    // element out, here the withholding party when IssRetido is stNormal.
    NrOcorrRespRetencao = NFSe.Servico.Valores.IssRetido == TnfseSituacaoTributaria::stNormal ? -1 : 0;
    // The municipality code 9999999 marks a taker abroad and has the country written. Digits are
    // compared, so "999999-9" counts too.
    NrOcorrCodigoPaisTomador =
        TextFold::digitsOnly(NFSe.Tomador.Endereco.CodigoMunicipio) == u"9999999"_s ? 1 : -1;
    return TNFSeW_ABRASFv2::GerarXml();
}

void TNFSeW_Betha202::DefinirIDDeclaracao()
{
    // Number "A-000123" gives "rps000123": letters and signs go, leading zeros stay.
    NFSe.InfID.ID = u"rps"_s + TextFold::digitsOnly(NFSe.IdentificacaoRps.Numero);
}

} // namespace vx::nfse
