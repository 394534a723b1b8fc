#include "tests/fiscal/nfse/NFSeFixtures.h"

#include "core/util/TextFold.h"

namespace vx::nfse::test {

using namespace Qt::StringLiterals;
using vx::dfe::Decimal;

// The parse result is dereferenced unchecked, so s must be a valid decimal with a point, such as
// 1034.5.
Decimal dec(const char16_t *s) { return *Decimal::parse(QStringView(s)); }

QString Componente::GetNumID(const TNFSe &n) const
{
    // For the national provider the digits of the ID win, without the NFS prefix. An ID with no
    // digits falls through to the note's number.
    if (provedor == TnfseProvedor::proPadraoNacional && !vx::TextFold::digitsOnly(n.infNFSe.ID).isEmpty())
        return vx::TextFold::digitsOnly(n.infNFSe.ID);
    // Without a note number the RPS stands in: number 45 and series A give 45A.
    return n.Numero.isEmpty() ? n.IdentificacaoRps.Numero + n.IdentificacaoRps.Serie : n.Numero + n.SeriePrestacao;
}

TNFSe rpsComItens()
{
    TNFSe n;
    n.Numero = u"123"_s;
    n.CodigoVerificacao = u"AB12-CD34"_s;
    n.IdentificacaoRps.Numero = u"45"_s;
    n.IdentificacaoRps.Serie = u"A"_s;
    n.DataEmissao = QDateTime(QDate(2024, 3, 5), QTime(14, 30, 10));
    // With a valid date, Qt turns the null time into midnight.
    n.Competencia = QDateTime(QDate(2024, 3, 15), QTime());
    n.Prestador.RazaoSocial = u"Oficina Vendrix Ltda"_s;
    n.Prestador.IdentificacaoPrestador.CpfCnpj = u"11222333000181"_s;
    n.Tomador.RazaoSocial = u"Acme Corporation"_s;
    n.Tomador.IdentificacaoTomador.Nif = u"987-65-4321"_s;
    n.Tomador.Endereco.Endereco = u"5th Avenue 100"_s;
    n.Tomador.Endereco.UF = u"EX"_s;
    n.Tomador.Endereco.xPais = u"Estados Unidos"_s;
    n.Tomador.Contato.Telefone = u"11987654321"_s;
    n.Servico.Discriminacao = u"Manutenção de sistemas"_s;
    // The codes overlap, as 11.01 contains 1.01, and two items share code and description but not
    // value. The values add up to the 1234.5 set as ValorServicos below.
    const struct
    {
        const char16_t *codigo, *descricao, *valor;
    } itens[] = {{u"11.01", u"Guarda de veículos", u"100"}, {u"1.01", u"Análise de sistemas", u"1034.5"},
                 {u"1.01", u"Análise de sistemas", u"100"}};
    for (const auto &i : itens) {
        auto &item = n.Servico.ItemServico.New();
        item.ItemListaServico = QString::fromUtf16(i.codigo);
        item.xItemListaServico = QString::fromUtf16(i.descricao);
        item.Descricao = QString::fromUtf16(i.descricao);
        item.Quantidade = dec(u"1");
        item.ValorUnitario = dec(i.valor);
        item.ValorTotal = dec(i.valor);
    }
    auto &v = n.Servico.Valores;
    v.ValorServicos = dec(u"1234.5");
    v.BaseCalculo = dec(u"1234.5");
    v.Aliquota = dec(u"5");
    // 5% of 1234.5 is 61.725, rounded up to the cent. The net value below stays at 1234.5, so this
    // tax is not taken off it.
    v.ValorIss = dec(u"61.73");
    v.ValorLiquidoNfse = dec(u"1234.5");
    v.ValorTotalNotaFiscal = dec(u"1234.5");
    n.Link = u"https://nfse.exemplo.gov.br/consulta?n=123&c=AB12CD34"_s;
    return n;
}

TNFSe nacional()
{
    TNFSe n;
    n.Numero = u"4567"_s;
    // The same digits as CodigoVerificacao after the NFS prefix; the key in the link repeats them,
    // so change the three together.
    n.infNFSe.ID = u"NFS35503082211222333000181000000000004567240312345678"_s;
    n.CodigoVerificacao = u"35503082211222333000181000000000004567240312345678"_s;
    n.DataEmissao = QDateTime(QDate(2025, 1, 20), QTime(0, 15));
    n.Prestador.IdentificacaoPrestador.CpfCnpj = u"11222333000181"_s;
    n.Tomador.RazaoSocial = u"Maria da Silva"_s;
    n.Tomador.IdentificacaoTomador.CpfCnpj = u"52998224725"_s;
    n.OptanteSN = TOptanteSN::osnOptanteMEEPP;
    n.Servico.Discriminacao = u"Consultoria"_s;
    n.Servico.Valores.ValorServicos = dec(u"980");
    n.Servico.Valores.ValorLiquidoNfse = dec(u"980");
    n.Link = u"https://www.nfse.gov.br/ConsultaPublica/?tpc=1&chave=35503082211222333000181000000000004567240312345678"_s;
    return n;
}

TNFSe canceladaEmHomologacao()
{
    TNFSe n;
    n.Numero = u"77"_s;
    // Only the status marks the note as cancelled; no cancellation data goes with it.
    n.SituacaoNfse = TStatusNFSe::snCancelado;
    n.Tomador.RazaoSocial = u"Cliente Sem Telefone"_s;
    n.Servico.Discriminacao = u"Serviço cancelado"_s;
    n.Servico.Valores.ValorServicos = dec(u"10.5");
    return n;
}

} // namespace vx::nfse::test
