/*
 * Closed lists of codes that a title, its bank and the remittance share; no logic, only values
 * whose position can itself be output. Titulo keeps them as plain fields, and its deadline,
 * dispatch and issue-code rules branch on some of them. Because an ordinal may be written as a
 * digit, inserting or reordering a value changes the meaning of every later one without a compile
 * error. The same idea does not have the same ordinal in each list, so code must compare names and
 * not numbers.
 */
#pragma once

#include <QString>

// The enumerations of a boleto run, in the order the banks' records code
// them (several records write an ordinal as a digit).
namespace vx::boleto {

// The ordinals are 0 and 1; the number in the name is not the value, so a cast to int does not
// give 400 or 240.
enum class LayoutRemessa { c400, c240 };
enum class Pessoa { pFisica, pJuridica, pOutras, pNenhum };
enum class AceiteTitulo { atSim, atNao };
// Selects the arithmetic of the protest and negativation deadlines in Titulo: diCorridos counts
// calendar days, diUteis counts Monday to Friday.
enum class TipoDiasIntrucao { diCorridos, diUteis };
// Two values steer Titulo: tbCliEmite makes a new title start with tceCedente, while the other
// four give tceBanco; tbBancoEmite also lets a three-character generation code through without the
// bank's list.
enum class ResponEmissao { tbCliEmite, tbBancoEmite, tbBancoReemite, tbBancoNaoReemite, tbBancoPreEmite };
// A new title copies its value from the cedente, so the tcSimples default in Titulo is replaced
// during construction.
enum class CaracTitulo {
    tcSimples, tcVinculada, tcCaucionada, tcDescontada, tcVendor, tcDireta,
    tcSimplesZizComReg, tcCaucionadaZizComReg, tcDiretaEspecial
};
enum class CarteiraEnvio { tceCedente, tceBanco, tceBancoEmail };
enum class CodigoJuros { cjValorDia, cjTaxaMensal, cjIsento, cjValorMensal, cjTaxaDiaria };
// The exempt value comes last here (cmIsento is 2), while in the discount list below the empty
// case comes first (cdSemDesconto is 0). A zero therefore means a fixed fine but no discount.
enum class CodigoMulta { cmValorFixo, cmPercentual, cmIsento };
enum class CodigoDesconto { cdSemDesconto, cdValorFixo, cdPercentual };
// The order is not grouped by meaning: cnNegativar is 4, but its working-day form cnNegativarUteis
// is 7, after cnCancelamento at 6. Range tests such as "from cnNegativar on" would also catch
// cnNaoNegativar and the cancellation.
enum class CodigoNegativacao {
    cnNenhum, cnProtestarCorrido, cnProtestarUteis, cnNaoProtestar, cnNegativar,
    cnNaoNegativar, cnCancelamento, cnNegativarUteis
};
// Calendar-day and working-day forms stand in pairs, 3 with 4 and 5 with 6; 0 grants nothing and 7
// cancels a discount.
enum class TipoDesconto {
    tdNaoConcederDesconto, tdValorFixoAteDataInformada, tdPercentualAteDataInformada,
    tdValorAntecipacaoDiaCorrido, tdValorAntecipacaoDiaUtil, tdPercentualSobreValorNominalDiaCorrido,
    tdPercentualSobreValorNominalDiaUtil, tdCancelamentoDesconto
};
enum class TipoCarteira { tctSimples, tctRegistrada, tctEletronica };
// Shares the tb prefix with ResponEmissao; the scoped enums keep the two from mixing, so a value
// of one does not convert to the other.
enum class IdentDistribuicao { tbBancoDistribui, tbClienteDistribui };
enum class TipoImpressao { tipCarne, tipNormal };
enum class TipoPagamento {
    tpAceita_Qualquer_Valor, tpAceita_Valores_entre_Minimo_Maximo, tpNao_Aceita_Valor_Divergente,
    tpSomente_Valor_Minimo
};
enum class PIXTipoChave { tchNenhuma, tchEmail, tchCPF, tchCNPJ, tchCelular, tchAleatoria };
enum class ComplementoOcorrenciaOutrosDados {
    TCompDesconto, TCompJurosDia, TCompDescontoDiasAntecipacao, TCompDataLimiteDesconto,
    TCompCancelaProtestoAutomatico, TCompCarteiraCobranca, TCompCancelaNegativacaoAutomatica
};

// The movements a remittance asks of the bank. Only these are written by
// this system; the bank's answers (return files) are not read here.
enum class TipoOcorrencia {
    // The first value is what an Ocorrencia holds until told otherwise, so an untouched title asks
    // for registration.
    toRemessaRegistrar, toRemessaBaixar, toRemessaDebitarEmConta, toRemessaConcederAbatimento,
    toRemessaCancelarAbatimento, toRemessaConcederDesconto, toRemessaCancelarDesconto,
    toRemessaAlterarVencimento, toRemessaAlterarVencimentoSustarProtesto, toRemessaProtestar,
    toRemessaSustarProtesto, toRemessaCancelarInstrucaoProtestoBaixa, toRemessaCancelarInstrucaoProtesto,
    toRemessaDispensarJuros, toRemessaAlterarNomeEnderecoSacado, toRemessaAlterarNumeroControle,
    toRemessaOutrasOcorrencias, toRemessaAlterarControleParticipante, toRemessaAlterarSeuNumero,
    toRemessaTransfCessaoCreditoIDProd10, toRemessaTransferenciaCarteira, toRemessaDevTransferenciaCarteira,
    toRemessaDesagendarDebitoAutomatico, toRemessaAcertarRateioCredito, toRemessaCancelarRateioCredito,
    toRemessaAlterarUsoEmpresa, toRemessaNaoProtestar, toRemessaProtestoFinsFalimentares,
    // toRemessaAlterarVencSustarProtesto (30) is a separate value from
    // toRemessaAlterarVencimentoSustarProtesto (8); a switch that handles one does not handle the
    // other.
    toRemessaBaixaporPagtoDiretoCedente, toRemessaCancelarInstrucao, toRemessaAlterarVencSustarProtesto,
    toRemessaCedenteDiscordaSacado, toRemessaCedenteSolicitaDispensaJuros, toRemessaOutrasAlteracoes,
    toRemessaAlterarModalidade, toRemessaAlterarExclusivoCliente, toRemessaNaoCobrarJurosMora,
    toRemessaCobrarJurosMora, toRemessaAlterarValorTitulo, toRemessaExcluirSacadorAvalista,
    toRemessaAlterarNumeroDiasProtesto, toRemessaAlterarPrazoProtesto, toRemessaAlterarPrazoDevolucao,
    toRemessaAlterarOutrosDados, toRemessaAlterarDadosEmissaoBloqueto, toRemessaAlterarProtestoDevolucao,
    toRemessaAlterarDevolucaoProtesto, toRemessaNegativacaoSerasa, toRemessaExcluirNegativacaoSerasa,
    toRemessaAlterarJurosMora, toRemessaAlterarMulta, toRemessaDispensarMulta, toRemessaAlterarDesconto,
    toRemessaNaoConcederDesconto, toRemessaAlterarValorAbatimento, toRemessaAlterarPrazoLimiteRecebimento,
    toRemessaDispensarPrazoLimiteRecebimento, toRemessaAlterarNumeroTituloBeneficiario,
    toRemessaAlterarDadosPagador, toRemessaAlterarDadosSacadorAvalista, toRemessaRecusaAlegacaoPagador,
    toRemessaAlterarDadosRateioCredito, toRemessaPedidoCancelamentoDadosRateioCredito,
    toRemessaPedidoDesagendamentoDebietoAutom, toRemessaAlterarEspecieTitulo, toRemessaAlterarContratoCobran,
    toRemessaNegativacaoSemProtesto, toRemessaBaixaTituloNegativadoSemProtesto, toRemessaAlterarValorMinimo,
    toRemessaAlterarValorMaximo, toRemessaExcluirNegativacaoSerasaBaixar, toRemessaPedidoNegativacao,
    toRemessaExcluirNegativacaoBaixar, toRemessaExcluirNegativacaoManterEmCarteira,
    toRemessaSustarProtestoBaixarTitulo, toRemessaSustarProtestoManterCarteira, toRemessaRecusaAlegacaoSacado,
    toRemessaProtestoAutomatico, toRemessaAlterarStatusDesconto, toRemessaProtestarUrgente,
    toRemessaRegistrarDireta, toRemessaAlterarNumeroDiasBaixa, toRemessaAlterarValorMinimoMaximo,
    toRemessaAlteracaoQuantidadeParcela, toRemessaAlteracaoValorNominal, toRemessaNaoBaixarAutomaticamente,
    toRemessaAlteracaoPercentualParaMinimo, toRemessaAlteracaoPercentualParaMaximo,
    toRemessaAlteracaoPercentualParaMinimoMaximo, toRemessaProrrogarVencimento, toRemessaHibrido
};
// Derived from the last enumerator: toRemessaHibrido is 90, which gives 91. A value appended after
// it would fall outside the count unless this line names the new last one.
inline constexpr int QuantidadeDeOcorrenciasDeRemessa = int(TipoOcorrencia::toRemessaHibrido) + 1;

// "toRemessaBaixar" for its value; the names are what the screens store.
QString nomeDaOcorrencia(TipoOcorrencia tipo);

} // namespace vx::boleto
