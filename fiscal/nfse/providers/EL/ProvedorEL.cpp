/*
 * Implements a city layout of its own, outside ABRASF, with its writer, reader, codes and session
 * protocol. A send opens a session with the password, keeps the identifier it receives, sends the
 * batch under it and closes the session on the way out, whatever the result. The identifier lives
 * in m_hash for that one send, and the saved batch shows a mask that the transport replaces on the
 * wire. Replies bring little more than numbers and identifiers, so the full note is composed from
 * the RPS text and the reply item, then loaded and saved.
 */
#include "fiscal/nfse/providers/EL/ProvedorEL.h"

#include "fiscal/nfse/core/DefinicoesEmbutidas.h"
#include "core/util/TextFold.h"
#include "fiscal/dfe/TextoXml.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/dfe/xml/XmlReader.h"
#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"
#include "fiscal/nfse/core/ArquivosNFSe.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/EscritorNFSe.h"
#include "fiscal/nfse/core/LimpezaDoRetorno.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"
#include "fiscal/nfse/providers/comum/RetornoEscapadoNoLugar.h"
#include "fiscal/nfse/providers/comum/TransporteSoapDaCidade.h"
#include "fiscal/nfse/providers/comum/TransporteSoapProprio.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoTipoCampo;
using vx::dfe::TVIVoXmlNode;

namespace vx::nfse {

namespace {

// The session identifier in the batch as it is kept and saved.
const QString kHashMascarado = u"<hashIdentificador>********</hashIdentificador>"_s;

// An element of a text found by its name in any letter case, with or
// without a namespace prefix: the whole element, or only what it holds.
QRegularExpressionMatch elementoDoTexto(const QString &texto, const QString &nome)
{
    // The name must be followed by a space or the closing bracket, so a search for Id does not
    // stop at IdentificacaoRps. The content is matched lazily and ends at the first closing tag of
    // that name, which means the element must not contain another one named like itself.
    const QRegularExpression re(u"<(?:[\\w.-]+:)?"_s + QRegularExpression::escape(nome) +
                                    u"(?:\\s[^>]*)?>(.*?)</(?:[\\w.-]+:)?"_s + QRegularExpression::escape(nome) + u"\\s*>"_s,
                                QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return re.match(texto);
}
// Without a match both helpers return an empty text, so an absent element simply adds nothing to a
// composed document.
QString elementoInteiro(const QString &texto, const QString &nome) { return elementoDoTexto(texto, nome).captured(0); }
QString conteudoDe(const QString &texto, const QString &nome) { return elementoDoTexto(texto, nome).captured(1); }

// The reply as the system's web service gives it: the SOAP body's content,
// the message it carries escaped decoded once by the parser (a value's "&"
// stays a reference), the accented letters it writes as HTML entities as
// letters, and no XML declaration.
// The "return" element of a reply: the root's child, or the root itself
// when the service's answer element was unwrapped with the message.
const TVIVoXmlNode *retornoDe(const TVIVoXmlNode &raiz)
{
    // The comparison uses the local name, so a prefix on the element makes no difference. The
    // result is null when neither place holds it, and callers have to test for that.
    return raiz.LocalName() == u"return"_s ? &raiz : raiz.Childrens().FindAnyNs(u"return"_s);
}

QString tratarRetorno(const QString &corpo)
{
    // The calls run from the inside out: accents are decoded, then escaped elements are opened,
    // then the declaration is removed. A declaration that belongs to the escaped message can be
    // recognised as one just after the opening, and the last trim clears the space left around it.
    return RemoverDeclaracaoXml(AbrirElementosEscapados(DecodificarAcentosNomeados(corpo.trimmed()), {})).trimmed();
}

// Builds the Rps tree of this layout from a note. Children are appended in the order they must
// appear in the document, so moving a statement moves the element.
class TNFSeW_EL : public TNFSeWClass
{
public:
    // The provider is also kept under its concrete type, because the codes of this layout come
    // from its conversion methods.
    TNFSeW_EL(TVIVoNFSeXProvider &p, TNFSe &n, TVIVoNFSeProviderEL &el) : TNFSeWClass(p, n), m_el(el) {}

    bool GerarXml() override
    {
        // The parameters are read again for each document, and alerts and tree from a previous run
        // are dropped, so one writer can be run more than once.
        Configuracao();
        LimparAlertas();
        resetDocument();
        const TNFSe &n = NFSe;
        auto raiz = CriarElemento(u"Rps"_s);
        // Fifteen zeros are put before the number's digits and the series, and the last fifteen
        // characters are kept. Number 123 with series A gives eleven zeros followed by 123A. When
        // digits and series pass fifteen characters, the leftmost ones are cut.
        const QString id = (QString(15, u'0') + vx::TextFold::digitsOnly(n.IdentificacaoRps.Numero) + n.IdentificacaoRps.Serie).right(15);
        // The identifier is also stored in the note, so note and document carry the same one.
        NFSe.InfID.ID = id;
        raiz->AppendChild(texto(u"Id"_s, 1, 15, 1, id));
        // Code 1 tells that the provider's city differs from the city of the service, 2 that they
        // are equal. The two codes are compared as text, exactly as the note holds them.
        raiz->AppendChild(texto(u"LocalPrestacao"_s, 1, 1, 1,
                                n.Prestador.Endereco.CodigoMunicipio != n.Servico.CodigoMunicipio ? u"1"_s : u"2"_s));
        raiz->AppendChild(texto(u"IssRetido"_s, 1, 1, 1, m_el.SituacaoTributariaToStr(n.Servico.Valores.IssRetido)));
        raiz->AppendChild(GerarCampo(TVIVoTipoCampo::tcDatHor, u""_s, u"DataEmissao"_s, 19, 19, 1, n.DataEmissao,
                                     u"Data e Hora de Emissão"_s));
        auto ident = CriarElemento(u"IdentificacaoRps"_s);
        ident->AppendChild(texto(u"Numero"_s, 1, 15, 1, vx::TextFold::digitsOnly(n.IdentificacaoRps.Numero), u"Numero do RPS"_s));
        ident->AppendChild(texto(u"Serie"_s, 1, 5, 1, n.IdentificacaoRps.Serie, u"Serie do RPS"_s));
        ident->AppendChild(texto(u"Tipo"_s, 1, 1, 1, m_el.TipoRPSToStr(n.IdentificacaoRps.Tipo), u"Tipo do RPS"_s));
        raiz->AppendChild(std::move(ident));

        auto prestador = CriarElemento(u"DadosPrestador"_s);
        prestador->AppendChild(identificacao(u"IdentificacaoPrestador"_s, n.Prestador.IdentificacaoPrestador));
        prestador->AppendChild(texto(u"RazaoSocial"_s, 1, 115, 0, n.Prestador.RazaoSocial));
        prestador->AppendChild(texto(u"NomeFantasia"_s, 1, 115, 0, n.Prestador.NomeFantasia));
        prestador->AppendChild(texto(u"IncentivadorCultural"_s, 1, 1, 1, m_el.SimNaoToStr(n.IncentivadorCultural)));
        prestador->AppendChild(texto(u"OptanteSimplesNacional"_s, 1, 1, 1, m_el.SimNaoToStr(n.OptanteSimplesNacional)));
        prestador->AppendChild(texto(u"NaturezaOperacao"_s, 1, 1, 1, NaturezaOperacaoToStr(n.NaturezaOperacao)));
        prestador->AppendChild(GerarCampo(TVIVoTipoCampo::tcInt, u""_s, u"RegimeEspecialTributacao"_s, 1, 1, 1,
                                          m_el.RegimeEspecialTributacaoToStr(n.RegimeEspecialTributacao)));
        prestador->AppendChild(endereco(n.Prestador.Endereco));
        prestador->AppendChild(contato(n.Prestador.Contato));
        raiz->AppendChild(std::move(prestador));

        auto tomador = CriarElemento(u"DadosTomador"_s);
        tomador->AppendChild(identificacao(u"IdentificacaoTomador"_s, n.Tomador.IdentificacaoTomador));
        tomador->AppendChild(texto(u"RazaoSocial"_s, 1, 115, 0, n.Tomador.RazaoSocial));
        tomador->AppendChild(texto(u"NomeFantasia"_s, 1, 115, 0, n.Tomador.NomeFantasia));
        tomador->AppendChild(endereco(n.Tomador.Endereco));
        tomador->AppendChild(contato(n.Tomador.Contato));
        raiz->AppendChild(std::move(tomador));

        // The group is written when the intermediary has a name or a document; one of them is
        // enough.
        if (!n.Intermediario.RazaoSocial.isEmpty() || !n.Intermediario.Identificacao.CpfCnpj.isEmpty()) {
            auto inter = CriarElemento(u"IntermediarioServico"_s);
            const QString doc = vx::TextFold::digitsOnly(n.Intermediario.Identificacao.CpfCnpj);
            inter->AppendChild(texto(u"RazaoSocial"_s, 1, 115, 0, n.Intermediario.RazaoSocial));
            inter->AppendChild(texto(u"CpfCnpj"_s, 14, 14, 1, doc));
            inter->AppendChild(texto(u"IndicacaoCpfCnpj"_s, 1, 1, 1, doc.size() > 11 ? u"2"_s : u"1"_s));
            inter->AppendChild(texto(u"InscricaoMunicipal"_s, 1, 15, 0, n.Intermediario.Identificacao.InscricaoMunicipal));
            raiz->AppendChild(std::move(inter));
        }

        auto servicos = CriarElemento(u"Servicos"_s);
        // It is the presence of the parameter that turns this off, whatever its value. The flag
        // goes to the normalisation of each item's rate below.
        const bool dividir = !Provider().ConfigGeral().Params.TemParametro(u"NaoDividir100"_s);
        for (int i = 0; i < n.Servico.ItemServico.Count(); ++i) {
            const TItemServicoCollectionItem &it = n.Servico.ItemServico.Items(i);
            auto s = CriarElemento(u"Servico"_s);
            s->AppendChild(texto(u"CodigoCnae"_s, 1, 7, 0, it.CodigoCnae));
            // The service code is formatted according to the choice made in Configuracao, which is
            // why that call has to come before this loop.
            s->AppendChild(texto(u"CodigoServico116"_s, 1, 5, 1, FormatarItemServico(it.CodLCServ, FormatoItemListaServico)));
            s->AppendChild(texto(u"CodigoServicoMunicipal"_s, 1, 20, 1, it.CodServ));
            s->AppendChild(decimal(TVIVoTipoCampo::tcDe2, u"Quantidade"_s, 5, 1, it.Quantidade));
            s->AppendChild(texto(u"Unidade"_s, 1, 20, 1, it.Unidade));
            s->AppendChild(texto(u"Descricao"_s, 1, 255, 1, it.Descricao));
            s->AppendChild(decimal(FormatoAliq, u"Aliquota"_s, 5, 1, NormatizarAliquota(it.Aliquota, dividir)));
            s->AppendChild(decimal(TVIVoTipoCampo::tcDe4, u"ValorServico"_s, 15, 1, it.ValorUnitario));
            s->AppendChild(decimal(TVIVoTipoCampo::tcDe4, u"ValorIssqn"_s, 15, 1, it.ValorISS));
            s->AppendChild(decimal(TVIVoTipoCampo::tcDe2, u"ValorDesconto"_s, 15, 0, it.ValorDeducoes));
            servicos->AppendChild(std::move(s));
        }
        // Passing the limit raises an alert and nothing more: with 51 items all 51 are already in
        // the tree and stay there.
        if (n.Servico.ItemServico.Count() > 50)
            AdicionarAlerta({}, u"Servico"_s, {}, u"Número de ocorrências maior que o máximo permitido - Máximo 50"_s);
        raiz->AppendChild(std::move(servicos));

        const TValores &v = n.Servico.Valores;
        auto valores = CriarElemento(u"Valores"_s);
        // The order of this table is the order in the document. It holds pointers into the note's
        // values, so it must not outlive v.
        const std::pair<const char16_t *, const Decimal *> linhas[] = {
            {u"ValorServicos", &v.ValorServicos},     {u"ValorDeducoes", &v.ValorDeducoes},
            {u"ValorPis", &v.ValorPis},               {u"ValorCofins", &v.ValorCofins},
            {u"ValorInss", &v.ValorInss},             {u"ValorIr", &v.ValorIr},
            {u"ValorCsll", &v.ValorCsll},             {u"ValorIss", &v.ValorIss},
            {u"ValorOutrasRetencoes", &v.OutrasRetencoes}, {u"ValorLiquidoNfse", &v.ValorLiquidoNfse},
            {u"ValorIssRetido", &v.ValorIssRetido},   {u"OutrosDescontos", &v.OutrosDescontos}};
        // Just the first line, the services total, is mandatory; the other eleven are written with
        // occurrence 0. A new entry placed at the top would take over the mandatory mark.
        bool primeiro = true;
        for (const auto &[nome, valor] : linhas) {
            valores->AppendChild(decimal(TVIVoTipoCampo::tcDe4, QString::fromUtf16(nome), 15, primeiro ? 1 : 0, *valor));
            primeiro = false;
        }
        raiz->AppendChild(std::move(valores));

        if (!n.RpsSubstituido.Numero.isEmpty()) {
            auto sub = CriarElemento(u"RpsSubstituido"_s);
            // Digits and series of the replaced RPS are joined and padded with zeros on the left:
            // number 45 with series A becomes twelve zeros followed by 45A, the same shape as the
            // Id of the RPS itself.
            const QString idSub =
                (vx::TextFold::digitsOnly(n.RpsSubstituido.Numero) + n.RpsSubstituido.Serie).trimmed().rightJustified(15, u'0', true);
            sub->AppendChild(texto(u"Id"_s, 1, 15, 1, idSub));
            raiz->AppendChild(std::move(sub));
        }
        raiz->AppendChild(texto(u"Observacao"_s, 1, 255, 0, n.OutrasInformacoes));
        raiz->AppendChild(texto(u"Status"_s, 1, 1, 1, m_el.StatusRPSToStr(n.StatusRps)));
        raiz->AppendChild(texto(u"CodigoMunicipioPrestacao"_s, 7, 7, 0, vx::TextFold::digitsOnly(n.Servico.CodigoMunicipio)));
        // The finished tree is moved into the document, which owns it from here on; raiz must not
        // be used afterwards.
        Document().setRoot(std::move(raiz));
        return true;
    }

protected:
    void Configuracao() override
    {
        // The base goes first so that its defaults do not undo the choices below.
        TNFSeWClass::Configuracao();
        const auto &params = Provider().ConfigGeral().Params;
        FormatoItemListaServico = params.TemParametro(u"NaoFormatarItemServico"_s)
                                      ? TFormatoItemListaServico::filsComFormatacaoSemZeroEsquerda
                                      : TFormatoItemListaServico::filsNaoSeAplica;
        // Rates have four decimals unless the parameter asks for two. With four, a rate normalised
        // to 0.025 keeps its last digit, which two decimals could not hold.
        FormatoAliq = params.TemParametro(u"Aliquota2Casas"_s) ? TVIVoTipoCampo::tcDe2 : TVIVoTipoCampo::tcDe4;
    }

private:
    // Short form for text fields. The ocorrencia argument is 1 for a required field and 0 for an
    // optional one, while min and max bound the length.
    std::unique_ptr<TVIVoXmlNode> texto(const QString &tag, int min, int max, int ocorrencia, const QString &valor,
                                        const QString &descricao = {})
    {
        return GerarCampo(TVIVoTipoCampo::tcStr, {}, tag, min, max, ocorrencia, valor, descricao);
    }
    std::unique_ptr<TVIVoXmlNode> decimal(TVIVoTipoCampo f, const QString &tag, int max, int ocorrencia, const Decimal &v)
    {
        return GerarCampo(f, {}, tag, 1, max, ocorrencia, QVariant::fromValue(v));
    }
    std::unique_ptr<TVIVoXmlNode> identificacao(const QString &tag, const TIdentificacao &i)
    {
        auto g = CriarElemento(tag);
        // Length is measured on the bare digits, so punctuation cannot shift the indicator: a CNPJ
        // with 14 digits gives 2, a CPF with 11 gives 1. An empty document also gives 1.
        const QString doc = vx::TextFold::digitsOnly(i.CpfCnpj);
        g->AppendChild(texto(u"CpfCnpj"_s, 11, 14, 1, doc));
        g->AppendChild(texto(u"IndicacaoCpfCnpj"_s, 1, 1, 1, doc.size() > 11 ? u"2"_s : u"1"_s));
        g->AppendChild(texto(u"InscricaoMunicipal"_s, 1, 15, 0, i.InscricaoMunicipal));
        return g;
    }
    std::unique_ptr<TVIVoXmlNode> endereco(const TEndereco &e)
    {
        auto g = CriarElemento(u"Endereco"_s);
        g->AppendChild(texto(u"LogradouroTipo"_s, 1, 125, 0, e.TipoLogradouro));
        g->AppendChild(texto(u"Logradouro"_s, 1, 125, 0, e.Endereco));
        g->AppendChild(texto(u"LogradouroNumero"_s, 1, 10, 0, e.Numero));
        g->AppendChild(texto(u"LogradouroComplemento"_s, 1, 60, 0, e.Complemento));
        g->AppendChild(texto(u"Bairro"_s, 1, 60, 0, e.Bairro));
        g->AppendChild(texto(u"CodigoMunicipio"_s, 7, 7, 0, vx::TextFold::digitsOnly(e.CodigoMunicipio)));
        g->AppendChild(texto(u"Municipio"_s, 1, 100, 0, e.xMunicipio));
        g->AppendChild(texto(u"Uf"_s, 2, 2, 1, e.UF));
        g->AppendChild(texto(u"Cep"_s, 8, 8, 0, vx::TextFold::digitsOnly(e.CEP)));
        return g;
    }
    std::unique_ptr<TVIVoXmlNode> contato(const TContato &c)
    {
        auto g = CriarElemento(u"Contato"_s);
        g->AppendChild(texto(u"Telefone"_s, 1, 11, 0, vx::TextFold::digitsOnly(c.Telefone)));
        g->AppendChild(texto(u"Email"_s, 1, 80, 1, c.Email));
        return g;
    }

    // Reference to the provider that ordered the writing; it is not owned and must outlive the
    // writer.
    TVIVoNFSeProviderEL &m_el;
};

// The reading of both documents of the layout into a note.
class LeitorEL
{
public:
    // Provider and note are held by reference and the values go straight into the note, so what a
    // document does not mention may keep its former value.
    LeitorEL(const TVIVoNFSeProviderEL &p, TNFSe &n, QString quebra) : m_p(p), m_n(n), m_quebra(std::move(quebra)) {}

    // Reads a note document in two passes over the same fields. The summary element gives number
    // and RPS number first; the identification group of the full note, when present, then replaces
    // them. A reply that has just the summary therefore still yields both numbers.
    void nfse(const TVIVoXmlNode &raiz)
    {
        m_n.SituacaoNfse = TStatusNFSe::snNormal;
        const TVIVoXmlNode *resumo = raiz.Childrens().FindAnyNs(u"notasFiscais"_s);
        if (!resumo)
            resumo = raiz.Childrens().FindAnyNs(u"nfeRpsNotaFiscal"_s);
        if (resumo) {
            m_n.Numero = TextoDoFilho(resumo, u"numero"_s);
            m_n.IdentificacaoRps.Numero = TextoDoFilho(resumo, u"rpsNumero"_s);
        }
        // The full note may be a child of the root or the root itself, and in the second case the
        // search finds nothing and the root is used.
        const TVIVoXmlNode *doc = raiz.Childrens().FindAnyNs(u"Nfse"_s);
        if (!doc)
            doc = &raiz;
        m_n.CodigoVerificacao = TextoDoFilho(doc, u"Id"_s);
        // The Id of the note also serves as its link. The verification code keeps the text as
        // read, while the link gets plain ampersands in place of those still written as
        // references.
        m_n.Link = QString(m_n.CodigoVerificacao).replace(u"&amp;"_s, u"&"_s);
        comuns(*doc);
        if (const TVIVoXmlNode *g = doc->Childrens().FindAnyNs(u"IdentificacaoNfse"_s)) {
            m_n.Numero = m_n.InfID.ID = TextoDoFilho(g, u"Numero"_s);
            m_n.IdentificacaoRps.Numero = TextoDoFilho(g, u"NumeroRps"_s);
            m_n.IdentificacaoRps.Serie = TextoDoFilho(g, u"Serie"_s);
            bool ok = false;
            m_n.IdentificacaoRps.Tipo = m_p.StrToTipoRPS(ok, TextoDoFilho(g, u"Tipo"_s));
        }
        grupos(*doc);
    }

    // The RPS has the same common fields and groups as the note, but its identification group has
    // its own name and its number is that of the RPS. The number of the note is left untouched.
    void rps(const TVIVoXmlNode &raiz)
    {
        m_n.CodigoVerificacao = TextoDoFilho(&raiz, u"Id"_s);
        comuns(raiz);
        if (const TVIVoXmlNode *g = raiz.Childrens().FindAnyNs(u"IdentificacaoRps"_s)) {
            m_n.IdentificacaoRps.Numero = TextoDoFilho(g, u"Numero"_s);
            m_n.IdentificacaoRps.Serie = TextoDoFilho(g, u"Serie"_s);
            bool ok = false;
            m_n.IdentificacaoRps.Tipo = m_p.StrToTipoRPS(ok, TextoDoFilho(g, u"Tipo"_s));
        }
        grupos(raiz);
    }

private:
    QString quebras(QString t) const
    {
        // With a marker of ";" the text "a;b" becomes two lines. An empty marker must be skipped,
        // because replacing an empty text in a QString inserts the replacement around every
        // character.
        if (!m_quebra.isEmpty())
            t.replace(m_quebra, u"\r\n"_s);
        return t;
    }
    static Decimal dec(const TVIVoXmlNode *pai, const QString &nome)
    {
        // A null parent and an absent element both give a default Decimal, so callers can read
        // optional amounts without testing first.
        const TVIVoXmlNode *n = pai ? pai->Childrens().FindAnyNs(nome) : nullptr;
        return n ? DecimalLido(vx::dfe::TVIVoXmlReader::ObterConteudo(n, TVIVoTipoCampo::tcDe4)) : Decimal();
    }
    // Reads what both documents hold directly under their main element. A document without an
    // issue date clears the date in the note instead of leaving the old one.
    void comuns(const TVIVoXmlNode &no)
    {
        if (const TVIVoXmlNode *d = no.Childrens().FindAnyNs(u"DataEmissao"_s))
            m_n.DataEmissao = vx::dfe::TVIVoXmlReader::ObterConteudo(d, TVIVoTipoCampo::tcDatHor).toDateTime();
        else
            m_n.DataEmissao = QDateTime();
        m_n.OutrasInformacoes = quebras(TextoDoFilho(&no, u"Observacao"_s));
        bool ok = false;
        const TStatusNFSe s = StrToStatusNFSe(ok, TextoDoFilho(&no, u"Status"_s));
        // A status that is absent or unknown counts as normal, so an RPS or a reply with a new
        // code does not turn into a cancelled note.
        m_n.SituacaoNfse = ok ? s : TStatusNFSe::snNormal;
        // The flag is reused as an output argument and not examined: any text other than "2" means
        // no withholding.
        m_n.Servico.Valores.IssRetido = m_p.StrToSituacaoTributaria(ok, TextoDoFilho(&no, u"IssRetido"_s));
    }
    // Shared by provider and taker, which differ just in the name of their identification element.
    // Each of the three groups is optional, and one that is absent leaves its target as it was.
    void pessoa(const TVIVoXmlNode &g, const QString &identificacao, TIdentificacao &i, TEndereco &e, TContato &c)
    {
        if (const TVIVoXmlNode *id = g.Childrens().FindAnyNs(identificacao)) {
            i.CpfCnpj = TextoDoFilho(id, u"CpfCnpj"_s);
            i.InscricaoMunicipal = TextoDoFilho(id, u"InscricaoMunicipal"_s);
            i.InscricaoEstadual = TextoDoFilho(id, u"InscricaoEstadual"_s);
        }
        if (const TVIVoXmlNode *en = g.Childrens().FindAnyNs(u"Endereco"_s)) {
            e.Endereco = TextoDoFilho(en, u"Logradouro"_s);
            e.Numero = TextoDoFilho(en, u"LogradouroNumero"_s);
            e.Complemento = TextoDoFilho(en, u"LogradouroComplemento"_s);
            e.Bairro = TextoDoFilho(en, u"Bairro"_s);
            e.CodigoMunicipio = TextoDoFilho(en, u"CodigoMunicipio"_s);
            e.UF = TextoDoFilho(en, u"Uf"_s);
            e.CEP = TextoDoFilho(en, u"Cep"_s);
            e.xMunicipio = TextoDoFilho(en, u"Municipio"_s);
        }
        if (const TVIVoXmlNode *co = g.Childrens().FindAnyNs(u"Contato"_s)) {
            c.Telefone = TextoDoFilho(co, u"Telefone"_s);
            c.Email = TextoDoFilho(co, u"Email"_s);
        }
    }
    // Fills the note from the large groups of the document. Each one is read when present and
    // skipped otherwise, so a document with amounts alone does not erase the people already in the
    // note.
    void grupos(const TVIVoXmlNode &no)
    {
        // The converters require this flag, but their result is taken in either case. An unknown
        // special regime, for example, arrives as retNenhum.
        bool ok = false;
        if (const TVIVoXmlNode *g = no.Childrens().FindAnyNs(u"DadosPrestador"_s)) {
            m_n.NaturezaOperacao = StrToNaturezaOperacao(ok, TextoDoFilho(g, u"NaturezaOperacao"_s));
            m_n.RegimeEspecialTributacao = m_p.StrToRegimeEspecialTributacao(ok, TextoDoFilho(g, u"RegimeEspecialTributacao"_s));
            m_n.OptanteSimplesNacional = m_p.StrToSimNao(ok, TextoDoFilho(g, u"OptanteSimplesNacional"_s));
            m_n.IncentivadorCultural = m_p.StrToSimNao(ok, TextoDoFilho(g, u"IncentivadorCultural"_s));
            m_n.Prestador.RazaoSocial = TextoDoFilho(g, u"RazaoSocial"_s);
            m_n.Prestador.NomeFantasia = TextoDoFilho(g, u"NomeFantasia"_s);
            pessoa(*g, u"IdentificacaoPrestador"_s, m_n.Prestador.IdentificacaoPrestador, m_n.Prestador.Endereco,
                   m_n.Prestador.Contato);
        }
        if (const TVIVoXmlNode *g = no.Childrens().FindAnyNs(u"DadosTomador"_s)) {
            m_n.Tomador.RazaoSocial = TextoDoFilho(g, u"RazaoSocial"_s);
            m_n.Tomador.NomeFantasia = TextoDoFilho(g, u"NomeFantasia"_s);
            pessoa(*g, u"IdentificacaoTomador"_s, m_n.Tomador.IdentificacaoTomador, m_n.Tomador.Endereco,
                   m_n.Tomador.Contato);
        }
        if (const TVIVoXmlNode *g = no.Childrens().FindAnyNs(u"Servicos"_s)) {
            std::vector<TVIVoXmlNode *> itens = g->Childrens().FindAllAnyNs(u"Servico"_s);
            std::vector<const TVIVoXmlNode *> lista(itens.begin(), itens.end());
            // Two shapes are accepted. One Servicos element with two Servico children gives two
            // items; where the first Servicos has no such child, each repeated Servicos element
            // counts as an item itself.
            if (lista.empty())
                for (const TVIVoXmlNode *s : no.Childrens().FindAllAnyNs(u"Servicos"_s))
                    lista.push_back(s);
            // The document carries all of the note's items: they replace
            // those the note held, so a composed document read into the note
            // it came from does not double its services.
            m_n.Servico.ItemServico.Clear();
            for (const TVIVoXmlNode *s : lista) {
                const QString codigo = TextoDoFilho(s, u"CodigoServico116"_s);
                // Code and CNAE are also set on the service as a whole. As the loop overwrites
                // them, the last item decides there, while every item keeps its own.
                m_n.Servico.ItemListaServico = codigo;
                m_n.Servico.CodigoCnae = TextoDoFilho(s, u"CodigoCnae"_s);
                TItemServicoCollectionItem &i = m_n.Servico.ItemServico.New();
                i.CodLCServ = codigo;
                i.CodServ = TextoDoFilho(s, u"CodigoServicoMunicipal"_s);
                i.CodigoCnae = m_n.Servico.CodigoCnae;
                i.Quantidade = dec(s, u"Quantidade"_s);
                i.Unidade = TextoDoFilho(s, u"Unidade"_s);
                i.ValorUnitario = dec(s, u"ValorServico"_s);
                i.Descricao = quebras(TextoDoFilho(s, u"Descricao"_s));
                i.Aliquota = dec(s, u"Aliquota"_s);
                i.ValorISS = dec(s, u"ValorIssqn"_s);
                i.ValorDeducoes = dec(s, u"ValorDesconto"_s);
                // The layout has no item total, so it is calculated: a quantity of 2.5 at 10.1234
                // gives 25.3085, rounded to 25.31. Discount and deductions are not taken off here.
                i.ValorTotal = (i.Quantidade * i.ValorUnitario).rounded(2);
            }
        }
        if (const TVIVoXmlNode *g = no.Childrens().FindAnyNs(u"Valores"_s)) {
            TValores &v = m_n.Servico.Valores;
            v.ValorServicos = dec(g, u"ValorServicos"_s);
            v.ValorIss = dec(g, u"ValorIss"_s);
            v.ValorLiquidoNfse = dec(g, u"ValorLiquidoNfse"_s);
            v.ValorDeducoes = dec(g, u"ValorDeducoes"_s);
            v.ValorPis = dec(g, u"ValorPis"_s);
            v.ValorCofins = dec(g, u"ValorCofins"_s);
            v.ValorInss = dec(g, u"ValorInss"_s);
            v.ValorIr = dec(g, u"ValorIr"_s);
            v.ValorCsll = dec(g, u"ValorCsll"_s);
            // The writer names it ValorOutrasRetencoes: both names are read,
            // so what was written comes back.
            v.OutrasRetencoes = g->Childrens().FindAnyNs(u"ValorOutrasRetencoes"_s) ? dec(g, u"ValorOutrasRetencoes"_s)
                                                                                   : dec(g, u"OutrasRetencoes"_s);
            v.ValorIssRetido = dec(g, u"ValorIssRetido"_s);
            v.OutrosDescontos = dec(g, u"OutrosDescontos"_s);
            // The layout does not carry the next three amounts; they are derived once the values
            // above are in place. Services of 1000.00 with deductions of 100.00 give a base of
            // 900.00.
            v.BaseCalculo = v.ValorServicos - v.ValorDeducoes;
            // The federal total adds five withholdings. The ISS withheld and the other
            // withholdings stay out of it.
            v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
            // The two discounts are not read from this document, so the values already in the note
            // are used.
            v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
        }
    }

    // Both references have to stay valid for as long as the reader exists; LerDocumento creates it
    // as a local and uses it at once.
    const TVIVoNFSeProviderEL &m_p;
    TNFSe &m_n;
    QString m_quebra;
};

} // namespace

// The default definition goes to the base constructor while this object is still under
// construction, which works because DefinicaoPadrao is static and needs no member. The settings in
// the body then fix the way this system works: asynchronous batches of at most 5 RPS, with the
// services itemised.
TVIVoNFSeProviderEL::TVIVoNFSeProviderEL(TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &ssl, const vx::IniFile &d)
    : TProvedorProprioDaLinha(c, ssl, d, DefinicaoPadrao())
{
    ConfigGeral().UseCertificateHTTP = false;
    ConfigGeral().ModoEnvio = TmodoEnvio::meLoteAssincrono;
    ConfigGeral().NumMaxRpsEnviar = 5;
    ConfigGeral().DetalharServico = true;
    ConfigGeral().Identificador.clear();
}

// The layout's namespace belongs to the batch and to the composed notes, the service's namespace
// to the request elements built by pedido. Exchanging them would put both in the wrong vocabulary.
QString TVIVoNFSeProviderEL::NameSpaceDoLeiaute() { return u"http://www.el.com.br/nfse/xsd/el-nfse.xsd"_s; }
QString TVIVoNFSeProviderEL::NameSpaceDoServico() { return u"http://des36.el.com.br:8080/el-issonline/"_s; }

QString TVIVoNFSeProviderEL::DefinicaoPadrao()
{
    // The embedded text is looked up by this name, so renaming the class calls for the same change
    // in the embedded definitions.
    return DefinicoesEmbutidas::Texto(QStringLiteral("TVIVoNFSeProviderEL"));
}

void TVIVoNFSeProviderEL::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderEL>(u"TVIVoNFSeProviderEL"_s);
}

// ---------------------------------------------------------------- codes

QString TVIVoNFSeProviderEL::SituacaoLoteRpsToStr(TSituacaoLoteRps t) const
{
    // Counterpart of the table in StrToSituacaoLoteRps: a code changed in one has to change in the
    // other. A state without a code gives an empty text.
    switch (t) {
    case TSituacaoLoteRps::sLoteNaoProcessado: return u"1"_s;
    case TSituacaoLoteRps::sLoteProcessadoErro: return u"2"_s;
    case TSituacaoLoteRps::sLoteProcessadoAviso: return u"3"_s;
    case TSituacaoLoteRps::sLoteProcessadoSucesso: return u"4"_s;
    default: return {};
    }
}

TSituacaoLoteRps TVIVoNFSeProviderEL::StrToSituacaoLoteRps(bool &ok, QStringView s) const
{
    static const CodigoDoProvedor<TSituacaoLoteRps> t[] = {{u"1", TSituacaoLoteRps::sLoteNaoProcessado},
                                                           {u"2", TSituacaoLoteRps::sLoteProcessadoErro},
                                                           {u"3", TSituacaoLoteRps::sLoteProcessadoAviso},
                                                           {u"4", TSituacaoLoteRps::sLoteProcessadoSucesso}};
    return TextoParaCodigo(std::span<const CodigoDoProvedor<TSituacaoLoteRps>>(t), ok, s);
}

// These descriptions are for people and never go to the service; TratarRetornoConsultaSituacao
// places them beside the raw code.
QString TVIVoNFSeProviderEL::SituacaoLoteRpsToDescr(TSituacaoLoteRps t)
{
    switch (t) {
    case TSituacaoLoteRps::sLoteNaoProcessado: return u"Lote Não Processado"_s;
    case TSituacaoLoteRps::sLoteProcessadoErro: return u"Lote Processado com Erro"_s;
    case TSituacaoLoteRps::sLoteProcessadoAviso: return u"Lote Processado com Aviso"_s;
    case TSituacaoLoteRps::sLoteProcessadoSucesso: return u"Lote Processado com Sucesso"_s;
    default: return {};
    }
}

QString TVIVoNFSeProviderEL::RegimeEspecialTributacaoToStr(TnfseRegimeEspecialTributacao t) const
{
    const int v = int(t);
    // The numeric value of the enumerator is itself the code, so reordering the enumeration would
    // change what is sent. Values past the last accepted regime give an empty text.
    return v <= int(TnfseRegimeEspecialTributacao::retMicroempresarioEmpresaPP) ? QString::number(v) : QString();
}

TnfseRegimeEspecialTributacao TVIVoNFSeProviderEL::StrToRegimeEspecialTributacao(bool &ok, QStringView s) const
{
    const int v = s.trimmed().toInt(&ok);
    // Exactly one character is accepted after trimming: " 3 " is read as 3, while "03" and "+3"
    // are refused in spite of being numbers. A refusal returns retNenhum with ok false.
    ok = ok && v >= 0 && v <= int(TnfseRegimeEspecialTributacao::retMicroempresarioEmpresaPP) && s.trimmed().size() == 1;
    return ok ? TnfseRegimeEspecialTributacao(v) : TnfseRegimeEspecialTributacao::retNenhum;
}

QString TVIVoNFSeProviderEL::SituacaoTributariaToStr(TnfseSituacaoTributaria t) const
{
    return t == TnfseSituacaoTributaria::stNormal ? u"1"_s : t == TnfseSituacaoTributaria::stRetencao ? u"2"_s : QString();
}

TnfseSituacaoTributaria TVIVoNFSeProviderEL::StrToSituacaoTributaria(bool &ok, QStringView s) const
{
    // No trimming is done here, so the code has to arrive without spaces. Anything other than "2"
    // returns the normal situation, and ok alone tells a real "1" from an unknown text.
    ok = s == u"1" || s == u"2";
    return s == u"2" ? TnfseSituacaoTributaria::stRetencao : TnfseSituacaoTributaria::stNormal;
}

// ---------------------------------------------------------------- documents

bool TVIVoNFSeProviderEL::EscreverRps(const TNFSe &nfse, QString &xml, QStringList &alertas)
{
    // The provider is passed twice: first as the general provider of the writing helper, and at
    // the end for the writer's own reference to this class.
    return EscreverComEscritor<TNFSeW_EL>(*this, nfse, xml, alertas, *this);
}

// Decides by structure whether the text is a note or an RPS, and fills the note through the
// matching reader. The text is handed back untouched in xmlTratado, and the printing argument is
// not used.
bool TVIVoNFSeProviderEL::LerDocumento(const QString &xml, TNFSe &n, TtpXML &tipo, QString &xmlTratado, TImpressaoDaNota &)
{
    vx::dfe::TVIVoXmlDocument doc;
    const TVIVoXmlNode &raiz = RaizDoDocumento(doc, xml);
    xmlTratado = xml;
    // The composed document holds an Nfse element; a word in a text decides
    // nothing, so the elements are looked at, not the text.
    const bool nota = raiz.LocalName() == u"Nfse"_s || raiz.Childrens().FindAnyNs(u"Nfse"_s);
    tipo = nota ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
    // The reader works on nodes owned by doc, so it has to finish before this method returns.
    LeitorEL leitor(*this, n, ConfigGeral().QuebradeLinha);
    if (nota)
        leitor.nfse(raiz);
    else
        leitor.rps(raiz);
    return true;
}

QString TVIVoNFSeProviderEL::PrepararRpsParaLote(const QString &xml) const
{
    // The outer element is rebuilt with a bare tag, dropping its prefix and attributes, so the RPS
    // takes the default namespace of the batch around it. An inner RpsSubstituido does not end the
    // match, since the closing name has to be exactly Rps.
    return u"<Rps>"_s + conteudoDe(xml, u"Rps"_s) + u"</Rps>"_s;
}

// Joins two sources into one note document: people, services and amounts from the RPS that was
// sent, number and identifier from the item the service returned. An RPS 15 answered with note 200
// becomes a note numbered 200 that names RPS 15.
QString TVIVoNFSeProviderEL::GerarXmlNfse(const QString &rps, const QString &item)
{
    const QString r = conteudoDe(rps, u"Rps"_s);
    // Copies whole elements in the order given, tags included. The first match of each name is
    // taken, and a name that is not found contributes nothing.
    auto copiar = [&r](std::initializer_list<const char16_t *> nomes) {
        QString t;
        for (const char16_t *n : nomes)
            t += elementoInteiro(r, QString::fromUtf16(n));
        return t;
    };
    // The item's values are element text already: they go over as they are.
    auto valor = [&item](const char16_t *n) { return conteudoDe(item, QString::fromUtf16(n)).trimmed(); };
    // The result always contains an Nfse element, even with empty values, which is what makes
    // LerDocumento treat it as a note and not as an RPS.
    return u"<notasFiscais xmlns=\""_s + NameSpaceDoLeiaute() + u"\"><Nfse><Id>"_s + valor(u"idNota") + u"</Id>"_s +
           copiar({u"LocalPrestacao", u"IssRetido", u"DataEmissao"}) + u"<IdentificacaoNfse><Numero>"_s + valor(u"numero") +
           u"</Numero><NumeroRps>"_s + valor(u"rpsnumero") + u"</NumeroRps><Serie>NFS-e</Serie>"_s +
           elementoInteiro(r, u"Tipo"_s) + u"</IdentificacaoNfse>"_s +
           copiar({u"DadosPrestador", u"DadosTomador", u"Servicos", u"Valores", u"Observacao", u"Status"}) + u"</Nfse></notasFiscais>"_s;
}

// ---------------------------------------------------------------- the wire

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderEL::CriarTransporte()
{
    // Set again for each transport, so a change made on the connection between two operations does
    // not last.
    m_ssl.UseCertificateHTTP = false;
    // The password is among the texts given to the transport as secrets, and the session
    // identifier joins them once there is one.
    QStringList segredos{Configuracoes().Geral().Emitente.WSSenha()};
    if (!m_hash.isEmpty())
        segredos << m_hash;
    // The identifier is copied into the closure, so a transport keeps the one that was current
    // when it was created. The one for the batch therefore has to be created after the session
    // opens; clearing m_hash later does not affect it.
    const QString hash = m_hash;
    return std::make_unique<TransporteSoapDaCidade>(
        m_ssl, [hash](const ChamadaNFSe &c) {
            // Messages without the mask, such as the queries, go out unchanged. The identifier is
            // escaped here because it enters text that is already XML.
            DadosDoFio d;
            // The batch as saved names the session by a mask; the identifier
            // goes in only on the wire.
            d.Mensagem = QString(c.Mensagem).replace(kHashMascarado, u"<hashIdentificador>"_s + EscaparValor(hash) + u"</hashIdentificador>"_s);
            d.MimeType = u"text/xml"_s;
            return d;
        },
        [](const QString &corpo, const ChamadaNFSe &) { return tratarRetorno(corpo); }, segredos);
}

QString TVIVoNFSeProviderEL::cnpj() { return vx::TextFold::digitsOnly(Configuracoes().Geral().Emitente.CNPJ); }

namespace {
// Wraps ready children in a request element of the service's namespace. The children are inserted
// as they come, so values have to be escaped beforehand, which is what filho does.
QString pedido(const QString &elemento, const QString &filhos)
{
    return u"<el:"_s + elemento + u" xmlns:el=\""_s + TVIVoNFSeProviderEL::NameSpaceDoServico() + u"\">"_s + filhos +
           u"</el:"_s + elemento + u'>';
}
QString filho(const QString &nome, const QString &valor) { return u"<"_s + nome + u'>' + EscaparValor(valor) + u"</"_s + nome + u'>'; }
} // namespace

// Sends one session message over a transport of its own, outside the normal flow of an operation.
// Opening and closing both use the address of the batch reception.
QString TVIVoNFSeProviderEL::passoDaSessao(const QString &mensagem, TNFSeWebserviceResponse &sessao)
{
    ChamadaNFSe c;
    c.URL = URLDoServico(u"Recepcionar"_s);
    c.Mensagem = mensagem;
    std::unique_ptr<ITransporteNFSe> ws = CriarTransporte();
    try {
        sessao.ArquivoRetorno = ws->Enviar(c);
    } catch (...) {
        // The transport is destroyed when this method ends, so its envelopes are copied before the
        // exception travels on; a failed exchange thus still leaves what was sent and received in
        // the response.
        sessao.EnvelopeEnvio = ws->Envio();
        sessao.EnvelopeRetorno = ws->Retorno();
        throw;
    }
    sessao.EnvelopeEnvio = ws->Envio();
    sessao.EnvelopeRetorno = ws->Retorno();
    return sessao.ArquivoRetorno;
}

// Returns true just when an identifier was obtained and no error is recorded in r. The exchange is
// kept in a response of its own, and its errors are then added to those of the send.
bool TVIVoNFSeProviderEL::abrirSessao(TNFSeEmiteResponse &r)
{
    const auto &e = Configuracoes().Geral().Emitente;
    status(TStatusVIVoNFSe::stNFSeAbrirSessao);
    // The tests form a chain, so one attempt reports the first absent item and not all three. No
    // request leaves while one is absent.
    if (r.NumeroLote.isEmpty())
        r.Erro(u"X111"_s, u"Número do Lote não informado."_s);
    else if (e.CNPJ.isEmpty())
        r.Erro(u"X130"_s, u"Emitente.CNPJ não informado."_s);
    else if (e.WSSenha().isEmpty())
        r.Erro(u"X120"_s, u"Emitente.WSSenha não informada."_s);
    if (!r.Erros.isEmpty())
        return false;
    TNFSeAbreSessaoResponse sessao;
    sessao.NumeroLote = r.NumeroLote;
    sessao.ArquivoEnvio =
        pedido(u"autenticarContribuinte"_s, filho(u"identificacaoPrestador"_s, cnpj()) + filho(u"senha"_s, e.WSSenha()));
    try {
        status(TStatusVIVoNFSe::stNFSeEnvioWebService);
        passoDaSessao(sessao.ArquivoEnvio, sessao);
    } catch (const std::exception &ex) {
        // A connection failure becomes an error of the send, so the caller gets false and not an
        // exception.
        r.Erro(u"X999"_s, u"Erro de Conexão: "_s + vx::dfe::MensagemDaExcecao(ex));
        return false;
    }
    status(TStatusVIVoNFSe::stNFSeAguardaProcesso);
    vx::dfe::TVIVoXmlDocument doc;
    if (!CarregarResposta(sessao, doc)) {
        // When the reply cannot be loaded, its errors have to be copied here, because the session
        // response is discarded on return.
        r.Erros += sessao.Erros;
        return false;
    }
    ProcessarMensagemErros(doc.Root(), sessao, u"return"_s, u"mensagens"_s);
    const TVIVoXmlNode *ret = retornoDe(*doc.Root());
    // Success and failure share the return element: plain content is the identifier, whereas a
    // mensagens child means a refusal. In the second case m_hash stays empty, so the text of a
    // message cannot pass for an identifier.
    m_hash = ret && !ret->Childrens().FindAnyNs(u"mensagens"_s) ? ret->Content().trimmed() : QString();
    r.Erros += sessao.Erros;
    // Without its identifier the batch would go to no session at all: the
    // send stops here instead of sending it with an empty one.
    if (m_hash.isEmpty() && r.Erros.isEmpty())
        r.Erro(u"X215"_s, u"A prefeitura não abriu a sessão: a resposta não trouxe o identificador (return)."_s);
    return r.Erros.isEmpty();
}

void TVIVoNFSeProviderEL::fecharSessao(TNFSeEmiteResponse &r)
{
    // Without an identifier no session was opened, so there is nothing to close; this covers every
    // failure of abrirSessao that left it empty.
    if (m_hash.isEmpty())
        return;
    status(TStatusVIVoNFSe::stNFSeFecharSessao);
    // The closing gets a separate response, so that its failures reach neither the errors nor the
    // success flag of the send itself.
    TNFSeFechaSessaoResponse sessao;
    sessao.NumeroLote = r.NumeroLote;
    sessao.HashIdent = m_hash;
    sessao.ArquivoEnvio = pedido(u"finalizarSessao"_s, filho(u"hashIdentificador"_s, m_hash));
    // A session that does not close is told as an alert: the batch the
    // system took has its receipt and must not be taken for one not sent.
    auto aviso = [&r](const QString &codigo, const QString &texto) { r.Alertas.append({codigo, texto, {}}); };
    try {
        status(TStatusVIVoNFSe::stNFSeEnvioWebService);
        passoDaSessao(sessao.ArquivoEnvio, sessao);
        status(TStatusVIVoNFSe::stNFSeAguardaProcesso);
        vx::dfe::TVIVoXmlDocument doc;
        if (CarregarResposta(sessao, doc))
            ProcessarMensagemErros(doc.Root(), sessao, u"return"_s, u"mensagens"_s);
    } catch (const std::exception &ex) {
        // The failure is recorded like any other error and leaves through the loop below, so
        // connection problems and messages from the service end up as the same kind of alert.
        sessao.Erro(u"X999"_s, u"Erro de Conexão: "_s + vx::dfe::MensagemDaExcecao(ex));
    }
    for (const auto &e : sessao.Erros)
        aviso(e.Codigo, u"Sessão não encerrada: "_s + e.Descricao);
}

// Surrounds the ordinary emission with the session. Results of an earlier call are cleared first,
// since abrirSessao judges by whether r.Erros is empty and an old error would make it refuse.
void TVIVoNFSeProviderEL::Emite(TNFSeEmiteResponse &r)
{
    r.Sucesso = false;
    r.Erros.clear();
    r.Alertas.clear();
    r.Resumos.clear();
    // The identifier belongs to this send only.
    m_hash.clear();
    // The destructor does the closing, so it happens on an early return, after a normal send and
    // when the base emission throws. It is declared before the opening attempt in order to cover
    // that one too.
    struct AoSair
    {
        TVIVoNFSeProviderEL &p;
        TNFSeEmiteResponse &r;
        ~AoSair()
        {
            // A destructor must not let an exception out, as that would end the program during
            // unwinding; whatever the closing throws is dropped here.
            try {
                p.fecharSessao(r);
            } catch (...) {
            }
            // Cleared after the closing, which still needs the identifier, and before the status
            // returns to idle.
            p.m_hash.clear();
            p.status(TStatusVIVoNFSe::stNFSeIdle);
        }
    } aoSair{*this, r};
    bool aberta = false;
    try {
        aberta = abrirSessao(r);
    } catch (const std::exception &ex) {
        r.Erro(u"X999"_s, u"Erro de Conexão: "_s + vx::dfe::MensagemDaExcecao(ex));
    }
    if (!aberta)
        return;
    // The rest is the common emission, which comes back to this class for the batch message and
    // for its transport, by now with m_hash filled.
    TVIVoNFSeXProvider::Emite(r);
}

void TVIVoNFSeProviderEL::GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &p)
{
    const auto &e = Configuracoes().Geral().Emitente;
    const QString doc = cnpj();
    // The identifier is padded to 13 characters: batch 42 becomes eleven zeros followed by 42. A
    // number with 13 characters or more is used as it is, without cutting.
    const QString id = r.NumeroLote.size() > 12 ? r.NumeroLote : r.NumeroLote.rightJustified(13, u'0');
    const QString lote = u"<LoteRps xmlns=\""_s + NameSpaceDoLeiaute() +
                         u"\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                         u"xsi:schemaLocation=\""_s + NameSpaceDoLeiaute() + u" el-nfse.xsd \"><Id>"_s + EscaparValor(id) +
                         u"</Id><NumeroLote>"_s + EscaparValor(r.NumeroLote) + u"</NumeroLote><QuantidadeRps>"_s +
                         QString::number(NotasOuFalha().Count()) + u"</QuantidadeRps><IdentificacaoPrestador><CpfCnpj>"_s + doc +
                         u"</CpfCnpj><IndicacaoCpfCnpj>"_s + (doc.size() == 14 ? u"2"_s : u"1"_s) +
                         u"</IndicacaoCpfCnpj><InscricaoMunicipal>"_s + vx::TextFold::digitsOnly(e.InscMun) +
                         u"</InscricaoMunicipal></IdentificacaoPrestador><ListaRps>"_s + p.Xml + u"</ListaRps></LoteRps>"_s;
    // The batch travels in a CDATA section: a "]]>" inside it would end the
    // section early, so it is split across two sections.
    QString cdata = lote;
    // The first section ends after the two brackets and the next one starts with the greater-than
    // sign. A parser joins both, so the service gets the original text back.
    cdata.replace(u"]]>"_s, u"]]]]><![CDATA[>"_s);
    // The mask takes the place of the identifier in the stored request, and CriarTransporte looks
    // for exactly this text. A change to the mask in one place alone would send it to the service.
    r.ArquivoEnvio = pedido(u"EnviarLoteRpsEnvio"_s, filho(u"identificacaoPrestador"_s, doc) +
                                                         kHashMascarado + u"<arquivo><![CDATA["_s +
                                                         cdata + u"]]></arquivo>"_s);
}

// ---------------------------------------------------------------- replies

TNFSeEventoCollectionItem TVIVoNFSeProviderEL::MensagemDoTexto(const QString &texto)
{
    // "E10 - CNPJ inválido - Corrija" becomes code E10, description "CNPJ inválido" and correction
    // "Corrija". A text without a spaced hyphen goes whole into the description, with no code.
    TNFSeEventoCollectionItem m;
    if (!texto.contains(u" - "_s)) {
        m.Descricao = texto;
        return m;
    }
    const QStringList partes = QString(texto).replace(u" - "_s, u"|"_s).split(u'|');
    m.Codigo = partes.value(0);
    m.Descricao = partes.value(1);
    // The correction is filled when there are exactly three parts; with two it stays empty.
    if (partes.size() == 3)
        m.Correcao = partes.value(2);
    return m;
}

void TVIVoNFSeProviderEL::ProcessarMensagemErros(const TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r, const QString &lista,
                                                 const QString &mensagem)
{
    if (!raiz)
        return;
    // Messages are looked for inside the list element. When the root is that element itself, the
    // search finds nothing and the root takes its place.
    const TVIVoXmlNode *container = raiz->Childrens().FindAnyNs(lista);
    if (!container)
        container = raiz;
    for (const TVIVoXmlNode *m : container->Childrens().FindAllAnyNs(mensagem)) {
        // A message may wrap its text in another element of the same name or hold it directly; the
        // inner one is tried first and the content of the message is the fallback.
        QString texto = TextoDoFilho(m, u"mensagens"_s);
        if (texto.trimmed().isEmpty())
            texto = m->Content().trimmed();
        const TNFSeEventoCollectionItem e = MensagemDoTexto(texto);
        r.Erro(e.Codigo, e.Descricao, e.Correcao);
    }
}

// Common path of the replies: load, collect the messages, set the success flag, then pass root and
// return element to ler. The nodes belong to the local document, so ler must copy what it wants to
// keep. An exception in ler becomes an error of the response.
template <class F> void TVIVoNFSeProviderEL::lerResposta(TNFSeWebserviceResponse &r, F &&ler)
{
    vx::dfe::TVIVoXmlDocument doc;
    if (!CarregarResposta(r, doc))
        return;
    try {
        ProcessarMensagemErros(doc.Root(), r, u"return"_s, u"mensagens"_s);
        r.Sucesso = r.Erros.isEmpty();
        // The handler also runs when the reply brought errors, and its second argument may be
        // null, so both cases are for the handler to consider.
        ler(*doc.Root(), retornoDe(*doc.Root()));
    } catch (const std::exception &e) {
        r.Erro(u"X999"_s, u"Erro de Conexão: "_s + vx::dfe::MensagemDaExcecao(e));
    }
}

namespace {
QDateTime dataHora(const TVIVoXmlNode *pai, const QString &nome)
{
    // A null parent or an absent element gives an invalid QDateTime, not the current time.
    const TVIVoXmlNode *n = pai ? pai->Childrens().FindAnyNs(nome) : nullptr;
    return n ? vx::dfe::TVIVoXmlReader::ObterConteudo(n, TVIVoTipoCampo::tcDatHor).toDateTime() : QDateTime();
}
} // namespace

void TVIVoNFSeProviderEL::TratarRetornoEmitir(TNFSeEmiteResponse &r)
{
    lerResposta(r, [&](const TVIVoXmlNode &, const TVIVoXmlNode *ret) {
        // A reply without its "return" holds no receipt: the batch cannot be
        // followed, so the send is not told as done.
        if (!ret) {
            r.Erro(u"X216"_s, u"A resposta do envio não trouxe o número do protocolo."_s);
            return;
        }
        r.Data = dataHora(ret, u"dataRecebimento"_s);
        // The number that was sent is kept when the receipt does not repeat it, so an answer
        // without it does not erase the batch number.
        r.NumeroLote = TextoDoFilho(ret, u"numeroLote"_s).isEmpty() ? r.NumeroLote : TextoDoFilho(ret, u"numeroLote"_s);
        r.Protocolo = TextoDoFilho(ret, u"numeroProtocolo"_s);
        // A receipt without its protocol leaves nothing to follow the batch by.
        if (r.Erros.isEmpty() && r.Protocolo.isEmpty())
            r.Erro(u"X216"_s, u"A resposta do envio não trouxe o número do protocolo."_s);
    });
}

void TVIVoNFSeProviderEL::PrepararConsultaSituacao(TNFSeConsultaSituacaoResponse &r)
{
    // The protocol comes from the receipt of the send and is the key to the batch here. Without it
    // the method stops at the error and composes no request.
    if (r.Protocolo.isEmpty()) {
        r.Erro(u"X101"_s, u"Número do Protocolo não informado."_s);
        return;
    }
    r.ArquivoEnvio = pedido(u"ConsultarSituacaoLoteRpsEnvio"_s,
                            filho(u"identificacaoPrestador"_s, cnpj()) + filho(u"numeroProtocolo"_s, r.Protocolo));
}

void TVIVoNFSeProviderEL::TratarRetornoConsultaSituacao(TNFSeConsultaSituacaoResponse &r)
{
    lerResposta(r, [&](const TVIVoXmlNode &, const TVIVoXmlNode *ret) {
        // Without a return element the response keeps its former values and gets no additional
        // error here.
        if (!ret)
            return;
        r.NumeroLote = TextoDoFilho(ret, u"numeroLote"_s);
        r.Situacao = TextoDoFilho(ret, u"situacaoLoteRps"_s);
        bool ok = false;
        // The code is translated in two steps, text to state and state to description: "4" becomes
        // "Lote Processado com Sucesso". The raw code stays in Situacao.
        r.DescSituacao = SituacaoLoteRpsToDescr(StrToSituacaoLoteRps(ok, r.Situacao));
    });
}

void TVIVoNFSeProviderEL::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r)
{
    // Takes the same protocol as the query for the situation, but this one asks for the notes and
    // not for the state of the batch.
    if (r.Protocolo.isEmpty()) {
        r.Erro(u"X101"_s, u"Número do Protocolo não informado."_s);
        return;
    }
    r.ArquivoEnvio = pedido(u"ConsultarLoteRpsEnvio"_s,
                            filho(u"identificacaoPrestador"_s, cnpj()) + filho(u"numeroProtocolo"_s, r.Protocolo));
}

void TVIVoNFSeProviderEL::anexar(TNotaFiscal &nota, const QString &item)
{
    // The composition needs the RPS as it was sent; a note that holds no RPS text falls back on
    // its own document. Loading comes before saving, so that the file is written from the note
    // already updated.
    const QString rps = nota.XmlRps.isEmpty() ? nota.XmlNfse() : nota.XmlRps;
    CarregarXmlNfse(&nota, GerarXmlNfse(rps, item));
    SalvarXmlNfse(nota);
}

// Copies the fields that the replies have in common and returns the RPS number, leaving it to each
// caller to store it. The cancellation, for instance, ignores it.
QString TVIVoNFSeProviderEL::lerNota(TNFSeWebserviceResponse &r, const TVIVoXmlNode &dados)
{
    r.Data = dataHora(&dados, u"dataProcessamento"_s);
    r.idNota = TextoDoFilho(&dados, u"idNota"_s);
    r.NumeroNota = TextoDoFilho(&dados, u"numero"_s);
    r.Situacao = TextoDoFilho(&dados, u"situacao"_s);
    return TextoDoFilho(&dados, u"rpsNumero"_s);
}

void TVIVoNFSeProviderEL::anexarPorRps(const QString &rps, const TVIVoXmlNode &dados)
{
    TNotasFiscais &notas = NotasOuFalha();
    // A query can be made with no note loaded, or for an RPS that is not in the list. In both
    // cases the response keeps its data and no document is composed.
    if (TNotaFiscal *n = notas.Count() ? notas.FindByRps(rps) : nullptr)
        anexar(*n, dados.OuterXml());
}

// Accepts a batch reply in two shapes: a list with one element for each note, or a single note
// whose fields lie directly in the container. The list has priority, and the single form is tried
// when there are no items.
void TVIVoNFSeProviderEL::TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r)
{
    lerResposta(r, [&](const TVIVoXmlNode &, const TVIVoXmlNode *ret) {
        // An answer without its "return" holds neither notes nor messages:
        // taken as a success, the shop would wait for notes that never come.
        if (!ret) {
            r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
            return;
        }
        // The container may be absent too, in which case the fields are read from the return
        // element itself.
        const TVIVoXmlNode *dados = ret->Childrens().FindAnyNs(u"notasFiscais"_s);
        if (!dados)
            dados = ret;
        r.NumeroRps = lerNota(r, *dados);
        r.idRps = TextoDoFilho(dados, u"idRps"_s);
        TNotasFiscais &notas = NotasOuFalha();
        const std::vector<TVIVoXmlNode *> itens = dados->Childrens().FindAllAnyNs(u"nfeRpsNotaFiscal"_s);
        for (const TVIVoXmlNode *i : itens) {
            TNFSeResumoCollectionItem s;
            s.idNota = TextoDoFilho(i, u"idNota"_s);
            s.idRps = TextoDoFilho(i, u"idRps"_s);
            s.NumeroNota = TextoDoFilho(i, u"numero"_s);
            s.Data = dataHora(i, u"dataProcessamento"_s);
            s.Situacao = TextoDoFilho(i, u"situacao"_s);
            s.NumeroRps = TextoDoFilho(i, u"rpsNumero"_s);
            // The summary is added for each item, whether or not a loaded note matches, so a batch
            // queried without its notes in memory still tells its numbers.
            r.Resumos.append(s);
            if (TNotaFiscal *n = notas.Count() ? notas.FindByRps(s.NumeroRps) : nullptr)
                anexar(*n, i->OuterXml());
        }
        // With a list everything has been handled above; going on would add one more summary from
        // the container's own fields.
        if (!itens.empty())
            return;
        // Neither items nor a note number: the reply holds no note at all, and this is reported as
        // an error.
        if (r.NumeroNota.isEmpty()) {
            r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
            return;
        }
        TNFSeResumoCollectionItem s;
        s.idNota = r.idNota;
        s.idRps = r.idRps;
        s.NumeroNota = r.NumeroNota;
        s.Data = r.Data;
        s.Situacao = r.Situacao;
        s.NumeroRps = r.NumeroRps;
        r.Resumos.append(s);
        if (notas.Count() == 0)
            return;
        // The note number is tried first, for a note that already has it, and then the RPS number,
        // for one that has just been sent.
        TNotaFiscal *n = notas.FindByNFSe(r.NumeroNota);
        if (!n)
            n = notas.FindByRps(r.NumeroRps);
        if (n)
            anexar(*n, dados->OuterXml());
    });
}

void TVIVoNFSeProviderEL::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    // The number of the RPS is the whole key of this query: neither series nor type goes into the
    // request.
    if (r.NumeroRps.isEmpty()) {
        r.Erro(u"X102"_s, u"Número do RPS não informado."_s);
        return;
    }
    r.ArquivoEnvio = pedido(u"ConsultarNfseRpsEnvio"_s,
                            filho(u"identificacaoRps"_s, r.NumeroRps) + filho(u"identificacaoPrestador"_s, cnpj()));
}

namespace {
// A note may come in an element of its own or directly in the return element. The null of a reply
// without a return is passed on, so callers test one pointer.
const TVIVoXmlNode *dadosDaNota(const TVIVoXmlNode *ret)
{
    if (!ret)
        return nullptr;
    const TVIVoXmlNode *item = ret->Childrens().FindAnyNs(u"nfeRpsNotaFiscal"_s);
    return item ? item : ret;
}
} // namespace

void TVIVoNFSeProviderEL::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    lerResposta(r, [&](const TVIVoXmlNode &, const TVIVoXmlNode *ret) {
        // A reply that carries messages can still get here, because the handler runs regardless of
        // errors; its number fields are then simply read as they are.
        if (const TVIVoXmlNode *dados = dadosDaNota(ret)) {
            r.NumeroRps = lerNota(r, *dados);
            anexarPorRps(r.NumeroRps, *dados);
        }
    });
}

void TVIVoNFSeProviderEL::PrepararConsultaNFSeporNumero(TNFSeConsultaNFSeResponse &r)
{
    if (r.InfConsultaNFSe.NumeroIniNFSe.isEmpty()) {
        r.Erro(u"X108"_s, u"Número da NFSe não informado."_s);
        return;
    }
    // The method is set just after the number has been checked, so a refused query leaves it as it
    // was.
    r.Metodo = TMetodo::tmConsultarNFSe;
    r.ArquivoEnvio = pedido(u"ConsultarNfseEnvio"_s, filho(u"identificacaoPrestador"_s, cnpj()) +
                                                         filho(u"numeroNfse"_s, r.InfConsultaNFSe.NumeroIniNFSe));
}

// Here the fields are read straight from the return element, without looking for a nested item as
// the query by RPS does.
void TVIVoNFSeProviderEL::TratarRetornoConsultaNFSeporNumero(TNFSeConsultaNFSeResponse &r)
{
    lerResposta(r, [&](const TVIVoXmlNode &, const TVIVoXmlNode *ret) {
        if (ret) {
            r.NumeroRps = lerNota(r, *ret);
            anexarPorRps(r.NumeroRps, *ret);
        }
    });
}

void TVIVoNFSeProviderEL::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    // The number is all that identifies the note to be cancelled; no reason or code for the
    // cancellation goes into the request.
    if (r.InfCancelamento.NumeroNFSe.isEmpty()) {
        r.Erro(u"X108"_s, u"Número da NFSe não informado."_s);
        return;
    }
    r.ArquivoEnvio = pedido(u"CancelarNfseEnvio"_s, filho(u"identificacaoPrestador"_s, cnpj()) +
                                                        filho(u"numeroNfse"_s, r.InfCancelamento.NumeroNFSe));
}

void TVIVoNFSeProviderEL::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    lerResposta(r, [&](const TVIVoXmlNode &, const TVIVoXmlNode *ret) {
        // The reply updates the response alone. The RPS number is dropped and no loaded note is
        // composed or saved again.
        if (const TVIVoXmlNode *dados = dadosDaNota(ret))
            lerNota(r, *dados);
    });
}

} // namespace vx::nfse
