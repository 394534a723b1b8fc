/*
 * Issues, queries and cancels service notes by posting bare XML, with no SOAP envelope, and
 * identifying the company through HTTP headers. One field table, TabelaDaNota, drives both
 * directions: the writer turns a note into a "notaFiscal" element with it, and LerDocumento fills
 * a note from the same element. The transport returns XML even when the server answers in plain
 * text, so the readers in the giap namespace need only one reply shape. Those helpers build the
 * query and cancel messages, judge the reply's status and copy its values into the response and
 * the notes.
 */
#include "fiscal/nfse/providers/Giap/ProvedorGiap.h"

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
#include "fiscal/nfse/providers/comum/EscritorDeUmaTabela.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"
#include "fiscal/nfse/providers/comum/TextoDoEscritor.h"

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoTipoCampo;
using vx::dfe::TVIVoXmlNode;

namespace vx::nfse {

namespace {

using S = TnfseSituacaoTributaria;

// One accessor returning a mutable reference serves both directions, so element and field cannot
// drift apart. The const_cast is there only to call it on a const note: the getter copies the text
// into a QVariant and changes nothing.
template <typename F> CampoDoLeiaute texto(const QString &elemento, int max, int ocorrencia, F ref)
{
    return ValorDe(
        elemento, TVIVoTipoCampo::tcStr, 1, max, ocorrencia,
        [ref](const TNFSe &n, int) { return QVariant(ref(const_cast<TNFSe &>(n))); },
        [ref](TNFSe &n, int, const QVariant &v) { ref(n) = v.toString(); });
}

// The member pointer picks an amount inside Servico.Valores, so the getter and the setter work on
// the same field. The element has a minimum occurrence of 1.
CampoDoLeiaute valor(const QString &elemento, Decimal TValores::*c)
{
    return ValorDe(
        elemento, TVIVoTipoCampo::tcDe2, 1, 15, 1, [c](const TNFSe &n, int) { return QVariant::fromValue(n.Servico.Valores.*c); },
        [c](TNFSe &n, int, const QVariant &v) { n.Servico.Valores.*c = DecimalLido(v); });
}

// An integer element written from a text's digits (empty when it has none).
CampoDoLeiaute digitos(const QString &elemento, int max, int ocorrencia, QString TDadosServico::*c)
{
    return ValorDe(
        elemento, TVIVoTipoCampo::tcStr, 1, max, ocorrencia,
        [c](const TNFSe &n, int) {
            // The trip through a number drops leading zeros as well as punctuation: "01.07"
            // becomes "0107" and is written as "107". A text with no digits stays empty instead of
            // turning into "0". The setter keeps what it reads, so the zeros and the dot do not
            // come back.
            const QString d = vx::TextFold::digitsOnly(n.Servico.*c);
            return QVariant(d.isEmpty() ? QString() : QString::number(d.toLongLong()));
        },
        [c](TNFSe &n, int, const QVariant &v) { n.Servico.*c = v.toString(); });
}

// Writer of a single note. It changes the note it is given (InfID.ID), so the caller passes one
// that may be modified.
class TNFSeW_Giap : public TNFSeWDeUmaTabela
{
public:
    TNFSeW_Giap(TVIVoNFSeXProvider &p, TNFSe &n, QString quebra) : TNFSeWDeUmaTabela(p, n), m_quebra(std::move(quebra)) {}
    bool GerarXml() override
    {
        // Runs before the lines below so that the rate format and the decimal character they
        // choose are the ones in force when the table is written.
        Configuracao();
        FormatoAliq = TVIVoTipoCampo::tcDe2;
        if (Provider().ConfigGeral().Params.TemParametro(u"Aliquota4Casas"_s))
            FormatoAliq = TVIVoTipoCampo::tcDe4;
        Opcoes().DecimalChar = u'.';
        // Digits of the RPS number followed by the series as it stands: number "12" and series "A"
        // give "12A".
        NFSe.InfID.ID = vx::TextFold::digitsOnly(NFSe.IdentificacaoRps.Numero) + NFSe.IdentificacaoRps.Serie;
        return GerarDaTabela(u"notaFiscal"_s, {}, TVIVoNFSeProviderGiap::TabelaDaNota(FormatoAliq, m_quebra), NFSe);
    }

private:
    // Handed on to the table, where only the setters use it; it has no effect on what this writer
    // produces.
    QString m_quebra;
};

} // namespace

// The SSL object is kept by reference and must outlive the transport; the registration and the key
// are held as its own copies.
TransporteGiap::TransporteGiap(vx::dfe::TDFeSSL &ssl, QString inscricao, QString chave)
    : m_ssl(ssl), m_inscricao(std::move(inscricao)), m_chave(std::move(chave))
{
}

// Posts one message and returns XML for the readers, or an empty text when the server accepted the
// call but sent no body. m_envio and m_retorno keep what was sent and received.
QString TransporteGiap::Enviar(const ChamadaNFSe &c)
{
    DadosDoFio d;
    d.Mensagem = c.Mensagem;
    d.MimeType = u"application/xml"_s;
    PedidoNoFio p = PrepararEnvio(TFormaDoFio::NoSoap, d);
    // The copy to be saved is taken before the headers are added and with the key masked. Moving
    // this below the two appends, or leaving out the mask, could put the key in the saved files.
    m_envio = QString::fromUtf8(Mascarar(p.CopiaParaSalvar, {m_chave}));
    // The credential is the registration, a hyphen and the key, with no scheme word before it:
    // "12345" and "abc" give "12345-abc". The key also travels alone in the next header.
    p.Cabecalhos.append({QByteArrayLiteral("Authorization"), (m_inscricao + u'-' + m_chave).toUtf8()});
    p.Cabecalhos.append({QByteArrayLiteral("postman-token"), m_chave.toUtf8()});
    try {
        PostarPedido(m_ssl, p, c.URL, m_retorno);
    } catch (const EVIVoNFSeException &) {
        // An empty body is the reader's "X201"; any other failure stays one.
        if (!m_retorno.trimmed().isEmpty() || !m_ssl.HTTPResultCode() || m_ssl.HTTPResultCode() >= 300)
            throw;
        // Reached only with a blank body and a non-zero HTTP status below 300. A 200 with nothing
        // in it ends here; a 404, or a status of 0 because no answer came, has already been thrown
        // again.
        return {};
    }
    // A reply without both angle brackets is taken as plain text and wrapped as a message with an
    // empty code. "Chave inexistente" thus reaches NotaRecusada as a note without a status, which
    // counts as refused, and LerMensagens reports the text. Escaping keeps characters such as "&"
    // from breaking the wrapped XML.
    const QString texto = m_retorno.trimmed();
    if (!texto.contains(u'<') || !texto.contains(u'>'))
        return u"<nfeReposta><notaFiscal><messages><code></code><message>"_s + EscaparValor(texto) +
               u"</message><Correcao></Correcao></messages></notaFiscal></nfeReposta>"_s;
    return LetrasDasEntidades(texto);
}

namespace giap {

// The attribute wins whenever it is present, even if blank; the child element is read only when
// there is no such attribute.
QString ValorDaMensagem(const TVIVoXmlNode &m, const QString &nome)
{
    return m.HasAttribute(nome) ? m.Attribute(nome).trimmed() : TextoDoFilho(&m, nome);
}

// Returns the node whose messages explain a refusal, or null when there is none to report.
// `status` is left untouched when the root is null.
const TVIVoXmlNode *NotaRecusada(const TVIVoXmlNode *raiz, QString &status)
{
    if (!raiz)
        return nullptr;
    const TVIVoXmlNode *no = raiz->Childrens().FindAnyNs(u"notaFiscal"_s);
    // Without a "notaFiscal" child the root itself is judged, so messages placed directly under it
    // are found too.
    if (!no)
        no = raiz;
    status = TextoDoFilho(no, u"statusEmissao"_s);
    // Only the digits count, and 200 means accepted. "400" returns the node; so does a missing
    // status, since an empty text converts to 0. That alone reports nothing: an error appears only
    // if the node has "messages".
    return vx::TextFold::digitsOnly(status).toInt() == 200 ? nullptr : no;
}

void LerMensagens(const TVIVoXmlNode &no, TNFSeWebserviceResponse &r)
{
    for (const TVIVoXmlNode *m : no.Childrens().FindAllAnyNs(u"messages"_s)) {
        // Some servers give the code and the message as attributes, others as
        // children: both read the same.
        r.Erro(ValorDaMensagem(*m, u"code"_s), ValorDaMensagem(*m, u"message"_s));
    }
}

// Returns an empty text, with the error already in the response, when there is no verification
// code. The registration is cut down to its digits, so "12.345-6" goes out as "123456", while the
// code is escaped as it stands.
QString MensagemDaConsultaPorRps(TNFSeConsultaNFSeporRpsResponse &r, const QString &inscricao)
{
    if (r.CodigoVerificacao.isEmpty()) {
        r.Erro(u"X117"_s, u"Código de Verificação/Validação não informado."_s);
        return {};
    }
    return u"<consulta><inscricaoMunicipal>"_s + vx::TextFold::digitsOnly(inscricao) + u"</inscricaoMunicipal><codigoVerificacao>"_s +
           EscaparValor(r.CodigoVerificacao) + u"</codigoVerificacao></consulta>"_s;
}

// The caller names the element that carries the verification code and says whether the issue date
// is to be read; the rest of the reply is read the same way for both choices.
void LerConsultaPorRps(TNFSeConsultaNFSeporRpsResponse &r, const TVIVoXmlNode &raiz, const QString &campoDoCodigo,
                       bool lerEmissao)
{
    // The response type and its base are both assigned, so code holding either one sees the same
    // value. This replaces the code that MensagemDaConsultaPorRps used for the request, with an
    // empty text if the reply has none.
    r.CodigoVerificacao = r.TNFSeWebserviceResponse::CodigoVerificacao = TextoDoFilho(&raiz, campoDoCodigo);
    const QString existe = TextoDoFilho(&raiz, u"notaExiste"_s);
    // The comparison is exact, including case. Any other text, or a missing element, falls to the
    // last branch, which sets the description and adds no error.
    if (existe == u"Sim"_s) {
        r.DescSituacao = u"Nota Autorizada"_s;
    } else if (existe == u"Cancelada"_s) {
        r.DescSituacao = u"Nota Cancelada"_s;
        const QDate d = QDate::fromString(TextoDoFilho(&raiz, u"dataCancelamento"_s), u"dd/MM/yyyy"_s);
        // A cancellation date that cannot be read becomes a null date and the reading goes on,
        // whereas a bad issue date further down throws.
        r.Cancelamento.DataHora = d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
        r.Cancelamento.Motivo = u"Nota Cancelada"_s;
    } else {
        r.DescSituacao = u"Nota não Encontrada"_s;
    }
    r.NumeroNota = TextoDoFilho(&raiz, u"numeroNota"_s);
    r.Link = TextoDoFilho(&raiz, u"wsLink"_s);
    const QString emissao = lerEmissao ? TextoDoFilho(&raiz, u"dataEmissao"_s) : QString();
    if (!emissao.isEmpty()) {
        // Only the first ten characters are parsed, so "05/03/2024 14:22" gives 5 March 2024 at
        // midnight. An empty date skips the block and leaves r.Data as it was; one that is present
        // but invalid stops the reading with an exception.
        const QDate d = QDate::fromString(emissao.left(10), u"dd/MM/yyyy"_s);
        if (!d.isValid())
            throw EVIVoNFSeException(u"\"%1\" não é uma data válida."_s.arg(emissao));
        r.Data = QDateTime(d, QTime(0, 0));
    }
}

// Builds the cancel request from the reason code and the note number. Both are required, but only
// the first one missing is reported, the reason code being checked first.
QString MensagemDoCancelamento(TNFSeCancelaNFSeResponse &r)
{
    const TInfCancelamento &c = r.InfCancelamento;
    if (c.CodCancelamento.isEmpty())
        r.Erro(u"X109"_s, u"Código de Cancelamento não informado."_s);
    else if (c.NumeroNFSe.isEmpty())
        r.Erro(u"X108"_s, u"Número da NFSe não informado."_s);
    // Tests the whole error list, so an error recorded before this call also yields an empty
    // message.
    if (!r.Erros.isEmpty())
        return {};
    return u"<nfe><cancelaNota><codigoMotivo>"_s + EscaparValor(c.CodCancelamento) + u"</codigoMotivo><numeroNota>"_s +
           EscaparValor(c.NumeroNFSe) + u"</numeroNota></cancelaNota></nfe>"_s;
}

// The presence of a "notaFiscal" under the root is what counts as an answer; its content is not
// examined here.
void LerCancelamento(TNFSeCancelaNFSeResponse &r, const TVIVoXmlNode &raiz)
{
    r.NumeroLote = TextoDoFilho(&raiz, u"NumeroLote"_s);
    if (!raiz.Childrens().FindAnyNs(u"notaFiscal"_s))
        r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
}

// Goes through the notes of an issue reply: each one is summarised in the response, matched to a
// note the component holds or loaded as a new one, then regenerated and saved with the system's
// number, code and link.
void LerNotasEmitidas(TVIVoNFSeXProvider &p, TNFSeEmiteResponse &r, const TVIVoXmlNode &raiz)
{
    const auto notas = raiz.Childrens().FindAllAnyNs(u"notaFiscal"_s);
    if (notas.empty()) {
        r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
        return;
    }
    for (const TVIVoXmlNode *e : notas) {
        TNFSeResumoCollectionItem s;
        s.NumeroNota = TextoDoFilho(e, u"numeroNota"_s);
        s.CodigoVerificacao = TextoDoFilho(e, u"codigoVerificacao"_s);
        s.Situacao = TextoDoFilho(e, u"statusEmissao"_s);
        // Turns an escaped ampersand still present in the text into a plain one: "?a=1&amp;b=2"
        // becomes "?a=1&b=2", a link that can be opened.
        s.Link = TextoDoFilho(e, u"link"_s).replace(u"&amp;"_s, u"&"_s);
        s.NumeroRps = TextoDoFilho(e, u"numeroRps"_s);
        // The single fields of the response are overwritten on each turn, so after a batch of
        // three they describe the third note. Resumos keeps all three.
        r.NumeroNota = s.NumeroNota;
        r.CodigoVerificacao = r.TNFSeWebserviceResponse::CodigoVerificacao = s.CodigoVerificacao;
        r.Situacao = s.Situacao;
        r.Link = s.Link;
        r.NumeroRps = s.NumeroRps;
        r.Resumos.append(s);
        // A blank RPS number is not looked up, so it cannot match a held note whose number is
        // blank as well.
        TNotaFiscal *nota = s.NumeroRps.isEmpty() ? nullptr : p.NotasOuFalha().FindByRps(s.NumeroRps);
        // A note the component does not hold is taken from the reply,
        // never from the batch, whose first RPS is another note.
        if (!nota)
            nota = &p.CarregarXmlNfse(nullptr, e->OuterXml());
        // The note's own document with what the system gave it.
        TNFSe &n = nota->NFSe();
        // The reply's values replace the note's own, blanks included, and must be in place before
        // GerarXml so that the regenerated document carries them.
        n.Numero = s.NumeroNota;
        n.CodigoVerificacao = s.CodigoVerificacao;
        n.Link = s.Link;
        n.IdentificacaoRps.Numero = s.NumeroRps;
        n.tpXML = TtpXML::txmlNFSe;
        QString xml, alertas;
        p.GerarXml(n, xml, alertas);
        // The new XML is stored in the note before the note is passed on to be saved.
        nota->setXmlNfse(xml);
        p.SalvarXmlNfse(*nota);
    }
}

} // namespace giap

// These settings are applied after the base constructor has run, so they override what it set. The
// certificate is off and the authorization header on because TransporteGiap identifies the company
// by registration and key.
TVIVoNFSeProviderGiap::TVIVoNFSeProviderGiap(TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &ssl, const vx::IniFile &d)
    : OperacoesGiap(c, ssl, d, DefinicaoPadrao())
{
    ConfigGeral().Identificador.clear();
    ConfigGeral().QuebradeLinha = u"\r\n"_s;
    ConfigGeral().UseCertificateHTTP = false;
    ConfigGeral().UseAuthorizationHeader = true;
    ConfigGeral().ModoEnvio = TmodoEnvio::meLoteAssincrono;
    ConfigGeral().ConsultaLote = ConfigGeral().ConsultaNFSe = false;
}

QString TVIVoNFSeProviderGiap::DefinicaoPadrao()
{
    return DefinicoesEmbutidas::Texto(QStringLiteral("TVIVoNFSeProviderGiap"));
}

void TVIVoNFSeProviderGiap::Registrar()
{
    // The 1.00 layout is this one; 1.01 is the ABRASF 1.0 batch of its own
    // class; no other version has a provider (the rows say so).
    RegistrarClasseDoComponente<TVIVoNFSeProviderGiap>(u"TVIVoNFSeProviderGiap"_s);
}

void TVIVoNFSeProviderIntertec::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderIntertec>(u"TVIVoNFSeProviderIntertec"_s);
}

// A situation other than withheld or normal gives an empty text.
QString TVIVoNFSeProviderGiap::SituacaoTributariaToStr(S t) const
{
    return t == S::stRetencao ? u"1"_s : t == S::stNormal ? u"0"_s : QString();
}

// Spaces around the digit are accepted. An unknown text still returns the normal situation, so the
// caller has to look at `ok` to tell it from a real "0".
S TVIVoNFSeProviderGiap::StrToSituacaoTributaria(bool &ok, QStringView s) const
{
    ok = s.trimmed() == u"1" || s.trimmed() == u"0";
    return s.trimmed() == u"1" ? S::stRetencao : S::stNormal;
}

QString TVIVoNFSeProviderGiap::SituacaoTributariaDescricao(S t) const
{
    return t == S::stRetencao ? u"1 - Sim"_s : t == S::stNormal ? u"0 - Não"_s : QString();
}

// The single description of the layout, for GerarXml and LerDocumento alike: a change here alters
// both what is sent and what is understood. The rate's format is a parameter because the writer
// takes it from the provider's settings while the reader uses a fixed one.
TabelaDeCampos TVIVoNFSeProviderGiap::TabelaDaNota(TVIVoTipoCampo aliquota, const QString &quebra)
{
    using T = TVIVoTipoCampo;
    using V = TValores;
    // The guard matters: QString::replace with an empty search text would insert a line break
    // around every character. The lambda captures the separator by value because the setters
    // holding it outlive this call. With ";" as separator, "a;b" is read as two lines.
    auto linhas = [quebra](QString t) { return quebra.isEmpty() ? t : t.replace(quebra, u"\r\n"_s); };
    // Written from the RPS date alone, but read into three fields, so a returned note has its
    // issue date, its RPS date and its competence all equal.
    CampoDoLeiaute emissao = ValorDe(
        u"dataEmissao"_s, T::tcDatVcto, 1, 21, 1, [](const TNFSe &n, int) { return QVariant(n.DataEmissaoRps); },
        [](TNFSe &n, int, const QVariant &v) { n.DataEmissao = n.Competencia = n.DataEmissaoRps = v.toDateTime(); });
    // Reading goes through a number, so "00015" becomes "15". The series is cleared because the
    // layout has no element for it and an old value would otherwise stay beside the new number.
    CampoDoLeiaute numeroRps = ValorDe(
        u"numeroRps"_s, T::tcInt, 1, 11, 1,
        [](const TNFSe &n, int) { return QVariant(InteiroDoCampo(n.IdentificacaoRps.Numero, u"numeroRps"_s)); },
        [](TNFSe &n, int, const QVariant &v) {
            n.IdentificacaoRps.Numero = QString::number(v.toLongLong());
            n.IdentificacaoRps.Serie.clear();
        });
    CampoDoLeiaute link = ValorDe(
        u"link"_s, T::tcStr, 1, 11, 0, [](const TNFSe &n, int) { return QVariant(n.Link); },
        [](TNFSe &n, int, const QVariant &v) { n.Link = v.toString(); });
    CampoDoLeiaute documento = ValorDe(
        u"documento"_s, T::tcStr, 1, 14, 1,
        [](const TNFSe &n, int) { return QVariant(vx::TextFold::digitsOnly(n.Tomador.IdentificacaoTomador.CpfCnpj)); },
        [](TNFSe &n, int, const QVariant &v) { n.Tomador.IdentificacaoTomador.CpfCnpj = v.toString(); });
    CampoDoLeiaute ie = ValorDe(
        u"ie"_s, T::tcStr, 1, 14, 0,
        [](const TNFSe &n, int) { return QVariant(vx::TextFold::digitsOnly(n.Tomador.IdentificacaoTomador.InscricaoEstadual)); },
        [](TNFSe &n, int, const QVariant &v) { n.Tomador.IdentificacaoTomador.InscricaoEstadual = v.toString(); });
    // Derived from the document's length: 11 digits give "F", anything else, an empty document
    // included, gives "J". The setter does nothing, as the value can be worked out again from the
    // document.
    CampoDoLeiaute tipoDoc = ValorDe(
        u"tipoDoc"_s, T::tcStr, 1, 1, 1,
        [](const TNFSe &n, int) {
            return QVariant(vx::TextFold::digitsOnly(n.Tomador.IdentificacaoTomador.CpfCnpj).size() == 11 ? u"F"_s : u"J"_s);
        },
        [](TNFSe &, int, const QVariant &) {});
    // When writing, a situation other than the two known ones leaves the element empty. When
    // reading, everything except exactly "1" counts as normal.
    CampoDoLeiaute issRetido = ValorDe(
        u"issRetido"_s, T::tcStr, 1, 1, 1,
        [](const TNFSe &n, int) {
            const S s = n.Servico.Valores.IssRetido;
            return QVariant(s == S::stRetencao ? u"1"_s : s == S::stNormal ? u"0"_s : QString());
        },
        [](TNFSe &n, int, const QVariant &v) {
            n.Servico.Valores.IssRetido = v.toString() == u"1"_s ? S::stRetencao : S::stNormal;
        });
    CampoDoLeiaute obs = ValorDe(
        u"obs"_s, T::tcStr, 1, 4000, 1, [](const TNFSe &n, int) { return QVariant(n.OutrasInformacoes); },
        [linhas](TNFSe &n, int, const QVariant &v) { n.OutrasInformacoes = linhas(v.toString()); });
    CampoDoLeiaute descricao = ValorDe(
        u"descricao"_s, T::tcStr, 1, 4000, 1, [](const TNFSe &n, int) { return QVariant(n.Servico.Discriminacao); },
        [linhas](TNFSe &n, int, const QVariant &v) { n.Servico.Discriminacao = linhas(v.toString()); });
    CampoDoLeiaute taxa = ValorDe(
        u"aliquota"_s, aliquota, 1, 15, 1, [](const TNFSe &n, int) { return QVariant::fromValue(n.Servico.Valores.Aliquota); },
        [](TNFSe &n, int, const QVariant &v) { n.Servico.Valores.Aliquota = DecimalLido(v); });
    // Names such as "bairro" and "numero" occur in two groups, and the group decides whether they
    // mean the place of the service or the customer's address. The layout has one "item" per note,
    // so the whole service amount and the full description go into it.
    return {
        Grupo(u"dadosPrestador"_s,
              {emissao,
               texto(u"im"_s, 11, 1, [](TNFSe &n) -> QString & { return n.Prestador.IdentificacaoPrestador.InscricaoMunicipal; }),
               numeroRps, texto(u"loteRps"_s, 11, 0, [](TNFSe &n) -> QString & { return n.NumeroLote; }),
               texto(u"numeroNota"_s, 11, 0, [](TNFSe &n) -> QString & { return n.Numero; }),
               texto(u"codigoVerificacao"_s, 11, 0, [](TNFSe &n) -> QString & { return n.CodigoVerificacao; }), link}),
        Grupo(u"dadosServico"_s,
              {texto(u"bairro"_s, 25, 1, [](TNFSe &n) -> QString & { return n.Servico.Endereco.Bairro; }),
               texto(u"cep"_s, 9, 1, [](TNFSe &n) -> QString & { return n.Servico.Endereco.CEP; }),
               texto(u"cidade"_s, 30, 1, [](TNFSe &n) -> QString & { return n.Servico.Endereco.xMunicipio; }),
               texto(u"complemento"_s, 30, 0, [](TNFSe &n) -> QString & { return n.Servico.Endereco.Complemento; }),
               texto(u"logradouro"_s, 50, 1, [](TNFSe &n) -> QString & { return n.Servico.Endereco.Endereco; }),
               texto(u"numero"_s, 10, 1, [](TNFSe &n) -> QString & { return n.Servico.Endereco.Numero; }),
               texto(u"pais"_s, 9, 1, [](TNFSe &n) -> QString & { return n.Servico.Endereco.xPais; }),
               texto(u"uf"_s, 2, 1, [](TNFSe &n) -> QString & { return n.Servico.Endereco.UF; })}),
        Grupo(u"dadosTomador"_s,
              {texto(u"bairro"_s, 25, 1, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.Bairro; }),
               texto(u"cep"_s, 9, 1, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.CEP; }),
               texto(u"cidade"_s, 50, 1, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.xMunicipio; }),
               texto(u"complemento"_s, 30, 0, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.Complemento; }),
               documento,
               texto(u"email"_s, 14, 1, [](TNFSe &n) -> QString & { return n.Tomador.Contato.Email; }),
               ie,
               texto(u"logradouro"_s, 50, 1, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.Endereco; }),
               texto(u"nomeTomador"_s, 120, 1, [](TNFSe &n) -> QString & { return n.Tomador.RazaoSocial; }),
               texto(u"numero"_s, 10, 1, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.Numero; }),
               texto(u"pais"_s, 9, 1, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.xPais; }),
               tipoDoc,
               texto(u"uf"_s, 2, 1, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.UF; })}),
        Grupo(u"detalheServico"_s,
              {valor(u"cofins"_s, &V::ValorCofins), valor(u"csll"_s, &V::ValorCsll), valor(u"deducaoMaterial"_s, &V::ValorDeducoes),
               valor(u"descontoIncondicional"_s, &V::DescontoIncondicionado), valor(u"inss"_s, &V::ValorInss),
               valor(u"ir"_s, &V::ValorIr), issRetido,
               Grupo(u"item"_s,
                     {taxa, digitos(u"cnae"_s, 8, 0, &TDadosServico::CodigoCnae), digitos(u"codigo"_s, 4, 1, &TDadosServico::ItemListaServico),
                      descricao, valor(u"valor"_s, &V::ValorServicos)}),
               obs, valor(u"pisPasep"_s, &V::ValorPis)}),
    };
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderGiap::CriarTransporte()
{
    const auto &e = Configuracoes().Geral().Emitente;
    // Set again on the SSL object itself whenever a transport is made, since the connection is
    // opened through that object and not through the general settings.
    m_ssl.UseCertificateHTTP = false;
    return std::make_unique<TransporteGiap>(m_ssl, e.InscMun, e.WSChaveAutoriz());
}

bool TVIVoNFSeProviderGiap::EscreverRps(const TNFSe &nfse, QString &xml, QStringList &alertas)
{
    // The writer needs a note it can change, as it fills in InfID.ID; the copy keeps the caller's
    // note as it was.
    TNFSe copia = nfse;
    TNFSeW_Giap w(*this, copia, ConfigGeral().QuebradeLinha);
    w.Opcoes().QuebraLinha = ConfigGeral().QuebradeLinha;
    return TextoDoEscritor(w, xml, alertas);
}

// Accepts a document whose root is the "notaFiscal" or holds it as a direct child. With neither,
// it still returns true: the type is RPS, the situation is normal and no field is read.
bool TVIVoNFSeProviderGiap::LerDocumento(const QString &xml, TNFSe &n, TtpXML &tipo, QString &xmlTratado,
                                         TImpressaoDaNota &)
{
    vx::dfe::TVIVoXmlDocument doc;
    const TVIVoXmlNode &raiz = RaizDoDocumento(doc, xml);
    xmlTratado = xml;
    const TVIVoXmlNode *nota = raiz.LocalName() == u"notaFiscal"_s ? &raiz : raiz.Childrens().FindAnyNs(u"notaFiscal"_s);
    // The same layout carries both: the note is the one the system numbered.
    tipo = nota && !TextoDoFilho(nota->Childrens().FindAnyNs(u"dadosPrestador"_s), u"numeroNota"_s).isEmpty() ? TtpXML::txmlNFSe
                                                                                                   : TtpXML::txmlRPS;
    n.SituacaoNfse = TStatusNFSe::snNormal;
    if (!nota)
        return true;
    LerCampos(*nota, TabelaDaNota(TVIVoTipoCampo::tcDe4, ConfigGeral().QuebradeLinha), n);
    // A note that was read is identified by the number the system gave it, unlike the RPS number
    // and series used when writing. For an RPS, which has no such number, the ID is empty.
    n.InfID.ID = vx::TextFold::digitsOnly(n.Numero);
    // The table has neither the customer's municipal registration nor a city code, only the city's
    // name, so values left over in the note are reset here.
    n.Tomador.IdentificacaoTomador.InscricaoMunicipal.clear();
    n.Tomador.Endereco.CodigoMunicipio = u"0"_s;
    TValores &v = n.Servico.Valores;
    if (nota->Childrens().FindAnyNs(u"detalheServico"_s)) {
        // The layout brings these taxes as amounts only, so their rates are zeroed and the totals
        // below are worked out from the fields LerCampos has just filled.
        v.AliquotaPis = v.AliquotaCofins = v.AliquotaInss = v.AliquotaIr = v.AliquotaCsll = Decimal();
        v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
        // The rate is a percentage: services of 1000 at 5 give an ISS of 50. With deductions of
        // 100, an unconditional discount of 20 and the other terms at zero, the net value and the
        // calculation base are 880, and the note's total, which ignores deductions, is 980.
        v.ValorIss = v.ValorServicos * v.Aliquota / Decimal::fromInt(100);
        v.ValorLiquidoNfse = v.ValorServicos - (v.ValorDeducoes + v.DescontoCondicionado + v.DescontoIncondicionado + v.ValorIssRetido);
        v.BaseCalculo = v.ValorLiquidoNfse;
        v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
    }
    // The service's description from the services file in the home, else
    // from the table that ships with the program; the items the shop listed
    // in the description; the note's own link.
    const QString doArquivo = ObterDescricaoServicoTabServicos(n.Servico.ItemListaServico);
    CompletarNotaDevolvida(*this, n, {.descricaoDoServico = doArquivo.isEmpty(), .link = false});
    // Assigned after CompletarNotaDevolvida, so the description from the services file is the one
    // that stays; that call is asked for a description only when the file has none.
    if (!doArquivo.isEmpty())
        n.Servico.xItemListaServico = doArquivo;
    return true;
}

void TVIVoNFSeProviderGiap::GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &p)
{
    // The notes arrive already written in p.Xml, and the "nfe" element gives them the single root
    // an XML document needs.
    r.ArquivoEnvio = u"<nfe>"_s + p.Xml + u"</nfe>"_s;
}

// The list and message names passed by the caller are ignored, as this layout has its own fixed
// "messages" element. Messages in a note with status 200 are not turned into errors.
void TVIVoNFSeProviderGiap::ProcessarMensagemErros(const TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r, const QString &,
                                                   const QString &)
{
    QString status;
    if (const TVIVoXmlNode *no = giap::NotaRecusada(raiz, status))
        giap::LerMensagens(*no, r);
}

void TVIVoNFSeProviderGiap::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    // In this reply the verification code comes in "codVerificacao", not in the
    // "codigoVerificacao" of the issue reply, and the issue date is read as well, so a malformed
    // date throws inside this callback.
    tratar(r, [&](const TVIVoXmlNode &raiz) { giap::LerConsultaPorRps(r, raiz, u"codVerificacao"_s, true); });
}

} // namespace vx::nfse
