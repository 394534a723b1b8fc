// The reprinted order slips line by line, branch by branch: each case
// changes the recorded order (undone after it), reads it afresh and finds
// the lines its rule makes, whole, where they belong.

#include "tests/sales/orders/printouts/PedidoDeTeste.h"

#include "core/db/Session.h"
#include "sales/counter/ConfigLocal.h"
#include "sales/orders/printouts/ImpressaoDoPedido.h"
#include "sales/orders/printouts/TextoDasImpressoes.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/TestEnv.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using namespace vx::sales::impressos;

namespace vx::test {
namespace {

// Single control characters, compared like ordinary text in the expected 80-column lines. On ESC/P
// printers SI turns condensed print on, DC2 turns it off, SO widens the line and ESC opens a
// longer command. A line with the right words but a missing or misplaced code therefore fails.
const QString kDC2(QChar(18)), kSI(QChar(15)), kSO(QChar(14)), kESC(QChar(27));

// Pads but does not cut: leftJustified returns a text longer than w whole. Some cases rely on
// this, such as the 80-column description that pushes the rest of its line. Where the layout cuts,
// the expected value calls left() or mid() itself.
QString L(const QString &t, int w)
{
    return t.leftJustified(w);
}

// Pads on the left and, like L, returns a longer text whole. R("4,90", 22) is eighteen blanks and
// the amount, which lines up the decimal commas of the totals.
QString R(const QString &t, int w)
{
    return t.rightJustified(w);
}

// The trimmed text with (n div 2 - length div 2) blanks on each side.
QString C(const QString &t, int n)
{
    // Trimming comes first, so blanks around the text neither count in its length nor shift it.
    const QString x = t.trimmed();
    // The two halves are divided separately, so the result is not always n wide. "COMANDA: 12" has
    // 11 characters: with n = 45 it gets 22 - 5 = 17 blanks a side and is 45 wide, but with n = 62
    // it gets 31 - 5 = 26 a side and is 63 wide. Padding with L or R to n instead would not match.
    // A text longer than n gets no blanks.
    const int k = std::max(0, int(n / 2 - x.size() / 2));
    return QString(k, u' ') + x + QString(k, u' ');
}

// The opening mark is a small n and the closing one a capital N. The comparison is exact, so the
// case of the letters matters. The marks stand outside the padded text and take none of its
// columns.
QString N(const QString &t)
{
    return u"<n>"_s + t + u"</N>"_s;
}

// The condensed slip wraps its lines in a second pair of marks, with <c> outermost. The order of
// closing is part of what is compared: </N> comes before </c>.
QString CN(const QString &t)
{
    return u"<c><n>"_s + t + u"</N></c>"_s;
}

// Where `trecho` starts in `linhas`, one line after the other; -1 when not.
qsizetype posicao(const QStringList &linhas, const QStringList &trecho)
{
    // The bound keeps the whole fragment inside the list, so a fragment longer than the text is
    // never compared and gives -1. An empty fragment would be found at 0. Lines must match
    // entirely, trailing blanks included; only the first place is returned.
    for (qsizetype i = 0; i + trecho.size() <= linhas.size(); ++i)
        if (linhas.mid(i, trecho.size()) == trecho)
            return i;
    return -1;
}

// One change to the order or its surroundings and what the text must then show. The cases are
// written as plain braces, so the order of the fields is the order of the values: a new field
// anywhere but at the end shifts every case in the lists below.
struct Caso
{
    // Goes into the failure message through SCOPED_TRACE, so it should say which rule broke.
    const char *regra;
    // A statement with a "?" gets the order number bound to it, one value only, so each may hold
    // at most one "?". Statements without one name their row directly, such as customer 55 or
    // company 1.
    QStringList sql;                                    // run before, undone after
    std::function<void(AmbienteDeImpressao &)> ambiente; // may be empty
    // Handed to the layout as its last argument. It stands for the order having been asked for by
    // its negative number; the number read from the database stays positive.
    bool desbloqueado = false;
    QList<QStringList> trechos; // each found, its lines in a row
    // Matched as a part of a line, so a short text such as "CAUTELA" rules out every line that
    // mentions it. It cannot catch something split over two lines.
    QStringList ausentes;       // no line contains any of them
};

// The base class supplies the database, the recorded order's number in m_pedido and the starting
// surroundings from ambiente(). Layout is the common signature of the three functions under test,
// so one checking loop serves the normal, the condensed and the 80-column text.
class SegundaViaDoPedidoTest : public PedidoDeTeste
{
protected:
    using Layout = std::function<QStringList(const PedidoGravado &, const AmbienteDeImpressao &, bool)>;

    // Runs each case through the same steps: change the rows, adjust the surroundings, read the
    // order, lay it out, then look for the fragments and the forbidden texts. The order matters,
    // since a PedidoGravado read before the statements ran would show the unchanged order.
    void conferir(const QList<Caso> &casos, const QString &modo, const Layout &layout)
    {
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.regra);
            // Lives for one turn of the loop and is never committed here, so a case starts from
            // the order as the fixture recorded it and not from what the case before it left.
            // Moving it out of the loop would let the changes pile up.
            Transaction tx(db());
            for (const QString &sql : c.sql)
                db().command(sql, sql.contains(u'?') ? QVariantList{m_pedido} : QVariantList{});
            // Built anew for each case, so a lambda that sets codcautela or codcons does not reach
            // the next one. An empty std::function must not be called, hence the test before it.
            AmbienteDeImpressao a = ambiente(modo);
            if (c.ambiente)
                c.ambiente(a);
            const QStringList l = layout(LerPedidoGravado(db(), m_pedido, 1), a, c.desbloqueado);
            // The "|" at each line's end makes trailing blanks visible in a failure message. Many
            // lines here differ from a wrong one only in their padding.
            const std::string tudo = l.join(u"|\n"_s).toStdString();
            // EXPECT rather than ASSERT, so one missing fragment does not hide the others or the
            // cases after it. The fragments are searched independently: their order in the list
            // says nothing of their order in the text.
            for (const QStringList &t : c.trechos)
                EXPECT_GE(posicao(l, t), 0) << "missing:\n" << t.join(u"|\n"_s).toStdString() << "\nin:\n" << tudo;
            for (const QString &x : c.ausentes)
                for (const QString &linha : l)
                    EXPECT_FALSE(linha.contains(x)) << x.toStdString() << "\nin:\n" << tudo;
        }
    }
};

// Seventy characters, picked for the two cuts. The normal slip's address takes 33 and 33, so 66 of
// them are printed and the district follows at once. The stub takes 36 and then the 34 that are
// left, so the whole street appears there.
const QString kRua70 = u"AVENIDA PRESIDENTE GETULIO DORNELLES VARGAS ESQUINA COM A RUA DO PORTO"_s;
// Forty-one characters. The slip cuts it after 29, leaving the 12 of "SEM NUMERO X"; the stub cuts
// after 34, leaving the 7 of "UMERO X". Both cuts need a text longer than 34 to give a
// continuation.
const QString kComplemento40 = u"CASA DOS FUNDOS PORTAO VERDE SEM NUMERO X"_s;
// Also 41 characters, but the stub cuts the reference after 35, one later than the complement,
// which leaves "SOLINA". On the slip itself the cut is after 29 and the continuation starts with
// the blank before "DE".
const QString kReferencia40 = u"EM FRENTE A FARMACIA DO POSTO DE GASOLINA"_s;

// The branches of the normal 40-column slip. Item and address lines are padded to 46 columns and
// the lines of the totals to 47 (25 for the label, 22 for the amount), with the marks added
// outside.
TEST_P(SegundaViaDoPedidoTest, NormalSlipPrintsEachBranchOfItsLayout)
{
    // The expected lines below are cut from these texts by position. If someone edits one of them,
    // these stop the test at once instead of leaving a puzzling mismatch of continuation lines.
    ASSERT_EQ(kRua70.size(), 70);
    ASSERT_EQ(kComplemento40.size(), 41);
    ASSERT_EQ(kReferencia40.size(), 41);
    // Unpadded, as the stub and the unblocked line print it. The header pads it with zeros to
    // seven digits, so the cases build that form themselves.
    const QString n = QString::number(m_pedido);
    // The sums come from the fixture's order: products 529,60 less a discount of 4,90 make 524,70,
    // and a fee of 6,00 makes the 530,70 expected on the slip and on the stub. With priced raw
    // materials the composite drops to 0,00 while its parts show 3 x 15,00 = 45,00 and 12 x 0,50 =
    // 6,00. Cases without statements and lambda check the order as recorded.
    const QList<Caso> casos{
        {"an order-tab number of blanks: no tab line, the reference line empty after its label",
         {u"UPDATE T_VENDAS SET NRCOMAN = '   ' WHERE NRVEN_V = ? AND CDEMP_V = 1"_s},
         {},
         false,
         {{QString(), N(C(u"REF. COMANDA NR.:"_s, 45)), u" "_s}},
         {u"COMANDA: "_s}},
        {"an order-tab number: the tab line after the header and its reference after the customer",
         {u"UPDATE T_VENDAS SET NRCOMAN = '12' WHERE NRVEN_V = ? AND CDEMP_V = 1"_s},
         {},
         false,
         {{u"<n></linha_simples>"_s, QString(), N(C(u"COMANDA: 12"_s, 45)), QString(),
           u"<n>"_s + L(u"PEDIDO: "_s + n.rightJustified(7, u'0'), 19) + R(u"DATA: 25/03/2024 10:30"_s, 28)},
          {N(L(u"OBS.: LIGAR ANTES DE ENTREGAR"_s, 46)), QString(), N(C(u"REF. COMANDA NR.: 12"_s, 45)), u" "_s,
           u"<n></linha_simples>"_s}},
         {}},
        {"a delivery fee: its line and the amount to pay with it, on the stub too",
         {u"UPDATE T_VENDAS SET VLR_ACRESC = 6 WHERE NRVEN_V = ? AND CDEMP_V = 1"_s},
         {},
         false,
         {{N(R(u"DESCONTO --> "_s, 25) + R(u"4,90"_s, 22)), N(R(u"TAXA DE ENTREGA --> "_s, 25) + R(u"6,00"_s, 22)),
           R(u"----------------"_s, 47), N(R(u"VALOR A PAGAR --> "_s, 25) + R(u"530,70"_s, 22))},
          {N(L(u"PRE-VENDA: "_s + n, 21) + R(u"VALOR: R$ 530,70"_s, 26))}},
         {}},
        {"no delivery fee: no fee line",
         {},
         {},
         false,
         {{N(R(u"DESCONTO --> "_s, 25) + R(u"4,90"_s, 22)), R(u"----------------"_s, 47)}},
         {u"TAXA DE ENTREGA"_s, u"CAUTELA"_s, u"DESBLOQUEADO"_s, u"MOTORISTA"_s}},
        {"the payment form of the caution: its warning",
         {},
         [](AmbienteDeImpressao &a) { a.codcautela = u"7"_s; },
         false,
         {{u"<n><i>CAUTELA FATURADA ANTES DO FIM DO MES!!!</i>"_s,
           N(R(u"TOTAL DOS PRODUTOS --> "_s, 25) + R(u"529,60"_s, 22))}},
         {}},
        {"another payment form is the caution's: no warning",
         {},
         [](AmbienteDeImpressao &a) { a.codcautela = u"8"_s; },
         false,
         {},
         {u"CAUTELA"_s}},
        {"asked by the negative number: the unblocked line after the items",
         {},
         {},
         true,
         {{u"<n>"_s + L(u"               1  UN  X      50,00 =     50,00"_s, 46) + u"</N>"_s,
           u"<n><i>"_s + L(u"PEDIDO "_s + n + u" DESBLOQUEADO POR CAIXA1"_s, 46) + u"</i>"_s, u" "_s,
           u"<n></linha_simples>"_s}},
         {}},
        {"no payment rows, change and cash: what was handed over and the change",
         {u"DELETE FROM T_PGCAIXA WHERE NRVEN = ? AND EMPVEN = 1"_s,
          u"UPDATE T_VENDAS SET VLRTROCO = 5, VLRPGDINH = 50 WHERE NRVEN_V = ? AND CDEMP_V = 1"_s},
         {},
         false,
         {{u"<n></linha_simples>"_s, N(L(u"FORMA DE PAGAMENTO: "_s, 21) + R(u"VALOR R$"_s, 26)),
           N(L(u"VALOR A RECEBER"_s, 21) + R(u"50,00"_s, 26)), u" "_s, N(L(u"TROCO"_s, 21) + R(u"5,00"_s, 26)),
           u" "_s, u" "_s, N(R(u"Vendrix"_s, 46))}},
         {u"DINHEIRO"_s}},
        {"no payment rows and no change: no payments block",
         {u"DELETE FROM T_PGCAIXA WHERE NRVEN = ? AND EMPVEN = 1"_s,
          u"UPDATE T_VENDAS SET VLRTROCO = 0 WHERE NRVEN_V = ? AND CDEMP_V = 1"_s},
         {},
         false,
         {{QString(), u"<n></linha_simples>"_s, u" "_s, u" "_s, N(R(u"Vendrix"_s, 46))}},
         {u"FORMA DE PAGAMENTO"_s, u"TROCO"_s}},
        {"the consumer: a phone line of the label alone, on the stub too",
         {},
         [](AmbienteDeImpressao &a) { a.codcons = 55; },
         false,
         {{N(L(u"FONE: "_s, 46)), N(L(u"OBS.: LIGAR ANTES DE ENTREGAR"_s, 46))},
          {N(L(u"FONE: "_s, 21) + R(u"CELULAR: "_s, 26))}},
         {u"99988"_s, u"98877"_s}},
        {"the consumer without a delivery address: none of its own, so no address lines and no stub",
         {u"DELETE FROM T_ENDENT WHERE NRVEN = ? AND CDEMP = 1"_s},
         [](AmbienteDeImpressao &a) { a.codcons = 55; },
         false,
         {{u"<n>"_s + L(u"CLIENTE: JOSE DA SILVA"_s, 46), u"<n></linha_simples>"_s}},
         {u"END.   :"_s, u"ENDERECO.:"_s, u"PALMEIRAS"_s, u"PRE-VENDA:"_s}},
        {"a customer without a delivery address: the register's own address",
         {u"DELETE FROM T_ENDENT WHERE NRVEN = ? AND CDEMP = 1"_s},
         {},
         false,
         {{N(L(u"END.   : RUA DAS PALMEIRAS"_s, 46)), N(L(u"BAIRRO : BATEL, CURITIBA/PR"_s, 46)),
           N(L(u"COMPLEMENTO: APTO 12"_s, 46)), N(L(u"PONTO REF.: PERTO DA IGREJA"_s, 46)),
           N(L(u"FONE: (41)99988-7766"_s, 46))}},
         {}},
        {"a delivery street of \"...\": the customer's delivery fields, then the register's",
         {u"UPDATE T_ENDENT SET ENDE = ' ... ' WHERE NRVEN = ? AND CDEMP = 1"_s,
          u"UPDATE T_CLI SET ENDENT = 'RUA DA ENTREGA 5', BAIENT = 'AGUA VERDE', ESTENT = 'SC' WHERE CDCLI = 55"_s},
         {},
         false,
         {{N(L(u"END.   : RUA DA ENTREGA 5"_s, 46)), N(L(u"BAIRRO : AGUA VERDE, CURITIBA/SC"_s, 46)),
           N(L(u"COMPLEMENTO: APTO 12"_s, 46)), N(L(u"PONTO REF.: PERTO DA IGREJA"_s, 46))}},
         {u"REBOUCAS"_s, u"FUNDOS"_s, u"PADARIA"_s}},
        {"no reference point anywhere else: the customer's note, for the consumer too",
         {u"UPDATE T_ENDENT SET PREF = NULL WHERE NRVEN = ? AND CDEMP = 1"_s,
          u"UPDATE T_CLI SET PREFCLI = NULL, OBSCLI1 = 'CLIENTE ANTIGO' WHERE CDCLI = 55"_s},
         [](AmbienteDeImpressao &a) { a.codcons = 55; },
         false,
         {{N(L(u"COMPLEMENTO: FUNDOS"_s, 46)), N(L(u"PONTO REF.: CLIENTE ANTIGO"_s, 46)), N(L(u"FONE: "_s, 46))},
          {N(L(u"COMPLEMENTO: FUNDOS"_s, 25)), N(L(u"PONTO REF.: CLIENTE ANTIGO"_s, 25)), u" "_s}},
         {}},
        {"the delivery address's own name, when it is another",
         {u"UPDATE T_ENDENT SET NOME = ' MARIA DE SOUZA ' WHERE NRVEN = ? AND CDEMP = 1"_s},
         {},
         false,
         {{u"<n>"_s + L(u"CLIENTE: MARIA DE SOUZA"_s, 46)}, {N(L(u"CLIENTE  : MARIA DE SOUZA"_s, 46))}},
         {u"JOSE DA SILVA"_s}},
        {"a customer without an area code: the company's",
         {u"UPDATE T_CLI SET DDDCLI = ' ' WHERE CDCLI = 55"_s, u"UPDATE T_EMP SET DDDEMP = '43' WHERE CDEMP = 1"_s},
         {},
         false,
         {{N(L(u"FONE: (43)99988-7766"_s, 46))}, {u"<n>"_s + C(u"FONE: (43) 3333-4444"_s, 45)}},
         {}},
        {"long street, complement and reference: their continuations, here and on the stub",
         {u"UPDATE T_ENDENT SET ENDE = '"_s + kRua70 + u"', COMPLEM = '"_s + kComplemento40 + u"', PREF = '"_s
          + kReferencia40 + u"' WHERE NRVEN = ? AND CDEMP = 1"_s},
         {},
         false,
         {{N(L(u"END.   : "_s + kRua70.left(33), 46)), N(L(QString(9, u' ') + kRua70.mid(33, 33), 46)),
           N(L(u"BAIRRO : REBOUCAS, CURITIBA/PR"_s, 46)), N(L(u"COMPLEMENTO: "_s + kComplemento40.left(29), 46)),
           u"<n>"_s + QString(13, u' ') + L(kComplemento40.mid(29, 29), 46) + u"</N>"_s,
           N(L(u"PONTO REF.: "_s + kReferencia40.left(29), 46)),
           u"<n>"_s + QString(12, u' ') + L(kReferencia40.mid(29, 29), 46) + u"</N>"_s},
          {N(L(u"CLIENTE  : JOSE DA SILVA"_s, 46)), N(L(u"ENDERECO.: "_s + kRua70.left(36), 46)),
           u"<n>"_s + QString(11, u' ') + L(kRua70.mid(36, 36), 46) + u"</N>"_s, N(L(u"BAIRRO: REBOUCAS"_s, 43)),
           N(L(u"FONE: (41)99988-7766"_s, 21) + R(u"CELULAR: 98877-6655"_s, 26)),
           N(L(u"COMPLEMENTO: "_s + kComplemento40.left(34), 25)),
           u"<n>"_s + QString(13, u' ') + L(kComplemento40.mid(34, 34), 25) + u"</N>"_s,
           N(L(u"PONTO REF.: "_s + kReferencia40.left(35), 25)),
           u"<n>"_s + QString(12, u' ') + L(kReferencia40.mid(35, 35), 46) + u"</N>"_s, u" "_s}},
         {}},
        {"a driver: his name on the stub",
         {u"INSERT INTO T_SEPCON (CDSEP, DESEP, TPSEP, ATIVOSN) VALUES (4, 'JOAO MOTORISTA', 'M', 'S')"_s,
          u"UPDATE T_VENDAS SET CODCONF_V = 4 WHERE NRVEN_V = ? AND CDEMP_V = 1"_s},
         {},
         false,
         {{u"<n></linha_simples>"_s, N(u"MOTORISTA: "_s + R(u"JOAO MOTORISTA"_s, 36)), u" "_s, u" "_s, u" "_s,
           N(L(u"ENTREGA NO DIA: ______/______/__________"_s, 46))}},
         {}},
        {"a company that takes no phone orders: no stub",
         {u"UPDATE T_EMP SET CONSULTARFONE = 'N' WHERE CDEMP = 1"_s},
         {},
         false,
         {},
         {u"PRE-VENDA:"_s, u"ENTREGA NO DIA"_s, u"ENDERECO.:"_s}},
        {"a company document that is not fourteen characters: nothing before the dash",
         {u"UPDATE T_EMP SET CNPJEMP = '12.345.678/0001-95' WHERE CDEMP = 1"_s},
         {},
         false,
         {{N(C(u"DOCUMENTO NAO FISCAL"_s, 45)), N(C(u"- LOJA CENTRO"_s, 45))}},
         {u"12.345"_s}},
        {"priced raw materials: the composite at 0,00, its raw materials at their prices",
         {u"UPDATE T_EMP SET VERPRCMP = 'S' WHERE CDEMP = 1"_s},
         {},
         false,
         {{N(L(u"000020 KIT PORTAO"_s, 46)), N(R(u"1  KT  X       0,00 =      0,00"_s, 46)),
           u"<i>"_s + L(u"000021 DOBRADICA REFORCADA"_s, 46) + u"</i>"_s,
           u"<i>"_s + R(u"3  UN  X      15,00 =     45,00"_s, 46) + u"</i>"_s,
           u"<i>"_s + L(u"000022 PARAFUSO 5/16"_s, 46) + u"</i>"_s,
           u"<i>"_s + R(u"12  UN  X       0,50 =      6,00"_s, 46) + u"</i>"_s}},
         {}},
        {"the logged company prints no raw materials: their rows are left out",
         {},
         [](AmbienteDeImpressao &a) { a.impmpnopv = u"N"_s; },
         false,
         {{N(R(u"1  KT  X     120,00 =    120,00"_s, 46)), N(L(u"000030 CIMENTO CP II 50KG"_s, 46))}},
         {u"DOBRADICA"_s, u"PARAFUSO"_s}},
        {"a first print: no print number and no management notice",
         {u"UPDATE T_VENDAS SET QTDIMPRES = 0 WHERE NRVEN_V = ? AND CDEMP_V = 1"_s},
         {},
         false,
         {{u"<n></linha_dupla>"_s, N(L(u"000010 MARTELO UNHA 27MM"_s, 46))}},
         {u"IMPRESSAO NR"_s, u"GERENCIA"_s}},
        {"a description whose 31st character is a blank: the continuation keeps one blank",
         {u"UPDATE T_ITSVEN SET DEITEM_IV = 'MARTELO UNHA CABO DE FIBRA 27M AZUL E PRETO' WHERE NRVEN_IV = ? "
          "AND CDITEM_IV = 10"_s},
         {},
         false,
         {{N(L(u"000010 MARTELO UNHA CABO DE FIBRA 27M"_s, 46)), N(L(u"       AZUL E PRETO"_s, 46)),
           N(R(u"2  UN  X      35,50 =     71,00"_s, 46))}},
         {}},
        {"a row of another status is not printed, a row without one is",
         {u"UPDATE T_ITSVEN SET ST = 'N' WHERE NRVEN_IV = ? AND CDITEM_IV = 50"_s,
          u"UPDATE T_ITSVEN SET ST = NULL WHERE NRVEN_IV = ? AND CDITEM_IV = 30"_s},
         {},
         false,
         {{N(L(u"000030 CIMENTO CP II 50KG"_s, 46)), N(R(u"3  SC  X      32,90 =     98,70"_s, 46))}},
         {u"SERROTE"_s}},
        {"no long observation: no observation block and no signature",
         {u"UPDATE T_VENDAS SET OBSLONGPED = '  ' WHERE NRVEN_V = ? AND CDEMP_V = 1"_s},
         {},
         false,
         {{u" "_s, u" "_s, N(R(u"Vendrix"_s, 46)), u" "_s, u" "_s, u"<n></linha_simples>"_s,
           N(L(u"CLIENTE  : JOSE DA SILVA"_s, 46))}},
         {u"OBSERVACOES"_s, u"EM: "_s, u"ASS. CLIENTE"_s}},
    };
    // The layout is named outright, because both 40-column slips run under the same Modo40 and the
    // mode alone would not tell which one is meant.
    conferir(casos, Modo40, LinhasDoPedido40Normal);
}

// The condensed slip prints its header, items and totals in 64 columns (31 + 33 for the totals)
// and its stub in 43 (24 + 19). The cases repeat rules of the normal slip where the widths or
// marks differ, and add the pet and vehicle blocks.
TEST_P(SegundaViaDoPedidoTest, CondensedSlipKeepsItsOwnMarksAndWidths)
{
    const QString n = QString::number(m_pedido);
    // One row feeds both blocks: tipoemp "03" prints it as a pet, "05" as a vehicle. The values
    // are stored in mixed case and expected in capitals. IDCHASSI is cut after 35 characters,
    // inside "PERFUME", so the first line ends in "PERFUM" and the next begins with the cut-off E:
    // "E E TOSA BAIXA NO VERAO".
    const QString veiculo =
        u"INSERT INTO T_VEICULOS (PLACA, MODELO, MARCAVEIC, IDCHASSI, DATANASC, NUMDOC, EMPDOC, TD) VALUES "
        "('Rex', 'Labrador', 'Jose', 'Alergico a frango; banho sem perfume e tosa baixa no verao', '2020-05-17', "
        "?, 1, 'V')"_s;
    // The birthday line is unlike its neighbours: it opens with <n> alone, and that mark counts
    // within the 35 columns. The long description has 40 characters before its blank, where the
    // normal slip's has 30, since the condensed line takes ten more before it breaks. A centred
    // "COMANDA: 12" is 63 wide here, as C explains.
    const QList<Caso> casos{
        {"the pet block: every line closed, the birthday's own bold mark a mark",
         {veiculo},
         [](AmbienteDeImpressao &a) { a.tipoemp = u"03"_s; },
         false,
         {{u"<c><n>DADOS E OBSERVACOES DO PET: </N></c>"_s, CN(QString(65, u'-')), u" "_s, CN(u"Nome: REX"_s),
           CN(u"Raca: "_s + L(u"LABRADOR"_s, 38)), CN(u"Resp: "_s + L(u"JOSE"_s, 38)), u" "_s,
           CN(u"Obs: "_s + u"ALERGICO A FRANGO; BANHO SEM PERFUME"_s.left(35)),
           CN(QString(5, u' ') + L(u"E E TOSA BAIXA NO VERAO"_s, 35)),
           L(u"<n>Aniversario: 17/05/2020"_s, 35) + u"</N></c>"_s, u" "_s, u"<c><n></linha_simples></N></c>"_s,
           u" "_s, u" "_s, u" "_s}},
         {u"<lt>"_s}},
        {"the vehicle block",
         {veiculo},
         [](AmbienteDeImpressao &a) { a.tipoemp = u"05"_s; },
         false,
         {{u"<c><n>DADOS DO VEICULO:</N></c>"_s, u"<c><n></linha_simples></N></c>"_s, CN(u"Placa: REX"_s),
           CN(u"Modelo: "_s + L(u"LABRADOR"_s, 34)), CN(u"Marca: "_s + L(u"JOSE"_s, 34)),
           CN(u"Chassi: "_s + u"ALERGICO A FRANGO; BANHO SEM PERFUME"_s.left(35)),
           CN(QString(5, u' ') + L(u"E E TOSA BAIXA NO VERAO"_s, 35)), u" "_s,
           u"<c><n></linha_simples></N></c>"_s, u" "_s}},
         {}},
        {"unblocked, a caution, a fee and the tab number in the condensed widths",
         {u"UPDATE T_VENDAS SET VLR_ACRESC = 6, NRCOMAN = '12' WHERE NRVEN_V = ? AND CDEMP_V = 1"_s},
         [](AmbienteDeImpressao &a) { a.codcautela = u"7"_s; },
         true,
         {{QString(), CN(C(u"COMANDA: 12"_s, 62)), QString(),
           CN(L(u"PEDIDO: "_s + n.rightJustified(7, u'0'), 31) + R(u"DATA: 25/03/2024 10:30"_s, 33))},
          {QString(), CN(C(u"REF. COMANDA NR.: 12"_s, 42)), u" "_s},
          {u"<c><n><i>"_s + L(u"PEDIDO "_s + n + u" DESBLOQUEADO POR CAIXA1"_s, 43) + u"</i></N></c>"_s, u" "_s},
          {u"<c><n><i>CAUTELA FATURADA ANTES DO FIM DO MES!!!</i></N></c>"_s,
           CN(R(u"TOTAL DOS PRODUTOS --> "_s, 31) + R(u"529,60"_s, 33)),
           CN(R(u"DESCONTO --> "_s, 31) + R(u"4,90"_s, 33)), CN(R(u"TAXA DE ENTREGA --> "_s, 31) + R(u"6,00"_s, 33)),
           CN(R(u"----------------"_s, 64)), CN(R(u"VALOR A PAGAR --> "_s, 31) + R(u"530,70"_s, 33))},
          {CN(L(u"PRE-VENDA: "_s + n, 24) + R(u"VALOR: R$ 530,70"_s, 19))}},
         {}},
        {"a description whose 41st character is a blank: the continuation keeps one blank",
         {u"UPDATE T_ITSVEN SET DEITEM_IV = 'MARTELO UNHA CABO DE FIBRA 27MM TRAMONTI AZUL E PRETO' "
          "WHERE NRVEN_IV = ? AND CDITEM_IV = 10"_s},
         {},
         false,
         {{CN(L(u"000010 MARTELO UNHA CABO DE FIBRA 27MM TRAMONTI"_s, 64)), CN(L(u"       AZUL E PRETO"_s, 64)),
           CN(R(u"2  UN  X      35,50 =     71,00"_s, 64))}},
         {}},
        {"a driver on the condensed stub",
         {u"INSERT INTO T_SEPCON (CDSEP, DESEP, TPSEP, ATIVOSN) VALUES (4, 'JOAO MOTORISTA', 'M', 'S')"_s,
          u"UPDATE T_VENDAS SET CODCONF_V = 4 WHERE NRVEN_V = ? AND CDEMP_V = 1"_s},
         {},
         false,
         {{CN(u"MOTORISTA: "_s + R(u"JOAO MOTORISTA"_s, 34)), u" "_s, u" "_s, u" "_s}},
         {}},
    };
    // Called through the same loop as the normal slip, so the fixture's order and the rules for
    // undoing each case are the same; only the layout differs.
    conferir(casos, Modo40, LinhasDoPedido40Condensado);
}

// An item line of the 80-column text; the weight and the discounted price
// only where the layout prints them (null: left out).
QString item80(const QString &emp, const QString &cod, const QString &qtde, const QString &und, const QString &desc,
               const QString &peso, const QString &marca, const QString &unitario, const QString &comDesconto,
               const QString &total)
{
    // The fixed columns add up to 27 before the description: 3 for the company, 2 blanks, 7 for
    // the code, 10 for the quantity, a blank and 4 for the unit. The description is padded to 57
    // and not cut, so one of 60 characters moves the rest of the line three columns to the right.
    QString l = emp + u"  "_s + cod + R(qtde, 10) + u' ' + L(und, 4) + L(desc, 57);
    // Only a null QString() leaves the column out. A weight of "0" is a value and still fills its
    // twelve columns, as on the composite's line.
    if (!peso.isNull())
        l += R(peso, 12);
    // Cut to 15 and padded to 16, so at least one blank stands between a long brand and the price.
    l += u' ' + L(marca.left(15), 16) + R(unitario, 10);
    // Present only when the list price is shown as well; unitario is then the list price and this
    // the price charged.
    if (!comDesconto.isNull())
        l += u"  "_s + R(comDesconto, 12);
    return l + u"   "_s + R(total, 13);
}

// The heading is compared letter by letter, so its blanks are part of the layout. This is the form
// with the weight column.
const QString kTitulos80 = u"EMP  CODIGO       QTDE UN    DESCRICAO                                                 PESO KG "
                           "MARCA                 PRECO         TOTAL"_s;
// The form used when mostraprcdesc is "S": no weight, an extra price column and narrower gaps
// elsewhere. It is a separate text, not the other heading with a column added.
const QString kTitulos80ComDesconto = u"EMP CODIGO     QTDE  UN    DESCRICAO                                              "
                                      "MARCA               PRECO         Prc.C/Desc     TOTAL"_s;

// The percentage is the discount measured against the list prices. For the order as recorded, 4,90
// of 529,60 gives 0,93. With the hammer's list price raised to 40,00 the two pieces add 9,00, so
// 13,90 of 538,60 gives 2,58. List prices of zero leave nothing to divide by and the cases expect
// 0,00.
QString rodape80(const QString &percentual)
{
    return u"IP: 10.0.0.5"_s + QString(54, u' ') + u".:: Vendrix ::.   ***** "_s + percentual + u" *****"_s;
}

// The 80-column text carries printer codes in its lines instead of marks. Its rules differ from
// the slips' in places: raw materials print whatever impmpnopv says, the customer's note is not
// used as a reference point, and the consumer's own address is still printed.
TEST_P(SegundaViaDoPedidoTest, EightyColumnTextPrintsEachBranchOfItsLayout)
{
    // Six digits here, where the 40-column header pads to seven. The unblocked line and the
    // instalments use the unpadded number.
    const QString n = QString::number(m_pedido), n6 = n.rightJustified(6, u'0');
    const QString tracejado = kDC2 + u"-  -  -  -  -  -  -  -  -  -  -  --  -  --  -  --  -  --  -  --  -  --  -  --  -"_s;
    // The hammer's line as most cases expect it, with the price charged and the weight. Kept once
    // so that a change to the fixture's item is made in one place.
    const QString martelo = item80(u"001"_s, u"0000010"_s, u"2"_s, u"UN"_s, u"MARTELO UNHA 27MM"_s, u"1,3"_s,
                                   u"TRAMONTINA"_s, u"35,50"_s, QString(), u"71,00"_s);
    const QString kit = item80(u"001"_s, u"0000020"_s, u"1"_s, u"KT"_s, u"KIT PORTAO"_s, u"0"_s, u"PROPRIA"_s,
                               u"120,00"_s, QString(), u"120,00"_s);
    // A raw material's line is wrapped whole in ESC 4 and ESC 5, italics on and off in ESC/P. Its
    // prices are 0,00 unless the company prices raw materials; the case for that builds its own
    // line with 15,00 and 45,00.
    const QString dobradica = kESC + u'4'
                              + item80(u"001"_s, u"0000021"_s, u"3"_s, u"UN"_s, u"DOBRADICA REFORCADA"_s, u"0"_s,
                                       u"PAPAIZ"_s, u"0,00"_s, QString(), u"0,00"_s)
                              + kESC + u'5';
    const QString veiculo =
        u"INSERT INTO T_VEICULOS (PLACA, MODELO, MARCAVEIC, IDCHASSI, DATANASC, NUMDOC, EMPDOC, TD) VALUES "
        "('Rex', 'Labrador', 'Jose', 'Alergico a frango; banho sem perfume e tosa baixa no verao', '2020-05-17', "
        "?, 1, 'V')"_s;
    // The phrase has 29 characters, so seven of them make 203 and the cut leaves exactly 200. The
    // layout prints the first 52. The text goes inside a quoted SQL literal, so it must not
    // contain an apostrophe.
    const QString obs200 = u"ENTREGAR NO PERIODO DA TARDE "_s.repeated(7).left(200);
    // Not const, because the delivery kinds are appended below. Two cases pin down rounding.
    // 100,00 in three parts gives 33,33 twice and 33,34 last, due 30, 60 and 90 days after
    // 25/03/2024. A total of 10.0049 becomes 10.005 at three places and then prints as 10,01,
    // where rounding straight to two places would give 10,00.
    QList<Caso> casos{
        {"the list price shown, then the price charged, and no weight column",
         {u"UPDATE T_ITSVEN SET PRECVEN_IV = 40 WHERE NRVEN_IV = ? AND CDITEM_IV = 10"_s},
         [](AmbienteDeImpressao &a) { a.mostraprcdesc = u"S"_s; },
         false,
         {{kDC2 + QString(80, u'-'), kSI + kTitulos80ComDesconto, kDC2 + QString(80, u'-') + kSI},
          {item80(u"001"_s, u"0000010"_s, u"2"_s, u"UN"_s, u"MARTELO UNHA 27MM"_s, QString(), u"TRAMONTINA"_s,
                  u"40,00"_s, u"35,50"_s, u"71,00"_s),
           QString(24, u' ') + u"CABO FIBRA"_s},
          {rodape80(u"2,58"_s)}},
         {u"PESO KG"_s}},
        {"without it: the price charged as the unit price and the weight",
         {u"UPDATE T_ITSVEN SET PRECVEN_IV = 40 WHERE NRVEN_IV = ? AND CDITEM_IV = 10"_s},
         {},
         false,
         {{kSI + kTitulos80}, {martelo}, {rodape80(u"2,58"_s)}},
         {u"Prc.C/Desc"_s, u"40,00"_s}},
        {"priced raw materials: the composite at 0,00, a row without formula without total, the raw material whole",
         {u"UPDATE T_EMP SET VERPRCMP = 'S' WHERE CDEMP = 1"_s},
         {},
         false,
         {{item80(u"001"_s, u"0000010"_s, u"2"_s, u"UN"_s, u"MARTELO UNHA 27MM"_s, u"1,3"_s, u"TRAMONTINA"_s,
                  u"35,50"_s, QString(), u"0,00"_s)},
          {item80(u"001"_s, u"0000020"_s, u"1"_s, u"KT"_s, u"KIT PORTAO"_s, u"0"_s, u"PROPRIA"_s, u"0,00"_s,
                  QString(), u"0,00"_s)},
          {kESC + u'4'
           + item80(u"001"_s, u"0000021"_s, u"3"_s, u"UN"_s, u"DOBRADICA REFORCADA"_s, u"0"_s, u"PAPAIZ"_s,
                    u"15,00"_s, QString(), u"45,00"_s)
           + kESC + u'5'},
          {rodape80(u"91,22"_s)}},
         {}},
        {"raw materials printed whatever the logged company's switch; a row of another status is not",
         {u"UPDATE T_ITSVEN SET ST = 'N' WHERE NRVEN_IV = ? AND CDITEM_IV = 50"_s},
         [](AmbienteDeImpressao &a) { a.impmpnopv = u"N"_s; },
         false,
         {{kit, QString(24, u' '), dobradica}},
         {u"SERROTE"_s}},
        {"the complement switch clear: only a complement that is there",
         {},
         [](AmbienteDeImpressao &a) { a.itemcomple = u"N"_s; },
         false,
         {{martelo, QString(24, u' ') + u"CABO FIBRA"_s, kit, dobradica}},
         {}},
        {"the complement switch set: \"-\" prints no complement line, an empty one a line of blanks",
         {u"UPDATE T_ITSVEN SET NUMSERIE = ' - ' WHERE NRVEN_IV = ? AND CDITEM_IV = 20"_s},
         {},
         false,
         {{kit, dobradica, QString(24, u' ')}},
         {}},
        {"no instalments: no heading and no empty lines around them",
         {u"DELETE FROM T_FPGTO2 WHERE CDFPGTO = 7"_s},
         {},
         false,
         {{u"PESO: "_s + L(u"62,5"_s, 8) + u" SUB-TOTAL: "_s + L(u"529,60"_s, 9) + u" DESC: "_s + L(u"4,90"_s, 8)
               + QString(7, u' ') + R(u"TOTAL: 524,70"_s, 19),
           QString(), u" "_s, tracejado}},
         {u"TITULOS"_s}},
        {"list prices of zero: a discount of 0,00",
         {u"UPDATE T_ITSVEN SET PRECVEN_IV = 0 WHERE NRVEN_IV = ?"_s},
         {},
         false,
         {{martelo}, {rodape80(u"0,00"_s)}},
         {}},
        {"three instalments on 100,00: the last takes the rest; the total rounded to three places first",
         {u"UPDATE T_VENDAS SET TOTVEN_V = 100 WHERE NRVEN_V = ? AND CDEMP_V = 1"_s},
         {},
         false,
         {{QString(), QString(), u"TITULOS  -->        NUMERO    PARC    EMISSAO          VALOR     VENCTO"_s,
           QString(71, u'-'),
           QString(20, u' ') + L(n, 10) + L(u"1"_s, 8) + R(u"25/03/2024"_s, 11) + R(u"33,33"_s, 11)
               + R(u"24/04/2024"_s, 11),
           QString(20, u' ') + L(n, 10) + L(u"2"_s, 8) + R(u"25/03/2024"_s, 11) + R(u"33,33"_s, 11)
               + R(u"24/05/2024"_s, 11),
           QString(20, u' ') + L(n, 10) + L(u"3"_s, 8) + R(u"25/03/2024"_s, 11) + R(u"33,34"_s, 11)
               + R(u"23/06/2024"_s, 11),
           QString(), QString(), u" "_s, tracejado}},
         {}},
        {"unblocked, a caution and a first print",
         {u"UPDATE T_VENDAS SET QTDIMPRES = 0 WHERE NRVEN_V = ? AND CDEMP_V = 1"_s},
         [](AmbienteDeImpressao &a) { a.codcautela = u"7"_s; },
         true,
         {{QString(), QString(), kSO + u"PEDIDO "_s + n + u" DESBLOQUEADO POR CAIXA1"_s + kDC2 + kSI, u" "_s,
           tracejado, kESC + u"GATENCAO: TODA CAUTELA SERA FATURADA ANTES DO FIM DE CADA MES!!!"_s + kESC + u'H',
           u" "_s, u" "_s, tracejado},
          {kDC2 + QString(80, u'-') + kSI, martelo}},
         {u"IMPRESSAO NR"_s, u"SO E PERMITIDO"_s}},
        {"no delivery address nor delivery fields: the register's street with its number, and its phone as stored",
         {u"DELETE FROM T_ENDENT WHERE NRVEN = ? AND CDEMP = 1"_s},
         {},
         false,
         {{u"ENDERECO : "_s + L(u"RUA DAS PALMEIRAS 50"_s, 46) + u"  BAIRRO: BATEL"_s, u"COMPLEMENTO: APTO 12"_s,
           u"CIDADE   : "_s + L(u"CURITIBA/PR  FONE: 999887766"_s, 43) + u"        CEP: 80420000"_s,
           u"CNPJ/CPF : "_s + L(u"123.456.789-09 I.E/RG: 1234567"_s, 42) + u"  COND.PAGTO: 30/60/90 D"_s,
           u"OBS      : "_s + L(u"LIGAR ANTES DE ENTREGAR"_s, 52) + u"    Dinheiro"_s,
           u"PONT REF : PERTO DA IGREJA"_s, kDC2 + QString(80, u'-')}},
         {}},
        {"the consumer: no phone, its own address still printed",
         {u"DELETE FROM T_ENDENT WHERE NRVEN = ? AND CDEMP = 1"_s},
         [](AmbienteDeImpressao &a) { a.codcons = 55; },
         false,
         {{u"ENDERECO : "_s + L(u"RUA DAS PALMEIRAS 50"_s, 46) + u"  BAIRRO: BATEL"_s, u"COMPLEMENTO: APTO 12"_s,
           u"CIDADE   : "_s + L(u"CURITIBA/PR  FONE: "_s, 43) + u"        CEP: 80420000"_s}},
         {}},
        {"the customer's delivery fields before the register's; no reference point, no line (the note is not one)",
         {u"DELETE FROM T_ENDENT WHERE NRVEN = ? AND CDEMP = 1"_s,
          u"UPDATE T_CLI SET ENDENT = 'RUA DA ENTREGA 5', BAIENT = 'AGUA VERDE', COMENT = 'CASA 2', "
          "CEPENT = '80000111', CIDENT = 'ARAUCARIA', ESTENT = 'SC', PREFCLI = NULL, OBSCLI1 = 'CLIENTE ANTIGO' "
          "WHERE CDCLI = 55"_s},
         {},
         false,
         {{u"ENDERECO : "_s + L(u"RUA DA ENTREGA 5"_s, 46) + u"  BAIRRO: AGUA VERDE"_s, u"COMPLEMENTO: CASA 2"_s,
           u"CIDADE   : "_s + L(u"ARAUCARIA/SC  FONE: 999887766"_s, 43) + u"        CEP: 80000111"_s,
           u"CNPJ/CPF : "_s + L(u"123.456.789-09 I.E/RG: 1234567"_s, 42) + u"  COND.PAGTO: 30/60/90 D"_s,
           u"OBS      : "_s + L(u"LIGAR ANTES DE ENTREGAR"_s, 52) + u"    Dinheiro"_s, kDC2 + QString(80, u'-')}},
         {u"PONT REF"_s, u"CLIENTE ANTIGO"_s, u"PALMEIRAS"_s}},
        {"a long name and observation: the first 40 of code and name, the observation cut to 52",
         {u"UPDATE T_CLI SET DECLI = 'MARIA APARECIDA DOS SANTOS OLIVEIRA PEREIRA' WHERE CDCLI = 55"_s,
          u"UPDATE T_VENDAS SET OBSVEN_V = '"_s + obs200 + u"' WHERE NRVEN_V = ? AND CDEMP_V = 1"_s},
         {},
         false,
         {{u"CLIENTE  : "_s + L(u"55-MARIA APARECIDA DOS SANTOS OLIVEIRA PEREIRA"_s.left(40), 46) + u"CONSULTOR: ANA PAULA DE "_s},
          {u"OBS      : "_s + obs200.left(52) + u"    Dinheiro"_s}},
         {}},
        {"a description over 56 characters pushes the rest of its line",
         {u"UPDATE T_ITSVEN SET DEITEM_IV = 'MARTELO DE UNHA TRAMONTINA CABO DE FIBRA DE VIDRO 27MM PRETO' "
          "WHERE NRVEN_IV = ? AND CDITEM_IV = 10"_s},
         {},
         false,
         {{item80(u"001"_s, u"0000010"_s, u"2"_s, u"UN"_s,
                  u"MARTELO DE UNHA TRAMONTINA CABO DE FIBRA DE VIDRO 27MM PRETO"_s, u"1,3"_s, u"TRAMONTINA"_s,
                  u"35,50"_s, QString(), u"71,00"_s)}},
         {}},
        {"a total with a fraction of a cent: rounded to three places before the two printed",
         {u"UPDATE T_VENDAS SET TOTVEN_V = 10.0049 WHERE NRVEN_V = ? AND CDEMP_V = 1"_s},
         {},
         false,
         {{u"PESO: "_s + L(u"62,5"_s, 8) + u" SUB-TOTAL: "_s + L(u"529,60"_s, 9) + u" DESC: "_s + L(u"4,90"_s, 8)
           + QString(7, u' ') + R(u"TOTAL: 10,01"_s, 19)}},
         {}},
        {"a pet shop keeping pet records: the pet block",
         {veiculo},
         [](AmbienteDeImpressao &a) {
             // The pet block needs both settings in this layout. The next case sets pedcados alone
             // and gets only the "OBSERVACOES: " heading, although the same row is in the table.
             // The kind is written "3" here and "03" in the slips' cases.
             a.tipoemp = u"3"_s;
             a.pedcados = u"S"_s;
         },
         false,
         {{QString(), QString(), u" "_s, u" "_s, u"DADOS E OBSERVACOES DO PET: "_s, kDC2 + QString(80, u'-'), u" "_s,
           C(u"Nome: REX"_s, 40), u"Raca: "_s + L(u"LABRADOR"_s, 34), u"Resp: "_s + L(u"JOSE"_s, 34), u" "_s,
           u"Obs: "_s + u"ALERGICO A FRANGO; BANHO SEM PERFUME"_s.left(35),
           QString(5, u' ') + L(u"E E TOSA BAIXA NO VERAO"_s, 35), L(u"Aniversario: 17/05/2020"_s, 35), u" "_s,
           QString(40, u'-'), u" "_s, u" "_s, u" "_s, u" "_s, u" "_s, QString(), QString(), QString()}},
         {}},
        {"another company keeping records: the heading alone",
         {veiculo},
         [](AmbienteDeImpressao &a) { a.pedcados = u"S"_s; },
         false,
         {{rodape80(u"0,93"_s), QString(), QString(), u" "_s, u" "_s, u"OBSERVACOES: "_s, QString(), QString(),
           QString()}},
         {u"REX"_s, u"DADOS E"_s}},
    };
    // The quotes belong to the value, so that NULL can be put into the statement unquoted. "E" and
    // "F" share one wording, and so do "I" and NULL. The "%1" is filled in while the case is
    // built; the "?" stays for conferir to bind.
    for (const auto &[tpent, entrega] :
         {std::pair{"'D'", "DELIVERY"}, std::pair{"'V'", "VEM BUSCAR"}, std::pair{"'E'", "ENTREGAR"},
          std::pair{"'F'", "ENTREGAR"}, std::pair{"'I'", "IMEDIATA"}, std::pair{"NULL", "IMEDIATA"}})
        casos << Caso{"the delivery kind after the number",
                      {u"UPDATE T_VENDAS SET TPENT = %1 WHERE NRVEN_V = ? AND CDEMP_V = 1"_s.arg(QLatin1String(tpent))},
                      {},
                      false,
                      {{kESC + u'E', kSO + u"PEDIDO: "_s + n6 + u" - "_s + QLatin1String(entrega)}},
                      {}};
    conferir(casos, Modo80, LinhasDoPedido80);
    // The last line of the text: three empty lines after the two of the footer.
    const QStringList l = LinhasDoPedido80(LerPedidoGravado(db(), m_pedido, 1), ambiente(Modo80), false);
    // The fragments above are found anywhere in the text, so none of them proves that nothing
    // follows. Comparing the last six lines does: the footer, then five empty ones. It runs after
    // the cases were undone, hence the recorded order's 0,93.
    EXPECT_EQ(l.mid(l.size() - 6), QStringList({rodape80(u"0,93"_s), QString(), QString(), QString(), QString(),
                                                QString()}));
}

// The entry in the 80-column mode: the text to the dialog under the order's
// caption, counted only when it printed; asked by the negative number it is
// the unblocked order's.
TEST_P(SegundaViaDoPedidoTest, EightyColumnReprintGoesToTheDialogAndCountsAPrint)
{
    // Queries the column afresh on each call, so the expectations see what the reprint stored and
    // not a value kept from earlier.
    const auto qtdimpres = [&] {
        return db().scalar(u"SELECT QTDIMPRES FROM T_VENDAS WHERE NRVEN_V = ? AND CDEMP_V = 1"_s, {m_pedido}).toInt();
    };
    QList<QStringList> impressos;
    QStringList titulos;
    // The dialog's answer. The lambda below holds it by reference, so setting it later changes
    // what the same Destinos replies.
    bool imprimir = false;
    Destinos d;
    // Stands in for the print dialog: it keeps the lines and the caption, then answers as the user
    // would, true for printed and false for cancelled.
    d.dialogo = [&](const QStringList &l, const QString &t) {
        impressos << l;
        titulos << t;
        return imprimir;
    };
    // None of these reprints should give the user a message, so one that arrives fails the test
    // with its text.
    d.aviso = [&](const QString &m) { ADD_FAILURE() << "told: " << m.toStdString(); };
    // The first call is cancelled. The text still reaches the dialog, but the result is false and
    // the counter stays at 1.
    EXPECT_FALSE(SegundaViaPed(db(), ambiente(Modo80), m_pedido, 1, d));
    ASSERT_EQ(impressos.size(), 1);
    // The expected text is read again after the call. That works because the cancelled print left
    // QTDIMPRES alone; a counted one would change the print number in the text.
    EXPECT_EQ(impressos.last(), LinhasDoPedido80(LerPedidoGravado(db(), m_pedido, 1), ambiente(Modo80), false));
    EXPECT_EQ(titulos.last(), u"Impressão Pedido Nº %1"_s.arg(m_pedido));
    EXPECT_EQ(qtdimpres(), 1) << "cancelled: not counted";
    imprimir = true;
    // The negative number asks for the unblocked text. The caption must still show the positive
    // number, which the next line checks.
    EXPECT_TRUE(SegundaViaPed(db(), ambiente(Modo80), -m_pedido, 1, d));
    EXPECT_EQ(titulos.last(), u"Impressão Pedido Nº %1"_s.arg(m_pedido));
    EXPECT_TRUE(impressos.last().contains(kSO + u"PEDIDO %1 DESBLOQUEADO POR CAIXA1"_s.arg(m_pedido) + kDC2 + kSI));
    // The slip announces the print being made, one more than the count stored before it: QTDIMPRES
    // was 1, the text says 2, and the column holds 2 once the dialog has returned true.
    EXPECT_TRUE(impressos.last().contains(kSO + QString(21, u' ') + u"*** IMPRESSAO NR: 2 ***"_s + kDC2 + kSI));
    EXPECT_EQ(qtdimpres(), 2);
    // The unblocked order's own delivery address, in both widths: the
    // address is kept under the order's number, not under its negative.
    EXPECT_TRUE(impressos.last().contains(u"ENDERECO : "_s + L(u"AV SETE DE SETEMBRO 3000 BLOCO B"_s, 46)
                                          + u"  BAIRRO: REBOUCAS"_s));
    // The same Destinos takes the 40-column slip in Modo40, so its text lands in impressos as well
    // and the counter goes on to 3.
    EXPECT_TRUE(SegundaViaPed(db(), ambiente(Modo40), -m_pedido, 1, d));
    EXPECT_TRUE(impressos.last().contains(N(L(u"END.   : AV SETE DE SETEMBRO 3000 BLOCO B"_s, 46))));
    EXPECT_EQ(qtdimpres(), 3);
}

// Both 40-column slips on a network receipt printer: every mark they use is
// a printer command there, and a "<" the customer typed prints as typed.
TEST_P(SegundaViaDoPedidoTest, FortyColumnSlipsReachAReceiptPrinterWithEveryMarkTranslated)
{
    ScopedHome home;
    // The row that makes the pet block print. It goes in before the order is read, since the
    // layouts work from the PedidoGravado.
    db().command(u"INSERT INTO T_VEICULOS (PLACA, MODELO, MARCAVEIC, IDCHASSI, DATANASC, NUMDOC, EMPDOC, TD) VALUES "
                 "('Rex', 'Labrador', 'Jose', 'Alergico a frango; banho sem perfume e tosa baixa no verao', "
                 "'2020-05-17', ?, 1, 'V')"_s,
                 {m_pedido});
    // Puts a text that looks like a mark into the customer's name. It must reach the printer as
    // the letters typed, not switch bold on.
    db().command(u"UPDATE T_CLI SET DECLI = 'JOSE <n>SILVA' WHERE CDCLI = 55"_s);
    const PedidoGravado p = LerPedidoGravado(db(), m_pedido, 1);
    for (const bool condensado : {false, true}) {
        SCOPED_TRACE(condensado ? "condensed" : "normal");
        CupomNoStandIn c;
        AmbienteDeImpressao a = ambiente(Modo40);
        a.tipoemp = u"03"_s;
        c.cupom.ImprimirTexto(condensado ? LinhasDoPedido40Condensado(p, a, true) : LinhasDoPedido40Normal(p, a, true),
                              c.porta);
        // Waits for the end of the print before the bytes are read; looking earlier could see only
        // part of the slip. It is an ASSERT because the checks that follow mean nothing on an
        // incomplete text. The message shows the bytes in hex, as many are not printable.
        ASSERT_TRUE(c.impressora.aguardarFim()) << c.impressora.tudo().toHex(' ').left(600).constData();
        QByteArray b = c.impressora.tudo();
        for (const char *texto : {"DOCUMENTO NAO FISCAL", "Nome: REX", "Aniversario: 17/05/2020", "CAIXA1",
                                  "ENTREGA NO DIA: ______/______/__________"})
            EXPECT_TRUE(b.contains(texto)) << texto << "\n" << b.constData();
        // The order of these three steps matters. The typed name is first shown to be there, then
        // removed, and only then may no "<" remain: one that does can only be a mark that was sent
        // as text.
        EXPECT_TRUE(b.contains("JOSE <n>SILVA")) << b.constData();
        b.replace("JOSE <n>SILVA", "");
        EXPECT_FALSE(b.contains('<')) << "a mark printed as text:\n" << b.constData();
    }
}

// Every branch of both 40-column slips on the receipt printer stand-in: the
// tab, the fee, the unblocked line, the caution, the continuations, the
// driver, the pet and the vehicle, the cash handed over; each reaches the
// printer as a command, none as text.
TEST_P(SegundaViaDoPedidoTest, EveryBranchOfBothSlipsReachesTheReceiptPrinterWithoutAMarkAsText)
{
    ScopedHome home;
    // The printer's counterpart of Caso. It looks for pieces of text in the bytes sent, not whole
    // lines, because the marks have turned into commands by then and line comparison no longer
    // applies.
    struct Ramo
    {
        const char *regra;
        QStringList sql;
        const char *tipoemp;
        QList<const char *> textos;
    };
    // The texts are picked to stay whole at both widths. "VIDRO 27MM" lies beyond the 30th and the
    // 40th character of the description, so it falls in the continuation on either slip. The
    // chassis breaks after its 35th character, the blank before "PELO DETRAN", which leaves those
    // two words together on the second line.
    const QList<Ramo> ramos{
        {"tab, fee, driver, caution, long address parts, pet and a composite's raw materials",
         {u"UPDATE T_VENDAS SET NRCOMAN = '12', VLR_ACRESC = 6, CODCONF_V = 4 WHERE NRVEN_V = ? AND CDEMP_V = 1"_s,
          u"INSERT INTO T_SEPCON (CDSEP, DESEP, TPSEP, ATIVOSN) VALUES (4, 'JOAO MOTORISTA', 'M', 'S')"_s,
          u"UPDATE T_ENDENT SET ENDE = '"_s + kRua70 + u"', COMPLEM = '"_s + kComplemento40 + u"', PREF = '"_s
              + kReferencia40 + u"' WHERE NRVEN = ? AND CDEMP = 1"_s,
          u"UPDATE T_ITSVEN SET DEITEM_IV = 'MARTELO DE UNHA TRAMONTINA CABO DE FIBRA DE VIDRO 27MM PRETO' "
          "WHERE NRVEN_IV = ? AND CDITEM_IV = 10"_s,
          u"INSERT INTO T_VEICULOS (PLACA, MODELO, MARCAVEIC, IDCHASSI, DATANASC, NUMDOC, EMPDOC, TD) VALUES "
          "('Rex', 'Labrador', 'Jose', 'Alergico a frango; banho sem perfume e tosa baixa no verao', "
          "'2020-05-17', ?, 1, 'V')"_s},
         "03",
         {"COMANDA: 12", "REF. COMANDA NR.: 12", "TAXA DE ENTREGA --> ", "MOTORISTA: ", "JOAO MOTORISTA",
          "DESBLOQUEADO POR CAIXA1", "CAUTELA FATURADA ANTES DO FIM DO MES!!!", "*** IMPRESSAO NR: 2 ***",
          "ENTREGA SOMENTE C/ GERENCIA *REIMPRESSAO*", "DOBRADICA", "VIDRO 27MM", "OBSERVACOES:", "EM: 25/03/2024",
          "DADOS E OBSERVACOES DO PET: ", "Nome: REX", "Aniversario: 17/05/2020", "ESQUINA COM A RUA",
          "UMERO X", "SOLINA"}},
        {"a vehicle with a long chassis, and cash handed over outside the register",
         {u"DELETE FROM T_PGCAIXA WHERE NRVEN = ? AND EMPVEN = 1"_s,
          u"UPDATE T_VENDAS SET VLRTROCO = 5, VLRPGDINH = 50 WHERE NRVEN_V = ? AND CDEMP_V = 1"_s,
          u"INSERT INTO T_VEICULOS (PLACA, MODELO, MARCAVEIC, IDCHASSI, NUMDOC, EMPDOC, TD) VALUES "
          "('abc1d23', 'Gol', 'Volkswagen', '9BWZZZ377VT004251 CHASSI REMARCADO PELO DETRAN', ?, 1, 'V')"_s},
         "05",
         {"DADOS DO VEICULO:", "Placa: ABC1D23", "Modelo: GOL", "Chassi: 9BWZZZ377VT004251", "PELO DETRAN",
          "VALOR A RECEBER", "50,00", "TROCO", "5,00"}},
    };
    for (const Ramo &r : ramos) {
        SCOPED_TRACE(r.regra);
        // One transaction per branch spans both slips: the order is changed and read once, then
        // laid out twice from the same data.
        Transaction tx(db());
        for (const QString &sql : r.sql)
            db().command(sql, sql.contains(u'?') ? QVariantList{m_pedido} : QVariantList{});
        const PedidoGravado p = LerPedidoGravado(db(), m_pedido, 1);
        for (const bool condensado : {false, true}) {
            SCOPED_TRACE(condensado ? "condensed" : "normal");
            CupomNoStandIn c;
            AmbienteDeImpressao a = ambiente(Modo40);
            a.tipoemp = QString::fromLatin1(r.tipoemp);
            // 7 is the order's payment form, so the caution's warning is printed in both branches.
            a.codcautela = u"7"_s;
            c.cupom.ImprimirTexto(condensado ? LinhasDoPedido40Condensado(p, a, true)
                                             : LinhasDoPedido40Normal(p, a, true),
                                  c.porta);
            ASSERT_TRUE(c.impressora.aguardarFim()) << c.impressora.tudo().toHex(' ').left(600).constData();
            const QByteArray b = c.impressora.tudo();
            for (const char *texto : r.textos)
                EXPECT_TRUE(b.contains(texto)) << texto << "\n" << b.constData();
            // No customer text in these branches contains a "<", so here a single one is enough to
            // fail, without removing anything first.
            EXPECT_FALSE(b.contains('<')) << "a mark printed as text:\n" << b.constData();
        }
    }
}

// What the slips read of the logged session: the station's condensed
// setting from its settings file, the logged company's switches, the
// settings row and the user.
TEST(AmbienteDaSegundaVia, StationSettingAndSessionReachTheSlips)
{
    ScopedHome home;
    // The context is built on this clock, which lets the last expectation compare agora with it.
    // That holds only while the clock gives the same time on both calls.
    RelogioDoPedido relogio;
    ContextoDeTeste contexto(relogio);
    // The values are set straight on the session's objects, without a database. They are chosen to
    // be recognised in the result, such as company 4 and consumer 99. The caution's number is set
    // as the integer 12 and expected as the text "12".
    contexto.empresa.SetCDEMP(4);
    contexto.empresa.SetIMPMPNOPV(u"S"_s);
    contexto.empresa.SetTIPOEMP(u"03"_s);
    contexto.empresa.SetPEDCADOS(u"S"_s);
    contexto.usuario.SetCDUSU(u"GERENTE2"_s);
    contexto.config.SetCODCONS(99);
    contexto.config.SetCODCAUTELA(12);
    contexto.config.SetITEMCOMPLE_IV(u"S"_s);
    contexto.config.SetMOSTRAPRCDESC(u"S"_s);
    // Only "1" turns the condensed slip on; "0" and an empty value both leave it off.
    for (const auto &[valor, condensado] : {std::pair{"1", true}, std::pair{"0", false}, std::pair{"", false}}) {
        SCOPED_TRACE(valor);
        QFile ini(sales::ArquivoDeConfiguracaoLocal());
        // Truncate replaces the file of the turn before, so just one ImprimirCondensado line is
        // there to be read.
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(QByteArray("[CONFIG]\r\nModelo=1\r\nImprimirCondensado=") + valor + "\r\n");
        // Closing writes the buffered bytes out. AmbienteDoMenu reads the file by itself, and
        // before the close it could find it empty.
        ini.close();
        const AmbienteDeImpressao a = AmbienteDoMenu(contexto, Modo40);
        EXPECT_EQ(a.condensado, condensado);
        EXPECT_EQ(a.modo, Modo40);
        EXPECT_EQ(a.empresa, 4);
        EXPECT_TRUE(a.imprimeMateriaPrima());
        EXPECT_EQ(a.tipoemp, u"03"_s);
        EXPECT_EQ(a.pedcados, u"S"_s);
        EXPECT_EQ(a.usuario, u"GERENTE2"_s);
        EXPECT_EQ(a.codcons, 99);
        EXPECT_EQ(a.codcautela, u"12"_s);
        EXPECT_TRUE(a.itemComplemento());
        EXPECT_EQ(a.mostraprcdesc, u"S"_s);
        EXPECT_EQ(a.agora, relogio.now());
    }
}

// The cash rows of a tab or a rental of the same number and company are
// theirs, not the order's; a row of an order recorded before the rows were
// marked by kind is the order's.
TEST_P(SegundaViaDoPedidoTest, PaymentsOfATabOrRentalOfTheSameNumberAreNotTheOrders)
{
    // Three rows under the order's own number and company, told apart only by TIPO: 'C' with 777
    // and 'L' with 666 must be left out, NULL with 12.5 must be kept. The odd amounts make a wrong
    // row easy to spot in the text.
    db().command(u"INSERT INTO T_PGCAIXA (CDEMP, NRVEN, CDTPG, VALOR, EMPVEN, TIPO) VALUES (1, ?, 2, 777, 1, 'C'), "
                 "(1, ?, 2, 666, 1, 'L'), (1, ?, 2, 12.5, 1, NULL)"_s,
                 {m_pedido, m_pedido, m_pedido});
    const PedidoGravado p = LerPedidoGravado(db(), m_pedido, 1);
    QStringList valores;
    for (const Registro &r : p.pagamentos)
        valores << dinheiro(r.m("VALOR"));
    // Checks the reading apart from the layout: the fixture's two payments, 424,70 and 100,00,
    // then the unmarked row. If this holds and the lines below do not, the fault lies in the
    // layout.
    EXPECT_EQ(valores.join(u" | "_s), u"424,70 | 100,00 | 12,50"_s);
    const QStringList l = LinhasDoPedido40Normal(p, ambiente(Modo40), false);
    EXPECT_GE(posicao(l, {N(L(u"FORMA DE PAGAMENTO: "_s, 21) + R(u"VALOR R$"_s, 26)),
                          N(L(u"DINHEIRO"_s, 21) + R(u"424,70"_s, 26)),
                          N(L(u"CARTAO DE CREDITO"_s, 21) + R(u"100,00"_s, 26)),
                          N(L(u"CARTAO DE CREDITO"_s, 21) + R(u"12,50"_s, 26)), u" "_s,
                          N(L(u"TROCO"_s, 21) + R(u"5,00"_s, 26))}),
              0)
        << l.join(u"|\n"_s).toStdString();
    // The fragment above would still be found if an extra payment stood elsewhere in the slip, so
    // the two foreign amounts are ruled out over the whole text.
    EXPECT_FALSE(l.join(u'\n').contains(u"777,00"_s));
    EXPECT_FALSE(l.join(u'\n').contains(u"666,00"_s));
}

// googletest runs TEST_P bodies only for a suite that has been instantiated, so the cases above
// depend on this line. The plain TEST of AmbienteDaSegundaVia does not.
VX_DB_TEST_SUITE(SegundaViaDoPedidoTest);

} // namespace
} // namespace vx::test
