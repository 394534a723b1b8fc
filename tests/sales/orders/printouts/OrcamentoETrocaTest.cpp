// Quotes on the text printers and as the free-form proposal PDF, and the
// exchange voucher, against golden files and the PDF tools.

#include "tests/sales/orders/printouts/PedidoDeTeste.h"

#include "core/db/Session.h"
#include "core/util/Error.h"
#include "core/db/ConnectionFile.h"
#include "core/entities/TT_ORC.h"
#include "core/util/VendrixHome.h"
#include "sales/forms/TF_RelOrcamento.h"
#include "sales/forms/TF_RelPropostaLivre.h"
#include "sales/orders/printouts/OrcamentoDeRepresentante.h"
#include "sales/orders/printouts/ImpressaoDoOrcamento.h"
#include "sales/orders/printouts/PropostaLivre.h"
#include "sales/orders/printouts/SegundaViaTroca.h"
#include "sales/orders/printouts/TextoDasImpressoes.h"
#include "core/report/Band.h"
#include "core/report/Controls.h"
#include "core/report/Report.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>

using namespace Qt::StringLiterals;
using namespace vx::sales::impressos;

namespace vx::test {
namespace {

// Quote 41 of company 1 for customer 55: the kit with its raw materials,
// a hammer with a long description, an observation and a long observation;
// two vehicles. Exchange 900: a returned saw with a 50-character product
// name, a taken hammer with a 10 % discount.
class OrcamentoETrocaTest : public PedidoDeTeste
{
protected:
    // Runs the base fixture first, then adds this class's rows on top. The order matters: these
    // statements update company 1, seller 3 and refer to customer 55, none of which is inserted
    // here. Tests may change the rows freely in their own bodies, and several do.
    void SetUp() override
    {
        PedidoDeTeste::SetUp();
        // A skip or a fatal assertion inside the base SetUp() only returns from that function, so
        // control comes back here either way. Without this check the statements below would run
        // after a setup that did not finish.
        if (IsSkipped() || HasFatalFailure())
            return;
        Session &s = db();
        // The values are stored unpunctuated because the proposal formats them: CEP 80020100
        // prints as 80020-100, and the 13-digit registration prints as 901234567-8, its first ten
        // digits only. The empty logo path and the 'N' give the plain letterhead until the
        // letterhead test changes them.
        s.command(u"UPDATE T_EMP SET IEEMP = '9012345678123', CEPEMP = '80020100', EMAILEMP = 'vendas@lojacentro.com.br', "
                  "LOCALLOGO = '', LOGOEXPANDIDASN = 'N' WHERE CDEMP = 1"_s);
        s.command(u"UPDATE T_VENDE SET SETORVEN = 'VENDAS', EMAIL = 'ana@lojacentro.com.br' WHERE CDVEN = 3"_s);
        // The header figures agree with the lines that are not raw material: 1 × 120 + 2 × 39 =
        // 198, less the discount of 10.50, gives 187.50. Delivery lies seven days after the
        // quote's date, so due dates counted from one or the other can be told apart.
        s.command(u"INSERT INTO T_ORC (CDORC, CDEMP, CDCLI, EMPCLI, NOMCLI, DATA, CDVEN, ENTREGA, TPG, FPG, OBS, "
                  "OBSLONGORC, DESCONTO, TOTAL) VALUES (41, 1, 55, 1, 'JOSE DA SILVA', '2024-03-20', 3, '2024-03-27', "
                  "1, 7, 'VALIDO PARA RETIRADA', 'Instalacao nao inclusa. Frete por conta do cliente quando fora da "
                  "cidade.', 10.5, 187.5)"_s);
        // MP = 'S' marks the hinge as raw material, the only such line; its 3 × 15 = 45 is in none
        // of the header's totals. The hammer carries '-' as its serial and the other two an empty
        // string, two cases that the serial rule treats differently. PESOBR is the weight of one
        // unit.
        s.command(u"INSERT INTO T_ITORC (SEQ, CDEMP, CDORC, EMPORC, CDITEM, DEITEM, PESOBR, QTDE, PRECO, UND, MARCA, "
                  "EMPITEM, MP, NUMSERIE, OBS, OBS2) VALUES "
                  "(1, 1, 41, 1, 20, 'KIT PORTAO', 4.5, 1, 120, 'KT', 'PROPRIA', 1, 'N', '', 'COR PRETA', ''), "
                  "(2, 1, 41, 1, 21, 'DOBRADICA REFORCADA', 0.2, 3, 15, 'UN', 'PAPAIZ', 1, 'S', '', '', ''), "
                  "(3, 1, 41, 1, 10, 'MARTELO UNHA 27MM CABO DE FIBRA DE VIDRO EMBORRACHADO', 0.65, "
                  "2, 39, 'UN', 'TRAMONTINA', 1, 'N', '-', '', '')"_s);
        s.command(u"INSERT INTO T_VEICULOS (CDVEIC, PLACA, MODELO, MARCAVEIC, ANOFAB, CIDORIG, UFORIG, CIDDEST, UFDEST, "
                  "NUMDOC, EMPDOC, TD) VALUES (1, 'ABC1D23', 'CARGO 816', 'FORD', '2019', 'CURITIBA', 'PR', "
                  "'JOINVILLE', 'SC', 41, 1, 'O'), (2, 'XYZ9K87', 'ACCELO', 'MERCEDES', '2021', 'CURITIBA', 'PR', "
                  "'LONDRINA', 'PR', 41, 1, 'O')"_s);
        // The register names are longer than the 'SERRA' and 'TRENA' written on the sale lines
        // below, so a voucher showing the long names has read them from the register. Item 71 has
        // neither observation nor maker's code, which is the case that prints a lone '-'.
        s.command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, MRCITEM, OBSITEM, COD_DO_FAB) VALUES "
                  "(70, 1, 'SERRA CIRCULAR 7 1/4 POLEGADAS 1400W COM DISCO 24D', 'UN', 'BOSCH', 'SEM DISCO', 'GKS-150'), "
                  "(71, 1, 'TRENA A LASER 40 METROS COM NIVEL E BOLSA DE TRANSPORTE', 'UN', 'BOSCH', '', '')"_s);
        s.command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, CDVEN_V, CDFPG_V, CDTPG_V, TROCREQ, "
                  "EMISVEN_V, STATUS_V) VALUES (900, 1, 55, 1, 3, 7, 1, 'S', '2024-03-22 15:45:00', 'A')"_s);
        // ST tells the sides apart: 'E' is a returned line, 'S' a taken one. PERDES_IV is a
        // percentage of the line, so 2 × 50 at 10 % gives a discount of 10 and a net 90.
        s.command(u"INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, DEITEM_IV, QTDESOL_IV, "
                  "PRECPRA_IV, UNDITEM_IV, PERDES_IV, ST) VALUES "
                  "(900, 1, 1, 70, 1, 'SERRA', 1, 459.9, 'UN', 0, 'E'), "
                  "(900, 1, 1, 71, 1, 'TRENA', 2, 50, 'UN', 10, 'S')"_s);
    }
};

TEST_P(OrcamentoETrocaTest, QuotesAndTheExchangeVoucherMatchTheirGoldenFiles)
{
    // One loaded quote feeds both layouts, so a difference between the two outputs comes from the
    // layout or its environment and not from the reading. The voucher has no such step:
    // LinhasDaTroca reads the exchange itself from its number and company.
    const OrcamentoGravado o = LerOrcamento(db(), 41);
    // The lines hold printer control characters and markup besides text. Comparing them as bytes
    // makes a changed control code or blank count as a difference too.
    CompararComOuro(u"orcamento40"_s, bytesDasLinhas(LinhasDoOrcamento40(o, ambiente(Modo40))));
    CompararComOuro(u"orcamento80"_s, bytesDasLinhas(LinhasDoOrcamento80(o, ambiente(Modo80))));
    CompararComOuro(u"troca"_s, bytesDasLinhas(LinhasDaTroca(db(), ambiente(Modo80), 900, 1)));
}

TEST_P(OrcamentoETrocaTest, QuotePrintsItsOwnCompanyAndTheCorrectedBanner)
{
    QStringList titulos;
    QList<QStringList> textos;
    Destinos d;
    // The printout reaches the test through this callback instead of a printer: it records title
    // and lines for the checks below. It captures by reference, so both lists must outlive every
    // use of the destination object.
    d.dialogo = [&](const QStringList &l, const QString &t) {
        titulos << t;
        textos << l;
        return false;
    };
    // Company 2 passed: the quote's own company (1) is printed all the same.
    impOrc40Cols(db(), ambiente(Modo40), 41, 2, d);
    // This has to be a fatal check, since the first() calls below need a non-empty list. It also
    // proves that one print call shows one dialogue.
    ASSERT_EQ(textos.size(), 1);
    EXPECT_EQ(titulos.first(), u"Orçamento Nº 41"_s);
    const QString texto = textos.first().join(u'\n');
    EXPECT_TRUE(texto.contains(u"LOJA CENTRO"_s));
    EXPECT_FALSE(texto.contains(u"FILIAL NORTE"_s));
    EXPECT_TRUE(texto.contains(u".:: Sistema Vendrix ::."_s));
    EXPECT_FALSE(texto.contains(u"Sistem Vendrix"_s));
    // Quote 4242 is not among the fixture's rows; printing it raises Error instead of producing an
    // empty quote.
    EXPECT_THROW(impOrc80Cols(db(), ambiente(Modo80), 4242, 1, d), Error);
}

// Each price rule of the quote's lines in both layouts (a raw material
// priced only when the company lists and prices raw materials, every other
// line then at 0,00), the serial line without the complement setting, a
// description on two lines, a long payment form and a quote with no lines.
TEST_P(OrcamentoETrocaTest, QuoteLinesFollowThePriceSerialAndWidthRules)
{
    // The blocks below share one database and are not reset in between, so each starts from what
    // the earlier ones left. The company's switches set in the second block still hold in the
    // later ones, and the block that deletes the quote's lines has to stay last.
    Session &s = db();
    // Reads the quote again on each call, so an UPDATE made just before is seen. Keeping a loaded
    // quote across the blocks would test old data.
    const auto linhas40 = [&] { return LinhasDoOrcamento40(LerOrcamento(s, 41), ambiente(Modo40)); };
    const auto linhas80 = [&](const AmbienteDeImpressao &a) { return LinhasDoOrcamento80(LerOrcamento(s, 41), a); };
    // Searches for whole lines, not parts of them: QStringList::contains compares complete
    // strings. A shifted column or one blank too many therefore fails, which is how the widths are
    // checked.
    const auto contem = [](const QStringList &l, const QStringList &esperadas) {
        for (const QString &x : esperadas)
            EXPECT_TRUE(l.contains(x)) << x.toStdString() << "\n" << l.join(u'\n').toStdString();
    };
    // Complete 40-column price lines: quantity, unit, price and total inside their markup. The two
    // names ending in 0 are the zero-priced forms of the kit and the hammer; the hinge keeps its
    // price, 3 × 15,00 = 45,00.
    const QString kit0 = u"<c><n>                          1    KT   X     0,00   =          0,00</N></c>"_s;
    const QString dobradica = u"<c><n>                          3    UN   X    15,00   =         45,00</N></c>"_s;
    const QString martelo0 = u"<c><n>                          2    UN   X     0,00   =          0,00</N></c>"_s;
    {
        SCOPED_TRACE("raw materials listed and priced");
        s.command(u"UPDATE T_EMP SET IMPMPNOPV = 'S', VERPRCMP = 'S' WHERE CDEMP = 1"_s);
        contem(linhas40(), {kit0, dobradica, martelo0});
        // The 80-column weight is the whole line's, not one unit's: 1 × 4.5 prints 4,5 and 3 × 0.2
        // prints 0,6.
        contem(linhas80(ambiente(Modo80)),
               {u"0000020       1  KT  KIT PORTAO                                                       4,5 PROPRIA               0,00          0,00"_s,
                u"0000021       3  UN  DOBRADICA REFORCADA                                              0,6 PAPAIZ               15,00         45,00"_s});
        // The totals are the quote's own, whatever the lines show.
        contem(linhas40(), {u"<c><n>                                   TOTAL DOS PRODUTOS --> 198,00</N></c>"_s});
    }
    {
        SCOPED_TRACE("priced but not listed: the lines keep their prices, the raw material 0,00");
        // Only the listing switch changes, yet the prices swap sides: the kit returns to 120,00
        // and the hinge drops to 0,00. The hinge is still printed here, so in this layout the
        // switch decides prices and does not remove the line.
        s.command(u"UPDATE T_EMP SET IMPMPNOPV = 'N', VERPRCMP = 'S' WHERE CDEMP = 1"_s);
        const QStringList l = linhas40();
        contem(l, {u"<c><n>                          1    KT   X   120,00   =        120,00</N></c>"_s,
                   u"<c><n>                          3    UN   X     0,00   =          0,00</N></c>"_s});
        EXPECT_FALSE(l.contains(dobradica));
    }
    {
        SCOPED_TRACE("without the complement setting a '-' is a serial and an empty one is none");
        // The setting is changed on a local copy of the environment, which is why linhas80 takes
        // it as a parameter. Nothing in the database changes between the two halves of this block.
        AmbienteDeImpressao a = ambiente(Modo80);
        a.itemcomple = u"N"_s;
        const QStringList l = linhas80(a);
        // The serial line is 21 blanks and then the serial. With "N" the hammer's '-' is printed
        // like any other serial, and the empty serials of the kit and the hinge print no line at
        // all.
        const qsizetype i = l.indexOf(QString(21, u' ') + u'-');
        ASSERT_GE(i, 0) << l.join(u'\n').toStdString();
        EXPECT_EQ(l.at(i + 1), u" "_s);
        // The line just above must be item 10's, which ties the serial to the hammer and not to a
        // neighbouring line.
        EXPECT_TRUE(l.at(i - 1).startsWith(u"0000010"_s)) << l.at(i - 1).toStdString();
        EXPECT_FALSE(l.contains(QString(21, u' ')));
        a.itemcomple = u"S"_s;
        const QStringList com = linhas80(a);
        // With "S" the rule turns round: the two empty serials, kit and hinge, each print a line
        // of 21 blanks, and the '-' prints nothing.
        EXPECT_EQ(com.count(QString(21, u' ')), 2);
        EXPECT_FALSE(com.contains(QString(21, u' ') + u'-'));
    }
    {
        SCOPED_TRACE("a description of 60 characters (the column's size) and a payment form of 33");
        // The alphabet makes the break visible: the first line takes 40 characters, up to the
        // second N, and the next takes the remaining 20, from O to H. A character lost or repeated
        // at the break would show at once.
        const QString d60 = u"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGH"_s;
        s.command(u"UPDATE T_ITORC SET DEITEM = ? WHERE CDORC = 41 AND CDITEM = 10"_s, {d60});
        s.command(u"UPDATE T_FPGTO SET DEFPG = 'PARCELADO EM TRES VEZES SEM JUROS' WHERE CDFPG = 7"_s);
        const QStringList l = linhas40();
        const qsizetype i = l.indexOf(u"<c><n>0000010 ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMN </N></c>"_s);
        ASSERT_GE(i, 0) << l.join(u'\n').toStdString();
        EXPECT_EQ(l.at(i + 1), u"<c><n>        OPQRSTUVWXYZABCDEFGH                     </N></c>"_s);
        // The quantity and price line follows the second description line, so a wrapped
        // description pushes it down by one and does not overwrite it.
        EXPECT_TRUE(l.at(i + 2).startsWith(u"<c><n>                          2    UN   X"_s)) << l.at(i + 2).toStdString();
        contem(l, {u"<c><n>PAGTO: PARCELADO EM TRES VEZES SEM JUROS          CONSULTOR: ANA PAULA DE</N></c>"_s});
        // The 80-column line keeps the description whole.
        EXPECT_TRUE(linhas80(ambiente(Modo80)).join(u'\n').contains(u"0000010       2  UN  "_s + d60 + u"         1,3"_s));
    }
    {
        SCOPED_TRACE("a blank long observation leaves its whole block out, the signature too");
        // Two blanks, not an empty string: an observation made only of white space has to count as
        // absent.
        s.command(u"UPDATE T_ORC SET OBSLONGORC = '  ' WHERE CDORC = 41"_s);
        const QStringList l = linhas40();
        EXPECT_FALSE(l.join(u'\n').contains(u"OBSERVACOES"_s));
        EXPECT_FALSE(l.join(u'\n').contains(u"ASS. CLIENTE"_s));
        const qsizetype i = l.indexOf(u"<c><n>             SOMENTE ORCAMENTO - NAO E DOC FISCAL             </N></c>"_s);
        ASSERT_GE(i, 0);
        // Compares the whole rest of the printout, so nothing but eight empty lines may follow the
        // banner. A signature or observation printed later in the output would fail here as well.
        EXPECT_EQ(l.mid(i + 1), QStringList(8, QString())) << "five empty lines, then three";
    }
    {
        SCOPED_TRACE("a quote without lines: titles, rules and totals");
        // Only the lines go; the header row stays. The total of 198,00 expected below can then
        // come only from the header, 187.50 plus the discount of 10.50, and not from adding up
        // lines.
        s.command(u"DELETE FROM T_ITORC WHERE CDORC = 41"_s);
        const QStringList l = linhas40();
        const QString regra = u"<c><n></linha_simples></N></c>"_s;
        const qsizetype i =
            l.indexOf(u"<c><n>CODIGO  DESCRICAO                      QTDE   UN   PRECO   TOTAL</N></c>"_s);
        ASSERT_GE(i, 0) << l.join(u'\n').toStdString();
        // The two rules that normally enclose the lines now touch, and the totals come directly
        // after them.
        EXPECT_EQ(l.mid(i + 1, 3), QStringList({regra, regra,
                                                u"<c><n>                                   TOTAL DOS PRODUTOS --> 198,00</N></c>"_s}));
        const QStringList l80 = linhas80(ambiente(Modo80));
        const qsizetype j = l80.indexOf(SI + u"CODIGO     QTDE  UN    DESCRICAO                                                    PESO KG MARCA                PRECO         TOTAL"_s);
        ASSERT_GE(j, 0);
        // Steps over the one line after the titles and lands on the rule above the totals. Its 53
        // blanks and 27 dashes make 80 columns, so the dashes end at the right edge.
        EXPECT_EQ(l80.at(j + 2), DC2 + QString(53, u' ') + QString(27, u'-'));
    }
}

TEST_P(OrcamentoETrocaTest, ExchangeTotalsCountTheDiscountOnce)
{
    // Item 70 is on the returned side and item 71 on the taken side, one line each, so each total
    // can be checked against a single line.
    const QStringList l = LinhasDaTroca(db(), ambiente(Modo80), 900, 1);
    const QString texto = l.join(u'\n');
    // Returned: 459,90 without discount. Taken: 2 × 50,00 = 100,00 less 10,00.
    EXPECT_TRUE(l.contains(u"ENTRADA:        459,90        0,00        459,90"_s)) << texto.toStdString();
    EXPECT_TRUE(l.contains(u"SAIDA  :        100,00       10,00         90,00"_s)) << texto.toStdString();
    // The difference is taken minus returned: 90.00 − 459.90 = −369.90, negative when more value
    // comes back than leaves. The figure ends 39 columns after the label, 32 blanks and 7
    // characters here.
    EXPECT_TRUE(texto.contains(u"DIFERENCA"_s + QString(32, u' ') + u"-369,90"_s)) << texto.toStdString();
    // The returned product's name is cut to 45, the taken one's is whole.
    EXPECT_TRUE(texto.contains(u"SERRA CIRCULAR 7 1/4 POLEGADAS 1400W COM DISC "_s));
    EXPECT_TRUE(texto.contains(u"TRENA A LASER 40 METROS COM NIVEL E BOLSA DE TRANSPORTE"_s));
    // Observation and maker's code share one line, joined by " - " and indented 27 blanks, under
    // the returned product.
    EXPECT_TRUE(texto.contains(QString(27, u' ') + u"SEM DISCO - GKS-150"_s));
    QStringList titulos;
    Destinos d;
    d.dialogo = [&](const QStringList &, const QString &t) {
        titulos << t;
        return true;
    };
    // Sale and company arrive as text and are converted inside. That is why "9x" below raises
    // Error: a number is not read from its leading digit.
    SegundaViaTroca(db(), ambiente(Modo80), u"900"_s, u"1"_s, d);
    EXPECT_EQ(titulos, QStringList{u"Ré-impressão Troca Nº 900"_s});
    EXPECT_THROW(SegundaViaTroca(db(), ambiente(Modo80), u"9x"_s, u"1"_s, d), Error);
}

// The item lines of both sides laid out whole: a returned line's description
// cut to 45 and unit to 3 characters (a brand holds 20 in the register), its observation line "-" when the product
// has neither observation nor maker's code, its discount in the returned
// sums; the taken side whole. An exchange that takes goods only has an empty
// "ENTRADA:" block and zero returned sums.
TEST_P(OrcamentoETrocaTest, ExchangeLinesCutTheReturnedSideOnlyAndSumItsDiscount)
{
    Session &s = db();
    // The new brand is exactly 20 characters long. It has to appear whole on both sides, next to a
    // description and a unit that are cut on the returned side.
    s.command(u"UPDATE T_ITENS SET MRCITEM = 'BOSCH FERRAMENTA PRO' WHERE CDITEM = 70 AND CDEMP = 1"_s);
    // Both sales have a date without a time, and 902 has no seller either. These two gaps are
    // checked in the voucher's header further down.
    s.command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, CDVEN_V, CDFPG_V, CDTPG_V, TROCREQ, EMISVEN_V, "
              "STATUS_V) VALUES (901, 1, 55, 1, 3, 7, 1, 'S', '2024-03-22', 'A'), (902, 1, 55, 1, NULL, 7, 1, 'S', "
              "'2024-03-22', 'A')"_s);
    // The first returned line has CDEMP_IV 5 while its sale belongs to company 1, so the last
    // printed column must show the line's own value. The units of four letters become three on the
    // returned side only. The line comes to 2.5 × 40 = 100, less 10 % = 90.
    s.command(u"INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, DEITEM_IV, QTDESOL_IV, PRECPRA_IV, "
              "UNDITEM_IV, PERDES_IV, ST) VALUES (901, 1, 5, 71, 1, 'TRENA', 2.5, 40, 'UNID', 10, 'E'), "
              "(901, 1, 1, 70, 1, 'SERRA', 1, 459.9, 'PECA', 0, 'E'), "
              "(901, 1, 1, 70, 1, 'SERRA', 1, 459.9, 'PECA', 0, 'S'), (902, 1, 1, 70, 1, 'SERRA', 1, 100, 'UN', 0, 'S')"_s);
    // Builds an expected item line from its cells, with the widths in one place. leftJustified and
    // rightJustified only pad here and never shorten, so the caller has to pass the description
    // and the unit already cut as they should print.
    const auto linha = [](const QString &codigo, const QString &desc, const QString &und, const QString &marca,
                          const QString &qtde, const QString &preco, const QString &total, const QString &local) {
        return codigo + u"  "_s + desc.leftJustified(57) + und.leftJustified(6) + marca.leftJustified(24)
               + qtde.rightJustified(8) + u"   "_s + preco.rightJustified(14) + u' ' + total.rightJustified(13) + u"  "_s
               + local;
    };
    QStringList l = LinhasDaTroca(s, ambiente(Modo80), 901, 1);
    // The control characters around the word single out the block's heading. The totals further
    // down also contain "ENTRADA:", but without SO and SI.
    qsizetype entrada = l.indexOf(SO + u"ENTRADA:"_s + SI);
    ASSERT_GE(entrada, 0) << l.join(u'\n').toStdString();
    // The cut at 45 falls just after "DE", so the expected description ends in a blank. value()
    // returns an empty string past the end, so a voucher that is too short fails the comparison
    // instead of reading out of range.
    EXPECT_EQ(l.value(entrada + 1).toStdString(), linha(u"00071"_s, u"TRENA A LASER 40 METROS COM NIVEL E BOLSA DE "_s, u"UNI"_s,
                                          u"BOSCH"_s, u"2,5"_s, u"40,00"_s, u"90,00"_s, u"5"_s).toStdString());
    EXPECT_EQ(l.value(entrada + 2), QString(27, u' ') + u'-');
    EXPECT_EQ(l.value(entrada + 3).toStdString(),
              linha(u"00070"_s, u"SERRA CIRCULAR 7 1/4 POLEGADAS 1400W COM DISC"_s, u"PEC"_s, u"BOSCH FERRAMENTA PRO"_s,
                    u"1"_s, u"459,90"_s, u"459,90"_s, u"1"_s)
                  .toStdString());
    EXPECT_EQ(l.value(entrada + 4), QString(27, u' ') + u"SEM DISCO - GKS-150"_s);
    EXPECT_EQ(l.value(entrada + 5), QString());
    qsizetype saida = l.indexOf(SO + u"SAIDA:"_s + SI);
    ASSERT_GE(saida, 0);
    EXPECT_EQ(l.value(saida + 1).toStdString(), linha(u"00070"_s, u"SERRA CIRCULAR 7 1/4 POLEGADAS 1400W COM DISCO 24D"_s, u"PECA"_s,
                                        u"BOSCH FERRAMENTA PRO"_s, u"1"_s, u"459,90"_s, u"459,90"_s, u"1"_s).toStdString());
    // The control codes come straight after the only taken line. Item 70 does have an observation,
    // so this shows that the taken side prints no observation line.
    EXPECT_EQ(l.value(saida + 2), ESC + DC2);
    // Returned goods: 2.5 × 40 + 459.90 = 559.90 gross, with 10.00 of discount from the first
    // line, 549.90 net.
    EXPECT_TRUE(l.contains(u"ENTRADA:        559,90       10,00        549,90"_s)) << l.join(u'\n').toStdString();
    EXPECT_TRUE(l.contains(u"SAIDA  :        459,90        0,00        459,90"_s)) << l.join(u'\n').toStdString();
    // Taken 459.90 less returned 549.90 gives −90.00. The same output line also carries the
    // signature label and the payment terms, so all three are compared together. The 25 blanks and
    // the field of 14 end at the same column as in the previous test.
    EXPECT_TRUE(l.contains(u"DIFERENCA"_s + QString(25, u' ') + u"-90,00"_s.rightJustified(14)
                           + u"             ASSINATURA                   30/60/90 DIAS - Dinheiro"_s))
        << l.join(u'\n').toStdString();

    // Sale 902 has only a taken line. The heading of the returned block is still printed, followed
    // by an empty line and then the reprint mark.
    l = LinhasDaTroca(s, ambiente(Modo80), 902, 1);
    entrada = l.indexOf(SO + u"ENTRADA:"_s + SI);
    ASSERT_GE(entrada, 0);
    EXPECT_EQ(l.value(entrada + 1), QString());
    EXPECT_TRUE(l.value(entrada + 2).startsWith(SO + u"  *** *** RE-IMPRESSO EM "_s)) << l.value(entrada + 2).toStdString();
    EXPECT_EQ(l.value(4), u"CONSULTOR:        EMISSAO: 22/03/2024"_s) << "no seller, a date without time";
    EXPECT_TRUE(l.contains(u"ENTRADA:          0,00        0,00          0,00"_s)) << l.join(u'\n').toStdString();
    EXPECT_TRUE(l.contains(u"SAIDA  :        100,00        0,00        100,00"_s)) << l.join(u'\n').toStdString();
}

// The main menu's voucher: its header carries the terminal's date, its
// reprint line the database server's date and time. The terminal's clock
// stands in 2024 here; the server's is the machine's own.
TEST_P(OrcamentoETrocaTest, ExchangeReprintLineTakesTheServersClockNotTheTerminals)
{
    ScopedHome home;
    ContextoDeTeste contexto{m_relogio};
    ConectarComoCaixa(contexto, info());
    QStringList linhas;
    Destinos d;
    d.dialogo = [&](const QStringList &l, const QString &) {
        linhas = l;
        return true;
    };
    // Asks the database for its own time, using the expression its dialect gives for "now", so the
    // query is not tied to one database. Registro then hands the result over as a date and time.
    const auto servidor = [this] {
        return Registro({{u"AGORA"_s, db().scalar(u"SELECT "_s + db().dialect().now())}}).d("AGORA");
    };
    // From here on this variable hides the fixture's helper of the same name. The environment is
    // the one built from the context, whose clock is m_relogio; the helper's would not take the
    // path under test.
    const AmbienteDeImpressao ambiente = AmbienteDoMenu(contexto, Modo80);
    const QDateTime servidorAntes = servidor();
    // If both clocks stood on the same day, header and reprint mark would show the same date
    // whichever clock each one used, and the test would prove nothing.
    ASSERT_NE(ambiente.agora.date(), servidorAntes.date()) << "the fixture needs two clocks on different days";
    // The dates here and the server times around them bracket the printing. The voucher reads the
    // clock somewhere in between, so a turn of the minute or of the day is met by accepting either
    // end.
    const QDate antes = QDate::currentDate();
    SegundaViaTroca(db(), ambiente, u"900"_s, u"1"_s, d);
    const QDate depois = QDate::currentDate();
    const QDateTime servidorDepois = servidor();
    ASSERT_FALSE(linhas.isEmpty());
    // The header takes the terminal's date with a four-digit year; the reprint mark below takes
    // the server's with two digits.
    EXPECT_EQ(linhas.at(0), SO + u"TROCA NR. 900  RE-IMPRESSAO "_s + m_relogio.now().date().toString(u"dd/MM/yyyy"_s));
    const QStringList marcadas = linhas.filter(u"RE-IMPRESSO EM"_s);
    ASSERT_EQ(marcadas.size(), 1) << linhas.join(u'\n').toStdString();
    const QString reimpresso = marcadas.first();
    const auto doDia = [](const QDate &dia) { return SO + u"  *** *** RE-IMPRESSO EM "_s + dia.toString(u"dd/MM/yy"_s); };
    EXPECT_TRUE(reimpresso.startsWith(doDia(antes)) || reimpresso.startsWith(doDia(depois))) << reimpresso.toStdString();
    EXPECT_TRUE(reimpresso.endsWith(u" *** *** "_s)) << reimpresso.toStdString();
    // The whole line, with the server's hour and minute.
    const auto linha = [](const QDateTime &t) {
        return SO + u"  *** *** RE-IMPRESSO EM "_s + t.toString(u"dd/MM/yy HH:mm"_s) + u" *** *** "_s;
    };
    // The format stops at the minute, so the two readings usually give the same text. If the
    // printing crosses from 10:30 to 10:31, one of them still matches.
    EXPECT_TRUE(reimpresso == linha(servidorAntes) || reimpresso == linha(servidorDepois)) << reimpresso.toStdString();
    // Counterpart of ConectarComoCaixa above. Every test here that connects that way ends with
    // this call, after its last use of the connection.
    EsquecerConfiguracaoDeConexao();
}

TEST_P(OrcamentoETrocaTest, ProposalIsALetterPdfWithItsLinesTotalsAndVehiclesOnce)
{
    ScopedHome home;
    // Of the numbers passed, 41 is the quote, 1 its company and 7 the days of validity, which come
    // back in the text as "válida por 7 dias". The last argument is the issue time, passed in so
    // that the output does not depend on the real clock.
    const DadosDaProposta d = LerProposta(db(), 41, 1, 7, true, QDateTime(QDate(2024, 3, 25), QTime(10, 30)));
    // VERPRCMP is not "S": the raw material is listed at 0,00 and never counts.
    EXPECT_EQ(SubtotalDaProposta(d), *Currency::parseInvariant(u"198"));
    const QString pdf = GravarProposta(d);
    EXPECT_EQ(pdf, VendrixHome::file(u"Relatorio.pdf"_s));
    // The local string hides the fixture's info() for the rest of the body. Letter paper is 8.5 ×
    // 11 inches, at 72 points to the inch 612 × 792.
    const QString info = programOutput(u"pdfinfo"_s, {pdf});
    EXPECT_TRUE(info.contains(u"612 x 792 pts (letter)"_s)) << info.toStdString();
    // The option -layout keeps the columns of one row on one text line, and "-" sends the text to
    // standard output.
    const QString texto = programOutput(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
    for (const QString &esperado : {u"Proposta Nr.:"_s, u"000041"_s, u"KIT PORTAO"_s, u"DOBRADICA REFORCADA"_s,
                                    u"MARTELO UNHA 27MM"_s, u"198,00"_s, u"10,50"_s, u"187,50"_s,
                                    u"Proposta válida por 7 dias."_s, u"CARGO 816"_s, u"JOINVILLE"_s,
                                    u"LOJA CENTRO"_s, u"CNPJ: 12.345.678/0001-95 I.E: 901234567-8"_s,
                                    u"CEP:80020-100"_s, u"Aceite do Cliente"_s})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
    // There are two vehicles, so a heading or a vehicle printed once per item line or once per
    // vehicle would show up in these counts.
    EXPECT_EQ(texto.count(u"REFERENTE A:"_s), 1);
    EXPECT_EQ(texto.count(u"CARGO 816"_s), 1);

    // Without raw materials on quotes, the raw-material line is left out.
    db().command(u"UPDATE T_EMP SET IMPMPNOPV = 'N' WHERE CDEMP = 1"_s);
    // The argument turns false together with the company's switch. The hinge leaves the list,
    // three lines become two, and the subtotal stays at 198 because raw material was never part of
    // it.
    const DadosDaProposta sem = LerProposta(db(), 41, 1, 7, false, QDateTime(QDate(2024, 3, 25), QTime(10, 30)));
    EXPECT_EQ(sem.linhas.size(), 2);
    EXPECT_EQ(SubtotalDaProposta(sem), *Currency::parseInvariant(u"198"));
}

// The subtotal never counts raw materials, also where their prices show;
// the total printed is the quote's own. A quote without lines still prints
// its header and summary, the subtotal "0,00".
TEST_P(OrcamentoETrocaTest, ProposalSubtotalLeavesRawMaterialsOutAndPrintsWithoutLines)
{
    ScopedHome home;
    // Now the hinge shows 15,00 and 45,00. Counting it would make the subtotal 243, so the 198
    // below shows that a visible price does not bring a line into the sum.
    db().command(u"UPDATE T_EMP SET VERPRCMP = 'S' WHERE CDEMP = 1"_s);
    const QDateTime emissao(QDate(2024, 3, 25), QTime(10, 30));
    DadosDaProposta d = LerProposta(db(), 41, 1, 7, true, emissao);
    EXPECT_EQ(SubtotalDaProposta(d), *Currency::parseInvariant(u"198"));
    QString texto = programOutput(u"pdftotext"_s, {u"-layout"_s, GravarProposta(d), u"-"_s});
    // The gaps between columns are matched as one or more blanks, since pdftotext decides how many
    // there are. The weight here is that of one unit, 0,2, where the 80-column text quote shows
    // 0,6 for the three.
    const QRegularExpression dobradica(u"DOBRADICA REFORCADA +PAPAIZ +0,2 +15,00 +45,00"_s);
    EXPECT_TRUE(dobradica.match(texto).hasMatch()) << texto.toStdString();
    EXPECT_TRUE(QRegularExpression(u"Subtotal +198,00"_s).match(texto).hasMatch()) << texto.toStdString();
    EXPECT_TRUE(QRegularExpression(u"Total +187,50"_s).match(texto).hasMatch()) << texto.toStdString();

    db().command(u"DELETE FROM T_ITORC WHERE CDORC = 41"_s);
    d = LerProposta(db(), 41, 1, 7, true, emissao);
    EXPECT_TRUE(d.linhas.isEmpty());
    texto = programOutput(u"pdftotext"_s, {u"-layout"_s, GravarProposta(d), u"-"_s});
    for (const QString &esperado : {u"Proposta Nr.:"_s, u"000041"_s, u"JOSE DA SILVA"_s, u"Código"_s,
                                    u"Proposta válida por 7 dias."_s, u"Aceite do Cliente"_s})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
    // With no lines the subtotal is a printed zero and not an empty cell.
    EXPECT_TRUE(QRegularExpression(u"Subtotal +0,00"_s).match(texto).hasMatch()) << texto.toStdString();
}

// The letterhead by the company's logo settings: the logo beside the six
// letterhead labels; in the logo-only mode the logo alone in its wide frame,
// or, without a logo file, the labels centred from 1.8 mm (the company name
// 110.2 mm wide, the others as drawn). A logo file that cannot be read leaves
// the frame empty, except in the logo-only mode, where it stops the printout.
TEST_P(OrcamentoETrocaTest, ProposalLetterheadFollowsTheLogoSettings)
{
    ScopedHome home;
    const QString logo = home.path() + u"/logo.png"_s, ruim = home.path() + u"/ruim.png"_s;
    QImage imagem(60, 30, QImage::Format_RGB32);
    imagem.fill(Qt::darkBlue);
    ASSERT_TRUE(imagem.save(logo));
    {
        // The inner block closes the file before anything reads it, so its content is certain to
        // be on disk. The text is no image in spite of the .png ending, which separates "cannot be
        // read" from "does not exist".
        QFile f(ruim);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
    }
    const QStringList rotulos{u"qrlbFantasia"_s, u"qrlbRazaoSocial"_s, u"qrlbCNPJ"_s, u"qrlbEndereco"_s,
                              u"qrlbcepcidade"_s, u"qrlbTelefoneEmail"_s};
    // One row for each letterhead. The file and the flag go into the company's row; the other
    // cells are what must come out, with the positions in millimetres. The missing logo appears
    // both as an empty path and as a path to a file that is not there.
    const struct
    {
        const char *regra;
        QString arquivo, expandida;
        // Two separate outcomes: whether the logo control is in the report at all, and whether it
        // holds a picture. An unreadable file gives true and false, a frame that keeps its place
        // but stays empty.
        bool imagem, comFigura;
        QRectF quadro;
        double esquerda;
        // When vazio is set the labels still exist with empty text, and their positions are then
        // not checked. centrado also switches on the measurement in the finished PDF at the end of
        // the loop.
        bool centrado, vazio;
    } casos[] = {
        {"a logo beside the letterhead", logo, u"N"_s, true, true, {1.8, 1.5, 26.7, 26.7}, 30.9, false, false},
        {"an unreadable logo: an empty frame", ruim, u"N"_s, true, false, {1.8, 1.5, 26.7, 26.7}, 30.9, false, false},
        {"no logo: the letterhead alone", QString(), u"N"_s, false, false, {}, 30.9, false, false},
        {"the logo alone, wide", logo, u"S"_s, true, true, {1.1, 2.2, 110.2, 26.5}, 0, false, true},
        {"logo-only without a logo file: the labels centred", home.path() + u"/falta.png"_s, u"S"_s, false, false, {},
         1.8, true, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        db().command(u"UPDATE T_EMP SET LOCALLOGO = ?, LOGOEXPANDIDASN = ? WHERE CDEMP = 1"_s, {c.arquivo, c.expandida});
        const DadosDaProposta d = LerProposta(db(), 41, 1, 7, true, QDateTime(QDate(2024, 3, 25), QTime(10, 30)));
        const std::unique_ptr<report::Report> r = RelatorioDaProposta(d);
        // Indexes the controls of all bands by name and leaves out those without one. The pointers
        // are borrowed from the report, so r has to stay alive as long as this map is used.
        QHash<QString, const report::Control *> controles;
        for (const auto &b : r->bands())
            for (const auto &k : b->controls())
                if (!k->name().isEmpty())
                    controles.insert(k->name(), k.get());
        // A name that is not in the map gives a null pointer, and dynamic_cast passes null
        // through. A missing control and one of another type therefore both end as null.
        const auto *img = dynamic_cast<const report::ImageControl *>(controles.value(u"QRImage1"_s));
        ASSERT_EQ(img != nullptr, c.imagem);
        if (img) {
            EXPECT_EQ(img->rect(), c.quadro);
            EXPECT_EQ(!img->image().isNull(), c.comFigura);
        }
        for (const QString &nome : rotulos) {
            const auto *l = dynamic_cast<const report::Label *>(controles.value(nome));
            ASSERT_NE(l, nullptr) << nome.toStdString();
            EXPECT_EQ(l->staticText().isEmpty(), c.vazio) << nome.toStdString();
            if (c.vazio)
                continue;
            EXPECT_DOUBLE_EQ(l->rect().left(), c.esquerda) << nome.toStdString();
            // Only the company name widens to 110.2 mm in the centred letterhead; the other five
            // labels keep 82.5 mm, so their centres differ from its own.
            EXPECT_DOUBLE_EQ(l->rect().width(), c.centrado && nome == u"qrlbRazaoSocial"_s ? 110.2 : 82.5)
                << nome.toStdString();
        }
        const QString pdf = GravarProposta(d);
        const QString texto = programOutput(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
        // Checks the same data in the finished PDF, where the labels' text must really appear or
        // be absent. The kit's line must be there in every mode, so the letterhead never costs the
        // proposal its body.
        EXPECT_EQ(texto.contains(u"LOJA CENTRO MATERIAIS LTDA"_s), !c.vazio) << texto.toStdString();
        EXPECT_TRUE(texto.contains(u"KIT PORTAO"_s)) << texto.toStdString();
        if (!c.centrado)
            continue;
        // Centred on the page: the trade name over 1.8–84.3 mm of the band,
        // the company name over 1.8–112 mm (10 mm of margin before both).
        const QString caixas = programOutput(u"pdftotext"_s, {u"-bbox"_s, pdf, u"-"_s});
        // A word with its left edge, top and right edge. The bottom edge is matched by the pattern
        // below but not kept, because words of one line are recognised by their equal top.
        struct Palavra
        {
            QString texto;
            double x0, y, x1;
        };
        QList<Palavra> palavras;
        const QRegularExpression palavra(
            u"<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\"[^>]*>([^<]*)</word>"_s);
        for (const QRegularExpressionMatch &m : palavra.globalMatch(caixas))
            palavras << Palavra{m.captured(4), m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble()};
        // The centre, in millimetres, of the line that holds exactly these words.
        const auto centro = [&](const QStringList &linha) {
            for (qsizetype k = 0; k + linha.size() <= palavras.size(); ++k) {
                bool igual = true;
                for (qsizetype n = 0; n < linha.size() && igual; ++n)
                    igual = palavras.at(k + n).texto == linha.at(n) && palavras.at(k + n).y == palavras.at(k).y;
                const qsizetype depois = k + linha.size();
                // The word after the run must be on another line. Without this, "LOJA CENTRO"
                // would also match the beginning of the longer company name and measure the wrong
                // line.
                if (igual && (depois == palavras.size() || palavras.at(depois).y != palavras.at(k).y))
                    return (palavras.at(k).x0 + palavras.at(depois - 1).x1) / 2 * 25.4 / 72;
            }
            return -1.0;
        };
        // Expected centres: 10 + 1.8 + 41.25 = 53.05 mm for the trade name and 10 + 1.8 + 55.1 =
        // 66.9 mm for the company name. The tolerance of 1 mm is far smaller than the gap between
        // them.
        EXPECT_NEAR(centro({u"LOJA"_s, u"CENTRO"_s}), 10 + 1.8 + 82.5 / 2, 1.0) << caixas.toStdString();
        EXPECT_NEAR(centro({u"LOJA"_s, u"CENTRO"_s, u"MATERIAIS"_s, u"LTDA"_s}), 10 + 1.8 + 110.2 / 2, 1.0)
            << caixas.toStdString();
    }
    // In the logo-only mode a missing file falls back to the labels, as in the last case above,
    // but a file that is there and cannot be read raises Error.
    db().command(u"UPDATE T_EMP SET LOCALLOGO = ?, LOGOEXPANDIDASN = 'S' WHERE CDEMP = 1"_s, {ruim});
    EXPECT_THROW(RelatorioDaProposta(LerProposta(db(), 41, 1, 7, true, {})), Error);
}

// The proposal form the data module opens for a recorded quote: the PDF in
// the Vendrix home, handed to the desktop's viewer.
TEST_P(OrcamentoETrocaTest, ProposalFormWritesThePdfAndOpensIt)
{
    ScopedHome home;
    ContextoDeTeste contexto{m_relogio};
    ConectarComoCaixa(contexto, info());
    // Sets the company held by the context, not its row in the database. The validity of 10 days
    // likewise comes from the context's configuration and must reach the printed text.
    contexto.empresa.SetIMPMPNOPV(u"S"_s);
    contexto.config.SetDIASVALORC(10);
    // Must exist before anything is printed: it records the files that would be opened, and the
    // tests read them back through opened().
    DialogSink caixas;
    TT_ORC orcamento;
    orcamento.SetCDORC(41);
    orcamento.SetCDEMP(1);
    sales::TF_RelPropostaLivre proposta(contexto);
    proposta.ImprimirOrcamento(orcamento);
    EXPECT_EQ(caixas.opened(), QStringList{VendrixHome::file(u"Relatorio.pdf"_s)});
    const QString texto = programOutput(u"pdftotext"_s, {u"-layout"_s, proposta.arquivo(), u"-"_s});
    EXPECT_TRUE(texto.contains(u"Proposta válida por 10 dias."_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"Emissão: 25/03/2024 10:30:00"_s)) << texto.toStdString();
    // The same form is used again for an unknown quote. It throws before opening anything, so the
    // list of opened files stays at one.
    orcamento.SetCDORC(4242);
    EXPECT_THROW(proposta.ImprimirOrcamento(orcamento), Error);
    EXPECT_EQ(caixas.opened().size(), 1);
    EsquecerConfiguracaoDeConexao();
}

// The company chosen for the quote's logo gives the proposal its letterhead;
// the lines keep the rules of the quote's own company (company 1 lists the
// raw material, company 2 would not).
TEST_P(OrcamentoETrocaTest, ProposalPrintsTheLetterheadOfTheCompanyChosenForTheLogo)
{
    ScopedHome home;
    ContextoDeTeste contexto{m_relogio};
    ConectarComoCaixa(contexto, info());
    contexto.config.SetDIASVALORC(10);
    DialogSink caixas;
    TT_ORC orcamento;
    orcamento.SetCDORC(41);
    orcamento.SetCDEMP(1);
    sales::TF_RelPropostaLivre proposta(contexto);
    // Reads the form's file anew on each call. Each printing here writes the proposal again, so
    // the text has to be fetched before the next one.
    const auto texto = [&] { return programOutput(u"pdftotext"_s, {u"-layout"_s, proposta.arquivo(), u"-"_s}); };

    // The company passed here changes the letterhead only; the quote itself still belongs to
    // company 1. The hinge among the expected texts shows that the lines did not follow company 2.
    proposta.ImprimirOrcamentoComLogo(orcamento, 2);
    const QString filial = texto();
    for (const QString &e : {u"FILIAL NORTE LTDA"_s, u"AV BRASIL, 9 - BOA VISTA"_s, u"KIT PORTAO"_s,
                             u"DOBRADICA REFORCADA"_s, u"MARTELO UNHA 27MM"_s})
        EXPECT_TRUE(filial.contains(e)) << e.toStdString() << "\n" << filial.toStdString();
    EXPECT_FALSE(filial.contains(u"LOJA CENTRO MATERIAIS"_s)) << filial.toStdString();
    EXPECT_EQ(LerProposta(db(), 41, 1, 7, true, {}, 2).linhas.size(), 3);

    // None chosen, or one that does not exist: the quote's own company.
    for (int empresa : {0, 99}) {
        // Zero stands for no choice and 99 is a company that does not exist. Both fall back to the
        // quote's own company, without an error.
        proposta.ImprimirOrcamentoComLogo(orcamento, empresa);
        const QString propria = texto();
        EXPECT_TRUE(propria.contains(u"LOJA CENTRO MATERIAIS LTDA"_s)) << empresa << "\n" << propria.toStdString();
        EXPECT_FALSE(propria.contains(u"FILIAL NORTE"_s)) << empresa;
    }
    EsquecerConfiguracaoDeConexao();
}

// The representative's quote reads the boxes and pallets of each line from its
// item's package and pallet sizes, rounded up in exact arithmetic.
TEST_P(OrcamentoETrocaTest, RepresentativeQuoteCountsBoxesAndPalletsByTheItemSizes)
{
    // Expected counts are quantity divided by size, rounded up: 2 / 3 gives 1 box, 2 / 1.5 gives 2
    // pallets, and 20.0001 / 10 gives 3 of each. Without a usable package size the size counts as
    // one, so 2.5 becomes 3 boxes; without a pallet size a quote has 0 pallets.
    const struct
    {
        const char *regra;
        // Numbers are given as text, so no binary rounding can blur a case such as 20.0001. An
        // empty QVariant is stored as NULL, which is tested apart from zero.
        QVariant qtde, embalagem, pallet;
        qint64 caixas, pallets;
    } casos[] = {
        {"two in packages of three, pallets of 1,5", u"2"_s, u"3"_s, u"1.5"_s, 1, 2},
        {"no sizes: the quantity is the boxes", u"2"_s, QVariant(), QVariant(), 2, 0},
        {"zero sizes: a broken quantity rounds up", u"2.5"_s, u"0"_s, u"0"_s, 3, 0},
        {"a ten-thousandth above whole packages is one more", u"20.0001"_s, u"10"_s, u"10"_s, 3, 3},
        {"whole packages and one whole pallet", u"6"_s, u"2"_s, u"6"_s, 3, 1},
    };
    for (const auto &c : casos) {
        db().command(u"UPDATE T_ITENS SET QTEMBITEM = ?, QTDEPALLET = ? WHERE CDITEM = 10 AND CDEMP = 1"_s,
                     {c.embalagem, c.pallet});
        db().command(u"UPDATE T_ITORC SET QTDE = ? WHERE CDORC = 41 AND CDITEM = 10"_s, {c.qtde});
        const DadosDoOrcamentoDeRepresentante d = LerOrcamentoDeRepresentante(db(), 41, 1);
        // The raw material is never a line; the kit (no sizes, one unit) is one box.
        ASSERT_EQ(d.linhas.size(), 2) << c.regra;
        EXPECT_EQ(d.linhas.at(0).item.i("CDITEM"), 20) << c.regra;
        EXPECT_EQ(d.linhas.at(1).caixas, c.caixas) << c.regra;
        EXPECT_EQ(d.linhas.at(1).pallets, c.pallets) << c.regra;
        // The quote's total adds the kit's single box to the hammer's. The kit has no pallet size
        // and adds nothing to the pallets.
        EXPECT_EQ(d.caixas, c.caixas + 1) << c.regra;
        EXPECT_EQ(d.pallets, c.pallets) << c.regra;
    }
    // The short form drops decimals that are zero and keeps the others, with a comma: 12.5 gives
    // "12,5", 12 gives "12".
    EXPECT_EQ(NumeroCurto(*Currency::parseInvariant(u"12.5")), u"12,5"_s);
    EXPECT_EQ(NumeroCurto(*Currency::parseInvariant(u"12")), u"12"_s);
    EXPECT_EQ(NumeroCurto(Currency()), u"0"_s);
}

// Due dates from the quote's date or its delivery date, each instalment its
// share of the total; the supplier of the first line (raw materials skipped),
// the carrier, the consignee of company 1 and the works site.
TEST_P(OrcamentoETrocaTest, RepresentativeQuoteReadsDueDatesAndItsPartners)
{
    Session &s = db();
    // Factories, carriers and consignees all live in this one table and are told apart only by
    // which field of the quote or the item refers to them.
    s.command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR, CNPJ_CPFFOR, CIDFOR) VALUES (8, 1, 'FABRICA DE PORTOES SA', "
              "'11222333000181', 'CURITIBA'), (9, 1, 'FORNECEDOR DA DOBRADICA', '', ''), "
              "(12, 1, 'TRANSPORTES RAPIDO LTDA', '', ''), (15, 1, 'ARMAZEM GERAL CONSIGNADO', '', '')"_s);
    s.command(u"UPDATE T_ITENS SET CDFOR = 8, EMPFOR = 1 WHERE CDITEM = 20 AND CDEMP = 1"_s);
    s.command(u"UPDATE T_ITENS SET CDFOR = 9, EMPFOR = 1 WHERE CDITEM IN (10, 21) AND CDEMP = 1"_s);
    // The raw material comes first in entry order: it must not name the supplier.
    s.command(u"UPDATE T_ITORC SET SEQ = 0 WHERE CDORC = 41 AND CDITEM = 21"_s);
    s.command(u"INSERT INTO T_OBRAS (CDOBRA, CDEMP, DEOBRA, CIDOBRA) VALUES (3, 1, 'EDIFICIO AURORA', 'CURITIBA')"_s);
    // The carrier's code is text with blanks around it and must still find supplier 12. The
    // works-site code is text as well, while the consignee's is a number.
    s.command(u"UPDATE T_ORC SET CDTRSP = ' 12 ', CODCONSIG = 15, CDOBRA = '3' WHERE CDORC = 41"_s);

    DadosDoOrcamentoDeRepresentante d = LerOrcamentoDeRepresentante(s, 41, 1);
    EXPECT_EQ(d.fornecedor.t("DEFOR"), u"FABRICA DE PORTOES SA"_s);
    EXPECT_EQ(d.transportadora.t("DEFOR"), u"TRANSPORTES RAPIDO LTDA"_s);
    EXPECT_EQ(d.consignataria.t("DEFOR"), u"ARMAZEM GERAL CONSIGNADO"_s);
    EXPECT_EQ(d.obra.t("DEOBRA"), u"EDIFICIO AURORA"_s);
    // 187,50 in 33,33 / 33,33 / 33,34 % from 20/03/2024.
    const struct
    {
        QDate data;
        const char *valor;
    } esperados[] = {{QDate(2024, 4, 19), "62.49"}, {QDate(2024, 5, 19), "62.49"}, {QDate(2024, 6, 18), "62.51"}};
    ASSERT_EQ(d.vencimentos.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(d.vencimentos.at(i).data, esperados[i].data) << i;
        EXPECT_EQ(d.vencimentos.at(i).valor, *Currency::parseInvariant(QString::fromLatin1(esperados[i].valor))) << i;
    }
    // Due by delivery: from 27/03/2024.
    s.command(u"UPDATE T_ORC SET VENCPORENT = 'S' WHERE CDORC = 41"_s);
    d = LerOrcamentoDeRepresentante(s, 41, 1);
    ASSERT_EQ(d.vencimentos.size(), 3);
    EXPECT_EQ(d.vencimentos.at(0).data, QDate(2024, 4, 26));
    EXPECT_EQ(d.vencimentos.at(2).data, QDate(2024, 6, 25));

    // Figures of the totals box: items 187,50 + 10,50 discount + 2,00 IPI.
    s.command(u"UPDATE T_ORC SET DESCIPI = 2, TXFIN_V = 2 WHERE CDORC = 41"_s);
    d = LerOrcamentoDeRepresentante(s, 41, 1);
    // The two derived figures use different bases. The discount is a share of the items' total,
    // 10.50 / 200 = 5.25 %, while the finance rate of 2 % applies to the quote's total, 187.50 ×
    // 0.02 = 3.75.
    EXPECT_EQ(d.totalDosItens(), *Currency::parseInvariant(u"200"));
    EXPECT_EQ(d.percentualDoDescontoComercial(), u"5,25"_s);
    EXPECT_EQ(d.valorDaTaxaFinanceira(), u"3,75"_s);

    // Blank codes name nobody; a works-site code that is not a number stops the printout.
    s.command(u"UPDATE T_ORC SET CDTRSP = '  ', CODCONSIG = 0, CDOBRA = NULL WHERE CDORC = 41"_s);
    // Each kind of empty code is covered: blanks for the carrier, zero for the consignee, NULL for
    // the works site. All of them give a record that does not exist, and none is an error.
    d = LerOrcamentoDeRepresentante(s, 41, 1);
    EXPECT_FALSE(d.transportadora.existe());
    EXPECT_FALSE(d.consignataria.existe());
    EXPECT_FALSE(d.obra.existe());
    s.command(u"UPDATE T_ORC SET CDOBRA = '3A' WHERE CDORC = 41"_s);
    EXPECT_THROW(LerOrcamentoDeRepresentante(s, 41, 1), Error);
    EXPECT_THROW(LerOrcamentoDeRepresentante(s, 41, 2), Error);

    // A quote of raw materials only: no lines, no boxes, no supplier; totals zero.
    s.command(u"UPDATE T_ORC SET CDOBRA = NULL, TOTAL = 0, DESCONTO = 0, DESCIPI = 0, TXFIN_V = 0 WHERE CDORC = 41"_s);
    // Turns every line into raw material instead of deleting the lines, so the rows are still read
    // but none may count as a line, give a box or name the supplier.
    s.command(u"UPDATE T_ITORC SET MP = 'S' WHERE CDORC = 41"_s);
    d = LerOrcamentoDeRepresentante(s, 41, 1);
    EXPECT_TRUE(d.linhas.isEmpty());
    EXPECT_EQ(d.caixas, 0);
    EXPECT_EQ(d.pallets, 0);
    EXPECT_FALSE(d.fornecedor.existe());
    // The items' total is zero here, so the percentage has to avoid dividing by it. It prints as a
    // short "0", whereas the amount below keeps its two decimals.
    EXPECT_EQ(d.percentualDoDescontoComercial(), u"0"_s);
    EXPECT_EQ(d.valorDaTaxaFinanceira(), u"0,00"_s);
}

// The consignee of a quote: a reprint looks among the suppliers of company
// 1, the screen that has just recorded the quote takes the code it names.
TEST_P(OrcamentoETrocaTest, RepresentativeQuoteFindsItsConsigneeAsItsPrinterDoes)
{
    Session &s = db();
    // Supplier 15 exists only in company 2, while the quote belongs to company 1. The two ways of
    // reading the quote must therefore disagree about the consignee.
    s.command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR) VALUES (15, 2, 'ARMAZEM DA FILIAL')"_s);
    s.command(u"UPDATE T_ORC SET CODCONSIG = 15 WHERE CDORC = 41"_s);
    EXPECT_FALSE(LerOrcamentoDeRepresentante(s, 41, 1).consignataria.existe()) << "a reprint: company 1 only";
    // Passing even an empty TelaDoOrcamento marks the call as coming from the screen. The result
    // keeps that object, which the last check confirms.
    const DadosDoOrcamentoDeRepresentante d = LerOrcamentoDeRepresentante(s, 41, 1, TelaDoOrcamento{});
    EXPECT_EQ(d.consignataria.t("DEFOR"), u"ARMAZEM DA FILIAL"_s);
    ASSERT_TRUE(d.tela.has_value());
}

// The data module's quote printout for a representative company: an A4 PDF in
// the Vendrix home with the quote's blocks, opened in the desktop's viewer.
TEST_P(OrcamentoETrocaTest, RepresentativeQuoteIsAnA4PdfOpenedInTheViewer)
{
    ScopedHome home;
    ContextoDeTeste contexto{m_relogio};
    ConectarComoCaixa(contexto, info());
    Session &s = db();
    s.command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR, CNPJ_CPFFOR) VALUES (8, 1, 'FABRICA DE PORTOES SA', "
              "'11222333000181')"_s);
    s.command(u"UPDATE T_ITENS SET CDFOR = 8, EMPFOR = 1 WHERE CDITEM = 20 AND CDEMP = 1"_s);
    s.command(u"UPDATE T_ORC SET DESCIPI = 2, PESOBR = 12.5 WHERE CDORC = 41"_s);
    DialogSink caixas;
    TT_ORC orcamento;
    orcamento.SetCDORC(41);
    orcamento.SetCDEMP(1);
    sales::TF_RelOrcamento relatorio(contexto);
    relatorio.ImprimirOrcamento(orcamento);
    EXPECT_EQ(caixas.opened(), QStringList{VendrixHome::file(u"Relatorio.pdf"_s)});
    EXPECT_TRUE(programOutput(u"pdfinfo"_s, {relatorio.arquivo()}).contains(u"(A4)"_s));
    QString texto = programOutput(u"pdftotext"_s, {u"-layout"_s, relatorio.arquivo(), u"-"_s});
    // Several texts are derived: 62,51 is the last instalment, 200,00 is 187.50 + 10.50 discount +
    // 2.00 IPI, and the IPI note appears because DESCIPI is above zero. The weight shows as a
    // short 12,5 on a quote.
    for (const QString &esperado :
         {u"ORÇAMENTO Nº"_s, u"000041"_s, u"5 dias úteis"_s, u"8 - FABRICA DE PORTOES SA"_s, u"11.222.333/0001-81"_s,
          u"000055 JOSE DA SILVA"_s, u"KIT PORTAO"_s, u"MARTELO UNHA 27MM"_s, u"19/04/2024"_s, u"18/06/2024"_s,
          u"62,51"_s, u"12,5"_s, u"ARTIGO 71 RIPI/2002 DECR. 4544/2002"_s, u"Obs.: VALIDO PARA RETIRADA"_s,
          u"200,00"_s, u"187,50"_s, u"Cliente / Comprador"_s})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
    // What must stay out: the hinge, being raw material; the cash-sale text, because payment form
    // 7 has instalments; and the ICMS note, because the quote has no ICMS percentage.
    for (const QString &ausente : {u"DOBRADICA"_s, u"Venda a vista"_s, u"ARTIGO 04 ANEXO 1"_s})
        EXPECT_FALSE(texto.contains(ausente)) << ausente.toStdString();

    // Cash sale: no instalment rows. Twelve instalments: the first ten.
    s.command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG) VALUES (8, 'A VISTA'), (9, '12 VEZES')"_s);
    // Instalment k falls due k days after the quote's date with 8 % each. Consecutive days make
    // the limit of ten easy to see: the tenth date must be printed, the eleventh and twelfth must
    // not.
    for (int k = 1; k <= 12; ++k)
        s.command(u"INSERT INTO T_FPGTO2 (CDFPGTO, DIASVENCTO, PERCPARC, SEQPARC) VALUES (9, ?, 8, ?)"_s, {k, k});
    // Payment form 8 has a name but no instalment rows, and that is what makes the quote a cash
    // sale.
    s.command(u"UPDATE T_ORC SET FPG = 8 WHERE CDORC = 41"_s);
    relatorio.ImprimirOrcamento(orcamento);
    texto = programOutput(u"pdftotext"_s, {u"-layout"_s, relatorio.arquivo(), u"-"_s});
    EXPECT_TRUE(texto.contains(u"Venda a vista"_s)) << texto.toStdString();
    s.command(u"UPDATE T_ORC SET FPG = 9 WHERE CDORC = 41"_s);
    relatorio.ImprimirOrcamento(orcamento);
    texto = programOutput(u"pdftotext"_s, {u"-layout"_s, relatorio.arquivo(), u"-"_s});
    EXPECT_TRUE(texto.contains(u"21/03/2024"_s) && texto.contains(u"30/03/2024"_s)) << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"31/03/2024"_s) || texto.contains(u"01/04/2024"_s)) << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"Venda a vista"_s));

    // An unknown quote leaves the last file and opens nothing more.
    orcamento.SetCDORC(4242);
    EXPECT_THROW(relatorio.ImprimirOrcamento(orcamento), Error);
    // Three openings for the three successful printings above; the failed one adds none.
    EXPECT_EQ(caixas.opened().size(), 3);
    EsquecerConfiguracaoDeConexao();
}

// The consultation's reprint of a representative company's order: an item
// without a pallet size counts its quantity as pallets (one unit a pallet),
// the weight shows two decimals and each tax note follows the order's own
// percentage, whatever the discount value beside it.
TEST_P(OrcamentoETrocaTest, RepresentativeOrderCountsPalletsWeightAndTaxNotesAsAnOrder)
{
    Session &s = db();
    // These sizes cover the rules for an order. Hammer, no sizes: 2.5 gives 3 boxes and 3 pallets.
    // Kit, packages of 3 and pallet size 0: 4 gives 2 boxes and 4 pallets. Item 30, sizes 4 and
    // 10: 25 gives 7 boxes and 3 pallets. On a quote the first two would have no pallets.
    s.command(u"UPDATE T_ITENS SET QTEMBITEM = NULL, QTDEPALLET = NULL WHERE CDITEM = 10 AND CDEMP = 1"_s);
    s.command(u"UPDATE T_ITENS SET QTEMBITEM = 3, QTDEPALLET = 0 WHERE CDITEM = 20 AND CDEMP = 1"_s);
    s.command(u"UPDATE T_ITENS SET QTEMBITEM = 4, QTDEPALLET = 10 WHERE CDITEM = 30 AND CDEMP = 1"_s);
    s.command(u"UPDATE T_CLI SET CNPJ_CPFCLI = '123.456.789-09' WHERE CDCLI = 55"_s);
    // The instalments split TOTVEN_V: 277 × 33.33 % = 92.32 and 277 × 33.34 % = 92.35. Percentages
    // and amounts of the taxes are set against each other on purpose of contrast: IPI has 3.00 at
    // 0 %, PIS 0.00 at 1.65 %.
    s.command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, CDVEN_V, CDFPG_V, CDTPG_V, EMISVEN_V, "
              "STATUS_V, OBSVEN_V, TOTPRO_V, TOTVEN_V, PESOVOL_V, PDESCIPI_V, DESCIPI_V, PDESCICMS_V, DESCICMS_V, "
              "PDESCPIS_V, DESCPIS_V, PDESCCOFINS_V, DESCCOFINS_V) VALUES (950, 1, 55, 1, 3, 7, 1, "
              "'2024-03-22 10:00:00', 'A', 'ENTREGAR NA OBRA', 300, 277, 12.5, 0, 3, 7, 10, 1.65, 0, 0, 0)"_s);
    // Covers the three states of a line: 'S' and NULL are both printed as lines of the order, and
    // 'E' is left out. The returned hinge would change the counts and show its name if it slipped
    // in.
    s.command(u"INSERT INTO T_ITSVEN (REGISTRO, NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, DEITEM_IV, QTDESOL_IV, "
              "PRECPRA_IV, UNDITEM_IV, ST) VALUES "
              "(9501, 950, 1, 1, 10, 1, 'MARTELO UNHA 27MM', 2.5, 40, 'UN', 'S'), "
              "(9502, 950, 1, 1, 20, 1, 'KIT PORTAO', 4, 30, 'KT', NULL), "
              "(9503, 950, 1, 1, 30, 1, 'CIMENTO CP II 50KG', 25, 2, 'SC', 'S'), "
              "(9504, 950, 1, 1, 21, 1, 'DOBRADICA DEVOLVIDA', 9, 1, 'UN', 'E')"_s);
    const DadosDoOrcamentoDeRepresentante d = LerPedidoDeRepresentante(s, 950, 1, false);
    ASSERT_EQ(d.linhas.size(), 3);
    const struct
    {
        qint64 caixas, pallets;
    } porLinha[] = {{3, 3}, {2, 4}, {7, 3}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(d.linhas.at(i).caixas, porLinha[i].caixas) << i;
        EXPECT_EQ(d.linhas.at(i).pallets, porLinha[i].pallets) << i;
    }
    EXPECT_EQ(d.caixas, 12);
    EXPECT_EQ(d.pallets, 10);

    ScopedHome home;
    const QString texto = programOutput(u"pdftotext"_s, {u"-layout"_s, GravarOrcamentoDeRepresentante(d), u"-"_s});
    // Finds a label, then white space, then exactly this value. The white space or end required
    // after it keeps "12" from matching the start of "12,50". Both parts are escaped, because
    // labels and values contain characters with a meaning in patterns.
    const auto rotulo = [&texto](const QString &nome, const QString &valor) {
        return QRegularExpression(QRegularExpression::escape(nome) + u"\\s+"_s + QRegularExpression::escape(valor)
                                  + u"(\\s|$)"_s)
            .match(texto)
            .hasMatch();
    };
    EXPECT_TRUE(rotulo(u"PRÉ-VENDA Nº"_s, u"000950"_s)) << texto.toStdString();
    EXPECT_TRUE(rotulo(u"Peso Total do Pedido:"_s, u"12,50"_s)) << texto.toStdString();
    EXPECT_TRUE(rotulo(u"Qtde de Caixa ou Itens:"_s, u"12"_s)) << texto.toStdString();
    EXPECT_TRUE(rotulo(u"Quantidade de Pallet:"_s, u"10"_s)) << texto.toStdString();
    // The quantities of the three printed lines: 2.5 + 4 + 25 = 31.5.
    EXPECT_TRUE(rotulo(u"Itens:"_s, u"31,50"_s)) << texto.toStdString();
    EXPECT_TRUE(rotulo(u"CNPJ/CPF:"_s, u"123.456.789-09"_s)) << texto.toStdString();
    // Sum of the four percentages, 0 + 7 + 1.65 + 0 = 8.65. The 13,00 checked next is the sum of
    // the amounts, 3 + 10.
    EXPECT_TRUE(rotulo(u"Descontos Impostos:"_s, u"8,65 %"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"13,00"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"Obs.: ENTREGAR NA OBRA"_s)) << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"DOBRADICA"_s)) << texto.toStdString();
    // 277,00 in 33,33 / 33,33 / 33,34 % from the issue date, 22/03/2024.
    for (const QString &vencimento : {u"21/04/2024"_s, u"21/05/2024"_s, u"20/06/2024"_s, u"92,32"_s, u"92,35"_s})
        EXPECT_TRUE(texto.contains(vencimento)) << vencimento.toStdString() << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"Venda a vista"_s)) << texto.toStdString();
    // ICMS 7 % and PIS 1,65 % carry their notes; IPI at 0 % does not,
    // though 3,00 of it was discounted, nor COFINS at 0 %.
    EXPECT_TRUE(texto.contains(u"ARTIGO 04 ANEXO 1 DO RICMS/00 DECR. 45490/00"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"Desc. PIS:"_s)) << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"ARTIGO 71 RIPI/2002"_s)) << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"Desc COFINS:"_s)) << texto.toStdString();
}

// The tax notes of a reprinted quote: IPI and PIS by their amounts, ICMS
// and COFINS by their percentages, each with its legal note; the taxes box
// sums the four percentages and the four amounts.
TEST_P(OrcamentoETrocaTest, RepresentativeQuoteShowsEachTaxNoteByItsOwnColumn)
{
    ScopedHome home;
    ContextoDeTeste contexto{m_relogio};
    ConectarComoCaixa(contexto, info());
    DialogSink caixas;
    TT_ORC orcamento;
    orcamento.SetCDORC(41);
    orcamento.SetCDEMP(1);
    sales::TF_RelOrcamento relatorio(contexto);
    // Each case gives a value to the column that must be ignored, such as 5 % of IPI without an
    // amount or 3.00 of ICMS without a percentage. A note decided by the wrong column therefore
    // appears or goes missing.
    const struct
    {
        const char *regra;
        const char *descipi, *pdescipi, *descicms, *pdescicms, *descpis, *pdescpis, *desccofins, *pdesccofins;
        QStringList com, sem;
        // The box adds everything, whether or not a note is printed. First case: 5 + 0.75 = 5.75 %
        // and 3 + 1.25 = 4.25. Second case: 7 + 1.65 = 8.65 % and 2 + 7.6 = 9.60.
        QString percentuais, valores;
    } casos[] = {
        {"PIS by its amount, COFINS by its percentage", "0", "5", "3", "0", "1.25", "0", "0", "0.75",
         {u"Desc. PIS:"_s, u"Desc COFINS:"_s, u"PORTARIA 162 DE 06/06/05; REF. LEI 10996 DE 15/12/04."_s},
         {u"Desc. IPI:"_s, u"ARTIGO 71 RIPI/2002"_s, u"Desc. ICMS:"_s, u"ARTIGO 04 ANEXO 1"_s}, u"5,75 %"_s, u"4,25"_s},
        {"IPI by its amount, ICMS by its percentage", "2", "0", "0", "7", "0", "1.65", "7.6", "0",
         {u"Desc. IPI:"_s, u"ARTIGO 71 RIPI/2002 DECR. 4544/2002"_s, u"Desc. ICMS:"_s,
          u"ARTIGO 04 ANEXO 1 DO RICMS/00 DECR. 45490/00"_s},
         {u"Desc. PIS:"_s, u"Desc COFINS:"_s, u"PORTARIA 162"_s}, u"8,65 %"_s, u"9,60"_s},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        // Sets all eight columns each time, so nothing of the previous case remains in the quote.
        db().command(u"UPDATE T_ORC SET DESCIPI = ?, PDESCIPI = ?, DESCICMS = ?, PDESCICMS = ?, DESCPIS = ?, PDESCPIS = ?, "
                     "DESCCOFINS = ?, PDESCCOFINS = ? WHERE CDORC = 41"_s,
                     {QString::fromLatin1(c.descipi), QString::fromLatin1(c.pdescipi), QString::fromLatin1(c.descicms),
                      QString::fromLatin1(c.pdescicms), QString::fromLatin1(c.descpis), QString::fromLatin1(c.pdescpis),
                      QString::fromLatin1(c.desccofins), QString::fromLatin1(c.pdesccofins)});
        relatorio.ImprimirOrcamento(orcamento);
        const QString texto = programOutput(u"pdftotext"_s, {u"-layout"_s, relatorio.arquivo(), u"-"_s});
        for (const QString &t : c.com)
            EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
        for (const QString &t : c.sem)
            EXPECT_FALSE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
        // Picks the row of the taxes box and reduces its runs of blanks to one each. The check can
        // then require the percentage and the amount side by side at the end of the row.
        QString impostos;
        for (const QString &linha : texto.split(u'\n'))
            if (linha.contains(u"Descontos Impostos:"_s))
                impostos = linha.simplified();
        EXPECT_TRUE(impostos.endsWith(u"Descontos Impostos: "_s + c.percentuais + u' ' + c.valores))
            << impostos.toStdString();
    }
    EsquecerConfiguracaoDeConexao();
}

// A plain TEST without the fixture: the function works on text alone and needs no database.
TEST(MascaraDaProposta, FillsFromTheLeftAndStopsWithTheValue)
{
    // Each '*' takes one character of the value and other mask characters are copied. With
    // "*********-*" the 14 digits fill nine places, the hyphen and one more, and the last four are
    // dropped. With only "12345" the output ends before the hyphen is reached.
    const struct
    {
        const char *regra, *valor, *mascara, *esperado;
    } casos[] = {
        {"longer registration cut to the mask", "12345678901234", "*********-*", "123456789-0"},
        {"five characters without the hyphen", "12345", "*********-*", "12345"},
        {"postal code", "80020100", "*****-***", "80020-100"},
        {"trimmed first", "  80020100 ", "*****-***", "80020-100"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(AplicarMascaraDaProposta(QString::fromLatin1(c.valor), QString::fromLatin1(c.mascara)),
                  QString::fromLatin1(c.esperado))
            << c.regra;
}

// Bodies written with TEST_P run only once their suite is instantiated, which happens here for the
// whole fixture. The mask test above is independent of it.
VX_DB_TEST_SUITE(OrcamentoETrocaTest);

} // namespace
} // namespace vx::test
