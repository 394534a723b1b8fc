/*
 * Speaks a city system's own XML layout, with one field table serving both to write the "nota" and
 * to read a written one back. Sending joins the generated notes into the request; the query builds
 * a request for one month. The transport escapes either one into the RPC call and hands the reply
 * back under a "return" root, where the reply handlers collect errors, load the notes and save
 * them. Notes that carry a number go through the separate reader class, which the provider must
 * configure before it reads.
 */
#include "fiscal/nfse/providers/RLZ/ProvedorRLZ100.h"

#include "fiscal/nfse/core/DefinicoesEmbutidas.h"
#include "core/util/TextFold.h"
#include "fiscal/dfe/TextoXml.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ArquivosNFSe.h"
#include "fiscal/nfse/core/ChecagensDoPedido.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/EscritorNFSe.h"
#include "fiscal/nfse/core/LimpezaDoRetorno.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/providers/comum/ConferenciaDoPedido.h"
#include "fiscal/nfse/providers/comum/EscritorDeUmaTabela.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/TransporteSoapDaCidade.h"
#include "fiscal/nfse/providers/comum/TransporteSoapProprio.h"

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoTipoCampo;
using vx::dfe::TVIVoXmlNode;

namespace vx::nfse {

namespace {

// Used both as the "urn" prefix's namespace and as the start of the SOAP action, so that the two
// agree: the action for gravaNotaXML is "urn:server.issqn#gravaNotaXML".
const QString kNsServico = u"urn:server.issqn"_s;

using Item = TItemServicoCollectionItem;

// Gives a reference into the note's own list, so that an assignment through it changes the note.
// The caller must pass an index that exists.
Item &item(TNFSe &n, int i) { return n.Servico.ItemServico.Items(i); }

// A text row over a field of the note (of the item, in a list), its digits
// only when `digitos`.
template <typename F> CampoDoLeiaute texto(const QString &elemento, int min, int max, int ocorrencia, F campo,
                                           bool digitos = false)
{
    // The one accessor serves both directions: it returns a reference, which the writer copies
    // from and the reader assigns to. `digitos` acts on writing alone, so "12.345.678/0001-90"
    // goes out as "12345678000190", while a text read back is stored as it came.
    return ValorDe(
        elemento, TVIVoTipoCampo::tcStr, min, max, ocorrencia,
        [campo, digitos](const TNFSe &n, int i) {
            // The accessor takes a note it may change, hence the cast; this side only copies the
            // value out, so the const note stays as it was.
            const QString v = campo(const_cast<TNFSe &>(n), i);
            return QVariant(digitos ? vx::TextFold::digitsOnly(v) : v);
        },
        [campo](TNFSe &n, int i, const QVariant &v) { campo(n, i) = v.toString(); });
}

// A fixed text the system asks for; nothing to read back.
CampoDoLeiaute fixo(const QString &elemento, int max, const QString &valor)
{
    // The reading side is empty on purpose: the table can be run over a "nota" without this
    // element touching the note.
    return ValorDe(
        elemento, TVIVoTipoCampo::tcStr, 1, max, 1, [valor](const TNFSe &, int) { return QVariant(valor); },
        [](TNFSe &, int, const QVariant &) {});
}

template <typename F> CampoDoLeiaute decimal(const QString &elemento, TVIVoTipoCampo formato, int min, int max,
                                             int ocorrencia, F campo)
{
    // Same two-way scheme as the text row, with the number of decimals left to `formato`; the text
    // read goes through DecimalLido before it is assigned.
    return ValorDe(
        elemento, formato, min, max, ocorrencia,
        [campo](const TNFSe &n, int i) { return QVariant::fromValue(campo(const_cast<TNFSe &>(n), i)); },
        [campo](TNFSe &n, int i, const QVariant &v) { campo(n, i) = DecimalLido(v); });
}

CampoDoLeiaute data(const QString &elemento, QDateTime TNFSe::*campo)
{
    // Takes a pointer to a member of the note itself, so the item index is ignored and the row
    // does not suit a field of an item.
    return ValorDe(
        elemento, TVIVoTipoCampo::tcDat, 1, 10, 1, [campo](const TNFSe &n, int) { return QVariant(n.*campo); },
        [campo](TNFSe &n, int, const QVariant &v) {
            // A text that gives no valid date leaves the field with the value it had.
            const QDateTime d = v.toDateTime();
            if (d.isValid())
                n.*campo = d;
        });
}

// The return type must be written as a reference: without it the lambda would return a copy, and
// the value read from the XML would be assigned to that copy and lost.
#define VX_RLZ_CAMPO(expr) [](TNFSe &n, int) -> QString & { return expr; }
// The only one of the three that uses the index, so it belongs in the rows of the "servico" list.
#define VX_RLZ_ITEM(membro) [](TNFSe &n, int i) -> Decimal & { return item(n, i).membro; }
// Totals of the whole note; the index is received only to fit the common signature.
#define VX_RLZ_VALOR(membro) [](TNFSe &n, int) -> Decimal & { return n.Servico.Valores.membro; }

// The returned note's "&amp;" between the link's parameters is one "&".
QString link(QString t) { return t.replace(u"&amp;"_s, u"&"_s); }

// The reply as the provider reads it: the content of "return" (the escaped
// text read once, or its elements when the server sent them as such), with
// the accented letters' entities turned into letters and its declaration
// removed, inside a "return" root.
QString conteudoDoRetorno(const QString &corpo)
{
    // The extra "corpo" root lets a body with more than one top element, or with bare text, still
    // load as one document.
    vx::dfe::TVIVoXmlDocument doc;
    doc.LoadFromXml(u"<corpo>"_s + corpo + u"</corpo>"_s);
    const TVIVoXmlNode *r = ProcurarElemento(doc.Root(), u"return"_s);
    if (!r)
        throw EVIVoNFSeException(u"Resposta sem o elemento return."_s);
    bool elementos = false;
    // One element child is enough to treat the content as XML sent directly; spaces and text
    // around it do not count.
    for (const auto &c : r->Childrens())
        elementos = elementos || c->NodeType() == vx::dfe::TVIVoXmlNodeType::ntElement;
    // With elements, the inner XML keeps the tags. With text alone, the parser has already undone
    // one level of escaping, so the content is the note's XML itself: "&lt;nota&gt;" in the reply
    // is a real "nota" tag here.
    const QString interno = elementos ? r->InnerXml() : r->Content().trimmed();
    // The calls run from the inside out: accent entities, loose ampersands, then the declaration.
    // The declaration has to go because XML does not allow one below a root, and the text is
    // wrapped in "return" right after.
    return u"<return>"_s + RemoverDeclaracaoXml(EscaparEComerciaisSoltos(DecodificarAcentosNomeados(interno))).trimmed()
           + u"</return>"_s;
}

// Writes the "nota" from the provider's table. The access key is a setting of the issuer and not a
// field of the note, so it is handed in at construction and kept until the table is built.
class TNFSeW_RLZ : public TNFSeWDeUmaTabela
{
public:
    TNFSeW_RLZ(TVIVoNFSeXProvider &p, TNFSe &n, QString chave) : TNFSeWDeUmaTabela(p, n), m_chave(std::move(chave)) {}
    bool GerarXml() override
    {
        // The writer's settings are applied at generation, before the table is walked, so they
        // hold for every field written.
        Configuracao();
        return GerarDaTabela(
            u"nota"_s, {}, TVIVoNFSeProviderRLZ::TabelaDaNota(m_chave), NFSe, [&](vx::dfe::TVIVoXmlNode &) {
                // All items go; the system is told it got more than it takes.
                AlertarSeExcede(NFSe.Servico.ItemServico.Count(), 10, u"#"_s, u"servico"_s);
            });
    }

private:
    QString m_chave;
};

} // namespace

TVIVoNFSeProviderRLZ::TVIVoNFSeProviderRLZ(TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &ssl, const vx::IniFile &d)
    : TProvedorProprioDoRpsComoEscrito(c, ssl, d, DefinicaoPadrao())
{
    // These are set after the base has loaded the definition, so they win over what it brought for
    // the same settings.
    TConfigGeral &g = ConfigGeral();
    g.Identificador.clear();
    // Stands for a line break inside the free texts. The reader turns it back, so "Item A|Item B"
    // comes out as two lines.
    g.QuebradeLinha = u"|"_s;
    g.ModoEnvio = TmodoEnvio::meUnitario;
    g.DetalharServico = true;
    // Goes with the X124 checks: both the send and the query stop when the key is blank.
    g.Autenticacao.RequerChaveAcesso = true;
    // The two services switched on here are the ones with a prepare and a reply method in this
    // class.
    g.ServicosDisponibilizados.EnviarUnitario = g.ServicosDisponibilizados.ConsultarNfse = true;
    g.Particularidades.PermiteTagOutrasInformacoes = g.Particularidades.PermiteMaisDeUmServico = true;
    // No schema check is made on the message before it goes out.
    ConfigSchemas.Validar = false;
}

QString TVIVoNFSeProviderRLZ::DefinicaoPadrao()
{
    return DefinicoesEmbutidas::Texto(QStringLiteral("TVIVoNFSeProviderRLZ"));
}

void TVIVoNFSeProviderRLZ::Registrar() { RegistrarMembroABRASFv2<TVIVoNFSeProviderRLZ>(u"TVIVoNFSeProviderRLZ"_s); }

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderRLZ::CriarTransporte()
{
    using T = TransporteSoapDaCidade;
    // Copied at each creation, so the connection follows the setting in force when the transport
    // is built.
    m_ssl.UseCertificateHTTP = ConfigGeral().UseCertificateHTTP;
    // Three parts work together: one lambda builds the call, one unwraps the reply, and the final
    // list carries the access key so that saved copies can mask it.
    return std::make_unique<T>(
        m_ssl,
        [](const ChamadaNFSe &c) {
            DadosDoFio d;
            // The note travels as the text of "params" and not as child elements, so it is escaped
            // first; conteudoDoRetorno undoes the same on the way back.
            d.Mensagem = u"<urn:"_s + c.Operacao + u"><params>"_s + T::ComoTexto(c.Mensagem) + u"</params></urn:"_s
                         + c.Operacao + u'>';
            d.Acao = kNsServico + u'#' + c.Operacao;
            d.NameSpaces = {u"xmlns:urn=\""_s + kNsServico + u'"'};
            return d;
        },
        [](const QString &corpo, const ChamadaNFSe &) { return conteudoDoRetorno(corpo); },
        QStringList{Configuracoes().Geral().Emitente.WSChaveAcesso()});
}

// Used in both directions, so a row changed here changes what is sent and what LerDocumento
// understands. The writer passes the real key; the reader can pass an empty one, since the "chave"
// row stores nothing when read.
TabelaDeCampos TVIVoNFSeProviderRLZ::TabelaDaNota(const QString &chave)
{
    using T = TVIVoTipoCampo;
    // Two answers only: snSim is written "Sim" and every other value "Nao". In reading, the
    // comparison is exact, so "sim" or an empty text gives snNao.
    CampoDoLeiaute optante = ValorDe(
        u"optante"_s, T::tcStr, 1, 3, 1,
        [](const TNFSe &n, int) { return QVariant(n.OptanteSimplesNacional == TnfseSimNao::snSim ? u"Sim"_s : u"Nao"_s); },
        [](TNFSe &n, int, const QVariant &v) {
            n.OptanteSimplesNacional = v.toString() == u"Sim"_s ? TnfseSimNao::snSim : TnfseSimNao::snNao;
        });
    // The key comes from the capture and is never put into the note, so reading a file cannot
    // bring somebody's key into the data.
    CampoDoLeiaute chaveDeAcesso = ValorDe(
        u"chave"_s, T::tcStr, 1, 50, 1, [chave](const TNFSe &, int) { return QVariant(chave); },
        [](TNFSe &, int, const QVariant &) {});
    // Rows ending in `true` send digits only; the two "cep" rows do not, so "01310-100" keeps its
    // hyphen. The rate appears twice with different precision: four decimals for the note, two for
    // each service.
    return {
        texto(u"cpfcnpj"_s, 11, 14, 1, VX_RLZ_CAMPO(n.Prestador.IdentificacaoPrestador.CpfCnpj), true),
        texto(u"inscricao"_s, 1, 20, 1, VX_RLZ_CAMPO(n.Prestador.IdentificacaoPrestador.InscricaoMunicipal), true),
        chaveDeAcesso,
        texto(u"cep"_s, 1, 10, 1, VX_RLZ_CAMPO(n.Prestador.Endereco.CEP)),
        data(u"data"_s, &TNFSe::DataEmissao),
        fixo(u"modelo"_s, 10, u"Eletronica"_s),
        texto(u"serie"_s, 1, 5, 1, VX_RLZ_CAMPO(n.IdentificacaoRps.Serie)),
        data(u"vencimento"_s, &TNFSe::Vencimento),
        decimal(u"pis"_s, T::tcDe2, 1, 15, 1, VX_RLZ_VALOR(ValorPis)),
        decimal(u"csll"_s, T::tcDe2, 1, 15, 1, VX_RLZ_VALOR(ValorCsll)),
        decimal(u"cofins"_s, T::tcDe2, 1, 15, 1, VX_RLZ_VALOR(ValorCofins)),
        decimal(u"irff"_s, T::tcDe2, 1, 15, 1, VX_RLZ_VALOR(ValorIr)),
        fixo(u"situacao"_s, 10, u"Emitida"_s),
        optante,
        decimal(u"aliquota"_s, T::tcDe4, 1, 6, 0, VX_RLZ_VALOR(Aliquota)),
        texto(u"texto"_s, 1, 3200, 0, VX_RLZ_CAMPO(n.OutrasInformacoes)),
        Grupo(u"servicos"_s,
              {Lista(
                  u"servico"_s, [](const TNFSe &n) { return n.Servico.ItemServico.Count(); },
                  [](TNFSe &n) {
                      // The list wants the index of the item just added. On an empty list New
                      // makes the count 1 and the index 0; the item rows then fill that position.
                      n.Servico.ItemServico.New();
                      return n.Servico.ItemServico.Count() - 1;
                  },
                  {decimal(u"quantidade"_s, T::tcDe2, 1, 18, 1, VX_RLZ_ITEM(Quantidade)),
                   texto(u"atividade"_s, 1, 320, 1, [](TNFSe &n, int i) -> QString & { return item(n, i).Descricao; }),
                   decimal(u"valor"_s, T::tcDe2, 1, 18, 1, VX_RLZ_ITEM(ValorUnitario)),
                   decimal(u"deducao"_s, T::tcDe2, 1, 18, 1, VX_RLZ_ITEM(DescontoIncondicionado)),
                   texto(u"codigoservico"_s, 1, 5, 1,
                         [](TNFSe &n, int i) -> QString & { return item(n, i).ItemListaServico; }),
                   decimal(u"aliquota"_s, T::tcDe2, 1, 6, 0, VX_RLZ_ITEM(Aliquota)),
                   decimal(u"inss"_s, T::tcDe2, 1, 18, 0, VX_RLZ_ITEM(ValorINSS)),
                   decimal(u"total"_s, T::tcDe2, 1, 18, 0, VX_RLZ_ITEM(ValorTotal))})}),
        Grupo(u"tomador"_s,
              {texto(u"endereco"_s, 1, 40, 1, VX_RLZ_CAMPO(n.Tomador.Endereco.Endereco)),
               texto(u"numero"_s, 1, 10, 0, VX_RLZ_CAMPO(n.Tomador.Endereco.Numero)),
               texto(u"complemento"_s, 1, 20, 0, VX_RLZ_CAMPO(n.Tomador.Endereco.Complemento)),
               texto(u"bairro"_s, 1, 40, 1, VX_RLZ_CAMPO(n.Tomador.Endereco.Bairro)),
               texto(u"cep"_s, 1, 10, 1, VX_RLZ_CAMPO(n.Tomador.Endereco.CEP)),
               texto(u"cidade"_s, 1, 50, 1, VX_RLZ_CAMPO(n.Tomador.Endereco.xMunicipio)),
               texto(u"uf"_s, 1, 2, 1, VX_RLZ_CAMPO(n.Tomador.Endereco.UF)),
               texto(u"nome"_s, 1, 80, 1, VX_RLZ_CAMPO(n.Tomador.RazaoSocial)),
               texto(u"nomefantasia"_s, 1, 40, 0, VX_RLZ_CAMPO(n.Tomador.NomeFantasia)),
               texto(u"inscricao"_s, 1, 20, 0, VX_RLZ_CAMPO(n.Tomador.IdentificacaoTomador.InscricaoMunicipal)),
               texto(u"cpfcnpj"_s, 11, 14, 1, VX_RLZ_CAMPO(n.Tomador.IdentificacaoTomador.CpfCnpj), true),
               texto(u"rgie"_s, 1, 20, 0, VX_RLZ_CAMPO(n.Tomador.IdentificacaoTomador.InscricaoEstadual), true),
               texto(u"email"_s, 1, 40, 0, VX_RLZ_CAMPO(n.Tomador.Contato.Email)),
               texto(u"ddd"_s, 1, 2, 0, VX_RLZ_CAMPO(n.Tomador.Contato.DDD)),
               texto(u"fone"_s, 1, 8, 0, VX_RLZ_CAMPO(n.Tomador.Contato.Telefone), true)}),
    };
}

#undef VX_RLZ_CAMPO
#undef VX_RLZ_ITEM
#undef VX_RLZ_VALOR

bool TVIVoNFSeProviderRLZ::EscreverRps(const TNFSe &nfse, QString &xml, QStringList &alertas)
{
    // The key is read from the settings at each writing, so a changed key takes effect with the
    // next note.
    return EscreverComEscritor<TNFSeW_RLZ>(*this, nfse, xml, alertas, Configuracoes().Geral().Emitente.WSChaveAcesso());
}

// Decides whether the text is a returned note or an RPS written here, then sends it to the
// matching reader. Errors of parsing are left to the helpers it calls.
bool TVIVoNFSeProviderRLZ::LerDocumento(const QString &xml, TNFSe &nfse, TtpXML &tipo, QString &xmlTratado,
                                        TImpressaoDaNota &)
{
    vx::dfe::TVIVoXmlDocument doc;
    // The node refers to content held by `doc`, which must therefore live until the end of the
    // method; `nota` points into the same tree.
    const TVIVoXmlNode &raiz = RaizDoDocumento(doc, xml);
    xmlTratado = xml;
    // A note the system returned carries its number; the "nota" written
    // here carries the access key instead.
    const TVIVoXmlNode *nota = raiz.LocalName() == u"nota"_s ? &raiz : ProcurarElemento(&raiz, u"nota"_s);
    // Without any "nota" element the root itself is tried, so a file holding only the note's
    // fields can still be read.
    if (!nota)
        nota = &raiz;
    // Both conditions count: "numero" without "chave" is a returned note; with "chave", or with
    // neither of them, the text is read as an RPS.
    if (nota->Childrens().FindAnyNs(u"numero"_s) && !nota->Childrens().FindAnyNs(u"chave"_s)) {
        tipo = TtpXML::txmlNFSe;
        TNFSeR_RLZ leitor(*this, nfse);
        // The provider's settings must reach the reader before LerXml runs.
        ConfigurarLeitor(leitor);
        // Only the "nota" element is passed, so the reader finds the note's fields directly below
        // its root, whatever wrapped them in the file.
        leitor.Arquivo = nota->OuterXml();
        return leitor.LerXml();
    }
    tipo = TtpXML::txmlRPS;
    // The empty key is enough here, as the table uses it only for writing.
    LerCampos(*nota, TabelaDaNota({}), nfse);
    return true;
}

void TVIVoNFSeProviderRLZ::PrepararEmitir(TNFSeEmiteResponse &r)
{
    // One note per call and no batch: the system has no batch number.
    TNotasFiscais &notas = NotasOuFalha();
    const int quantidade = notas.Count();
    // Records its findings in `r` without stopping, so a wrong count and a missing key are both
    // told to the user before the return below.
    ConferirQuantidadeDeRps(r, quantidade);
    if (Configuracoes().Geral().Emitente.WSChaveAcesso().trimmed().isEmpty())
        r.Erro(u"X124"_s, u"Emitente.WSChaveAcesso não informada."_s);
    if (!r.Erros.isEmpty())
        return;
    QString mensagem;
    for (int i = 0; i < quantidade; ++i) {
        TNotaFiscal &nota = notas.Items(i);
        GerarRpsSemQuebras(nota);
        // Each note may bring its own XML declaration, which cannot stand inside another element
        // or between notes, so it is removed before the texts are joined.
        mensagem += RemoverDeclaracaoXml(nota.XmlRps);
    }
    TNFSeParamsResponse params;
    params.Xml = AjustarQuebraDeLinha(mensagem, QString());
    GerarMsgDadosEmitir(r, params);
}

void TVIVoNFSeProviderRLZ::GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &p)
{
    // No envelope is added: the text is the message as it stands, and the transport puts it inside
    // "params".
    r.ArquivoEnvio = p.Xml;
}

void TVIVoNFSeProviderRLZ::ProcessarMensagemErros(const TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r, const QString &,
                                                  const QString &mensagem)
{
    if (!raiz)
        return;
    // Looks only at direct children, and both reply handlers pass "nota" as the name, so the same
    // element can carry a note or an error. Code "1" is skipped; an empty code with the text
    // "Falha" becomes an error with an empty code; both empty is skipped, which lets a plain note
    // pass.
    for (const TVIVoXmlNode *n : raiz->Childrens().FindAllAnyNs(mensagem)) {
        const QString codigo = TextoDoFilho(n, u"codigo"_s), texto = TextoDoFilho(n, u"mensagem"_s);
        if (codigo == u"1"_s || (codigo.isEmpty() && texto.isEmpty()))
            continue;
        r.Erros.append({codigo, texto, QString()});
    }
}

void TVIVoNFSeProviderRLZ::TratarRetornoEmitir(TNFSeEmiteResponse &r)
{
    TratarRespostaXml(r, [&](const TVIVoXmlNode &raiz) {
        // Errors are gathered first but do not stop the reading: number, link and the rest are
        // still taken from the same reply.
        ProcessarMensagemErros(&raiz, r, {}, u"nota"_s);
        const TVIVoXmlNode *nota = raiz.Childrens().FindAnyNs(u"nota"_s);
        // The fields may also come directly below "return", without a "nota" around them.
        if (!nota)
            nota = &raiz;
        r.NumeroNota = TextoDoFilho(nota, u"numero"_s);
        r.Protocolo = TextoDoFilho(nota, u"guia"_s);
        // The cast fills the field as declared in the base response type.
        static_cast<TNFSeWebserviceResponse &>(r).CodigoVerificacao = TextoDoFilho(nota, u"codigoverificacao"_s);
        r.Link = link(TextoDoFilho(nota, u"url"_s));
        r.Situacao = TextoDoFilho(nota, u"situacao"_s);
        // Without a number there is no note to keep, so nothing is saved. This error is added to
        // those the server sent: a refusal with its own code and no number gives two entries.
        if (r.NumeroNota.isEmpty()) {
            r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
            return;
        }
        TNotasFiscais &notas = NotasOuFalha();
        // The reply is loaded into the first note of the list, the one sent; with an empty list a
        // null is passed because there is no note to match.
        SalvarXmlNfse(CarregarXmlNfse(notas.Count() > 0 ? &notas.Items(0) : nullptr, nota->OuterXml()));
    });
    // Decided last, so that an error added at any point of the handling above counts against
    // success.
    r.Sucesso = r.Erros.isEmpty();
}

// The request asks for a whole month: only the year and month of the initial date are sent, and
// its day is not used.
void TVIVoNFSeProviderRLZ::PrepararConsultaNFSeporNumero(TNFSeConsultaNFSeResponse &r)
{
    const QDateTime inicio = r.InfConsultaNFSe.DataInicial;
    // A date in 1899 or before is treated like one that was not filled in, and no request is
    // built.
    if (!inicio.isValid() || inicio.date().year() <= 1899) {
        r.Erro(u"X108"_s, u"Número da NFSe não informado."_s);
        return;
    }
    const TEmitenteConfNFSe &e = Configuracoes().Geral().Emitente;
    if (e.WSChaveAcesso().trimmed().isEmpty()) {
        r.Erro(u"X124"_s, u"Emitente.WSChaveAcesso não informada."_s);
        return;
    }
    // The request is joined as plain text, so the key has its special characters escaped. The
    // other values are numbers or digits only and need none of it.
    const auto x = [](const QString &t) { return EscaparValor(t); };
    // For 5 March 2024 this gives "ano" 2024 and "mes" 3, the month without a leading zero.
    r.ArquivoEnvio = u"<notas><ano>"_s + QString::number(inicio.date().year()) + u"</ano><mes>"_s
                     + QString::number(inicio.date().month()) + u"</mes><cpfcnpj>"_s
                     + vx::TextFold::digitsOnly(e.CNPJ) + u"</cpfcnpj><inscricao>"_s
                     + vx::TextFold::digitsOnly(e.InscMun) + u"</inscricao><chave>"_s + x(e.WSChaveAcesso())
                     + u"</chave></notas>"_s;
}

void TVIVoNFSeProviderRLZ::TratarRetornoConsultaNFSeporNumero(TNFSeConsultaNFSeResponse &r)
{
    TratarRespostaXml(r, [&](const TVIVoXmlNode &raiz) {
        const TVIVoXmlNode *lista = raiz.Childrens().FindAnyNs(u"notas"_s);
        // A missing list is a reply in another shape and is thrown as such; a list that is there
        // but empty is a normal answer, handled below with X203.
        if (!lista)
            throw EVIVoNFSeException(u"a resposta não tem o elemento notas (return/notas)."_s);
        ProcessarMensagemErros(lista, r, {}, u"nota"_s);
        const std::vector<TVIVoXmlNode *> notas = lista->Childrens().FindAllAnyNs(u"nota"_s);
        if (notas.empty()) {
            // X203 is added only when no other error already explains the empty result.
            if (r.Erros.isEmpty())
                r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
            return;
        }
        TNotasFiscais &lidas = NotasOuFalha();
        for (const TVIVoXmlNode *n : notas) {
            const QString numero = TextoDoFilho(n, u"numero"_s);
            // An entry without a number is no issued note, for instance one that only carries an
            // error, so it is not loaded or saved.
            if (numero.isEmpty())
                continue;
            // Overwritten in each round: after notes 10, 11 and 12 the response holds 12. The full
            // set is in the notes list.
            r.NumeroNota = numero;
            SalvarXmlNfse(CarregarXmlNfse(lidas.FindByRps(numero), n->OuterXml()));
        }
    });
    r.Sucesso = r.Erros.isEmpty();
}

bool TNFSeR_RLZ::LerXml()
{
    // Taken before the reading starts because LerXmlNfse uses it to restore the line breaks of the
    // descriptions.
    QuebradeLinha = Provider().ConfigGeral().QuebradeLinha;
    if (Arquivo.trimmed().isEmpty())
        throw EVIVoNFSeException(u"Arquivo xml não carregado."_s);
    CarregarIniParamsTab(true);
    // The tree belongs to the reader's own document, so the root stays valid for as long as the
    // reading needs it.
    const TVIVoXmlNode &raiz = RaizDoDocumento(Document(), NormatizarXml(Arquivo));
    return LerXmlNfse(raiz);
}

// Fills the note from the returned element. Some fields are overwritten with what the reply gives,
// while the date, the Simples option and the status change only when the reply has a value that is
// understood.
bool TNFSeR_RLZ::LerXmlNfse(const TVIVoXmlNode &raiz)
{
    const auto t = [](const TVIVoXmlNode *n, const char16_t *e) { return TextoDoFilho(n, QString::fromUtf16(e)); };
    // A text that is no number gives the default Decimal instead of stopping the reading.
    const auto d = [&](const TVIVoXmlNode *n, const char16_t *e) {
        return Decimal::parse(t(n, e)).value_or(Decimal());
    };
    NFSe.Numero = t(&raiz, u"numero");
    // Only the first ten characters count: "2024-03-05 14:22:10" becomes 5 March 2024 at midnight.
    // A date in another form, such as "05/03/2024", is not ISO and leaves the field alone.
    if (const QDate data = QDate::fromString(t(&raiz, u"data").left(10), Qt::ISODate); data.isValid())
        NFSe.DataEmissao = QDateTime(data, QTime(0, 0));
    NFSe.SeriePrestacao = t(&raiz, u"serie");
    bool ok = false;
    const TnfseSimNao optante = Provider().StrToSimNao(ok, t(&raiz, u"optantesimples"));
    // `ok` tells whether the text was a known answer; if not, the option already in the note
    // stays.
    if (ok)
        NFSe.OptanteSimplesNacional = optante;
    NFSe.CodigoVerificacao = t(&raiz, u"codigoverificacao");
    // Other situations set nothing here, so the note keeps the status it had.
    if (t(&raiz, u"situacao") == u"Emitida"_s)
        NFSe.SituacaoNfse = TStatusNFSe::snNormal;
    NFSe.Link = link(t(&raiz, u"url"));
    if (const TVIVoXmlNode *servicos = raiz.Childrens().FindAnyNs(u"servicos"_s)) {
        for (const TVIVoXmlNode *s : servicos->Childrens().FindAllAnyNs(u"servico"_s)) {
            // The reference is to the item just added and is used only within this round; the next
            // round takes its own.
            Item &i = NFSe.Servico.ItemServico.New();
            i.Quantidade = d(s, u"quantidade");
            i.Descricao = t(s, u"atividade");
            // The test matters because Qt's replace with an empty search text would insert a line
            // break between all the characters.
            if (!QuebradeLinha.isEmpty())
                i.Descricao.replace(QuebradeLinha, u"\r\n"_s);
            i.ValorUnitario = d(s, u"valor");
            i.DescontoIncondicionado = d(s, u"deducao");
            i.ItemListaServico = t(s, u"codigoservico");
            // Looked up from the code read just above, so the two lines must keep this order.
            i.xItemListaServico = ObterDescricaoServico(i.ItemListaServico);
            i.Aliquota = d(s, u"aliquota");
            i.ValorINSS = d(s, u"inss");
            i.ValorTotal = d(s, u"total");
        }
    }
    // One reading for provider and taker, whose groups share element names. A group absent from
    // the reply leaves the note's data for that person unchanged.
    const auto pessoa = [&](const TVIVoXmlNode *p, TEndereco &end, QString &razao, TIdentificacao &id) {
        if (!p)
            return;
        end.Endereco = t(p, u"endereco");
        end.Numero = t(p, u"numero");
        end.Complemento = t(p, u"complemento");
        end.Bairro = t(p, u"bairro");
        end.CEP = t(p, u"cep");
        end.CodigoMunicipio = t(p, u"cidade");
        end.UF = t(p, u"uf");
        QString uf;
        // "cidade" is taken as the municipality code, and the name comes from the lookup, which
        // also gives the state. A text that is no integer makes toInt return 0.
        end.xMunicipio = ObterNomeMunicipioUF(end.CodigoMunicipio.toInt(), uf);
        // The state sent in the reply has priority; the one found by the code only fills a gap.
        if (end.UF.isEmpty())
            end.UF = uf;
        razao = t(p, u"nome");
        id.InscricaoMunicipal = t(p, u"inscricao");
        id.CpfCnpj = t(p, u"cpfcnpj");
    };
    pessoa(raiz.Childrens().FindAnyNs(u"prestador"_s), NFSe.Prestador.Endereco, NFSe.Prestador.RazaoSocial,
           NFSe.Prestador.IdentificacaoPrestador);
    pessoa(raiz.Childrens().FindAnyNs(u"tomador"_s), NFSe.Tomador.Endereco, NFSe.Tomador.RazaoSocial,
           NFSe.Tomador.IdentificacaoTomador);
    return true;
}

} // namespace vx::nfse
