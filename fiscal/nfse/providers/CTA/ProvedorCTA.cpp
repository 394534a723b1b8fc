/*
 * Speaks the CTA 2.00 layout: writes the RPS, builds batches and cancellations carrying a key
 * hashed for the request, and reads the replies. One table, TabelaDoRps, drives the writer, the
 * RPS reader and the text check before a send. A request is first prepared, which fills
 * r.ArquivoEnvio and m_arquivo, then goes out through CriarTransporte, which needs that file name.
 * The reply is parsed by carregar, searched for messages by ProcessarMensagemErros, and its notes
 * are summarised and attached to the loaded ones. The key and the DataEmissao of a request must
 * share one timestamp, as the key is computed over it.
 */
#include "fiscal/nfse/providers/CTA/ProvedorCTA.h"

#include "fiscal/nfse/core/DefinicoesEmbutidas.h"
#include "core/util/TextFold.h"
#include "fiscal/dfe/TextoXml.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/EscritorNFSe.h"
#include "fiscal/nfse/core/FormasDoFio.h"
#include "fiscal/nfse/core/LeitorNFSe.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/providers/comum/CompletarNotaDevolvida.h"
#include "fiscal/nfse/providers/comum/ConferenciaDoPedido.h"
#include "fiscal/nfse/providers/comum/EscritorDeUmaTabela.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"
#include "fiscal/nfse/providers/comum/TextoDoEscritor.h"

#include <QCryptographicHash>
#include <QRegularExpression>

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoTipoCampo;
using vx::dfe::TVIVoXmlNode;

namespace vx::nfse {

namespace {

// Follows the names down one child level at a time, whatever the namespace, and gives null at the
// first one missing, so a caller tests once for the whole path.
const TVIVoXmlNode *caminho(const TVIVoXmlNode &pai, std::initializer_list<const char16_t *> nomes)
{
    const TVIVoXmlNode *n = &pai;
    for (const char16_t *nome : nomes)
        if (!(n = n->Childrens().FindAnyNs(QString::fromUtf16(nome))))
            return nullptr;
    return n;
}

// The item of group `i` (0 to 4), or none.
const TItemServicoCollectionItem *item(const TNFSe &n, int i)
{
    return i < n.Servico.ItemServico.Count() ? &n.Servico.ItemServico.Items(i) : nullptr;
}
// Adds empty items until index i exists: on a note without items, i = 2 creates three. Fields can
// thus be stored whatever order the groups come in; LerDocumento drops the empty tail afterwards.
TItemServicoCollectionItem &itemLido(TNFSe &n, int i)
{
    while (n.Servico.ItemServico.Count() <= i)
        n.Servico.ItemServico.New();
    return n.Servico.ItemServico.Items(i);
}

Decimal totalDoItem(const TItemServicoCollectionItem &i) { return i.Quantidade * i.ValorUnitario; }

// Stops at the same limit as the item groups, so the total matches what is written: with seven
// items, only the first five are added.
Decimal totalDosServicos(const TNFSe &n)
{
    Decimal t;
    for (int i = 0; i < std::min<int>(n.Servico.ItemServico.Count(), TVIVoNFSeProviderCTA200::MaximoDeServicos); ++i)
        t += totalDoItem(n.Servico.ItemServico.Items(i));
    return t;
}

// Builds a mandatory text field from a pair of functions. They are captured by value because the
// table is used after this call has returned. An empty gravar makes a field that is written but
// ignored on reading.
CampoDoLeiaute texto(const QString &elemento, int min, int max, std::function<QString(const TNFSe &)> valor,
                     std::function<void(TNFSe &, const QString &)> gravar, const QString &descricao = {})
{
    CampoDoLeiaute c = ValorDe(
        elemento, TVIVoTipoCampo::tcStr, min, max, 1, [valor](const TNFSe &n, int) { return QVariant(valor(n)); },
        [gravar](TNFSe &n, int, const QVariant &v) {
            if (gravar)
                gravar(n, v.toString());
        });
    c.descricao = descricao;
    return c;
}

// A two-decimal amount bound to a member of TValores, used for both writing and reading, so one
// line in the table covers both directions.
CampoDoLeiaute dec2(const QString &elemento, int max, Decimal TValores::*campo, const QString &descricao = {})
{
    CampoDoLeiaute c = ValorDe(
        elemento, TVIVoTipoCampo::tcDe2, 1, max, 1,
        [campo](const TNFSe &n, int) { return QVariant::fromValue(n.Servico.Valores.*campo); },
        [campo](TNFSe &n, int, const QVariant &v) { n.Servico.Valores.*campo = DecimalLido(v); });
    c.descricao = descricao;
    return c;
}

// The item groups Servico1 to Servico5; a group without an item writes an
// empty description and zeros.
CampoDoLeiaute servico(int i)
{
    // Makes the group's amount fields. A missing item yields zero instead of being dereferenced,
    // which is what lets a note with two items still write Servico3 to Servico5.
    auto decimal = [i](const QString &e, std::function<Decimal(const TItemServicoCollectionItem &)> valor,
                       std::function<void(TItemServicoCollectionItem &, const Decimal &)> gravar) {
        return ValorDe(
            e, TVIVoTipoCampo::tcDe2, 1, 15, 1,
            [i, valor](const TNFSe &n, int) { return QVariant::fromValue(item(n, i) ? valor(*item(n, i)) : Decimal()); },
            [i, gravar](TNFSe &n, int, const QVariant &v) {
                if (gravar)
                    gravar(itemLido(n, i), DecimalLido(v));
            });
    };
    // Index 0 is written as Servico1. The writing functions only look the item up, while the
    // reading ones go through itemLido and so create it.
    return Grupo(
        u"Servico"_s + QString::number(i + 1),
        {ValorDe(
             u"QuantidadeDoItem"_s, TVIVoTipoCampo::tcInt, 1, 10, 1,
             [i](const TNFSe &n, int) {
                 // Whole quantities only reach here: the send refuses a fraction.
                 return QVariant(item(n, i) ? item(n, i)->Quantidade.rounded(0).toString(0).toLongLong() : 0LL);
             },
             [i](TNFSe &n, int, const QVariant &v) {
                 itemLido(n, i).Quantidade = Decimal::fromInt(v.toLongLong());
             }),
         ValorDe(
             u"DescritivoDoItem"_s, TVIVoTipoCampo::tcStr, 1, 60, 1,
             [i](const TNFSe &n, int) { return QVariant(item(n, i) ? item(n, i)->Descricao : QString()); },
             [i](TNFSe &n, int, const QVariant &v) { itemLido(n, i).Descricao = v.toString(); }),
         decimal(u"ValorUnitarioDoItem"_s, [](const auto &t) { return t.ValorUnitario; },
                 [](auto &t, const Decimal &v) { t.ValorUnitario = v; }),
         decimal(u"ValorTotalDoItem"_s, totalDoItem, [](auto &t, const Decimal &v) { t.ValorTotal = v; })});
}

// Writes the RPS from the provider's table and adds alerts for what the layout cannot carry. The
// alerts do not stop the document; refusing a send is PrepararEmitir's work.
class TNFSeW_CTA200 : public TNFSeWDeUmaTabela
{
public:
    TNFSeW_CTA200(TVIVoNFSeProviderCTA200 &p, TNFSe &n) : TNFSeWDeUmaTabela(p, n), m_p(p) {}
    bool GerarXml() override
    {
        Configuracao();
        return GerarDaTabela(u"Rps"_s, {}, m_p.TabelaDoRps(), NFSe, [&](vx::dfe::TVIVoXmlNode &) {
            // The send refuses a note with more items; a document written
            // for another use still says it does not carry them all.
            AlertarSeExcede(NFSe.Servico.ItemServico.Count(), TVIVoNFSeProviderCTA200::MaximoDeServicos, u"#1"_s,
                            u"Servico"_s);
            // Looks only at the items that have a group: with seven items, a fraction in the sixth
            // raises no alert here, since it is not written.
            for (int i = 0; i < std::min<int>(NFSe.Servico.ItemServico.Count(), TVIVoNFSeProviderCTA200::MaximoDeServicos); ++i)
                if (!QuantidadeInteira(NFSe.Servico.ItemServico.Items(i).Quantidade))
                    AdicionarAlerta(u"#1"_s, u"QuantidadeDoItem"_s, {},
                                    u"Quantidade com fração: o sistema só aceita quantidades inteiras"_s);
        });
    }

private:
    // Kept with its own type because TabelaDoRps is reached through it. As a reference, it
    // requires the provider to outlive the writer.
    TVIVoNFSeProviderCTA200 &m_p;
};

} // namespace

TVIVoNFSeProviderCTA200::TVIVoNFSeProviderCTA200(TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &ssl, const vx::IniFile &d)
    : TProvedorProprioComChave(c, ssl, d, DefinicaoPadrao(), TmodoEnvio::meLoteAssincrono)
{
    // Set in the body, after the base constructor, so these values stand over what it set.
    // VersaoAtrib goes into the batch's root; VersaoDados, under the name in AtribVerLote, into
    // the cancellation's.
    ConfigWebServices.VersaoDados = u"2.00"_s;
    ConfigWebServices.VersaoAtrib = u"2.00"_s;
    ConfigWebServices.AtribVerLote = u"versao"_s;
}

QString TVIVoNFSeProviderCTA200::DefinicaoPadrao()
{
    return DefinicoesEmbutidas::Texto(QStringLiteral("TVIVoNFSeProviderCTA200"));
}

void TVIVoNFSeProviderCTA200::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderCTA200>(u"TVIVoNFSeProviderCTA200"_s);
}

// Whole seconds and no time zone, as in 2024-03-05T14:07:09. The same text goes into the key and
// the message, so a change of format here affects both.
QString TVIVoNFSeProviderCTA200::Carimbo(const QDateTime &m) { return m.toString(u"yyyy-MM-ddTHH:mm:ss"_s); }

// The three texts are joined without separators and hashed as Windows-1252 bytes. Base64 is
// applied to the hexadecimal text and not to the raw digest: 32 bytes give 64 hex digits and then
// 88 characters.
QString TVIVoNFSeProviderCTA200::ChaveDoEnvio(const QString &cnpj, const QString &chave, const QString &carimbo)
{
    const QByteArray hex = QCryptographicHash::hash(ParaWindows1252(cnpj + chave + carimbo), QCryptographicHash::Sha256).toHex();
    return QString::fromLatin1(hex.toBase64());
}

// Differs from the send's key in two ways: SHA-1 instead of SHA-256, and Base64 straight over the
// digest, so 20 bytes give 28 characters.
QString TVIVoNFSeProviderCTA200::ChaveDoCancelamento(const QString &cnpj, const QString &chave, const QString &carimbo)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(ParaWindows1252(cnpj + chave + carimbo), QCryptographicHash::Sha1).toBase64());
}

// Drops whatever is not a letter without accent, digit, underscore or dot, so a number with
// slashes cannot form a path: "12/3-A" with "env-lot" gives "123A-env-lot.xml".
QString TVIVoNFSeProviderCTA200::NomeDoArquivo(const QString &prefixo, const QString &sufixo)
{
    static const QRegularExpression fora(u"[^A-Za-z0-9_.]"_s);
    QString p = prefixo;
    p.remove(fora);
    return p + u'-' + sufixo + u".xml"_s;
}

QString TVIVoNFSeProviderCTA200::carimbo() const { return Carimbo(Agora()); }

// Production is "2"; any other environment is sent as "1".
QString TVIVoNFSeProviderCTA200::producao()
{
    return Configuracoes().WebServices().Ambiente == vx::dfe::TVIVoTipoAmbiente::taProducao ? u"2"_s : u"1"_s;
}

// Several kinds share one code, so the way back is not exact: ttTribforaMunImune is written as
// "2", and "2" is read as ttTribnoMunIsento. A kind without a code gives an empty text.
QString TVIVoNFSeProviderCTA200::TipoTributacaoRPSToStr(TTipoTributacaoRPS t) const
{
    using T = TTipoTributacaoRPS;
    switch (t) {
    case T::ttTribnoMun: return u"0"_s;
    case T::ttTribforaMun: return u"1"_s;
    case T::ttTribnoMunIsento:
    case T::ttTribforaMunIsento:
    case T::ttTribnoMunImune:
    case T::ttTribforaMunImune: return u"2"_s;
    case T::ttTribnoMunSuspensa:
    case T::ttTribforaMunSuspensa: return u"3"_s;
    case T::ttSimplesNacional: return u"4"_s;
    case T::ttRetidonoMun: return u"5"_s;
    default: return {};
    }
}

TTipoTributacaoRPS TVIVoNFSeProviderCTA200::StrToTipoTributacaoRPS(bool &ok, QStringView s) const
{
    using T = TTipoTributacaoRPS;
    static const TabelaDeCodigos t{{},
                                   {{u"0"_s, int(T::ttTribnoMun)},
                                    {u"1"_s, int(T::ttTribforaMun)},
                                    {u"2"_s, int(T::ttTribnoMunIsento)},
                                    {u"3"_s, int(T::ttTribnoMunSuspensa)},
                                    {u"4"_s, int(T::ttSimplesNacional)},
                                    {u"5"_s, int(T::ttRetidonoMun)}}};
    return T(t.Valor(s, &ok));
}

// The rows stand in the order in which the document's elements are written, so moving one changes
// the XML. Some rows keep a pointer to this provider for its code conversions, and the table must
// not be used after the provider is gone.
TabelaDeCampos TVIVoNFSeProviderCTA200::TabelaDoRps() const
{
    using V = TValores;
    const TVIVoNFSeProviderCTA200 *p = this;
    auto t = [](const QString &e, int min, int max, QString TNFSe::*campo, const QString &d = {}) {
        CampoDoLeiaute c = Texto(e, min, max, 1, campo);
        c.descricao = d;
        return c;
    };
    auto tomador = [](const QString &e, int min, int max, QString TIdentificacao::*campo, const QString &d) {
        return texto(e, min, max, [campo](const TNFSe &n) { return n.Tomador.IdentificacaoTomador.*campo; },
                     [campo](TNFSe &n, const QString &v) { n.Tomador.IdentificacaoTomador.*campo = v; }, d);
    };
    // soDigitos acts on writing only: a CEP "88010-000" goes out as "88010000", while a text read
    // is stored as it came.
    auto endereco = [](const QString &e, int min, int max, QString TEndereco::*campo, const QString &d, bool soDigitos = false) {
        return texto(e, min, max, [campo, soDigitos](const TNFSe &n) {
                         return soDigitos ? vx::TextFold::digitsOnly(n.Tomador.Endereco.*campo) : n.Tomador.Endereco.*campo;
                     },
                     [campo](TNFSe &n, const QString &v) { n.Tomador.Endereco.*campo = v; }, d);
    };
    CampoDoLeiaute numero = texto(u"Numero"_s, 1, 15, [](const TNFSe &n) { return vx::TextFold::digitsOnly(n.IdentificacaoRps.Numero); },
                                  [](TNFSe &n, const QString &v) { n.IdentificacaoRps.Numero = v; }, u"Numero do RPS"_s);
    CampoDoLeiaute emissao = ValorDe(
        u"DataDeEmissao"_s, TVIVoTipoCampo::tcDatHor, 19, 19, 1, [](const TNFSe &n, int) { return QVariant(n.DataEmissaoRps); },
        [](TNFSe &n, int, const QVariant &v) { n.DataEmissaoRps = v.toDateTime(); });
    emissao.descricao = u"Data e Hora de Emissão"_s;
    CampoDoLeiaute razao = texto(u"RazaoSocial"_s, 1, 115, [](const TNFSe &n) { return n.Tomador.RazaoSocial; },
                                 [](TNFSe &n, const QString &v) { n.Tomador.RazaoSocial = v; }, u"Razão social ou Nome"_s);
    // Lowered from the 1 that texto sets, so the taker's name is not mandatory.
    razao.ocorrencia = 0;
    TabelaDeCampos identificacao{
        numero,
        emissao,
        texto(u"Competencia"_s, 19, 19, [](const TNFSe &n) { return n.Competencia.toString(u"MM-yyyy"_s); },
              [](TNFSe &n, const QString &v) {
                  // "03-2024" is completed to "01-03-2024" and stored as 1 March 2024 at midnight.
                  // A text that is no valid month leaves the note's value alone.
                  const QDate d = QDate::fromString(u"01-"_s + v, u"dd-MM-yyyy"_s);
                  if (d.isValid())
                      n.Competencia = QDateTime(d, QTime(0, 0));
              }, u"Competência"_s),
        t(u"LocalDaPrestacao"_s, 7, 7, nullptr),
        ValorDe(
            u"LocalDoRecolhimento"_s, TVIVoTipoCampo::tcInt, 7, 7, 1,
            [](const TNFSe &n, int) { return QVariant(n.Servico.MunicipioIncidencia); },
            [](TNFSe &n, int, const QVariant &v) { n.Servico.MunicipioIncidencia = v.toInt(); }),
        texto(u"CodigoDaObra"_s, 6, 6, [](const TNFSe &n) { return n.ConstrucaoCivil.CodigoObra; },
              [](TNFSe &n, const QString &v) { n.ConstrucaoCivil.CodigoObra = v; }, u"Código da Obra"_s),
        texto(u"TipoDeTributacao"_s, 1, 1, [p](const TNFSe &n) { return p->TipoTributacaoRPSToStr(n.TipoTributacaoRPS); },
              [p](TNFSe &n, const QString &v) {
                  bool ok = false;
                  n.TipoTributacaoRPS = p->StrToTipoTributacaoRPS(ok, v);
              }),
    };
    // Replaces the placeholder row above, which has no member to read from. Index 3 counts Numero,
    // DataDeEmissao and Competencia before it, so a row inserted ahead of it requires a new index.
    // It must happen before the list is copied into its group.
    identificacao[3] = texto(u"LocalDaPrestacao"_s, 7, 7, [](const TNFSe &n) { return n.Servico.CodigoMunicipio; },
                             [](TNFSe &n, const QString &v) { n.Servico.CodigoMunicipio = v; }, u"Local da Prestação"_s);
    // Derived from the items on writing; on reading it is ignored, as the item groups already hold
    // the amounts.
    CampoDoLeiaute total = ValorDe(
        u"ValorTotalDosServicos"_s, TVIVoTipoCampo::tcDe2, 1, 15, 1,
        [](const TNFSe &n, int) { return QVariant::fromValue(totalDosServicos(n)); }, [](TNFSe &, int, const QVariant &) {});
    CampoDoLeiaute carga = ValorDe(
        u"CargaTributariaTotal"_s, TVIVoTipoCampo::tcDe2, 1, 15, 1,
        [](const TNFSe &n, int) {
            // The taxes as a percentage of the net value: 30 on 200 gives 15. A net value of zero
            // or less gives 0, which also keeps the division from being made by zero. Nothing is
            // stored on reading, because the amount itself has its own field.
            const TValores &v = n.Servico.Valores;
            return QVariant::fromValue(v.ValorLiquidoNfse > Decimal() ? v.ValorTotalTributos / v.ValorLiquidoNfse * Decimal::fromInt(100)
                                                                     : Decimal());
        },
        [](TNFSe &, int, const QVariant &) {});
    TabelaDeCampos tabela{Grupo(u"IdentificacaoRps"_s, identificacao)};
    // The item groups are added one by one, whether or not the note has items for them, so the
    // document has the same shape for one item as for five.
    for (int i = 0; i < MaximoDeServicos; ++i)
        tabela.push_back(servico(i));
    tabela.push_back(Grupo(
        u"Valores"_s,
        {total, dec2(u"ValorDeducoes"_s, 15, &V::ValorDeducoes),
         dec2(u"DescontoIncondicionado"_s, 15, &V::DescontoIncondicionado, u"Valor Desconto Incondicionado"_s),
         dec2(u"DescontoCondicionado"_s, 15, &V::DescontoCondicionado, u"Valor Desconto Condicionado"_s),
         dec2(u"BaseDeCalculoDoISS"_s, 15, &V::BaseCalculo), dec2(u"Aliquota"_s, 5, &V::Aliquota, u"Alíquota"_s),
         dec2(u"ValorIss"_s, 15, &V::ValorIss, u"Valor do Imposto sobre Serviço"_s),
         dec2(u"ValorLiquidoNota"_s, 15, &V::ValorLiquidoNfse, u"Valor Líquido"_s), carga,
         dec2(u"ValorCargaTributariaTotal"_s, 15, &V::ValorTotalTributos, u"Valor da Carga Tributária"_s)}));
    tabela.push_back(Grupo(
        u"Informacoes"_s,
        {texto(u"IssRetido"_s, 1, 1, [p](const TNFSe &n) { return p->SituacaoTributariaToStr(n.Servico.Valores.IssRetido); },
               [p](TNFSe &n, const QString &v) {
                   bool ok = false;
                   n.Servico.Valores.IssRetido = p->StrToSituacaoTributaria(ok, v);
               }, u"Indicador de ISS Retido"_s),
         texto(u"ResponsavelRecolhimento"_s, 1, 1,
               [p](const TNFSe &n) { return p->ResponsavelRetencaoToStr(n.Servico.ResponsavelRetencao); },
               [p](TNFSe &n, const QString &v) {
                   bool ok = false;
                   n.Servico.ResponsavelRetencao = p->StrToResponsavelRetencao(ok, v);
               }, u"Indicador de Responsável pela Retenção"_s),
         texto(u"ItemListaServico"_s, 1, 8,
               [](const TNFSe &n) {
                   // The service code is given its formatting on writing only; on reading the text
                   // is stored as received.
                   return TNFSeWClass::FormatarItemServico(n.Servico.ItemListaServico, TFormatoItemListaServico::filsComFormatacao);
               },
               [](TNFSe &n, const QString &v) { n.Servico.ItemListaServico = v; },
               u"Código do Item da Lista Prestação de Serviços"_s),
         texto(u"ClassificacaoCNAE"_s, 1, 9, [](const TNFSe &n) { return vx::TextFold::digitsOnly(n.Servico.CodigoCnae); },
               [](TNFSe &n, const QString &v) { n.Servico.CodigoCnae = v; },
               u"Classificação Nacional de Atividades Econômicas"_s),
         texto(u"CodigoTributacaoMunicipio"_s, 1, 20, [](const TNFSe &n) { return n.Servico.CodigoTributacaoMunicipio; },
               [](TNFSe &n, const QString &v) { n.Servico.CodigoTributacaoMunicipio = v; },
               u"Codigo de tributação pelo ISSQN do municipio"_s)}));
    // BaseCalculoINSS repeats the note's BaseCalculo and is not stored on reading, so it cannot
    // overwrite the base taken from the Valores group.
    tabela.push_back(Grupo(
        u"ValoresRetencoes"_s,
        {dec2(u"AliquotaPIS"_s, 15, &V::AliquotaPis, u"Alíquota"_s), dec2(u"ValorPIS"_s, 15, &V::ValorPis, u"Valor do PIS"_s),
         dec2(u"AliquotaCOFINS"_s, 15, &V::AliquotaCofins, u"Alíquota"_s),
         dec2(u"ValorCOFINS"_s, 15, &V::ValorCofins, u"Valor do COFINS"_s),
         dec2(u"AliquotaCSLL"_s, 15, &V::AliquotaCsll, u"Alíquota"_s), dec2(u"ValorCSLL"_s, 15, &V::ValorCsll, u"Valor do CSLL"_s),
         ValorDe(
             u"BaseCalculoINSS"_s, TVIVoTipoCampo::tcDe2, 1, 15, 1,
             [](const TNFSe &n, int) { return QVariant::fromValue(n.Servico.Valores.BaseCalculo); }, [](TNFSe &, int, const QVariant &) {}),
         dec2(u"AliquotaINSS"_s, 15, &V::AliquotaInss, u"Alíquota"_s), dec2(u"ValorINSS"_s, 15, &V::ValorInss, u"Valor do INSS"_s),
         dec2(u"AliquotaIR"_s, 15, &V::AliquotaIr, u"Alíquota"_s), dec2(u"ValorIR"_s, 15, &V::ValorIr, u"Valor do IR"_s)}));
    tabela.push_back(t(u"Observacoes"_s, 1, 190, &TNFSe::OutrasInformacoes));
    tabela.push_back(Grupo(
        u"Tomador"_s,
        {texto(u"Tipo"_s, 1, 1,
               [](const TNFSe &n) {
                   // The three kinds of company share "1", so their location is lost in the
                   // document: a tpPJforaPais taker written and read back becomes tpPJdoMunicipio.
                   // A kind outside these gives an empty text.
                   switch (n.Tomador.IdentificacaoTomador.Tipo) {
                   case TTipoPessoa::tpPJdoMunicipio:
                   case TTipoPessoa::tpPJforaMunicipio:
                   case TTipoPessoa::tpPJforaPais: return u"1"_s;
                   case TTipoPessoa::tpPF: return u"2"_s;
                   default: return QString();
                   }
               },
               [](TNFSe &n, const QString &v) {
                   // Any other text leaves the taker's kind as it was.
                   if (v == u"1"_s)
                       n.Tomador.IdentificacaoTomador.Tipo = TTipoPessoa::tpPJdoMunicipio;
                   else if (v == u"2"_s)
                       n.Tomador.IdentificacaoTomador.Tipo = TTipoPessoa::tpPF;
               }),
         tomador(u"CpfCnpj"_s, 1, 14, &TIdentificacao::CpfCnpj, {}),
         tomador(u"InscricaoMunicipal"_s, 1, 15, &TIdentificacao::InscricaoMunicipal, u"Inscrição Municipal"_s),
         tomador(u"InscricaoEstadual"_s, 1, 20, &TIdentificacao::InscricaoEstadual, u"Inscrição Estadual"_s), razao}));
    tabela.push_back(Grupo(
        u"Endereco"_s,
        {endereco(u"TipoLogradouro"_s, 1, 50, &TEndereco::TipoLogradouro, u"Logradouro"_s),
         endereco(u"Logradouro"_s, 1, 125, &TEndereco::Endereco, u"Logradouro"_s),
         endereco(u"Numero"_s, 1, 10, &TEndereco::Numero, u"Número do Logradouro"_s),
         endereco(u"Complemento"_s, 1, 60, &TEndereco::Complemento, u"Complemento"_s),
         endereco(u"Bairro"_s, 1, 60, &TEndereco::Bairro, u"Bairro"_s),
         endereco(u"CodigoMunicipio"_s, 7, 7, &TEndereco::CodigoMunicipio, u"Código IBGE do município"_s, true),
         endereco(u"Uf"_s, 2, 2, &TEndereco::UF, u"Sigla da UF"_s),
         ValorDe(
             u"CodigoPais"_s, TVIVoTipoCampo::tcInt, 4, 4, 1, [](const TNFSe &n, int) { return QVariant(n.Tomador.Endereco.CodigoPais); },
             [](TNFSe &n, int, const QVariant &v) { n.Tomador.Endereco.CodigoPais = v.toInt(); }),
         endereco(u"Cep"_s, 8, 8, &TEndereco::CEP, u"CEP"_s, true),
         texto(u"TelefoneContatoTomador"_s, 1, 11, [](const TNFSe &n) { return vx::TextFold::digitsOnly(n.Tomador.Contato.Telefone); },
               [](TNFSe &n, const QString &v) { n.Tomador.Contato.Telefone = v; }, u"Telefone"_s),
         texto(u"EmailTomador"_s, 1, 80, [](const TNFSe &n) { return n.Tomador.Contato.Email; },
               [](TNFSe &n, const QString &v) { n.Tomador.Contato.Email = v; }, u"Endereço de E-mail"_s)}));
    return tabela;
}

bool TVIVoNFSeProviderCTA200::EscreverRps(const TNFSe &nfse, QString &xml, QStringList &alertas)
{
    return EscreverComAcentos<TNFSeW_CTA200>(*this, nfse, xml, alertas);
}

// Tells three documents apart by their shape: a root Rps is read through the field table, a root
// with an nf child is a note from a cancellation reply, and anything else is taken as a note from
// an issue reply. The last two come from anexar, which hands over the element of one note.
bool TVIVoNFSeProviderCTA200::LerDocumento(const QString &xml, TNFSe &n, TtpXML &tipo, QString &xmlTratado,
                                           TImpressaoDaNota &)
{
    vx::dfe::TVIVoXmlDocument doc;
    // The nodes belong to doc, so doc has to live until the reading is finished.
    const TVIVoXmlNode *raiz = &RaizDoDocumento(doc, xml);
    xmlTratado = xml;
    if (raiz->LocalName() == u"Rps"_s) {
        tipo = TtpXML::txmlRPS;
        LerCampos(*raiz, TabelaDoRps(), n);
        // Groups without an item read as empty items: they go.
        int usados = n.Servico.ItemServico.Count();
        // Only the tail is cut. A document with Servico1 and Servico3 filled is read as five
        // items; the fifth and fourth go, the third stops the loop, and the empty second stays so
        // that positions are kept. An item counts as empty when it has neither a description nor a
        // unit price.
        while (usados > 0 && n.Servico.ItemServico.Items(usados - 1).Descricao.isEmpty() &&
               n.Servico.ItemServico.Items(usados - 1).ValorUnitario == Decimal())
            --usados;
        TItemServicoCollection itens;
        for (int i = 0; i < usados; ++i)
            itens.New() = n.Servico.ItemServico.Items(i);
        n.Servico.ItemServico = std::move(itens);
        return true;
    }
    // The city's note: what the replies name of it.
    tipo = TtpXML::txmlNFSe;
    // A cancellation reply lists its notes as nfse/nf with names of their own.
    if (const TVIVoXmlNode *nf = raiz->Childrens().FindAnyNs(u"nf"_s)) {
        n.Numero = TextoDoFilho(*nf, u"numero_nfse"_s);
        n.SeriePrestacao = TextoDoFilho(*nf, u"serie_nfse"_s);
        // An ampersand escaped twice is still an entity after parsing; this turns it into the
        // plain sign, so the link's parameters stay separate.
        n.Link = TextoDoFilho(*nf, u"link_nfse"_s).replace(u"&amp;"_s, u"&"_s);
        n.CodigoVerificacao = TextoDoFilho(*nf, u"cod_verificador_autenticidade"_s);
        // The day "DD/MM/YYYY" and, when given, the time "hh:mm:ss".
        const QDate dia = QDate::fromString(TextoDoFilho(*nf, u"data_nfse"_s), u"dd/MM/yyyy"_s);
        const QTime hora = QTime::fromString(TextoDoFilho(*nf, u"hora_nfse"_s), u"hh:mm:ss"_s);
        // Without a valid day the note keeps its issue date; without a valid time, midnight is
        // used.
        if (dia.isValid())
            n.DataEmissao = QDateTime(dia, hora.isValid() ? hora : QTime(0, 0));
        if (const TVIVoXmlNode *rps = caminho(*raiz, {u"rps", u"nro_recibo_provisorio"}))
            n.IdentificacaoRps.Numero = rps->Content().trimmed();
        return true;
    }
    n.Numero = TextoDoFilho(*raiz, u"NumeroNFSe"_s);
    n.CodigoVerificacao = TextoDoFilho(*raiz, u"CodigoVerificacao"_s);
    n.Link = TextoDoFilho(*raiz, u"LinkNFSe"_s).replace(u"&amp;"_s, u"&"_s);
    if (const TVIVoXmlNode *rps = caminho(*raiz, {u"IdentificacaoRps", u"Numero"}))
        n.IdentificacaoRps.Numero = rps->Content().trimmed();
    // Issue replies give the date in ISO form, unlike the cancellation's separate day and time. An
    // unreadable one leaves the note's date as it is.
    const QDateTime d = QDateTime::fromString(TextoDoFilho(*raiz, u"DataEmissaoNFSe"_s), Qt::ISODate);
    if (d.isValid())
        n.DataEmissao = d;
    CompletarLinkDaNota(*this, n);
    return true;
}

// Rebuilds the RPS under a bare Rps element, dropping the XML declaration and the root's prefix
// and attributes; prefixes further inside are kept. The capture runs to the last closing Rps tag.
// A text without an Rps yields an empty element.
QString TVIVoNFSeProviderCTA200::PrepararRpsParaLote(const QString &xml) const
{
    static const QRegularExpression rps(u"<(?:\\w+:)?Rps(?:\\s[^>]*)?>(.*)</(?:\\w+:)?Rps>"_s,
                                        QRegularExpression::CaseInsensitiveOption |
                                            QRegularExpression::DotMatchesEverythingOption);
    return u"<Rps>"_s + rps.match(xml).captured(1) + u"</Rps>"_s;
}

// The result starts with a space because GerarMsgDadosEmitir joins it directly after the version
// attribute: with identifier Id, batch 15 gives Id="15". With no identifier the batch has no id
// attribute.
QString TVIVoNFSeProviderCTA200::GetIdLote(const QString &lote) const
{
    const QString id = ConfigGeral().Identificador;
    return id.isEmpty() ? QString() : u" "_s + id + u"=\""_s + EscaparValor(lote) + u'"';
}

void TVIVoNFSeProviderCTA200::PrepararEmitir(TNFSeEmiteResponse &r)
{
    // More items than the five groups, a quantity with a fraction or a text
    // longer than its field is refused before any RPS is written.
    if (!ItensQueOLeiauteLeva(r, NotasOuFalha(), MaximoDeServicos) || !QuantidadesInteiras(r, NotasOuFalha()) ||
        !TextosQueOLeiauteLeva(r, NotasOuFalha(), TabelaDoRps()))
        return;
    // The key enters ChaveSeguranca, so without it no request can be formed. Blanks alone count as
    // missing, and the check comes before the base starts on the notes.
    if (Configuracoes().Geral().Emitente.WSChaveAcesso().trimmed().isEmpty()) {
        r.Erro(u"X124"_s, u"Emitente.WSChaveAcesso não informada."_s);
        return;
    }
    TVIVoNFSeProviderProprio::PrepararEmitir(r);
}

void TVIVoNFSeProviderCTA200::GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &params)
{
    const auto &e = Configuracoes().Geral().Emitente;
    // The batch has a single Prestador, filled from the first note. Its state registration,
    // Simples and incentive flags therefore speak for the whole batch, and there must be at least
    // one note.
    const TNFSe &primeira = NotasOuFalha().Items(0).NFSe();
    // Taken once and used twice: a second reading of the clock could fall in the next second, and
    // DataEmissao would no longer match the key.
    const QString momento = carimbo();
    // CriarTransporte puts this name in its model, so it must be set before the transport is
    // created.
    m_arquivo = NomeDoArquivo(r.NumeroLote, u"env-lot"_s);
    // The plain values are escaped here, whereas params.Xml goes in as it is because it already
    // holds the RPS elements; escaping it would turn them into text.
    r.ArquivoEnvio = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><RpsNfse versao=\""_s + ConfigWebServices.VersaoAtrib +
                     u'"' + params.IdAttr + u"><ChaveSeguranca>"_s + ChaveDoEnvio(e.CNPJ, e.WSChaveAcesso(), momento) +
                     u"</ChaveSeguranca><Producao>"_s + producao() + u"</Producao><Prestador><DataEmissao>"_s + momento +
                     u"</DataEmissao><Cnpj>"_s + EscaparValor(e.CNPJ) + u"</Cnpj><InscricaoEstadual>"_s +
                     EscaparValor(primeira.Prestador.IdentificacaoPrestador.InscricaoEstadual) +
                     u"</InscricaoEstadual><InscricaoMunicipal>"_s + EscaparValor(e.InscMun) +
                     u"</InscricaoMunicipal><OptanteSimplesNacional>"_s + SimNaoToStr(primeira.OptanteSimplesNacional) +
                     u"</OptanteSimplesNacional><IncentivoFiscalImunidade>"_s +
                     SimNaoToStr(primeira.IncentivadorCultural) + u"</IncentivoFiscalImunidade></Prestador><ListaRps>"_s +
                     params.Xml + u"</ListaRps></RpsNfse>"_s;
}

// Call it after the message is prepared: the file name is copied from m_arquivo at this point, and
// an earlier call would carry the previous request's name. The certificate switch is set on the
// shared m_ssl, so it stays in force after this transport is gone.
std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderCTA200::CriarTransporte()
{
    m_ssl.UseCertificateHTTP = false;
    DadosDoFio modelo;
    modelo.NomeArquivo = m_arquivo;
    modelo.xProvedor = Configuracoes().Geral().xProvedor();
    return std::make_unique<TransporteNFSe>(TFormaDoFio::Multi2, m_ssl, std::move(modelo));
}

// Looks for messages in the named list, else in an Rps child, else in the element itself, and
// falls back to ListadeErros when the named message is absent there. The messages are recorded
// with an empty code.
void TVIVoNFSeProviderCTA200::ProcessarMensagemErros(const TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r,
                                                     const QString &lista, const QString &mensagem)
{
    if (!raiz)
        return;
    const TVIVoXmlNode *l = raiz->Childrens().FindAnyNs(lista);
    if (!l)
        l = raiz->Childrens().FindAnyNs(u"Rps"_s);
    if (!l)
        l = raiz;
    std::vector<TVIVoXmlNode *> mensagens = l->Childrens().FindAllAnyNs(mensagem);
    if (mensagens.empty())
        mensagens = l->Childrens().FindAllAnyNs(u"ListadeErros"_s);
    for (const TVIVoXmlNode *m : mensagens) {
        const QString t = m->Content().trimmed();
        // Blank messages are skipped: success is judged by r.Erros being empty, so an empty tag
        // would turn a good reply into a failure.
        if (!t.isEmpty())
            r.Erro({}, t);
    }
}

// Parses the reply into the caller's doc, which must outlive elemento, a pointer into it. True
// means elemento is set, to the named child or else to the root; false means an X201 was recorded.
bool TVIVoNFSeProviderCTA200::carregar(TNFSeWebserviceResponse &r, vx::dfe::TVIVoXmlDocument &doc, const QString &nome,
                                       const TVIVoXmlNode *&elemento)
{
    if (r.ArquivoRetorno.trimmed().isEmpty()) {
        r.Erro(u"X201"_s, u"WebService retornou um XML vazio."_s);
        return false;
    }
    // The repairs are made on a copy, so r.ArquivoRetorno keeps the reply as it arrived; the
    // cancellation looks at that text again.
    QString texto = r.ArquivoRetorno;
    if (!texto.contains(u"</"_s)) {
        // A line of text is the system's own refusal: one message.
        texto = u"<a><mensagem><codigo></codigo><Mensagem>"_s + EscaparValor(texto.trimmed()) +
                u"</Mensagem><Correcao></Correcao></mensagem></a>"_s;
    }
    // Both repairs work on the text and must come before parsing, since bad bytes or unknown
    // entities can make the parser reject the document.
    doc.LoadFromXml(TrocarEntidadesDeLetras(TNFSeRClass::RepararUtf8(texto)));
    if (!doc.Root()) {
        r.Erro(u"X201"_s, u"WebService retornou um XML vazio."_s);
        return false;
    }
    // Root "a" is the wrapper made above for plain text, so nothing is searched inside it and the
    // root itself is returned.
    elemento = doc.Root()->LocalName() == u"a"_s ? nullptr : doc.Root()->Childrens().FindAnyNs(nome);
    if (!elemento)
        elemento = doc.Root();
    return true;
}

// The RPS number decides which loaded note receives the XML; the note's own number is used only
// when the reply names no RPS. The XML is saved right after it is loaded.
void TVIVoNFSeProviderCTA200::anexar(const QString &numeroRps, const QString &numeroNFSe, const TVIVoXmlNode &nota)
{
    TNotasFiscais &notas = NotasOuFalha();
    TNotaFiscal *alvo = numeroRps.isEmpty() ? notas.FindByNFSe(numeroNFSe) : notas.FindByRps(numeroRps);
    SalvarXmlNfse(CarregarXmlNfse(alvo, nota.OuterXml()));
}

void TVIVoNFSeProviderCTA200::TratarRetornoEmitir(TNFSeEmiteResponse &r)
{
    vx::dfe::TVIVoXmlDocument doc;
    const TVIVoXmlNode *raiz = nullptr;
    try {
        if (!carregar(r, doc, u"Informacoes"_s, raiz))
            return;
        ProcessarMensagemErros(raiz, r, u"a"_s, u"mensagem"_s);
        // A provisional result, before the notes are read. The checks below use it to tell a
        // refusal from a reply that merely lacks a note.
        r.Sucesso = r.Erros.isEmpty();
        const TVIVoXmlNode *ultima = nullptr;
        // Each note gets its own summary, while the single fields of r are overwritten on every
        // pass and end up describing the last note.
        for (const TVIVoXmlNode *nfse : raiz->Childrens().FindAllAnyNs(u"Nfse"_s)) {
            ultima = nfse;
            const TVIVoXmlNode *rps = caminho(*nfse, {u"IdentificacaoRps", u"Numero"});
            const QString numeroRps = rps ? rps->Content().trimmed() : QString();
            TNFSeResumoCollectionItem s;
            s.NumeroNota = r.NumeroNota = TextoDoFilho(*nfse, u"NumeroNFSe"_s);
            s.Data = r.Data = QDateTime::fromString(TextoDoFilho(*nfse, u"DataEmissaoNFSe"_s), Qt::ISODate);
            s.Link = r.Link = TextoDoFilho(*nfse, u"LinkNFSe"_s).replace(u"&amp;"_s, u"&"_s);
            s.CodigoVerificacao = r.CodigoVerificacao = TextoDoFilho(*nfse, u"CodigoVerificacao"_s);
            s.NumeroRps = numeroRps;
            r.Resumos.append(s);
            anexar(numeroRps, s.NumeroNota, *nfse);
        }
        // X203 is kept for a reply with neither note nor message. When the city did send a
        // message, that already explains the missing note.
        if (!ultima && r.Sucesso)
            r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
        if (!r.Sucesso) {
            // After a refusal the city may report the state of the RPS; it is looked for in the
            // last note read or, when there was none, in the reply itself.
            const TVIVoXmlNode *rps = (ultima ? ultima : raiz)->Childrens().FindAnyNs(u"Rps"_s);
            if (rps) {
                TNFSeResumoCollectionItem s;
                s.NumeroRps = r.NumeroRps = TextoDoFilho(*rps, u"NumeroRPS"_s);
                s.DescSituacao = r.DescSituacao = TextoDoFilho(*rps, u"EstadoDoRPS"_s);
                r.Resumos.append(s);
            }
        }
    } catch (const std::exception &e) {
        // Reading the reply and attaching the notes can both throw; the failure becomes an error
        // of the response, and summaries already added are kept.
        r.Erro(u"X999"_s, u"Erro de Conexão: "_s + vx::dfe::MensagemDaExcecao(e));
    }
    // Judged again because X203 or X999 may have been added since the provisional result.
    r.Sucesso = r.Erros.isEmpty();
}

// The checks form one chain, so only the first missing item is reported: without a number and a
// reason, X108 appears alone.
void TVIVoNFSeProviderCTA200::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    const TInfCancelamento &c = r.InfCancelamento;
    if (c.NumeroNFSe.trimmed().isEmpty())
        r.Erro(u"X108"_s, u"Número da NFSe não informado."_s);
    else if (c.MotCancelamento.trimmed().isEmpty())
        r.Erro(u"X110"_s, u"Motivo do Cancelamento não informado."_s);
    else if (Configuracoes().Geral().Emitente.WSChaveAcesso().trimmed().isEmpty())
        r.Erro(u"X124"_s, u"Emitente.WSChaveAcesso não informada."_s);
    // Also stops on errors recorded before this call, leaving ArquivoEnvio and m_arquivo
    // untouched.
    if (!r.Erros.isEmpty())
        return;
    const auto &e = Configuracoes().Geral().Emitente;
    // One timestamp for the key and the DataEmissao, as in the batch.
    const QString momento = carimbo();
    m_arquivo = NomeDoArquivo(c.NumeroNFSe, u"ped-can"_s);
    r.ArquivoEnvio = u"<CancelaNfse "_s + ConfigWebServices.AtribVerLote + u"=\""_s + ConfigWebServices.VersaoDados +
                     u"\" Id=\""_s + EscaparValor(c.NumeroNFSe) + u"\"><ChaveSeguranca>"_s +
                     ChaveDoCancelamento(e.CNPJ, e.WSChaveAcesso(), momento) + u"</ChaveSeguranca><Producao>"_s +
                     producao() + u"</Producao><Prestador><DataEmissao>"_s + momento + u"</DataEmissao><Cnpj>"_s +
                     EscaparValor(e.CNPJ) + u"</Cnpj></Prestador><Nfse><IdentificacaoNfse><Numero>"_s +
                     EscaparValor(c.NumeroNFSe) + u"</Numero><Justificativa>"_s + EscaparValor(c.MotCancelamento) +
                     u"</Justificativa></IdentificacaoNfse></Nfse></CancelaNfse>"_s;
}

// Handles three shapes of reply: notes inside nfse elements, which are summarised and attached;
// the fields of one note directly under the element, which are only summarised; and a reply naming
// no note, which becomes X203 unless a message was already recorded.
void TVIVoNFSeProviderCTA200::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    vx::dfe::TVIVoXmlDocument doc;
    const TVIVoXmlNode *raiz = nullptr;
    try {
        if (!carregar(r, doc, u"GerarNfseResposta"_s, raiz))
            return;
        ProcessarMensagemErros(raiz, r, u"a"_s, u"mensagem"_s);
        r.Sucesso = r.Erros.isEmpty();
        // Fills the response and a summary with the same values and returns the summary, because
        // the caller needs the note number to attach the XML.
        auto ler = [&](const TVIVoXmlNode &nf) {
            TNFSeResumoCollectionItem s;
            s.NumeroNota = r.NumeroNota = TextoDoFilho(nf, u"numero_nfse"_s);
            s.SerieNota = r.SerieNota = TextoDoFilho(nf, u"serie_nfse"_s);
            // Day and time are joined into one text, such as "05/03/2024 14:07:09", and both are
            // needed: a missing time makes the date invalid.
            s.Data = r.Data = QDateTime::fromString(TextoDoFilho(nf, u"data_nfse"_s) + u' ' + TextoDoFilho(nf, u"hora_nfse"_s),
                                                    u"dd/MM/yyyy HH:mm:ss"_s);
            s.Link = r.Link = TextoDoFilho(nf, u"link_nfse"_s).replace(u"&amp;"_s, u"&"_s);
            s.Protocolo = r.Protocolo = TextoDoFilho(nf, u"cod_verificador_autenticidade"_s);
            s.Situacao = r.Situacao = TextoDoFilho(nf, u"situacao_codigo_nfse"_s);
            s.DescSituacao = r.DescSituacao = TextoDoFilho(nf, u"situacao_descricao_nfse"_s);
            r.Resumos.append(s);
            return s;
        };
        const std::vector<TVIVoXmlNode *> lista = raiz->Childrens().FindAllAnyNs(u"nfse"_s);
        // This tests the raw reply for the lower-case tag, while the list holds the elements found
        // under raiz. The list can therefore be empty here, which the check after the loop
        // reports.
        if (r.ArquivoRetorno.contains(u"<nfse>"_s)) {
            for (const TVIVoXmlNode *nfse : lista) {
                const TVIVoXmlNode *rps = caminho(*nfse, {u"rps", u"nro_recibo_provisorio"});
                const TVIVoXmlNode *nf = nfse->Childrens().FindAnyNs(u"nf"_s);
                // An nfse without nf adds no summary and leaves the note number empty; the note
                // can then be matched only by its RPS number.
                const TNFSeResumoCollectionItem s = nf ? ler(*nf) : TNFSeResumoCollectionItem();
                anexar(rps ? rps->Content().trimmed() : QString(), s.NumeroNota, *nfse);
            }
            if (lista.empty() && r.Sucesso)
                r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
        } else if (raiz->Childrens().FindAnyNs(u"numero_nfse"_s)) {
            ler(*raiz);
        } else if (r.Sucesso) {
            // A reply that names no note (a fault, another document) says
            // nothing was cancelled.
            r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
        }
    } catch (const std::exception &e) {
        r.Erro(u"X999"_s, u"Erro de Conexão: "_s + vx::dfe::MensagemDaExcecao(e));
    }
    // Errors added inside the try, or by the handler, count here, so success means that nothing
    // was recorded.
    r.Sucesso = r.Erros.isEmpty();
}

} // namespace vx::nfse
