/*
 * Exchanges service notes with city systems of the DSF layout, as SOAP 1.1 calls whose message
 * travels as text inside mensagemXml. One field table drives both directions: the writer turns a
 * note into an RPS from it, and LerDocumento reads an RPS or a returned note back through it and
 * then works out the totals. Each operation has a Preparar step that checks its input and fills
 * ArquivoEnvio, and a TratarRetorno step that collects errors before taking data. The batch number
 * saved from a send reply feeds the later batch query, and returned notes are matched to the
 * shared note collection.
 */
#include "fiscal/nfse/providers/ISSDSF/ProvedorISSDSF.h"

#include "fiscal/nfse/core/DefinicoesEmbutidas.h"
#include "core/util/TextFold.h"
#include "fiscal/dfe/TextoXml.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"
#include "fiscal/nfse/core/ArquivosNFSe.h"
#include "fiscal/nfse/core/ChecagensDoPedido.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/EscritorNFSe.h"
#include "fiscal/nfse/core/FormasDoFio.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/providers/comum/AssinaturaDoPedido.h"
#include "fiscal/nfse/providers/comum/CodigosDosPares.h"
#include "fiscal/nfse/providers/comum/CompletarNotaDevolvida.h"
#include "fiscal/nfse/providers/comum/ConferenciaDoPedido.h"
#include "fiscal/nfse/providers/comum/EnvioDosProprios.h"
#include "fiscal/nfse/providers/comum/EscritorDeUmaTabela.h"
#include "fiscal/nfse/providers/comum/LarguraFixa.h"
#include "fiscal/nfse/providers/comum/LinhasDeCampos.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/NomesDosLeiautesDSF.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"
#include "fiscal/nfse/providers/comum/TextoDoEscritor.h"
#include "fiscal/nfse/providers/comum/TotaisDoLoteDSF.h"

#include <QCryptographicHash>

using namespace Qt::StringLiterals;

namespace vx::nfse {

namespace {

// The layout's namespaces; a city's envelope namespace comes from its row.
const QString kNsLote = u"http://localhost:8080/WsNFe2/lote"_s;
const QString kNsTipos = u"http://localhost:8080/WsNFe2/tp"_s;
const QString kXsd = u"http://localhost:8080/WsNFe2/xsd/"_s;


// The telephone as the layout splits it: the area code of a number of 10 or
// 11 digits, and the last 8 digits.
QString ddd(const QString &telefone)
{
    // A ten-digit number such as (11) 3333-4444 becomes 1133334444 and gives 11 here, while
    // numeroDoTelefone gives 33334444. A number of another length than 10 or 11 has no area code,
    // and the element gets an empty text.
    const QString d = vx::TextFold::digitsOnly(telefone);
    return d.size() == 11 ? d.left(3) : d.size() == 10 ? d.left(2) : QString();
}
QString numeroDoTelefone(const QString &telefone) { return vx::TextFold::digitsOnly(telefone).right(8); }

// Only a cancelled RPS gives C; any other state counts as normal.
QString situacaoRps(const TNFSe &n) { return n.StatusRps == TStatusRPS::srCancelado ? u"C"_s : u"N"_s; }

// The layout wants nine digits, so the code is filled with zeros on the right: 6201501 becomes
// 620150100. The RPS digest uses this same filled form.
QString codigoAtividade(const TNFSe &n) { return PreencherADireita(n.Servico.CodigoCnae, 9, u'0'); }

// Text that is blank, not a number or too large for an int gives 0 instead of an error.
// Surrounding spaces are allowed.
int inteiroOuZero(const QString &t)
{
    bool ok = false;
    const int v = t.trimmed().toInt(&ok);
    return ok ? v : 0;
}

// A text written from the note by `escrever` and read into it by `ler`.
CampoDoLeiaute calculado(const QString &elemento, int min, int max, int ocorrencia,
                         std::function<QString(const TNFSe &)> escrever, std::function<void(TNFSe &, const QString &)> ler)
{
    // Adapts two plain text functions to the table's row form. The index the table hands over is
    // ignored, so this suits fields that occur once per note and not those inside lists.
    return ValorDe(
        elemento, TVIVoTipoCampo::tcStr, min, max, ocorrencia,
        [escrever](const TNFSe &n, int) { return QVariant(escrever(n)); },
        [ler](TNFSe &n, int, const QVariant &v) { ler(n, v.toString()); });
}


// The wire: the message inside mensagemXml of the "lot" operation element,
// the reply's document taken out of the operation's return.
class TransporteISSDSF : public ITransporteNFSe
{
public:
    // The wrapping is passed in as a function so that the provider decides how a message sits in
    // the envelope, and the transport need not know the provider's class.
    TransporteISSDSF(vx::dfe::TDFeSSL &ssl, std::function<QString(const QString &)> embrulhar)
        : m_ssl(ssl), m_embrulhar(std::move(embrulhar))
    {
    }
    QString Enviar(const ChamadaNFSe &c) override
    {
        DadosDoFio d;
        // Operation and closing tag are built from the same c.Operacao, and the message is wrapped
        // here and nowhere else; a Preparar method has to leave it bare.
        d.Mensagem = u"<lot:"_s + c.Operacao + u"><mensagemXml>"_s + m_embrulhar(c.Mensagem) + u"</mensagemXml></lot:"_s +
                     c.Operacao + u'>';
        // The namespace differs by city and lands in an attribute, hence the escaping. Its prefix
        // must match the lot prefix used around the operation.
        d.NameSpaces = {u"xmlns:lot=\""_s + EscaparValor(c.NameSpace) + u'"'};
        d.MimeType = u"text/xml"_s;
        const PedidoNoFio p = PrepararEnvio(TFormaDoFio::Soap11, d);
        // The copy is stored before the send and the old reply is dropped, so after a failed call
        // the request is available and no earlier reply is mistaken for the current one.
        m_envio = QString::fromUtf8(p.CopiaParaSalvar);
        m_retorno.clear();
        m_retorno = EnviarPedidoProprio(m_ssl, p, c.URL);
        // The return element is named after the operation plus Return, so an operation called
        // cancelar is looked up as cancelarReturn.
        return TVIVoNFSeProviderISSDSF::DocumentoDaResposta(ExtrairConteudoBody(TFormaDoFio::Soap11, m_retorno),
                                                            c.Operacao + u"Return"_s);
    }

private:
    vx::dfe::TDFeSSL &m_ssl;
    std::function<QString(const QString &)> m_embrulhar;
};

} // namespace

TVIVoNFSeProviderISSDSF::TVIVoNFSeProviderISSDSF(TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &ssl, const vx::IniFile &d)
    : TProvedorProprioDaLinha(c, ssl, d, DefinicaoPadrao())
{
    // This marker is also what LerDocumento looks for when it turns the breaks of a returned text
    // into real line ends.
    ConfigGeral().QuebradeLinha = u"<br >"_s;
    ConfigGeral().ModoEnvio = TmodoEnvio::meLoteSincrono;
    ConfigGeral().Identificador = u"Id"_s;
    // raiz puts this prefix on the root tag and AtributosDaRaiz declares it; both read it from
    // here, so the two agree after a change.
    ConfigMsgDados.Prefixo = u"ns1"_s;
    ConfigMsgDados.PrefixoTS = u"tipos"_s;
    ConfigMsgDados.UsarNumLoteConsLote = true;
    ConfigWebServices.VersaoDados = ConfigWebServices.VersaoAtrib = u"1.00"_s;
    // The layout's schemas come with a shop's installation, not with the
    // program: each message is checked against its file when it is there.
    ConfigSchemas.SeInstalado = true;
}

// Fills the two placeholders of the embedded definition with the layout's namespaces, so that they
// are written once, in the constants above.
QString TVIVoNFSeProviderISSDSF::DefinicaoPadrao()
{
    QString d = DefinicoesEmbutidas::Texto(QStringLiteral("TVIVoNFSeProviderISSDSF"));
    return d.replace(u"@LOTE@"_s, kNsLote).replace(u"@TIPOS@"_s, kNsTipos);
}

void TVIVoNFSeProviderISSDSF::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderISSDSF>(u"TVIVoNFSeProviderISSDSF"_s);
}

// ---------------------------------------------------------------- code tables

const TabelaDeCodigos &TVIVoNFSeProviderISSDSF::TabelaTipoDeducao()
{
    using T = TTipoDeducao;
    // The system's own replies write the hyphenated form; both read as the
    // subcontracting they name.
    static const TabelaDeCodigos t = CodigosDosPares({{int(T::tdMateriais), u"Despesas com Materiais"_s},
                                                      {int(T::tdSubEmpreitada), u"Despesas com Subempreitada"_s},
                                                      {int(T::tdValor), u"Deducao de Valor"_s},
                                                      {int(T::tdVeiculacao), u"Servicos de Veiculacao e Divulgacao"_s}},
                                                     {{u""_s, int(T::tdNenhum)},
                                                      {u"Despesas com Sub-empreitada"_s, int(T::tdSubEmpreitada)}});
    // The table lives for the whole program. The rows built by codigoDe keep a reference to it, so
    // it must not become a local or temporary object.
    return t;
}

const TabelaDeCodigos &TVIVoNFSeProviderISSDSF::TabelaTributavel()
{
    // An unknown text reads as not taxable.
    static const TabelaDeCodigos t = CodigosDosPares({{int(TnfseSimNao::snSim), u"S"_s}, {int(TnfseSimNao::snNao), u"N"_s}},
                                                     {{u"N"_s, int(TnfseSimNao::snNao)}});
    return t;
}

const TabelaDeCodigos &TVIVoNFSeProviderISSDSF::TabelaTributacao()
{
    using T = TTributacao;
    // These letters go both into the Tributacao element and into the text of the RPS digest, so
    // changing one changes what is signed as well.
    static const TabelaDeCodigos t = CodigosDosPares(
        {{int(T::ttIsentaISS), u"C"_s},      {int(T::ttNaoIncidencianoMunic), u"E"_s}, {int(T::ttImune), u"F"_s},
         {int(T::ttExigibilidadeSusp), u"K"_s}, {int(T::ttNaoTributavel), u"N"_s},     {int(T::ttTributavel), u"T"_s},
         {int(T::ttTributavelFixo), u"G"_s}, {int(T::ttTributavelSN), u"H"_s},         {int(T::ttMEI), u"M"_s}});
    return t;
}

const TabelaDeCodigos &TVIVoNFSeProviderISSDSF::TabelaDeducaoPor()
{
    using D = TDeducaoPor;
    // The empty text is listed for reading only: an element without content becomes dpNenhum, and
    // the two words are what gets written.
    static const TabelaDeCodigos t = CodigosDosPares({{int(D::dpPercentual), u"Percentual"_s}, {int(D::dpValor), u"Valor"_s}},
                                                     {{u""_s, int(D::dpNenhum)}});
    return t;
}

// ---------------------------------------------------------------- the RPS

TabelaDeCampos TVIVoNFSeProviderISSDSF::TabelaDoRps(bool codigoServico)
{
    using V = TValores;
    using F = TVIVoTipoCampo;
    const TabelaDeCodigos &situacao = SituacaoDoRpsNC();
    // Being static, this table can be used inside the row functions without capturing it, and it
    // outlives the field table that refers to it.
    static const TabelaDeCodigos recolhimento = CodigosDosPares(
        {{int(TnfseSituacaoTributaria::stNormal), u"A"_s}, {int(TnfseSituacaoTributaria::stRetencao), u"R"_s}});
    // Built from OperacaoToStr itself, so the letter written and the letter recognised cannot
    // drift apart. An operation missing from this list has no entry in either direction.
    static const TabelaDeCodigos operacao = [] {
        QList<QPair<int, QString>> pares;
        for (TOperacao o : {TOperacao::toSemDeducao, TOperacao::toComDeducaoMateriais, TOperacao::toImuneIsenta,
                            TOperacao::toDevolucaoSimplesRemessa, TOperacao::toIntermediacao})
            pares.append({int(o), OperacaoToStr(o)});
        return CodigosDosPares(pares);
    }();
    // Picks the telephone of the taker or of the provider. The plus sign turns each lambda into a
    // plain function pointer, which gives both branches the same type. The accessors return a
    // reference, so one function serves reading and writing.
    auto tel = [](bool tomador) -> QString & (*)(TNFSe &) {
        return tomador ? +[](TNFSe &n) -> QString & { return n.Tomador.Contato.Telefone; }
                       : +[](TNFSe &n) -> QString & { return n.Prestador.Contato.Telefone; };
    };
    // Reading replaces the whole telephone with the area code. The row for the number has to come
    // after it in the table, because that one appends.
    auto dddDe = [tel](const QString &e, bool tomador) {
        auto t = tel(tomador);
        return calculado(
            e, 0, 3, 1, [t](const TNFSe &n) { return ddd(t(const_cast<TNFSe &>(n))); },
            [t](TNFSe &n, const QString &v) { t(n) = v; });
    };
    // Reading adds to what the area code row has stored: 11 followed by 33334444 gives 1133334444.
    // With the two rows swapped, the area code would wipe out the number.
    auto foneDe = [tel](const QString &e, bool tomador) {
        auto t = tel(tomador);
        return calculado(
            e, 0, 8, 1, [t](const TNFSe &n) { return numeroDoTelefone(t(const_cast<TNFSe &>(n))); },
            [t](TNFSe &n, const QString &v) { t(n) += v; });
    };
    // Adds the condition shared by the three substitution fields: they appear only when the note
    // names the number of a replaced RPS. Without it an ordinary RPS would carry empty
    // substitution elements.
    auto substituido = [](CampoDoLeiaute c) {
        c.quando = [](const TNFSe &n, int) { return !n.RpsSubstituido.Numero.isEmpty(); };
        return c;
    };
    // Kept out of the table's main list because just one version of the layout writes it; it is
    // slotted in further down.
    CampoDoLeiaute codigoServicoRow = calculado(
        u"CodigoServico"_s, 4, 5, 0, [](const TNFSe &n) { return vx::TextFold::digitsOnly(n.Servico.ItemListaServico); },
        [](TNFSe &n, const QString &v) { n.Servico.ItemListaServico = v; });
    // The element appears for a cancelled RPS, even if the reason is blank, and for any other RPS
    // that has a reason.
    CampoDoLeiaute motivo = linhas::Texto(u"MotCancelamento"_s, 0, 80, 0, [](TNFSe &n, int) -> QString & { return n.MotivoCancelamento; });
    motivo.quando = [](const TNFSe &n, int) {
        return n.StatusRps == TStatusRPS::srCancelado || !n.MotivoCancelamento.trimmed().isEmpty();
    };
    // These accessors need a note they can modify, so the writing functions below cast away const.
    // They do so only to read a value; nothing is changed on that path.
    auto deducao = [](TNFSe &n, int i) -> TDeducaoCollectionItem & { return n.Servico.Deducao.Items(i); };
    auto item = [](TNFSe &n, int i) -> TItemServicoCollectionItem & { return n.Servico.ItemServico.Items(i); };
    // Takes the field as a pointer to member, so one function builds the row for each amount of a
    // deduction. The index i selects the deduction being written or read.
    auto decDeducao = [deducao](const QString &e, int ocorrencia, Decimal TDeducaoCollectionItem::*c) {
        return ValorDe(
            e, F::tcDe2, 0, 18, ocorrencia,
            [deducao, c](const TNFSe &n, int i) { return QVariant::fromValue(deducao(const_cast<TNFSe &>(n), i).*c); },
            [deducao, c](TNFSe &n, int i, const QVariant &v) { deducao(n, i).*c = DecimalLido(v); });
    };
    // The counterpart for the amounts of a service item. The format is a parameter here, since
    // quantity and unit price take four decimals and the total takes two.
    auto decItem = [item](const QString &e, F f, int max, Decimal TItemServicoCollectionItem::*c) {
        return ValorDe(
            e, f, 1, max, 1,
            [item, c](const TNFSe &n, int i) { return QVariant::fromValue(item(const_cast<TNFSe &>(n), i).*c); },
            [item, c](TNFSe &n, int i, const QVariant &v) { item(n, i).*c = DecimalLido(v); });
    };
    // Builds a coded row inside a list. The code table is captured by reference, so pass only
    // tables that live on, such as the static ones returned by the Tabela functions.
    auto codigoDe = [](const QString &e, int min, int max, int ocorrencia, const TabelaDeCodigos &t, auto ler, auto gravar) {
        return ValorDe(
            e, F::tcStr, min, max, ocorrencia, [&t, ler](const TNFSe &n, int i) { return QVariant(t.Texto(ler(n, i))); },
            [&t, gravar](TNFSe &n, int i, const QVariant &v) { gravar(n, i, t.Valor(v.toString())); });
    };

    // Rows stand in the order of the layout's elements, so a new field must go where the schema
    // expects it and not simply at the end. Assinatura is computed from the other fields when
    // written and ignored when read, so a digest that comes in never replaces anything in the
    // note. An empty series is written as NF and an empty SeriePrestacao as 99.
    TabelaDeCampos t{
        calculado(u"Assinatura"_s, 1, 2000, 1, [](const TNFSe &n) { return AssinaturaRps(n); }, [](TNFSe &, const QString &) {}),
        linhas::Texto(u"InscricaoMunicipalPrestador"_s, 1, 11, 1,
              [](TNFSe &n, int) -> QString & { return n.Prestador.IdentificacaoPrestador.InscricaoMunicipal; }),
        linhas::Texto(u"RazaoSocialPrestador"_s, 1, 120, 1, [](TNFSe &n, int) -> QString & { return n.Prestador.RazaoSocial; }),
        calculado(u"TipoRPS"_s, 1, 3, 1, [](const TNFSe &) { return u"RPS"_s; },
                  [](TNFSe &n, const QString &) { n.IdentificacaoRps.Tipo = TTipoRPS::trRPS; }),
        calculado(
            u"SerieRPS"_s, 1, 2, 1,
            [](const TNFSe &n) { return n.IdentificacaoRps.Serie.isEmpty() ? u"NF"_s : n.IdentificacaoRps.Serie; },
            [](TNFSe &n, const QString &v) { n.IdentificacaoRps.Serie = v; }),
        linhas::Texto(u"NumeroRPS"_s, 1, 12, 1, [](TNFSe &n, int) -> QString & { return n.IdentificacaoRps.Numero; }),
        ValorDe(
            u"DataEmissaoRPS"_s, F::tcDatHor, 1, 21, 1, [](const TNFSe &n, int) { return QVariant(n.DataEmissaoRps); },
            [](TNFSe &n, int, const QVariant &v) { n.DataEmissaoRps = v.toDateTime(); }),
        Codigo(u"SituacaoRPS"_s, 1, 1, 1, situacao, [](const TNFSe &n) { return int(n.StatusRps); },
               [](TNFSe &n, int v) { n.StatusRps = TStatusRPS(v); }),
        substituido(calculado(
            u"SerieRPSSubstituido"_s, 0, 2, 1,
            [](const TNFSe &n) { return n.RpsSubstituido.Serie.isEmpty() ? u"NF"_s : n.RpsSubstituido.Serie; },
            [](TNFSe &n, const QString &v) { n.RpsSubstituido.Serie = v; })),
        substituido(linhas::Texto(u"NumeroNFSeSubstituida"_s, 0, 12, 1, [](TNFSe &n, int) -> QString & { return n.NfseSubstituida; })),
        substituido(calculado(
            u"NumeroRPSSubstituido"_s, 0, 12, 1, [](const TNFSe &n) { return n.RpsSubstituido.Numero; },
            [](TNFSe &n, const QString &v) { n.RpsSubstituido.Numero = v; })),
        calculado(
            u"SeriePrestacao"_s, 1, 2, 1, [](const TNFSe &n) { return n.SeriePrestacao.isEmpty() ? u"99"_s : n.SeriePrestacao; },
            [](TNFSe &n, const QString &v) { n.SeriePrestacao = v; }),
        linhas::Texto(u"InscricaoMunicipalTomador"_s, 1, 11, 1,
              [](TNFSe &n, int) -> QString & { return n.Tomador.IdentificacaoTomador.InscricaoMunicipal; }),
        calculado(
            u"CPFCNPJTomador"_s, 1, 14, 1, [](const TNFSe &n) { return vx::TextFold::digitsOnly(n.Tomador.IdentificacaoTomador.CpfCnpj); },
            [](TNFSe &n, const QString &v) { n.Tomador.IdentificacaoTomador.CpfCnpj = v; }),
        linhas::Texto(u"RazaoSocialTomador"_s, 1, 120, 1, [](TNFSe &n, int) -> QString & { return n.Tomador.RazaoSocial; }),
        linhas::Texto(u"DocTomadorEstrangeiro"_s, 0, 20, 0,
              [](TNFSe &n, int) -> QString & { return n.Tomador.IdentificacaoTomador.DocEstrangeiro; }),
        linhas::Texto(u"TipoLogradouroTomador"_s, 0, 10, 1, [](TNFSe &n, int) -> QString & { return n.Tomador.Endereco.TipoLogradouro; }),
        linhas::Texto(u"LogradouroTomador"_s, 1, 50, 1, [](TNFSe &n, int) -> QString & { return n.Tomador.Endereco.Endereco; }),
        linhas::Texto(u"NumeroEnderecoTomador"_s, 1, 9, 1, [](TNFSe &n, int) -> QString & { return n.Tomador.Endereco.Numero; }),
        linhas::Texto(u"ComplementoEnderecoTomador"_s, 1, 30, 0, [](TNFSe &n, int) -> QString & { return n.Tomador.Endereco.Complemento; }),
        linhas::Texto(u"TipoBairroTomador"_s, 0, 10, 1, [](TNFSe &n, int) -> QString & { return n.Tomador.Endereco.TipoBairro; }),
        linhas::Texto(u"BairroTomador"_s, 1, 50, 1, [](TNFSe &n, int) -> QString & { return n.Tomador.Endereco.Bairro; }),
        calculado(
            u"CidadeTomador"_s, 1, 10, 0,
            [](const TNFSe &n) { return CodIBGEToCodMun4(inteiroOuZero(n.Tomador.Endereco.CodigoMunicipio)); },
            [](TNFSe &n, const QString &v) {
                // An empty element says nothing about the city, so the code already in the note
                // stays instead of being overwritten by a failed conversion.
                if (!v.trimmed().isEmpty())
                    n.Tomador.Endereco.CodigoMunicipio = CodMun4ToCodIBGE(v.trimmed());
            }),
        linhas::Texto(u"CidadeTomadorDescricao"_s, 1, 50, 1, [](TNFSe &n, int) -> QString & { return n.Tomador.Endereco.xMunicipio; }),
        calculado(
            u"CEPTomador"_s, 1, 8, 1, [](const TNFSe &n) { return vx::TextFold::digitsOnly(n.Tomador.Endereco.CEP); },
            [](TNFSe &n, const QString &v) { n.Tomador.Endereco.CEP = v; }),
        linhas::Texto(u"EmailTomador"_s, 1, 60, 1, [](TNFSe &n, int) -> QString & { return n.Tomador.Contato.Email; }),
        linhas::Texto(u"InscricaoMunicipalObra"_s, 1, 11, 0,
              [](TNFSe &n, int) -> QString & { return n.ConstrucaoCivil.Endereco.CodigoMunicipio; }),
        linhas::Texto(u"ServicoObra"_s, 1, 2, 0, [](TNFSe &n, int) -> QString & { return n.ConstrucaoCivil.CodigoObra; }),
        calculado(u"CodigoAtividade"_s, 1, 9, 1, codigoAtividade, [](TNFSe &n, const QString &v) { n.Servico.CodigoCnae = v; }),
    };
    // This has to happen between the two lists: CodigoServico stands right after CodigoAtividade
    // and before AliquotaAtividade. Added at the end, it would come out in the wrong place.
    if (codigoServico)
        t.push_back(codigoServicoRow);
    TabelaDeCampos resto{
        linhas::DosValores(u"AliquotaAtividade"_s, F::tcDe4, 11, &V::Aliquota),
        Codigo(u"TipoRecolhimento"_s, 1, 1, 1, recolhimento, [](const TNFSe &n) { return int(n.Servico.Valores.IssRetido); },
               [](TNFSe &n, int v) {
                   // Reading sets two fields from one letter: the coded situation, on which the
                   // totals in LerDocumento depend, and the letter itself in TipoRecolhimento.
                   n.Servico.Valores.IssRetido = TnfseSituacaoTributaria(v);
                   n.TipoRecolhimento = recolhimento.Texto(v);
               }),
        calculado(
            u"MunicipioPrestacao"_s, 1, 10, 1,
            [](const TNFSe &n) { return CodIBGEToCodMun4(inteiroOuZero(n.Servico.CodigoMunicipio)); },
            [](TNFSe &n, const QString &v) {
                // As with the taker's city, an empty element leaves the municipality of the
                // service untouched.
                if (!v.trimmed().isEmpty())
                    n.Servico.CodigoMunicipio = CodMun4ToCodIBGE(v.trimmed());
            }),
        linhas::Texto(u"MunicipioPrestacaoDescricao"_s, 1, 30, 1, [](TNFSe &n, int) -> QString & { return n.Prestador.Endereco.xMunicipio; }),
        Codigo(u"Operacao"_s, 1, 1, 1, operacao, [](const TNFSe &n) { return int(n.Servico.Operacao); },
               [](TNFSe &n, int v) { n.Servico.Operacao = TOperacao(v); }),
        Codigo(u"Tributacao"_s, 1, 1, 1, TabelaTributacao(), [](const TNFSe &n) { return int(n.Servico.Tributacao); },
               [](TNFSe &n, int v) { n.Servico.Tributacao = TTributacao(v); }),
        linhas::DosValores(u"ValorPIS"_s, F::tcDe2, 15, &V::ValorPis),
        linhas::DosValores(u"ValorCOFINS"_s, F::tcDe2, 15, &V::ValorCofins),
        linhas::DosValores(u"ValorINSS"_s, F::tcDe2, 15, &V::ValorInss),
        linhas::DosValores(u"ValorIR"_s, F::tcDe2, 15, &V::ValorIr),
        linhas::DosValores(u"ValorCSLL"_s, F::tcDe2, 15, &V::ValorCsll),
        linhas::DosValores(u"AliquotaPIS"_s, F::tcDe4, 6, &V::AliquotaPis),
        linhas::DosValores(u"AliquotaCOFINS"_s, F::tcDe4, 6, &V::AliquotaCofins),
        linhas::DosValores(u"AliquotaINSS"_s, F::tcDe4, 6, &V::AliquotaInss),
        linhas::DosValores(u"AliquotaIR"_s, F::tcDe4, 6, &V::AliquotaIr),
        linhas::DosValores(u"AliquotaCSLL"_s, F::tcDe4, 6, &V::AliquotaCsll),
        linhas::Texto(u"DescricaoRPS"_s, 1, 1500, 1, [](TNFSe &n, int) -> QString & { return n.OutrasInformacoes; }),
        dddDe(u"DDDPrestador"_s, false),
        foneDe(u"TelefonePrestador"_s, false),
        dddDe(u"DDDTomador"_s, true),
        foneDe(u"TelefoneTomador"_s, true),
        motivo,
        calculado(
            u"CPFCNPJIntermediario"_s, 0, 14, 0, [](const TNFSe &n) { return vx::TextFold::digitsOnly(n.Intermediario.Identificacao.CpfCnpj); },
            [](TNFSe &n, const QString &v) { n.Intermediario.Identificacao.CpfCnpj = v; }),
        Grupo(u"Deducoes"_s,
              {Lista(u"Deducao"_s, [](const TNFSe &n) { return n.Servico.Deducao.Count(); },
                     [](TNFSe &n) {
                         // Reading a list creates the entry first and then returns its index,
                         // which the row functions receive as i. The first deduction gets 0, the
                         // next 1. The index is only right because New puts the entry at the end.
                         n.Servico.Deducao.New();
                         return n.Servico.Deducao.Count() - 1;
                     },
                     {
                         codigoDe(
                             u"DeducaoPor"_s, 1, 20, 1, TabelaDeducaoPor(),
                             [deducao](const TNFSe &n, int i) { return int(deducao(const_cast<TNFSe &>(n), i).DeducaoPor); },
                             [deducao](TNFSe &n, int i, int v) { deducao(n, i).DeducaoPor = TDeducaoPor(v); }),
                         codigoDe(
                             u"TipoDeducao"_s, 0, 30, 1, TabelaTipoDeducao(),
                             [deducao](const TNFSe &n, int i) { return int(deducao(const_cast<TNFSe &>(n), i).TipoDeducao); },
                             [deducao](TNFSe &n, int i, int v) { deducao(n, i).TipoDeducao = TTipoDeducao(v); }),
                         ValorDe(
                             u"CPFCNPJReferencia"_s, F::tcStr, 0, 14, 0,
                             [deducao](const TNFSe &n, int i) {
                                 // The number may be kept with dots and dashes in the note; the
                                 // element has room for 14 characters, which is the length of a
                                 // bare CNPJ.
                                 return QVariant(vx::TextFold::digitsOnly(deducao(const_cast<TNFSe &>(n), i).CpfCnpjReferencia));
                             },
                             [deducao](TNFSe &n, int i, const QVariant &v) { deducao(n, i).CpfCnpjReferencia = v.toString(); }),
                         ValorDe(
                             u"NumeroNFReferencia"_s, F::tcStr, 0, 10, 0,
                             [deducao](const TNFSe &n, int i) {
                                 return QVariant(deducao(const_cast<TNFSe &>(n), i).NumeroNFReferencia);
                             },
                             [deducao](TNFSe &n, int i, const QVariant &v) { deducao(n, i).NumeroNFReferencia = v.toString(); }),
                         decDeducao(u"ValorTotalReferencia"_s, 0, &TDeducaoCollectionItem::ValorTotalReferencia),
                         decDeducao(u"PercentualDeduzir"_s, 1, &TDeducaoCollectionItem::PercentualDeduzir),
                         decDeducao(u"ValorDeduzir"_s, 1, &TDeducaoCollectionItem::ValorDeduzir),
                     })},
              [](const TNFSe &n, int) { return n.Servico.Deducao.Count() > 0; }),
        Grupo(u"Itens"_s,
              {Lista(u"Item"_s, [](const TNFSe &n) { return n.Servico.ItemServico.Count(); },
                     [](TNFSe &n) {
                         // Same rule as for deductions: the item must exist before its fields are
                         // read into it. Since entries are added to what is there, LerDocumento
                         // empties both lists before it starts.
                         n.Servico.ItemServico.New();
                         return n.Servico.ItemServico.Count() - 1;
                     },
                     {
                         ValorDe(
                             u"DiscriminacaoServico"_s, F::tcStr, 1, 80, 1,
                             [item](const TNFSe &n, int i) { return QVariant(item(const_cast<TNFSe &>(n), i).Descricao); },
                             [item](TNFSe &n, int i, const QVariant &v) { item(n, i).Descricao = v.toString(); }),
                         decItem(u"Quantidade"_s, F::tcDe4, 15, &TItemServicoCollectionItem::Quantidade),
                         decItem(u"ValorUnitario"_s, F::tcDe4, 20, &TItemServicoCollectionItem::ValorUnitario),
                         decItem(u"ValorTotal"_s, F::tcDe2, 18, &TItemServicoCollectionItem::ValorTotal),
                         codigoDe(
                             u"Tributavel"_s, 1, 1, 0, TabelaTributavel(),
                             [item](const TNFSe &n, int i) { return int(item(const_cast<TNFSe &>(n), i).Tributavel); },
                             [item](TNFSe &n, int i, int v) { item(n, i).Tributavel = TnfseSimNao(v); }),
                     })},
              [](const TNFSe &n, int) { return n.Servico.ItemServico.Count() > 0; }),
    };
    // Joins the second half behind the optional row, which completes the order of the layout.
    t.insert(t.end(), resto.begin(), resto.end());
    return t;
}

// Builds the fixed-width text the RPS digest is taken from. Each piece has its own width and
// filling, and there are no separators, so one character more or less shifts everything after it
// and gives another digest.
QString TVIVoNFSeProviderISSDSF::TextoDaAssinaturaRps(const TNFSe &n)
{
    const TValores &v = n.Servico.Valores;
    // The retention goes into the text as S or N, not as the A or R that the TipoRecolhimento
    // element carries.
    const QString retido = v.IssRetido == TnfseSituacaoTributaria::stRetencao ? u"S"_s
                           : v.IssRetido == TnfseSituacaoTributaria::stNormal ? u"N"_s
                                                                              : QString();
    // Registration 12345 becomes 00000012345, series NF gets three spaces behind it, number 7
    // becomes 000000000007, and 9 March 2024 is 20240309. The first amount is net of deductions:
    // services of 1000.00 with deductions of 200.00 put 800.00 and then 200.00 in the text.
    // Activity 6201501 is first filled to 620150100 and then, at ten places, to 0620150100.
    return PreencherAEsquerda(n.Prestador.IdentificacaoPrestador.InscricaoMunicipal.trimmed(), 11, u'0') +
           PreencherADireita(n.IdentificacaoRps.Serie, 5, u' ') + PreencherAEsquerda(n.IdentificacaoRps.Numero.trimmed(), 12, u'0') +
           n.DataEmissaoRps.toString(u"yyyyMMdd"_s) + TabelaTributacao().Texto(int(n.Servico.Tributacao)) + u' ' +
           situacaoRps(n) + retido + CentavosEm15(v.ValorServicos - v.ValorDeducoes) + CentavosEm15(v.ValorDeducoes) +
           PreencherAEsquerda(vx::TextFold::digitsOnly(codigoAtividade(n)).trimmed(), 10, u'0') +
           PreencherAEsquerda(vx::TextFold::digitsOnly(n.Tomador.IdentificacaoTomador.CpfCnpj), 14, u'0');
}

// Hashes the Windows-1252 bytes of the text and gives 40 lowercase hexadecimal characters. The
// encoding is part of the result: an accented letter has other bytes in UTF-8 and would change the
// digest. No key takes part, which sets it apart from the note's own digest made in
// PrepararEmitir.
QString TVIVoNFSeProviderISSDSF::AssinaturaRps(const TNFSe &n)
{
    return QString::fromLatin1(QCryptographicHash::hash(ParaWindows1252(TextoDaAssinaturaRps(n)), QCryptographicHash::Sha1).toHex());
}

// The text behind the note's own digest, which is signed with the certificate. It resembles the
// RPS text but is not interchangeable with it: it takes the note's issue date, the taxation from
// TributacaoToStr filled to two places, and the services before deductions.
QString TVIVoNFSeProviderISSDSF::TextoDaAssinaturaNota(const TNFSe &n) const
{
    const TValores &v = n.Servico.Valores;
    const QString retido = v.IssRetido == TnfseSituacaoTributaria::stRetencao ? u"S"_s
                           : v.IssRetido == TnfseSituacaoTributaria::stNormal ? u"N"_s
                                                                              : QString();
    const QString situacao = n.SituacaoNfse == TStatusNFSe::snNormal       ? u"N"_s
                             : n.SituacaoNfse == TStatusNFSe::snSubstituido ? u"C"_s
                                                                            : QString();
    // ISSCampinas overrides this method and cuts the result by position: 11 + 5 + 12 + 8 = 36
    // characters, then the two of the taxation, and the taker's number as the last 14. Changing
    // the width or order of these pieces also means changing the override.
    return PreencherAEsquerda(n.Prestador.IdentificacaoPrestador.InscricaoMunicipal.trimmed(), 11, u'0') +
           PreencherADireita(n.IdentificacaoRps.Serie, 5, u' ') + PreencherAEsquerda(n.IdentificacaoRps.Numero.trimmed(), 12, u'0') +
           n.DataEmissao.toString(u"yyyyMMdd"_s) + PreencherADireita(TributacaoToStr(n.Servico.Tributacao), 2, u' ') + situacao +
           retido + CentavosEm15(v.ValorServicos) + CentavosEm15(v.ValorDeducoes) +
           PreencherAEsquerda(vx::TextFold::digitsOnly(n.Servico.CodigoCnae).trimmed(), 10, u'0') +
           PreencherAEsquerda(vx::TextFold::digitsOnly(n.Tomador.IdentificacaoTomador.CpfCnpj), 14, u'0');
}

namespace {

// Writes one RPS from the field table. All that the table cannot express is added to the root
// here: the Id attribute and the warnings about lists that are too long.
class TNFSeW_ISSDSF : public TNFSeWDoRpsDSF
{
public:
    using TNFSeWDoRpsDSF::TNFSeWDoRpsDSF;
    bool GerarXml() override
    {
        // RPS number 15 gets the Id Rps_15. It is set before the table is written, because the
        // function that finishes the root copies it from there.
        NFSe.InfID.ID = u"Rps_"_s + NFSe.IdentificacaoRps.Numero;
        return GerarDaTabela(
            u"RPS"_s, {}, Tabela(), NFSe, [&](vx::dfe::TVIVoXmlNode &raiz) {
                raiz.SetAttribute(u"Id"_s, NFSe.InfID.ID);
                // These only warn. The refusal of a note with too many entries is made in
                // PrepararEmitir, before any RPS of the batch is written.
                AlertarSeExcede(NFSe.Servico.Deducao.Count(), TVIVoNFSeProviderISSDSF::MaximoDaLista, u"#"_s, u"Deducao"_s);
                AlertarSeExcede(NFSe.Servico.ItemServico.Count(), TVIVoNFSeProviderISSDSF::MaximoDaLista, u"#"_s, u"Item"_s);
            });
    }
};

} // namespace

// The version decides whether CodigoServico is written. PrepararEmitir measures the texts against
// a table chosen by the same test, so both places have to change together.
bool TVIVoNFSeProviderISSDSF::EscreverRps(const TNFSe &nfse, QString &xml, QStringList &alertas)
{
    return EscreverComAcentos<TNFSeW_ISSDSF>(*this, nfse, xml, alertas,
                                             TabelaDoRps(Configuracoes().Geral().Versao == TVersaoNFSe::ve101));
}

// Reads an RPS or a note of the system into n and says in tipo which one it was. The fields common
// to both come from the table; number, verification code, dates and computed amounts follow for a
// note only. The order matters: the list sums use what the table has read, and the net value uses
// the sums, the withholdings and the ISS.
bool TVIVoNFSeProviderISSDSF::LerDocumento(const QString &xml, TNFSe &n, TtpXML &tipo, QString &xmlTratado,
                                           TImpressaoDaNota &)
{
    vx::dfe::TVIVoXmlDocument doc;
    const TVIVoXmlNode *raiz = &RaizDoDocumento(doc, xml);
    xmlTratado = xml;
    // A note of the system carries its own number; a word inside a text
    // decides nothing.
    const bool nota = raiz->Childrens().FindAnyNs(u"NumeroNota"_s) || raiz->Childrens().FindAnyNs(u"NumeroNFe"_s);
    tipo = nota ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
    // The table adds list entries to those present. Without clearing, reading a document into a
    // note that already has items would double them and their sums.
    n.Servico.Deducao.Clear();
    n.Servico.ItemServico.Clear();
    // Saved now because reading the table may set StatusRps, and the earlier value is needed
    // further down.
    const TStatusRPS statusAntes = n.StatusRps;
    // Read with CodigoServico in the table regardless of the configured version, so a document
    // that has the element is taken in full.
    LerCampos(*raiz, TabelaDoRps(true), n);
    NomearMunicipio(*this, n, n.Tomador.Endereco);
    // The configured marker becomes a carriage return and line feed, in the note's description and
    // in that of each item. This needs the texts the table has just read.
    const QString quebra = ConfigGeral().QuebradeLinha;
    n.OutrasInformacoes.replace(quebra, u"\r\n"_s);
    for (int i = 0; i < n.Servico.ItemServico.Count(); ++i)
        n.Servico.ItemServico.Items(i).Descricao.replace(quebra, u"\r\n"_s);
    TValores &v = n.Servico.Valores;
    // With deductions listed, their sum replaces the amount: 100.00 and 50.00 give 150.00. It
    // starts again from zero so that an earlier value is not counted too. Without a list, the
    // amount the note had stays.
    if (n.Servico.Deducao.Count() > 0) {
        v.ValorDeducoes = Decimal();
        for (int i = 0; i < n.Servico.Deducao.Count(); ++i)
            v.ValorDeducoes = v.ValorDeducoes + n.Servico.Deducao.Items(i).ValorDeduzir;
    }
    // Services follow the same rule from the items' totals. The table has no row for the total of
    // services, so this is where it comes from when a document is read.
    if (n.Servico.ItemServico.Count() > 0) {
        v.ValorServicos = Decimal();
        for (int i = 0; i < n.Servico.ItemServico.Count(); ++i)
            v.ValorServicos = v.ValorServicos + n.Servico.ItemServico.Items(i).ValorTotal;
    }
    // An RPS ends here: it has no number or verification code from the city, and its net and base
    // values are not computed.
    if (!nota)
        return true;
    // A note without its RPS's situation keeps the one it had; a cancelled
    // RPS is a cancelled note, which prints as such.
    const QString situacao = campos::texto(raiz, u"SituacaoRPS"_s);
    // The raw element is looked at again because StatusRps alone doesn't tell whether the document
    // named a situation.
    if (situacao.isEmpty())
        n.StatusRps = statusAntes;
    else if (n.StatusRps == TStatusRPS::srCancelado)
        n.SituacaoNfse = TStatusNFSe::snCancelado;
    // Two element names can carry the number, the same two that mark the document as a note above;
    // NumeroNota wins when both have a value.
    n.Numero = campos::texto(raiz, u"NumeroNota"_s);
    if (n.Numero.isEmpty())
        n.Numero = campos::texto(raiz, u"NumeroNFe"_s);
    n.NumeroLote = campos::texto(raiz, u"NumeroLote"_s);
    n.CodigoVerificacao = campos::texto(raiz, u"CodigoVerificacao"_s);
    if (n.CodigoVerificacao.isEmpty())
        n.CodigoVerificacao = campos::texto(raiz, u"CodigoVerificao"_s);
    // The processing date is taken as the issue date. If it is missing or cannot be read, the date
    // of the RPS stands in, so DataEmissao follows the RPS and is not left from before.
    const QDateTime processada = campos::dataHora(raiz, u"DataProcessamento"_s);
    n.DataEmissao = processada.isValid() ? processada : n.DataEmissaoRps;
    n.Competencia = n.DataEmissaoRps;
    // An address that was escaped twice still holds the entity after parsing, and its parameters
    // would not work until it becomes a plain ampersand.
    n.Link = campos::texto(raiz, u"URLNotaFiscal"_s).replace(u"&amp;"_s, u"&"_s);
    if (n.InfID.ID.isEmpty())
        n.InfID.ID = vx::TextFold::digitsOnly(n.IdentificacaoRps.Numero);
    // Has to be set before the net value, which subtracts it as one sum.
    v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
    // When an ISS amount is missing, it is worked out from the rate, which is a percentage: 5 on
    // services of 1000.00 gives 50.00, rounded to two places. The retained amount is filled only
    // if the note says the taker retains the tax. With a rate of zero nothing is computed.
    if ((v.ValorIssRetido == Decimal() || v.ValorIss == Decimal()) && v.Aliquota > Decimal()) {
        const Decimal iss = (v.Aliquota * v.ValorServicos / *Decimal::parse(u"100")).rounded(2);
        if (v.IssRetido == TnfseSituacaoTributaria::stRetencao)
            v.ValorIssRetido = iss;
        v.ValorIss = iss;
    }
    // Services of 1000.00 with PIS 6.50, COFINS 30.00 and retained ISS of 50.00 leave 1000.00 -
    // 86.50 = 913.50. ISS that is not retained does not lower this value, since the provider pays
    // it.
    v.ValorLiquidoNfse = v.ValorServicos - (v.RetencoesFederais + v.ValorDeducoes + v.DescontoCondicionado +
                                            v.DescontoIncondicionado + v.ValorIssRetido);
    // The tax base leaves out deductions and unconditional discounts; a conditional discount
    // lowers the net and the total below, but not the base.
    v.BaseCalculo = v.ValorServicos - (v.ValorDeducoes + v.DescontoIncondicionado);
    v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
    return true;
}

// ---------------------------------------------------------------- messages

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderISSDSF::CriarTransporte()
{
    // The function keeps a pointer to this provider, so the transport must not outlive it.
    return std::make_unique<TransporteISSDSF>(m_ssl, [this](const QString &m) { return MensagemNoEnvelope(m); });
}

// As a CDATA section the message reaches the service as the text of mensagemXml, and its own tags
// and entities need no escaping.
QString TVIVoNFSeProviderISSDSF::MensagemNoEnvelope(const QString &mensagem) const
{
    // A "]]>" inside the message would end the section early: it is split
    // across two sections, so the server reads the message unchanged.
    return u"<![CDATA["_s + QString(mensagem).replace(u"]]>"_s, u"]]]]><![CDATA[>"_s) + u"]]>"_s;
}

// Finds the reply's document in one of three forms. Without the return element the whole body is
// given back, which keeps a fault readable. If the element holds markup, its inner XML is the
// document; otherwise its text is. The XML declaration is removed from the last two, as it would
// not be allowed inside another document.
QString TVIVoNFSeProviderISSDSF::DocumentoDaResposta(const QString &corpo, const QString &retorno)
{
    vx::dfe::TVIVoXmlDocument doc;
    doc.LoadFromXml(corpo);
    const TVIVoXmlNode *r = ElementoEmQualquerNivel(doc.Root(), retorno);
    if (!r)
        return corpo.trimmed();
    if (TemElementos(*r))
        return RemoverDeclaracaoXml(r->InnerXml()).trimmed();
    // The document as text, unescaped once by the parser.
    return RemoverDeclaracaoXml(r->Content().trimmed()).trimmed();
}

// Gives the attributes for a request's root, each with a space in front so that the text can
// follow the tag name directly. The namespaces come from the city's definition, and a missing
// section simply adds no declaration.
QString TVIVoNFSeProviderISSDSF::AtributosDaRaiz(const QString &schema) const
{
    const TDocElement *lote = ConfigMsgDados.Mensagem(u"Recepcionar"_s);
    const TDocElement *rps = ConfigMsgDados.Mensagem(u"XmlRps"_s);
    const QString nsLote = lote ? lote->xmlns : QString(), nsRps = rps ? rps->xmlns : QString();
    QString a;
    if (!nsLote.isEmpty())
        a += ConfigMsgDados.Prefixo.isEmpty() ? u" xmlns=\""_s + nsLote + u'"'
                                              : u" xmlns:"_s + ConfigMsgDados.Prefixo + u"=\""_s + nsLote + u'"';
    // The type namespace is declared only if it differs from the batch's, so the same one is not
    // bound twice.
    if (!nsRps.isEmpty() && nsRps != nsLote)
        a += ConfigMsgDados.PrefixoTS.isEmpty() ? u" xmlns=\""_s + nsRps + u'"'
                                                : u" xmlns:"_s + ConfigMsgDados.PrefixoTS + u"=\""_s + nsRps + u'"';
    // The schema location is a pair: the namespace, a space, and the address of the schema file
    // named by the caller.
    return a + u" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:schemaLocation=\""_s + kNsLote + u' ' +
           kXsd + schema + u'"';
}

namespace {
// Prefixes the root's name under the same conditions under which AtributosDaRaiz declares the
// prefix: a batch namespace and a prefix, neither empty. ReqConsultaLote becomes
// ns1:ReqConsultaLote with the defaults. If the two tests differed, the root could carry a prefix
// that nobody declares.
QString raiz(const TVIVoNFSeXProvider &p, const QString &nome)
{
    const TDocElement *lote = p.ConfigMsgDados.Mensagem(u"Recepcionar"_s);
    return lote && !lote->xmlns.isEmpty() && !p.ConfigMsgDados.Prefixo.isEmpty() ? p.ConfigMsgDados.Prefixo + u':' + nome
                                                                                : nome;
}
// An empty value still writes the element, with nothing in it. Only the value is escaped.
QString campoXml(const QString &nome, const QString &valor) { return u'<' + nome + u'>' + EscaparValor(valor) + u"</"_s + nome + u'>'; }
} // namespace

// The short header shared by the query by RPS and the cancellation; sending a batch builds a
// longer one with dates and totals. The configured IBGE city code is converted to the code this
// system uses.
QString TVIVoNFSeProviderISSDSF::CabecalhoSimples(bool transacao) const
{
    // The cast is there because Configuracoes is not available on a const object; the settings are
    // only read.
    const auto &g = const_cast<TVIVoNFSeProviderISSDSF *>(this)->Configuracoes().Geral();
    QString c = u"<Cabecalho>"_s + campoXml(u"CodCidade"_s, CodIBGEToCodMun4(g.CodigoMunicipio())) +
                campoXml(u"CPFCNPJRemetente"_s, vx::TextFold::digitsOnly(g.Emitente.CNPJ));
    if (transacao)
        c += u"<transacao>false</transacao>"_s;
    return c + u"<Versao>1</Versao></Cabecalho>"_s;
}

// The first note speaks for the whole batch, and an empty collection gives false. ISSCampinas
// replaces this with the flag of the collection itself.
bool TVIVoNFSeProviderISSDSF::TransacaoDoLote() const
{
    const TNotasFiscais &notas = NotasOuFalha();
    return notas.Count() > 0 && notas.Items(0).NFSe().Transacao == TnfseSimNao::snSim;
}

// Builds the batch in three stages: check all notes, then sign and write each RPS, then compose
// the header from the totals gathered on the way. Each check ends the method before ArquivoEnvio
// is filled, so a refused batch leaves no message behind.
void TVIVoNFSeProviderISSDSF::PrepararEmitir(TNFSeEmiteResponse &r)
{
    TNotasFiscais &notas = NotasOuFalha();
    const int quantidade = notas.Count();
    ConferirQuantidadeDeRps(r, quantidade);
    if (!r.Erros.isEmpty())
        return;
    // Ten items and ten deductions are all a note of the layout holds, and a
    // text longer than its field does not go: cut, the city's note would say
    // something else.
    if (!ItensQueOLeiauteLeva(r, notas, MaximoDaLista) ||
        !ListaQueOLeiauteLeva(r, notas, MaximoDaLista, u"deduções"_s, [](const TNFSe &n) { return n.Servico.Deducao.Count(); }) ||
        !TextosQueOLeiauteLeva(r, notas, TabelaDoRps(Configuracoes().Geral().Versao == TVersaoNFSe::ve101)))
        return;
    QString lote;
    TotaisDoLoteDSF totais;
    for (int i = 0; i < quantidade; ++i) {
        TNotaFiscal &nota = notas.Items(i);
        TNFSe &n = nota.NFSe();
        // The note's own digest needs the certificate's key.
        if (!AssinarNaResposta(r, n.Assinatura, [&] {
                return m_ssl.CalcHash(ParaWindows1252(TextoDaAssinaturaNota(n)), true, true).trimmed();
            }))
            return;
        // Writes the RPS into nota.XmlRps, which is read a few lines below, so this call cannot
        // move after that.
        GerarRpsSemQuebras(nota);
        // The header totals the items.
        Decimal servicos, deducoes;
        for (int k = 0; k < n.Servico.ItemServico.Count(); ++k) {
            servicos = servicos + n.Servico.ItemServico.Items(k).ValorTotal;
            deducoes = deducoes + n.Servico.ItemServico.Items(k).ValorDeducoes;
        }
        // Collects the dates and sums that the header needs as dtInicio, dtFim and the two totals.
        // That is why the header, though it comes first in the message, is built after the loop.
        totais.Incluir(n.DataEmissao.date(), servicos, deducoes);
        // An XML declaration may stand only at the very start of a document, so each RPS loses its
        // own before joining the batch.
        lote += RemoverDeclaracaoXml(nota.XmlRps);
    }
    const auto &g = Configuracoes().Geral();
    const QString cabecalho =
        u"<Cabecalho>"_s + campoXml(u"CodCidade"_s, CodIBGEToCodMun4(g.CodigoMunicipio())) +
        campoXml(u"CPFCNPJRemetente"_s, vx::TextFold::digitsOnly(g.Emitente.CNPJ)) +
        campoXml(u"RazaoSocialRemetente"_s, vx::TextFold::foldAccents(g.Emitente.RazSocial.trimmed())) +
        campoXml(u"transacao"_s, TransacaoDoLote() ? u"true"_s : u"false"_s) +
        campoXml(u"dtInicio"_s, totais.Inicio()) + campoXml(u"dtFim"_s, totais.Fim()) +
        campoXml(u"QtdRPS"_s, QString::number(quantidade)) + campoXml(u"ValorTotalServicos"_s, totais.Servicos()) +
        campoXml(u"ValorTotalDeducoes"_s, totais.Deducoes()) + u"<Versao>1</Versao><MetodoEnvio>WS</MetodoEnvio></Cabecalho>"_s;
    // The tag is worked out once and used for opening and closing, so both carry the same prefix.
    const QString tag = raiz(*this, u"ReqEnvioLoteRPS"_s);
    r.ArquivoEnvio = u'<' + tag + AtributosDaRaiz(u"ReqEnvioLoteRPS.xsd"_s) + u'>' + cabecalho + u"<Lote Id=\"Lote_"_s +
                     EscaparValor(r.NumeroLote) + u"\">"_s + AjustarQuebraDeLinha(lote, QString()) + u"</Lote></"_s + tag +
                     u'>';
}

// The wanted element may be the root itself or sit directly under it, depending on how the reply
// was wrapped. Deeper levels are not the aim here, and null means that it was not found.
const TVIVoXmlNode *TVIVoNFSeProviderISSDSF::no(const TVIVoXmlNode &raiz, const QString &nome)
{
    return raiz.LocalName() == nome ? &raiz : raiz.Childrens().FindAnyNs(nome);
}

void TVIVoNFSeProviderISSDSF::lerResposta(TNFSeWebserviceResponse &r, const std::function<void(const TVIVoXmlNode &)> &ler)
{
    LerRespostaProprio(r, ler);
}

// The common path of most replies: find the operation's element, collect its errors, then let the
// caller read the data. A reply without the element raises an exception, so it cannot pass for an
// empty success.
void TVIVoNFSeProviderISSDSF::lerRetorno(TNFSeWebserviceResponse &r, const QString &retorno,
                                         const std::function<void(const TVIVoXmlNode *n)> &ler)
{
    lerResposta(r, [&](const TVIVoXmlNode &raiz) {
        const TVIVoXmlNode *n = no(raiz, retorno);
        if (!n)
            throw EVIVoNFSeException(u"a resposta não trouxe "_s + retorno + u'.');
        // Errors are recorded first, but they don't stop the reading: a reply may bring errors
        // together with a batch number or some notes, and both are kept.
        ProcessarMensagemErros(n, r, u"Erros"_s, u"Erro"_s);
        ler(n);
    });
}

// Takes errors and alerts from one element of the reply. The names passed by the caller are not
// used, as this layout has fixed ones. It looks only at the element it is given, so replies with
// errors in their Cabecalho need a second call for that one.
void TVIVoNFSeProviderISSDSF::ProcessarMensagemErros(const TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r, const QString &,
                                                     const QString &)
{
    if (!raiz)
        return;
    const TVIVoXmlNode *erros = raiz->Childrens().FindAnyNs(u"Erros"_s);
    // The entries may be grouped in a list or stand directly under the element; without the list
    // the element itself is searched.
    for (const TVIVoXmlNode *e : (erros ? erros : raiz)->Childrens().FindAllAnyNs(u"Erro"_s)) {
        const QString codigo = campos::texto(e, u"Codigo"_s);
        QString descricao = campos::texto(e, u"Descricao"_s);
        // An error the system writes as bare text is still an error.
        if (descricao.isEmpty())
            descricao = e->Content().trimmed();
        // If the error names an RPS, its number goes into the correction text, such as RPS 15,
        // which shows the user which note of the batch is meant.
        const TVIVoXmlNode *chave = e->Childrens().FindAnyNs(u"ChaveRPS"_s);
        const QString correcao = chave ? u"RPS "_s + campos::texto(chave, u"NumeroRPS"_s) : QString();
        // An entry with neither code nor text says nothing and would only mark the reply as
        // failed, so it is left out.
        if (!codigo.isEmpty() || !descricao.isEmpty())
            r.Erro(codigo, descricao, correcao);
    }
    const TVIVoXmlNode *alertas = raiz->Childrens().FindAnyNs(u"Alertas"_s);
    // Alerts are searched in the same two places but go to their own list, so they don't count as
    // errors.
    for (const TVIVoXmlNode *a : (alertas ? alertas : raiz)->Childrens().FindAllAnyNs(u"Alerta"_s)) {
        const QString codigo = campos::texto(a, u"Codigo"_s);
        const QString descricao = campos::texto(a, u"Descricao"_s);
        // Here the bare text is used only when a code is present; an alert without code and
        // description is skipped.
        if (!codigo.isEmpty() || !descricao.isEmpty())
            r.Alertas.append({codigo, descricao.isEmpty() ? a->Content().trimmed() : descricao, {}});
    }
}

// Takes the batch number and the keys of a note from the reply to a send.
void TVIVoNFSeProviderISSDSF::TratarRetornoEmitir(TNFSeEmiteResponse &r)
{
    lerRetorno(r, u"RetornoEnvioLoteRPS"_s, [&](const TVIVoXmlNode *n) {
        if (const TVIVoXmlNode *c = n->Childrens().FindAnyNs(u"Cabecalho"_s)) {
            // The system's own batch number is kept as the protocol, and PrepararConsultaLoteRps
            // later prefers it to the number chosen by the caller.
            r.Protocolo = campos::texto(c, u"NumeroLote"_s);
            ProcessarMensagemErros(c, r, u"Erros"_s, u"Erro"_s);
        }
        const TVIVoXmlNode *chaves = n->Childrens().FindAnyNs(u"ChavesNFSeRPS"_s);
        // Only the first key pair fills the single fields of the response. A batch of several
        // notes gets its full list from the batch query. Without keys, these fields stay as they
        // were.
        if (const TVIVoXmlNode *c = chaves ? chaves->Childrens().FindAnyNs(u"ChaveNFSeRPS"_s) : nullptr) {
            const TVIVoXmlNode *rps = c->Childrens().FindAnyNs(u"ChaveRPS"_s);
            r.SerieRps = campos::texto(rps, u"SerieRPS"_s);
            r.NumeroRps = campos::texto(rps, u"NumeroRPS"_s);
            const TVIVoXmlNode *nfe = c->Childrens().FindAnyNs(u"ChaveNFe"_s);
            r.NumeroNota = campos::texto(nfe, u"NumeroNFe"_s);
            // The send's own field and the one every response shares.
            r.CodigoVerificacao = campos::texto(nfe, u"CodigoVerificacao"_s);
            // The derived response declares a field of the same name, which hides the shared one.
            // Assigning only one would leave the other empty for code that sees the base type.
            static_cast<TNFSeWebserviceResponse &>(r).CodigoVerificacao = r.CodigoVerificacao;
        }
    });
}

void TVIVoNFSeProviderISSDSF::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r)
{
    // The caller's number is required even if a protocol is at hand.
    if (r.NumeroLote.isEmpty()) {
        r.Erro(u"X111"_s, u"Número do Lote não informado."_s);
        return;
    }
    // The system's number of the batch, which its send reply gave; a caller
    // that kept only its own number asks by that one.
    const QString numero = r.Protocolo.isEmpty() ? r.NumeroLote : r.Protocolo;
    const auto &g = Configuracoes().Geral();
    const QString tag = raiz(*this, u"ReqConsultaLote"_s);
    r.ArquivoEnvio = u'<' + tag + AtributosDaRaiz(u"ReqConsultaLote.xsd"_s) + u"><Cabecalho>"_s +
                     campoXml(u"CodCidade"_s, CodIBGEToCodMun4(g.CodigoMunicipio())) +
                     campoXml(u"CPFCNPJRemetente"_s, vx::TextFold::digitsOnly(g.Emitente.CNPJ)) + u"<Versao>1</Versao>"_s +
                     campoXml(u"NumeroLote"_s, numero) + u"</Cabecalho></"_s + tag + u'>';
}

void TVIVoNFSeProviderISSDSF::TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r)
{
    // Reads through lerResposta and not lerRetorno, because a reply without its element is
    // reported here as X203 and raises nothing.
    lerResposta(r, [&](const TVIVoXmlNode &raiz) {
        const TVIVoXmlNode *n = no(raiz, u"RetornoConsultaLote"_s);
        if (!n) {
            r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
            return;
        }
        ProcessarMensagemErros(n, r, u"Erros"_s, u"Erro"_s);
        if (const TVIVoXmlNode *c = n->Childrens().FindAnyNs(u"Cabecalho"_s)) {
            // The header may have errors of its own beside those of the element above it.
            ProcessarMensagemErros(c, r, u"Erros"_s, u"Erro"_s);
            r.Protocolo = campos::texto(c, u"NumeroLote"_s);
            r.Data = campos::dataHora(c, u"DataEnvioLote"_s);
        }
        if (const TVIVoXmlNode *lista = n->Childrens().FindAnyNs(u"ListaNFSe"_s)) {
            const auto itens = lista->Childrens().FindAllAnyNs(u"ConsultaNFSe"_s);
            // A list without notes is an error, while a reply with no list at all adds none here;
            // in that case the errors already collected tell what happened.
            if (itens.empty()) {
                r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
                return;
            }
            for (const TVIVoXmlNode *i : itens) {
                TNFSeResumoCollectionItem s;
                s.NumeroNota = campos::texto(i, u"NumeroNFe"_s);
                s.CodigoVerificacao = campos::texto(i, u"CodigoVerificacao"_s);
                s.NumeroRps = campos::texto(i, u"NumeroRPS"_s);
                s.SerieRps = campos::texto(i, u"SerieRPS"_s);
                s.Link = campos::texto(i, u"URLNotaFiscal"_s).replace(u"&amp;"_s, u"&"_s);
                // Each note keeps its own summary, in the order of the reply. The single fields
                // below are overwritten on each turn, so after the loop they describe the last
                // note.
                r.Resumos.append(s);
                r.NumeroNota = s.NumeroNota;
                r.CodigoVerificacao = s.CodigoVerificacao;
                // As in the send reply, the shared field needs its own assignment.
                static_cast<TNFSeWebserviceResponse &>(r).CodigoVerificacao = s.CodigoVerificacao;
                r.NumeroRps = s.NumeroRps;
                r.SerieRps = s.SerieRps;
            }
        }
    });
}

void TVIVoNFSeProviderISSDSF::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    // Without the RPS's data there is nothing to ask for, and ArquivoEnvio is not filled.
    if (!RpsInformado(r))
        return;
    const auto &e = Configuracoes().Geral().Emitente;
    const QString tag = raiz(*this, u"ReqConsultaNFSeRPS"_s);
    r.ArquivoEnvio = u'<' + tag + AtributosDaRaiz(u"ReqConsultaNFSeRPS.xsd"_s) + u'>' + CabecalhoSimples(true) +
                     u"<Lote Id=\"Lote_Consulta\"><RPSConsulta><RPS>"_s +
                     campoXml(u"InscricaoMunicipalPrestador"_s, vx::TextFold::digitsOnly(e.InscMun)) + campoXml(u"NumeroRPS"_s, r.NumeroRps) +
                     campoXml(u"SeriePrestacao"_s, r.SerieRps) + u"</RPS></RPSConsulta></Lote></"_s + tag + u'>';
}

// Matches each returned note to one in the collection, then loads and saves its XML. With
// rpsPrimeiro the RPS number is tried first and the note's number second; without it, the other
// way round. With comAlternativas the numbers may also stand directly in the note and not only in
// its keys.
void TVIVoNFSeProviderISSDSF::lerNotas(TNFSeWebserviceResponse &r, const TVIVoXmlNode &n, const QString &lista,
                                       bool rpsPrimeiro, bool comAlternativas)
{
    const TVIVoXmlNode *l = n.Childrens().Find(lista);
    if (!l)
        return;
    const auto notas = l->Childrens().FindAllAnyNs(u"Nota"_s);
    // A list that is there but empty is reported; a missing list ends the method quietly, since
    // lerRetorno has already collected the errors.
    if (notas.empty()) {
        r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
        return;
    }
    for (const TVIVoXmlNode *e : notas) {
        QString rps = campos::texto(campos::filho(e, u"ChaveRPS"_s), u"NumeroRPS"_s);
        QString nfse = campos::texto(campos::filho(e, u"ChaveNFe"_s), u"NumeroNFe"_s);
        if (comAlternativas && rps.isEmpty())
            rps = campos::texto(e, u"NumeroRPS"_s);
        if (comAlternativas && nfse.isEmpty())
            nfse = campos::texto(e, u"NumeroNota"_s);
        // A note that cannot be identified is reported and skipped, and the others in the reply
        // are still read.
        if (rps.isEmpty() && nfse.isEmpty()) {
            r.Erro(u"X203"_s, u"A nota retornada não traz o número do RPS nem o da NFSe."_s);
            continue;
        }
        TNotasFiscais &todas = NotasOuFalha();
        TNotaFiscal *alvo = nullptr;
        // The RPS number is the one a freshly sent note already has, while its NFSe number may
        // only arrive with this reply. That makes the RPS the better first key for these queries.
        if (rpsPrimeiro)
            alvo = rps.isEmpty() ? nullptr : todas.FindByRps(rps);
        if (!alvo && !nfse.isEmpty())
            alvo = todas.FindByNFSe(nfse);
        // With the note's number tried first, the RPS is the second chance. If nothing matches,
        // alvo stays null and goes on as such to the loading.
        if (!alvo && !rpsPrimeiro && !rps.isEmpty())
            alvo = todas.FindByRps(rps);
        TNotaFiscal &nota = CarregarXmlNfse(alvo, e->OuterXml());
        SalvarXmlNfse(nota);
    }
}

void TVIVoNFSeProviderISSDSF::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    lerRetorno(r, u"RetornoConsultaNFSeRPS"_s, [&](const TVIVoXmlNode *n) {
        // Looks in NotasConsultadas, by RPS first, and accepts the numbers outside the keys.
        lerNotas(r, *n, u"NotasConsultadas"_s, true, true);
    });
}

void TVIVoNFSeProviderISSDSF::PrepararConsultaNFSeporNumero(TNFSeConsultaNFSeResponse &r)
{
    const TInfConsultaNFSe &i = r.InfConsultaNFSe;
    // The query goes by issue period, so both dates are needed. They are checked one after the
    // other: with neither given, only X115 is reported.
    if (!i.DataInicial.isValid())
        r.Erro(u"X115"_s, u"Data Inicial não informada."_s);
    else if (!i.DataFinal.isValid())
        r.Erro(u"X116"_s, u"Data Final não informada."_s);
    if (!r.Erros.isEmpty())
        return;
    r.Metodo = TMetodo::tmConsultarNFSe;
    const auto &g = Configuracoes().Geral();
    const QString tag = raiz(*this, u"ReqConsultaNotas"_s);
    // Dates go as year, month and day, such as 2024-03-09, without a time.
    r.ArquivoEnvio = u'<' + tag + AtributosDaRaiz(u"ReqConsultaNotas.xsd"_s) + u"><Cabecalho Id=\"Consulta_Notas\">"_s +
                     campoXml(u"CodCidade"_s, CodIBGEToCodMun4(g.CodigoMunicipio())) +
                     campoXml(u"CPFCNPJRemetente"_s, vx::TextFold::digitsOnly(g.Emitente.CNPJ)) +
                     campoXml(u"InscricaoMunicipalPrestador"_s, vx::TextFold::digitsOnly(g.Emitente.InscMun)) +
                     campoXml(u"dtInicio"_s, i.DataInicial.toString(u"yyyy-MM-dd"_s)) +
                     campoXml(u"dtFim"_s, i.DataFinal.toString(u"yyyy-MM-dd"_s)) + u"<Versao>1</Versao></Cabecalho></"_s + tag +
                     u'>';
}

void TVIVoNFSeProviderISSDSF::TratarRetornoConsultaNFSeporNumero(TNFSeConsultaNFSeResponse &r)
{
    lerRetorno(r, u"RetornoConsultaNotas"_s, [&](const TVIVoXmlNode *n) {
        // This reply names its list Notas, and the numbers are taken only from the ChaveRPS and
        // ChaveNFe keys.
        lerNotas(r, *n, u"Notas"_s, true, false);
    });
}

void TVIVoNFSeProviderISSDSF::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    // The check puts what it finds into r.Erros, so the list has to be read right after it and
    // before anything is built. The message needs the note's number, its verification code and a
    // reason.
    ConferirCancelamentoComVerificacao(r);
    if (!r.Erros.isEmpty())
        return;
    const TInfCancelamento &c = r.InfCancelamento;
    const auto &e = Configuracoes().Geral().Emitente;
    const QString tag = raiz(*this, u"ReqCancelamentoNFSe"_s);
    // A cancellation request holds a single note; its header is the short one, with transacao set
    // to false.
    r.ArquivoEnvio = u'<' + tag + AtributosDaRaiz(u"ReqCancelamentoNFSe.xsd"_s) + u'>' + CabecalhoSimples(true) +
                     u"<Lote Id=\"Lote_Cancelamento\"><Nota>"_s +
                     campoXml(u"InscricaoMunicipalPrestador"_s, vx::TextFold::digitsOnly(e.InscMun)) + campoXml(u"NumeroNota"_s, c.NumeroNFSe) +
                     campoXml(u"CodigoVerificacao"_s, c.CodVerificacao) + campoXml(u"MotivoCancelamento"_s, c.MotCancelamento) +
                     u"</Nota></Lote></"_s + tag + u'>';
}

void TVIVoNFSeProviderISSDSF::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    lerRetorno(r, u"RetornoCancelamentoNFSe"_s, [&](const TVIVoXmlNode *n) {
        // The errors of the element were collected by lerRetorno; those of its header are fetched
        // here.
        if (const TVIVoXmlNode *c = n->Childrens().FindAnyNs(u"Cabecalho"_s))
            ProcessarMensagemErros(c, r, u"Erros"_s, u"Erro"_s);
        const TVIVoXmlNode *l = n->Childrens().Find(u"NotasCanceladas"_s);
        if (!l)
            return;
        const auto notas = l->Childrens().FindAllAnyNs(u"Nota"_s);
        if (notas.empty()) {
            r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
            return;
        }
        for (const TVIVoXmlNode *e : notas) {
            TNotasFiscais &todas = NotasOuFalha();
            TNotaFiscal *alvo = nullptr;
            // The choice depends on which element is present, not on whether a match is found: if
            // NumeroNota is there and unknown to the collection, the RPS number is not tried.
            if (e->Childrens().FindAnyNs(u"NumeroNota"_s))
                alvo = todas.FindByNFSe(campos::texto(e, u"NumeroNota"_s));
            else if (e->Childrens().FindAnyNs(u"NumeroRPS"_s))
                alvo = todas.FindByRps(campos::texto(e, u"NumeroRPS"_s));
            else {
                // With neither number the note cannot be tied to one of the collection; it is
                // reported and the loop goes on with the next.
                r.Erro(u"X203"_s, u"A nota cancelada não traz o número da NFSe nem o do RPS."_s);
                continue;
            }
            TNotaFiscal &nota = CarregarXmlNfse(alvo, e->OuterXml());
            SalvarXmlNfse(nota);
        }
    });
}

void TVIVoNFSeProviderISSDSF::PrepararConsultarSeqRps(TNFSeConsultarSeqRpsResponse &r)
{
    const auto &g = Configuracoes().Geral();
    // Both values identify the issuer in the request. The first one missing is reported and ends
    // the preparation.
    if (g.Emitente.InscMun.isEmpty())
        r.Erro(u"X129"_s, u"Emitente.InscMun não informada."_s);
    else if (g.Emitente.CNPJ.isEmpty())
        r.Erro(u"X130"_s, u"Emitente.CNPJ não informado."_s);
    if (!r.Erros.isEmpty())
        return;
    const QString tag = raiz(*this, u"ConsultaSeqRps"_s);
    r.ArquivoEnvio = u'<' + tag + AtributosDaRaiz(u"ConsultaSeqRps.xsd"_s) + u"><Cabecalho>"_s +
                     campoXml(u"CodCid"_s, CodIBGEToCodMun4(g.CodigoMunicipio())) +
                     campoXml(u"IMPrestador"_s, g.Emitente.InscMun) +
                     campoXml(u"CPFCNPJRemetente"_s, vx::TextFold::digitsOnly(g.Emitente.CNPJ)) + u"<Versao>1</Versao></Cabecalho></"_s + tag +
                     u'>';
}

void TVIVoNFSeProviderISSDSF::TratarRetornoConsultarSeqRps(TNFSeConsultarSeqRpsResponse &r)
{
    lerRetorno(r, u"RetornoConsultaSeqRps"_s, [&](const TVIVoXmlNode *n) {
        if (const TVIVoXmlNode *c = n->Childrens().FindAnyNs(u"Cabecalho"_s)) {
            ProcessarMensagemErros(c, r, u"Erros"_s, u"Erro"_s);
            // The city and issuer come back as the system states them, along with the number of
            // the last RPS it knows. Without a Cabecalho these fields are not touched.
            r.CodCid = campos::texto(c, u"CodCid"_s);
            r.IMPrestador = campos::texto(c, u"IMPrestador"_s);
            r.CPFCNPJRemetente = campos::texto(c, u"CPFCNPJRemetente"_s);
            r.NroUltimoRps = campos::inteiro(c, u"NroUltimoRps"_s);
        }
    });
}

} // namespace vx::nfse
