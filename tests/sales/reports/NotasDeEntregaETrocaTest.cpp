/*
 * Checks the two printed notes, the immediate delivery receipt and the exchange note, together
 * with the address and date helpers. The helpers are tested as plain functions without a database.
 * The other tests seed sale 200 with delivery 5 and sale 202 as an exchange, build the report,
 * write it to a PDF and search the extracted text; one turns the receipt into a spreadsheet table,
 * and another counts the images in the PDF. Text is matched with plain contains where only its
 * presence matters, and with patterns where columns and line ends matter.
 */
#include "core/db/Session.h"
#include "sales/reports/NotasDeEntregaETroca.h"
#include "core/report/PlanilhaDoRelatorio.h"
#include "core/report/Renderer.h"
#include "tests/sales/reports/RelatoriosFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <functional>

#include <QImage>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::sales::relatorios;

TEST(EnderecoDoImpresso, EachLineTakesTheFirstSourceThatHasIt)
{
    // The three groups of fields are three sources for the same lines: the sale's own row, the
    // customer's delivery address and the customer's main address. They differ in street, district
    // and city, so the result tells which source was used.
    FontesDoEndereco todas;
    todas.ende = u"RUA DA OBRA"_s, todas.complem = u"FUNDOS"_s, todas.bair = u"NOVO"_s, todas.cep = u"80010000"_s,
    todas.cida = u"CURITIBA"_s, todas.uf = u"PR"_s;
    // This postcode is stored with its hyphen and the other two without; the printed form is the
    // same for both.
    todas.endent = u"RUA DE ENTREGA"_s, todas.baient = u"BATEL"_s, todas.cident = u"PINHAIS"_s, todas.estent = u"PR"_s,
    todas.cepent = u"83320-000"_s, todas.coment = u"PORTÃO AZUL"_s;
    todas.endcli = u"RUA PRINCIPAL"_s, todas.numcli = u"12"_s, todas.baicli = u"CENTRO"_s, todas.cidcli = u"LAPA"_s,
    todas.estcli = u"SC"_s, todas.cepcli = u"83750000"_s, todas.compcli = u"CASA"_s, todas.dddcli = u"41"_s,
    todas.fonecli = u"33334444"_s;
    const struct
    {
        const char *caso;
        std::function<void(FontesDoEndereco &)> muda;
        QString esperado; // endereco|bairro|cidade|cep|referencia|telefone
    } casos[] = {
        {"the sale's row wins", [](FontesDoEndereco &) {},
         u"RUA DA OBRA|NOVO|CURITIBA-PR|80010-000|FUNDOS|(41) 3333-4444"_s},
        {"no sale row: the customer's delivery address", [](FontesDoEndereco &f) {
             f.ende = f.complem = f.bair = f.cep = f.cida = f.uf = QString();
         }, u"RUA DE ENTREGA|BATEL|PINHAIS-PR|83320-000|PORTÃO AZUL|(41) 3333-4444"_s},
        {"only the main address: street, a comma and the number", [](FontesDoEndereco &f) {
             f.ende = f.complem = f.bair = f.cep = f.cida = f.uf = QString();
             f.endent = f.baient = f.cident = f.estent = f.cepent = f.coment = QString();
         }, u"RUA PRINCIPAL, 12|CENTRO|LAPA-SC|83750-000|CASA|(41) 3333-4444"_s},
        {"each line on its own: blanks do not count", [](FontesDoEndereco &f) {
             // Here the street is blank and the district empty, so both come from the delivery
             // address. The postcode is empty in the first two sources and falls to the main one,
             // 83750-000, while the city and the reference stay with the sale's row.
             f.ende = u"  "_s;
             f.bair = QString();
             f.cep = QString();
             f.cepent = QString();
         }, u"RUA DE ENTREGA|BATEL|CURITIBA-PR|83750-000|FUNDOS|(41) 3333-4444"_s},
        {"the city is chosen by the city alone", [](FontesDoEndereco &f) { f.uf = QString(); },
         u"RUA DA OBRA|NOVO|CURITIBA-|80010-000|FUNDOS|(41) 3333-4444"_s},
    };
    for (const auto &c : casos) {
        // A case only clears fields of a full copy, so what it expects follows from the fields it
        // takes away.
        FontesDoEndereco f = todas;
        c.muda(f);
        const EnderecoDoImpresso e = MontarEndereco(f);
        EXPECT_EQ(QStringList({e.endereco, e.bairro, e.cidade, e.cep, e.referencia, e.telefone}).join(u'|'), c.esperado)
            << c.caso;
    }
}

TEST(EnderecoDoImpresso, ThePlaceAndDateInWords)
{
    // The name is trimmed and only its first letter is a capital, so the second word of São josé
    // stays in lower case. The day has no leading zero.
    EXPECT_EQ(LocalEData(u" CURITIBA "_s, QDate(2026, 3, 5)), u"Curitiba, 5 de março de 2026"_s);
    EXPECT_EQ(LocalEData(u"são josé"_s, QDate(2026, 12, 31)), u"São josé, 31 de dezembro de 2026"_s);
}

// Adds to the common sales what the notes print: the shop and customer data, a taken line on
// exchange 202, and delivery 5 of sale 200 with its checker and two items.
class NotasDeEntregaETrocaTest : public RelatoriosTest
{
protected:
    void semear() override
    {
        RelatoriosTest::semear();
        Session &s = db();
        s.command(u"UPDATE t_emp SET fantemp = 'MERCADO CENTRO', cidemp = 'CURITIBA' WHERE cdemp = 1"_s);
        s.command(u"UPDATE t_cli SET endcli = 'RUA PRINCIPAL', numcli = '12', baicli = 'CENTRO', cidcli = 'LAPA', "
                  "estcli = 'PR', cepcli = '83750000', dddcli = '41', fonecli = '33334444' WHERE cdcli = 7"_s);
        // The exchange note prints this column as its exchange total. The value 19 agrees with the
        // seeded lines, 27 taken less 8 returned, but nothing recomputes it: a later test sets
        // 2345.6 and expects exactly that in print.
        s.command(u"UPDATE t_vendas SET nrpedcli_v = 'OC-9', codusu_v = 'CAIXA1', totven_v = 19 WHERE nrven_v = 202"_s);
        // Exchange 202: FEIJAO returned (1 at 8); two SABAO taken at 10 less 10 %, three of them.
        s.command(u"INSERT INTO t_itsven (registro, nrven_iv, empven, cdemp_iv, cditem_iv, empitem, deitem_iv, marca_iv, "
                  "qtdesol_iv, precpra_iv, perdes_iv, st) VALUES (20, 202, 1, 1, 20, 1, 'SABAO', 'OMO', 3, 10, 10, 'S')"_s);
        s.command(u"UPDATE t_itsven SET deitem_iv = 'FEIJAO', marca_iv = 'TIO' WHERE registro = 4"_s);
        s.command(u"INSERT INTO t_sepcon (cdsep, desep) VALUES (3, 'CARLOS')"_s);
        s.command(u"INSERT INTO t_entimed (autocod, emissao, nrven, cdemp, conferente, hora) VALUES "
                  "(5, '2026-03-05 00:00:00', 200, 1, 3, '14:30:00')"_s);
        s.command(u"INSERT INTO t_entimedit (autocod, codent, cditem, qtde, deitem, marca, preco, total) VALUES "
                  "(1, 5, 10, 2, 'ARROZ', 'TIO', 50, 100), (2, 5, 20, 1, 'SABAO', 'OMO', 10, 10)"_s);
    }
    // The first copy of exchange 202 printed into `arquivo` holds each of
    // the patterns `linhas`.
    void conferirTroca(const QString &arquivo, const QStringList &linhas)
    {
        // The file name comes from the caller, so the notes of different tests do not share a PDF.
        const QString nota = TextoDoPdf(arquivo, NotaDaTroca(db(), 202, 1, QDateTime(QDate(2026, 5, 31), QTime(9, 0))));
        // The entries are regular expressions: gaps between columns are matched by one or more
        // spaces, a literal dollar sign or point needs escaping, and a closing line break makes
        // sure that the number ends there.
        for (const QString &linha : linhas)
            EXPECT_TRUE(nota.contains(QRegularExpression(linha))) << qPrintable(linha) << "\n" << qPrintable(nota);
    }
};

TEST_P(NotasDeEntregaETrocaTest, TheExchangeNoteListsWhatCameBackAndWhatWentWithTheirTotals)
{
    EXPECT_EQ(SomarTroca(db(), 202).entrada.toString(2), u"8,00"_s);
    // The discount comes off the unit price: 10 less 10 % is 9, times 3 units is 27. The 9,00 is
    // looked for in the printed line as well.
    EXPECT_EQ(SomarTroca(db(), 202).saida.toString(2), u"27,00"_s);
    const QDateTime emissao(QDate(2026, 5, 31), QTime(9, 0));
    const QString primeira = TextoDoPdf(u"troca-1.pdf"_s, NotaDaTroca(db(), 202, 1, emissao));
    for (const QString &t : {u"MERCADO CENTRO"_s, u"TROCA DE PRODUTOS"_s, u"NRº.: 202"_s, u"CLIENTE: 000007-JOAO"_s,
                             u"END.: RUA PRINCIPAL, 12"_s, u"CEP: 83750-000"_s, u"TEL: (41) 3333-4444"_s,
                             u"VENDEDOR: ANA"_s, u"PEDIDO: OC-9"_s, u"ENTRADA"_s, u"SAÍDA"_s, u"FEIJAO"_s, u"9,00"_s,
                             u"27,00"_s, u"USUÁRIO: CAIXA1"_s, u"TOTAL ENTRADA R$: 8,00"_s, u"TOTAL SAÍDA R$: 27,00"_s,
                             u"TOTAL TROCA R$: 19,00"_s, u"Emitido em : 31/05/2026"_s})
        EXPECT_TRUE(primeira.contains(t)) << qPrintable(t) << "\n" << qPrintable(primeira);
    // The copy number is the third argument; only the second copy carries the mark.
    EXPECT_FALSE(primeira.contains(u"SEGUNDA VIA"_s));
    EXPECT_TRUE(TextoDoPdf(u"troca-2.pdf"_s, NotaDaTroca(db(), 202, 2, emissao)).contains(u"SEGUNDA VIA"_s));

    // This was the only taken line, so the sum on that side now has no rows and still has to print
    // as 0,00.
    db().command(u"DELETE FROM t_itsven WHERE registro = 20"_s);
    EXPECT_TRUE(TextoDoPdf(u"troca-so-entrada.pdf"_s, NotaDaTroca(db(), 202, 1, emissao)).contains(u"TOTAL SAÍDA R$: 0,00"_s))
        << "only returned items";
}

TEST_P(NotasDeEntregaETrocaTest, EachExchangeLineIsItsDiscountedPriceTimesItsQuantityRoundedOnce)
{
    // 1,99 less 12,5 % is 1,74125: 90 of them came back (156,7125) and 50
    // went (87,0625). Rounding the unit price first (1,7413) would print
    // 156,72 and 87,07, and the totals a cent above.
    db().command(u"INSERT INTO t_itsven (registro, nrven_iv, empven, cdemp_iv, cditem_iv, empitem, deitem_iv, marca_iv, "
                 "qtdesol_iv, precpra_iv, perdes_iv, st) VALUES "
                 "(21, 202, 1, 1, 10, 1, 'ARROZ', 'TIO', 90, 1.99, 12.5, 'E'), "
                 "(22, 202, 1, 1, 20, 1, 'SABAO', 'OMO', 50, 1.99, 12.5, 'S')"_s);
    const TotaisDaTroca t = SomarTroca(db(), 202);
    // Four decimals show that the lines are added unrounded: 8 + 156,7125 on the returned side and
    // 27 + 87,0625 on the taken one. Rounding happens only in print, to 164,71 and 114,06.
    EXPECT_EQ(t.entrada.toString(4), u"164,7125"_s);
    EXPECT_EQ(t.saida.toString(4), u"114,0625"_s);
    conferirTroca(u"troca-desconto.pdf"_s,
                  {u"ARROZ +90,00 +TIO +1,74 +156,71\n"_s, u"SABAO +50,00 +OMO +1,74 +87,06\n"_s,
                   u"TOTAL ENTRADA R\\$: 164,71\n"_s, u"TOTAL SAÍDA R\\$: 114,06\n"_s});
}

TEST_P(NotasDeEntregaETrocaTest, ALineWrittenWithoutAKindIsOneTaken)
{
    // 2 MACARRAO at 5,50 on a line with no kind: taken, beside the 3 SABAO.
    db().command(u"INSERT INTO t_itsven (registro, nrven_iv, empven, cdemp_iv, cditem_iv, empitem, deitem_iv, marca_iv, "
                 "qtdesol_iv, precpra_iv, perdes_iv, st) VALUES (23, 202, 1, 1, 20, 1, 'MACARRAO', 'DONA', 2, 5.5, 0, NULL)"_s);
    const TotaisDaTroca t = SomarTroca(db(), 202);
    EXPECT_EQ(t.entrada.toString(2), u"8,00"_s);
    // 27 from the SABAO plus 2 x 5,50 = 11. Were the NULL kind left out, the sum would stay at
    // 27,00.
    EXPECT_EQ(t.saida.toString(2), u"38,00"_s);
    conferirTroca(u"troca-sem-tipo.pdf"_s,
                  {u"SAÍDA\n.*\n+1 +20 +SABAO +3,00 +OMO +9,00 +27,00\n+2 +20 +MACARRAO +2,00 +DONA +5,50 +11,00\n"_s,
                   u"TOTAL SAÍDA R\\$: 38,00\n"_s});
}

// Item columns go by "0.00" (no thousands point), the exchange's totals by
// ",0.00" (with it).
TEST_P(NotasDeEntregaETrocaTest, ItemAmountsPrintWithoutTheThousandsPointAndTheExchangeTotalsWithIt)
{
    // 1250 x 1,20 gives 1500, the smallest kind of amount where the two formats part: 1500,00 in
    // the item column but 1.508,00 in the total, which includes the 8 already returned.
    db().command(u"INSERT INTO t_itsven (registro, nrven_iv, empven, cdemp_iv, cditem_iv, empitem, deitem_iv, marca_iv, "
                 "qtdesol_iv, precpra_iv, perdes_iv, st) VALUES (24, 202, 1, 1, 30, 1, 'CIMENTO', 'VOTO', 1250, 1.2, 0, 'E')"_s);
    db().command(u"UPDATE t_vendas SET totven_v = 2345.6 WHERE nrven_v = 202"_s);
    conferirTroca(u"troca-milhar.pdf"_s, {u"CIMENTO +1250,00 +VOTO +1,20 +1500,00\n"_s,
                                          u"TOTAL ENTRADA R\\$: 1\\.508,00\n"_s, u"TOTAL TROCA R\\$: 2\\.345,60\n"_s});
    // The delivery's item gets the same figures, so both notes are held to the same column format.
    db().command(u"UPDATE t_entimedit SET qtde = 1250, preco = 1.2, total = 1500 WHERE autocod = 2"_s);
    const QString entrega =
        TextoDoPdf(u"entrega-milhar.pdf"_s, ComprovanteDaEntregaImediata(db(), 5, 1, u"CURITIBA"_s, QString()));
    EXPECT_TRUE(entrega.contains(QRegularExpression(u"SABAO +1250,00 +OMO +1,20 +1500,00\n"_s))) << qPrintable(entrega);
}

TEST_P(NotasDeEntregaETrocaTest, TheDeliveryNotePrintsTheSalesDeliveryAddressAndWarnsOnASecondCopy)
{
    // The sale has two address rows, and the one with the higher regendent is expected. The two
    // rows differ in street, district and postcode, so a line taken from the old one would be
    // noticed.
    db().command(u"INSERT INTO t_endent (regendent, nrven, cdemp, ende, complem, bair, cep, cida, uf) VALUES "
                 "(1, 200, 1, 'RUA VELHA', NULL, 'VELHO', '80000000', 'CURITIBA', 'PR'), "
                 "(2, 200, 1, 'RUA DA OBRA', 'FUNDOS', 'NOVO', '80010000', 'PINHAIS', 'PR')"_s);
    const QString primeira = TextoDoPdf(u"entrega-1.pdf"_s, ComprovanteDaEntregaImediata(db(), 5, 1, u"CURITIBA"_s, QString()));
    for (const QString &t : {u"COMPROVANTE DE ENTREGA"_s, u"Nr.: 0000005"_s, u"CLIENTE: 000007 - JOAO"_s,
                             u"END.: RUA DA OBRA"_s, u"BAIRRO: NOVO"_s, u"CIDADE: PINHAIS-PR"_s, u"CEP: 80010-000"_s,
                             u"REF.: FUNDOS"_s, u"VENDEDOR: ANA"_s, u"PEDIDO: 200"_s, u"ARROZ"_s, u"100,00"_s,
                             u"CONFERENTE: CARLOS"_s, u"Curitiba, 5 de março de 2026"_s, u"Às 14:30 hrs"_s,
                             u"Sistema Vendrix"_s})
        EXPECT_TRUE(primeira.contains(t)) << qPrintable(t) << "\n" << qPrintable(primeira);
    EXPECT_FALSE(primeira.contains(u"2ª via"_s));
    EXPECT_TRUE(TextoDoPdf(u"entrega-2.pdf"_s, ComprovanteDaEntregaImediata(db(), 5, 2, u"CURITIBA"_s, QString()))
                    .contains(u"2ª via, Entrega somente com a autorização da Gerência!!!"_s));
    // No delivery has the number 99. The receipt still comes out with its title but must not pick
    // up the items of another delivery.
    const QString nenhuma = TextoDoPdf(u"entrega-nenhuma.pdf"_s, ComprovanteDaEntregaImediata(db(), 99, 1, u"CURITIBA"_s, QString()));
    EXPECT_TRUE(nenhuma.contains(u"COMPROVANTE DE ENTREGA"_s)) << "a delivery not found prints empty fields";
    EXPECT_FALSE(nenhuma.contains(u"ARROZ"_s));
}

// Both notes read each address line from the sale's delivery-address row,
// else the customer's delivery address, else the main one, from the
// columns each of them is stored in.
TEST_P(NotasDeEntregaETrocaTest, BothNotesTakeEachAddressLineFromTheSalesRowThenTheCustomersDeliveryThenTheMainAddress)
{
    // The states differ on purpose: RS in the sale's row, SC in the delivery address, PR in the
    // main one. The state printed after the city therefore tells where the line came from.
    db().command(u"UPDATE t_cli SET compcli = 'CASA', endent = 'RUA DE ENTREGA', baient = 'BATEL', cident = 'PINHAIS', "
                 "estent = 'SC', cepent = '83320000', coment = 'PORTAO AZUL' WHERE cdcli = 7"_s);
    const struct
    {
        const char *caso;
        // Each statement is run through arg with the sale number, so each has to contain %1 even
        // where the number is of no use: SELECT %1 changes nothing, and %1 > 0 is true for both
        // sales.
        const char *preparo;
        QStringList linhas;
    } casos[] = {
        {"the sale's row over the customer's delivery address",
         "INSERT INTO t_endent (nrven, cdemp, ende, complem, bair, cep, cida, uf) VALUES "
         "(%1, 1, 'RUA DA OBRA', 'FUNDOS', 'NOVO', '80010000', 'CURITIBA', 'RS')",
         {u"END.: RUA DA OBRA"_s, u"BAIRRO: NOVO"_s, u"CIDADE: CURITIBA-RS"_s, u"CEP: 80010-000"_s, u"REF.: FUNDOS"_s}},
        {"a row with the street only: the rest from the customer's delivery address",
         "INSERT INTO t_endent (nrven, cdemp, ende) VALUES (%1, 1, 'RUA DA OBRA')",
         {u"END.: RUA DA OBRA"_s, u"BAIRRO: BATEL"_s, u"CIDADE: PINHAIS-SC"_s, u"CEP: 83320-000"_s,
          u"REF.: PORTAO AZUL"_s}},
        {"no row: the customer's delivery address", "SELECT %1",
         {u"END.: RUA DE ENTREGA"_s, u"BAIRRO: BATEL"_s, u"CIDADE: PINHAIS-SC"_s, u"CEP: 83320-000"_s,
          u"REF.: PORTAO AZUL"_s}},
        {"no delivery address at all: the main one",
         "UPDATE t_cli SET endent = NULL, baient = NULL, cident = NULL, estent = NULL, cepent = NULL, coment = NULL "
         "WHERE cdcli = 7 AND %1 > 0",
         {u"END.: RUA PRINCIPAL, 12"_s, u"BAIRRO: CENTRO"_s, u"CIDADE: LAPA-PR"_s, u"CEP: 83750-000"_s,
          u"REF.: CASA"_s}},
    };
    int n = 0;
    // The cases have to run in this order. The last one empties the customer's delivery address,
    // which the two before it depend on, and nothing puts it back.
    for (const auto &c : casos) {
        // Removes the rows of the previous case, so a case without a row really has none.
        db().command(u"DELETE FROM t_endent"_s);
        // Sale 200 belongs to the delivery receipt and 202 to the exchange note; both need the
        // same address for one list of lines to fit the two notes.
        for (int venda : {200, 202})
            db().command(QString::fromLatin1(c.preparo).arg(venda));
        ++n;
        const QString entrega =
            TextoDoPdf(u"endereco-entrega-%1.pdf"_s.arg(n), ComprovanteDaEntregaImediata(db(), 5, 1, u"CURITIBA"_s, QString()));
        const QString troca = TextoDoPdf(u"endereco-troca-%1.pdf"_s.arg(n),
                                         NotaDaTroca(db(), 202, 1, QDateTime(QDate(2026, 5, 31), QTime(9, 0))));
        // The telephone is expected in each case, because it comes from the customer's main data
        // whatever the source of the address.
        for (const QString &l : c.linhas + QStringList{u"TEL: (41) 3333-4444"_s}) {
            EXPECT_TRUE(entrega.contains(l)) << c.caso << ": " << qPrintable(l) << "\n" << qPrintable(entrega);
            EXPECT_TRUE(troca.contains(l)) << c.caso << ": " << qPrintable(l) << "\n" << qPrintable(troca);
        }
    }
}

// An exchange that is not found prints its empty fields and no items.
TEST_P(NotasDeEntregaETrocaTest, AnExchangeNotFoundPrintsEmptyFieldsAndNoItems)
{
    const QString nota = TextoDoPdf(u"troca-nenhuma.pdf"_s, NotaDaTroca(db(), 999, 1, QDateTime(QDate(2026, 5, 31), QTime(9, 0))));
    // The number 999 is printed from the argument, since there is no sale to read it from, and the
    // totals fall to 0,00.
    for (const QString &t : {u"TROCA DE PRODUTOS"_s, u"NRº.: 999"_s, u"TOTAL ENTRADA R$: 0,00"_s, u"TOTAL SAÍDA R$: 0,00"_s,
                             u"TOTAL TROCA R$: 0,00"_s})
        EXPECT_TRUE(nota.contains(t)) << qPrintable(t) << "\n" << qPrintable(nota);
    // The line break after ENTRADA limits the search to the section title; the words TOTAL ENTRADA
    // R$ are still on the note and have to be.
    for (const QString &t : {u"MERCADO CENTRO"_s, u"JOAO"_s, u"FEIJAO"_s, u"ANA"_s, u"ENTRADA\n"_s})
        EXPECT_FALSE(nota.contains(t)) << qPrintable(t) << "\n" << qPrintable(nota);
}

// The note saved from its preview as a spreadsheet: each caption over its
// values in one column, the delivered items one row each.
TEST_P(NotasDeEntregaETrocaTest, TheDeliveryNoteAsASpreadsheetKeepsEachItemsValuesUnderTheirCaptions)
{
    // The second copy is used so that the warning is among the exported rows and can be counted at
    // the end.
    const TabelaExportada t = report::TabelaDoRelatorio(ComprovanteDaEntregaImediata(db(), 5, 2, u"CURITIBA"_s, QString()));
    EXPECT_TRUE(t.titulos.contains(u"COMPROVANTE DE ENTREGA"_s)) << t.titulos.join(u'|').toStdString();
    EXPECT_TRUE(t.titulos.contains(u"Nr.: 0000005"_s)) << t.titulos.join(u'|').toStdString();
    // Each row as "column=text" of its filled cells.
    QStringList linhas;
    for (const QList<QVariant> &l : t.linhas) {
        QStringList celulas;
        // The column number is kept with each text. Empty cells are left out, so a row reads as
        // only the columns it fills, and two rows can be compared by position without fixing the
        // actual column numbers.
        for (int c = 0; c < l.size(); ++c)
            if (!l[c].toString().isEmpty())
                celulas << u"%1=%2"_s.arg(c).arg(l[c].toString());
        linhas << celulas.join(u'|');
    }
    // With a regular expression, indexOf wants the whole string to match, hence the closing .*
    // after the first caption.
    const qsizetype titulos = linhas.indexOf(QRegularExpression(u"\\d+=ITEM\\|.*"_s));
    ASSERT_GE(titulos, 0) << linhas.join(u'\n').toStdString();
    const QStringList colunas = linhas[titulos].split(u'|');
    // Has to be fatal: the loop below reads colunas[0] to colunas[6].
    ASSERT_EQ(colunas.size(), 7) << linhas[titulos].toStdString();
    const auto coluna = [](const QString &celula) { return celula.section(u'=', 0, 0); };
    const QStringList esperadas[] = {{u"1"_s, u"10"_s, u"ARROZ"_s, u"2,00"_s, u"TIO"_s, u"50,00"_s, u"100,00"_s},
                                     {u"2"_s, u"20"_s, u"SABAO"_s, u"1,00"_s, u"OMO"_s, u"10,00"_s, u"10,00"_s}};
    QStringList titulosEsperados{u"ITEM"_s, u"CÓDIGO"_s, u"DESCRIÇÃO"_s, u"QTDE"_s, u"MARCA"_s, u"PREÇO"_s, u"TOTAL"_s};
    QStringList lidos;
    for (const QString &c : colunas)
        lidos << c.section(u'=', 1);
    // Compares the captions alone; their column numbers are used just below to build the expected
    // rows.
    EXPECT_EQ(lidos, titulosEsperados);
    for (int i = 0; i < 2; ++i) {
        QStringList esperada;
        // Puts each expected value in the column of its caption. If ITEM were in column 0, the
        // first row would have to begin with 0=1.
        for (int k = 0; k < 7; ++k)
            esperada << coluna(colunas[k]) + u'=' + esperadas[i][k];
        // The items must follow the captions directly, with no row between. value returns an empty
        // string past the end, so a missing row fails the comparison instead of reading outside
        // the list.
        EXPECT_EQ(linhas.value(titulos + 1 + i), esperada.join(u'|')) << "item " << i + 1;
    }
    EXPECT_TRUE(linhas.filter(u"2ª via, Entrega somente com a autorização da Gerência!!!"_s).size() == 1)
        << linhas.join(u'\n').toStdString();
}

// Images drawn in a PDF, by pdfimages' list (two header lines).
int imagensDoPdf(const QString &arquivo)
{
    // Trimming removes the final line break, which would otherwise count as one more row. With one
    // image there are three lines, and 3 - 2 = 1; the headers alone give 0.
    return int(programOutput(u"pdfimages"_s, {u"-list"_s, arquivo}).trimmed().split(u'\n').size()) - 2;
}

TEST_P(NotasDeEntregaETrocaTest, TheDeliveryNoteShowsTheShopsLogoWhenItsFileHoldsAPicture)
{
    QTemporaryDir pasta;
    const QString logo = pasta.filePath(u"logoOs.jpg"_s);
    const QString vazio = pasta.filePath(u"vazio.jpg"_s);
    QImage imagem(60, 20, QImage::Format_RGB32);
    imagem.fill(Qt::red);
    // Fatal, because without a real picture on disk the first case would test a missing file.
    ASSERT_TRUE(imagem.save(logo, "JPG"));
    // The file exists and is named as a JPG but holds plain text, which separates a file that
    // cannot be read as an image from one that is not there.
    writeFile(vazio, QByteArray("nada"));
    const struct
    {
        const char *caso;
        QString arquivo;
        int imagens;
    } casos[] = {
        {"a picture in the file is printed", logo, 1},
        {"no file: the band stays empty", pasta.filePath(u"faltando.jpg"_s), 0},
        {"a file without a picture: the band stays empty", vazio, 0},
        {"no file named", QString(), 0},
    };
    int n = 0;
    for (const auto &c : casos) {
        const QString pdf = pasta.filePath(u"entrega-logo-%1.pdf"_s.arg(++n));
        // Written straight to a file instead of through TextoDoPdf, because the same PDF is needed
        // twice, for its images and for its text.
        report::writePdf(ComprovanteDaEntregaImediata(db(), 5, 1, u"CURITIBA"_s, c.arquivo), pdf);
        EXPECT_EQ(imagensDoPdf(pdf), c.imagens) << c.caso;
        // Whatever happens with the logo, the receipt itself has to be printed.
        EXPECT_TRUE(programOutput(u"pdftotext"_s, {pdf, u"-"_s}).contains(u"COMPROVANTE DE ENTREGA"_s)) << c.caso;
    }
}

VX_DB_TEST_SUITE(NotasDeEntregaETrocaTest);

} // namespace
} // namespace vx::test
