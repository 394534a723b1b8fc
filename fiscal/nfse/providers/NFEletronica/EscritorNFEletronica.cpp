/*
 * Turns the RPS written by the ABRASF v1 layout into the one NFEletronica takes. GerarXml lets the
 * base build the whole document, then swaps the service, taker identification and address groups
 * for ones written from tables, and adds the payment condition. Each value in a table pairs a
 * getter with a setter over TNFSe, so a change to a table alters both what is written and what the
 * reader takes back. The service table is built on each call because it depends on the context;
 * the other three are built once and shared.
 */
#include "fiscal/nfse/providers/NFEletronica/EscritorNFEletronica.h"

#include "core/util/TextFold.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoTipoCampo;
using vx::dfe::TVIVoXmlNode;

namespace {

// The occurrence argument that all value fields of these tables are given.
constexpr int Sempre = 1;

using AcessoTexto = QString &(*)(TNFSe &);
using AcessoDecimal = Decimal &(*)(TNFSe &);

// Lets one accessor that returns a mutable reference serve the getter as well as the setter. The
// getters only read through it; an accessor that changed the note would break the const promise
// made to the caller.
TNFSe &mut(const TNFSe &n) { return const_cast<TNFSe &>(n); }

// Takes the field by value and hands it back, so a description can be attached inside an
// initializer list.
CampoDoLeiaute descrito(CampoDoLeiaute c, const QString &descricao)
{
    c.descricao = descricao;
    return c;
}

// The accessor is a plain function pointer, so the lambdas passed here cannot capture. The text is
// read back as it stands, without trimming.
CampoDoLeiaute texto(const QString &el, int min, int max, int oc, AcessoTexto a, const QString &descricao)
{
    return descrito(ValorDe(
                        el, TVIVoTipoCampo::tcStr, min, max, oc, [a](const TNFSe &n, int) { return QVariant(a(mut(n))); },
                        [a](TNFSe &n, int, const QVariant &v) { a(n) = v.toString(); }),
                    descricao);
}

// Codes, CEPs and document numbers go as their digits.
CampoDoLeiaute digitos(const QString &el, int min, int max, AcessoTexto a, const QString &descricao)
{
    // The cleaning is done on writing only: "12.345-678" goes out as "12345678", while reading
    // just trims what the XML holds.
    return descrito(ValorDe(
                        el, TVIVoTipoCampo::tcStr, min, max, Sempre,
                        [a](const TNFSe &n, int) { return QVariant(vx::TextFold::digitsOnly(a(mut(n)))); },
                        [a](TNFSe &n, int, const QVariant &v) { a(n) = v.toString().trimmed(); }),
                    descricao);
}

CampoDoLeiaute valor(const QString &el, AcessoDecimal a, const QString &descricao)
{
    return descrito(ValorDe(
                        el, TVIVoTipoCampo::tcDe2, 1, 15, Sempre,
                        [a](const TNFSe &n, int) { return QVariant::fromValue(a(mut(n))); },
                        [a](TNFSe &n, int, const QVariant &v) { a(n) = DecimalLido(v); }),
                    descricao);
}

// A macro because the member's name has to be pasted into the lambda. The lambda captures nothing,
// which is what lets it convert to AcessoDecimal.
#define VX_VALOR(el, campo, descricao) valor(el, [](TNFSe &n) -> Decimal & { return n.Servico.Valores.campo; }, descricao)

} // namespace

TabelaDeCampos ServicoNFEletronica(const TContextoNFEletronica &c)
{
    // Copied out of the context because the lambdas live on in the returned table, after the
    // caller's context may be gone.
    const bool dividir = c.DivAliq100;
    // A rate written as a fraction reads back as the percent it was.
    CampoDoLeiaute aliquota = descrito(
        ValorDe(
            u"Aliquota"_s, c.FormatoAliq, 1, 5, Sempre,
            [dividir](const TNFSe &n, int) {
                return QVariant::fromValue(TNFSeWClass::NormatizarAliquota(n.Servico.Valores.Aliquota, dividir));
            },
            [dividir](TNFSe &n, int, const QVariant &v) {
                const Decimal lido = DecimalLido(v);
                // With the division on, a rate of 0.05 in the XML becomes 0.05 * 100 = 5 in the
                // note; with it off, 5 is read as 5. The reader must build its context with the
                // same choice as the writer, or rates change by a factor of 100.
                n.Servico.Valores.Aliquota = dividir ? lido * *Decimal::parse(u"100"_s) : lido;
            }),
        u"Alíquota"_s);
    TabelaDeCampos valores{
        VX_VALOR(u"ValorServicos"_s, ValorServicos, u"Valor do Serviço"_s),
        // The system takes the withheld amount here, not the 1/2 flag.
        VX_VALOR(u"IssRetido"_s, ValorIssRetido, u"Indicador de ISS Retido"_s),
        VX_VALOR(u"ValorIR"_s, ValorIr, u"Valor do IR"_s),
        VX_VALOR(u"ValorPis"_s, ValorPis, u"Valor do PIS"_s),
        VX_VALOR(u"ValorCofins"_s, ValorCofins, u"Valor do COFINS"_s),
        VX_VALOR(u"ValorCsll"_s, ValorCsll, u"Valor do CSLL"_s),
        VX_VALOR(u"ValorINSS"_s, ValorInss, u"Valor do INSS"_s),
        VX_VALOR(u"ValorIss"_s, ValorIss, u"Valor do Imposto sobre Serviço"_s),
        VX_VALOR(u"BaseCalculo"_s, BaseCalculo, u"Valor da Base de Cálculo do ISSQN"_s),
        aliquota,
        VX_VALOR(u"ValorLiquidoNfse"_s, ValorLiquidoNfse, u"Valor Liquido da NFS-e"_s),
    };
    // The format and the markers affect writing only: the setters below ignore them, so a reader
    // may leave them at their defaults.
    const TFormatoItemListaServico formato = c.FormatoItemListaServico;
    const QString de = c.QuebraOpcoes, para = c.QuebraProvedor;
    return {Grupo(
        u"Servico"_s,
        {Grupo(u"Valores"_s, valores),
         descrito(ValorDe(
                      u"ItemListaServico"_s, TVIVoTipoCampo::tcStr, 1, 5, Sempre,
                      [formato](const TNFSe &n, int) {
                          return QVariant(TNFSeWClass::FormatarItemServico(n.Servico.ItemListaServico, formato));
                      },
                      [](TNFSe &n, int, const QVariant &v) { n.Servico.ItemListaServico = v.toString().trimmed(); }),
                  u"Código do Item da Lista Prestação de Serviços"_s),
         digitos(u"CodigoCnae"_s, 1, 7, [](TNFSe &n) -> QString & { return n.Servico.CodigoCnae; },
                 u"Classificação Nacional de Atividades Econômicas"_s),
         descrito(ValorDe(
                      u"Discriminacao"_s, TVIVoTipoCampo::tcStr, 1, 4000, Sempre,
                      [de, para](const TNFSe &n, int) {
                          QString t = n.Servico.Discriminacao;
                          // Both markers are needed. An empty search text would make QString
                          // insert the replacement around each character, and an empty replacement
                          // would run the lines together. With ";" and "|", "a;b" is written as
                          // "a|b".
                          if (!de.isEmpty() && !para.isEmpty())
                              t.replace(de, para);
                          return QVariant(t);
                      },
                      [](TNFSe &n, int, const QVariant &v) { n.Servico.Discriminacao = v.toString(); }),
                  u"Discriminação do Serviço"_s),
         digitos(u"CodigoMunicipio"_s, 1, 7, [](TNFSe &n) -> QString & { return n.Servico.CodigoMunicipio; },
                 u"Código IBGE do município"_s)})};
}

const TabelaDeCampos &IdentificacaoTomadorNFEletronica()
{
    // Static because nothing in it depends on a configuration; the accessors receive the note on
    // each call, so one table serves all notes.
    static const TabelaDeCampos tabela{Grupo(
        u"IdentificacaoTomador"_s,
        {Grupo(u"CpfCnpj"_s,
               // A CPF goes under "Cnpj" too: the system has no other element.
               {digitos(u"Cnpj"_s, 11, 14, [](TNFSe &n) -> QString & { return n.Tomador.IdentificacaoTomador.CpfCnpj; },
                        u"CNPJ(MF)"_s)},
               [](const TNFSe &n, int) { return !n.Tomador.IdentificacaoTomador.CpfCnpj.trimmed().isEmpty(); }),
         texto(u"InscricaoMunicipal"_s, 1, 15, Sempre,
               [](TNFSe &n) -> QString & { return n.Tomador.IdentificacaoTomador.InscricaoMunicipal; },
               u"Inscrição Municipal"_s),
         texto(u"InscricaoEstadual"_s, 1, 20, Sempre,
               [](TNFSe &n) -> QString & { return n.Tomador.IdentificacaoTomador.InscricaoEstadual; },
               u"Inscrição Estadual"_s)})};
    return tabela;
}

const TabelaDeCampos &EnderecoTomadorNFEletronica()
{
    static const TabelaDeCampos tabela{Grupo(
        u"Endereco"_s,
        {texto(u"Logradouro"_s, 1, 60, Sempre, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.Endereco; },
               u"Logradouro"_s),
         texto(u"Numero"_s, 1, 60, Sempre, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.Numero; },
               u"Número do Logradouro"_s),
         texto(u"Bairro"_s, 1, 60, Sempre, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.Bairro; }, u"Bairro"_s),
         digitos(u"CodigoMunicipio"_s, 7, 7, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.CodigoMunicipio; },
                 u"Código IBGE do município"_s),
         texto(u"Uf"_s, 2, 2, Sempre, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.UF; }, u"Sigla da UF"_s),
         digitos(u"Cep"_s, 8, 8, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.CEP; }, u"CEP"_s)},
        [](const TNFSe &n, int) {
            // The whole group depends on this test: one filled field, such as the CEP alone, is
            // enough for it to be written, and six blank ones leave it out.
            const TEndereco &e = n.Tomador.Endereco;
            for (const QString *t : {&e.Endereco, &e.Numero, &e.Bairro, &e.CodigoMunicipio, &e.UF, &e.CEP})
                if (!t->trimmed().isEmpty())
                    return true;
            return false;
        })};
    return tabela;
}

const TabelaDeCampos &CondicaoPagamentoNFEletronica()
{
    static const TabelaDeCampos tabela{Grupo(
        u"CondicaoPagamento"_s,
        {descrito(ValorDe(
                      u"DataVencimento"_s, TVIVoTipoCampo::tcDat, 10, 10, Sempre,
                      [](const TNFSe &n, int) { return QVariant(n.CondicaoPagamento.DataVencimento); },
                      [](TNFSe &n, int, const QVariant &v) {
                          // Only the day is kept, set at midnight. A year up to 1900 counts as no
                          // date too, and leaves an invalid QDateTime.
                          const QDate d = v.toDateTime().date();
                          // An empty element is no due date.
                          n.CondicaoPagamento.DataVencimento =
                              d.isValid() && d.year() > 1900 ? QDateTime(d, QTime(0, 0)) : QDateTime();
                      }),
                  u"Data de vencimento"_s),
         texto(u"InstrucaoPagamento"_s, 1, 1000, Sempre,
               [](TNFSe &n) -> QString & { return n.CondicaoPagamento.InstrucaoPagamento; }, u"Instrução de Pagamento"_s),
         descrito(ValorDe(
                      u"CodigoVencimento"_s, TVIVoTipoCampo::tcInt, 3, 3, Sempre,
                      [](const TNFSe &n, int) { return QVariant(n.CondicaoPagamento.CodigoVencimento); },
                      [](TNFSe &n, int, const QVariant &v) {
                          // Text that is not a number gives 0.
                          n.CondicaoPagamento.CodigoVencimento = v.toString().trimmed().toInt();
                      }),
                  u"Código de Vencimento"_s)})};
    return tabela;
}

TNFSeW_NFEletronica::TNFSeW_NFEletronica(TVIVoNFSeXProvider &provedor, TNFSe &nfse) : TNFSeW_ABRASFv1(provedor, nfse)
{
    // While the base constructor runs, virtual calls do not reach this class, so its settings are
    // applied here.
    TNFSeW_NFEletronica::Configuracao();
}

void TNFSeW_NFEletronica::Configuracao()
{
    // The base goes first, so that the values below stand over its own.
    TNFSeW_ABRASFv1::Configuracao();
    // The reader looks up the same parameter for itself in lerGruposDoRps; the two tests must stay
    // alike.
    DivAliq100 = !Provider().ConfigGeral().Params.TemParametro(u"NaoDividir100"_s);
    FormatoEmissao = TVIVoTipoCampo::tcDat;
    FormatoItemListaServico = TFormatoItemListaServico::filsComFormatacaoSemZeroEsquerda;
    NrOcorrOutrasInformacoes = 1;
    NrOcorrInscMunTomador = 1;
    NrOcorrInscEstTomador = 1;
    NrOcorrFoneTomador = 1;
    NrOcorrEmailTomador = 1;
}

void TNFSeW_NFEletronica::DefinirIDRps()
{
    // Only the number is reduced to digits, the series goes in as it is: number "00.12" and series
    // "A1" give "0012A1".
    NFSe.InfID.ID = vx::TextFold::digitsOnly(NFSe.IdentificacaoRps.Numero) + NFSe.IdentificacaoRps.Serie;
}

void TNFSeW_NFEletronica::substituir(TVIVoXmlNode &pai, const QString &nome, const TabelaDeCampos &tabela,
                                     TVIVoXmlNode *antesDe)
{
    TVIVoXmlNode *velho = pai.Childrens().FindAnyNs(nome);
    // The old group marks the place when there is one, and antesDe is then not used. With neither,
    // the new group goes to the end of the parent.
    TVIVoXmlNode *lugar = velho ? velho : antesDe;
    for (const CampoDoLeiaute &c : tabela) {
        // A group whose condition fails is not written, yet the old one is still removed below, so
        // the layout's version does not survive it. The -1 stands where an item index would go;
        // the conditions in these tables ignore it.
        if (c.quando && !c.quando(NFSe, -1))
            continue;
        auto novo = CriarElemento(c.elemento);
        // The group's own element has just been created, so only its children are written into it.
        vx::nfse::EscreverCampos(*this, *novo, c.filhos, NFSe);
        if (lugar)
            pai.InsertBefore(std::move(novo), lugar);
        else
            pai.AppendChild(std::move(novo));
    }
    // Removed last, since the insertions above use it as their anchor.
    if (velho)
        pai.Childrens().Remove(velho);
}

bool TNFSeW_NFEletronica::GerarXml()
{
    TNFSeW_ABRASFv1::GerarXml();
    TVIVoXmlNode *rps = Document().Root();
    TVIVoXmlNode *inf = rps ? rps->Childrens().FindAnyNs(u"InfRps"_s) : nullptr;
    // With no "InfRps" there is nothing to swap, and the document stays as the layout left it.
    if (!inf)
        return true;
    // Filled by position: the order must follow the fields of TContextoNFEletronica.
    const TContextoNFEletronica ctx{DivAliq100, FormatoAliq, FormatoItemListaServico, Opcoes().QuebraLinha,
                                    Provider().ConfigGeral().QuebradeLinha};
    substituir(*inf, u"Servico"_s, ServicoNFEletronica(ctx), inf->Childrens().FindAnyNs(u"Prestador"_s));
    // A note without "Tomador" gets no payment condition either, as that group hangs below it.
    if (TVIVoXmlNode *tomador = inf->Childrens().FindAnyNs(u"Tomador"_s)) {
        // May be the very "IdentificacaoTomador" that is about to be replaced. It is not used
        // after the next call; the address looks up its own anchor afresh.
        TVIVoXmlNode *primeiro = tomador->Childrens().Count() ? tomador->Childrens().Items(0) : nullptr;
        substituir(*tomador, u"IdentificacaoTomador"_s, IdentificacaoTomadorNFEletronica(), primeiro);
        substituir(*tomador, u"Endereco"_s, EnderecoTomadorNFEletronica(), tomador->Childrens().FindAnyNs(u"Contato"_s));
        // Appended after the two swaps, which keeps it the last group of the taker.
        vx::nfse::EscreverCampos(*this, *tomador, CondicaoPagamentoNFEletronica(), NFSe);
    }
    return true;
}

} // namespace vx::nfse
