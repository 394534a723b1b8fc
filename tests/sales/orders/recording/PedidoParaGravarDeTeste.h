/*
 * Builds the fixed data the recording tests start from: amounts parsed from text, one vehicle and
 * a complete order. The order is returned by value, so a test can change its own copy and hand it
 * to the planning code without touching another test's. Its dates derive from the moment passed
 * in, not from the clock, which keeps expected dates constant. Tests reach rows by position and
 * compare exact amounts, so a change here moves their expected figures.
 */
#pragma once

#include "sales/orders/recording/PedidoParaGravar.h"

#include "core/util/Currency.h"

namespace vx::test {

inline Currency dinheiro(const char *texto)
{
    // The parse result is dereferenced unchecked, so the text must be a valid number written with
    // a dot, such as "3.65".
    return *Currency::parseInvariant(QString::fromLatin1(texto));
}

inline sales::pedidos::VeiculoDoPedido veiculoDeTeste()
{
    sales::pedidos::VeiculoDoPedido v;
    v.placa = QStringLiteral("ABC1D23");
    v.modelo = QStringLiteral("UNO");
    v.marcaveic = QStringLiteral("FIAT");
    return v;
}

// The order of the recording tests: customer 5 of company 1, seller 3
// (5 % of the sale), 10 % off 70.00 (7.00), three rows: two of product 101
// at 10.00, one of 102 at 20.00 asked of store 2, and one of the composite
// product 103 at 30.00 made of two units of 118 and one of 119; over the
// 30/60/90-day term 7 with boleto instalments, to be delivered.
inline sales::pedidos::PedidoParaGravar pedidoDeTeste(const QDateTime &agora)
{
    using namespace sales::pedidos;
    PedidoParaGravar p;
    p.idTerminal = QStringLiteral("pedido-de-teste");
    p.empresa.CDEMP = 1;
    p.empresa.GERTITNAVEND = true;
    p.empresa.CUSTOPER = dinheiro("10");
    p.empresa.TRIBFED = dinheiro("5");
    p.empresa.PISCOFINS = dinheiro("3.65");
    // Filled by position: the last value set to true would keep the 5 % but bring the commission
    // to zero.
    p.vendedor = {3, QStringLiteral("V"), dinheiro("5"), false};
    CabecalhoParaGravar &c = p.cabecalho;
    c.cdcli_v = 5;
    c.empcli = 1;
    c.cdemp = 1;
    c.nomeDoCliente = QStringLiteral("CLIENTE CINCO");
    c.przent_v = QDateTime(agora.date().addDays(3), QTime(0, 0));
    c.tipoDeEntrega = QStringLiteral("ENTREGAR");
    // Must match the rows below: 2 × 10 + 1 × 20 + 1 × 30 = 70, of which 10 % is the 7.00
    // discount.
    c.totpro_V = dinheiro("70");
    c.pdesc_v = dinheiro("10");
    c.vdesc_v = dinheiro("7");
    c.cdtpg_v = 1;
    c.cdfpg_v = 7;
    c.restricaoDaCondicao = QStringLiteral("S"); // the condition reserves the stock: the order takes it
    c.tipocomissao = QStringLiteral("V");
    c.obslongped = QStringLiteral("  ENTREGAR PELA MANHA  ");
    c.NomeIdCx = QStringLiteral("JOANA");
    p.pagamento = {true, 3, 1, false};
    p.usuario = QStringLiteral("vendas1");
    p.gerenteRequisitou = QStringLiteral("GERENTE");
    p.hostname = QStringLiteral("TERMINAL-DE-VENDAS-NUMERO-UM");
    p.ip = QStringLiteral("10.0.0.7");
    p.consumidor = 1;
    p.dataDeTrabalho = agora.date();
    p.agora = agora;
    p.endereco = {QStringLiteral("MARIA DO TELEFONE"), QStringLiteral("RUA DAS FLORES, 10"), QStringLiteral("FUNDOS"),
                  QStringLiteral("CENTRO"), QStringLiteral("01001-000"), QStringLiteral("SAO PAULO"),
                  QStringLiteral("SP"), QStringLiteral("PORTAO AZUL")};

    ItemParaGravar a;
    a.item = 1;
    a.cdemp_iv = 1;
    a.cditem_iv = 101;
    a.deitem_iv = QStringLiteral("PRODUTO 0");
    a.unditem_iv = QStringLiteral("UN");
    a.codcst_iv = QStringLiteral("000");
    a.precmin_iv = dinheiro("8");
    a.precven_iv = dinheiro("10");
    a.precpra_iv = dinheiro("10");
    a.qtdeSol_iv = dinheiro("2");
    a.pesoBruto = dinheiro("1.5");
    a.custo_iv = dinheiro("4");
    a.custo_l = dinheiro("4");
    a.IcmsNtf = dinheiro("12");
    a.ICMS_L = dinheiro("18");
    a.CUSTO = dinheiro("4");
    a.PRECOMIN = dinheiro("8");
    a.entimed_sn = QStringLiteral("N");

    // Starting from a copy, this row keeps the first one's costs, tax rates and minimum price of
    // 8; only what differs is set.
    ItemParaGravar b = a;
    b.item = 2;
    b.cditem_iv = 102;
    b.deitem_iv = QStringLiteral("PRODUTO 1");
    b.precven_iv = b.precpra_iv = dinheiro("20");
    b.qtdeSol_iv = dinheiro("1");
    // The whole quantity is pending and the local balance is zero, which makes this the one row
    // expected to produce a T_REQVEN line.
    b.qtdepend = dinheiro("1");
    b.saldolocal = dinheiro("0");

    ItemParaGravar m = a;
    m.item = 3;
    m.cditem_iv = 103;
    m.deitem_iv = QStringLiteral("PRODUTO 2");
    m.itprodSN = QStringLiteral("S");
    m.precven_iv = m.precpra_iv = dinheiro("30");
    m.qtdeSol_iv = dinheiro("1");
    MateriaPrimaDoPedido mp;
    mp.CDEMP = 1;
    mp.MATPRIMA = 118;
    mp.QTDEMP = dinheiro("2");
    mp.DEITEM = QStringLiteral("PRODUTO 17");
    mp.UNDVEN = QStringLiteral("UN");
    mp.CODCST = QStringLiteral("000");
    mp.CDEMPMP = 1;
    mp.PRECO = dinheiro("2");
    mp.PRECOMIN = dinheiro("1.5");
    mp.CUSTO = dinheiro("1");
    mp.ICMS_L = dinheiro("18");
    MateriaPrimaDoPedido mp2 = mp;
    mp2.MATPRIMA = 119;
    mp2.QTDEMP = dinheiro("1");
    mp2.DEITEM = QStringLiteral("PRODUTO 18");
    m.materiasPrimas = {mp, mp2};
    // Tests index this list: position 1 is the row asked of another store, position 2 the
    // composite one.
    p.itens = {a, b, m};
    return p;
}

} // namespace vx::test
