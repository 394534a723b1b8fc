/*
 * Prints the purchase-note reports to PDF, turns each PDF back into text with pdftotext and looks
 * for the expected pieces in it. Two tests conclude notes in the test database and read them back
 * through the query, so the path runs from a typed note to the printed page. A third fills the
 * note and its line by hand, which fixes each printed figure, and the last checks the profit
 * formula alone, with neither database nor PDF. The text comparisons ignore column positions: runs
 * of blanks are collapsed first, so what they prove is the order of the words.
 */
#include "core/report/Renderer.h"
#include "core/report/Report.h"
#include "stock/purchasing/ConsultaDeEntradas.h"
#include "stock/purchasing/CustoDaNota.h"
#include "stock/purchasing/ImpressosDasEntradas.h"
#include "tests/stock/purchasing/RecebimentoFixture.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vx::test {
namespace {

using Qt::StringLiterals::operator""_s;

// Adds to the receiving fixture the two notes, their query and the PDF reader the reports need.
// The notes are not concluded in a SetUp: a test that wants them calls notas() before
// consultadas().
class ImpressosDasEntradasTest : public RecebimentoTest
{
protected:
    // Note 123 (10 pens at 8,00 and 4 sheets at 5,00, FOB freight 12,00)
    // and note 4560 (3 sheets at 6,00, CIF freight 3,00).
    void notas()
    {
        // The goods come to 10 x 8,00 + 4 x 5,00 = 100,00 here and to 3 x 6,00 = 18,00 in the
        // second note. One note is FOB and the other CIF, so each freight total of the listing has
        // a different amount to show.
        stock::NotaDeEntrada a = nota({{10, "10", "8"}, {20, "4", "5"}});
        a.cabecalho.vlFre = m("12");
        a.cabecalho.fob = true;
        stock::ConcluirNota(db(), a, {}, ambiente);
        stock::NotaDeEntrada b = nota({{20, "3", "6"}});
        // The second note needs its own number; the first keeps the one the fixture gives, which
        // the tests look up as 123.
        b.cabecalho.nrNFC = u"4560"_s;
        b.cabecalho.vlFre = m("3");
        b.cabecalho.fob = false;
        stock::ConcluirNota(db(), b, {}, ambiente);
    }
    // Both notes carry the same issue date, so ordering by issue does not tell which comes first.
    // Callers add the two together or search by number instead of relying on a position.
    QList<stock::NotaConsultada> consultadas()
    {
        stock::FiltroDaConsultaDeEntradas f;
        f.ordem = stock::FiltroDaConsultaDeEntradas::Ordem::Emissao;
        return stock::ConsultarEntradas(db(), f).notas;
    }
    // Builds the report, writes it as a PDF and returns what pdftotext reads from it. Each call
    // writes the same file name in the test's folder, so a second report replaces the first, and
    // the text has to be taken before the next call. The pdftotext program must be on the path.
    QString pdfEmTexto(report::Report &r)
    {
        const QString arquivo = pasta.filePath(u"relatorio.pdf"_s);
        report::writePdf(r.build(), arquivo);
        QProcess p;
        // "-layout" keeps the words of a printed row on one line of text, which the row
        // comparisons depend on; the last "-" sends the text to standard output instead of a file.
        p.start(u"pdftotext"_s, {u"-layout"_s, arquivo, u"-"_s});
        // An ASSERT cannot be used in a function that returns a value, so a failed run is recorded
        // here and the caller goes on with whatever text came out.
        EXPECT_TRUE(p.waitForFinished(30000))
            << p.program().toStdString() << " did not end: " << p.readAllStandardError().toStdString();
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // Collapses each run of blanks and line ends into one space, so an expected string may span
    // columns and even rows. A blank date "  /  /    " therefore reads "/ /".
    static QString corrido(const QString &t) { return t.simplified(); }
    QTemporaryDir pasta;
};

TEST_P(ImpressosDasEntradasTest, ListagemDasNotasComTotaisDeFreteFobECif)
{
    notas();
    const QList<stock::NotaConsultada> n = consultadas();
    ASSERT_EQ(n.size(), 2);
    // The second date is an empty date mask, as a period left open at its end; the header must
    // print it rather than fail on it.
    stock::CabecalhoDasEntradas c{u"MATRIZ"_s, u"CAIXA1"_s, u"22/03/2024"_s, u"  /  /    "_s,
                                  QDateTime(QDate(2024, 3, 25), QTime(10, 0))};
    auto r = stock::RelatorioDasEntradas(n, c);
    const QString t = corrido(pdfEmTexto(*r));
    for (const QString &esperado :
         {u"PÁGINA: 1"_s, u"MATRIZ"_s, u"EMISSÃO: 25/03/2024 10:00:00"_s, u"DE: 22/03/2024 A / /"_s,
          u"RELATÓRIO DE ENTRADAS DE MERCADORIAS"_s, u"USUÁRIO: CAIXA1"_s, u"NOTA EMISSAO CHEGADA FORNECEDOR"_s,
          u"ICMS% ANTEC"_s, u"PAPELARIA SUL"_s, u"F 12,00"_s, u"C 3,00"_s,
          // Issued on the 20th, arrived on the 22nd: the list's short dates.
          u"123 20/03/24 22/03/24 PAPELARIA SUL"_s, u"4560 20/03/24 22/03/24 PAPELARIA SUL"_s})
        EXPECT_TRUE(t.contains(esperado)) << esperado.toStdString() << "\n" << t.toStdString();
    // Taken from the queried notes and not from a literal, so the check follows whatever the
    // conclusion of the notes computed.
    EXPECT_TRUE(t.contains((n.at(0).totnf + n.at(1).totnf).toString(2))) << "the sum of the notes";

    // No notes: the header and a summary of zeros.
    auto vazio = stock::RelatorioDasEntradas({}, c);
    const QString v = corrido(pdfEmTexto(*vazio));
    EXPECT_TRUE(v.contains(u"RELATÓRIO DE ENTRADAS DE MERCADORIAS"_s));
    EXPECT_TRUE(v.contains(u"0,00 F 0,00 C 0,00"_s)) << v.toStdString();
}

TEST_P(ImpressosDasEntradasTest, EspelhosDaNota)
{
    notas();
    const QList<stock::NotaConsultada> n = consultadas();
    // Stays null when note 123 is not found, which the ASSERT below turns into a failure before
    // the pointer is used. It points into `n`, so that list must outlive it.
    const stock::NotaConsultada *a = nullptr;
    for (const stock::NotaConsultada &x : n)
        if (x.nrnfc == u"123")
            a = &x;
    ASSERT_NE(a, nullptr);
    // The pen's line gave a discount; the paper's sells at its cost.
    db().command(u"UPDATE T_ITPDC SET vDesc = 1.25 WHERE CDITEM = 10 AND NRREQ = ?"_s, {a->nrreq});
    // Both updates name the note's own request, because item 20 is also in note 4560. They come
    // before ItensDoEspelho, which has to read the changed values.
    db().command(u"UPDATE T_ITPDC SET VENDA = CUSTO WHERE CDITEM = 20 AND NRREQ = ?"_s, {a->nrreq});
    const QList<stock::ItemDoEspelho> itens = stock::ItensDoEspelho(db(), *a);
    ASSERT_EQ(itens.size(), 2);
    EXPECT_EQ(itens.at(0).vdesc, m("1.25"));
    EXPECT_FALSE(itens.at(1).lucroReal()) << "sale equal to cost: blank";
    // Fatal, since the expected strings below dereference this profit.
    ASSERT_TRUE(itens.at(0).lucroReal());

    auto completo = stock::EspelhoDaNota(*a, itens);
    const QString t = corrido(pdfEmTexto(*completo));
    for (const QString &esperado :
         {u"ESPELHO DA NOTA"_s, u"PAPELARIA SUL"_s, u"123"_s, u"IMPOSTOS E DESPESAS"_s, u"Desc-"_s, u"LucroR%"_s,
          u"CANETA"_s, u"PAPEL"_s, u"1,25"_s, itens.at(0).lucroReal()->toString(2)})
        EXPECT_TRUE(t.contains(esperado)) << esperado.toStdString() << "\n" << t.toStdString();
    // The paper's line ends at "IcmVen", its "LucroR%" empty.
    const qsizetype papel = t.indexOf(u"PAPEL "_s);
    ASSERT_GE(papel, 0);
    // `mid` runs to the end of the document, so the paper must be the last line and nothing may be
    // printed after it. A profit printed for this item would then be the last text and fail the
    // check.
    EXPECT_TRUE(t.mid(papel).trimmed().endsWith(itens.at(1).vlricmvnd.toString(2))) << t.mid(papel).toStdString();

    auto resumido = stock::EspelhoResumidoDaNota(*a, itens);
    const QString r = corrido(pdfEmTexto(*resumido));
    // In the item rows the code comes first and the quantity second: "10 10 UN CANETA" is item 10,
    // ten units, and "20 4 UN PAPEL" is item 20, four units.
    for (const QString &esperado : {u"ESPELHO RESUMIDO DA NOTA"_s, u"CÓDIGO QTDE UND DESCRIÇÃO"_s, u"10 10 UN CANETA"_s,
                                    u"20 4 UN PAPEL"_s, u"TIPO FRETE F"_s, u"EMISSÃO: 20/03/24"_s,
                                    u"CHEGADA: 22/03/24"_s})
        EXPECT_TRUE(r.contains(esperado)) << esperado.toStdString() << "\n" << r.toStdString();
}

// The full mirror read back whole: every value of the title band beside its
// caption, the heads in their order and a line whose values all differ.
TEST_P(ImpressosDasEntradasTest, EspelhoCompletoLidoInteiro)
{
    // Filled by hand and never stored, so no calculation of the conclusion stands between these
    // values and the print.
    stock::NotaConsultada n;
    n.defor = u"DISTRIBUIDORA NORTE"_s;
    n.nrnfc = u"98765"_s;
    n.emissao = QDateTime(QDate(2024, 3, 20), QTime(8, 0));
    n.chegada = QDateTime(QDate(2024, 3, 22), QTime(9, 0));
    n.cfop = u"1102"_s;
    n.transp = u"TRANSPORTES RAPIDO"_s;
    n.confre = u"5544"_s;
    n.tpfre = u"F"_s;
    // "TOTAL DOS PRODUTOS" prints this value alone, while "Total Produtos" in the box adds the
    // products under tax substitution: 1.234,50 + 100,01 = 1.334,51.
    n.totpro = m("1234.5");
    n.totalprosub = m("100.01");
    n.vldesc = m("12.34");
    // Four decimals: the note's total keeps them in the box, the "TOTAL DA
    // NOTA" of the block shows cents.
    n.totnf = m("1300.9876");
    n.vlfre = m("45.67");
    n.vlicms = m("11.11");
    n.piscofins = m("3.65");
    n.icmsntf = m("2.22");
    n.suframa = m("1.5");
    n.substrib = m("33.33");
    n.imprenda = m("4.44");
    n.custoop = m("5.55");
    stock::ItemDoEspelho i;
    i.cditem = 10;
    i.qtSol = m("3");
    i.undven = u"UN"_s;
    i.deitem = u"CANETA AZUL"_s;
    i.oldvalcmp = m("7.1");
    i.valcmp = m("8.2");
    i.dscicms = m("0.98");
    i.dscpiscof = m("0.3");
    i.vdesc = m("0.45");
    i.vlrsubst = m("1.11");
    i.vlrfrete = m("0.66");
    i.ipi = m("0.77");
    i.vlrsufr = m("0.12");
    i.vlrntf = m("0.23");
    i.custo = m("9.34");
    // The margin is printed with one decimal ("55,5") and the quantity with none ("3"), unlike the
    // two decimals of the money columns.
    i.margem = m("55.5");
    i.venda = m("14.5");
    i.vlrcstoper = m("0.87");
    i.tribfed = m("0.65");
    i.vlricmvnd = m("2.61");
    // The two credits have no column of their own and show up through "LucroR%" alone. With them
    // the profit is 1,63 over a margin of 5,16, or 31,59; without them it would be 1,03 over 5,16,
    // or 19,96.
    i.credicms = m("0.5");
    i.credfrete = m("0.1");
    auto r = stock::EspelhoDaNota(n, {i});
    const QString t = corrido(pdfEmTexto(*r));
    for (const QString &esperado :
         {u"DISTRIBUIDORA NORTE"_s, u"ESPELHO DA NOTA"_s, u"98765"_s, u"EMISSÃO: 20/03/24"_s,
          u"TOTAL DOS PRODUTOS: 1.234,50"_s, u"DESCONTO COMERCIAL: 12,34"_s, u"TOTAL DA NOTA: 1.300,99"_s,
          u"CFOP 1102"_s, u"TRANSPORTES RAPIDO"_s, u"NR DO CONHECIMENTO: 5544"_s, u"TIPO FRETE F"_s,
          u"VALOR FRETE 45,67"_s, u"CHEGADA: 22/03/24"_s, u"Total Produtos 1.334,51"_s,
          u"Desconto Comercial: 12,34"_s, u"Valor Total da Nota: 1.300,9876"_s, u"IMPOSTOS E DESPESAS"_s,
          u"sobre custo: DESC ICMS R$ 11,11 PIS/CONFINS% 3,65 ICMS NOTIFICAÇÃO% 2,22 SUFRAMA% 1,50 VALOR ST 33,33"_s,
          u"sobre venda: Tributos Federais% 4,44 Custo Operacional% 5,55"_s,
          u"CÓDIGO QTDE UND DESCRIÇÃO PAnterior Compra DscIcm DscPC Desc- SubTrib+ Frete+ Ipi+ Suf+ Notif Custo MG% "
          "Venda C.O.- TribFed- IcmVen LucroR%"_s,
          // (14,50 - 0,87 - 0,65 - 2,61 + 0,50 + 0,10 - 9,34) x 100 / (14,50 - 9,34)
          u"10 3 UN CANETA AZUL 7,10 8,20 0,98 0,30 0,45 1,11 0,66 0,77 0,12 0,23 9,34 55,5 14,50 0,87 0,65 2,61 31,59"_s})
        EXPECT_TRUE(t.contains(esperado)) << esperado.toStdString() << "\n" << t.toStdString();
}

// A plain TEST, because lucroReal() works on the item's own fields and needs no database.
TEST(LucroRealDoEspelhoTest, LucroSobreAMargem)
{
    // Dereferences the parsed value unchecked, so the literals must be in the invariant form, with
    // a point for decimals.
    const auto m = [](const char *t) { return *Currency::parseInvariant(QString::fromLatin1(t)); };
    struct Caso
    {
        const char *venda, *custo, *despesas, *creditos;
        std::optional<const char *> lucro;
    };
    // Second case: (20 - 4 + 1 - 10) x 100 / (20 - 10) = 70. In the third, sale equals cost, the
    // divisor is zero and there is no profit at all. In the last, sale is below cost: -1 x 100 /
    // -1 gives 100, positive although the item sells at a loss.
    for (const Caso &k : {Caso{"20", "10", "0", "0", "100"}, Caso{"20", "10", "4", "1", "70"},
                          Caso{"10", "10", "1", "0", std::nullopt}, Caso{"9", "10", "0", "0", "100"}}) {
        stock::ItemDoEspelho i;
        i.venda = m(k.venda);
        i.custo = m(k.custo);
        // Operating cost, federal taxes and ICMS on the sale share the expenses.
        i.vlrcstoper = m(k.despesas) / 4;
        i.tribfed = m(k.despesas) / 4;
        i.vlricmvnd = m(k.despesas) / 2;
        i.credicms = m(k.creditos) / 2;
        i.credfrete = m(k.creditos) / 2;
        const std::optional<Currency> l = i.lucroReal();
        // Fatal, so that the dereference below is reached with a value whenever the case expects
        // one.
        ASSERT_EQ(l.has_value(), k.lucro.has_value()) << k.venda;
        if (k.lucro)
            EXPECT_EQ(*l, m(*k.lucro)) << k.venda;
    }
}

VX_DB_TEST_SUITE(ImpressosDasEntradasTest);

} // namespace
} // namespace vx::test
