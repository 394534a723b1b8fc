#include "fiscal/dfe/codes/CodigosDeEvento.h"

#include "fiscal/dfe/codes/CodeTableRows_p.h"

namespace vx::dfe {

using detail::fromRows;
using detail::ord;
using detail::rowsOf;

namespace {

constexpr const char16_t *kIndPag[] = {u"0", u"1", u"2", u""};
constexpr auto rIndPag = rowsOf(kIndPag);

struct PaymentRow
{
    const char16_t *code;
    const char16_t *text;
};
constexpr PaymentRow kFormaPagamento[] = {
    {u"01", u"Dinheiro"},
    {u"02", u"Cheque"},
    {u"03", u"Cartão de Crédito"},
    {u"04", u"Cartão de Débito"},
    {u"05", u"Cartão da Loja (Private Label)"},
    {u"10", u"Vale Alimentação"},
    {u"11", u"Vale Refeição"},
    {u"12", u"Vale Presente"},
    {u"13", u"Vale Combustível"},
    {u"14", u"Duplicata Mercantil"},
    {u"15", u"Boleto Bancário"},
    {u"16", u"Deposito Bancário"},
    {u"17", u"PIX - Dinâmico"},
    {u"18", u"Transferência Bancária"},
    {u"19", u"Programa Fidelidade"},
    {u"90", u"Sem Pagamento"},
    {u"98", u"Regime Especial NFF"},
    {u"99", u"Outro"},
    {u"20", u"PIX - Estático"},
    {u"21", u"Crédito em Loja"},
    {u"22", u"Falha de hardware do sistema emissor"},
    {u"91", u"Pagamento Posterior"},
};
template <std::size_t N> constexpr std::array<CodeRow, N> codeRowsOf(const PaymentRow (&rows)[N])
{
    std::array<CodeRow, N> out{};
    for (std::size_t i = 0; i < N; ++i)
        out[i] = CodeRow{rows[i].code, int(i)};
    return out;
}
constexpr auto rFormaPagamento = codeRowsOf(kFormaPagamento);

constexpr PaymentRow kBandeira[] = {
    {u"01", u"Visa"},       {u"02", u"MasterCard"},  {u"03", u"AmericanExpress"}, {u"04", u"Sorocred"},
    {u"05", u"Diners Club"}, {u"06", u"Elo"},        {u"07", u"Hipercard"},       {u"08", u"Aura"},
    {u"09", u"Cabal"},      {u"10", u"Alelo"},       {u"11", u"BanesCard"},       {u"12", u"CalCard"},
    {u"13", u"Credz"},      {u"14", u"Discover"},    {u"15", u"GoodCard"},        {u"16", u"GreenCard"},
    {u"17", u"Hiper"},      {u"18", u"JcB"},         {u"19", u"Mais"},            {u"20", u"MaxVan"},
    {u"21", u"Policard"},   {u"22", u"RedeCompras"}, {u"23", u"Sodexo"},          {u"24", u"ValeCard"},
    {u"25", u"Verocheque"}, {u"26", u"VR"},          {u"27", u"Ticket"},          {u"99", u"Outros"},
};
constexpr auto rBandeira = [] {
    std::array<CodeRow, std::size(kBandeira) + 1> out{};
    for (std::size_t i = 0; i < std::size(kBandeira); ++i)
        out[i] = CodeRow{kBandeira[i].code, int(i)};
    out[std::size(kBandeira)] = CodeRow{u"", int(TpcnBandeiraCartao::bcNenhum)};
    return out;
}();

constexpr const char16_t *kTipoAutor[] = {u"1", u"2", u"3", u"5", u"6", u"9", u"8"};
constexpr auto rTipoAutor = rowsOf(kTipoAutor);
constexpr const char16_t *kAutorizacao[] = {u"0", u"1", u""};
constexpr auto rAutorizacao = rowsOf(kAutorizacao);
constexpr const char16_t *kTpMotivo[] = {u"1", u"2", u"3", u"4"};
constexpr auto rTpMotivo = rowsOf(kTpMotivo);

} // namespace

QString IndpagToStr(TpcnIndicadorPagamento v) { return EnumeradoToStr(ord(v), rIndPag); }
TpcnIndicadorPagamento StrToIndpag(bool &ok, const QString &s) { return fromRows<TpcnIndicadorPagamento>(ok, s, rIndPag); }
QString IndicadorPagamentoToStr(TpcnIndicadorPagamento v) { return EnumeradoToStrPorIndice(ord(v), kIndPag); }
TpcnIndicadorPagamento StrToIndicadorPagamento(const QString &s)
{
    return TpcnIndicadorPagamento(StrToEnumeradoEstrito(s, kIndPag, u"TpcnIndicadorPagamento"));
}
QString FormaPagamentoToStr(TpcnFormaPagamento v) { return EnumeradoToStr(ord(v), rFormaPagamento); }
TpcnFormaPagamento StrToFormaPagamento(bool &ok, const QString &s)
{
    return fromRows<TpcnFormaPagamento>(ok, s, rFormaPagamento);
}
QString FormaPagamentoToDescricao(TpcnFormaPagamento v, const QString &xPag)
{
    if (v == TpcnFormaPagamento::fpOutro && !xPag.isEmpty())
        return xPag;
    const std::size_t i = std::size_t(v);
    return i < std::size(kFormaPagamento) ? QString::fromUtf16(kFormaPagamento[i].text) : QString();
}
QString BandeiraCartaoToStr(TpcnBandeiraCartao v) { return EnumeradoToStr(ord(v), rBandeira); }
TpcnBandeiraCartao StrToBandeiraCartao(bool &ok, const QString &s)
{
    return fromRows<TpcnBandeiraCartao>(ok, s, rBandeira);
}
QString BandeiraCartaoToDescStr(TpcnBandeiraCartao v)
{
    const std::size_t i = std::size_t(v);
    return i < std::size(kBandeira) ? QString::fromUtf16(kBandeira[i].text) : QString();
}

QString TipoAutorToStr(TpcnTipoAutor v) { return EnumeradoToStr(ord(v), rTipoAutor); }
TpcnTipoAutor StrToTipoAutor(bool &ok, const QString &s) { return fromRows<TpcnTipoAutor>(ok, s, rTipoAutor); }
QString AutorizacaoToStr(TAutorizacao v) { return EnumeradoToStr(ord(v), rAutorizacao); }
TAutorizacao StrToAutorizacao(bool &ok, const QString &s) { return fromRows<TAutorizacao>(ok, s, rAutorizacao); }
QString tpMotivoToStr(TtpMotivo v) { return EnumeradoToStr(ord(v), rTpMotivo); }
TtpMotivo StrTotpMotivo(bool &ok, const QString &s) { return fromRows<TtpMotivo>(ok, s, rTpMotivo); }

} // namespace vx::dfe
