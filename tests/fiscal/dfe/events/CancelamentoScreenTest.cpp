// The cancellation screen by keys, against the stand-in on both engines.
#include "EventosDeTeste.h"
#include "ServicoFixture.h"

#include "core/db/ConnectionFile.h"
#include "core/entities/TT_EMP.h"
#include "core/orm/SimpleDAO.h"
#include "core/ui/FormHelpers.h"
#include "core/shell/ConfiguracaoFiscal.h"
#include "fiscal/nfe/component/VIVoNFe.h"
#include "fiscal/nfe/forms/ComponenteDaTela.h"
#include "fiscal/nfe/forms/TFCancelamento.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DbFixture.h"
#include "tests/support/DialogSink.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QRadioButton>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

using namespace vx;
using namespace vx::nfe;
using namespace Qt::StringLiterals;
using vx::dfe::test::chave;

namespace {

class CancelamentoScreenTest : public vx::nfe::test::BancoComServicos
{
protected:
    void SetUp() override
    {
        BancoComServicos::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        k = chave(55, 601);
        db().command(u"INSERT INTO T_EMP (CDEMP, APELIDO, CAMINHONFE) VALUES (1, 'LOJA', ?)"_s,
                     {ambiente.home.path() + u"/NFe"_s});
        db().command(u"INSERT INTO T_NFS (AUTOCOD, CDEMP, NUMNF, SERIE, MODELO, NRVEN, IDNOTA, NRPROTOCOL, ST) VALUES "
                     "(41, 1, 601, '1', '55', 901, ?, '135250000000002', 'A')"_s,
                     {k});
        vx::test::ConectarComoCaixa(contexto, info());
        tela = std::make_unique<TFCancelamento>(contexto);
        tela->setFabricaDeComponente([this](const TT_EMP &, TpcnModeloDF) {
            return std::shared_ptr<TVIVoNFe>(ambiente.nfe.get(), [](TVIVoNFe *) {});
        });
        tela->show();
        QApplication::setActiveWindow(tela.get());
    }
    void TearDown() override
    {
        tela.reset();
        EsquecerConfiguracaoDeConexao();
        BancoComServicos::TearDown();
    }
    // Types into a box and leaves it, as the clerk does.
    void digitar(QLineEdit *e, const QString &texto)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, texto);
        QTest::keyClick(e, Qt::Key_Return);
    }

    // "Solicitar Cancelamento" pressed, the box that follows answered, until the exchange ends.
    ::testing::AssertionResult solicitar(const QString &resposta)
    {
        QSignalSpy fim(tela.get(), &TFCancelamento::cancelamentoConcluido);
        caixas.answer(resposta);
        QTest::mouseClick(tela->Button2, Qt::LeftButton);
        statusAoEnviar = tela->lblStatus->text();
        if (!fim.wait(120000))
            return ::testing::AssertionFailure() << "the exchange did not end";
        return ::testing::AssertionSuccess();
    }

    // The status the last request showed as it went.
    QString statusAoEnviar;
    vx::test::DialogSink caixas;
    vx::test::ContextoDeTeste contexto{relogio};
    std::unique_ptr<TFCancelamento> tela;
    QString k;
};

TEST_P(CancelamentoScreenTest, ChaveDigitadaJustificativaEnviada)
{
    digitar(tela->EdtNumChave, k.left(10) + u" "_s + k.mid(10));
    EXPECT_EQ(tela->EdtNumChave->text(), k);
    EXPECT_EQ(tela->edtProtocolo->text(), u"135250000000002"_s);
    EXPECT_EQ(tela->EdtNumNota->text(), u"601"_s);
    EXPECT_EQ(tela->edtPedido->text(), u"901"_s);
    EXPECT_EQ(tela->lblTipoDFE->text(), u"NF-e"_s);

    // Too short a reason: refused before anything goes out.
    tela->memoJustificativa->setFocus();
    QTest::keyClicks(tela->memoJustificativa, u"curta"_s);
    EXPECT_EQ(tela->memoJustificativa->toPlainText(), u"CURTA"_s) << "typed in upper case";
    caixas.answer(u"OK"_s);
    QTest::mouseClick(tela->Button2, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, u"A justificativa do cancelamento deve ter no mínimo 15 caracteres."_s);
    EXPECT_EQ(ambiente.sefaz->quantidade(u"NFeRecepcaoEvento4"_s), 0);

    tela->memoJustificativa->clear();
    QTest::keyClicks(tela->memoJustificativa, u"venda desfeita pelo cliente"_s);
    ASSERT_TRUE(solicitar(u"Sim"_s));
    EXPECT_EQ(tela->lblStatus->text(), u"Cancelamento realizado com sucesso!"_s)
        << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_TRUE(tela->lblStatus->isVisible()) << "the outcome is shown, whatever the phase of the blink";

    // The registered event printed beside the answer, and offered.
    EXPECT_EQ(caixas.last().text, u"Cancelamento realizado com sucesso! Deseja visualizar o evento do cancelamento?"_s);
    ASSERT_FALSE(tela->ArquivoPdf.isEmpty());
    EXPECT_TRUE(tela->ArquivoPdf.startsWith(ambiente.home.path() + u"/NFe/Cancelados/"_s)) << tela->ArquivoPdf.toStdString();
    EXPECT_EQ(caixas.opened(), QStringList{tela->ArquivoPdf}) << "shown when the clerk says Sim";
    QProcess pdftotext;
    pdftotext.start(u"pdftotext"_s, {tela->ArquivoPdf, u"-"_s});
    ASSERT_TRUE(pdftotext.waitForFinished(60000))
        << pdftotext.program().toStdString() << " did not end: " << pdftotext.readAllStandardError().toStdString();
    ASSERT_EQ(pdftotext.exitCode(), 0) << pdftotext.readAllStandardError().toStdString();
    const QString impresso = QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
    EXPECT_TRUE(impresso.contains(u"Cancelamento"_s)) << impresso.toStdString();
    EXPECT_TRUE(impresso.contains(u"VENDA DESFEITA PELO CLIENTE"_s)) << "the reason";
    EXPECT_EQ(db().scalar(u"SELECT ST FROM T_NFS WHERE AUTOCOD = 41"_s).toString(), u"C"_s);
    EXPECT_EQ(db().scalar(u"SELECT MOTIVOCANC FROM T_NFS WHERE AUTOCOD = 41"_s).toString(),
              u"VENDA DESFEITA PELO CLIENTE"_s);
    EXPECT_TRUE(tela->EdtNumChave->text().isEmpty());
    EXPECT_TRUE(QFile::exists(ambiente.home.path() + u"/NFe/Cancelados/ret-"_s + k + u"-canc.xml"_s));
    EXPECT_EQ(ambiente.sefaz->eventosRegistrados(), QStringList{k + u"|110111|1"_s});
    EXPECT_TRUE(ambiente.semProblemas());
}

// The three searches: by order the last note of the order in any company
// and model, which then holds the screen against the number and key
// searches until the order box is entered again; by number only the
// current company's note of that series and model; a key the database does
// not hold typed while the order's note is loaded is cancelled at the
// authority only, the loaded rows untouched.
TEST_P(CancelamentoScreenTest, BuscasPorPedidoNumeroEChave)
{
    const QString k2 = chave(65, 602), k3 = chave(55, 603, 1, vx::dfe::test::kCnpjDestinatario);
    db().command(u"INSERT INTO T_EMP (CDEMP, APELIDO, CAMINHONFE) VALUES (2, 'FILIAL', ?)"_s,
                 {ambiente.home.path() + u"/NFe2"_s});
    db().command(u"INSERT INTO T_NFS (AUTOCOD, CDEMP, NUMNF, SERIE, MODELO, NRVEN, IDNOTA, NRPROTOCOL, ST) VALUES "
                 "(42, 2, 602, '3', '65', 901, ?, '135250000000003', 'A'), "
                 "(43, 2, 601, '1', '55', 902, ?, '135250000000004', 'A')"_s,
                 {k2, k3});
    ASSERT_TRUE(tela->rbNFCe->isChecked()) << "NFC-e checked at start";
    EXPECT_EQ(tela->lblStatus->text(), u"Aguardando início"_s);
    EXPECT_EQ(tela->windowTitle(), u"Cancelamento de Documento Fiscal Eletrônico - DF-e"_s);
    EXPECT_EQ(tela->ComboBox1->currentText(), contexto.config.VERSAONFE().trimmed().isEmpty()
                                                  ? u"4.00"_s
                                                  : contexto.config.VERSAONFE().trimmed());
    EXPECT_EQ(tela->ComboBox1->count(), 3);

    digitar(tela->edtPedido, u"901"_s);
    EXPECT_EQ(tela->EdtNumNota->text(), u"602"_s) << "the last note of the order";
    EXPECT_EQ(tela->edtSerie->text(), u"3"_s);
    EXPECT_EQ(tela->EdtNumChave->text(), k2);
    EXPECT_EQ(tela->edtProtocolo->text(), u"135250000000003"_s);
    EXPECT_EQ(tela->lblTipoDFE->text(), u"NFC-e"_s);

    // A text that is no order number, or 0, finds no note, not one issued
    // without an order.
    db().command(u"INSERT INTO T_NFS (AUTOCOD, CDEMP, NUMNF, SERIE, MODELO, NRVEN, IDNOTA, NRPROTOCOL, ST) VALUES "
                 "(44, 1, 604, '1', '55', 0, ?, '135250000000005', 'A')"_s,
                 {chave(55, 604)});
    for (const QString &texto : {u"abc"_s, u"0"_s}) {
        SCOPED_TRACE(texto.toStdString());
        tela->edtPedido->setFocus();
        tela->edtPedido->clear();
        digitar(tela->edtPedido, texto);
        EXPECT_NE(tela->EdtNumNota->text(), u"604"_s);
        EXPECT_NE(tela->EdtNumChave->text(), chave(55, 604));
        EXPECT_EQ(QApplication::focusWidget(), tela->EdtNumChave) << "on to the key";
    }
    tela->edtPedido->setFocus();
    tela->edtPedido->clear();
    digitar(tela->edtPedido, u"901"_s);
    ASSERT_EQ(tela->EdtNumChave->text(), k2);

    // Held by the order: the number and the key typed search nothing.
    QTest::mouseClick(tela->rbNFe, Qt::LeftButton);
    digitar(tela->EdtNumNota, u"601"_s);
    digitar(tela->edtSerie, u"1"_s);
    EXPECT_EQ(tela->EdtNumChave->text(), k2);

    // The order box entered again frees the searches; by number only the
    // current company's note.
    tela->edtPedido->setFocus();
    tela->edtPedido->clear();
    QTest::keyClick(tela->edtPedido, Qt::Key_Return);
    digitar(tela->EdtNumNota, u"601"_s);
    digitar(tela->edtSerie, u"1"_s);
    EXPECT_EQ(tela->EdtNumChave->text(), k) << "company 1's note 601, not company 2's";
    EXPECT_EQ(tela->edtProtocolo->text(), u"135250000000002"_s);
    EXPECT_EQ(tela->lblTipoDFE->text(), u"NF-e"_s);
    // The NFC-e option finds no NFC-e 601: the key box empties.
    QTest::mouseClick(tela->rbNFCe, Qt::LeftButton);
    EXPECT_TRUE(tela->EdtNumChave->text().isEmpty());

    // Loaded by its order, then a key nobody recorded typed and sent.
    digitar(tela->edtPedido, u"901"_s);
    ASSERT_EQ(tela->EdtNumChave->text(), k2);
    const QString estranha = chave(55, 650);
    tela->EdtNumChave->setText(estranha);
    tela->edtProtocolo->setText(u"135250000000099"_s);
    tela->memoJustificativa->setPlainText(u"NOTA EMITIDA EM OUTRO SISTEMA"_s);
    ASSERT_TRUE(solicitar(u"Não"_s));
    EXPECT_EQ(tela->lblStatus->text(), u"Cancelamento realizado com sucesso!"_s) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(ambiente.sefaz->eventosRegistrados(), QStringList{estranha + u"|110111|1"_s});
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_NFS WHERE ST = 'C' OR MOTIVOCANC IS NOT NULL"_s).toInt(), 0)
        << "no row changed";
    EXPECT_TRUE(ambiente.semProblemas());
}

// The note's open titles go with it only for the setting CANCELARNF "S" or
// an administrator; without either the note is cancelled and its titles stay.
TEST_P(CancelamentoScreenTest, TitulosSoComOAjusteOuOAdministrador)
{
    struct Caso
    {
        const char *regra;
        const char *cancelarnf;
        bool administrador;
        const char *statit;
    };
    const Caso casos[] = {
        {"neither the setting nor an administrator", "N", false, "A"},
        {"the setting", "S", false, "C"},
        {"an administrator", "N", true, "C"},
    };
    int numero = 610;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        ++numero;
        const QString kc = chave(55, numero);
        db().command(u"INSERT INTO T_NFS (AUTOCOD, CDEMP, NUMNF, SERIE, MODELO, IDNOTA, NRPROTOCOL, ST) VALUES "
                     "(?, 1, ?, '1', '55', ?, '135250000000010', 'A')"_s,
                     {numero, numero, kc});
        db().command(u"INSERT INTO T_REC (AUTOCOD, CODEMP, NUMNF, EMPNF, MODNF, SERIENF, STATIT) VALUES "
                     "(?, 1, ?, 1, '55', '1', 'A')"_s,
                     {numero, QString::number(numero)});
        contexto.config.SetCANCELARNF(QString::fromLatin1(c.cancelarnf));
        contexto.usuario.SetADM(c.administrador ? u"S"_s : u"N"_s);
        contexto.direitos = shell::DireitosDoUsuario(u"CAIXA1"_s, c.administrador, {});
        digitar(tela->EdtNumChave, kc);
        ASSERT_EQ(tela->EdtNumNota->text(), QString::number(numero));
        tela->memoJustificativa->setPlainText(u"VENDA DESFEITA PELO CLIENTE"_s);
        ASSERT_TRUE(solicitar(u"Não"_s));
        EXPECT_EQ(tela->lblStatus->text(), u"Cancelamento realizado com sucesso!"_s)
            << caixas.texts().join(u" | "_s).toStdString();
        EXPECT_EQ(db().scalar(u"SELECT ST FROM T_NFS WHERE AUTOCOD = ?"_s, {numero}).toString(), u"C"_s);
        EXPECT_EQ(db().scalar(u"SELECT STATIT FROM T_REC WHERE AUTOCOD = ?"_s, {numero}).toString(),
                  QString::fromLatin1(c.statit));
    }
    // A search by number starts over: its status waits again.
    QTest::mouseClick(tela->rbNFe, Qt::LeftButton);
    digitar(tela->EdtNumNota, u"611"_s);
    digitar(tela->edtSerie, u"1"_s);
    EXPECT_EQ(tela->EdtNumChave->text(), chave(55, 611));
    EXPECT_EQ(tela->lblStatus->text(), u"Aguardando início"_s);
    EXPECT_TRUE(ambiente.semProblemas());
}

// Another company's note, found by its key: the exchange is configured for
// that company and its answer kept in that company's NF-e folder.
TEST_P(CancelamentoScreenTest, NotaDeOutraEmpresaNaPastaDela)
{
    const QString kc = chave(55, 630, 2);
    db().command(u"INSERT INTO T_EMP (CDEMP, APELIDO, ESTEMP, CAMINHONFE) VALUES (2, 'FILIAL', 'SP', ?)"_s,
                 {ambiente.home.path() + u"/Filial"_s});
    db().command(u"INSERT INTO T_NFS (AUTOCOD, CDEMP, NUMNF, SERIE, MODELO, IDNOTA, NRPROTOCOL, ST) VALUES "
                 "(63, 2, 630, '2', '55', ?, '135250000000030', 'A')"_s,
                 {kc});
    QList<int> empresas;
    tela->setFabricaDeComponente([this, &empresas](const TT_EMP &empresa, TpcnModeloDF) {
        empresas << empresa.CDEMP();
        return std::shared_ptr<TVIVoNFe>(ambiente.nfe.get(), [](TVIVoNFe *) {});
    });
    // The printed event with the fiscal settings' DANFE logo.
    const QString logo = ambiente.home.path() + u"/logo-filial.png"_s;
    QImage imagem(40, 20, QImage::Format_RGB32);
    imagem.fill(Qt::darkRed);
    ASSERT_TRUE(imagem.save(logo));
    shell::ConfiguracaoFiscal::Gravar(u"KorvisnfC"_s, u"DanfeLogo"_s, logo);
    digitar(tela->EdtNumChave, kc);
    EXPECT_EQ(tela->EdtNumNota->text(), u"630"_s);
    EXPECT_EQ(tela->edtSerie->text(), u"2"_s);
    tela->memoJustificativa->setPlainText(u"NOTA EMITIDA PELA FILIAL EM DUPLICIDADE"_s);
    ASSERT_TRUE(solicitar(u"Não"_s));
    EXPECT_EQ(tela->lblStatus->text(), u"Cancelamento realizado com sucesso!"_s) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(statusAoEnviar, u"Cancelamento iniciado. Aguarde..."_s);
    for (const QLineEdit *e : {tela->edtPedido, tela->EdtNumNota, tela->edtSerie, tela->EdtNumChave, tela->edtProtocolo})
        EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString() << " left " << e->text().toStdString();
    EXPECT_TRUE(tela->memoJustificativa->toPlainText().isEmpty());
    EXPECT_EQ(empresas, QList<int>{2});
    EXPECT_TRUE(QFile::exists(ambiente.home.path() + u"/Filial/Cancelados/ret-"_s + kc + u"-canc.xml"_s));
    EXPECT_EQ(db().scalar(u"SELECT ST FROM T_NFS WHERE AUTOCOD = 63"_s).toString(), u"C"_s);
    ASSERT_TRUE(tela->ArquivoPdf.startsWith(ambiente.home.path() + u"/Filial/Cancelados/"_s)) << tela->ArquivoPdf.toStdString();
    QProcess imagens;
    imagens.start(u"pdfimages"_s, {u"-list"_s, tela->ArquivoPdf});
    ASSERT_TRUE(imagens.waitForFinished(60000));
    EXPECT_GT(QString::fromUtf8(imagens.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts).size(), 2)
        << "the logo in the PDF";
    EXPECT_TRUE(ambiente.semProblemas());
}

// Another company's note signs with that company's certificate: its file
// and password, not those of the company logged in.
TEST_P(CancelamentoScreenTest, NotaDeOutraEmpresaComOCertificadoDela)
{
    const QString kc = chave(55, 631, 2);
    contexto.empresa.SetCERTIFICADO(u"SERIE-DA-LOJA"_s);
    contexto.empresa.SetCAMINHODOCERTIFICADO(u"/certificados/loja.pfx"_s);
    contexto.empresa.SetSENHADOCERTIFICADO(u"senha-da-loja"_s);
    db().command(u"INSERT INTO T_EMP (CDEMP, APELIDO, ESTEMP, CERTIFICADO, CAMINHONFE) VALUES (2, 'FILIAL', 'SP', "
                 "'SERIE-DA-FILIAL', ?)"_s,
                 {ambiente.home.path() + u"/Filial"_s});
    {
        // The password as the company register keeps it: through the entity.
        orm::TSimpleDAO<TT_EMP> dao(orm::TSimpleQuery::New(db()));
        TT_EMP filial;
        ASSERT_TRUE(dao.findByKey(2, filial));
        filial.SetCAMINHODOCERTIFICADO(u"/certificados/filial.pfx"_s);
        filial.SetSENHADOCERTIFICADO(u"senha-da-filial"_s);
        dao.Update(filial);
    }
    db().command(u"INSERT INTO T_NFS (AUTOCOD, CDEMP, NUMNF, SERIE, MODELO, IDNOTA, NRPROTOCOL, ST) VALUES "
                 "(64, 2, 631, '2', '55', ?, '135250000000031', 'A')"_s,
                 {kc});
    QStringList certificados;
    tela->setFabricaDeComponente([this, &certificados](const TT_EMP &empresa, TpcnModeloDF) {
        certificados << empresa.CERTIFICADO() + u'|' + empresa.CAMINHODOCERTIFICADO() + u'|' +
                            empresa.SENHADOCERTIFICADO() + u'|' + empresa.ESTEMP();
        return std::shared_ptr<TVIVoNFe>(ambiente.nfe.get(), [](TVIVoNFe *) {});
    });
    digitar(tela->EdtNumChave, kc);
    ASSERT_EQ(tela->EdtNumNota->text(), u"631"_s);
    tela->memoJustificativa->setPlainText(u"NOTA EMITIDA PELA FILIAL EM DUPLICIDADE"_s);
    ASSERT_TRUE(solicitar(u"Não"_s));
    EXPECT_EQ(tela->lblStatus->text(), u"Cancelamento realizado com sucesso!"_s) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(certificados, QStringList{u"SERIE-DA-FILIAL|/certificados/filial.pfx|senha-da-filial|SP"_s});
    EXPECT_TRUE(ambiente.semProblemas());
}

// A note recorded without its protocol (nor its model): the protocol typed,
// which the authority took with the cancellation, and the key's model are
// written to the row with the cancellation.
TEST_P(CancelamentoScreenTest, ProtocoloDigitadoEModeloDaChaveGravadosNaNota)
{
    const QString kc = chave(55, 660);
    db().command(u"INSERT INTO T_NFS (AUTOCOD, CDEMP, NUMNF, SERIE, NRVEN, IDNOTA, ST) VALUES "
                 "(66, 1, 660, '1', 0, ?, 'A')"_s,
                 {kc});
    tela->edtPedido->setText(u"777"_s);
    digitar(tela->EdtNumChave, kc);
    ASSERT_EQ(tela->EdtNumNota->text(), u"660"_s);
    EXPECT_TRUE(tela->edtPedido->text().isEmpty()) << "a note issued without an order empties the order box";
    EXPECT_EQ(QApplication::focusWidget(), tela->edtProtocolo) << "no protocol recorded: on to type it";
    QTest::keyClicks(tela->edtProtocolo, u" 135250000000660 "_s);
    tela->memoJustificativa->setPlainText(u"VENDA DESFEITA PELO CLIENTE"_s);
    ASSERT_TRUE(solicitar(u"Não"_s));
    EXPECT_EQ(tela->lblStatus->text(), u"Cancelamento realizado com sucesso!"_s) << caixas.texts().join(u" | "_s).toStdString();
    QSqlQuery q = db().exec(u"SELECT ST, NRPROTOCOL, MODELO, NUMNF, SERIE FROM T_NFS WHERE AUTOCOD = 66"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), u"C"_s);
    EXPECT_EQ(q.value(1).toString().trimmed(), u"135250000000660"_s);
    EXPECT_EQ(q.value(2).toString().trimmed(), u"55"_s);
    EXPECT_EQ(q.value(3).toInt(), 660);
    EXPECT_EQ(q.value(4).toString().trimmed(), u"1"_s);
    EXPECT_TRUE(ambiente.semProblemas());
}

// The component of the exchange goes to the note's company's state and
// the note's model, whatever state the fiscal settings name; a company
// without a state keeps the settings' one.
TEST_P(CancelamentoScreenTest, OComponenteVaiAoEstadoDaEmpresaDaNotaENoModeloDela)
{
    shell::ConfiguracaoFiscal::Gravar(u"KorvisnfC"_s, u"UnidadeFederada"_s, u"SP"_s);
    const struct
    {
        const char *regra;
        QString estado;
        TpcnModeloDF modelo;
        QString uf;
        int codigo;
    } casos[] = {
        {"a company of Santa Catarina, an NFC-e", u"sc"_s, TpcnModeloDF::moNFCe, u"SC"_s, 42},
        {"a company of Minas Gerais, an NF-e", u"MG"_s, TpcnModeloDF::moNFe, u"MG"_s, 31},
        {"a company without a state", QString(), TpcnModeloDF::moNFe, u"SP"_s, 35},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        TT_EMP empresa = contexto.empresa;
        empresa.SetESTEMP(c.estado);
        const auto comp = ComponenteConfigurado(contexto, empresa, c.modelo);
        EXPECT_EQ(comp->Configuracoes().WebServices().UF(), c.uf);
        EXPECT_EQ(comp->Configuracoes().WebServices().UFCodigo(), c.codigo);
        EXPECT_EQ(comp->Configuracoes().Geral().ModeloDF(), c.modelo);
        EXPECT_EQ(comp->Configuracoes().Geral().VersaoDF, TpcnVersaoDF::ve400);
        EXPECT_EQ(comp->Configuracoes().Geral().VersaoQRCode, TpcnVersaoQrCode::veqr200);
    }
}

// An NFC-e key goes as an NFC-e, its answer in the company's NFC-e folder,
// though the NF-e option is checked; a refusal keeps every box and row.
TEST_P(CancelamentoScreenTest, ChaveDeNFCeEmSuaPastaERecusaGuardaATela)
{
    const QString kc = chave(65, 620);
    db().command(u"UPDATE T_EMP SET CAMINHONFC = ? WHERE CDEMP = 1"_s, {ambiente.home.path() + u"/NFCe"_s});
    db().command(u"INSERT INTO T_NFS (AUTOCOD, CDEMP, NUMNF, SERIE, MODELO, IDNOTA, NRPROTOCOL, ST) VALUES "
                 "(62, 1, 620, '1', '65', ?, '135250000000020', 'A')"_s,
                 {kc});
    QList<TpcnModeloDF> modelos;
    tela->setFabricaDeComponente([this, &modelos](const TT_EMP &, TpcnModeloDF modelo) {
        modelos << modelo;
        ambiente.configurar(modelo);
        return std::shared_ptr<TVIVoNFe>(ambiente.nfe.get(), [](TVIVoNFe *) {});
    });
    QTest::mouseClick(tela->rbNFe, Qt::LeftButton);
    digitar(tela->EdtNumChave, kc);
    EXPECT_EQ(tela->lblTipoDFE->text(), u"NFC-e"_s);
    const QString motivo = u"CONSUMIDOR DESISTIU DA COMPRA NO CAIXA"_s;

    // Refused first: the error said, the screen and the row as they were.
    auto r = ambiente.sefaz->roteiro();
    r.eventos = {573};
    ambiente.sefaz->setRoteiro(r);
    tela->memoJustificativa->setPlainText(motivo);
    ASSERT_TRUE(solicitar(u"OK"_s));
    EXPECT_TRUE(caixas.last().text.startsWith(
        u"Erro: Ocorreu o seguinte erro ao cancelar a nota fiscal eletrônica:\r\nCódigo: 573\r\nOrgao: "_s))
        << caixas.last().text.toStdString();
    EXPECT_EQ(tela->EdtNumChave->text(), kc);
    EXPECT_EQ(tela->EdtNumNota->text(), u"620"_s);
    EXPECT_EQ(tela->edtProtocolo->text(), u"135250000000020"_s);
    EXPECT_EQ(tela->memoJustificativa->toPlainText(), motivo);
    EXPECT_EQ(db().scalar(u"SELECT ST FROM T_NFS WHERE AUTOCOD = 62"_s).toString(), u"A"_s);
    EXPECT_FALSE(QFile::exists(ambiente.home.path() + u"/NFCe/Cancelados/ret-"_s + kc + u"-canc.xml"_s));

    r.eventos = {135};
    ambiente.sefaz->setRoteiro(r);
    ASSERT_TRUE(solicitar(u"Não"_s));
    EXPECT_EQ(tela->lblStatus->text(), u"Cancelamento realizado com sucesso!"_s) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(modelos, (QList<TpcnModeloDF>{TpcnModeloDF::moNFCe, TpcnModeloDF::moNFCe}));
    EXPECT_TRUE(QFile::exists(ambiente.home.path() + u"/NFCe/Cancelados/ret-"_s + kc + u"-canc.xml"_s));
    EXPECT_FALSE(QDir(ambiente.home.path() + u"/NFe/Cancelados"_s).exists()) << "not the NF-e folder";
    EXPECT_EQ(db().scalar(u"SELECT ST FROM T_NFS WHERE AUTOCOD = 62"_s).toString(), u"C"_s);
    EXPECT_TRUE(ambiente.semProblemas());
}

// A number or an order typed with its thousands marks, as the DANFE prints
// it, is that number: the marks go before it is read.
TEST_P(CancelamentoScreenTest, NumeroEPedidoComPontosDeMilhar)
{
    const QString k2 = chave(55, 1234);
    db().command(u"INSERT INTO T_NFS (AUTOCOD, CDEMP, NUMNF, SERIE, MODELO, NRVEN, IDNOTA, NRPROTOCOL, ST) VALUES "
                 "(67, 1, 1234, '1', '55', 5678, ?, '135250000001234', 'A')"_s,
                 {k2});
    QTest::mouseClick(tela->rbNFe, Qt::LeftButton);
    digitar(tela->EdtNumNota, u"000.000.601"_s);
    digitar(tela->edtSerie, u"1"_s);
    EXPECT_EQ(tela->EdtNumChave->text(), k) << "note 601 by its number as printed";
    digitar(tela->EdtNumNota, u"1.234"_s);
    digitar(tela->edtSerie, u"1"_s);
    EXPECT_EQ(tela->EdtNumChave->text(), k2);
    tela->EdtNumChave->clear();
    digitar(tela->edtPedido, u"5.678"_s);
    EXPECT_EQ(tela->EdtNumChave->text(), k2) << "the order 5678";
    EXPECT_EQ(tela->EdtNumNota->text(), u"1234"_s);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
}

// A key the database does not hold: its model from the key, the label
// naming it, and the focus on the protocol to type (on the reason when the
// protocol is there already).
TEST_P(CancelamentoScreenTest, ChaveQueOBancoNaoTem)
{
    const struct
    {
        const char *regra;
        QString chave, tipo, protocolo;
        QWidget *foco;
    } casos[] = {
        {"an NF-e", chave(55, 640), u"NF-e"_s, QString(), tela->edtProtocolo},
        {"an NFC-e", chave(65, 641), u"NFC-e"_s, QString(), tela->edtProtocolo},
        {"another model", chave(57, 642), u"NF-e / NFC-e"_s, u"135250000000040"_s, tela->memoJustificativa},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        tela->edtProtocolo->setText(c.protocolo);
        digitar(tela->EdtNumChave, c.chave);
        EXPECT_EQ(tela->lblTipoDFE->text(), c.tipo);
        EXPECT_TRUE(tela->EdtNumNota->text().isEmpty());
        EXPECT_EQ(QApplication::focusWidget(), c.foco);
    }
    // A key not of 44 digits is refused with its message, the focus back in the box.
    caixas.answer(u"OK"_s);
    digitar(tela->EdtNumChave, u"3525 0311"_s);
    EXPECT_EQ(caixas.last().text, u"Favor informar uma chave de acesso válida com 44 dígitos."_s);
    EXPECT_EQ(tela->EdtNumChave->text(), u"35250311"_s) << "only its digits kept";
    EXPECT_EQ(QApplication::focusWidget(), tela->EdtNumChave);
    tela->EdtNumChave->clear();
    // Sending: the checks in their order, each with its box.
    struct Recusa
    {
        QString chave, protocolo, justificativa, mensagem;
        QWidget *foco;
    };
    const QString k2 = chave(55, 643);
    for (const Recusa &r : {Recusa{u"123"_s, u"1"_s, QString(20, u'X'),
                                   u"Favor informar uma chave de acesso válida com 44 dígitos."_s, tela->EdtNumChave},
                            Recusa{k2, u"  "_s, QString(20, u'X'), u"Favor informar o protocolo de autorização da nota."_s,
                                   tela->edtProtocolo},
                            Recusa{k2, u"1"_s, QString(14, u'X'),
                                   u"A justificativa do cancelamento deve ter no mínimo 15 caracteres."_s,
                                   tela->memoJustificativa},
                            Recusa{k2, u"1"_s, QString(256, u'X'),
                                   u"A justificativa do cancelamento deve ter no máximo 255 caracteres."_s,
                                   tela->memoJustificativa}}) {
        // Typed with the focus elsewhere: leaving the key box searches what it holds.
        tela->EdtNumChave->clear();
        tela->memoJustificativa->setFocus();
        tela->EdtNumChave->setText(r.chave);
        tela->edtProtocolo->setText(r.protocolo);
        tela->memoJustificativa->setPlainText(r.justificativa);
        caixas.answer(u"OK"_s);
        QTest::mouseClick(tela->Button2, Qt::LeftButton);
        EXPECT_EQ(caixas.last().text, r.mensagem);
        EXPECT_EQ(QApplication::focusWidget(), r.foco) << r.mensagem.toStdString();
    }
    EXPECT_EQ(ambiente.sefaz->quantidade(u"NFeRecepcaoEvento4"_s), 0);
}

// Opened from the menu and closed while the authority is answering: the
// window stays until the exchange ends, so a cancellation the authority
// registered is always written to the invoice row.
TEST_P(CancelamentoScreenTest, FechadaDuranteOEnvioEsperaEGrava)
{
    auto *modal = new TFCancelamento(contexto);
    modal->setFabricaDeComponente([this](const TT_EMP &, TpcnModeloDF) {
        return std::shared_ptr<TVIVoNFe>(ambiente.nfe.get(), [](TVIVoNFe *) {});
    });
    QPointer<TFCancelamento> viva(modal);
    bool recusouOFechar = false;
    // Closed again once it has ended, as the clerk does.
    QObject::connect(modal, &TFCancelamento::cancelamentoConcluido, modal,
                     [modal] { QTimer::singleShot(0, modal, [modal] { modal->close(); }); });
    QTimer::singleShot(0, modal, [&] {
        modal->EdtNumChave->setText(k);
        modal->edtProtocolo->setText(u"135250000000002"_s);
        modal->memoJustificativa->setPlainText(u"VENDA DESFEITA PELO CLIENTE"_s);
        caixas.answer(u"Não"_s);
        QTest::mouseClick(modal->Button2, Qt::LeftButton);
        if (!modal->Ocupado())
            return;
        // The title bar's close while the exchange runs.
        modal->close();
        recusouOFechar = viva && modal->isVisible();
    });
    ExecutarTelaEDescartar(modal);
    EXPECT_TRUE(viva.isNull()) << "freed once closed";
    EXPECT_TRUE(recusouOFechar) << "closed while the authority was answering";
    // The exchange, had it gone on without the screen, ends here.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !ambiente.sefaz->eventosRegistrados().isEmpty(); }, 60000));
    QTest::qWait(200);
    EXPECT_EQ(ambiente.sefaz->eventosRegistrados(), QStringList{k + u"|110111|1"_s});
    EXPECT_EQ(db().scalar(u"SELECT ST FROM T_NFS WHERE AUTOCOD = 41"_s).toString(), u"C"_s)
        << "registered at the authority, so cancelled in the database";
    EXPECT_TRUE(ambiente.semProblemas());
}

// A screen freed while a box holds the focus runs no search on its way out:
// the short key typed is not refused by a screen half destroyed.
TEST_P(CancelamentoScreenTest, LiberadaComOFocoNumaCaixa)
{
    auto outra = std::make_unique<TFCancelamento>(contexto);
    outra->show();
    QApplication::setActiveWindow(outra.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(outra.get()));
    outra->EdtNumChave->setFocus();
    QTest::keyClicks(outra->EdtNumChave, u"3525"_s);
    ASSERT_EQ(QApplication::focusWidget(), outra->EdtNumChave);
    caixas.answer(u"OK"_s);
    outra.reset();
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
}

// The screen in the theme's background; shown, the NFC-e option has the
// focus and the protocol box is empty.
TEST_P(CancelamentoScreenTest, AoAbrir)
{
    contexto.estilo.BackgroundColor = QColor(u"#e8f0d8"_s);
    contexto.config.SetVERSAONFE(u"3.10"_s);
    TFCancelamento outra(contexto);
    // Each control under its own caption.
    const auto rotulo = [&outra](const QWidget *campo) {
        for (const QLabel *l : outra.findChildren<QLabel *>())
            if (l->buddy() == campo)
                return l->text();
        return QString();
    };
    const std::pair<QWidget *, QString> rotulos[] = {
        {outra.edtPedido, u"Pedido:"_s},        {outra.EdtNumNota, u"N. da Nota:"_s},
        {outra.edtSerie, u"Série:"_s},          {outra.EdtNumChave, u"Id da Chave"_s},
        {outra.edtProtocolo, u"Protocolo"_s},   {outra.memoJustificativa, u"Justificativa"_s},
        {outra.lblTipoDFE, u"Tipo de DFE"_s},   {outra.ComboBox1, u"Versão Layout:"_s},
    };
    for (const auto &[campo, texto] : rotulos)
        EXPECT_EQ(rotulo(campo), texto) << campo->objectName().toStdString();
    EXPECT_EQ(outra.rbNFCe->text() + u'|' + outra.rbNFe->text() + u'|' + outra.Button2->text(),
              u"NFC-e|NF-e|Solicitar Cancelamento"_s);
    QStringList legendas;
    for (const QLabel *l : outra.findChildren<QLabel *>())
        legendas << l->text();
    EXPECT_TRUE(legendas.contains(u"Status do Cancelamento:"_s)) << legendas.join(u" | "_s).toStdString();
    EXPECT_EQ(outra.palette().color(QPalette::Window), QColor(u"#e8f0d8"_s));
    EXPECT_TRUE(outra.autoFillBackground());
    outra.edtProtocolo->setText(u"123"_s);
    outra.show();
    QApplication::setActiveWindow(&outra);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&outra));
    EXPECT_EQ(outra.ComboBox1->currentText(), u"3.10"_s);
    EXPECT_TRUE(outra.edtProtocolo->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), outra.rbNFCe);
    // The status blinks every second while the screen is open.
    EXPECT_TRUE(outra.Timer1->isActive());
    EXPECT_EQ(outra.Timer1->interval(), 1000);
    const bool antes = outra.lblStatus->isVisible();
    QSignalSpy tique(outra.Timer1, &QTimer::timeout);
    ASSERT_TRUE(tique.wait(5000));
    EXPECT_NE(outra.lblStatus->isVisible(), antes);
}

VX_DB_TEST_SUITE(CancelamentoScreenTest);

} // namespace
