// The end of the road of a sale: a sale saved at the counter, the cashier
// presses NFC-e, and the SEFAZ stand-in authorises it. The stored document
// is checked by xmllint and xmlsec1, its DANFCe PDF by pdftotext and, once
// rendered at a receipt printer's 203 dpi, by zbarimg.

#include "tests/sales/CpfNaNota.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/sales/CashFixture.h"

#include "core/db/ConnectionFile.h"
#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_NFS.h"
#include "core/orm/SimpleDAO.h"
#include "core/dm/ModeloPaginado.h"
#include "core/shell/ConfiguracaoFiscal.h"
#include "core/util/CflSys.h"
#include "core/util/VendrixHome.h"
#include "fiscal/nfe/component/CancelamentoDaNota.h"
#include "core/report/widgets/ReportPreview.h"
#include "fiscal/dfe/ws/Espera.h"
#include "core/util/Error.h"
#include "fiscal/nfe/component/VIVoNFe.h"
#include "fiscal/nfe/danfe/VIVoNFeDANFEFR.h"
#include "fiscal/nfe/envio/EnvioDaNotaFiscal.h"
#include "fiscal/nfe/forms/PainelDaContingencia.h"
#include "sales/counter/NotaDoCupom.h"
#include "sales/forms/TF_CancItemOuCupom.h"
#include "sales/forms/TF_ConsNF.h"
#include "sales/forms/TF_PDV.h"

#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/SaidaDoDanfeGuardada.h"
#include "tests/support/SaidaSemImpressora.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/PedidoDeClassificacaoConferido.h"
#include "tests/support/PrinterStandIn.h"
#include "tests/support/SefazStandIn.h"
#include "tests/support/StandIn.h"
#include "tests/support/TestEnv.h"

#include <QAction>
#include <QApplication>
#include <QThread>
#include <QCheckBox>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QStackedWidget>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace vx;
using namespace vx::test;
using namespace Qt::StringLiterals;

namespace {

// Replaces the component's wait with one that takes no time, so a test does not sit through real
// pauses. The number passed in is ignored. The result is the cancel state alone: false with a null
// flag or one not set, true once the flag is set, so a cancellation is still noticed.
class SemEsperaDoRecibo final : public vx::dfe::TEsperaDFe
{
public:
    bool Aguardar(int, const std::atomic<bool> *cancelar) override { return cancelar && cancelar->load(); }
};

// Runs an external tool to its end and returns what it printed. `codigo` may be left null when the
// caller judges by the text; otherwise it gets the exit code, or -1 for a program that did not
// start, crashed or was killed after 120 s. No exit of 0 can therefore come from a run that broke.
QString executar(const QString &programa, const QStringList &argumentos, int *codigo = nullptr)
{
    QProcess p;
    // Standard error is merged into the output because the assertions print the returned text:
    // what xmllint or xmlsec1 complains about then shows in the failure message.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, argumentos);
    // A program still running when the guard passes fails as one that failed.
    const bool terminou = p.waitForFinished(120000);
    if (!terminou) {
        // The second wait lets the killed process be collected before `p` is destroyed, and what
        // it had written until then can still be read below.
        p.kill();
        p.waitForFinished();
    }
    // QProcess gives a meaningful exit code only after a normal exit, so a crash is mapped to -1
    // as a timeout is.
    if (codigo)
        *codigo = terminou && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    const QString saida = QString::fromUtf8(p.readAll());
    return terminou ? saida : programa + u" did not end in 120 s: "_s + saida;
}

// Fixture of a shop with one paid sale, 501, and the surroundings needed to issue its NFC-e. Tests
// share state through its members: `contexto` is what the screens are built with, `sefaz` answers
// the requests, `caixas` holds the answers to message boxes and `modais` the handlers of modal
// windows. Answers and handlers are queued before the action that opens the window, because the
// window runs inside that action or the wait that follows it.
class CupomFiscalTest : public CashTest
{
protected:
    // Seeds the rows the whole suite counts on. Tests that count sales, payments or titles allow
    // for sale 501 being there already, so another sale added here would change their expected
    // numbers.
    void Preencher(Session &s) override
    {
        // ULTNFC = 0 makes the first NFC-e issued number 1, which the first test expects. The tax
        // data, city and address go into the XML that is validated against the schema.
        s.command(u"UPDATE T_EMP SET DEEMP = 'MERCEARIA SAO JOAO LTDA', CNPJEMP = '11222333000181',"
                  " IEEMP = '110042490114', ESTEMP = 'SP', CIDEMP = 'Sao Paulo', ENDEMP = 'AV PAULISTA',"
                  " NUMEMP = '1578', BAIEMP = 'BELA VISTA', CEPEMP = '01310200', REGFISC = 'RN', SERIENFC = 1,"
                  " ULTNFC = 0 WHERE CDEMP = 1"_s);
        // The city is tied to company and customer by its name, so the text has to match CIDEMP
        // and CIDCLI exactly. The IBGE code 3550308 is looked for again in the request to the
        // classification service.
        s.command(u"INSERT INTO T_CID (DECID, UF, IBGE) VALUES ('Sao Paulo', 'SP', 3550308)"_s);
        s.command(u"INSERT INTO T_CLI (CDCLI, DECLI, ESTCLI, CIDCLI) VALUES (1, 'CONSUMIDOR', 'SP', 'Sao Paulo')"_s);
        s.command(u"INSERT INTO T_CST (CODCST, CFOPINT, ICMS_L, ICMS_F) VALUES ('000', '5102', 18, 12)"_s);
        s.command(u"INSERT INTO T_ITENS (CDITEM, DEITEM, CLASFIS) VALUES (10, 'ARROZ 5KG', '10063021'),"
                  " (11, 'FEIJAO 1KG', '07133319')"_s);
        // The amounts agree with the rows below: 2 x 21.90 + 1 x 7.00 = 50.80, less the discount
        // of 0.80 gives 50.00, which is the payment recorded in T_PGCAIXA. Changing one of them
        // means changing the others.
        s.command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, TOTPRO_V, VDESC_V, TOTVEN_V, CPFNFC,"
                  " STATUS_V, VLRTROCO) VALUES (501, 1, 1, 1, 50.80, 0.80, 50.00, '00000000000', 'F', 10.00)"_s);
        s.command(u"INSERT INTO T_ITSVEN (NRVEN_IV, CDITEM_IV, DEITEM_IV, UNDITEM_IV, QTDESOL_IV, PRECPRA_IV, CODCST_IV,"
                  " PERDES_IV, MP, QTDEATE_IV, ST) VALUES (501, 10, 'ARROZ 5KG', 'UN', 2, 21.90, '000', 0, 'N', 0, 'S'),"
                  " (501, 11, 'FEIJAO 1KG', 'UN', 1, 7.00, '000', 0, 'N', 0, 'S')"_s);
        s.command(u"INSERT INTO T_PGCAIXA (NRVEN, EMPVEN, CDTPG, VALOR) VALUES (501, 1, 1, 50.00)"_s);
        // Payment type 1 is the one sale 501 was paid in, and the one SetUp puts in CODDIN.
        s.command(u"UPDATE T_TPGTO SET CODIMPFISCAL = 'DINHEIRO' WHERE CDTPG = 1"_s);
    }

    void SetUp() override
    {
        CashTest::SetUp();
        // A skip or a fatal failure inside the base SetUp returns from that function alone, so
        // without this test the code below would go on with a database that is not ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        ConectarComoCaixa(contexto, info());

        sefaz = std::make_unique<SefazStandIn>();
        escrever(u"VIVoNFeServicos.ini"_s, sefaz->tabelaDeServicos({u"NFCe_SP_H"_s}).toUtf8());
        // The DANFCe settings of the terminal: DanfePor=0 selects the report and ArquivoDanfe
        // names its layout. A test that wants the receipt printer writes this file again, which
        // replaces it whole.
        escrever(VendrixHome::programName() + u".ini"_s, "[CONFIG]\r\nDanfePor=0\r\nArquivoDanfe=DANFeNFCe5_00.fr3\r\n");
        QStringList linhas(16);
        TCflSys cfl;
        cfl.setLinhas(linhas);
        cfl.gravar();
        const CertificadoDeTeste &a1 = SefazPki::a1();
        escrever(u"a1.pfx"_s, a1.pkcs12);

        // The company is changed through the DAO so that the stored row and `contexto.empresa`
        // hold the same paths, password and token. Code that reads the row and code that takes it
        // from the context then see one company. Find(1) is dereferenced unchecked: the row of
        // company 1 must be there.
        orm::TSimpleDAO<TT_EMP> empresas(orm::TSimpleQuery::New(db()));
        TT_EMP empresa = *empresas.Find(1);
        // Documents are filed below the temporary home, so the tests find them in nfce/enviados
        // and nothing outlives the fixture.
        empresa.SetCAMINHONFC(home.path() + u"/nfce"_s);
        empresa.SetCAMINHODOCERTIFICADO(home.path() + u"/a1.pfx"_s);
        empresa.SetSENHADOCERTIFICADO(QString::fromLatin1(a1.senha));
        empresa.SetIDCSC(1);
        empresa.SetNRTOKEN(u"0123456789ABCDEF0123456789ABCDEF"_s);
        empresas.Update(empresa);
        contexto.empresa = empresa;
        // Customer 1, the buyer of sale 501, is the consumer here. The NF-e test changes this code
        // to 99, which turns the same customer into an ordinary one.
        contexto.config.SetCODCONS(1);
        contexto.config.SetCODDIN(1);
        contexto.config.SetMODONFE(u"H"_s);
    }

    void TearDown() override
    {
        EsquecerConfiguracaoDeConexao();
        sefaz.reset();
        CashTest::TearDown();
    }

    // Writes a file in the temporary home, replacing one of the same name. The bytes are flushed
    // when `f` goes out of scope, so the file is complete once the call returns. A failed open
    // ends this function alone, but called from SetUp the fatal failure still keeps the test body
    // from running.
    void escrever(const QString &nome, const QByteArray &conteudo)
    {
        QFile f(home.path() + u'/' + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }

    // Reads sale 501 afresh at each call, so it shows the row as it is now. It is returned by
    // value because the list holding the entity ends with the function. The row must exist:
    // front() has no guard for an empty list.
    TT_VENDAS venda()
    {
        orm::TEntityList<TT_VENDAS> lista;
        orm::TSimpleDAO<TT_VENDAS>(orm::TSimpleQuery::New(db()))
            .SQL()
            .Where(u"NRVEN_V = 501"_s)
            .End()
            .Find(lista);
        return *lista.front();
    }

    // The counter of an administrator with its register 7 open today and
    // product 10 in stock at 21,90.
    void prepararOBalcao()
    {
        // The second argument marks the user as administrator, so the empty list of rights does
        // not close any command the tests use.
        contexto.direitos = shell::DireitosDoUsuario(contexto.UsuarioAtual().CDUSU(), true, {});
        contexto.estilo.PrimaryColor = QColor(0, 0, 160);
        contexto.estilo.SecondaryColor = QColor(0, 120, 0);
        // The price equals the 21,90 typed by the payment helpers. One unit scanned is then
        // settled exactly by one payment, with no change and no remainder; a new price here must
        // be carried to those helpers.
        db().command(u"UPDATE T_ITENS SET UNDVEN = 'UN', PRECO = 21.90, PRECOMIN = 0, CODCST = '000' WHERE CDITEM = 10"_s);
        db().command(u"UPDATE T_SALDOIT SET SALDO = 100 WHERE CDITEM = 10"_s);
        // The opening date comes from the fixture's clock, the one the screens get through the
        // context, and not from the machine's. A register opened on another day would not count as
        // open today.
        db().command(u"INSERT INTO T_CXABE (CODABE, CODEMP, CODUSU, DATABE, SALSAI) VALUES (7, 1, 'CAIXA1', ?, 0)"_s,
                     {m_relogio.now().date()});
    }

    // The counter shown in fiscal mode with product 10 scanned once.
    void registrarOItem10(sales::TF_PDV &pdv)
    {
        // A failed ASSERT leaves this helper but not its caller, which is why the tests call it
        // through ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(pdv.pronto());
        pdv.arquivoCA = TestPki::instance().caFile();
        pdv.show();
        // Lets the events queued by show() run, so that the mode is read and the keys are typed on
        // a window already set up.
        QTest::qWait(0);
        ASSERT_TRUE(pdv.modoFiscal());
        QTest::keyClicks(pdv.edtPesquisar, u"10"_s);
        QTest::keyClick(pdv.edtPesquisar, Qt::Key_Return);
        ASSERT_EQ(pdv.venda().itens().quantidade(), 1) << caixas.texts().join(u" | "_s).toStdString();
    }

    // F1, then the 21,90 of product 10 paid in the payment type whose entry
    // starts with `tipo`.
    void pagarOItem10(sales::TF_PDV &pdv, const QString &tipo)
    {
        // This key opens the CPF question, a modal window, before the payment page appears. The
        // caller must have queued a handler for it in `modais`, or the check on the next line is
        // not reached with the right page.
        QTest::keyClick(pdv.edtPesquisar, Qt::Key_F1);
        ASSERT_EQ(pdv.vistas->currentWidget(), pdv.pnlPagamentos) << caixas.texts().join(u" | "_s).toStdString();
        // Home puts the list on its first entry, so the walk down starts at the same place
        // whatever was selected. The count bounds the loop: when no entry starts with `tipo` it
        // stops at the last one, and Return would choose that.
        QTest::keyClick(pdv.cmbModalidade, Qt::Key_Home);
        for (int i = 0; i < pdv.cmbModalidade->count() && !pdv.cmbModalidade->currentText().startsWith(tipo); ++i)
            QTest::keyClick(pdv.cmbModalidade, Qt::Key_Down);
        QTest::keyClick(pdv.cmbModalidade, Qt::Key_Return);
        // The field may already hold an amount; selecting it all makes the typed 21,90 replace it
        // instead of being added to it.
        pdv.EdtPagar->selectAll();
        QTest::keyClicks(pdv.EdtPagar, u"21,90"_s);
        // The sale is fully paid by this key, so the choice of the document opens from inside it.
        // The windows that follow run nested here, and the call returns after they have closed;
        // their handlers and answers have to be queued earlier.
        QTest::keyClick(pdv.EdtPagar, Qt::Key_Return);
    }

    // The NFC-e of sale 501, recorded at the counter and not sent.
    int nfcePendenteDaVenda501()
    {
        // The value returned is the invoice's key in T_NFS (AUTOCOD), not the number printed on it
        // (NUMNF). Tests that need the number look it up with the key.
        TT_VENDAS v = venda();
        return sales::TNotaDoCupom(db(), contexto.empresa, contexto.usuario, contexto.config, m_relogio, u"CAIXA"_s)
            .GerarNotaDoCupom(v, sales::NumeracaoDoTerminal::Ler());
    }

    // The NFC-e of sales 501 (items 10 and 11) and 502 (item 11), recorded
    // at the counter and not sent, in `notas` in that order.
    void duasNFCePendentes(QList<int> &notas)
    {
        // Sale 502 is consistent in itself as 501 is: 2 x 7.00 = 14.00, no discount, paid with
        // 14.00 and no change. It has one item against two in 501, which lets a test tell their
        // requests apart.
        db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, TOTPRO_V, VDESC_V, TOTVEN_V, CPFNFC,"
                     " STATUS_V, VLRTROCO) VALUES (502, 1, 1, 1, 14.00, 0, 14.00, '00000000000', 'F', 0)"_s);
        db().command(u"INSERT INTO T_ITSVEN (NRVEN_IV, CDITEM_IV, DEITEM_IV, UNDITEM_IV, QTDESOL_IV, PRECPRA_IV, CODCST_IV,"
                     " PERDES_IV, MP, QTDEATE_IV, ST) VALUES (502, 11, 'FEIJAO 1KG', 'UN', 2, 7.00, '000', 0, 'N', 0, 'S')"_s);
        db().command(u"INSERT INTO T_PGCAIXA (NRVEN, EMPVEN, CDTPG, VALOR) VALUES (502, 1, 1, 14.00)"_s);
        // The order fixes the meaning of the result: notas[0] belongs to sale 501 and notas[1] to
        // 502. The list is an output parameter because ASSERT macros need a function returning
        // void.
        for (int nrven : {501, 502}) {
            orm::TEntityList<TT_VENDAS> lista;
            orm::TSimpleDAO<TT_VENDAS>(orm::TSimpleQuery::New(db())).SQL().Where(u"NRVEN_V = "_s + QString::number(nrven)).End().Find(lista);
            ASSERT_EQ(lista.size(), 1u);
            TT_VENDAS v = *lista.front();
            notas << sales::TNotaDoCupom(db(), contexto.empresa, contexto.usuario, contexto.config, m_relogio, u"CAIXA"_s)
                         .GerarNotaDoCupom(v, sales::NumeracaoDoTerminal::Ler());
        }
    }

    // "a/<item>=<class>,<CST>" for the items of invoice `a`, "b/…" for the
    // others', in invoice and item order.
    QStringList classesDosItens(int a)
    {
        // Rows come ordered by invoice key and then item sequence, so the expected lists can be
        // written out in full. Whatever is not invoice `a` is labelled "b", which suits the two
        // invoices of these tests. An item without classification has empty columns and reads
        // "a/10=,"; trimming removes padding that a fixed-width column may add.
        QSqlQuery q = db().exec(u"SELECT CODNF, CDITEM, cclass_trib, cst_ibs_cbs FROM T_ITNFS ORDER BY CODNF, SEQ"_s);
        QStringList classes;
        while (q.next())
            classes << u"%1/%2=%3,%4"_s.arg(q.value(0).toInt() == a ? u"a"_s : u"b"_s, q.value(1).toString(),
                                            q.value(2).toString().trimmed(), q.value(3).toString().trimmed());
        return classes;
    }

    // The consultation shown with its "Não Enviadas" entry.
    static void listarAsNaoEnviadas(sales::TF_ConsNF &t)
    {
        // The certificate is set before the window can send anything. Popup starts the query and
        // the rows arrive later, so callers wait with listaLida before they count them.
        t.arquivoCA = TestPki::instance().caFile();
        t.show();
        t.Popup(u"Não Enviadas"_s);
    }

    // "Enviar NFC-e": the list of what was sent answered, the print offered
    // declined; true once the run is over.
    bool enviarSemImprimir(sales::TF_ConsNF &t)
    {
        // Both answers have to be queued before the click, as the boxes may open while the wait
        // below is running.
        caixas.answer(u"OK"_s);  // the list of what was sent
        caixas.answer(u"Não"_s); // "Deseja imprimir a guia do NFC-e?"
        t.btnEnviar->click();
        // Waiting through the event loop lets the worker's results and the boxes be handled on
        // this thread. False means the run was still going after 120 s.
        return QTest::qWaitFor([&] { return !t.Enviando(); }, 120000);
    }

    // The consultation's list read, its first page in.
    static bool listaLida(const sales::TF_ConsNF &t)
    {
        // Both conditions are needed: a first page that has come in, and no read still under way.
        // Tests compare rowCount() right afterwards, and after a sending the list is queried a
        // second time.
        return EsperarAte([&] { return t.Modelo().primeiraPaginaLida() && !t.Modelo().carregando(); });
    }

    // Members are destroyed in reverse order, so the temporary home outlasts the context and the
    // sinks that may still use its files. `sefaz` is created in SetUp, after the base class has
    // decided whether the test runs at all.
    ScopedHome home;
    DialogSink caixas;
    ModalGuard modais;
    ContextoDeTeste contexto{m_relogio};
    std::unique_ptr<SefazStandIn> sefaz;
};

} // namespace

// Follows one sale from the button to the paper. The database row gives the key, the key gives the
// file name, and the file is judged by tools that share no code with the program: schema,
// signature, text of the PDF and finally the QR code read from the picture of the page.
TEST_P(CupomFiscalTest, VendaViraNFCeAutorizadaComDANFCeEmPDF)
{
    // Has to be written before the DANFCe is produced: its system line is made from this value,
    // and the test looks for "Vendrix - vendrix.example" in the PDF.
    shell::ConfiguracaoFiscal::Gravar(u"KorvisnfC/Email"_s, u"SiteDoFabricante"_s, u"vendrix.example"_s);
    sales::TF_CancItemOuCupom escolha(contexto);
    escolha.arquivoCA = TestPki::instance().caFile();
    escolha.preparar(venda());
    escolha.show();
    QSignalSpy fim(&escolha, &sales::TF_CancItemOuCupom::emissaoConcluida);
    caixas.answer(u"Não"_s);  // "Deseja imprimir a guia do NFC-e?"
    QTest::mouseClick(escolha.btnNFCe, Qt::LeftButton);
    // QSignalSpy::wait sees only signals that arrive after it is called. The count is tested
    // first, or an emission that ended during the click would be waited for in vain.
    ASSERT_TRUE(fim.count() > 0 || fim.wait(120000)) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_TRUE(fim.at(0).at(0).toBool()) << caixas.texts().join(u" | "_s).toStdString();
    // The whole list is compared, so an error box or a warning beside the question about printing
    // fails the test too.
    EXPECT_EQ(caixas.texts(), QStringList{u"Deseja imprimir a guia do NFC-e?"_s});
    EXPECT_EQ(escolha.venda().TPVEN_V(), u"CUP"_s);
    EXPECT_TRUE(sefaz->problemas().isEmpty()) << sefaz->problemas().join(u'\n').toStdString();

    TT_NFS nota = *orm::TSimpleDAO<TT_NFS>(orm::TSimpleQuery::New(db())).Find(escolha.nota());
    EXPECT_EQ(nota.ENV(), u"S"_s);
    EXPECT_EQ(nota.NUMNF(), 1);
    const QString chave = nota.IDNOTA();
    // Fatal, because the file name and the groups of four below are built from the key.
    ASSERT_EQ(chave.size(), 44);
    const QString xml = home.path() + u"/nfce/enviados/"_s + chave + u"-nfe.xml"_s;
    ASSERT_EQ(nota.XML(), xml);
    int codigo = -1;
    const QString schemas = QStringLiteral(VX_NFE_SCHEMAS);
    // The schema is that of the processed invoice, the document together with the authority's
    // protocol, which is the form stored after authorisation. xmllint ends with 0 when the file is
    // valid.
    QString saida = executar(u"xmllint"_s, {u"--noout"_s, u"--schema"_s, schemas + u"/procNFe_v4.00.xsd"_s, xml}, &codigo);
    EXPECT_EQ(codigo, 0) << saida.toStdString();
    // The signature refers to the element by its Id, and without a DTD the tool does not know
    // which attribute that is; --id-attr names it for infNFe. The other options limit it to the
    // certificate carried in the document, checked against the test authority, and to references
    // inside the same file.
    saida = executar(u"xmlsec1"_s,
                     {u"--verify"_s, u"--trusted-pem"_s, TestPki::instance().caFile(), u"--enabled-key-data"_s,
                      u"x509"_s, u"--enabled-reference-uris"_s, u"same-doc"_s, u"--id-attr:Id"_s, u"infNFe"_s, xml},
                     &codigo);
    EXPECT_EQ(codigo, 0) << saida.toStdString();

    // The PDF copy beside it.
    const QStringList pdfs = QDir(home.path() + u"/nfce/enviados"_s).entryList({u"*.pdf"_s}, QDir::Files);
    ASSERT_EQ(pdfs.size(), 1) << QDir(home.path() + u"/nfce/enviados"_s).entryList().join(u',').toStdString();
    const QString pdf = home.path() + u"/nfce/enviados/"_s + pdfs.first();
    const QString texto = executar(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
    QString emGrupos;
    // The DANFCe prints the key in groups of four. The 44 digits give 11 groups; the space is
    // added for i = 0 to 36, and the last group, at i = 40, gets none, so the string has no
    // trailing blank to spoil the search.
    for (int i = 0; i < 44; i += 4)
        emGrupos += chave.mid(i, 4) + (i < 40 ? u" "_s : QString());
    // pdftotext -layout keeps columns and line breaks. simplified() reduces every run of white
    // space to one blank, so a key broken over two lines is still found.
    EXPECT_TRUE(texto.simplified().contains(emGrupos)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(nota.NRPROTOCOL())) << texto.toStdString();
    EXPECT_TRUE(texto.simplified().contains(u"Vendrix - vendrix.example"_s)) << "the system line: " << texto.toStdString();
    QTemporaryDir imagens;
    // pdftoppm adds a page number to the prefix, and its form depends on the count of pages, so
    // the pictures are found by listing the folder. All of them go to zbarimg, because the code
    // may be on any page.
    executar(u"pdftoppm"_s, {u"-r"_s, u"203"_s, u"-png"_s, pdf, imagens.path() + u"/pagina"_s});
    QStringList pngs;
    for (const QString &f : QDir(imagens.path()).entryList({u"*.png"_s}))
        pngs << imagens.path() + u'/' + f;
    ASSERT_FALSE(pngs.isEmpty());
    // Raw mode prints the content of the code without a type prefix. The content is an address
    // with the key inside, hence a search and not a comparison.
    const QString qr = executar(u"zbarimg"_s, QStringList{u"--raw"_s, u"-q"_s} + pngs);
    EXPECT_TRUE(qr.contains(chave)) << qr.toStdString();
}

// "Sim" to the print on a machine without a printer: the DANFCe's preview
// opens on the user-interface thread once the worker ended, and its "Salvar
// como PDF" writes the document the cashier hands over.
TEST_P(CupomFiscalTest, DANFCeSemImpressoraAbreAVisualizacaoNaTelaESalvaEmPdf)
{
    // The output given to the dialog reports no printer, which sends the document to the preview.
    // The handler below runs while that preview is open, and what it saw is kept in `naTela` and
    // `viu` for the checks made after the emission.
    sales::TF_CancItemOuCupom escolha(contexto);
    escolha.arquivoCA = TestPki::instance().caFile();
    SaidaSemImpressora semImpressora;
    escolha.saidaDoDanfe = &semImpressora;
    escolha.preparar(venda());
    escolha.show();
    QSignalSpy fim(&escolha, &sales::TF_CancItemOuCupom::emissaoConcluida);
    const QString pdf = home.path() + u"/guia.pdf"_s;
    bool naTela = false;
    bool viu = false;
    modais.expect([&](QWidget *w) {
        auto *preview = qobject_cast<report::ReportPreview *>(w);
        // An ASSERT inside the handler leaves the handler only. The test then goes on with `viu`
        // false, and the check after the emission reports it.
        ASSERT_NE(preview, nullptr) << w->metaObject()->className();
        viu = true;
        // Two things are compared: the thread the widget belongs to and the thread this code runs
        // on. A preview created on the worker and merely shown from here would fail the first.
        naTela = preview->thread() == qApp->thread() && QThread::currentThread() == qApp->thread();
        EXPECT_FALSE(fim.count() > 0) << "shown before the dialog ends";
        // Maximised and saved through its own action, as the cashier does.
        preview->showMaximized();
        // The file name is queued before the action is triggered, because the action opens the
        // file dialog at once and needs its answer there.
        caixas.chooseFile(pdf);
        for (QAction *a : preview->findChildren<QAction *>())
            if (a->text() == u"Salvar como PDF"_s)
                a->trigger();
        // Closing the preview lets the emission go on; its end is awaited below, so a preview left
        // open would hold the test until the time limit.
        preview->reject();
    });
    caixas.answer(u"Sim"_s); // "Deseja imprimir a guia do NFC-e?"
    QTest::mouseClick(escolha.btnNFCe, Qt::LeftButton);
    ASSERT_TRUE(fim.count() > 0 || fim.wait(120000)) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_TRUE(fim.at(0).at(0).toBool()) << caixas.texts().join(u" | "_s).toStdString();
    // If no preview opened, none of the expectations in the handler ran, and without this line the
    // test could pass having seen nothing.
    EXPECT_TRUE(viu) << "no preview; said: " << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_TRUE(naTela) << "the preview ran off the user-interface thread";
    EXPECT_EQ(modais.unexpectedCount(), 0);
    const TT_NFS nota = *orm::TSimpleDAO<TT_NFS>(orm::TSimpleQuery::New(db())).Find(escolha.nota());
    ASSERT_TRUE(QFile::exists(pdf)) << caixas.texts().join(u" | "_s).toStdString();
    const QString texto = executar(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
    EXPECT_TRUE(texto.contains(nota.NRPROTOCOL())) << texto.toStdString();
}

// An NFC-e recorded at the counter but not sent goes out from the
// issued-invoices consultation: listed by "Não Enviadas", repaired, sent
// alone (no classification), and the list tells it was sent.
TEST_P(CupomFiscalTest, ANFCePendenteSaiPelaConsultaDasNotasEmitidas)
{
    // This is the first invoice of a series starting after 0, so its number is 1 and the closing
    // list reads "Enviadas: 1".
    const int autocod = nfcePendenteDaVenda501();
    sales::TF_ConsNF t(contexto);
    listarAsNaoEnviadas(t);
    ASSERT_TRUE(listaLida(t)) << "the list of the invoices was still loading";
    ASSERT_EQ(t.Modelo().rowCount(), 1);
    ASSERT_TRUE(t.btnEnviar->isEnabled());
    // Collects print jobs instead of printing them, which makes "nothing was printed" something
    // the test can check.
    SaidaDoDanfeGuardada saida;
    t.saidaDoDanfe = &saida;
    ASSERT_TRUE(enviarSemImprimir(t)) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(caixas.texts(), (QStringList{u"Enviadas: 1"_s, u"Deseja imprimir a guia do NFC-e?"_s}));
    EXPECT_TRUE(saida.trabalhos.isEmpty()) << "the user said no to the print";
    EXPECT_TRUE(sefaz->problemas().isEmpty()) << sefaz->problemas().join(u'\n').toStdString();
    const TT_NFS nota = *orm::TSimpleDAO<TT_NFS>(orm::TSimpleQuery::New(db())).Find(autocod);
    EXPECT_EQ(nota.ENV(), u"S"_s);
    EXPECT_EQ(nota.IDNOTA().size(), 44);
    // After the run the window reads its list again. The wait is needed so that the zero rows
    // below are those of the new reading and not of a list still loading.
    ASSERT_TRUE(listaLida(t)) << "queried again";
    EXPECT_EQ(t.Modelo().rowCount(), 0) << "queried again: nothing pending";
}

// "Enviar NFC-e" sends the list on screen: a number typed in the filters
// afterwards, without querying again, changes nothing of what goes.
TEST_P(CupomFiscalTest, AsNFCeEnviadasSaoAsDaListaNaTelaMesmoComOFiltroJaMudado)
{
    const int autocod = nfcePendenteDaVenda501();
    sales::TF_ConsNF t(contexto);
    listarAsNaoEnviadas(t);
    ASSERT_TRUE(listaLida(t)) << "the list of the invoices was still loading";
    ASSERT_EQ(t.Modelo().rowCount(), 1);
    // The typed number is left in the field without pressing the query button. If the sending
    // built its own query from the filters, it would find no invoice and the closing list would
    // lack this one.
    QTest::keyClicks(t.nota, u"999999"_s); // no such invoice; the list is not queried again
    SaidaDoDanfeGuardada saida;
    t.saidaDoDanfe = &saida;
    ASSERT_TRUE(enviarSemImprimir(t)) << caixas.texts().join(u" | "_s).toStdString();
    const int numero = db().scalar(u"SELECT NUMNF FROM T_NFS WHERE AUTOCOD = ?"_s, {autocod}).toInt();
    EXPECT_EQ(caixas.texts(),
              (QStringList{u"Enviadas: "_s + QString::number(numero), u"Deseja imprimir a guia do NFC-e?"_s}));
    EXPECT_EQ(db().scalar(u"SELECT ENV FROM T_NFS WHERE AUTOCOD = ?"_s, {autocod}).toString(), u"S"_s);
    EXPECT_TRUE(sefaz->problemas().isEmpty()) << sefaz->problemas().join(u'\n').toStdString();
}

// Two NFC-e left pending go out together from the consultation: each is
// classified by the classification service first, the authority authorises
// one and refuses the other, and the closing list names both. The one
// authorised is then printed again, on the receipt printer and through the
// report, as the counter prints it.
TEST_P(CupomFiscalTest, DuasNFCePendentesClassificadasEnviadasEReimpressas)
{
    QList<int> notas;
    ASSERT_NO_FATAL_FAILURE(duasNFCePendentes(notas));
    const auto numero = [&](int autocod) {
        return db().scalar(u"SELECT NUMNF FROM T_NFS WHERE AUTOCOD = ?"_s, {autocod}).toInt();
    };
    const int recusada = numero(notas[1]);

    // The classification service classifies every item it is asked about.
    StandInServer classificacao;
    // Answers with one result per item asked for and repeats `item` and `cditem` from the request,
    // so the results can be matched by their identity. Another path or method gets 404, which
    // would leave the items unclassified and fail the comparison of classes.
    classificacao.setHandler([](const StandInRequest &r) {
        if (r.method != "POST" || r.path != "/classificar-lote")
            return StandInResponse::text(404, "");
        QJsonArray itens;
        for (const QJsonValue &v : QJsonDocument::fromJson(r.body).object().value(u"itens"_s).toArray()) {
            const QJsonObject i = v.toObject();
            itens.append(QJsonObject{
                {u"item"_s, i.value(u"item"_s)},
                {u"cditem"_s, i.value(u"cditem"_s)},
                {u"resultado"_s, QJsonObject{{u"cst_ibs_cbs"_s, u"000"_s},
                                             {u"cclass_trib"_s, u"000001"_s},
                                             {u"ibs"_s, QJsonObject{{u"aliquota"_s, 0.1}}},
                                             {u"cbs"_s, QJsonObject{{u"aliquota"_s, 0.9}}},
                                             {u"fundamentos_gerais"_s, QJsonArray{}}}}});
        }
        return StandInResponse::json(200, QJsonDocument(QJsonObject{{u"itens"_s, itens}}).toJson());
    });
    // The address reaches the program through the environment, which belongs to the whole process.
    // The guard removes it on any way out, a failed ASSERT included, so a later test does not call
    // a server that has stopped.
    qputenv("VENDRIX_CLASSIFICACAO_IBSCBS", classificacao.url().toUtf8());
    const auto semServico = qScopeGuard([] { qunsetenv("VENDRIX_CLASSIFICACAO_IBSCBS"); });
    // The script is read, changed and put back, so the settings not touched here stay. One number
    // is refused with code 225 and the other invoice is authorised as usual.
    auto roteiro = sefaz->roteiro();
    roteiro.protocoloPorNumero.insert(recusada, 225);
    sefaz->setRoteiro(roteiro);

    sales::TF_ConsNF t(contexto);
    t.arquivoCA = TestPki::instance().caFile();
    t.temInternet = [] { return true; }; // whatever routes this machine has
    t.show();
    t.Popup(u"Não Enviadas"_s);
    ASSERT_TRUE(listaLida(t)) << "the list of the invoices was still loading";
    ASSERT_EQ(t.Modelo().rowCount(), 2);
    // The authorised one is offered for printing, through the print report
    // of a terminal whose DANFCe is not on the receipt printer.
    contexto.camposFiscais.ArquivoDanfe = u"DANFeNFCe5_00.fr3"_s;
    // With 0 the DANFCe goes through the report, and so into `saidaDoEnvio`. The reprint further
    // down switches the same field between 1 and 0 to take both ways.
    contexto.camposFiscais.DanfePor = 0;
    SaidaDoDanfeGuardada saidaDoEnvio;
    t.saidaDoDanfe = &saidaDoEnvio;
    caixas.answer(u"OK"_s);  // the list of what was sent
    caixas.answer(u"Sim"_s); // "Deseja imprimir a guia do NFC-e?"
    t.btnEnviar->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !t.Enviando(); }, 120000)) << caixas.texts().join(u" | "_s).toStdString();
    ASSERT_EQ(caixas.texts().size(), 2) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(caixas.texts()[1], u"Deseja imprimir a guia do NFC-e?"_s) << "asked once: only one was authorised";
    ASSERT_EQ(saidaDoEnvio.trabalhos.size(), 1) << "the authorised one printed when the user says so";
    EXPECT_FALSE(saidaDoEnvio.trabalhos[0].visualizado) << "printed, not previewed";
    // The closing message has three lines here: "Enviadas:" with the number authorised, "Não
    // enviadas:", and the refused number with its reason. Splitting it lets the reason be searched
    // without fixing its full wording.
    const QStringList resumo = caixas.texts().first().split(u'\n');
    ASSERT_EQ(resumo.size(), 3) << caixas.texts().first().toStdString();
    EXPECT_EQ(resumo[0], u"Enviadas: "_s + QString::number(numero(notas[0])));
    EXPECT_EQ(resumo[1], u"Não enviadas:"_s);
    EXPECT_TRUE(resumo[2].startsWith(QString::number(recusada) + u": "_s)) << resumo[2].toStdString();
    EXPECT_TRUE(resumo[2].contains(u"Rejeição: Falha no Schema XML"_s)) << "the authority's reason: "
                                                                         << resumo[2].toStdString();
    EXPECT_TRUE(sefaz->problemas().isEmpty()) << sefaz->problemas().join(u'\n').toStdString();

    // Two requests for three items: the service is asked once per invoice, not once per item.
    EXPECT_EQ(classificacao.requestCount(), 2) << "each invoice of the batch is classified";
    // The refused invoice has its class too, since classification is written before the document
    // goes to the authority. A refusal does not take it back.
    EXPECT_EQ(classesDosItens(notas[0]), (QStringList{u"a/10=000001,000"_s, u"a/11=000001,000"_s, u"b/11=000001,000"_s}));
    TT_NFS enviada = *orm::TSimpleDAO<TT_NFS>(orm::TSimpleQuery::New(db())).Find(notas[0]);
    EXPECT_EQ(enviada.ENV(), u"S"_s);
    ASSERT_EQ(enviada.IDNOTA().size(), 44);
    EXPECT_TRUE(saidaDoEnvio.trabalhos[0].textos.join(u'\n').contains(enviada.NRPROTOCOL()))
        << "the DANFCe printed is the authorised invoice's";
    // ENV may be null on an invoice not sent; COALESCE turns that into 'N', so the comparison is
    // made with a real value.
    EXPECT_NE(db().scalar(u"SELECT COALESCE(ENV, 'N') FROM T_NFS WHERE AUTOCOD = ?"_s, {notas[1]}).toString(), u"S"_s);
    ASSERT_TRUE(listaLida(t)) << "queried again";
    ASSERT_EQ(t.Modelo().rowCount(), 1) << "queried again: the refused one is still pending";

    // "Imprimir NFCe" on the authorised one, by the terminal's two ways.
    PrinterStandIn impressora;
    // The file is replaced whole, so it now holds the printer's model and port alone. The port
    // points at the local listener. The DANFCe settings are no longer in it and are kept in
    // `contexto.camposFiscais`.
    escrever(VendrixHome::programName() + u".ini"_s,
             u"[CONFIG]\r\nModelo=1\r\nPorta=TCP:127.0.0.1:%1\r\n"_s.arg(impressora.porta()).toLatin1());
    contexto.camposFiscais.ArquivoDanfe = u"DANFeNFCe5_00.fr3"_s;
    SaidaDoDanfeGuardada saida;
    t.saidaDoDanfe = &saida;
    // The authorised invoice has left the pending ones, so with the box checked it would not be
    // listed. The click on the next line is what reads the list again.
    t.CheckBox3->setChecked(false); // every invoice, not only the pending ones
    t.BitBtn1->click();
    ASSERT_TRUE(listaLida(t)) << "the list of the invoices was still loading";
    int linha = -1;
    // The row is found by the invoice's key, as both invoices are now listed and their order on
    // screen is not part of what is tested. With no match `linha` stays -1 and the ASSERT stops
    // the test.
    for (int r = 0; r < t.Modelo().rowCount(); ++r)
        if (t.Modelo().valor(r, u"autocod"_s).toInt() == notas[0])
            linha = r;
    ASSERT_GE(linha, 0);
    // Making the row current is how the window learns which invoice the print button is about; the
    // next two lines confirm it before the click.
    t.DBGrid1->setCurrentIndex(t.Modelo().index(linha, 0));
    ASSERT_TRUE(t.NotaAtual() && t.NotaAtual()->autocod == notas[0]);
    ASSERT_TRUE(t.btnimprimirNFC->isEnabled());
    const QString pastaDosPdf = home.path() + u"/nfce/enviados"_s;

    // First way: the receipt printer. Commands go to the listener as bytes, and `saida`, the
    // report's output, has to stay empty.
    contexto.camposFiscais.DanfePor = 1;
    caixas.clear();
    caixas.answer(u"Sim"_s); // "Deseja imprimir a Nota Fiscal?"
    caixas.answer(u"Não"_s); // "Deseja enviar a nota por email?"
    t.btnimprimirNFC->click();
    EXPECT_EQ(caixas.texts(), (QStringList{u"Deseja imprimir a Nota Fiscal?"_s, u"Deseja enviar a nota por email?"_s}));
    // The bytes arrive on the printer's own thread and in pieces. A first wait shows that
    // something came; the waits below give the protocol and the closing text time to arrive.
    ASSERT_TRUE(impressora.aguardarBytes(200, EsperaMaximaMs)) << "the DANFCe reached the receipt printer";
    VX_ESPERAR(impressora.tudo().contains(enviada.NRPROTOCOL().toLatin1()))
        << "the protocol on the receipt printer; it got " << impressora.tudo().size() << " bytes";
    VX_ESPERAR(impressora.tudo().contains("Consulte pela Chave de Acesso em"));
    EXPECT_TRUE(saida.trabalhos.isEmpty()) << "not through the report";
    // Still one PDF: printing again may rewrite the copy made at the sending but must not leave a
    // second one.
    EXPECT_EQ(QDir(pastaDosPdf).entryList({u"*.pdf"_s}, QDir::Files).size(), 1) << "the PDF copy beside the XML";

    // Second way: the same button and the same two questions, now through the report. The texts
    // are cleared so a failure message shows this print's boxes alone.
    contexto.camposFiscais.DanfePor = 0;
    caixas.clear();
    caixas.answer(u"Sim"_s);
    caixas.answer(u"Não"_s);
    // Counted by connections: the first print's last bytes may still be on
    // their way to the printer's thread.
    const qsizetype antes = impressora.trabalhos().size();
    t.btnimprimirNFC->click();
    ASSERT_EQ(saida.trabalhos.size(), 1) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_FALSE(saida.trabalhos[0].visualizado) << "printed, not previewed";
    EXPECT_TRUE(saida.trabalhos[0].textos.join(u'\n').contains(enviada.NRPROTOCOL()));
    EXPECT_EQ(impressora.trabalhos().size(), antes) << "nothing more on the receipt printer";
    EXPECT_TRUE(caixas.opened().isEmpty()) << "nothing handed to the desktop";
}

// The classification service answers in the order it was asked, without
// echoing the items: each answer goes to the item at its place. An answer
// that leaves out a member of an item's result stops that invoice: not sent,
// its reason listed, the other one sent classified.
TEST_P(CupomFiscalTest, ClassificacaoSemEcoVaiPelaPosicaoEIncompletaSeguraANota)
{
    QList<int> notas;
    ASSERT_NO_FATAL_FAILURE(duasNFCePendentes(notas));
    // The customer in another city than the shop's, so each goes in its own field.
    db().command(u"INSERT INTO T_CID (DECID, UF, IBGE) VALUES ('Campinas', 'SP', 3509502)"_s);
    // The shop stays in Sao Paulo, so a request that swapped the two cities, or sent one of them
    // twice, is caught: 3509502 is expected for the customer and 3550308 for the shop.
    db().command(u"UPDATE T_CLI SET CIDCLI = 'Campinas' WHERE CDCLI = 1"_s);
    const auto numero = [&](int autocod) {
        return db().scalar(u"SELECT NUMNF FROM T_NFS WHERE AUTOCOD = ?"_s, {autocod}).toInt();
    };

    // Invoice a has two items (10, 11), invoice b one (11). Each item's
    // class tells its place; b's result lacks "cbs".
    StandInServer classificacao;
    QStringList recebidos;
    classificacao.setHandler([&recebidos](const StandInRequest &r) {
        // Method, path, content type and body are joined with single blanks. The first three
        // contain none, so the body can be cut out again as everything from the fourth field on,
        // whatever blanks it has itself.
        recebidos << QString::fromUtf8(r.method + ' ' + r.path + ' ' + r.header("Content-Type") + ' ' + r.body);
        const QJsonArray pedidos = QJsonDocument::fromJson(r.body).object().value(u"itens"_s).toArray();
        QJsonArray itens;
        for (qsizetype k = 0; k < pedidos.size(); ++k) {
            // The class is made from the position in the request: k = 0 gives 001 and 000001, k =
            // 1 gives 002 and 000002. If the answers were given to the wrong items, the stored
            // classes would come out swapped.
            QJsonObject resultado{{u"cst_ibs_cbs"_s, u"00%1"_s.arg(k + 1)},
                                  {u"cclass_trib"_s, u"00000%1"_s.arg(k + 1)},
                                  {u"ibs"_s, QJsonObject{{u"aliquota"_s, 0.1}}},
                                  {u"fundamentos_gerais"_s,
                                   QJsonArray{QJsonObject{{u"regra"_s, u"CATEGORIA NCM"_s}, {u"motivo"_s, u"NCM=CEREAIS"_s}}}}};
            // The size of the request tells the invoices apart: two items is invoice a, whose
            // results are complete; one item is invoice b, whose result goes without "cbs".
            if (pedidos.size() == 2)
                resultado.insert(u"cbs"_s, QJsonObject{{u"aliquota"_s, 0.9}});
            // Neither `item` nor `cditem` is returned, so the place in the array is all that links
            // a result to its item.
            itens.append(QJsonObject{{u"resultado"_s, resultado}});
        }
        return StandInResponse::json(200, QJsonDocument(QJsonObject{{u"itens"_s, itens}}).toJson());
    });
    qputenv("VENDRIX_CLASSIFICACAO_IBSCBS", classificacao.url().toUtf8());
    const auto semServico = qScopeGuard([] { qunsetenv("VENDRIX_CLASSIFICACAO_IBSCBS"); });

    sales::TF_ConsNF t(contexto);
    t.temInternet = [] { return true; };
    listarAsNaoEnviadas(t);
    ASSERT_TRUE(listaLida(t)) << "the list of the invoices was still loading";
    ASSERT_EQ(t.Modelo().rowCount(), 2);
    SaidaDoDanfeGuardada saida;
    t.saidaDoDanfe = &saida;
    ASSERT_TRUE(enviarSemImprimir(t)) << caixas.texts().join(u" | "_s).toStdString();
    ASSERT_FALSE(caixas.texts().isEmpty());
    // The whole message is compared: the complete invoice is sent, the other is listed with the
    // member that is missing and the item it is missing from, counted from 1.
    EXPECT_EQ(caixas.texts().first(), u"Enviadas: %1\nNão enviadas:\n%2: A classificação do item 1 não traz \"cbs\"."_s
                                          .arg(numero(notas[0]))
                                          .arg(numero(notas[1])));
    EXPECT_EQ(classificacao.requestCount(), 2);
    // Each invoice's own items, in their order, as the repair left them.
    ASSERT_EQ(recebidos.size(), 2);
    const QList<QStringList> itensPedidos{{u"10"_s, u"11"_s}, {u"11"_s}};
    for (int k = 0; k < 2; ++k) {
        EXPECT_TRUE(recebidos[k].startsWith(u"POST /classificar-lote application/json {\"ano_emissao\":"_s))
            << recebidos[k].toStdString();
        // section(' ', 3) takes the text after the third blank to the end, which is the JSON body
        // recorded by the handler.
        const QJsonArray itens = QJsonDocument::fromJson(recebidos[k].section(u' ', 3).toUtf8()).object().value(u"itens"_s).toArray();
        QStringList cditens;
        for (const QJsonValue &i : itens)
            cditens << QString::number(i.toObject().value(u"cditem"_s).toInteger());
        EXPECT_EQ(cditens, itensPedidos[k]);
        ConferirCidadesECompraGoverno(recebidos[k].section(u' ', 3).toUtf8(), 3509502, 3550308, false);
    }
    // "b/11=," shows that nothing of the incomplete answer was stored, although it did carry a
    // class. The two items of invoice a hold the classes of places 1 and 2.
    EXPECT_EQ(classesDosItens(notas[0]), (QStringList{u"a/10=000001,001"_s, u"a/11=000002,002"_s, u"b/11=,"_s}));
    // The grounds in the answer say "NCM=CEREAIS" under the rule "CATEGORIA NCM"; the part after
    // the equals sign ends up in the product's own record, not in the invoice's.
    EXPECT_EQ(db().scalar(u"SELECT categoria_ncm FROM T_ITENS WHERE CDITEM = 10"_s).toString(), u"CEREAIS"_s)
        << "the category from the grounds of the answer";
    EXPECT_EQ(db().scalar(u"SELECT ENV FROM T_NFS WHERE AUTOCOD = ?"_s, {notas[0]}).toString(), u"S"_s);
    EXPECT_NE(db().scalar(u"SELECT COALESCE(ENV, 'N') FROM T_NFS WHERE AUTOCOD = ?"_s, {notas[1]}).toString(), u"S"_s)
        << "not sent half classified";
    EXPECT_TRUE(sefaz->problemas().isEmpty()) << sefaz->problemas().join(u'\n').toStdString();
}

// Off line the consultation asks the classification service nothing: both
// pending NFC-e go unclassified and are sent.
TEST_P(CupomFiscalTest, SemInternetNadaEPedidoEAsPendentesSaemSemClassificacao)
{
    QList<int> notas;
    ASSERT_NO_FATAL_FAILURE(duasNFCePendentes(notas));
    StandInServer classificacao;
    // The service is up and its address is set, so the count of zero checked below comes from the
    // missing connection and not from a service that could not be found.
    classificacao.setHandler([](const StandInRequest &) { return StandInResponse::json(200, R"({"itens":[]})"); });
    qputenv("VENDRIX_CLASSIFICACAO_IBSCBS", classificacao.url().toUtf8());
    const auto semServico = qScopeGuard([] { qunsetenv("VENDRIX_CLASSIFICACAO_IBSCBS"); });

    sales::TF_ConsNF t(contexto);
    // Replaces the check for a connection, so the result does not depend on the machine's network.
    t.temInternet = [] { return false; };
    listarAsNaoEnviadas(t);
    ASSERT_TRUE(listaLida(t)) << "the list of the invoices was still loading";
    ASSERT_EQ(t.Modelo().rowCount(), 2);
    SaidaDoDanfeGuardada saida;
    t.saidaDoDanfe = &saida;
    // Both invoices are authorised here and the print is offered for each, so two refusals are
    // queued after the closing list, one more than enviarSemImprimir provides.
    caixas.answer(u"OK"_s);  // the list of what was sent
    caixas.answer(u"Não"_s); // "Deseja imprimir a guia do NFC-e?", for each
    caixas.answer(u"Não"_s);
    t.btnEnviar->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !t.Enviando(); }, 120000)) << caixas.texts().join(u" | "_s).toStdString();
    const auto numero = [&](int autocod) {
        return db().scalar(u"SELECT NUMNF FROM T_NFS WHERE AUTOCOD = ?"_s, {autocod}).toString();
    };
    ASSERT_FALSE(caixas.texts().isEmpty());
    // The numbers are joined by a comma in the order of `notas`, the order in which the invoices
    // were recorded.
    EXPECT_EQ(caixas.texts().first(), u"Enviadas: "_s + numero(notas[0]) + u", "_s + numero(notas[1]));
    EXPECT_EQ(classificacao.requestCount(), 0) << "nothing asked off line";
    EXPECT_EQ(classesDosItens(notas[0]), (QStringList{u"a/10=,"_s, u"a/11=,"_s, u"b/11=,"_s}));
    for (int autocod : notas)
        EXPECT_EQ(db().scalar(u"SELECT ENV FROM T_NFS WHERE AUTOCOD = ?"_s, {autocod}).toString(), u"S"_s);
    EXPECT_TRUE(sefaz->problemas().isEmpty()) << sefaz->problemas().join(u'\n').toStdString();
}

// Puts a contingency invoice straight into the table and lets the panel find it. The XML path
// names a file that was not created, so this invoice cannot be sent and stays in the queue while
// the text is checked.
TEST_P(CupomFiscalTest, PainelMostraAsNFCeEmContingencia)
{
    // The issue time is 90 minutes before the fixture's clock, which the panel must show as "1 h
    // 30 min". A time taken from the machine's clock would make that text change with the day of
    // the run.
    db().command(u"INSERT INTO T_NFS (AUTOCOD, CDEMP, NUMNF, SERIE, NRVEN, MODELO, TIPONF, TIPONFE, ENV, ST, EMIS, IDNOTA,"
                 " XML) VALUES (9, 1, 77, '1', 501, '65', 'NFC', 9, 'N', 'A', ?, ?, ?)"_s,
                 {m_relogio.now().addSecs(-90 * 60), u"35241211222333000181650010000000779123456780"_s,
                  home.path() + u"/nfce/Contigencia/nao-existe-nfe.xml"_s});
    nfe::PainelDaContingencia painel(contexto);
    EXPECT_TRUE(painel.isHidden()) << "hidden until the queue has looked";
    // The interval is one hour in milliseconds. The text awaited next has to come from the look
    // made at the start, and no second look disturbs the lines checked after it.
    painel.Iniciar(3600 * 1000);
    VX_ESPERAR_IGUAL(painel.text(), u"NFC-e em contingência: 1"_s) << painel.text().toStdString();
    EXPECT_FALSE(painel.isHidden());
    ASSERT_EQ(painel.Linhas().size(), 1);
    EXPECT_EQ(painel.Linhas().at(0), u"NFC-e 77 - emitida há 1 h 30 min - SEFAZ ainda não respondeu"_s);
    // An empty list hides the panel again, as before the first look.
    painel.Atualizar({});
    EXPECT_TRUE(painel.isHidden());
}

// The PDF copy of an NFC-e issued in EPEC contingency, which carries no
// protocol of its own: the state is asked for its key and the copy prints
// the protocol and time of the answer. A note issued normally asks nothing.
TEST_P(CupomFiscalTest, CopiaEmPdfDaNFCeEmEpecTrazOProtocoloDaConsulta)
{
    // The invoice is first sent normally, which gives a real file and a real protocol. The file is
    // then turned into what an EPEC issue leaves behind, and copies are made with and without a
    // component to ask through.
    TT_VENDAS v = venda();
    const int autocod = sales::TNotaDoCupom(db(), contexto.empresa, contexto.usuario, contexto.config, m_relogio,
                                            u"CAIXA"_s)
                            .GerarNotaDoCupom(v, sales::NumeracaoDoTerminal::Ler());
    nfe::TVIVoNFe componente;
    componente.setEspera(std::make_shared<SemEsperaDoRecibo>());
    componente.Configuracoes().WebServices().setArquivoCA(TestPki::instance().caFile());
    nfe::TerminalFiscal terminal;
    terminal.CaminhoNFC = home.path() + u"/nfce"_s;
    terminal.PastaSchemas = QStringLiteral(VX_NFE_SCHEMAS);
    nfe::TDMEnvioDeNotaFiscal envio(db(), componente, contexto.empresa, contexto.config, terminal, m_relogio, {});
    ASSERT_TRUE(envio.EnviarNotaFiscal(autocod, false, false)) << envio.UltimoResultado().mensagem.toStdString();
    TT_NFS nota = *orm::TSimpleDAO<TT_NFS>(orm::TSimpleQuery::New(db())).Find(autocod);
    const QString enviados = home.path() + u"/nfce/enviados"_s;
    // The copy lies beside the XML and has the same name with another ending, both taken from the
    // invoice's key.
    const QString pdf = enviados + u'/' + nota.IDNOTA() + u"-nfe.pdf"_s;

    // Sets the component up for this invoice, so that it can be used directly by the copies below.
    envio.ConfigurarVIVoNFe(nota, false, false);
    // The later checks compare with this count, because the sending itself may have made queries
    // of the same kind.
    const int consultas = sefaz->quantidade(u"NFeConsultaProtocolo4"_s);
    {
        nfe::TVIVoNFeDANFCEFR relatorio;
        relatorio.SetFastFile(u"DANFeNFCe5_00.fr3"_s);
        relatorio.MostraPreview = false;
        relatorio.MostraSetup = false;
        sales::GerarPdfDaNFCe(nota, relatorio, &componente);
    }
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(sefaz->quantidade(u"NFeConsultaProtocolo4"_s), consultas) << "a normal note asks nothing";
    // Removed so that the existence checks below speak of the copies made after this point.
    QFile::remove(pdf);

    // The same note as the EPEC run files it: tpEmis 4, no protocol.
    QFile arquivo(nota.XML());
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    QByteArray xml = arquivo.readAll();
    arquivo.close();
    // Cuts the invoice out of the stored file: from "<NFe" through "</NFe>", whose six characters
    // are the + 6. The search is case-sensitive, so an outer element starting "<nfe" does not
    // match. The protocol stands outside this part and is dropped with the wrapper.
    const qsizetype inicio = xml.indexOf("<NFe");
    const qsizetype fim = xml.indexOf("</NFe>") + 6;
    ASSERT_GT(inicio, 0);
    xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + xml.mid(inicio, fim - inicio);
    // replace() does nothing when the text is absent, and the test would then go on with a normal
    // invoice; this line makes sure there is something to replace.
    ASSERT_TRUE(xml.contains("<tpEmis>1</tpEmis>"));
    // Only the file is changed. `nota` was read before and keeps the protocol of the real
    // authorisation, which is the value the query's answer is compared with at the end.
    xml.replace("<tpEmis>1</tpEmis>", "<tpEmis>4</tpEmis>");
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
    arquivo.write(xml);
    arquivo.close();
    {
        nfe::TVIVoNFeDANFCEFR relatorio;
        relatorio.SetFastFile(u"DANFeNFCe5_00.fr3"_s);
        relatorio.MostraPreview = false;
        relatorio.MostraSetup = false;
        // Without a component there is no protocol to be had, and the copy must fail loudly; the
        // line after the block checks that no file is left from the attempt.
        EXPECT_THROW(sales::GerarPdfDaNFCe(nota, relatorio), Error) << "no way to ask, no copy";
    }
    EXPECT_FALSE(QFile::exists(pdf));
    {
        nfe::TVIVoNFeDANFCEFR relatorio;
        relatorio.SetFastFile(u"DANFeNFCe5_00.fr3"_s);
        relatorio.MostraPreview = false;
        relatorio.MostraSetup = false;
        // The exception is caught so that its message appears in the test's report; FAIL also
        // leaves the test, since the checks below need the copy.
        try {
            sales::GerarPdfDaNFCe(nota, relatorio, &componente);
        } catch (const std::exception &e) {
            FAIL() << e.what();
        }
    }
    // Exactly one more query than before: the normal copy and the failed one added none.
    EXPECT_EQ(sefaz->quantidade(u"NFeConsultaProtocolo4"_s), consultas + 1);
    ASSERT_TRUE(QFile::exists(pdf)) << QDir(enviados).entryList().join(u',').toStdString();
    const QString texto = executar(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
    // The blank after the number matters: it shows that the number ends there and that more text
    // follows it, and a longer number beginning with the same digits does not pass.
    EXPECT_TRUE(texto.simplified().contains(u"Protocolo de Autorização: "_s + nota.NRPROTOCOL().trimmed() + u' '))
        << texto.toStdString();
    EXPECT_TRUE(sefaz->problemas().isEmpty()) << sefaz->problemas().join(u'\n').toStdString();
}

// An NFC-e issued offline and authorised later by the counter's queue gets
// its PDF copy beside its XML, as one authorised at once does.
TEST_P(CupomFiscalTest, ANFCeAutorizadaPelaFilaGanhaSuaCopiaEmPdf)
{
    TT_VENDAS v = venda();
    const int autocod = sales::TNotaDoCupom(db(), contexto.empresa, contexto.usuario, contexto.config, m_relogio,
                                            u"CAIXA"_s)
                            .GerarNotaDoCupom(v, sales::NumeracaoDoTerminal::Ler());
    // Kept in a variable because it is needed twice: for the component used here and for the one
    // the panel prepares through setPrepararComponente.
    const auto prepararComponente = [](nfe::TVIVoNFe &c) {
        c.setEspera(std::make_shared<SemEsperaDoRecibo>());
        c.Configuracoes().WebServices().setArquivoCA(TestPki::instance().caFile());
    };
    nfe::TVIVoNFe componente;
    prepararComponente(componente);
    nfe::TerminalFiscal terminal;
    terminal.CaminhoNFC = home.path() + u"/nfce"_s;
    terminal.PastaSchemas = QStringLiteral(VX_NFE_SCHEMAS);
    sefaz->falharProxima(SefazStandIn::Falha::Http500);
    {
        nfe::TDMEnvioDeNotaFiscal envio(db(), componente, contexto.empresa, contexto.config, terminal, m_relogio, {});
        // A false result alone does not tell a refusal from a delay. The outcome Contingencia
        // does: the document was issued offline and waits for the queue.
        EXPECT_FALSE(envio.EnviarNotaFiscal(autocod, false, false));
        ASSERT_EQ(envio.UltimoResultado().desfecho, nfe::DesfechoDoEnvio::Contingencia)
            << envio.UltimoResultado().mensagem.toStdString();
    }
    const QString enviados = home.path() + u"/nfce/enviados"_s;
    EXPECT_TRUE(QDir(enviados).entryList({u"*.pdf"_s}, QDir::Files).isEmpty());

    // The panel as the counter sets it up.
    nfe::PainelDaContingencia painel(contexto);
    painel.setPrepararComponente(prepararComponente);
    // The panel does not make the copy itself; it calls this function with the invoice authorised,
    // so the queue and the PDF are joined here as at the counter.
    painel.setCopiaEmPdf([](const TT_NFS &nota) { sales::ArquivarPdfDaNFCe(nota, u"Vendrix"_s); });
    painel.Iniciar(3600 * 1000);
    // The PDF is the last thing to appear, after the authorisation. The invoice is therefore read
    // from the database after this wait and not before it.
    VX_ESPERAR(!QDir(enviados).entryList({u"*.pdf"_s}, QDir::Files).isEmpty())
        << QDir(enviados).entryList().join(u',').toStdString();
    const TT_NFS nota = *orm::TSimpleDAO<TT_NFS>(orm::TSimpleQuery::New(db())).Find(autocod);
    ASSERT_EQ(nota.ENV(), u"S"_s);
    const QString pdf = enviados + u'/' + nota.IDNOTA() + u"-nfe.pdf"_s;
    ASSERT_TRUE(QFile::exists(pdf)) << QDir(enviados).entryList().join(u',').toStdString();
    const QString texto = executar(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
    EXPECT_TRUE(texto.contains(nota.NRPROTOCOL())) << texto.toStdString();
}

// "STATUS DA SEFAZ" from the counter's menu: the query of the company's
// state with its A1 file, the answer or the reason shown.
TEST_P(CupomFiscalTest, StatusDaSefazPeloMenuDoBalcao)
{
    // The counter's commands ask the user's rights.
    contexto.direitos = shell::DireitosDoUsuario(u"ADM"_s, true, {});
    struct Caso
    {
        const char *regra;
        int cStat;
        bool semCertificado;
        QString esperado;
    } casos[] = {
        {"in operation", 107, false, u"Status do Serviço: 107 - Serviço em Operação"_s},
        {"stopped for a while", 108, false,
         u"Status do Serviço não validado! Erro :108 - Serviço Paralisado Momentaneamente (curto prazo)"_s},
        {"stopped without forecast", 109, false,
         u"Status do Serviço não validado! Erro :109 - Serviço Paralisado sem Previsão"_s},
        {"no certificate file", 107, true, u"Status do Serviço não validado! Erro :"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.regra);
        auto r = sefaz->roteiro();
        r.cStatStatus = k.cStat;
        sefaz->setRoteiro(r);
        if (k.semCertificado)
            contexto.empresa.SetCAMINHODOCERTIFICADO(home.path() + u"/nao-existe.pfx"_s);
        const int antes = sefaz->quantidade(u"NFeStatusServico4"_s);
        sales::TF_PDV pdv(contexto);
        ASSERT_TRUE(pdv.pronto());
        pdv.arquivoCA = TestPki::instance().caFile();
        caixas.clear();
        caixas.answer(u"OK"_s);
        // Triggers the menu command itself and not the query behind it, so the link between the
        // menu and the query is tested as well.
        pdv.comando(u"ConsultaroStatusdoServico1"_s)->trigger();
        // The answer comes from a worker; the screen shows it when it ends.
        VX_ESPERAR(!caixas.texts().isEmpty()) << "the status query's answer";
        ASSERT_EQ(caixas.texts().size(), 1);
        if (k.semCertificado) {
            // The reason for a certificate that cannot be opened may be worded differently from
            // one system to another. The test asks for the fixed start and for some text after it.
            EXPECT_TRUE(caixas.texts().first().startsWith(k.esperado)) << caixas.texts().first().toStdString();
            EXPECT_GT(caixas.texts().first().size(), k.esperado.size()) << "the reason follows";
            EXPECT_EQ(sefaz->quantidade(u"NFeStatusServico4"_s), antes) << "nothing sent without a certificate";
        } else {
            EXPECT_EQ(caixas.texts().first(), k.esperado);
            EXPECT_EQ(sefaz->quantidade(u"NFeStatusServico4"_s), antes + 1);
        }
    }
    EXPECT_TRUE(sefaz->problemas().isEmpty()) << sefaz->problemas().join(u'\n').toStdString();
}

// A payment typed by mistake: until the fiscal document is chosen, Esc or
// the close button take the cashier back to the sale's items with nothing
// written; the next try saves the sale and issues the NFC-e chosen.
TEST_P(CupomFiscalTest, OBalcaoVoltaDaEscolhaDoDocumentoSemGravarNada)
{
    // Goes through the payment three times with one counter window: twice turned back from the
    // choice of the document, then carried out. What one round left behind would show in the
    // counts of the next.
    prepararOBalcao();
    sales::TF_PDV pdv(contexto);
    ASSERT_NO_FATAL_FAILURE(registrarOItem10(pdv));

    const auto semCpf = [](QWidget *w) { ResponderCpfNaNota(w, QString()); };
    // F1, no CPF, 21,90 in cash; `depois` handles the windows that follow.
    const auto pagarEmDinheiro = [&](const QList<std::function<void(QWidget *)>> &depois) {
        // Handlers are used up in the order they were queued, and the CPF question comes before
        // the choice of the document.
        modais.expect(semCpf);
        for (const auto &h : depois)
            modais.expect(h);
        QTest::keyClick(pdv.edtPesquisar, Qt::Key_F1);
        ASSERT_EQ(pdv.vistas->currentWidget(), pdv.pnlPagamentos) << caixas.texts().join(u" | "_s).toStdString();
        QTest::keyClick(pdv.cmbModalidade, Qt::Key_Home);
        for (int i = 0; i < pdv.cmbModalidade->count() && !pdv.cmbModalidade->currentText().startsWith(u"001"_s); ++i)
            QTest::keyClick(pdv.cmbModalidade, Qt::Key_Down);
        QTest::keyClick(pdv.cmbModalidade, Qt::Key_Return);
        pdv.EdtPagar->selectAll();
        QTest::keyClicks(pdv.EdtPagar, u"21,90"_s);
        QTest::keyClick(pdv.EdtPagar, Qt::Key_Return);
    };
    // The ways of leaving the dialog, run through the same checks: a key press and a window close
    // reach the dialog by different events.
    struct Caso
    {
        const char *regra;
        std::function<void(sales::TF_CancItemOuCupom &)> voltar;
    } casos[] = {
        {"Esc", [](sales::TF_CancItemOuCupom &d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"the close button", [](sales::TF_CancItemOuCupom &d) { d.close(); }},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.regra);
        bool viu = false;
        pagarEmDinheiro({[&](QWidget *w) {
            auto *d = qobject_cast<sales::TF_CancItemOuCupom *>(w);
            ASSERT_NE(d, nullptr) << w->metaObject()->className();
            viu = true;
            // A dialog that offers no close button could still be closed by the call below; this
            // line checks that the cashier has the button too.
            EXPECT_TRUE(d->windowFlags().testFlag(Qt::WindowCloseButtonHint));
            k.voltar(*d);
        }});
        EXPECT_TRUE(viu);
        EXPECT_FALSE(QApplication::activeModalWidget()) << "the chooser went";
        // Still one row each in sales and payments, both from sale 501, and none in invoices and
        // stock movements: the sale is not saved until a document is chosen.
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_VENDAS"_s), 1) << "only the fixture's sale";
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PGCAIXA"_s), 1);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_NFS"_s), 0);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MOVEST"_s), 0);
        EXPECT_EQ(pdv.vistas->currentWidget(), pdv.pnlItens);
        EXPECT_EQ(pdv.venda().pagamentos().quantidade(), 0) << "the payment typed is dropped";
        // The scanned item remains, so the next round can press F1 at once without scanning again.
        EXPECT_EQ(pdv.venda().itens().quantidade(), 1) << "the sale's items stay";
        EXPECT_TRUE(pdv.edtPesquisar->isEnabled());
    }

    // Chosen: the sale is saved, then the NFC-e issued in the same dialog,
    // which Esc no longer closes.
    bool escolheu = false;
    bool esperou = false;
    caixas.answer(u"Não"_s); // "Deseja imprimir a guia do NFC-e?"
    // The dialog is met twice, so two handlers are queued. The first meets it as the choice and
    // presses NFC-e; the second meets it again when it is shown for the issue, after the sale was
    // saved.
    pagarEmDinheiro({[&](QWidget *w) {
        auto *d = qobject_cast<sales::TF_CancItemOuCupom *>(w);
        ASSERT_NE(d, nullptr) << w->metaObject()->className();
        escolheu = true;
        d->btnNFCe->click();
    }, [&](QWidget *w) {
        auto *d = qobject_cast<sales::TF_CancItemOuCupom *>(w);
        ASSERT_NE(d, nullptr) << w->metaObject()->className();
        // Two sales: 501 and the one just saved. The count is taken inside the handler, while the
        // issue is still to end.
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_VENDAS"_s), 2) << "the sale is saved before the issue";
        QTest::keyClick(d, Qt::Key_Escape);
        EXPECT_TRUE(d->isVisible()) << "Esc does not leave a saved sale without its document";
        // The handler stays until the dialog closes by itself at the end of the issue. Waiting
        // runs the event loop, so the worker's result and the box about printing are handled
        // meanwhile.
        esperou = QTest::qWaitFor([d] { return !d->isVisible(); }, 120000);
    }});
    EXPECT_TRUE(escolheu);
    EXPECT_TRUE(esperou) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(caixas.texts(), QStringList{u"Deseja imprimir a guia do NFC-e?"_s});
    // Exactly one: the two rounds given up earlier must not have left a sale that is saved now.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_VENDAS WHERE TPVEN_V = 'CUP' AND NRVEN_V <> 501"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_NFS WHERE ENV = 'S' AND MODELO = '65'"_s), 1);
    EXPECT_EQ(modais.unexpectedCount(), 0);
    EXPECT_TRUE(sefaz->problemas().isEmpty()) << sefaz->problemas().join(u'\n').toStdString();
}

// NF-e chosen for a counter sale: while the NF-e screen is up the counter is
// minimised and the choice gone, and afterwards the counter is back, the
// choice not shown again beside it.
TEST_P(CupomFiscalTest, TheNFeChosenForACounterSaleOpensWithTheCounterMinimisedAndTheChoiceGone)
{
    prepararOBalcao();
    QList<QWidget *> abertas;
    // Registers a plain window under the name of the NF-e screen, so the counter opens it by its
    // normal way. `abertas` only counts how often this happened; its pointers are not used after
    // the window was closed.
    contexto.telas.registrar(u"TF_Nfs"_s, [&abertas](shell::IContextoDoMenu &, QWidget *dono) {
        auto *w = new QWidget(dono);
        w->setObjectName(u"TF_Nfs"_s);
        abertas << w;
        return w;
    });
    sales::TF_PDV pdv(contexto);
    ASSERT_NO_FATAL_FAILURE(registrarOItem10(pdv));
    // The sale's customer is not the consumer: the NF-e can be chosen.
    contexto.config.SetCODCONS(99);
    // Lists the state of each choice dialog still visible among the top-level windows. An empty
    // list means none is on screen, and otherwise the word tells how it was left.
    const auto escolhas = [] {
        QStringList vistas;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<sales::TF_CancItemOuCupom *>(w) && w->isVisible())
                vistas << (w->isMaximized() ? u"maximizada"_s : w->isMinimized() ? u"minimizada"_s : u"normal"_s);
        return vistas;
    };
    bool balcaoMinimizado = false;
    // The expected value is an empty list, so the start must be something else; if the handler
    // never ran, "not seen" would remain and the comparison would fail.
    QStringList escolhasComANota{u"not seen"_s};
    // Three windows follow one another: the CPF question, the choice of the document and the NF-e
    // screen. The state of the counter is read inside the third, since it is restored once that
    // window closes.
    modais.expect([](QWidget *w) { ResponderCpfNaNota(w, QString()); });
    modais.expect([](QWidget *w) {
        auto *d = qobject_cast<sales::TF_CancItemOuCupom *>(w);
        ASSERT_NE(d, nullptr) << w->metaObject()->className();
        d->btnNFe->click();
    });
    modais.expect([&](QWidget *w) {
        EXPECT_EQ(w->objectName(), u"TF_Nfs"_s);
        balcaoMinimizado = pdv.isMinimized();
        escolhasComANota = escolhas();
        w->close();
    });
    caixas.answer(u"Sim"_s); // "Confirma a emissão da Nota Fiscal Grande?"
    ASSERT_NO_FATAL_FAILURE(pagarOItem10(pdv, u"001"_s));

    ASSERT_EQ(abertas.size(), 1) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_TRUE(balcaoMinimizado) << "the counter is minimised under the NF-e screen";
    EXPECT_EQ(escolhasComANota, QStringList{}) << "the choice is not on the screen beside the NF-e";
    EXPECT_FALSE(pdv.isMinimized()) << "the counter is back once the NF-e screen closed";
    EXPECT_EQ(escolhas(), QStringList{}) << "the choice is not shown again";
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_VENDAS WHERE NRVEN_V <> 501"_s), 1) << "the sale is saved";
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_NFS"_s), 0) << "no NFC-e beside the NF-e chosen";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A counter sale paid by card and issued as NFC-e: the card's titles take
// the note (record, number, company, model and series), so that cancelling
// the note with its titles cancels them; the cash sale's note ties nothing.
TEST_P(CupomFiscalTest, TheCardTitlesOfACounterSaleTakeItsNFCeAndGoWithItsCancellation)
{
    prepararOBalcao();
    // Turns payment type 2 into a credit card whose titles are drawn on customer 1. A single title
    // for the full 21.90 is expected from it below.
    db().command(u"UPDATE T_TPGTO SET TIPO = 'Crédito', QUITPG = 'S', DUP_POR_PARCCND = 'C', TAXA_ADM = 0, "
                 "INTDIASCART = 30, CDCLICART = '1' WHERE CDTPG = 2"_s);
    // A title of the fixture's earlier sale stays as it is.
    db().command(u"INSERT INTO T_REC (CODEMP, NRTIT, SEQTIT, NRVEN, EMPVEN, CODCLI, VALTIT, STATIT, DTREG, CDTPG) "
                 "VALUES (1, 900, 1, 501, 1, 1, 50, 'A', ?, 1)"_s,
                 {QDateTime(m_relogio.now().date(), QTime(0, 0))});
    sales::TF_PDV pdv(contexto);
    ASSERT_NO_FATAL_FAILURE(registrarOItem10(pdv));

    modais.expect([](QWidget *w) { ResponderCpfNaNota(w, QString()); });
    modais.expect([](QWidget *w) {
        auto *d = qobject_cast<sales::TF_CancItemOuCupom *>(w);
        ASSERT_NE(d, nullptr) << w->metaObject()->className();
        d->btnNFCe->click();
    });
    bool emitiu = false;
    // The second meeting with the dialog, now issuing. The handler holds until it has gone, so the
    // invoice is authorised and its titles are tied by the time pagarOItem10 returns.
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<sales::TF_CancItemOuCupom *>(w);
        ASSERT_NE(d, nullptr) << w->metaObject()->className();
        emitiu = QTest::qWaitFor([d] { return !d->isVisible(); }, 120000);
    });
    caixas.answer(u"Não"_s); // "Deseja imprimir a guia do NFC-e?"
    ASSERT_NO_FATAL_FAILURE(pagarOItem10(pdv, u"002"_s));
    ASSERT_TRUE(emitiu) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(modais.unexpectedCount(), 0);

    // One sale besides 501 exists at this point, so the query gives its number without the test
    // having to know how sales are numbered.
    const qint64 nrven = count(u"SELECT NRVEN_V FROM T_VENDAS WHERE NRVEN_V <> 501"_s);
    ASSERT_GT(nrven, 0);
    QSqlQuery n = db().exec(u"SELECT AUTOCOD, NUMNF, SERIE, ENV FROM T_NFS WHERE NRVEN = ? AND MODELO = '65'"_s, {nrven});
    ASSERT_TRUE(n.next());
    const qint64 nota = n.value(0).toLongLong();
    const QString numero = n.value(1).toString(), serie = n.value(2).toString().trimmed();
    EXPECT_EQ(n.value(3).toString(), u"S"_s) << "authorised";
    // The result is released before the next statement runs on the same connection; the values
    // needed were copied above.
    n.finish();
    // The query is limited to the card's payment type, and each column is compared with the
    // invoice read just before. Texts are trimmed because a fixed-width column may return them
    // padded.
    QSqlQuery t = db().exec(u"SELECT CODNF, NUMNF, EMPNF, MODNF, SERIENF, VALTIT FROM T_REC WHERE NRVEN = ? AND CDTPG = 2"_s,
                            {nrven});
    ASSERT_TRUE(t.next()) << "the card's title";
    EXPECT_EQ(t.value(0).toLongLong(), nota);
    EXPECT_EQ(t.value(1).toString().trimmed(), numero);
    EXPECT_EQ(t.value(2).toInt(), 1);
    EXPECT_EQ(t.value(3).toString().trimmed(), u"65"_s);
    EXPECT_EQ(t.value(4).toString().trimmed(), serie);
    // Compared as exact decimal amounts, so neither a binary rounding nor the way the database
    // writes 21.90 decides the result.
    EXPECT_EQ(Currency::fromVariant(t.value(5)), *Currency::parseInvariant(u"21.90"_s));
    EXPECT_FALSE(t.next()) << "one instalment";
    t.finish();
    // Title 900 belongs to sale 501 and was open before. It shows that the tie is made by sale,
    // and below that the cancellation is limited in the same way.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_REC WHERE NRVEN = 501 AND CODNF IS NULL"_s), 1)
        << "another sale's title is left alone";

    // The note cancelled with its titles, as the cancellation screen records it.
    const QList<nfe::NotaParaCancelar> notas = nfe::NotasDoPedido(db(), int(nrven));
    ASSERT_EQ(notas.size(), 1);
    // The `true` asks for the titles to be cancelled along with the note.
    nfe::GravarCancelamento(db(), notas.first(), u"Venda cancelada a pedido do cliente"_s, u"CAIXA1"_s, true,
                            m_relogio.now().date());
    // The two counts belong together: one title is cancelled, and none of the sale is left in
    // another state. The third confirms that the title of sale 501 is still open.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_REC WHERE NRVEN = ? AND STATIT = 'C'"_s, {nrven}), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_REC WHERE NRVEN = ? AND STATIT <> 'C'"_s, {nrven}), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_REC WHERE NRVEN = 501 AND STATIT = 'A'"_s), 1);
    EXPECT_TRUE(sefaz->problemas().isEmpty()) << sefaz->problemas().join(u'\n').toStdString();
}

// A TEST_P is only a pattern until its suite is instantiated, so without this line none of the
// tests above would run.
VX_DB_TEST_SUITE(CupomFiscalTest);
