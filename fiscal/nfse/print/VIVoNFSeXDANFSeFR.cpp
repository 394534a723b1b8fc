/*
 * Prints notes through a FastReport template or the built-in layout. The constructor creates one
 * set of named datasets; for each note, Preparar refills them through CarregarDados, lays out the
 * pages while that note's data is in place and joins them to the job. The datasets and the
 * provider data are thus shared state that holds one note at a time. LerModelo decides the
 * template, Notas the documents, and the print operations send the finished job to the preview,
 * the printer, a file for each note or a stream.
 */
#include "fiscal/nfse/print/VIVoNFSeXDANFSeFR.h"

#include "fiscal/dfe/codes/ChaveAcesso.h"
#include "fiscal/nfe/danfe/FormatacaoDANFe.h"
#include "fiscal/nfe/danfe/VIVoNFeDANFeRL.h"
#include "fiscal/nfse/model/NFSe.h"
#include "fiscal/nfse/core/ComponenteNFSe.h"
#include "fiscal/nfse/print/MontagemFR.h"

#include "core/report/ModelosEmbutidos.h"
#include "core/util/Documents.h"
#include "core/report/Renderer.h"
#include "core/report/Report.h"
#include "core/util/TextFold.h"

#include "core/util/Files.h"

#include <QFile>
#include <QFileInfo>

namespace vx::nfse {

using namespace Qt::StringLiterals;
using vx::dfe::Decimal;
using vx::report::TCampoFR;
using vx::report::TDataSetFR;
using T = vx::report::TTipoCampoFR;

namespace {

constexpr auto S = T::ftString;
constexpr auto F = T::ftFloat;
constexpr auto I = T::ftInteger;
constexpr auto B = T::ftBlob;

struct Definicao
{
    const char16_t *nome;
    QList<TCampoFR> campos;
};

// Describes the columns of each dataset. The names are the contract between three places: this
// table, the Set calls of the Carregar methods and the expressions in the templates. They are used
// letter by letter as they stand, accents and unusual spellings such as InscicaoEstadual included,
// so a name changes in all three or not at all.
QList<Definicao> definicoes()
{
    const auto textos = [](std::initializer_list<std::pair<const char16_t *, int>> l) {
        QList<TCampoFR> c;
        for (const auto &[n, t] : l)
            c.append({QString::fromUtf16(n), S, t});
        return c;
    };
    QList<TCampoFR> servicos = textos({{u"ItemListaServico", 6}, {u"CodigoCnae", 15}, {u"CodigoNbs", 9},
                                       {u"CodigoTributacaoMunicipio", 20}, {u"Discriminacao", 4000},
                                       {u"ExigibilidadeISS", 60}, {u"CodigoMunicipio", 60},
                                       {u"MunicipioIncidencia", 60}, {u"CodigoPais", 4}, {u"NumeroProcesso", 10},
                                       {u"xItemListaServico", 300}, {u"ResponsavelRetencao", 1}, {u"Descricao", 80}});
    for (const char16_t *n : {u"ValorServicos", u"ValorDeducoes", u"ValorPis", u"ValorCofins", u"ValorInss",
                              u"ValorIr", u"ValorCsll"})
        servicos.append({QString::fromUtf16(n), F, 0});
    servicos.append({u"IssRetido"_s, S, 1});
    for (const char16_t *n : {u"ValorIss", u"OutrasRetencoes", u"BaseCalculo", u"Aliquota", u"ValorLiquidoNfse",
                              u"ValorIssRetido", u"DescontoCondicionado", u"DescontoIncondicionado", u"TotalNota"})
        servicos.append({QString::fromUtf16(n), F, 0});
    servicos.append({u"Tributacao"_s, S, 1});
    servicos.append({u"OutrosDescontos"_s, F, 0});
    servicos.append({u"DescricaoTotalRetDemo"_s, S, 19});
    servicos.append({u"DescriçãoTributosFederais"_s, S, 35});
    for (const char16_t *n : {u"ValorTotalNotaFiscal", u"ValorCargaTributaria", u"PercentualCargaTributaria"})
        servicos.append({QString::fromUtf16(n), F, 0});
    servicos.append({u"FonteCargaTributaria"_s, S, 10});

    const QList<TCampoFR> pessoa = textos({{u"Cnpj", 18}, {u"InscricaoMunicipal", 15}, {u"InscricaoEstadual", 20},
                                           {u"RazaoSocial", 60}, {u"NomeFantasia", 60}, {u"Endereco", 60},
                                           {u"Numero", 60}, {u"Complemento", 60}, {u"Bairro", 60},
                                           {u"CodigoMunicipio", 7}, {u"UF", 2}, {u"CEP", 9}, {u"xMunicipio", 60},
                                           {u"CodigoPais", 4}, {u"Telefone", 15}, {u"Email", 60}});
    QList<TCampoFR> tomador = pessoa;
    // Relies on Cnpj being the first entry of pessoa. The list is a copy, so the Prestador dataset
    // keeps its column Cnpj.
    tomador[0].Nome = u"CpfCnpj"_s;

    QList<TCampoFR> parametros{{u"id_sis_legado"_s, I, 0}};
    parametros += textos({{u"OutrasInformacoes", 4000}, {u"NaturezaOperacao", 50}, {u"RegimeEspecialTributacao", 80},
                          {u"OptanteSimplesNacional", 30}, {u"IncentivadorCultural", 10}, {u"CodigoMunicipio", 60},
                          {u"ExigibilidadeISS", 60}, {u"MunicipioIncidencia", 60}, {u"TipoRecolhimento", 15},
                          {u"MunicipioPrestacao", 60}, {u"CodigoObra", 60}, {u"Art", 60},
                          {u"InformacoesComplementares", 1000}});
    parametros += {{u"ValorCredito"_s, F, 0}, {u"LogoPrefExpandido"_s, S, 1}, {u"Nome_Prefeitura"_s, S, 256},
                   {u"imgPrefeitura"_s, S, 256}, {u"LogoPrefCarregado"_s, B, 0}, {u"LogoExpandido"_s, S, 1},
                   {u"Imagem"_s, S, 256}, {u"LogoCarregado"_s, B, 0}, {u"Sistema"_s, S, 150},
                   {u"Usuario"_s, S, 50}, {u"Site"_s, S, 50}, {u"Mensagem0"_s, S, 60}};

    QList<TCampoFR> transportadora = textos({{u"Cnpj", 18}, {u"InscicaoEstadual", 15}, {u"RazaoSocial", 60},
                                             {u"Placa", 7}, {u"Endereco", 60}});
    transportadora += {{u"CodigoMunicipio"_s, I, 0}, {u"NomeMunicipio"_s, S, 60}, {u"Sigla"_s, S, 2},
                       {u"BacenPais"_s, I, 0}, {u"NomePais"_s, S, 60}, {u"TipoFrete"_s, I, 0}};

    QList<TCampoFR> parcelas = textos({{u"Condicao", 30}, {u"Parcela", 10}, {u"DataVencimento", 19}});
    parcelas.append({u"Valor"_s, F, 0});

    // ItensServico keeps its quantity and amounts as text, already formatted by its loader, while
    // Servicos and CondicaoPagamentoParcelas hold their amounts as numbers and leave the format to
    // the layout.
    return {
        {u"Identificacao",
         textos({{u"id", 10}, {u"Numero", 16}, {u"Serie", 5}, {u"Tipo", 1}, {u"Competencia", 20},
                 {u"NumeroNFSe", 16}, {u"NFSeSubstituida", 16}, {u"DataEmissao", 19}, {u"CodigoVerificacao", 50},
                 {u"LinkNFSe", 500}})},
        {u"Prestador", pessoa},
        {u"Servicos", servicos},
        {u"Parametros", parametros},
        {u"Tomador", tomador},
        {u"Intermediario", textos({{u"RazaoSocial", 150}})},
        {u"Transportadora", transportadora},
        {u"ItensServico",
         textos({{u"DiscriminacaoServico", 4000}, {u"Quantidade", 10}, {u"ValorUnitario", 30}, {u"ValorTotal", 30},
                 {u"Tributavel", 1}, {u"Unidade", 3}, {u"Aliquota", 30}, {u"AliquotaISSST", 30},
                 {u"ValorISSST", 30}, {u"DescontoIncondicionado", 30}})},
        {u"CondicaoPagamento", textos({{u"Condicao", 30}, {u"Parcela", 10}})},
        {u"CondicaoPagamentoParcelas", parcelas},
    };
}

double dinheiro(const Decimal &v) { return v.toDouble(); }
// Ties go to the even digit: 1.00005 becomes 1.0000 and 1.00015 becomes 1.0002. Rounding happens
// on the decimal, before the conversion to double can disturb a tie.
double dinheiro4(const Decimal &v) { return v.roundedHalfEven(4).toDouble(); }
QString mascara(const Decimal &v, const char16_t *m) { return vx::nfe::FormatarComMascara(v, QString::fromUtf16(m)); }

QString cep(const QString &t)
{
    // Without digits the field stays blank instead of showing a CEP of zeros. At most eight digits
    // are converted, so the number fits an int; "01310-100" is passed on as 1310100.
    const QString d = TextFold::digitsOnly(t);
    return d.isEmpty() ? QString() : vx::nfe::FormatarCEP(d.left(8).toInt());
}

// A logo given as a file name, or as the picture's bytes in the text itself.
QByteArray imagem(const QString &logo)
{
    if (logo.isEmpty())
        return {};
    // A name that opens as a file wins; other text is converted one character to one byte, which
    // gives back binary data stored with one character per byte.
    QFile f(logo);
    if (f.exists() && f.open(QIODevice::ReadOnly))
        return f.readAll();
    return logo.toLatin1();
}

QString data(const QDateTime &d) { return d.isValid() ? d.toString(u"dd/MM/yyyy"_s) : QString(); }
QString dataHora(const QDateTime &d) { return d.isValid() ? d.toString(u"dd/MM/yyyy HH:mm:ss"_s) : QString(); }

const QString kModelo = u"DANFSe.fr3"_s;

// What is wrong with a template, and which file it is when it is one.
QString MensagemDoModelo(const QString &motivo, const QString &arquivo)
{
    // Both values go in through one arg call: with two chained calls, a %2 inside the reason
    // itself would be taken as a placeholder.
    return arquivo.isEmpty() ? motivo : u"%1 Arquivo de impressão do DANFSe: \"%2\"."_s.arg(motivo, arquivo);
}

} // namespace

TVIVoNFSeXDANFSeFR::TVIVoNFSeXDANFSeFR()
{
    // The datasets are created once and only refilled later, so the pointers MontarModelo hands to
    // the layout do not change from one note to the next.
    for (const Definicao &d : definicoes()) {
        auto ds = std::make_unique<TDataSetFR>(QString::fromUtf16(d.nome));
        ds->DefinirCampos(d.campos);
        m_dataSets.push_back(std::move(ds));
    }
}

TVIVoNFSeXDANFSeFR::~TVIVoNFSeXDANFSeFR() = default;

QStringList TVIVoNFSeXDANFSeFR::ModelosDisponiveis() { return {kModelo}; }

TDataSetFR &TVIVoNFSeXDANFSeFR::ds(const QString &nome)
{
    return const_cast<TDataSetFR &>(std::as_const(*this).DataSet(nome));
}

const TDataSetFR &TVIVoNFSeXDANFSeFR::DataSet(const QString &nome) const
{
    for (const auto &d : m_dataSets)
        if (d->UserName().compare(nome, Qt::CaseInsensitive) == 0)
            return *d;
    throw EVIVoNFSeXDANFSeFR(u"Conjunto de dados do DANFSe desconhecido: %1"_s.arg(nome));
}

// Each loader owns one dataset and calls Recriar before its first Append, so the previous note's
// records are gone even when this note adds none. The loaders do not read each other's datasets
// and may run in any order, but they need the linked component, its provider and an up-to-date
// Provedor.
void TVIVoNFSeXDANFSeFR::CarregarDados(const TNFSe &nfse)
{
    CarregarIdentificacao(nfse);
    CarregarPrestador(nfse);
    CarregarTomador(nfse);
    CarregarIntermediario(nfse);
    CarregarServicos(nfse);
    CarregarItensServico(nfse);
    CarregarParametros(nfse);
    CarregarTransportadora(nfse);
    CarregarCondicaoPagamento(nfse);
    CarregarParcelas(nfse);
}

// A DataEmissao in hour 0 is taken as a date without a time and prints as the day alone. The id
// column joins the raw number and series, so number 12 of series A gives "12A" whatever
// FormatarNumeroDocumentoNFSe says.
void TVIVoNFSeXDANFSeFR::CarregarIdentificacao(const TNFSe &n)
{
    TDataSetFR &d = ds(u"Identificacao"_s);
    d.Recriar();
    d.Append();
    const auto numero = [this](const QString &v) {
        return FormatarNumeroDocumentoNFSe ? vx::dfe::FormatarNumeroDocumentoFiscalNFSe(v) : v;
    };
    d.Set(u"id"_s, n.IdentificacaoRps.Numero + n.IdentificacaoRps.Serie);
    d.Set(u"Numero"_s, numero(n.IdentificacaoRps.Numero));
    d.Set(u"Serie"_s, n.IdentificacaoRps.Serie);
    // An unset month leaves the column untouched. ISSNet shows the full day, the other providers
    // month and year.
    if (n.Competencia.isValid())
        d.Set(u"Competencia"_s, n.Competencia.toString(Provedor == TnfseProvedor::proISSNet ? u"dd/MM/yyyy"_s
                                                                                           : u"MM/yyyy"_s));
    d.Set(u"NumeroNFSe"_s, numero(n.Numero));
    d.Set(u"NFSeSubstituida"_s, numero(n.NfseSubstituida));
    // An RPS not yet turned into a note shows the RPS's own date, under
    // "Data do RPS" (the layout reads which one from the number).
    if (n.Numero.isEmpty())
        d.Set(u"DataEmissao"_s, data(n.DataEmissaoRps));
    else
        d.Set(u"DataEmissao"_s, n.DataEmissao.isValid() && n.DataEmissao.time().hour() != 0 ? dataHora(n.DataEmissao)
                                                                                              : data(n.DataEmissao));
    d.Set(u"CodigoVerificacao"_s, n.CodigoVerificacao);
    d.Set(u"LinkNFSe"_s, n.Link);
    d.Post();
}

void TVIVoNFSeXDANFSeFR::CarregarPrestador(const TNFSe &n)
{
    TDataSetFR &d = ds(u"Prestador"_s);
    d.Recriar();
    d.Append();
    const TEmitenteConfNFSe &e = Componente().Emitente();
    const auto &p = n.Prestador;
    // One test decides for the whole block: with an Endereco in the issuer settings, name, CNPJ,
    // address and contacts come from the settings, otherwise from the note. The fields are not
    // mixed one by one as in SetDadosPrestador, so a blank setting prints blank even if the note
    // has the value. CodigoPais is the exception and comes from the note.
    const bool doEmitente = !e.DadosEmitente.Endereco.isEmpty();
    const auto &de = e.DadosEmitente;
    d.Set(u"Cnpj"_s, vx::nfe::FormatarCNPJ(doEmitente ? e.CNPJ : p.IdentificacaoPrestador.Cnpj()));
    d.Set(u"InscricaoMunicipal"_s, doEmitente ? e.InscMun : p.IdentificacaoPrestador.InscricaoMunicipal);
    d.Set(u"InscricaoEstadual"_s, doEmitente ? vx::FormatarIE(de.InscricaoEstadual, de.UF)
                                             : vx::FormatarIE(p.IdentificacaoPrestador.InscricaoEstadual, p.Endereco.UF));
    d.Set(u"RazaoSocial"_s, doEmitente ? e.RazSocial : p.RazaoSocial);
    d.Set(u"NomeFantasia"_s, doEmitente ? de.NomeFantasia : p.NomeFantasia);
    d.Set(u"Endereco"_s, doEmitente ? de.Endereco : p.Endereco.Endereco);
    d.Set(u"Numero"_s, doEmitente ? de.Numero : p.Endereco.Numero);
    d.Set(u"Complemento"_s, doEmitente ? de.Complemento : p.Endereco.Complemento);
    d.Set(u"Bairro"_s, doEmitente ? de.Bairro : p.Endereco.Bairro);
    d.Set(u"CodigoMunicipio"_s, doEmitente ? de.CodigoMunicipio : p.Endereco.CodigoMunicipio);
    d.Set(u"UF"_s, doEmitente ? de.UF : p.Endereco.UF);
    d.Set(u"CEP"_s, cep(doEmitente ? de.CEP : p.Endereco.CEP));
    d.Set(u"xMunicipio"_s, doEmitente ? de.Municipio : p.Endereco.xMunicipio);
    d.Set(u"CodigoPais"_s, QString::number(p.Endereco.CodigoPais));
    d.Set(u"Telefone"_s, vx::nfe::FormatarFone(doEmitente ? de.Telefone : p.Contato.Telefone));
    d.Set(u"Email"_s, doEmitente ? de.Email : p.Contato.Email);
    d.Post();
}

void TVIVoNFSeXDANFSeFR::CarregarTomador(const TNFSe &n)
{
    TDataSetFR &d = ds(u"Tomador"_s);
    d.Recriar();
    d.Append();
    const auto &t = n.Tomador;
    const QString doc = t.IdentificacaoTomador.CpfCnpj;
    // Without a document the column stays unset; padding an empty text would give eleven zeros.
    if (!doc.isEmpty()) {
        const QString digitos = TextFold::digitsOnly(doc);
        // Fewer than 12 characters means a CPF that may have lost its leading zeros: "1234567890"
        // is padded to "01234567890" before formatting. Longer text is formatted as a CNPJ.
        d.Set(u"CpfCnpj"_s, doc.size() < 12 ? vx::nfe::FormatarCNPJouCPF(digitos.rightJustified(11, u'0').left(11))
                                            : vx::nfe::FormatarCNPJ(doc));
    }
    d.Set(u"InscricaoMunicipal"_s, t.IdentificacaoTomador.InscricaoMunicipal);
    d.Set(u"InscricaoEstadual"_s, t.IdentificacaoTomador.InscricaoEstadual);
    d.Set(u"RazaoSocial"_s, t.RazaoSocial);
    d.Set(u"Endereco"_s, t.Endereco.Endereco);
    d.Set(u"Numero"_s, t.Endereco.Numero);
    d.Set(u"Complemento"_s, t.Endereco.Complemento);
    d.Set(u"Bairro"_s, t.Endereco.Bairro);
    d.Set(u"CodigoMunicipio"_s, t.Endereco.CodigoMunicipio);
    d.Set(u"UF"_s, t.Endereco.UF);
    d.Set(u"CEP"_s, cep(t.Endereco.CEP));
    d.Set(u"xMunicipio"_s, t.Endereco.xMunicipio);
    d.Set(u"CodigoPais"_s, QString::number(t.Endereco.CodigoPais));
    d.Set(u"Telefone"_s, vx::nfe::FormatarFone(t.Contato.Telefone));
    d.Set(u"Email"_s, t.Contato.Email);
    d.Post();
}

void TVIVoNFSeXDANFSeFR::CarregarIntermediario(const TNFSe &n)
{
    TDataSetFR &d = ds(u"Intermediario"_s);
    d.Recriar();
    d.Append();
    d.Set(u"RazaoSocial"_s, n.Intermediario.RazaoSocial);
    d.Post();
}

void TVIVoNFSeXDANFSeFR::CarregarServicos(const TNFSe &n)
{
    const IProvedorNFSe &p = Provider();
    TDataSetFR &d = ds(u"Servicos"_s);
    d.Recriar();
    d.Append();
    const auto &s = n.Servico;
    const auto &v = s.Valores;
    // Code and description are taken as a pair. If the first item has no description, both come
    // from the service itself, so a code is not printed beside the text of another source.
    QString item = s.ItemServico.Count() ? s.ItemServico.Items(0).ItemListaServico : QString();
    QString xItem = s.ItemServico.Count() ? s.ItemServico.Items(0).xItemListaServico : QString();
    if (xItem.isEmpty()) {
        item = s.ItemListaServico;
        xItem = s.xItemListaServico;
    }
    d.Set(u"ItemListaServico"_s, item);
    d.Set(u"xItemListaServico"_s, xItem);
    d.Set(u"CodigoCnae"_s, s.CodigoCnae);
    d.Set(u"CodigoNbs"_s, s.CodigoNBS);
    d.Set(u"CodigoTributacaoMunicipio"_s, s.CodigoTributacaoMunicipio);
    QString discriminacao = s.Discriminacao;
    // The provider's marker for a line break becomes a carriage return, in any letter case. The
    // test is needed because replacing an empty text would match at every position and put a break
    // between all characters.
    const QString marca = p.ConfigGeral().QuebradeLinha;
    if (!marca.isEmpty())
        discriminacao.replace(marca, u"\r"_s, Qt::CaseInsensitive);
    d.Set(u"Discriminacao"_s, discriminacao);
    d.Set(u"CodigoPais"_s, QString::number(s.CodigoPais));
    d.Set(u"NumeroProcesso"_s, s.NumeroProcesso);
    d.Set(u"ResponsavelRetencao"_s, p.ResponsavelRetencaoToStr(s.ResponsavelRetencao));
    d.Set(u"Descricao"_s, s.Descricao);
    d.Set(u"ValorServicos"_s, dinheiro(v.ValorServicos));
    d.Set(u"ValorDeducoes"_s, dinheiro(v.ValorDeducoes));
    d.Set(u"ValorPis"_s, dinheiro(v.ValorPis));
    d.Set(u"ValorCofins"_s, dinheiro(v.ValorCofins));
    d.Set(u"ValorInss"_s, dinheiro(v.ValorInss));
    d.Set(u"ValorIr"_s, dinheiro(v.ValorIr));
    d.Set(u"ValorCsll"_s, dinheiro(v.ValorCsll));
    // A one-character field: the code the description starts with.
    d.Set(u"IssRetido"_s, p.SituacaoTributariaDescricao(v.IssRetido).left(1));
    d.Set(u"ValorIss"_s, dinheiro(v.ValorIss));
    d.Set(u"OutrasRetencoes"_s, dinheiro(v.OutrasRetencoes));
    d.Set(u"BaseCalculo"_s, dinheiro(v.BaseCalculo));
    d.Set(u"Aliquota"_s, dinheiro(v.Aliquota));
    d.Set(u"ValorLiquidoNfse"_s, dinheiro(v.ValorLiquidoNfse));
    d.Set(u"ValorIssRetido"_s, dinheiro(v.ValorIssRetido));
    d.Set(u"DescontoCondicionado"_s, dinheiro(v.DescontoCondicionado));
    d.Set(u"DescontoIncondicionado"_s, dinheiro(v.DescontoIncondicionado));
    d.Set(u"Tributacao"_s, p.TributacaoToStr(s.Tributacao));
    d.Set(u"OutrosDescontos"_s, dinheiro4(v.OutrosDescontos));
    const bool retencao = v.IssRetido == TnfseSituacaoTributaria::stRetencao;
    d.Set(u"DescricaoTotalRetDemo"_s, retencao ? u"TOTAL RETENÇÕES"_s : u"TOTAL DEMONSTRATIVO"_s);
    d.Set(u"DescriçãoTributosFederais"_s,
          retencao ? u"RETENÇÕES DOS TRIBUTOS FEDERAIS"_s : u"DEMONSTRATIVO DOS TRIBUTOS FEDERAIS"_s);
    d.Set(u"ValorTotalNotaFiscal"_s, dinheiro4(v.ValorTotalNotaFiscal));
    d.Set(u"ValorCargaTributaria"_s, dinheiro4(s.ValorCargaTributaria));
    d.Set(u"PercentualCargaTributaria"_s, dinheiro4(s.PercentualCargaTributaria));
    d.Set(u"FonteCargaTributaria"_s, s.FonteCargaTributaria);
    // The values as the city computed them, when it did. The net value it
    // left out is derived for the print only; the document stays as read.
    const TValoresNfse &c = n.ValoresNfse;
    // A positive ISS is the sign that the city computed the values; without it the declared ones
    // set above stay. ISS and base are replaced together, on the record still open, and the rate
    // only when the city gave one.
    if (c.ValorIss > Decimal()) {
        d.Set(u"ValorIss"_s, dinheiro(c.ValorIss));
        d.Set(u"BaseCalculo"_s, dinheiro(c.BaseCalculo));
        if (!c.Aliquota.isZero())
            d.Set(u"Aliquota"_s, dinheiro(c.Aliquota));
        // The city's own net value comes first, then a positive net value declared in the note,
        // and the city's base only if the note declares zero. With a base of 1000.00 and no city
        // net, a declared 950.00 prints 950.00 and a declared 0 prints 1000.00. A negative
        // declared value leaves the net at zero.
        Decimal liquido = c.ValorLiquidoNfse;
        if (liquido.isZero()) {
            if (v.ValorLiquidoNfse.isZero())
                liquido = c.BaseCalculo;
            else if (v.ValorLiquidoNfse > Decimal())
                liquido = v.ValorLiquidoNfse;
        }
        d.Set(u"ValorLiquidoNfse"_s, dinheiro(liquido));
    }
    d.Post();
}

void TVIVoNFSeXDANFSeFR::CarregarItensServico(const TNFSe &n)
{
    const IProvedorNFSe &p = Provider();
    TDataSetFR &d = ds(u"ItensServico"_s);
    d.Recriar();
    // One record for each item. A note without items leaves the dataset empty, and
    // frxReportBeforePrint relies on that count for Memo13.
    for (int i = 0; i < n.Servico.ItemServico.Count(); ++i) {
        const auto &it = n.Servico.ItemServico.Items(i);
        d.Append();
        d.Set(u"DiscriminacaoServico"_s, it.Descricao);
        // Written in plain digits with a decimal comma: 2.5 becomes "2,5". The money columns go
        // through masks with two decimals instead.
        d.Set(u"Quantidade"_s, it.Quantidade.toPlainString().replace(u'.', u','));
        d.Set(u"ValorUnitario"_s, mascara(it.ValorUnitario, u",0.00"));
        d.Set(u"ValorTotal"_s, mascara(it.ValorTotal, u",0.00"));
        d.Set(u"Tributavel"_s, p.SimNaoDescricao(it.Tributavel).left(1));
        d.Set(u"Unidade"_s, it.Unidade);
        d.Set(u"Aliquota"_s, mascara(it.Aliquota, u"0.00"));
        d.Set(u"AliquotaISSST"_s, mascara(it.AliqISSST, u"0.00"));
        d.Set(u"ValorISSST"_s, mascara(it.ValorISSST, u"0.00"));
        d.Set(u"DescontoIncondicionado"_s, mascara(it.DescontoIncondicionado, u"0.00"));
        d.Post();
    }
}

void TVIVoNFSeXDANFSeFR::CarregarParametros(const TNFSe &n)
{
    const IProvedorNFSe &p = Provider();
    TDataSetFR &d = ds(u"Parametros"_s);
    d.Recriar();
    d.Append();
    d.Set(u"id_sis_legado"_s, n.id_sis_legado);
    d.Set(u"OutrasInformacoes"_s, n.OutrasInformacoes);
    d.Set(u"NaturezaOperacao"_s, p.NaturezaOperacaoDescricao(n.NaturezaOperacao));
    d.Set(u"RegimeEspecialTributacao"_s, p.RegimeEspecialTributacaoDescricao(n.RegimeEspecialTributacao));
    d.Set(u"OptanteSimplesNacional"_s, p.SimNaoDescricao(n.OptanteSimplesNacional));
    d.Set(u"IncentivadorCultural"_s, p.SimNaoDescricao(n.IncentivadorCultural));
    d.Set(u"CodigoMunicipio"_s, QString::number(n.Servico.MunicipioIncidencia));
    d.Set(u"ExigibilidadeISS"_s, p.ExigibilidadeISSDescricao(n.Servico.ExigibilidadeISS));
    d.Set(u"MunicipioIncidencia"_s, n.Servico.xMunicipioIncidencia);
    d.Set(u"TipoRecolhimento"_s, n.TipoRecolhimento);
    d.Set(u"MunicipioPrestacao"_s, n.Servico.MunicipioPrestacaoServico);
    d.Set(u"CodigoObra"_s, n.ConstrucaoCivil.CodigoObra);
    d.Set(u"Art"_s, n.ConstrucaoCivil.Art);
    d.Set(u"InformacoesComplementares"_s, n.InformacoesComplementares);
    d.Set(u"ValorCredito"_s, dinheiro4(n.ValorCredito));
    // The switch is written inverted, "0" when ExpandeLogoMarca is on and "1" otherwise, here and
    // in LogoExpandido below.
    d.Set(u"LogoPrefExpandido"_s, ExpandeLogoMarca ? u"0"_s : u"1"_s);
    d.Set(u"Nome_Prefeitura"_s, Prefeitura);
    // The text of the logo and its bytes go to separate columns; without a logo both stay unset.
    if (!Logo.isEmpty()) {
        d.Set(u"imgPrefeitura"_s, Logo);
        d.Set(u"LogoPrefCarregado"_s, imagem(Logo));
    }
    d.Set(u"LogoExpandido"_s, ExpandeLogoMarca ? u"0"_s : u"1"_s);
    if (!Prestador().Logo.isEmpty()) {
        d.Set(u"Imagem"_s, Prestador().Logo);
        d.Set(u"LogoCarregado"_s, imagem(Prestador().Logo));
    }
    d.Set(u"Sistema"_s, Sistema.isEmpty() ? u"Vendrix"_s : Sistema);
    d.Set(u"Usuario"_s, Usuario);
    d.Set(u"Site"_s, Site);
    // Any one of four signs marks the note as cancelled: the caller's switch, a cancellation date,
    // the note's status or the RPS's. The test environment adds a line of its own. On a note not
    // cancelled the text would start with the line break, and trimmed removes it; on a cancelled
    // one the break stays between the two lines.
    QString mensagem;
    if (Cancelada || n.NfseCancelamento.DataHora.isValid() || n.SituacaoNfse == TStatusNFSe::snCancelado
        || n.StatusRps == TStatusRPS::srCancelado)
        mensagem = u"NFSe CANCELADA"_s;
    // The environment the component sends in, whatever the printer was told.
    if (Componente().AmbienteCodigo() == 2)
        mensagem = (mensagem + u"\r\nAMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"_s).trimmed();
    d.Set(u"Mensagem0"_s, mensagem);
    d.Post();
}

void TVIVoNFSeXDANFSeFR::CarregarTransportadora(const TNFSe &n)
{
    TDataSetFR &d = ds(u"Transportadora"_s);
    d.Recriar();
    d.Append();
    const auto &t = n.Transportadora;
    d.Set(u"Cnpj"_s, t.xCpfCnpjTrans);
    d.Set(u"InscicaoEstadual"_s, t.xInscEstTrans);
    d.Set(u"RazaoSocial"_s, t.xNomeTrans);
    d.Set(u"Placa"_s, t.xPlacaTrans);
    d.Set(u"Endereco"_s, t.xEndTrans);
    d.Set(u"CodigoMunicipio"_s, t.cMunTrans);
    d.Set(u"NomeMunicipio"_s, t.xMunTrans);
    d.Set(u"Sigla"_s, t.xUFTrans);
    d.Set(u"BacenPais"_s, t.cPaisTrans);
    d.Set(u"NomePais"_s, t.xPaisTrans);
    d.Set(u"TipoFrete"_s, int(t.vTipoFreteTrans));
    d.Post();
}

void TVIVoNFSeXDANFSeFR::CarregarCondicaoPagamento(const TNFSe &n)
{
    TDataSetFR &d = ds(u"CondicaoPagamento"_s);
    d.Recriar();
    d.Append();
    d.Set(u"Condicao"_s, Provider().CondicaoPagToStr(n.CondicaoPagamento.Condicao));
    d.Set(u"Parcela"_s, QString::number(n.CondicaoPagamento.QtdParcela));
    d.Post();
}

void TVIVoNFSeXDANFSeFR::CarregarParcelas(const TNFSe &n)
{
    TDataSetFR &d = ds(u"CondicaoPagamentoParcelas"_s);
    d.Recriar();
    const auto &parcelas = n.CondicaoPagamento.Parcelas;
    // A payment without instalments leaves no records. Each instalment carries its own condition
    // code beside the general one in CondicaoPagamento.
    for (int i = 0; i < parcelas.Count(); ++i) {
        const auto &p = parcelas.Items(i);
        d.Append();
        d.Set(u"Condicao"_s, Provider().CondicaoPagToStr(p.Condicao));
        d.Set(u"Parcela"_s, p.Parcela);
        d.Set(u"DataVencimento"_s, data(p.DataVencimento));
        d.Set(u"Valor"_s, dinheiro(p.Valor));
        d.Post();
    }
}

// FastFile can hold three things: the path of a .fr3 file, the name of the built-in layout, or the
// text of a template itself. An empty result stands for the built-in layout, which Preparar builds
// in code; a template that is missing or cannot be read raises the printer's own exception.
std::optional<fr::TModeloFR> TVIVoNFSeXDANFSeFR::LerModelo() const
{
    const QString nome = FastFile.trimmed();
    if (nome.isEmpty())
        throw EVIVoNFSeXDANFSeFR(u"Caminho do arquivo de impressão do DANFSe não assinalado."_s);
    const bool embutido = vx::report::procurarModeloEmbutido(ModelosDisponiveis(), nome) >= 0;
    // The name is taken as written: one with a blank after ".fr3" is text.
    if (FastFile.right(4).toUpper() == u".FR3") {
        // An existing file wins over the built-in layout of the same name: "DANFSe.fr3" is read
        // from the current folder if it lies there, and means the built-in layout otherwise.
        if (!QFileInfo(FastFile).isFile()) {
            if (embutido)
                return std::nullopt;
            throw EVIVoNFSeXDANFSeFR(u"Caminho do arquivo de impressão do DANFSe \"%1\" inválido."_s.arg(FastFile));
        }
        QFile arquivo(FastFile);
        if (!arquivo.open(QIODevice::ReadOnly))
            throw EVIVoNFSeXDANFSeFR(u"O arquivo de impressão do DANFSe \"%1\" não pôde ser aberto: %2."_s.arg(
                FastFile, arquivo.errorString()));
        try {
            fr::TModeloFR modelo = fr::TModeloFR::Ler(arquivo.readAll());
            // Kept so that an error found later, during layout, can still name the file.
            modelo.Arquivo = FastFile;
            return modelo;
        } catch (const vx::Error &e) {
            throw EVIVoNFSeXDANFSeFR(MensagemDoModelo(e.message(), FastFile));
        }
    }
    // Reached when FastFile does not end in .fr3, for instance "DANFSe.fr3 " with a trailing
    // blank, which is looked up by its trimmed name.
    if (embutido)
        return std::nullopt;
    try {
        return fr::TModeloFR::Ler(FastFile.toUtf8());
    } catch (const vx::Error &e) {
        throw EVIVoNFSeXDANFSeFR(e.message());
    }
}

QList<const TNFSe *> TVIVoNFSeXDANFSeFR::Notas(const TNFSe *NFSe) const
{
    if (!NFSe && !VIVoNFSe())
        throw EVIVoNFSeXDANFSeFR(u"Propriedade VIVoNFSe não assinalada."_s);
    // An empty list raises an error here, so the callers get at least one note. Provider is called
    // after it only for its exception: a city without a provider stops the job before any data is
    // loaded or any file is written.
    const QList<const TNFSe *> notas = Documentos(NFSe);
    (void)Provider();
    return notas;
}

// Adapts the template to one note. It works on the copy that MontarModelo received, so hidden
// objects and changed captions do not reach the next note, and it needs the datasets already
// filled, because it reads the item count and the link from them. An object the template lacks is
// skipped.
void TVIVoNFSeXDANFSeFR::frxReportBeforePrint(fr::TModeloFR &modelo, const TNFSe &nfse,
                                              QHash<QString, QString> &qrCodes) const
{
    // The receipt stub follows the setting, save in the one city system
    // whose templates decide it themselves.
    if (Provedor != TnfseProvedor::proEL)
        for (const char16_t *nome : {u"Memo23", u"Memo75", u"Memo77", u"Memo68", u"Memo73"})
            if (fr::TObjetoFR *o = modelo.Objeto(QString::fromUtf16(nome)))
                o->SetVisivel(ImprimeCanhoto);
    // A template with a page of its own for the items hides the first
    // page's note about them when there are items.
    if (fr::TObjetoFR *o = modelo.Objeto(u"Memo13"_s))
        o->SetVisivel(!(DataSet(u"ItensServico"_s).RecordCount() > 0 && modelo.Tem(u"Page2"_s)));
    // The picture is hidden when there is no link. Otherwise its name is entered in qrCodes, and
    // the layout draws the QR code of the link in its place.
    if (fr::TObjetoFR *o = modelo.Objeto(u"imgQrCode"_s)) {
        const QString link = DataSet(u"Identificacao"_s).Texto(u"LinkNFSe"_s);
        o->SetVisivel(!link.isEmpty());
        if (!link.isEmpty())
            qrCodes.insert(o->Nome, link);
    }
    // An RPS not yet turned into a note shows the RPS's date: its caption
    // says so. The caption is the template's again for the next document
    // that has a number, so a note is never printed as an RPS.
    if (nfse.Numero.isEmpty())
        if (fr::TObjetoFR *o = modelo.Objeto(u"Memo12"_s))
            o->Propriedades.insert(u"Text"_s, u"Data do RPS"_s);
}

vx::report::Document TVIVoNFSeXDANFSeFR::MontarModelo(fr::TModeloFR modelo, const TNFSe &nfse) const
{
    fr::TOpcoesMontagemFR opcoes;
    opcoes.DataSet = [this](const QString &nome) -> const TDataSetFR * {
        // By the dataset's name, or by its adapter's ("frxItensServico").
        for (const auto &d : m_dataSets)
            if (d->UserName().compare(nome, Qt::CaseInsensitive) == 0
                || (u"frx"_s + d->UserName()).compare(nome, Qt::CaseInsensitive) == 0)
                return d.get();
        // An unknown name answers null, as the options require, where DataSet would raise an
        // error.
        return nullptr;
    };
    // The printer's margins replace the template's where they differ from
    // the defaults; a default, zero or negative margin leaves the template's.
    const auto margem = [](double valor, double padrao) -> std::optional<double> {
        // Zero is ruled out first, as qFuzzyCompare is not meant for comparing with it; the fuzzy
        // test is there because 5.1 has no exact binary form. A left margin of 6 keeps the
        // template's, 10 replaces it.
        if (valor > 0 && !qFuzzyCompare(valor, padrao))
            return valor;
        return std::nullopt;
    };
    opcoes.MargemSuperior = margem(MargemSuperior, 8);
    opcoes.MargemInferior = margem(MargemInferior, 8);
    opcoes.MargemEsquerda = margem(MargemEsquerda, 6);
    opcoes.MargemDireita = margem(MargemDireita, 5.1);
    // Has to come before the layout: it sets the visibility in modelo and fills QrCodes, which
    // MontarModeloFR then reads.
    frxReportBeforePrint(modelo, nfse, opcoes.QrCodes);
    try {
        return fr::MontarModeloFR(modelo, opcoes);
    } catch (const vx::Error &e) {
        throw EVIVoNFSeXDANFSeFR(MensagemDoModelo(e.message(), modelo.Arquivo));
    }
}

vx::report::Document TVIVoNFSeXDANFSeFR::Preparar(const std::optional<fr::TModeloFR> &modelo,
                                                  const QList<const TNFSe *> &notas)
{
    // Refreshed from the component for each job, so a value set earlier on the printer does not
    // survive. It selects the format of Competencia and the rule for the receipt stub.
    Provedor = Componente().Provedor();
    // Each document is filled and laid out before the next replaces the
    // datasets; the pages are then joined, each document numbering its own.
    vx::report::Document job;
    for (const TNFSe *n : notas) {
        // Provider data and datasets must both be in place before the layout, which works from
        // this printer's current state.
        SetDadosPrestador(*n);
        CarregarDados(*n);
        vx::report::Document doc = modelo ? MontarModelo(*modelo, *n) : ModeloDANFSe(*this)->build();
        if (doc.info.title.isEmpty())
            doc.info.title = u"NFSe - "_s + DataSet(u"Identificacao"_s).Texto(u"NumeroNFSe"_s);
        // The test has to precede the append: the job takes its information from the first
        // document, and after the append the page list is no longer empty.
        if (job.pages.isEmpty())
            job.info = doc.info;
        job.append(doc);
    }
    job.info.author = Sistema.isEmpty() ? u"Vendrix"_s : Sistema;
    job.info.creator = job.info.author;
    job.info.subject = u"Nota Fiscal de Serviço Eletrônica"_s;
    return job;
}

void TVIVoNFSeXDANFSeFR::ImprimirDANFSe(const TNFSe *NFSe)
{
    const auto modelo = LerModelo();
    const QList<const TNFSe *> notas = Notas(NFSe);
    // All notes form a single job, and the preview proposes the file name of the first.
    Enviar(Preparar(modelo, notas), NomePDFDaPrevia(*notas.first()));
}

// Writes one PDF for each note, unlike the stream version, which puts all of them into one. The
// template is read once for the run and copied for each note.
void TVIVoNFSeXDANFSeFR::ImprimirDANFSePDF(const TNFSe *NFSe)
{
    const auto modelo = LerModelo();
    const QList<const TNFSe *> notas = Notas(NFSe);
    // Emptied once the template and the notes have been found; from here on it lists just the
    // files of this run.
    m_arquivoPDF.clear();
    // Resets m_documentoPDF on every way out, exceptions included. Otherwise CalcularPathPDF would
    // go on naming folders after a note that may no longer exist.
    struct Limpar
    {
        const TNFSe *&p;
        ~Limpar() { p = nullptr; }
    } limpar{m_documentoPDF};
    QStringList arquivos;
    const QString dado = NomeDocumento().trimmed();
    for (qsizetype i = 0; i < notas.size(); ++i) {
        // Set before the folder is asked for, because CalcularPathPDF takes the date and CNPJ from
        // this note; notes of one run can go to different folders.
        m_documentoPDF = notas[i];
        // Without a name given, the city's number names a file of the PDF
        // folder, or nothing.
        QString nome = dado.isEmpty() ? QFileInfo(ArquivoPDFDoNumero(*notas[i])).fileName() : dado;
        // One given name for several notes would make each file overwrite the last, so a counter
        // from 1 goes before the ending: "notas.pdf" becomes "notas-1.pdf", "notas-2.pdf" and so
        // on.
        if (!dado.isEmpty() && notas.size() > 1) {
            const QFileInfo fi(dado);
            nome = fi.completeBaseName() + u"-%1."_s.arg(i + 1) + fi.suffix();
        }
        QString pasta = PathPDF();
        if (!pasta.endsWith(u'/') && !pasta.endsWith(u'\\'))
            pasta += u'/';
        // An absolute name is used as given and the PDF folder is left out.
        const QString arquivo = QFileInfo(nome).isAbsolute() ? nome : pasta + nome;
        vx::report::writePdf(Preparar(modelo, {notas[i]}), arquivo);
        arquivos << arquivo;
        // Updated after each file is written, one path to a line. If a later note fails, the list
        // still names the files already finished.
        m_arquivoPDF = arquivos.join(u"\r\n"_s);
    }
}

void TVIVoNFSeXDANFSeFR::ImprimirDANFSePDF(QIODevice *AStream, const TNFSe *NFSe)
{
    const auto modelo = LerModelo();
    if (!AStream)
        throw EVIVoNFSeXDANFSeFR(u"Erro ao gerar PDF. Destino não informado"_s);
    // Every document (or the one given), whatever an earlier file export did.
    vx::report::writePdf(Preparar(modelo, Notas(NFSe)), *AStream);
}

std::optional<vx::report::Document> TVIVoNFSeXDANFSeFR::PreparedReport()
{
    // A blank FastFile answers with an empty result here, where LerModelo would raise an error;
    // other failures still raise. The document returned joins all notes of the component.
    if (FastFile.trimmed().isEmpty())
        return std::nullopt;
    const auto modelo = LerModelo();
    return Preparar(modelo, Notas(nullptr));
}

} // namespace vx::nfse
