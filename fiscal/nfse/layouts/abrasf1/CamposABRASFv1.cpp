/*
 * Describes the ABRASF 1.0 RPS as data: a list of element rows and a list of conditions for its
 * optional groups. The writer walks the rows in order, calls `valor` to get what goes into each
 * element, and asks the group conditions first whether a branch belongs in the document. The
 * reader walks the same rows, finds each element by path and tag, and hands its text to `ler`,
 * without looking at the group conditions. The functions in a row keep no state: the note and the
 * city's settings reach them through the context, so one shared table serves writers and readers
 * with different settings.
 */
#include "fiscal/nfse/layouts/abrasf1/CamposABRASFv1.h"

#include "core/util/TextFold.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"
#include "fiscal/nfse/core/EscritorNFSe.h"
#include "fiscal/nfse/core/GruposDaNota.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoTipoCampo;
using C = TContextoABRASFv1;
using O = TOcorrenciasABRASFv1;
using grupos::LerDecimal;
using grupos::LerInteiro;

namespace {

// Turns the text of a date element into the note's date. Surrounding white space is removed first,
// and blank text gives an invalid QDateTime without reaching the parser, so an empty element
// clears the date it is read into.
QDateTime lerDataHora(const QString &v)
{
    const QString t = v.trimmed();
    return t.isEmpty() ? QDateTime() : vx::dfe::StringToDateTimeFiscal(t);
}

// Exchanges the line-break mark of the options for the provider's mark. `texto` is taken by value,
// so the replacement works on a copy and the text kept in the note does not change.
QString comMarcador(const C &c, QString texto)
{
    // Both marks must be set. QString::replace with an empty search text would insert the
    // provider's mark between all characters, and an empty provider mark would delete the breaks
    // and run the lines together. The reader leaves both empty in its context, so there the text
    // would come back as it went in.
    if (!c.QuebraOpcoes.isEmpty() && !c.QuebraProvedor.isEmpty())
        texto.replace(c.QuebraOpcoes, c.QuebraProvedor);
    return texto;
}

} // namespace

// Decides by length alone whether a number read is a CPF or a CNPJ, after trimming. No check
// digits are verified and no characters are removed, so the caller gets back what was read, apart
// from the outer spaces, the padding and the cut. Empty input stays empty and is not padded to
// zeros.
QString CpfCnpjLidoABRASFv1(const QString &valor)
{
    const QString t = valor.trimmed();
    // 11 is the length of a full CPF. Shorter text also leaves here without padding, so a CPF that
    // lost a leading zero keeps its 10 digits.
    if (t.size() <= 11)
        return t;
    // Restores leading zeros that a numeric field upstream may drop: the 13 characters
    // "1234567000195" become "01234567000195". rightJustified does not shorten longer text by
    // itself, so left(14) is what holds the upper limit: 16 characters keep their first 14.
    return t.rightJustified(14, u'0').left(14);
}

#include "fiscal/nfse/core/MacrosDosCampos_p.h"
// Expands to two initializers separated by a comma, which fill `valor` and `ler` in a row, so it
// must stand right after the description and can be followed only by the later members such as
// `forma`. Writing strips the number to its digits; reading goes through CpfCnpjLidoABRASFv1 and
// stores the result in the same field. Like the other field macros it is undefined after the
// table, so it does not leak into code below.
#define VX_DOCUMENTO(campo)                                                                                       \
    [](const C &c) -> QVariant { return vx::TextFold::digitsOnly(c.NFSe.campo); },                                \
        [](C &c, const QString &v) { c.NFSe.campo = CpfCnpjLidoABRASFv1(v); }

// The row order is the element order of the written XML, so a new row must go where the schema
// expects its element, next to the rows of its group. In a row with a switch the number after it
// is not used: the occurrence comes from the switch, and changing that number alone has no effect.
// ValorIssRetido stands twice on purpose of position: switch _1 places it after ValorIss, switch
// _2 after ValorLiquidoNfse. By default _1 is 0 and _2 is -1, so at most the first is written; a
// city that turns on _2 should turn off _1.
const std::vector<TCampoABRASFv1> &CamposRpsABRASFv1()
{
    using F = TCampoABRASFv1::Forma;
    // Short names for the types the rows use most. The type in a row is not always the one
    // written: the writer replaces it with FormatoEmissao for the issue date and with FormatoAliq
    // for the rate. Rows of the Cnpj and CpfCnpj forms take another path, on which their type,
    // limits, id and description are not passed on, hence the 0, 0 and empty texts of the CpfCnpj
    // rows.
    constexpr auto S = TVIVoTipoCampo::tcStr;
    constexpr auto D2 = TVIVoTipoCampo::tcDe2;
    constexpr auto I = TVIVoTipoCampo::tcInt;
    // Built once, at the first call, and kept until the program ends, so callers may hold the
    // reference. Occurrences are member pointers and not values, which lets each writer apply its
    // own switches to the shared rows. The rate shows how the context works in both directions:
    // with DivAliq100 set, a text of 0.05 is multiplied by 100 and stored as 5; without it, 5 is
    // stored as 5.
    static const std::vector<TCampoABRASFv1> campos = {
        {u"IdentificacaoRps"_s, u"Numero"_s, S, 1, 15, nullptr, 1, u"#1"_s, u"Numero do RPS"_s, VX_DIGITOS(IdentificacaoRps.Numero)},
        {u"IdentificacaoRps"_s, u"Serie"_s, S, 1, 5, nullptr, 1, u"#2"_s, u"Serie do RPS"_s, VX_TEXTO(IdentificacaoRps.Serie)},
        {u"IdentificacaoRps"_s, u"Tipo"_s, S, 1, 1, nullptr, 1, u"#3"_s, u"Tipo do RPS"_s, VX_CODIGO(IdentificacaoRps.Tipo, TipoRPS)},
        // As stored: no time-zone conversion.
        {QString(), u"DataEmissao"_s, TVIVoTipoCampo::tcDatHor, 19, 19, nullptr, 1, u"#4"_s, u"Data e Hora de Emissão"_s,
         [](const C &c) -> QVariant { return c.NFSe.DataEmissao; },
         [](C &c, const QString &v) { c.NFSe.DataEmissao = lerDataHora(v); }, F::Emissao},
        {QString(), u"NaturezaOperacao"_s, S, 1, 3, &O::NrOcorrNaturezaOperacao, 1, u"#5"_s, u"Indicador de Natureza de Operação"_s,
         [](const C &c) -> QVariant { return NaturezaOperacaoToStr(c.NFSe.NaturezaOperacao); },
         // Always converted: an empty element reads as the conversion's first value.
         [](C &c, const QString &v) {
             // The conversion needs this flag, but its result is not looked at: a code it does not
             // recognise is not reported here, and the field takes whatever value the conversion
             // returned.
             bool ok = false;
             c.NFSe.NaturezaOperacao = StrToNaturezaOperacao(ok, v.trimmed());
         }},
        {QString(), u"RegimeEspecialTributacao"_s, S, 1, 1, &O::NrOcorrRegimeEspecialTributacao, 0, u"#6"_s,
         u"Regime Especial de Tributação do ISSQN"_s, VX_CODIGO(RegimeEspecialTributacao, RegimeEspecialTributacao), F::Valor, false,
         [](const TNFSe &n) { return n.RegimeEspecialTributacao != TnfseRegimeEspecialTributacao::retNenhum; }},
        {QString(), u"OptanteSimplesNacional"_s, S, 1, 1, &O::NrOcorrOptanteSN, 1, u"#7"_s, u"Indicador do Optante pelo Simples Nacional"_s, VX_CODIGO(OptanteSimplesNacional, SimNao)},
        {QString(), u"IncentivadorCultural"_s, S, 1, 1, &O::NrOcorrIncentCult, 1, u"#8"_s, u"Indicador de Incentivador Cultural"_s, VX_CODIGO(IncentivadorCultural, SimNao)},
        {QString(), u"Status"_s, S, 1, 1, &O::NrOcorrStatus, 1, u"#9"_s, u"Indicador de Status"_s, VX_CODIGO(StatusRps, StatusRPS)},
        {QString(), u"OutrasInformacoes"_s, S, 1, 255, &O::NrOcorrOutrasInformacoes, -1, u"#11"_s, u"Outras Informações"_s, VX_MARCADO(OutrasInformacoes)},
        {u"RpsSubstituido"_s, u"Numero"_s, S, 1, 15, nullptr, 1, u"#1"_s, u"Numero do RPS Substituido"_s, VX_DIGITOS(RpsSubstituido.Numero)},
        {u"RpsSubstituido"_s, u"Serie"_s, S, 1, 5, nullptr, 1, u"#2"_s, u"Serie do RPS Substituido"_s, VX_TEXTO(RpsSubstituido.Serie)},
        {u"RpsSubstituido"_s, u"Tipo"_s, S, 1, 1, nullptr, 1, u"#3"_s, u"Tipo do RPS Substituido"_s, VX_CODIGO(RpsSubstituido.Tipo, TipoRPS)},

        {u"Servico/Valores"_s, u"ValorServicos"_s, D2, 1, 15, nullptr, 1, u"#13"_s, u"Valor do Serviço"_s, VX_DECIMAL(Servico.Valores.ValorServicos)},
        {u"Servico/Valores"_s, u"ValorDeducoes"_s, D2, 1, 15, &O::NrOcorrValorDeducoes, 0, u"#14"_s, u"Valor das deduções para ISSQN"_s, VX_DECIMAL(Servico.Valores.ValorDeducoes)},
        {u"Servico/Valores"_s, u"ValorTotalRecebido"_s, D2, 1, 15, &O::NrOcorrValorTotalRecebido, -1, u"#14"_s, u"Valor Total Recebido"_s, VX_DECIMAL(Servico.Valores.ValorTotalRecebido)},
        {u"Servico/Valores"_s, u"ValorPis"_s, D2, 1, 15, &O::NrOcorrValorPis, 0, u"#15"_s, u"Valor do PIS"_s, VX_DECIMAL(Servico.Valores.ValorPis)},
        {u"Servico/Valores"_s, u"ValorCofins"_s, D2, 1, 15, &O::NrOcorrValorCofins, 0, u"#16"_s, u"Valor do COFINS"_s, VX_DECIMAL(Servico.Valores.ValorCofins)},
        {u"Servico/Valores"_s, u"ValorInss"_s, D2, 1, 15, &O::NrOcorrValorInss, 0, u"#17"_s, u"Valor do INSS"_s, VX_DECIMAL(Servico.Valores.ValorInss)},
        {u"Servico/Valores"_s, u"ValorIr"_s, D2, 1, 15, &O::NrOcorrValorIr, 0, u"#18"_s, u"Valor do IR"_s, VX_DECIMAL(Servico.Valores.ValorIr)},
        {u"Servico/Valores"_s, u"ValorCsll"_s, D2, 1, 15, &O::NrOcorrValorCsll, 0, u"#19"_s, u"Valor do CSLL"_s, VX_DECIMAL(Servico.Valores.ValorCsll)},
        {u"Servico/Valores"_s, u"IssRetido"_s, S, 1, 1, nullptr, 1, u"#20"_s, u"Indicador de ISS Retido"_s, VX_CODIGO(Servico.Valores.IssRetido, SituacaoTributaria)},
        {u"Servico/Valores"_s, u"ValorIss"_s, D2, 1, 15, &O::NrOcorrValorIss, 0, u"#21"_s, u"Valor do Imposto sobre Serviço"_s, VX_DECIMAL(Servico.Valores.ValorIss)},
        {u"Servico/Valores"_s, u"ValorIssRetido"_s, D2, 1, 15, &O::NrOcorrValorISSRetido_1, 0, u"#22"_s, QString(), VX_DECIMAL(Servico.Valores.ValorIssRetido)},
        {u"Servico/Valores"_s, u"OutrasRetencoes"_s, D2, 1, 15, &O::NrOcorrOutrasRet, 0, u"#23"_s, u"Valor de Outras Retenções"_s, VX_DECIMAL(Servico.Valores.OutrasRetencoes)},
        {u"Servico/Valores"_s, u"BaseCalculo"_s, D2, 1, 15, &O::NrOcorrBaseCalc, 0, u"#24"_s, u"Valor da Base de Cálculo do ISSQN"_s, VX_DECIMAL(Servico.Valores.BaseCalculo)},
        // A percent, or a fraction when the city divides by 100 (read back by the same rule).
        {u"Servico/Valores"_s, u"Aliquota"_s, S, 1, 5, &O::NrOcorrAliquota, 0, u"#25"_s, u"Alíquota"_s,
         [](const C &c) -> QVariant { return QVariant::fromValue(TNFSeWClass::NormatizarAliquota(c.NFSe.Servico.Valores.Aliquota, c.DivAliq100)); },
         [](C &c, const QString &v) { c.NFSe.Servico.Valores.Aliquota = c.DivAliq100 ? LerDecimal(v) * Decimal::parse(u"100"_s).value_or(Decimal()) : LerDecimal(v); },
         F::Aliquota},
        {u"Servico/Valores"_s, u"ValorLiquidoNfse"_s, D2, 1, 15, &O::NrOcorrValLiq, 0, u"#26"_s, u"Valor Liquido da NFS-e"_s, VX_DECIMAL(Servico.Valores.ValorLiquidoNfse)},
        {u"Servico/Valores"_s, u"ValorIssRetido"_s, D2, 1, 15, &O::NrOcorrValorISSRetido_2, -1, u"#22"_s, QString(), VX_DECIMAL(Servico.Valores.ValorIssRetido)},
        {u"Servico/Valores"_s, u"DescontoIncondicionado"_s, D2, 1, 15, &O::NrOcorrDescIncond, 0, u"#27"_s, u"Valor Desconto Incondicionado"_s, VX_DECIMAL(Servico.Valores.DescontoIncondicionado)},
        {u"Servico/Valores"_s, u"DescontoCondicionado"_s, D2, 1, 15, &O::NrOcorrDescCond, 0, u"#28"_s, u"Valor Desconto Condicionado"_s, VX_DECIMAL(Servico.Valores.DescontoCondicionado)},

        {u"Servico"_s, u"ItemListaServico"_s, S, 1, 5, nullptr, 1, u"#29"_s, u"Código do Item da Lista Prestação de Serviços"_s,
         [](const C &c) -> QVariant { return TNFSeWClass::FormatarItemServico(c.NFSe.Servico.ItemListaServico, c.FormatoItemListaServico); },
         [](C &c, const QString &v) { c.NFSe.Servico.ItemListaServico = v.trimmed(); }, F::Valor, true},
        {u"Servico"_s, u"CodigoCnae"_s, S, 1, 7, &O::NrOcorrCodigoCnae, 0, u"#30"_s, u"Classificação Nacional de Atividades Econômicas"_s, VX_DIGITOS(Servico.CodigoCnae)},
        {u"Servico"_s, u"CodigoTributacaoMunicipio"_s, S, 1, 20, &O::NrOcorrCodTribMun, 0, u"#31"_s, u"Codigo de tributação pelo ISSQN do municipio"_s, VX_TEXTO(Servico.CodigoTributacaoMunicipio)},
        {u"Servico"_s, u"Discriminacao"_s, S, 1, 2000, nullptr, 1, u"#32"_s, u"Discriminação do Serviço"_s, VX_MARCADO(Servico.Discriminacao)},
        {u"Servico"_s, u"InformacoesComplementares"_s, S, 1, 255, &O::NrOcorrInformacoesComplemetares, -1, u"#"_s, QString(), VX_MARCADO(InformacoesComplementares)},
        {u"Servico"_s, u"CodigoMunicipio"_s, S, 1, 7, nullptr, 1, u"#33"_s, u"Código IBGE do município"_s, VX_DIGITOS(Servico.CodigoMunicipio)},

        // The 1.0 provider is identified by its CNPJ alone.
        {u"Prestador"_s, u"Cnpj"_s, S, 14, 14, nullptr, 1, u"#34"_s, u"CNPJ(MF)"_s, VX_DOCUMENTO(Prestador.IdentificacaoPrestador.CpfCnpj), F::Cnpj},
        {u"Prestador"_s, u"InscricaoMunicipal"_s, S, 1, 15, nullptr, 0, u"#35"_s, u"Inscrição Municipal"_s, VX_TEXTO(Prestador.IdentificacaoPrestador.InscricaoMunicipal)},

        {u"Tomador/IdentificacaoTomador"_s, u"CpfCnpj"_s, S, 0, 0, nullptr, 1, QString(), QString(), VX_DOCUMENTO(Tomador.IdentificacaoTomador.CpfCnpj), F::CpfCnpj},
        {u"Tomador/IdentificacaoTomador"_s, u"InscricaoMunicipal"_s, S, 1, 15, &O::NrOcorrInscMunTomador, 0, u"#37"_s, u"Inscrição Municipal"_s, VX_TEXTO(Tomador.IdentificacaoTomador.InscricaoMunicipal)},
        {u"Tomador/IdentificacaoTomador"_s, u"InscricaoEstadual"_s, S, 1, 20, &O::NrOcorrInscEstTomador, -1, u"#38"_s, u"Inscrição Estadual"_s, VX_TEXTO(Tomador.IdentificacaoTomador.InscricaoEstadual)},
        {u"Tomador/IdentificacaoTomador"_s, u"Nif"_s, S, 1, 40, nullptr, 0, u"#39"_s, u"NIF"_s, VX_TEXTO(Tomador.IdentificacaoTomador.Nif)},
        {u"Tomador"_s, u"RazaoSocial"_s, S, 1, 115, nullptr, 0, u"#38"_s, u"Razão social ou Nome"_s, VX_TEXTO(Tomador.RazaoSocial)},
        {u"Tomador/Endereco"_s, u"Endereco"_s, S, 1, 125, nullptr, 0, u"#39"_s, u"Logradouro"_s, VX_TEXTO(Tomador.Endereco.Endereco)},
        {u"Tomador/Endereco"_s, u"Numero"_s, S, 1, 10, nullptr, 0, u"#40"_s, u"Número do Logradouro"_s, VX_TEXTO(Tomador.Endereco.Numero)},
        {u"Tomador/Endereco"_s, u"Complemento"_s, S, 1, 60, &O::NrOcorrComplTomador, 0, u"#41"_s, u"Complemento"_s, VX_TEXTO(Tomador.Endereco.Complemento)},
        {u"Tomador/Endereco"_s, u"Bairro"_s, S, 1, 60, nullptr, 0, u"#42"_s, u"Bairro"_s, VX_TEXTO(Tomador.Endereco.Bairro)},
        {u"Tomador/Endereco"_s, u"CodigoMunicipio"_s, S, 7, 7, nullptr, 0, u"#43"_s, u"Código IBGE do município"_s, VX_DIGITOS(Tomador.Endereco.CodigoMunicipio)},
        {u"Tomador/Endereco"_s, u"Uf"_s, S, 2, 2, nullptr, 0, u"#44"_s, u"Sigla da UF"_s, VX_TEXTO(Tomador.Endereco.UF)},
        {u"Tomador/Endereco"_s, u"CodigoPais"_s, I, 4, 4, &O::NrOcorrCodigoPaisTomador, 0, u"#45"_s, u"Código do País"_s, VX_INTEIRO(Tomador.Endereco.CodigoPais)},
        {u"Tomador/Endereco"_s, u"Cep"_s, S, 8, 8, nullptr, 0, u"#45"_s, u"CEP"_s, VX_DIGITOS(Tomador.Endereco.CEP)},
        {u"Tomador/Contato"_s, u"Telefone"_s, S, 1, 11, &O::NrOcorrFoneTomador, 0, u"#46"_s, u"Telefone"_s, VX_DIGITOS(Tomador.Contato.Telefone)},
        {u"Tomador/Contato"_s, u"Email"_s, S, 1, 80, &O::NrOcorrEmailTomador, 0, u"#47"_s, u"Endereço de E-mail"_s, VX_TEXTO(Tomador.Contato.Email)},

        {u"IntermediarioServico"_s, u"RazaoSocial"_s, S, 1, 115, nullptr, 1, u"#48"_s, u"Razão social ou Nome"_s, VX_TEXTO(Intermediario.RazaoSocial)},
        {u"IntermediarioServico"_s, u"CpfCnpj"_s, S, 0, 0, nullptr, 1, QString(), QString(), VX_DOCUMENTO(Intermediario.Identificacao.CpfCnpj), F::CpfCnpj},
        {u"IntermediarioServico"_s, u"InscricaoMunicipal"_s, S, 1, 15, nullptr, 0, u"#50"_s, u"Inscrição Municipal"_s, VX_TEXTO(Intermediario.Identificacao.InscricaoMunicipal)},

        {u"ConstrucaoCivil"_s, u"CodigoObra"_s, S, 1, 15, nullptr, 1, u"#51"_s, u"Código da Obra"_s, VX_TEXTO(ConstrucaoCivil.CodigoObra)},
        {u"ConstrucaoCivil"_s, u"Art"_s, S, 1, 15, nullptr, 1, u"#52"_s, u"Arte"_s, VX_TEXTO(ConstrucaoCivil.Art)},
    };
    return campos;
}

#undef VX_TEXTO
#undef VX_MARCADO
#undef VX_DIGITOS
#undef VX_DOCUMENTO
#undef VX_DECIMAL
#undef VX_INTEIRO
#undef VX_CODIGO

// Pairs a group path with the test that tells whether the note has data for it. The writer looks
// these paths up by text, so they must be spelled exactly like `grupo` in the rows. Nested paths
// have their own test: a note can have a taker and still have no Tomador/Contato. Groups without
// an entry, such as Servico or Prestador, have no condition here.
const std::vector<TGrupoABRASFv1> &GruposRpsABRASFv1()
{
    // ConstrucaoCivil is judged by the work code alone, after trimming: a code made of spaces
    // counts as no data, and a filled Art does not make the group present by itself.
    static const std::vector<TGrupoABRASFv1> grupos = {
        {u"RpsSubstituido"_s, grupos::TemRpsSubstituido},
        {u"Tomador"_s, grupos::TemTomador},
        {u"Tomador/IdentificacaoTomador"_s, grupos::TemIdentificacaoDoTomador},
        {u"Tomador/Endereco"_s, grupos::TemEnderecoDoTomador},
        {u"Tomador/Contato"_s, grupos::TemContatoDoTomador},
        {u"IntermediarioServico"_s, grupos::TemIntermediario},
        {u"ConstrucaoCivil"_s, [](const TNFSe &n) { return !n.ConstrucaoCivil.CodigoObra.trimmed().isEmpty(); }},
    };
    return grupos;
}

} // namespace vx::nfse
