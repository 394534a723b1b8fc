// Quotes on the text printers and as the free-form proposal PDF, and the
// exchange voucher, against golden files and the PDF tools.

#include "tests/orders/printouts/PedidoDeTeste.h"

#include "core/db/Session.h"
#include "core/util/Error.h"
#include "core/db/ConnectionFile.h"
#include "core/entities/TT_ORC.h"
#include "core/util/VendrixHome.h"
#include "sales/forms/TF_RelPropostaLivre.h"
#include "sales/orders/printouts/ImpressaoDoOrcamento.h"
#include "sales/orders/printouts/PropostaLivre.h"
#include "sales/orders/printouts/SegundaViaTroca.h"
#include "sales/orders/printouts/TextoDasImpressoes.h"
#include "tests/dm/DmFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QProcess>

using namespace Qt::StringLiterals;
using namespace vx::sales::impressos;

namespace vx::test {
namespace {

// Runs an external tool and returns its standard output as UTF-8. A tool that can't start or takes
// over 30 seconds is recorded as a failure, and the caller goes on with whatever was read,
// possibly nothing.
QString saidaDe(const QString &programa, const QStringList &args)
{
    QProcess p;
    p.start(programa, args);
    EXPECT_TRUE(p.waitForFinished(30000)) << programa.toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Quote 41 of company 1 for customer 55: the kit with its raw materials,
// a hammer with a long description, an observation and a long observation;
// two vehicles. Exchange 900: a returned saw with a 50-character product
// name, a taken hammer with a 10 % discount.
class OrcamentoETrocaTest : public PedidoDeTeste
{
protected:
    void SetUp() override
    {
        PedidoDeTeste::SetUp();
        // Stops here too when the base SetUp skipped or failed, since its return alone would not
        // prevent the inserts below.
        if (IsSkipped() || HasFatalFailure())
            return;
        Session &s = db();
        // Registration and postal code are stored as bare digits; the hyphens seen in the proposal
        // come from its masks.
        s.command(u"UPDATE T_EMP SET IEEMP = '9012345678123', CEPEMP = '80020100', EMAILEMP = 'vendas@lojacentro.com.br', "
                  "LOCALLOGO = '', LOGOEXPANDIDASN = 'N' WHERE CDEMP = 1"_s);
        s.command(u"UPDATE T_VENDE SET SETORVEN = 'VENDAS', EMAIL = 'ana@lojacentro.com.br' WHERE CDVEN = 3"_s);
        // The total agrees with the lines: 198 less the discount of 10,50 is 187,50.
        s.command(u"INSERT INTO T_ORC (CDORC, CDEMP, CDCLI, EMPCLI, NOMCLI, DATA, CDVEN, ENTREGA, TPG, FPG, OBS, "
                  "OBSLONGORC, DESCONTO, TOTAL) VALUES (41, 1, 55, 1, 'JOSE DA SILVA', '2024-03-20', 3, '2024-03-27', "
                  "1, 7, 'VALIDO PARA RETIRADA', 'Instalacao nao inclusa. Frete por conta do cliente quando fora da "
                  "cidade.', 10.5, 187.5)"_s);
        // MP 'S' marks the second line as raw material. The sale lines make 1 × 120 + 2 × 39 =
        // 198; the raw material's 3 × 15 = 45 is not part of it.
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
        // These product names are longer than the ones on the exchange's own lines, so the voucher
        // shows which of the two it prints.
        s.command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, MRCITEM, OBSITEM, COD_DO_FAB) VALUES "
                  "(70, 1, 'SERRA CIRCULAR 7 1/4 POLEGADAS 1400W COM DISCO 24D', 'UN', 'BOSCH', 'SEM DISCO', 'GKS-150'), "
                  "(71, 1, 'TRENA A LASER 40 METROS COM NIVEL E BOLSA DE TRANSPORTE', 'UN', 'BOSCH', '', '')"_s);
        s.command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, CDVEN_V, CDFPG_V, CDTPG_V, TROCREQ, "
                  "EMISVEN_V, STATUS_V) VALUES (900, 1, 55, 1, 3, 7, 1, 'S', '2024-03-22 15:45:00', 'A')"_s);
        // ST tells the direction: 'E' is the returned saw, 'S' the two tape measures taken with 10
        // % off.
        s.command(u"INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, DEITEM_IV, QTDESOL_IV, "
                  "PRECPRA_IV, UNDITEM_IV, PERDES_IV, ST) VALUES "
                  "(900, 1, 1, 70, 1, 'SERRA', 1, 459.9, 'UN', 0, 'E'), "
                  "(900, 1, 1, 71, 1, 'TRENA', 2, 50, 'UN', 10, 'S')"_s);
    }
};

TEST_P(OrcamentoETrocaTest, QuotesAndTheExchangeVoucherMatchTheirGoldenFiles)
{
    // One reading serves both widths, so a difference between the two printouts can only come from
    // their layout.
    const OrcamentoGravado o = LerOrcamento(db(), 41);
    CompararComOuro(u"orcamento40"_s, bytesDasLinhas(LinhasDoOrcamento40(o, ambiente(Modo40))));
    CompararComOuro(u"orcamento80"_s, bytesDasLinhas(LinhasDoOrcamento80(o, ambiente(Modo80))));
    // The voucher reads its own rows, by order number and company.
    CompararComOuro(u"troca"_s, bytesDasLinhas(LinhasDaTroca(db(), ambiente(Modo80), 900, 1)));
}

TEST_P(OrcamentoETrocaTest, QuotePrintsItsOwnCompanyAndTheCorrectedBanner)
{
    QStringList titulos;
    QList<QStringList> textos;
    Destinos d;
    // Stands in for the print dialog: it keeps the title and lines it is handed, and nothing is
    // printed.
    d.dialogo = [&](const QStringList &l, const QString &t) {
        titulos << t;
        textos << l;
        return false;
    };
    // Company 2 passed: the quote's own company (1) is printed all the same.
    impOrc40Cols(db(), ambiente(Modo40), 41, 2, d);
    // Fatal on purpose: first() below needs a list that isn't empty.
    ASSERT_EQ(textos.size(), 1);
    EXPECT_EQ(titulos.first(), u"Orçamento Nº 41"_s);
    const QString texto = textos.first().join(u'\n');
    EXPECT_TRUE(texto.contains(u"LOJA CENTRO"_s));
    // Company 2 was the one passed, so its name would show if the argument won over the quote's
    // own company.
    EXPECT_FALSE(texto.contains(u"FILIAL NORTE"_s));
    EXPECT_TRUE(texto.contains(u".:: Sistema Vendrix ::."_s));
    EXPECT_FALSE(texto.contains(u"Sistem Vendrix"_s));
    // A number with no recorded quote throws; it doesn't print an empty form.
    EXPECT_THROW(impOrc80Cols(db(), ambiente(Modo80), 4242, 1, d), Error);
}

TEST_P(OrcamentoETrocaTest, ExchangeTotalsCountTheDiscountOnce)
{
    const QStringList l = LinhasDaTroca(db(), ambiente(Modo80), 900, 1);
    const QString texto = l.join(u'\n');
    // Returned: 459,90 without discount. Taken: 2 × 50,00 = 100,00 less 10,00.
    EXPECT_TRUE(l.contains(u"ENTRADA:        459,90        0,00        459,90"_s)) << texto.toStdString();
    // 10 % of 100,00 leaves 90,00. A discount counted twice would leave 80,00.
    EXPECT_TRUE(l.contains(u"SAIDA  :        100,00       10,00         90,00"_s)) << texto.toStdString();
    // Taken less returned: 90,00 - 459,90 = -369,90, negative because the returned goods were
    // worth more.
    EXPECT_TRUE(texto.contains(u"DIFERENCA"_s + QString(32, u' ') + u"-369,90"_s)) << texto.toStdString();
    // The returned product's name is cut to 45, the taken one's is whole.
    EXPECT_TRUE(texto.contains(u"SERRA CIRCULAR 7 1/4 POLEGADAS 1400W COM DISC "_s));
    EXPECT_TRUE(texto.contains(u"TRENA A LASER 40 METROS COM NIVEL E BOLSA DE TRANSPORTE"_s));
    // The product's note and its manufacturer's code share one indented line.
    EXPECT_TRUE(texto.contains(QString(27, u' ') + u"SEM DISCO - GKS-150"_s));
    QStringList titulos;
    Destinos d;
    d.dialogo = [&](const QStringList &, const QString &t) {
        titulos << t;
        return true;
    };
    // Number and company arrive as text here. "9x" below is refused as a whole and not read as 9.
    SegundaViaTroca(db(), ambiente(Modo80), u"900"_s, u"1"_s, d);
    EXPECT_EQ(titulos, QStringList{u"Ré-impressão Troca Nº 900"_s});
    EXPECT_THROW(SegundaViaTroca(db(), ambiente(Modo80), u"9x"_s, u"1"_s, d), Error);
}

TEST_P(OrcamentoETrocaTest, ProposalIsALetterPdfWithItsLinesTotalsAndVehiclesOnce)
{
    // The PDF has one file name for every quote, so a home of the test's own keeps it apart from
    // other files.
    ScopedHome home;
    // Seven days of validity, raw materials included, and a given issue time, so the text doesn't
    // depend on when the test runs.
    const DadosDaProposta d = LerProposta(db(), 41, 1, 7, true, QDateTime(QDate(2024, 3, 25), QTime(10, 30)));
    // VERPRCMP is not "S": the raw material is listed at 0,00 and never counts.
    EXPECT_EQ(SubtotalDaProposta(d), *Currency::parseInvariant(u"198"));
    const QString pdf = GravarProposta(d);
    EXPECT_EQ(pdf, VendrixHome::file(u"Relatorio.pdf"_s));
    // 612 x 792 points at 72 to the inch is 8.5 x 11 inches.
    const QString info = saidaDe(u"pdfinfo"_s, {pdf});
    EXPECT_TRUE(info.contains(u"612 x 792 pts (letter)"_s)) << info.toStdString();
    // "-layout" keeps the columns side by side, and the final "-" sends the text to standard
    // output, where saidaDe() reads it.
    const QString texto = saidaDe(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
    // The registration shows the mask at work: of the 13 stored digits ten fit, giving
    // 901234567-8.
    for (const QString &esperado : {u"Proposta Nr.:"_s, u"000041"_s, u"KIT PORTAO"_s, u"DOBRADICA REFORCADA"_s,
                                    u"MARTELO UNHA 27MM"_s, u"198,00"_s, u"10,50"_s, u"187,50"_s,
                                    u"Proposta válida por 7 dias."_s, u"CARGO 816"_s, u"JOINVILLE"_s,
                                    u"LOJA CENTRO"_s, u"CNPJ: 12.345.678/0001-95 I.E: 901234567-8"_s,
                                    u"CEP:80020-100"_s, u"Aceite do Cliente"_s})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
    // Two vehicles share one heading, and neither is repeated.
    EXPECT_EQ(texto.count(u"REFERENTE A:"_s), 1);
    EXPECT_EQ(texto.count(u"CARGO 816"_s), 1);

    // Without raw materials on quotes, the raw-material line is left out.
    db().command(u"UPDATE T_EMP SET IMPMPNOPV = 'N' WHERE CDEMP = 1"_s);
    const DadosDaProposta sem = LerProposta(db(), 41, 1, 7, false, QDateTime(QDate(2024, 3, 25), QTime(10, 30)));
    EXPECT_EQ(sem.linhas.size(), 2);
    // Unchanged by leaving the line out, since the raw material had not been counted before
    // either.
    EXPECT_EQ(SubtotalDaProposta(sem), *Currency::parseInvariant(u"198"));
}

// The proposal form the data module opens for a recorded quote: the PDF in
// the Vendrix home, handed to the desktop's viewer.
TEST_P(OrcamentoETrocaTest, ProposalFormWritesThePdfAndOpensIt)
{
    ScopedHome home;
    ContextoDeTeste contexto{m_relogio};
    ConectarComoCaixa(contexto, info());
    contexto.empresa.SetIMPMPNOPV(u"S"_s);
    // Ten days here against seven in the test above, so the printed validity has to come from the
    // settings.
    contexto.config.SetDIASVALORC(10);
    DialogSink caixas;
    // Carries just the quote's number and company; the form reads the rest from the database.
    TT_ORC orcamento;
    orcamento.SetCDORC(41);
    orcamento.SetCDEMP(1);
    sales::TF_RelPropostaLivre proposta(contexto);
    proposta.ImprimirOrcamento(orcamento);
    // The sink records the file handed to the viewer, so no program is started.
    EXPECT_EQ(caixas.opened(), QStringList{VendrixHome::file(u"Relatorio.pdf"_s)});
    const QString texto = saidaDe(u"pdftotext"_s, {u"-layout"_s, proposta.arquivo(), u"-"_s});
    EXPECT_TRUE(texto.contains(u"Proposta válida por 10 dias."_s)) << texto.toStdString();
    // The issue time is the clock's; the quote itself was dated 20 March.
    EXPECT_TRUE(texto.contains(u"Emissão: 25/03/2024 10:30:00"_s)) << texto.toStdString();
    orcamento.SetCDORC(4242);
    EXPECT_THROW(proposta.ImprimirOrcamento(orcamento), Error);
    // Still one: the failed quote threw before anything was opened.
    EXPECT_EQ(caixas.opened().size(), 1);
    EsquecerConfiguracaoDeConexao();
}

// A plain TEST, since the mask works on text alone and needs no database.
TEST(MascaraDaProposta, FillsFromTheLeftAndStopsWithTheValue)
{
    // Each * takes the next character and other mask characters are copied, until the value runs
    // out. "12345" ends before the hyphen, so none is added, while a longer value loses what the
    // mask has no room for.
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

// Covers the database tests of this fixture; the mask test stands outside it.
VX_DB_TEST_SUITE(OrcamentoETrocaTest);

} // namespace
} // namespace vx::test
