/*
 * Maps a service note to the tags of the ABRASF 2 RPS declaration and back. One table pairs a
 * group path and a tag with a function that takes the value from the note and one that puts a text
 * read from XML into it; a second table tells whether the note has anything for a given group.
 * Both tables are fixed for the whole program and hold no note: what varies comes in through the
 * context, which carries the note, the provider and the city's settings for dates, line breaks,
 * rates and item codes. Whether an optional tag appears is steered by the members of
 * TOcorrenciasABRASFv2 that the rows point to. The helpers ahead of the tables keep date and
 * free-text handling the same for the rows that use them.
 */
#include "fiscal/nfse/layouts/abrasf2/CamposABRASFv2.h"

#include "core/util/TextFold.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"
#include "fiscal/nfse/core/EscritorNFSe.h"
#include "fiscal/nfse/core/GruposDaNota.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"
#include "fiscal/nfse/core/QuebraPorReferencia.h"

#include <QRegularExpression>

#include <QDate>

namespace vx::nfse {

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoTipoCampo;
using C = TContextoABRASFv2;
using O = TOcorrenciasABRASFv2;
using grupos::LerDecimal;
using grupos::LerInteiro;

namespace {

// A date of the declaration (issue of the RPS, competence): the day alone.
// Empty, or of year 0, it is none; a text that is no date raises, so that
// a note is never read with a date silently dropped.
QDateTime lerData(const C &c, const QString &v)
{
    // The order of day, month and year comes from the city's setting in the context, not from the
    // text, so the same digits can be a different day for another city. An exception raised while
    // parsing is not caught here and reaches whoever is reading the note.
    const QDateTime d = DataNoFormato(v, c.FormatoData);
    // The day 1899-12-30 counts as no date, just like an invalid result, so the field ends up as a
    // null QDateTime. Code that later asks isValid(), as the DataEmissao row does, then sees the
    // date as missing instead of a day in 1899.
    if (!d.isValid() || d.date() == QDate(1899, 12, 30))
        return {};
    // The time is cut to midnight: 2024-05-10 14:30 becomes 2024-05-10 00:00. Two dates read
    // through here therefore compare equal when they fall on the same day, whatever hour the text
    // carried.
    return QDateTime(d.date(), QTime(0, 0));
}

// The free texts carry the city's marker where the writer put its own (its
// line-break option, ";" unless set otherwise) and for the note's own line
// breaks. A ";" that ends a character reference the shop typed ("&amp;")
// stays what it is: it is no break.
QString comMarcador(const C &c, QString texto)
{
    // A city without a marker gets the text exactly as typed, its line breaks and any option
    // marker included. Without this exit the code below would delete every break, since it would
    // put an empty string in its place.
    if (c.QuebraProvedor.isEmpty())
        return texto;
    // The guard is also what lets the loop end. Searching for an empty string finds a match at the
    // starting position each time, and `de` would then advance by zero characters for ever.
    if (!c.QuebraOpcoes.isEmpty()) {
        // Recognises a character reference that lacks only its closing ";": decimal such as
        // "&#233", hexadecimal such as "&#xE9", or named such as "&amp". The "$" ties the match to
        // the end of the piece tested, which is the point right before the marker, so a reference
        // earlier in the piece does not count. Being static, the pattern is built once and shared
        // by all calls.
        static const QRegularExpression referencia(u"&(#[0-9]+|#[xX][0-9a-fA-F]+|[A-Za-z][A-Za-z0-9]*)$"_s);
        QString saida;
        // Position in the original text up to which everything has already been copied to `saida`.
        // The search resumes from here, so inserted markers are never searched again, even when
        // the city's marker contains the option's own.
        qsizetype de = 0;
        // With ";" as the option and "|" for the city, "A &amp; B;C" has markers at 6 and 9. The
        // piece before 6 ends in "&amp", so that ";" stays; the piece before 9 ends in "; B",
        // which is no reference, so that one is replaced. The result is "A &amp; B|C".
        for (qsizetype i = texto.indexOf(c.QuebraOpcoes); i >= 0; i = texto.indexOf(c.QuebraOpcoes, de)) {
            // Only an option that begins with ";" can be confused with the end of a reference; for
            // any other marker the test is skipped and each occurrence is a break. The test sees
            // at most the 12 characters before the marker, and qMax and qMin shorten that window
            // near the start of the text: for a marker at 3 it covers positions 0 to 2. The "&"
            // has to lie inside this window to be noticed.
            const bool fimDeReferencia =
                c.QuebraOpcoes.startsWith(u';') && referencia.match(QStringView(texto).mid(qMax<qsizetype>(0, i - 12), qMin<qsizetype>(i, 12))).hasMatch();
            // Copies what stands between the previous marker and this one. `texto` must stay
            // unchanged until the loop is over, because `i` and `de` are positions in it and not
            // in `saida`.
            saida += QStringView(texto).mid(de, i - de);
            saida += fimDeReferencia ? c.QuebraOpcoes : c.QuebraProvedor;
            // Steps over the whole marker, so one of several characters is consumed at once and
            // its tail is not taken for the start of another.
            de = i + c.QuebraOpcoes.size();
        }
        // Adds what follows the last marker. When there was none, `de` is still 0 and this copies
        // the entire text.
        saida += QStringView(texto).mid(de);
        texto = saida;
    }
    // The pair "\r\n" has to go first. If the lone "\r" were replaced before it, a Windows line
    // end would turn into two "\n" and give two markers for a single break. With "|" as the city's
    // marker, "a\r\nb\rc" becomes "a\nb\nc" here and "a|b|c" on the next step.
    texto.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
    // This works on the result of the loop too, so a city marker that is itself a line break is
    // normalised above and restored here, and is not doubled.
    return texto.replace(u'\n', c.QuebraProvedor);
}

} // namespace

// Gives code outside this source access to the file-local conversion, so that a text written
// elsewhere gets its breaks by the same rules. It keeps the shortcut for a city without a marker
// and returns a new string; the argument is not altered.
QString TextoComMarcador(const C &c, const QString &texto) { return comMarcador(c, texto); }

// Turns a text into a date by the field type the city uses for dates. It hands back the parsed
// time as well; dropping it is left to lerData, so a caller that needs the hour can use this one
// directly.
QDateTime DataNoFormato(const QString &texto, TVIVoTipoCampo formato)
{
    const QString t = texto.trimmed();
    // A blank text means that the date is absent, which is not an error. It leaves here as a null
    // QDateTime and never reaches the parser, so blank and malformed input stay apart.
    if (t.isEmpty())
        return {};
    // Only two types pick their own order: tcDatVcto gives 'D' and tcDatUSA gives 'M'. Everything
    // else, tcDat and tcDatHor among them, falls to 'Y', so a new type with another order needs
    // its own case here or it is parsed as year first.
    const char ordem = formato == TVIVoTipoCampo::tcDatVcto ? 'D' : formato == TVIVoTipoCampo::tcDatUSA ? 'M' : 'Y';
    return vx::dfe::StringToDateTimeFiscal(t, ordem);
}

// Each row names the note's field twice, once to write it and once to read
// it back, so a field that is written is one that is read.
#include "fiscal/nfse/core/MacrosDosCampos_p.h"
// The macros expand to two initialisers at once, the value function and then the read function, so
// they have to stand where the row expects that pair. The argument is a path below c.NFSe, such as
// Competencia. The two halves are not mirror images for dates: the value goes out as the note
// stores it, while a date read back is reduced to its day by lerData.
#define VX_DATA(campo)                                                                                            \
    [](const C &c) -> QVariant { return c.NFSe.campo; }, [](C &c, const QString &v) { c.NFSe.campo = lerData(c, v); }
// The tax-burden values go as the shortest decimal text, "0" for none.
#define VX_NUMERO(campo)                                                                                          \
    [](const C &c) -> QVariant { return c.NFSe.campo.toPlainString(); },                                         \
        [](C &c, const QString &v) { c.NFSe.campo = LerDecimal(v); }
// A rate of a federal tax, as the note holds it (a percent).
#define VX_ALIQUOTA(tag, campo, ocorrencia)                                                                       \
    {u"Servico/Valores"_s, u"" tag ""_s, S, 1, 15, &O::ocorrencia, -1, u"#15"_s, u"Alíquota"_s,                  \
     VX_DECIMAL(Servico.Valores.campo), F::Aliquota}
// Expands to a complete row, unlike the field macros, which fill only two of its members. The tag
// has to be a string literal because it is joined to the neighbouring literals at compile time; a
// variable does not compile. The names S and O are taken from the place of use, so the macro works
// only where both are in scope, as in the function below.
#define VX_RETIDO(tag, campo, ocorrencia)                                                                         \
    {u"Servico/Valores"_s, u"" tag ""_s, S, 1, 1, &O::ocorrencia, -1, u"#15"_s, QString(),                       \
     VX_CODIGO(Servico.Valores.campo, SimNao)}

// Some fields have two rows, each with its own occurrence member, so that a city can have the tag
// in another position: Discriminacao stands once before and once after CodigoNbs, and Cep once
// before and once after the city code. Both rows of such a pair use the same note field, so
// reading through both gives the same value. Token, Senha and FraseSecreta come from the context,
// not the note, and their read functions do nothing; BaseCalculoCRS likewise writes the ISS base
// and ignores what comes back.
const std::vector<TCampoABRASFv2> &CamposRpsABRASFv2()
{
    using F = TCampoABRASFv2::Forma;
    // These short names are part of the row macros' contract: VX_ALIQUOTA and VX_RETIDO mention S,
    // and VX_ALIQUOTA also mentions F, so renaming either here breaks the expansions.
    constexpr auto S = TVIVoTipoCampo::tcStr;
    constexpr auto D2 = TVIVoTipoCampo::tcDe2;
    constexpr auto I = TVIVoTipoCampo::tcInt;
    constexpr auto DT = TVIVoTipoCampo::tcDat;
    // Built on the first call and then shared, with initialisation that C++ makes safe between
    // threads. The lambdas capture nothing, so a value a row needs has to arrive through the
    // context. Reading undoes what writing did to the rate: with DivAliq100 set, a text of "0.05"
    // is multiplied by 100 and stored as 5, while without it "5" is stored as 5. DataEmissao is
    // not symmetric: the note's issue date may be written in place of a missing RPS date, but a
    // text read fills only DataEmissaoRps.
    static const std::vector<TCampoABRASFv2> campos = {
        {QString(), u"Id"_s, S, 1, 15, &O::NrOcorrID, -1, u"#4"_s, QString(), VX_TEXTO(InfID.ID)},
        {u"Rps/IdentificacaoRps"_s, u"Numero"_s, S, 1, 15, nullptr, 1, u"#1"_s, u"Numero do RPS"_s, VX_DIGITOS(IdentificacaoRps.Numero)},
        {u"Rps/IdentificacaoRps"_s, u"Serie"_s, S, 1, 5, &O::NrOcorrSerieRPS, 1, u"#2"_s, u"Serie do RPS"_s, VX_TEXTO(IdentificacaoRps.Serie)},
        {u"Rps/IdentificacaoRps"_s, u"Tipo"_s, S, 1, 1, &O::NrOcorrTipoRPS, 1, u"#3"_s, u"Tipo do RPS"_s, VX_CODIGO(IdentificacaoRps.Tipo, TipoRPS)},
        // A note without its own RPS date goes with its issue date.
        {u"Rps"_s, u"DataEmissao"_s, DT, 10, 10, nullptr, 1, u"#4"_s, u"Data e Hora de Emissão"_s,
         [](const C &c) -> QVariant { return c.NFSe.DataEmissaoRps.isValid() ? c.NFSe.DataEmissaoRps : c.NFSe.DataEmissao; },
         [](C &c, const QString &v) { c.NFSe.DataEmissaoRps = lerData(c, v); }},
        {u"Rps"_s, u"Status"_s, S, 1, 1, nullptr, 1, u"#9"_s, u"Indicador de Status"_s, VX_CODIGO(StatusRps, StatusRPS)},
        {u"Rps/RpsSubstituido"_s, u"Numero"_s, S, 1, 15, nullptr, 1, u"#1"_s, u"Numero do RPS Substituido"_s, VX_DIGITOS(RpsSubstituido.Numero)},
        {u"Rps/RpsSubstituido"_s, u"Serie"_s, S, 1, 5, nullptr, 1, u"#2"_s, u"Serie do RPS Substituido"_s, VX_TEXTO(RpsSubstituido.Serie)},
        {u"Rps/RpsSubstituido"_s, u"Tipo"_s, S, 1, 1, nullptr, 1, u"#3"_s, u"Tipo do RPS Substituido"_s, VX_CODIGO(RpsSubstituido.Tipo, TipoRPS)},
        {QString(), u"Competencia"_s, DT, 10, 10, &O::NrOcorrCompetencia, 1, u"#4"_s, QString(), VX_DATA(Competencia)},

        // The base of the social contribution is the ISS base: a city that
        // wants it names it apart, never reads a value of its own into it.
        {u"Servico/Valores"_s, u"BaseCalculoCRS"_s, D2, 1, 15, &O::NrOcorrBaseCalcCRS, -1, u"#13"_s, QString(),
         [](const C &c) -> QVariant { return QVariant::fromValue(c.NFSe.Servico.Valores.BaseCalculo); }, [](C &, const QString &) {}},
        {u"Servico/Valores"_s, u"IrrfIndenizacao"_s, D2, 1, 15, &O::NrOcorrIrrfInd, -1, u"#13"_s, QString(), VX_DECIMAL(Servico.Valores.IrrfIndenizacao)},
        {u"Servico/Valores"_s, u"ValorServicos"_s, D2, 1, 15, nullptr, 1, u"#13"_s, u"Valor do Serviço"_s, VX_DECIMAL(Servico.Valores.ValorServicos)},
        {u"Servico/Valores"_s, u"ValorDeducoes"_s, D2, 1, 15, &O::NrOcorrValorDeducoes, 0, u"#14"_s, u"Valor das deduções para ISSQN"_s, VX_DECIMAL(Servico.Valores.ValorDeducoes)},
        VX_ALIQUOTA("AliquotaPis", AliquotaPis, NrOcorrAliquotaPis),
        VX_RETIDO("RetidoPis", RetidoPis, NrOcorrRetidoPis),
        {u"Servico/Valores"_s, u"ValorPis"_s, D2, 1, 15, &O::NrOcorrValorPis, 0, u"#15"_s, u"Valor do PIS"_s, VX_DECIMAL(Servico.Valores.ValorPis)},
        VX_ALIQUOTA("AliquotaCofins", AliquotaCofins, NrOcorrAliquotaCofins),
        VX_RETIDO("RetidoCofins", RetidoCofins, NrOcorrRetidoCofins),
        {u"Servico/Valores"_s, u"ValorCofins"_s, D2, 1, 15, &O::NrOcorrValorCofins, 0, u"#16"_s, u"Valor do COFINS"_s, VX_DECIMAL(Servico.Valores.ValorCofins)},
        VX_ALIQUOTA("AliquotaInss", AliquotaInss, NrOcorrAliquotaInss),
        VX_RETIDO("RetidoInss", RetidoInss, NrOcorrRetidoInss),
        {u"Servico/Valores"_s, u"ValorInss"_s, D2, 1, 15, &O::NrOcorrValorInss, 0, u"#17"_s, u"Valor do INSS"_s, VX_DECIMAL(Servico.Valores.ValorInss)},
        VX_ALIQUOTA("AliquotaIr", AliquotaIr, NrOcorrAliquotaIr),
        VX_RETIDO("RetidoIr", RetidoIr, NrOcorrRetidoIr),
        {u"Servico/Valores"_s, u"ValorIr"_s, D2, 1, 15, &O::NrOcorrValorIr, 0, u"#18"_s, u"Valor do IR"_s, VX_DECIMAL(Servico.Valores.ValorIr)},
        VX_ALIQUOTA("AliquotaCsll", AliquotaCsll, NrOcorrAliquotaCsll),
        VX_RETIDO("RetidoCsll", RetidoCsll, NrOcorrRetidoCsll),
        {u"Servico/Valores"_s, u"ValorCsll"_s, D2, 1, 15, &O::NrOcorrValorCsll, 0, u"#19"_s, u"Valor do CSLL"_s, VX_DECIMAL(Servico.Valores.ValorCsll)},
        VX_ALIQUOTA("AliquotaCpp", AliquotaCpp, NrOcorrAliquotaCpp),
        VX_RETIDO("RetidoCpp", RetidoCpp, NrOcorrRetidoCpp),
        {u"Servico/Valores"_s, u"ValorCpp"_s, D2, 1, 15, &O::NrOcorrValorCpp, -1, u"#19"_s, QString(), VX_DECIMAL(Servico.Valores.ValorCpp)},
        {u"Servico/Valores"_s, u"OutrasRetencoes"_s, D2, 1, 15, &O::NrOcorrOutrasRet, 0, u"#23"_s, u"Valor de Outras Retenções"_s, VX_DECIMAL(Servico.Valores.OutrasRetencoes)},
        {u"Servico/Valores"_s, u"ValTotTributos"_s, D2, 1, 15, &O::NrOcorrValTotTrib, 0, u"#23"_s, QString(), VX_DECIMAL(Servico.Valores.ValorTotalTributos)},
        {u"Servico/Valores"_s, u"ValorIss"_s, D2, 1, 15, &O::NrOcorrValorIss, 0, u"#21"_s, u"Valor do Imposto sobre Serviço"_s, VX_DECIMAL(Servico.Valores.ValorIss)},
        {u"Servico/Valores"_s, u"ValorTTS"_s, D2, 1, 15, &O::NrOcorrValorTTS, -1, u"#21"_s, u"Valor Taxa Turismo"_s, VX_DECIMAL(Servico.Valores.ValorTaxaTurismo)},
        {u"Servico/Valores"_s, u"QuantDiarias"_s, D2, 1, 15, &O::NrOcorrQuantDiarias, -1, u"#21"_s, u"Quantidade Diaria"_s, VX_DECIMAL(Servico.Valores.QtdeDiaria)},
        // The rate as the layout declares it: a percent, or a fraction when
        // the city divides by 100 (read back by the same rule).
        {u"Servico/Valores"_s, u"Aliquota"_s, S, 1, 5, &O::NrOcorrAliquota, 0, u"#25"_s, u"Alíquota"_s,
         [](const C &c) -> QVariant { return QVariant::fromValue(TNFSeWClass::NormatizarAliquota(c.NFSe.Servico.Valores.Aliquota, c.DivAliq100)); },
         [](C &c, const QString &v) { c.NFSe.Servico.Valores.Aliquota = c.DivAliq100 ? LerDecimal(v) * Decimal::parse(u"100"_s).value_or(Decimal()) : LerDecimal(v); },
         F::Aliquota},
        {u"Servico/Valores"_s, u"DescontoIncondicionado"_s, D2, 1, 15, &O::NrOcorrDescIncond, 0, u"#27"_s, u"Valor Desconto Incondicionado"_s, VX_DECIMAL(Servico.Valores.DescontoIncondicionado)},
        {u"Servico/Valores"_s, u"DescontoCondicionado"_s, D2, 1, 15, &O::NrOcorrDescCond, 0, u"#28"_s, u"Valor Desconto Condicionado"_s, VX_DECIMAL(Servico.Valores.DescontoCondicionado)},

        {u"Servico"_s, u"IssRetido"_s, S, 1, 1, &O::NrOcorrIssRetido, 1, u"#20"_s, u"Indicador de ISS Retido"_s, VX_CODIGO(Servico.Valores.IssRetido, SituacaoTributaria)},
        {u"Servico"_s, u"ResponsavelRetencao"_s, S, 1, 1, &O::NrOcorrRespRetencao, 0, u"#21"_s, u"Indicador de Responsável pela Retenção"_s, VX_CODIGO(Servico.ResponsavelRetencao, ResponsavelRetencao)},
        {u"Servico"_s, u"ItemListaServico"_s, S, 1, 8, nullptr, 1, u"#29"_s, u"Código do Item da Lista Prestação de Serviços"_s,
         [](const C &c) -> QVariant { return TNFSeWClass::FormatarItemServico(c.NFSe.Servico.ItemListaServico, c.FormatoItemListaServico); },
         [](C &c, const QString &v) { c.NFSe.Servico.ItemListaServico = v.trimmed(); }, F::Valor, false, true},
        {u"Servico"_s, u"CodigoCnae"_s, S, 1, 9, &O::NrOcorrCodigoCNAE, 0, u"#30"_s, u"Classificação Nacional de Atividades Econômicas"_s, VX_DIGITOS(Servico.CodigoCnae)},
        {u"Servico"_s, u"CodigoTributacaoMunicipio"_s, S, 1, 20, &O::NrOcorrCodTribMun_1, 0, u"#31"_s, u"Codigo de tributação pelo ISSQN do municipio"_s, VX_TEXTO(Servico.CodigoTributacaoMunicipio)},
        {u"Servico"_s, u"Discriminacao"_s, S, 1, 2000, &O::NrOcorrDiscriminacao_1, 1, u"#32"_s, u"Discriminação do Serviço"_s, VX_MARCADO(Servico.Discriminacao)},
        {u"Servico"_s, u"CodigoMunicipio"_s, S, 1, 7, &O::NrOcorrCodigoMunic_1, 1, u"#33"_s, u"Código IBGE do município"_s, VX_DIGITOS(Servico.CodigoMunicipio)},
        {u"Servico"_s, u"CodigoTributacaoMunicipio"_s, S, 1, 20, &O::NrOcorrCodTribMun_2, -1, u"#31"_s, u"Codigo de tributação pelo ISSQN do municipio"_s, VX_TEXTO(Servico.CodigoTributacaoMunicipio)},
        {u"Servico"_s, u"CodigoServicoNacional"_s, S, 1, 20, nullptr, 0, u"#31"_s, QString(), VX_TEXTO(Servico.CodigoServicoNacional)},
        {u"Servico"_s, u"CodigoNbs"_s, S, 1, 9, &O::NrOcorrCodigoNBS, 0, u"#32"_s, QString(), VX_TEXTO(Servico.CodigoNBS)},
        {u"Servico"_s, u"Discriminacao"_s, S, 1, 2000, &O::NrOcorrDiscriminacao_2, -1, u"#33"_s, u"Discriminação do Serviço"_s, VX_MARCADO(Servico.Discriminacao)},
        {u"Servico"_s, u"CodigoMunicipio"_s, S, 1, 7, &O::NrOcorrCodigoMunic_2, -1, u"#34"_s, u"Código IBGE do município"_s, VX_DIGITOS(Servico.CodigoMunicipio)},
        {u"Servico"_s, u"CodigoPais"_s, I, 4, 4, &O::NrOcorrCodigoPaisServico, 0, u"#35"_s, u"Código do País"_s, VX_INTEIRO(Servico.CodigoPais)},
        {u"Servico"_s, u"ExigibilidadeISS"_s, I, 1, 1, &O::NrOcorrExigibilidadeISS, 1, u"#36"_s, u"Indicador da Exigibilidade do ISS"_s,
         [](const C &c) -> QVariant { return LerInteiro(c.Provedor.ExigibilidadeISSToStr(c.NFSe.Servico.ExigibilidadeISS)); },
         [](C &c, const QString &v) {
             // The codes of this field belong to the provider, so both directions go through
             // c.Provedor and a city with a table of its own needs no other row. Writing turns the
             // code into a number through LerInteiro, to suit the integer type of the row; reading
             // takes the trimmed text.
             bool ok = false;
             const auto e = c.Provedor.StrToExigibilidadeISS(ok, v.trimmed());
             // A code the provider does not know is dropped without an error and the note keeps
             // the value it had. The result in `e` has no meaning in that case and must not be
             // stored.
             if (ok)
                 c.NFSe.Servico.ExigibilidadeISS = e;
         },
         F::Valor, true},
        {u"Servico"_s, u"OutrasInformacoes"_s, S, 0, 255, &O::NrOcorrOutrasInformacoes_2, -1, u"#9"_s, u"Outras Informações"_s, VX_MARCADO(OutrasInformacoes)},
        {u"Servico"_s, u"MunicipioIncidencia"_s, I, 7, 7, &O::NrOcorrMunIncid, 0, u"#37"_s, u"Municipio de Incidencia"_s, VX_INTEIRO(Servico.MunicipioIncidencia)},
        {u"Servico"_s, u"NumeroProcesso"_s, S, 1, 30, &O::NrOcorrNumProcesso, 0, u"#38"_s, u"Número do Processo"_s, VX_TEXTO(Servico.NumeroProcesso)},
        {u"Servico"_s, u"InfAdicional"_s, S, 1, 255, &O::NrOcorrInfAdicional, -1, u"#39"_s, u"Informação Adicional"_s, VX_TEXTO(Servico.InfAdicional)},

        {u"Prestador"_s, u"CpfCnpj"_s, S, 0, 0, nullptr, 1, QString(), QString(), VX_DIGITOS(Prestador.IdentificacaoPrestador.CpfCnpj), F::CpfCnpj},
        {u"Prestador"_s, u"RazaoSocial"_s, S, 1, 115, &O::NrOcorrRazaoSocialPrest, -1, u"#48"_s, u"Razão social ou Nome"_s, VX_TEXTO(Prestador.RazaoSocial)},
        {u"Prestador"_s, u"InscricaoMunicipal"_s, S, 1, 15, nullptr, 0, u"#35"_s, u"Inscrição Municipal"_s, VX_TEXTO(Prestador.IdentificacaoPrestador.InscricaoMunicipal)},
        {u"Prestador"_s, u"Token"_s, S, 0, 255, &O::NrOcorrToken, -1, u"#35"_s, u"Chave de segurança"_s,
         [](const C &c) -> QVariant { return c.Token; }, [](C &, const QString &) {}},
        {u"Prestador"_s, u"Senha"_s, S, 0, 255, &O::NrOcorrSenha, -1, u"#36"_s, u"Senha"_s,
         [](const C &c) -> QVariant { return c.Senha; }, [](C &, const QString &) {}},
        {u"Prestador"_s, u"FraseSecreta"_s, S, 0, 255, &O::NrOcorrFraseSecreta, -1, u"#37"_s, u"Frase Secreta"_s,
         [](const C &c) -> QVariant { return c.FraseSecreta; }, [](C &, const QString &) {}},

        {u"Tomador/IdentificacaoTomador"_s, u"CpfCnpj"_s, S, 0, 0, nullptr, 1, QString(), QString(), VX_DIGITOS(Tomador.IdentificacaoTomador.CpfCnpj), F::CpfCnpj},
        {u"Tomador/IdentificacaoTomador"_s, u"InscricaoMunicipal"_s, S, 1, 15, &O::NrOcorrInscMunTomador, 0, u"#37"_s, u"Inscrição Municipal"_s, VX_TEXTO(Tomador.IdentificacaoTomador.InscricaoMunicipal)},
        {u"Tomador/IdentificacaoTomador"_s, u"InscricaoEstadual"_s, S, 1, 20, &O::NrOcorrInscEstTomador_1, -1, u"#38"_s, u"Inscrição Estadual"_s, VX_TEXTO(Tomador.IdentificacaoTomador.InscricaoEstadual)},
        // A taker abroad with a tax number of its country; the writer turns
        // it on by version.
        {u"Tomador"_s, u"NifTomador"_s, S, 1, 40, nullptr, 1, u"#38"_s, QString(), VX_TEXTO(Tomador.IdentificacaoTomador.Nif), F::Valor, false, false,
         [](const TNFSe &n) { return n.Tomador.Endereco.UF.trimmed() == u"EX"_s && !n.Tomador.IdentificacaoTomador.Nif.trimmed().isEmpty(); }},
        {u"Tomador"_s, u"RazaoSocial"_s, S, 1, 115, nullptr, 0, u"#38"_s, u"Razão social ou Nome"_s, VX_TEXTO(Tomador.RazaoSocial)},
        {u"Tomador/Endereco"_s, u"Endereco"_s, S, 1, 125, &O::NrOcorrEndereco, 0, u"#39"_s, u"Logradouro"_s, VX_TEXTO(Tomador.Endereco.Endereco)},
        {u"Tomador/Endereco"_s, u"TipoLogradouro"_s, S, 1, 50, &O::NrOcorrTipoLogradouro, -1, u"#39"_s, u"Logradouro"_s, VX_TEXTO(Tomador.Endereco.TipoLogradouro)},
        {u"Tomador/Endereco"_s, u"Logradouro"_s, S, 1, 125, &O::NrOcorrLogradouro, -1, u"#39"_s, u"Logradouro"_s, VX_TEXTO(Tomador.Endereco.Endereco)},
        {u"Tomador/Endereco"_s, u"Numero"_s, S, 1, 10, nullptr, 0, u"#40"_s, u"Número do Logradouro"_s, VX_TEXTO(Tomador.Endereco.Numero)},
        {u"Tomador/Endereco"_s, u"Complemento"_s, S, 1, 60, &O::NrOcorrComplTomador, 0, u"#41"_s, u"Complemento"_s, VX_TEXTO(Tomador.Endereco.Complemento)},
        {u"Tomador/Endereco"_s, u"Bairro"_s, S, 1, 60, nullptr, 0, u"#42"_s, u"Bairro"_s, VX_TEXTO(Tomador.Endereco.Bairro)},
        {u"Tomador/Endereco"_s, u"Cep"_s, S, 8, 8, &O::NrOcorrCepTomador_2, -1, u"#45"_s, u"CEP"_s, VX_DIGITOS(Tomador.Endereco.CEP)},
        {u"Tomador/Endereco"_s, u"CodigoMunicipio"_s, S, 7, 7, nullptr, 0, u"#43"_s, u"Código IBGE do município"_s, VX_DIGITOS(Tomador.Endereco.CodigoMunicipio)},
        {u"Tomador/Endereco"_s, u"Uf"_s, S, 2, 2, &O::NrOcorrUFTomador, 0, u"#44"_s, u"Sigla da UF"_s, VX_TEXTO(Tomador.Endereco.UF)},
        {u"Tomador/Endereco"_s, u"CodigoPais"_s, I, 4, 4, &O::NrOcorrCodigoPaisTomador, 0, u"#44"_s, u"Código do País"_s, VX_INTEIRO(Tomador.Endereco.CodigoPais)},
        {u"Tomador/Endereco"_s, u"Cep"_s, S, 8, 8, &O::NrOcorrCepTomador, 0, u"#45"_s, u"CEP"_s, VX_DIGITOS(Tomador.Endereco.CEP)},
        {u"Tomador/Contato"_s, u"Telefone"_s, S, 1, 11, &O::NrOcorrFoneTomador, 0, u"#46"_s, u"Telefone"_s, VX_DIGITOS(Tomador.Contato.Telefone)},
        {u"Tomador/Contato"_s, u"Ddd"_s, S, 1, 3, &O::NrOcorrDDD, -1, u"#47"_s, u"DDD"_s, VX_TEXTO(Tomador.Contato.DDD)},
        {u"Tomador/Contato"_s, u"TipoTelefone"_s, S, 1, 2, &O::NrOcorrTipoTelefone, -1, u"#48"_s, u"Tipo Telefone"_s, VX_TEXTO(Tomador.Contato.TipoTelefone)},
        {u"Tomador/Contato"_s, u"Email"_s, S, 1, 80, &O::NrOcorrEmailTomador, 0, u"#47"_s, u"Endereço de E-mail"_s, VX_TEXTO(Tomador.Contato.Email)},
        {u"Tomador"_s, u"InscricaoEstadual"_s, S, 1, 20, &O::NrOcorrInscEstTomador_2, -1, u"#38"_s, u"Inscrição Estadual"_s, VX_TEXTO(Tomador.IdentificacaoTomador.InscricaoEstadual)},
        {u"Tomador"_s, u"AtualizaTomador"_s, S, 1, 1, &O::NrOcorrAtualizaTomador, -1, u"#"_s, u"****"_s, VX_CODIGO(Tomador.AtualizaTomador, SimNao)},
        {u"Tomador"_s, u"TomadorExterior"_s, S, 1, 1, &O::NrOcorrTomadorExterior, -1, u"#"_s, u"****"_s, VX_CODIGO(Tomador.TomadorExterior, SimNao)},

        {u"Intermediario/IdentificacaoIntermediario"_s, u"CpfCnpj"_s, S, 0, 0, nullptr, 1, QString(), QString(), VX_DIGITOS(Intermediario.Identificacao.CpfCnpj), F::CpfCnpj},
        {u"Intermediario/IdentificacaoIntermediario"_s, u"InscricaoMunicipal"_s, S, 1, 15, &O::NrOcorrInscEstInter, 0, u"#50"_s, u"Inscrição Municipal"_s, VX_TEXTO(Intermediario.Identificacao.InscricaoMunicipal)},
        {u"Intermediario"_s, u"RazaoSocial"_s, S, 1, 115, &O::NrOcorrRazaoSocialInterm, 0, u"#48"_s, u"Razão social ou Nome"_s, VX_TEXTO(Intermediario.RazaoSocial)},
        {u"Intermediario"_s, u"CodigoMunicipio"_s, S, 7, 7, &O::NrOcorrCodigoMunicInterm, -1, u"#49"_s, u"Código IBGE do município"_s, VX_DIGITOS(Intermediario.CodigoMunicipio)},

        // The work and its technical responsibility record, each when it has a value.
        {u"ConstrucaoCivil"_s, u"CodigoObra"_s, S, 1, 15, nullptr, 0, u"#51"_s, u"Código da Obra"_s, VX_TEXTO(ConstrucaoCivil.CodigoObra)},
        {u"ConstrucaoCivil"_s, u"Art"_s, S, 1, 15, nullptr, 0, u"#52"_s, u"Arte"_s, VX_TEXTO(ConstrucaoCivil.Art)},

        {QString(), u"RegimeEspecialTributacao"_s, S, 1, 2, &O::NrOcorrRegimeEspecialTributacao, 0, u"#6"_s, u"Regime Especial de Tributação do ISSQN"_s, VX_CODIGO(RegimeEspecialTributacao, RegimeEspecialTributacao)},
        {QString(), u"NaturezaOperacao"_s, S, 1, 3, &O::NrOcorrNaturezaOperacao, -1, u"#7"_s, u"Indicador de Natureza de Operação"_s,
         [](const C &c) -> QVariant { return NaturezaOperacaoToStr(c.NFSe.NaturezaOperacao); },
         [](C &c, const QString &v) {
             // Unlike ExigibilidadeISS, this conversion uses free functions, so the codes are the
             // same for every provider that uses this table.
             bool ok = false;
             const auto e = StrToNaturezaOperacao(ok, v.trimmed());
             // As above, an unknown code leaves the field untouched, so after reading, a default
             // value may mean either that the tag was absent or that its code was not recognised.
             if (ok)
                 c.NFSe.NaturezaOperacao = e;
         }},
        {QString(), u"OptanteSimplesNacional"_s, S, 1, 1, &O::NrOcorrOptanteSimplesNacional, 1, u"#7"_s, u"Indicador do Optante pelo Simples Nacional"_s, VX_CODIGO(OptanteSimplesNacional, SimNao)},
        {QString(), u"IncentivoFiscal"_s, S, 1, 1, &O::NrOcorrIncentCultural, 1, u"#8"_s, u"Indicador de Incentivador Cultural"_s, VX_CODIGO(IncentivadorCultural, SimNao)},
        {QString(), u"PercentualCargaTributaria"_s, S, 1, 5, &O::NrOcorrPercCargaTrib, -1, u"#9"_s, QString(), VX_NUMERO(PercentualCargaTributaria)},
        {QString(), u"ValorCargaTributaria"_s, S, 1, 15, &O::NrOcorrValorCargaTrib, -1, u"#9"_s, QString(), VX_NUMERO(ValorCargaTributaria)},
        {QString(), u"PercentualCargaTributariaMunicipal"_s, S, 1, 5, &O::NrOcorrPercCargaTribMun, -1, u"#9"_s, QString(), VX_NUMERO(PercentualCargaTributariaMunicipal)},
        {QString(), u"ValorCargaTributariaMunicipal"_s, S, 1, 15, &O::NrOcorrValorCargaTribMun, -1, u"#9"_s, QString(), VX_NUMERO(ValorCargaTributariaMunicipal)},
        {QString(), u"PercentualCargaTributariaEstadual"_s, S, 1, 5, &O::NrOcorrPercCargaTribEst, -1, u"#9"_s, QString(), VX_NUMERO(PercentualCargaTributariaEstadual)},
        {QString(), u"ValorCargaTributariaEstadual"_s, S, 1, 15, &O::NrOcorrValorCargaTribEst, -1, u"#9"_s, QString(), VX_NUMERO(ValorCargaTributariaEstadual)},
        {QString(), u"OutrasInformacoes"_s, S, 0, 255, &O::NrOcorrOutrasInformacoes, -1, u"#9"_s, u"Outras Informações"_s, VX_MARCADO(OutrasInformacoes)},
        {QString(), u"InformacoesComplementares"_s, S, 0, 2000, &O::NrOcorrInformacoesComplemetares, -1, u"#9"_s, QString(), VX_MARCADO(InformacoesComplementares)},
        {QString(), u"TipoNota"_s, I, 1, 3, &O::NrOcorrTipoNota, -1, u"#9"_s, QString(), VX_INTEIRO(TipoNota)},
        {QString(), u"SiglaUF"_s, S, 2, 2, &O::NrOcorrSiglaUF, -1, u"#9"_s, QString(), VX_TEXTO(SiglaUF)},
        // The provider's city, or where the service is when the note has no
        // address of the provider; read back only into an address left empty.
        {QString(), u"IdCidade"_s, S, 7, 7, &O::NrOcorrIdCidade, -1, u"#9"_s, u"Código IBGE do município"_s,
         [](const C &c) -> QVariant {
             // Only the digits are kept before the choice is made, so a provider code made up of
             // blanks or punctuation counts as empty and the service's city is used. With
             // "3550308" for the provider and "3304557" for the service, "3550308" is written;
             // with the provider's blank, "3304557" is.
             const QString prestador = vx::TextFold::digitsOnly(c.NFSe.Prestador.Endereco.CodigoMunicipio);
             return prestador.isEmpty() ? vx::TextFold::digitsOnly(c.NFSe.Servico.CodigoMunicipio) : prestador;
         },
         [](C &c, const QString &v) {
             // Reduced to digits so that the comparison below is between like forms; a code typed
             // with punctuation would otherwise look different from the same code without it.
             const QString cidade = vx::TextFold::digitsOnly(v);
             // A code equal to the service's city may be the fallback used when writing, so it
             // says nothing about the provider's address and is not stored there. If the service
             // is in 3304557, reading "3304557" leaves the address blank, while "3550308" is
             // stored in it. The comparison needs the service's city to be in the note already,
             // which is why the CodigoMunicipio rows stand ahead of this one. An address that has
             // a code is never overwritten.
             if (c.NFSe.Prestador.Endereco.CodigoMunicipio.trimmed().isEmpty() && cidade != vx::TextFold::digitsOnly(c.NFSe.Servico.CodigoMunicipio))
                 c.NFSe.Prestador.Endereco.CodigoMunicipio = cidade;
         }},
        {QString(), u"EspecieDocumento"_s, I, 1, 3, &O::NrOcorrEspDoc, -1, u"#9"_s, QString(), VX_INTEIRO(EspecieDocumento)},
        {QString(), u"SerieTalonario"_s, I, 1, 3, &O::NrOcorrSerieTal, -1, u"#9"_s, QString(), VX_INTEIRO(SerieTalonario)},
        {QString(), u"FormaPagamento"_s, I, 1, 3, &O::NrOcorrFormaPag, -1, u"#9"_s, QString(), VX_INTEIRO(FormaPagamento)},
        {QString(), u"NumeroParcelas"_s, I, 1, 3, &O::NrOcorrNumParcelas, -1, u"#9"_s, QString(), VX_INTEIRO(NumeroParcelas)},
        {QString(), u"Producao"_s, S, 1, 1, &O::NrOcorrProducao, -1, u"#9"_s, u"Identificação do Ambiente"_s, VX_CODIGO(Producao, SimNao)},
        {QString(), u"DataPagamento"_s, DT, 10, 10, &O::NrOcorrDataPagamento, -1, u"#9"_s, QString(), VX_DATA(DataPagamento)},
    };
    // Handed out by reference to the static table, so pointers to its rows stay valid while the
    // program runs. It is const and common to all cities: a difference for one city belongs in its
    // occurrence settings or in a copy, not here.
    return campos;
}

#undef VX_TEXTO
#undef VX_MARCADO
#undef VX_DIGITOS
#undef VX_DECIMAL
#undef VX_INTEIRO
#undef VX_DATA
#undef VX_NUMERO
#undef VX_ALIQUOTA
#undef VX_RETIDO
#undef VX_CODIGO

// Answers, group by group, whether the note has content for it. The paths must be spelled exactly
// as in the first column of the field table, or a test is tied to no row. Servico,
// Servico/Valores, Prestador and Rps/IdentificacaoRps have fields but no entry here, so this table
// sets no condition on them. The tests receive the note alone, without the context, and so cannot
// depend on a city's settings.
const std::vector<TGrupoABRASFv2> &GruposRpsABRASFv2()
{
    // An outer group and its inner ones are tested separately, so Tomador can have content while
    // Tomador/Contato has none. The tests written out here trim first: an RPS number of blanks is
    // the same as no number. ConstrucaoCivil needs just one of its two values, so a note with an
    // Art and no CodigoObra still has the group.
    static const std::vector<TGrupoABRASFv2> grupos = {
        {u"Rps"_s, [](const TNFSe &n) { return !n.IdentificacaoRps.Numero.trimmed().isEmpty(); }},
        {u"Rps/RpsSubstituido"_s, grupos::TemRpsSubstituido},
        {u"Tomador"_s, grupos::TemTomador},
        {u"Tomador/IdentificacaoTomador"_s, grupos::TemIdentificacaoDoTomador},
        {u"Tomador/Endereco"_s, grupos::TemEnderecoDoTomador},
        {u"Tomador/Contato"_s, grupos::TemContatoDoTomador},
        {u"Intermediario"_s, grupos::TemIntermediario},
        {u"Intermediario/IdentificacaoIntermediario"_s,
         [](const TNFSe &n) { return !n.Intermediario.Identificacao.CpfCnpj.trimmed().isEmpty(); }},
        {u"ConstrucaoCivil"_s,
         [](const TNFSe &n) { return !n.ConstrucaoCivil.CodigoObra.trimmed().isEmpty() || !n.ConstrucaoCivil.Art.trimmed().isEmpty(); }},
    };
    return grupos;
}

} // namespace vx::nfse
