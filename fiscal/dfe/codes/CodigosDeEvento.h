#pragma once

#include <QString>
#include <cstdint>

namespace vx::dfe {

// The code tables the event model stores: who wrote an event, what an
// interested party may do, why a delivery failed, and the payment forms of
// the financial reconciliation (the same tables as an NF-e's own payments,
// which take them from here).

enum class TpcnIndicadorPagamento : std::uint8_t { ipVista, ipPrazo, ipOutras, ipNenhum };
enum class TpcnFormaPagamento : std::uint8_t {
    fpDinheiro, fpCheque, fpCartaoCredito, fpCartaoDebito, fpCreditoLoja, fpValeAlimentacao, fpValeRefeicao,
    fpValePresente, fpValeCombustivel, fpDuplicataMercantil, fpBoletoBancario, fpDepositoBancario,
    fpPagamentoInstantaneo, fpTransfBancario, fpProgramaFidelidade, fpSemPagamento, fpRegimeEspecial, fpOutro,
    fpPagamentoInstantaneoEstatico, fpCreditoEmLojaPorDevolucao, fpFalhaHardware, fpPagamentoPosterior
};
// Card brands; the property also holds bcNenhum (no brand given).
enum class TpcnBandeiraCartao : std::uint8_t {
    bcVisa, bcMasterCard, bcAmericanExpress, bcSorocred, bcDinersClub, bcElo, bcHipercard, bcAura, bcCabal, bcAlelo,
    bcBanesCard, bcCalCard, bcCredz, bcDiscover, bcGoodCard, bcGreenCard, bcHiper, bcJcB, bcMais, bcMaxVan,
    bcPolicard, bcRedeCompras, bcSodexo, bcValeCard, bcVerocheque, bcVR, bcTicket, bcOutros,
    bcNenhum = 255
};

QString IndpagToStr(TpcnIndicadorPagamento v);
TpcnIndicadorPagamento StrToIndpag(bool &ok, const QString &s);
QString IndicadorPagamentoToStr(TpcnIndicadorPagamento v);
TpcnIndicadorPagamento StrToIndicadorPagamento(const QString &s);
QString FormaPagamentoToStr(TpcnFormaPagamento v);
TpcnFormaPagamento StrToFormaPagamento(bool &ok, const QString &s);
QString FormaPagamentoToDescricao(TpcnFormaPagamento v, const QString &xPag = {});
QString BandeiraCartaoToStr(TpcnBandeiraCartao v);
TpcnBandeiraCartao StrToBandeiraCartao(bool &ok, const QString &s);
QString BandeiraCartaoToDescStr(TpcnBandeiraCartao v);


enum class TpcnTipoAutor : std::uint8_t {
    taEmpresaEmitente, taEmpresaDestinataria, taEmpresa, taFisco, taRFB, taOutros, taEmpresaSucessora
};
enum class TAutorizacao : std::uint8_t { taNaoPermite, taPermite, taNaoInformar };
enum class TtpMotivo : std::uint8_t { tmNaoEncontrado, tmRecusa, tmInexistente, tmOutro };
QString TipoAutorToStr(TpcnTipoAutor v);
TpcnTipoAutor StrToTipoAutor(bool &ok, const QString &s);
QString AutorizacaoToStr(TAutorizacao v);
TAutorizacao StrToAutorizacao(bool &ok, const QString &s);
QString tpMotivoToStr(TtpMotivo v);
TtpMotivo StrTotpMotivo(bool &ok, const QString &s);


} // namespace vx::dfe
