// The service-invoice consultation (filters, totals, the printed list read
// back with pdftotext) and the output invoices book typed on its screen,
// on SQLite and PostgreSQL.
#include "core/db/ConnectionFile.h"
#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/procedures/SqlSupport.h"
#include "core/report/Report.h"
#include "core/report/Renderer.h"
#include "core/report/widgets/ReportPreview.h"
#include "core/util/Clock.h"
#include "fiscal/nfse/forms/TF_ConsNFSv.h"
#include "fiscal/nfe/forms/Tf_livroSaida.h"
#include "fiscal/nfse/forms/ConsultaDeNotasDeServico.h"
#include "fiscal/nfe/posemissao/LivroDeSaida.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/support/BancoAtualizadoTest.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DbFixture.h"
#include "tests/support/DialogSink.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/TestEnv.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <utility>

using namespace vx;
using namespace vx::nfe;
using namespace Qt::StringLiterals;

namespace {

// Types the text over the box's own and presses Enter, as the user does.
void digitar(QLineEdit *e, const QString &t)
{
    // The box needs the focus so that leaving it later counts as leaving. Selecting everything
    // first makes the typed text replace the old one instead of being inserted into it. In the
    // date boxes the digits alone are typed: 31022026 is later reported as 31/02/2026.
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, t);
    QTest::keyClick(e, Qt::Key_Return);
}

// The 18 columns of a saved line of the output invoices book, "|" between
// them: dates with their time, values with two decimals; empty when the
// line is not there.
QString linhaGravada(Session &db, int autocod)
{
    QSqlQuery q = db.exec(u"SELECT CDEMP, NFINI, NFFIN, SERIE, TPDOC, CFOP, DTEMI, DTSAI, VCONT, BCALC, ALIQ, ICMS, "
                          "BCSUBS, ICMSUBS, ISENTAS, OUTROS, REF, ESTNF FROM T_LVSAI WHERE AUTOCOD = ?"_s,
                          {autocod});
    if (!q.next())
        return {};
    QStringList lida;
    // The numbers below are positions in the SELECT: 6, 7 and 16 are DTEMI, DTSAI and REF, and 8
    // to 15 run from VCONT to OUTROS. A column added or moved there shifts them, and the count of
    // 18 with them. Text is trimmed so that padding from the database makes no difference.
    for (int c = 0; c < 18; ++c) {
        if (c == 6 || c == 7 || c == 16)
            lida << procedures::sql::dateTime(q.value(c)).toString(u"dd/MM/yyyy hh:mm"_s);
        else if (c >= 8 && c <= 15)
            lida << Currency::fromVariant(q.value(c)).toString(2);
        else
            lida << q.value(c).toString().trimmed();
    }
    return lida.join(u'|');
}

// Clock that stands still at 11/03/2026 16:40. The dates the consultation opens with and the
// competence the book proposes, February 2026, follow from it, so the expected texts hold on
// whatever day the tests run.
class RelogioFixo final : public Clock
{
public:
    QDateTime agora = QDateTime(QDate(2026, 3, 11), QTime(16, 40));
    QDateTime now() const override { return agora; }
};

// Fixture shared by the consultation and the book: semear() fills the tables and relogio gives the
// date of "today". The expected numbers, totals and row orders in the tests are worked out from
// these rows, so a change to the seed reaches most of them.
class PosEmissaoTest : public test::BancoAtualizadoTest
{
protected:
    void semear() override
    {
        db().command(u"INSERT INTO T_EMP (CDEMP, APELIDO) VALUES (1, 'LOJA AZUL'), (2, 'DEPOSITO')"_s);
        db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI) VALUES (5, 1, 'MARIA'), (6, 1, 'JOSE')"_s);
        // 5102 is the one CFOP added here, with a rate of 18. The book's tests count on it, and
        // also on 6108 having no row.
        db().command(u"INSERT INTO T_CFOP (CDCFOP, DECFOP, ICMSCFOP) VALUES ('5102', 'VENDA DE MERCADORIA', 18)"_s);
        // Today 11/03/2026: an invoice of the morning and one of the
        // afternoon, a cancelled one, one in another state, yesterday's
        // and another company's.
        const char *notas[][10] = {
            {"1", "1", "101", "2026-03-11 09:10:00", "5", "100.00", "10.00", "90.00", "A", "4.50"},
            {"2", "1", "102", "2026-03-11 15:30:00", "6", "200.00", "0", "200.00", "A", "10.00"},
            {"3", "1", "103", "2026-03-11 11:00:00", "5", "50.00", "0", "50.00", "C", "2.50"},
            {"4", "1", "104", "2026-03-11 12:00:00", "6", "30.00", "0", "30.00", "E", "1.50"},
            {"5", "1", "99", "2026-03-10 18:00:00", "5", "70.00", "0", "70.00", "A", "3.50"},
            {"6", "2", "7", "2026-03-11 10:00:00", "5", "40.00", "0", "40.00", "A", "2.00"},
        };
        // The last two values are bound in swapped order: a row of the table ends with status and
        // ISS, n[8] and n[9], while the INSERT names VLRISS before ST.
        for (const auto &n : notas)
            db().command(u"INSERT INTO T_NFSV (AUTOCOD, CDEMP, NUMNF, EMIS, CDCLI, VLSERV, DESCINC, VLNF, VLRISS, ST, "
                         "CDUSU, HOSTNAME, NRVEN) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'ANA', 'CAIXA1', 900)"_s,
                         {n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7], n[9], n[8]});
        // Invoice 101 carries service 300 twice; 102 service 301.
        db().command(u"INSERT INTO T_ITNFSV (CODNF, CDITEM) VALUES (1, 300), (1, 300), (2, 301)"_s);
    }
    // Runs after every test, also after those that opened no screen and so never called
    // ConectarComoCaixa. The configuration is forgotten first and the database of the test is
    // taken down afterwards.
    void TearDown() override
    {
        EsquecerConfiguracaoDeConexao();
        DbTest::TearDown();
    }

    // Reduces the lines to their invoice numbers in the order returned, so that comparing the
    // lists also checks the sorting and shows an invoice that comes twice.
    static QList<int> numeros(const QList<LinhaDaNotaDeServico> &linhas)
    {
        QList<int> n;
        for (const LinhaDaNotaDeServico &l : linhas)
            n << l.nota;
        return n;
    }

    RelogioFixo relogio;
};

TEST_P(PosEmissaoTest, FiltrosDaConsultaDeNotasDeServico)
{
    const QDate hoje(2026, 3, 11);
    struct Caso
    {
        // The filter is filled by position: company, first date, last date, number, status,
        // customer, service. The last four are all texts, so two of them exchanged would still
        // compile and merely filter by the wrong field.
        const char *nome;
        FiltroDasNotasDeServico filtro;
        QList<int> notas;
    };
    // The expected order is by time of issue, across companies: 101 at 09:10, 7 at 10:00, 103 at
    // 11:00, 104 at 12:00, 102 at 15:30, with yesterday's 99 before them. The last date takes in
    // its whole day; compared as midnight it would drop all of today's invoices. A field left
    // empty doesn't restrict.
    const QList<Caso> casos = {
        {"today, the afternoon's invoice included", {std::nullopt, hoje, hoje, {}, {}, {}, {}}, {101, 7, 103, 104, 102}},
        {"no dates: every invoice", {}, {99, 101, 7, 103, 104, 102}},
        {"company", {1, hoje, hoje, {}, {}, {}, {}}, {101, 103, 104, 102}},
        {"number", {std::nullopt, std::nullopt, std::nullopt, u"102"_s, {}, {}, {}}, {102}},
        {"status", {1, std::nullopt, std::nullopt, {}, u"A"_s, {}, {}}, {99, 101, 102}},
        {"customer", {1, hoje, hoje, {}, {}, u"6"_s, {}}, {104, 102}},
        {"service twice on one invoice: once", {std::nullopt, std::nullopt, std::nullopt, {}, {}, {}, u"300"_s}, {101}},
        {"nothing found", {std::nullopt, std::nullopt, std::nullopt, u"555"_s, {}, {}, {}}, {}},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(numeros(ConsultarNotasDeServico(db(), c.filtro)), c.notas) << c.nome;

    const auto linhas = ConsultarNotasDeServico(db(), {std::nullopt, std::nullopt, std::nullopt, u"101"_s, {}, {}, {}});
    // Has to stop on any other size, because linhas[0] is read next.
    ASSERT_EQ(linhas.size(), 1);
    // The invoice holds just the customer's code, 5; the name is brought in from T_CLI.
    EXPECT_EQ(linhas[0].nome, u"MARIA"_s);
    EXPECT_EQ(linhas[0].desconto.toString(2), u"10,00"_s);
    EXPECT_EQ(linhas[0].iss.toString(2), u"4,50"_s);
    EXPECT_EQ(linhas[0].host, u"CAIXA1"_s);

    FiltroDasNotasDeServico ruim;
    // The customer travels as the text of its box and is turned into a number by the consultation,
    // so a name must raise an Error that names the field, instead of giving an empty list.
    ruim.cliente = u"MARIA"_s;
    try {
        ConsultarNotasDeServico(db(), ruim);
        // Reached only when nothing was thrown; without it a consultation that accepted the name
        // would pass unnoticed.
        ADD_FAILURE() << "a name is no customer code";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), u"\"MARIA\" não é um número válido para Cliente."_s);
    }
}

TEST_P(PosEmissaoTest, TotaisEListaImpressa)
{
    const QDate hoje(2026, 3, 11);
    const auto linhas = ConsultarNotasDeServico(db(), {1, hoje, hoje, {}, {}, {}, {}});
    // The sums use the net value VLNF: 90 + 50 + 30 + 200 = 370, where the gross VLSERV would give
    // 380. Active ones are 90 + 200 = 290, and what is neither active nor cancelled is 370 - 290 -
    // 50 = 30. The ISS takes every line: 4.50 + 2.50 + 1.50 + 10 = 18.50.
    const TotaisDasNotasDeServico t = TotalizarNotasDeServico(linhas);
    EXPECT_EQ(t.linhas, 4);
    EXPECT_EQ(t.total.toString(2), u"370,00"_s);
    EXPECT_EQ(t.ativas.toString(2), u"290,00"_s);
    EXPECT_EQ(t.canceladas.toString(2), u"50,00"_s);
    EXPECT_EQ(t.outras().toString(2), u"30,00"_s) << "the state E counts in neither";
    EXPECT_EQ(t.iss.toString(2), u"18,50"_s) << "cancelled ones included";
    EXPECT_EQ(t.notasCanceladas, 1);
    EXPECT_EQ(t.desconto.toString(2), u"10,00"_s);
    // No lines at all still give a total that prints as "0,00", which the screen shows after an
    // empty query.
    EXPECT_EQ(TotalizarNotasDeServico({}).total.toString(2), u"0,00"_s);

    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(u"servicos.pdf"_s);
    // The report receives the period as finished text and the time of printing as an argument; it
    // consults nothing here, so it prints the very lines that were totalled above.
    auto r = RelatorioDasNotasDeServico(linhas, u"Vendrix"_s, u"LOJA AZUL"_s, u"11/03/2026"_s, u"11/03/2026"_s,
                                        relogio.now());
    const report::Document documento = r->build();
    // Stops on another count, since pages[0] is measured next. 8.5 by 11 inches are 215.9 by 279.4
    // mm.
    ASSERT_EQ(documento.pageCount(), 1);
    EXPECT_NEAR(documento.pages[0].sizeMm.width(), 215.9, 0.01) << "Letter portrait";
    EXPECT_NEAR(documento.pages[0].sizeMm.height(), 279.4, 0.01) << "Letter portrait";
    report::writePdf(documento, pdf);
    QProcess p;
    // The program pdftotext has to be installed where the test runs. "-layout" keeps the columns
    // side by side as on the page, and the final "-" sends the text to standard output instead of
    // a file.
    p.start(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
    // Gives up after 60 seconds; false also comes back when the program could not be started.
    ASSERT_TRUE(p.waitForFinished(60000))
        << p.program().toStdString() << " did not end: " << p.readAllStandardError().toStdString();
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    // This proves that each text is somewhere on the page, not that a value stands beside its
    // caption; the line by line check is in TelaMostraAsColunasEImprimeALista.
    for (const QString &esperado : {u"Vendrix"_s, u"Relatório de Notas Fiscais de Serviços"_s, u"Página# 1"_s,
                                    u"Emissão: "_s, u"Empresa: LOJA AZUL"_s, u"Período entre: 11/03/2026 e 11/03/2026"_s,
                                    u"Cliente"_s, u"Desconto"_s, u"MARIA"_s, u"200,00"_s, u"Notas: 4"_s,
                                    u"Canceladas: 1"_s, u"DESCONTO:"_s, u"10,00"_s, u"370,00"_s, u"290,00"_s,
                                    u"50,00"_s, u"30,00"_s, u"TOTAL DO ISS: 18,50"_s})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
}

TEST_P(PosEmissaoTest, TelaDaConsultaPorTeclas)
{
    // Takes the place of the message boxes, which would otherwise wait for a user. An answer is
    // queued before the action that opens the box, and the text shown is read afterwards.
    test::DialogSink caixas;
    test::ContextoDeTeste contexto{relogio};
    // Connected before the screen is built, because the screen's company list comes from the
    // seeded companies.
    test::ConectarComoCaixa(contexto, info());
    TF_ConsNFSv tela(contexto);
    tela.show();
    // Widgets get the keyboard focus only in the active window, so the steps below that set the
    // focus or press keys depend on this.
    QApplication::setActiveWindow(&tela);
    EXPECT_EQ(tela.ini->text(), u"11/03/2026"_s);
    EXPECT_EQ(tela.cbemp->count(), 3) << "empty, 1 and 2";
    // Index 0 is the empty entry, which means every company; index 1 is company 1.
    tela.cbemp->setCurrentIndex(1);
    QTest::mouseClick(tela.btnConsultar, Qt::LeftButton);
    EXPECT_EQ(tela.grade->model()->rowCount(), 4);
    // Column 5 is "Nome", and the first row is invoice 101 because it was issued earliest.
    EXPECT_EQ(tela.grade->model()->index(0, 5).data().toString(), u"MARIA"_s);
    EXPECT_EQ(tela.lblTotal->text(), u"370,00"_s);
    EXPECT_EQ(tela.lblAtivas->text(), u"290,00"_s);
    EXPECT_EQ(tela.lblCanceladas->text(), u"50,00"_s);
    EXPECT_EQ(tela.lblIss->text(), u"18,50"_s);

    // Both dates cleared: every invoice of the company.
    for (QLineEdit *e : {tela.ini, tela.fin}) {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
    }
    QTest::mouseClick(tela.btnConsultar, Qt::LeftButton);
    // Company 1 is still selected, so yesterday's 99 joins the four of today and invoice 7 of
    // company 2 stays out.
    EXPECT_EQ(tela.grade->model()->rowCount(), 5);

    // A date that is none: a message, the list as it was.
    tela.ini->setText(u"31/02/2026"_s);
    // Queued before the click: the box opens and is answered while mouseClick is still running.
    caixas.answer(u"OK"_s);
    QTest::mouseClick(tela.btnConsultar, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, u"'31/02/2026' não é uma data válida (data inicial)."_s);
    // The date is checked before the grid is touched, so the five rows of the previous query
    // remain.
    EXPECT_EQ(tela.grade->model()->rowCount(), 5);
}

// The consultation's own texts: its caption and heading, each filter's
// caption before its box in order, the status list, the totals' captions at
// "0,00"; the company list has the focus when it opens, and "Fechar" closes it.
TEST_P(PosEmissaoTest, TextosDaConsultaDeNotasDeServico)
{
    test::DialogSink caixas;
    test::ContextoDeTeste contexto{relogio};
    test::ConectarComoCaixa(contexto, info());
    TF_ConsNFSv tela(contexto);
    tela.show();
    QApplication::setActiveWindow(&tela);
    // Lets the events of showing the window run, so that the initial focus is settled before it is
    // read.
    QCoreApplication::processEvents();
    EXPECT_EQ(tela.windowTitle(), u"Consulta de Notas de Serviços"_s);
    EXPECT_EQ(QApplication::focusWidget(), tela.cbemp);
    QStringList textos;
    for (const QLabel *l : tela.findChildren<QLabel *>())
        textos << l->text();
    // value(0) gives an empty text when there is no label, so the check fails instead of reading
    // past the end.
    EXPECT_EQ(textos.value(0), u"CONSULTA DE NOTAS FISCAIS DE SERVIÇOS"_s);
    const QString juntos = textos.join(u'|');
    // Searching the joined text for one unbroken piece checks the order and that no other label
    // stands in between. The lone "e" is the word between the two dates of the period.
    EXPECT_TRUE(juntos.contains(u"Empresa:|Período:|e|Nota:|ST:|Cliente:|Serviço:"_s)) << juntos.toStdString();
    EXPECT_TRUE(juntos.contains(u"TOTAL:|0,00|ATIVAS:|0,00|CANCELADAS:|0,00|TOTAL DO ISS:|0,00"_s))
        << juntos.toStdString();
    QStringList estados;
    for (int i = 0; i < tela.cbST->count(); ++i)
        estados << tela.cbST->itemText(i);
    EXPECT_EQ(estados, (QStringList{QString(), u"A"_s, u"C"_s, u"E"_s}));
    EXPECT_EQ((QStringList{tela.btnConsultar->text(), tela.btnImprimir->text(), tela.btnFechar->text()}),
              (QStringList{u"Consultar"_s, u"Imprimir"_s, u"Fechar"_s}));
    // The screen lives on the stack, so closing may hide it but must not delete it; isVisible() is
    // still called on it afterwards.
    QTest::mouseClick(tela.btnFechar, Qt::LeftButton);
    EXPECT_FALSE(tela.isVisible());
}

// The screen's grid, its thirteen columns in order with the values in
// "#,0.00", and its "Imprimir": the preview of the list of the query, read
// back from its PDF line by line: every row with its own values in the
// report's columns, the header with the current company and the period
// typed, and each total beside its own caption.
TEST_P(PosEmissaoTest, TelaMostraAsColunasEImprimeALista)
{
    // An invoice with values above a thousand shows the "." of the thousands, and its own user,
    // host and order number reveal columns taken from another row. Issued at 13:15, it belongs
    // between 104 at 12:00 and 102 at 15:30.
    db().command(u"INSERT INTO T_NFSV (AUTOCOD, CDEMP, NUMNF, EMIS, CDCLI, VLSERV, DESCINC, VLNF, VLRISS, ST, CDUSU, "
                 "HOSTNAME, NRVEN) VALUES (7, 1, 105, '2026-03-11 13:15:00', 5, 1234.5, 0.5, 1234, 61.7, 'A', 'BETO', "
                 "'CAIXA2', 901)"_s);
    test::DialogSink caixas;
    test::ContextoDeTeste contexto{relogio};
    test::ConectarComoCaixa(contexto, info());
    // The printed header takes the company's name from the context, so it is set here by hand.
    contexto.empresa.SetAPELIDO(u"LOJA AZUL"_s);
    TF_ConsNFSv tela(contexto);
    tela.show();
    QApplication::setActiveWindow(&tela);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), tela.cbemp) << "the company list first";
    QStringList estados, empresas;
    for (int i = 0; i < tela.cbST->count(); ++i)
        estados << tela.cbST->itemText(i);
    for (int i = 0; i < tela.cbemp->count(); ++i)
        empresas << tela.cbemp->itemText(i);
    EXPECT_EQ(estados, (QStringList{QString(), u"A"_s, u"C"_s, u"E"_s}));
    EXPECT_EQ(empresas, (QStringList{QString(), u"1"_s, u"2"_s}));
    EXPECT_EQ((QStringList{tela.ini->text(), tela.fin->text()}), (QStringList{u"11/03/2026"_s, u"11/03/2026"_s}));
    tela.cbemp->setCurrentIndex(1);
    QTest::mouseClick(tela.btnConsultar, Qt::LeftButton);
    // The model is kept and read again after the second query near the end, so the grid has to
    // refill this same model and not put a new one in its place.
    QAbstractItemModel *m = tela.grade->model();
    QStringList titulos;
    for (int c = 0; c < m->columnCount(); ++c)
        titulos << m->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{u"EMP"_s, u"Emissão"_s, u"Nota"_s, u"Pedido"_s, u"Código"_s, u"Nome"_s, u"Total"_s,
                                    u"Desc."_s, u"Valor"_s, u"ISS"_s, u"ST"_s, u"Usuário"_s, u"Host"_s}));
    QStringList linhas;
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList celulas;
        // data() without a role gives the text as displayed, so the date and number formats are
        // checked along with the values.
        for (int c = 0; c < m->columnCount(); ++c)
            celulas << m->index(r, c).data().toString();
        linhas << celulas.join(u'|');
    }
    EXPECT_EQ(linhas, (QStringList{u"1|11/03/2026|101|900|5|MARIA|100,00|10,00|90,00|4,50|A|ANA|CAIXA1"_s,
                                   u"1|11/03/2026|103|900|5|MARIA|50,00|0,00|50,00|2,50|C|ANA|CAIXA1"_s,
                                   u"1|11/03/2026|104|900|6|JOSE|30,00|0,00|30,00|1,50|E|ANA|CAIXA1"_s,
                                   u"1|11/03/2026|105|901|5|MARIA|1.234,50|0,50|1.234,00|61,70|A|BETO|CAIXA2"_s,
                                   u"1|11/03/2026|102|900|6|JOSE|200,00|0,00|200,00|10,00|A|ANA|CAIXA1"_s}));
    // Invoice 105 adds 1,234 to the total and to the active ones, 370 + 1,234 = 1,604 and 290 +
    // 1,234 = 1,524, and 61.70 to the ISS: 18.50 + 61.70 = 80.20.
    EXPECT_EQ((QStringList{tela.lblTotal->text(), tela.lblAtivas->text(), tela.lblCanceladas->text(),
                           tela.lblIss->text()}),
              (QStringList{u"1.604,00"_s, u"1.524,00"_s, u"50,00"_s, u"80,20"_s}));

    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(u"lista.pdf"_s);
    bool visto = false;
    // Armed before the click, because the preview is modal and the click returns only once it is
    // closed. The timer fires inside the preview's own event loop, saves the PDF while the preview
    // is still open and then closes it.
    QTimer::singleShot(0, &tela, [&] {
        // The cast gives null when no window or a different one is modal; visto then stays false
        // and the ASSERT after the click reports it.
        auto *previa = qobject_cast<report::ReportPreview *>(QApplication::activeModalWidget());
        if (previa) {
            visto = true;
            previa->savePdfTo(pdf);
            previa->reject();
        }
    });
    QTest::mouseClick(tela.btnImprimir, Qt::LeftButton);
    ASSERT_TRUE(visto) << "no preview opened";
    QProcess p;
    p.start(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QStringList pagina = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n');
    // Counts the lines of the page that match. Expecting exactly 1 finds a row printed twice as
    // well as one that is missing or broken over two lines. The printed columns differ from the
    // grid's: customer code, user and host are left out, and ST comes before ISS.
    const auto linhaCom = [&pagina](const QString &padrao) {
        const QRegularExpression re(padrao);
        return std::count_if(pagina.begin(), pagina.end(), [&re](const QString &l) { return re.match(l).hasMatch(); });
    };
    const QString texto = pagina.join(u'\n');
    // EMP, Emissao, Nota, Pedido, Nome, TOTAL, DESCONTO, Valor, ST, ISS.
    for (const QString &padrao :
         {u"^\\s*1\\s+11/03/2026\\s+101\\s+900\\s+MARIA\\s+100,00\\s+10,00\\s+90,00\\s+A\\s+4,50\\s*$"_s,
          u"^\\s*1\\s+11/03/2026\\s+103\\s+900\\s+MARIA\\s+50,00\\s+0,00\\s+50,00\\s+C\\s+2,50\\s*$"_s,
          u"^\\s*1\\s+11/03/2026\\s+104\\s+900\\s+JOSE\\s+30,00\\s+0,00\\s+30,00\\s+E\\s+1,50\\s*$"_s,
          u"^\\s*1\\s+11/03/2026\\s+105\\s+901\\s+MARIA\\s+1.234,50\\s+0,50\\s+1.234,00\\s+A\\s+61,70\\s*$"_s,
          u"^\\s*1\\s+11/03/2026\\s+102\\s+900\\s+JOSE\\s+200,00\\s+0,00\\s+200,00\\s+A\\s+10,00\\s*$"_s,
          u"Empresa: LOJA AZUL"_s, u"Período entre: 11/03/2026 e 11/03/2026"_s,
          u"Notas: 5\\s+TOTAL:\\s+1.604,00\\s*$"_s, u"ATIVAS:\\s+1.524,00\\s*$"_s, u"CANCELADAS:\\s+50,00\\s*$"_s,
          u"OUTRAS:\\s+30,00\\s*$"_s, u"TOTAL DO ISS: 80,20"_s})
        EXPECT_EQ(linhaCom(padrao), 1) << padrao.toStdString() << "\n" << texto.toStdString();

    // Nothing found: an empty grid and every total at zero.
    tela.edtNota->setText(u"555"_s);
    // The company and the dates stay as they were; the number alone makes the result empty.
    QTest::mouseClick(tela.btnConsultar, Qt::LeftButton);
    EXPECT_EQ(m->rowCount(), 0);
    EXPECT_EQ((QStringList{tela.lblTotal->text(), tela.lblAtivas->text(), tela.lblCanceladas->text(),
                           tela.lblIss->text()}),
              QStringList(4, u"0,00"_s));
}

TEST_P(PosEmissaoTest, LivroDeSaidaDigitadoLinhaALinha)
{
    test::DialogSink caixas;
    test::ContextoDeTeste contexto{relogio};
    test::ConectarComoCaixa(contexto, info());
    Tf_livroSaida tela(contexto);
    tela.show();
    QApplication::setActiveWindow(&tela);
    EXPECT_EQ(tela.mes->currentText(), u"FEV"_s) << "the month before";
    // The clock says 11/03/2026, so the proposed competence is February of the same year; only in
    // January would the year differ too.
    EXPECT_EQ(tela.ano->value(), 2026);
    digitar(tela.DBEdit1, u"100"_s);
    digitar(tela.DBEdit2, u"180"_s);
    digitar(tela.DBEdit3, u"1"_s);
    // Typed before the CFOP on purpose, so that the 18 read from T_CFOP has something to replace.
    digitar(tela.edtAliq, u"7"_s);
    digitar(tela.DBEdit5, u"5102"_s);
    EXPECT_EQ(tela.lblCfop->text(), u"VENDA DE MERCADORIA"_s);
    EXPECT_EQ(tela.edtAliq->text(), u"18,00"_s) << "the CFOP's rate over the typed one";
    digitar(tela.edtEmissao, u"05022026"_s);
    digitar(tela.edtVcont, u"1234,56"_s);  // a "." typed would be the decimal comma
    digitar(tela.edtIcms, u"222,22"_s);
    // Typed in small letters and expected in the table as "SP".
    digitar(tela.edtUF, u"sp"_s);
    // Index 0 is JAN. The year stays 2026, so the competence to be saved is 01/01/2026, told apart
    // from the proposed February.
    tela.mes->setCurrentIndex(0);
    // The handler is called directly for its result: true means that the line was written. On
    // failure the messages shown are printed, as they hold the reason.
    ASSERT_TRUE(tela.BitBtn1Click()) << caixas.texts().join(u'|').toStdString();

    // UltimaLinha() gives the key of the row just saved, so the query reads that line and no
    // other.
    QSqlQuery q = db().exec(u"SELECT CDEMP, NFINI, NFFIN, SERIE, CFOP, ALIQ, VCONT, ICMS, BCALC, DTEMI, DTSAI, REF, ESTNF "
                            "FROM T_LVSAI WHERE AUTOCOD = ?"_s,
                            {tela.UltimaLinha()});
    ASSERT_TRUE(q.next());
    // The company has no box on this screen; it comes from the connected context.
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(q.value(1).toInt(), 100);
    EXPECT_EQ(q.value(2).toInt(), 180);
    EXPECT_EQ(q.value(3).toString(), u"1"_s);
    EXPECT_EQ(q.value(4).toString(), u"5102"_s);
    EXPECT_EQ(Currency::fromVariant(q.value(5)).toString(2), u"18,00"_s);
    EXPECT_EQ(Currency::fromVariant(q.value(6)).toString(2), u"1.234,56"_s);
    EXPECT_EQ(Currency::fromVariant(q.value(7)).toString(2), u"222,22"_s);
    EXPECT_EQ(Currency::fromVariant(q.value(8)).toString(2), u"0,00"_s) << "an empty value box is 0";
    EXPECT_EQ(procedures::sql::dateTime(q.value(9)).date(), QDate(2026, 2, 5));
    EXPECT_TRUE(q.value(10).isNull()) << "an empty date box is no date";
    EXPECT_EQ(procedures::sql::dateTime(q.value(11)).date(), QDate(2026, 1, 1)) << "the competence chosen";
    EXPECT_EQ(q.value(12).toString(), u"SP"_s);
    q.finish();  // SQLite: the open read would keep its snapshot

    // A new blank line with the default competence.
    EXPECT_TRUE(tela.DBEdit1->text().isEmpty());
    EXPECT_EQ(tela.mes->currentText(), u"FEV"_s);

    // A bad value: the message, nothing written, the line as typed.
    digitar(tela.DBEdit1, u"181"_s);
    // The box itself accepts letters; the value is checked when the line is saved, and the message
    // names the box by its label.
    digitar(tela.edtVcont, u"doze"_s);
    caixas.answer(u"OK"_s);
    EXPECT_FALSE(tela.BitBtn1Click());
    EXPECT_EQ(caixas.last().text, u"'doze' não é um valor válido para Vlr Contábil."_s);
    EXPECT_EQ(tela.DBEdit1->text(), u"181"_s);
    // Still the one line of the first save: a refused line leaves no partly filled row behind.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_LVSAI"_s).toInt(), 1);

    // "Excluir" takes the saved line back after the question; "Não" keeps it.
    ASSERT_TRUE(tela.BitBtn3->isEnabled());
    // The question is about the row already saved, notes 100 to 180, even though 181 is being
    // typed in the new line at this moment.
    caixas.answer(u"Não"_s);
    QTest::mouseClick(tela.BitBtn3, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, u"Deseja excluir a linha gravada das notas 100 a 180?"_s);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_LVSAI"_s).toInt(), 1);
    caixas.answer(u"Sim"_s);
    QTest::mouseClick(tela.BitBtn3, Qt::LeftButton);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_LVSAI"_s).toInt(), 0) << caixas.texts().join(u'|').toStdString();
    // With its saved line gone there is nothing left to take back, so the button goes off until
    // another save.
    EXPECT_FALSE(tela.BitBtn3->isEnabled());
}

// Every box of the line in its own column, each with a value of its own; the
// rate of a CFOP without its row is 0 over the one typed, and one typed after
// it stays; a "." typed in a value box is its decimal comma; the CFOP comes
// from the lookup by F2 in its box and by its button.
TEST_P(PosEmissaoTest, LivroDeSaidaCadaCaixaNaSuaColuna)
{
    test::DialogSink caixas;
    test::ContextoDeTeste contexto{relogio};
    test::ConectarComoCaixa(contexto, info());
    // Takes the place of the lookup window: it returns resposta as the user's choice and records
    // each request in pedidos, so both what is asked for and what is done with the answer can be
    // checked.
    test::DialogosDeTeste dialogos(contexto);
    // Set before the screen is built, and an unusual colour, so that a default background could
    // not pass for it.
    contexto.estilo.BackgroundColor = QColor(12, 34, 56);
    Tf_livroSaida tela(contexto);
    tela.show();
    QApplication::setActiveWindow(&tela);
    EXPECT_EQ(tela.palette().color(QPalette::Window), QColor(12, 34, 56)) << "the theme's background";
    EXPECT_TRUE(tela.autoFillBackground());

    // The lookup by F2 in the CFOP box, then by its button.
    dialogos.resposta = u"5102"_s;
    tela.DBEdit5->setFocus();
    QTest::keyClick(tela.DBEdit5, Qt::Key_F2);
    // Stops on another count, since pedidos[0] is read next.
    ASSERT_EQ(dialogos.pedidos.size(), 1);
    EXPECT_EQ(dialogos.pedidos[0].tabela, u"t_cfop"_s);
    EXPECT_EQ(dialogos.pedidos[0].campos, (QStringList{u"decfop"_s, u"cdcfop"_s}));
    EXPECT_EQ(dialogos.pedidos[0].titulos, (QStringList{u"Descrição"_s, u"Código"_s}));
    EXPECT_EQ(dialogos.pedidos[0].campoRetorno, u"cdcfop"_s);
    // The chosen code has to behave like a typed one: it also brings the description and the rate
    // of 18, and the focus returns to the CFOP box.
    EXPECT_EQ(tela.DBEdit5->text(), u"5102"_s);
    EXPECT_EQ(tela.lblCfop->text(), u"VENDA DE MERCADORIA"_s);
    EXPECT_EQ(tela.edtAliq->text(), u"18,00"_s);
    EXPECT_EQ(QApplication::focusWidget(), tela.DBEdit5);
    // The box is emptied and the focus moved away, so that the result of the button can't be a
    // remainder of the F2 lookup.
    tela.DBEdit5->clear();
    tela.edtEmissao->setFocus();
    QTest::mouseClick(tela.SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(dialogos.pedidos.size(), 2);
    EXPECT_EQ(tela.DBEdit5->text(), u"5102"_s);
    EXPECT_EQ(QApplication::focusWidget(), tela.DBEdit5);
    // Nothing chosen: the box as it was.
    dialogos.resposta.clear();
    // An empty answer stands for a lookup closed without a choice; it must not wipe the code
    // already in the box.
    QTest::keyClick(tela.DBEdit5, Qt::Key_F2);
    EXPECT_EQ(tela.DBEdit5->text(), u"5102"_s);

    for (auto [caixa, texto] : {std::pair{tela.DBEdit1, u"201"_s}, std::pair{tela.DBEdit2, u"250"_s},
                                std::pair{tela.DBEdit3, u"2"_s}, std::pair{tela.DBEdit4, u"NF"_s},
                                std::pair{tela.edtAliq, u"12"_s}})
        digitar(caixa, texto);
    // A CFOP without its row: no description, rate 0 over the one typed.
    digitar(tela.DBEdit5, u"6108"_s);
    EXPECT_EQ(tela.lblCfop->text(), QString());
    EXPECT_EQ(tela.edtAliq->text(), u"0,00"_s);
    // A value of its own in each box; "." typed in two of them.
    for (auto [caixa, texto] : {std::pair{tela.edtEmissao, u"03022026"_s}, std::pair{tela.edtSaida, u"04022026"_s},
                                std::pair{tela.edtVcont, u"1000,01"_s}, std::pair{tela.edtBcalc, u"900.02"_s},
                                std::pair{tela.edtAliq, u"4.5"_s}, std::pair{tela.edtIcms, u"108,03"_s},
                                std::pair{tela.edtBcsubs, u"50,04"_s}, std::pair{tela.edtIcmsubs, u"9,05"_s},
                                std::pair{tela.edtIsentas, u"7,06"_s}, std::pair{tela.edtOutros, u"3,07"_s},
                                std::pair{tela.edtUF, u"mg"_s}})
        digitar(caixa, texto);
    // Index 11 is DEZ, so with 2025 the competence is saved as 01/12/2025, different in month and
    // year from the proposed one.
    tela.mes->setCurrentIndex(11);
    tela.ano->setValue(2025);
    ASSERT_TRUE(tela.BitBtn1Click()) << caixas.texts().join(u'|').toStdString();

    // The amounts end in cents from 01 to 07, from VCONT to OUTROS with the rate apart, so two
    // exchanged columns show at once. 900.02 and 4.5 were typed with a point and are stored as
    // 900,02 and 4,50; the 4,50 also shows that a rate typed after the CFOP is kept.
    EXPECT_EQ(linhaGravada(db(), tela.UltimaLinha()),
              (QStringList{u"1"_s, u"201"_s, u"250"_s, u"2"_s, u"NF"_s, u"6108"_s, u"03/02/2026 00:00"_s,
                           u"04/02/2026 00:00"_s, u"1.000,01"_s, u"900,02"_s, u"4,50"_s, u"108,03"_s, u"50,04"_s,
                           u"9,05"_s, u"7,06"_s, u"3,07"_s, u"01/12/2025 00:00"_s, u"MG"_s})
                  .join(u'|'));
    // The new line: blank, the default competence again.
    for (QLineEdit *e : {tela.DBEdit1, tela.DBEdit5, tela.edtVcont, tela.edtOutros, tela.edtUF, tela.edtSaida})
        EXPECT_TRUE(e->text().remove(u'/').trimmed().isEmpty()) << e->objectName().toStdString();
    // The competence does not carry over from the saved line: December 2025 gives way to the
    // default again.
    EXPECT_EQ(tela.mes->currentText(), u"FEV"_s);
    EXPECT_EQ(tela.ano->value(), 2026);
    EXPECT_EQ(QApplication::focusWidget(), tela.DBEdit1);

    // A date that is none: its message, nothing written, the line as typed.
    digitar(tela.DBEdit1, u"300"_s);
    // The eight digits fit the box, so the impossible day is found only on saving; the message
    // shows the date with its separators and names the box.
    digitar(tela.edtSaida, u"31022026"_s);
    caixas.answer(u"OK"_s);
    EXPECT_FALSE(tela.BitBtn1Click());
    EXPECT_EQ(caixas.last().text, u"'31/02/2026' não é uma data válida (Dt Saída)."_s);
    EXPECT_EQ(tela.DBEdit1->text(), u"300"_s);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_LVSAI"_s).toInt(), 1);
    // "Fechar" closes the screen.
    QTest::mouseClick(tela.BitBtn2, Qt::LeftButton);
    // The refused line, 300, is still in the boxes here and does not keep the screen from closing.
    EXPECT_FALSE(tela.isVisible());
}

// The screen's own texts, and the rate read again from the CFOP each time its
// box is left, even when the code in it was not changed since the last time.
TEST_P(PosEmissaoTest, LivroDeSaidaTextosEAliquotaACadaSaidaDoCfop)
{
    test::DialogSink caixas;
    test::ContextoDeTeste contexto{relogio};
    test::ConectarComoCaixa(contexto, info());
    Tf_livroSaida tela(contexto);
    tela.show();
    QApplication::setActiveWindow(&tela);
    EXPECT_EQ(tela.windowTitle(), u"Notas Fiscais de Saída"_s);
    QStringList meses;
    for (int i = 0; i < tela.mes->count(); ++i)
        meses << tela.mes->itemText(i);
    EXPECT_EQ(meses.join(u' '), u"JAN FEV MAR ABR MAI JUN JUL AGO SET OUT NOV DEZ"_s);
    EXPECT_FALSE(tela.mes->isEditable()) << "list-only";
    EXPECT_EQ(tela.ano->minimum(), 2000);
    EXPECT_EQ(tela.ano->maximum(), 2050);
    QStringList rotulos;
    // Labels without text are skipped; the CFOP's description, for one, has nothing to show until
    // a code is read.
    for (const QLabel *l : tela.findChildren<QLabel *>())
        if (!l->text().isEmpty())
            rotulos << l->text();
    // The captions are looked up one by one, so their order is free, unlike that of the months,
    // the groups and the buttons.
    for (const QString &r : {u"Mês"_s, u"Ano"_s, u"Informe a competência e o ano de referência fiscal ..."_s,
                             u"Nota inicial"_s, u"Nota final"_s, u"Série"_s, u"Tipo Doc."_s, u"CFOP"_s, u"Emissão"_s,
                             u"Dt Saída"_s, u"Vlr Contábil"_s, u"Base Cálc"_s, u"Alíquota"_s, u"Valor ICMS"_s,
                             u"BC Substituição"_s, u"ICMS Substituição"_s, u"Isentas"_s, u"Outros"_s, u"UF"_s})
        EXPECT_TRUE(rotulos.contains(r)) << r.toStdString();
    QStringList grupos;
    for (const QGroupBox *g : tela.findChildren<QGroupBox *>())
        grupos << g->title();
    EXPECT_EQ(grupos, (QStringList{u"Competência"_s, u"Dados Cadastrais"_s}));
    EXPECT_EQ((QStringList{tela.BitBtn1->text(), tela.BitBtn2->text(), tela.BitBtn3->text(), tela.SpeedButton1->text()}),
              (QStringList{u"Salvar"_s, u"Fechar"_s, u"Excluir"_s, u"F2"_s}));

    digitar(tela.DBEdit5, u"5102"_s);
    EXPECT_EQ(tela.edtAliq->text(), u"18,00"_s);
    // Puts a rate of 7 over the 18, so that a second reading of the CFOP can be noticed.
    digitar(tela.edtAliq, u"7"_s);
    // Back into the CFOP, the code left as it is, and out of it by Tab.
    tela.DBEdit5->setFocus();
    // Nothing is typed in the box: the rate has to be read because the box is left, not because
    // its text changed. A handler that waited for an edit would leave the 7 in place.
    QTest::keyClick(tela.DBEdit5, Qt::Key_Tab);
    // Makes sure that Tab really left the box, since the next check depends on it.
    EXPECT_NE(QApplication::focusWidget(), tela.DBEdit5);
    EXPECT_EQ(tela.edtAliq->text(), u"18,00"_s) << "the CFOP's rate over the one typed after it";
    // And by a click elsewhere.
    digitar(tela.edtAliq, u"9"_s);
    // Entering the box and giving the focus to another one stands for the mouse click: the box is
    // left without any key pressed in it.
    tela.DBEdit5->setFocus();
    tela.DBEdit1->setFocus();
    EXPECT_EQ(tela.edtAliq->text(), u"18,00"_s);
}

// A whole line by the keyboard alone, as the clerk types it: the screen opens
// on "Nota inicial", each Enter goes on to the next box in the line's order
// (past the CFOP's "F2" button, the CFOP's rate filled on the way), Enter in
// the last box reaches "Salvar" and the space bar saves; the new line starts
// on "Nota inicial" again.
TEST_P(PosEmissaoTest, LivroDeSaidaLinhaInteiraPeloTeclado)
{
    test::DialogSink caixas;
    test::ContextoDeTeste contexto{relogio};
    test::ConectarComoCaixa(contexto, info());
    Tf_livroSaida tela(contexto);
    tela.show();
    QApplication::setActiveWindow(&tela);
    // Every key below goes to whatever has the focus, so the test waits until the window is really
    // active and stops if it never is.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tela));
    ASSERT_EQ(QApplication::focusWidget(), tela.DBEdit1);
    // Each box and what is typed in it; the rate is left as the CFOP fills it.
    const std::pair<QLineEdit *, QString> linha[] = {
        {tela.DBEdit1, u"401"_s},      {tela.DBEdit2, u"409"_s},       {tela.DBEdit3, u"3"_s},
        {tela.DBEdit4, u"NFE"_s},      {tela.DBEdit5, u"5102"_s},      {tela.edtEmissao, u"06022026"_s},
        {tela.edtSaida, u"07022026"_s}, {tela.edtVcont, u"500.5"_s},   {tela.edtBcalc, u"400,4"_s},
        {tela.edtAliq, QString()},     {tela.edtIcms, u"72,07"_s},     {tela.edtBcsubs, u"10,1"_s},
        {tela.edtIcmsubs, u"1,8"_s},   {tela.edtIsentas, u"2"_s},      {tela.edtOutros, u"3.25"_s},
        {tela.edtUF, u"rj"_s}};
    for (const auto &[caixa, texto] : linha) {
        // Keys are sent to the widget that has the focus, not to the expected box, so a wrong
        // order can't be hidden by typing straight into the right one.
        QWidget *atual = QApplication::focusWidget();
        // Stops at the first wrong step; going on would put every later value in the wrong box.
        // The message also copes with no widget having the focus.
        ASSERT_EQ(atual, caixa) << "Enter led to " << (atual ? atual->objectName().toStdString() : "nothing")
                                << " instead of " << caixa->objectName().toStdString();
        if (!texto.isEmpty())
            QTest::keyClicks(atual, texto);
        QTest::keyClick(atual, Qt::Key_Return);
    }
    EXPECT_EQ(tela.lblCfop->text(), u"VENDA DE MERCADORIA"_s);
    ASSERT_EQ(QApplication::focusWidget(), tela.BitBtn1) << "the last box's Enter reaches \"Salvar\"";
    // The space bar presses the focused button; no handler is called directly in this test, so the
    // button's own connection is checked too.
    QTest::keyClick(tela.BitBtn1, Qt::Key_Space);
    // A message box would mean that the line was refused, and its text is printed as the reason.
    ASSERT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
    ASSERT_GT(tela.UltimaLinha(), 0);

    // Short entries are completed to two decimals: 500.5 becomes 500,50 and 2 becomes 2,00. The
    // rate of 18,00 was never typed, and the competence is the untouched default, 01/02/2026.
    EXPECT_EQ(linhaGravada(db(), tela.UltimaLinha()),
              u"1|401|409|3|NFE|5102|06/02/2026 00:00|07/02/2026 00:00|500,50|400,40|18,00|72,07|10,10|1,80|2,00|"
              u"3,25|01/02/2026 00:00|RJ"_s);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_LVSAI"_s).toInt(), 1);
    EXPECT_EQ(QApplication::focusWidget(), tela.DBEdit1) << "the new line";
    EXPECT_TRUE(tela.DBEdit1->text().isEmpty());
}

// Needs no database, so it is a plain TEST outside the fixture. The result is the first day of the
// month before, whatever the day given: 11/03/2026 leads to 01/02/2026.
TEST(LivroDeSaida, CompetenciaPadrao)
{
    EXPECT_EQ(CompetenciaPadrao(QDate(2026, 3, 11)), QDate(2026, 2, 1));
    // The last day of January checks the day and the year together: the 31st must not carry over
    // into the result, and the year has to go back by one.
    EXPECT_EQ(CompetenciaPadrao(QDate(2026, 1, 31)), QDate(2025, 12, 1)) << "January: December of the year before";
}

// Registers the fixture with its databases. GoogleTest runs a TEST_P only for a fixture that is
// instantiated, so without this line the tests above would not run; a new TEST_P of the same
// fixture needs nothing more.
VX_DB_TEST_SUITE(PosEmissaoTest);

} // namespace
