// The invoice screen's send, by its keys and buttons on the offscreen
// platform, on both engines, against the SEFAZ and SMTP stand-ins: an
// invoice recorded, reopened and authorised (the stored file checked by
// xmllint with the published schema and by xmlsec1, the DANFE read back with
// pdftotext, the mail received), and the outcomes that must not fall back to
// contingency, the offline authority and a time-out after authorisation.

#include "tests/core/dm/DmFixture.h"
#include "tests/fiscal/nfe/emissao/NotaFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/CorreioParaOStandIn.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/SefazStandIn.h"
#include "tests/support/SmtpStandIn.h"
#include "tests/support/StandIn.h"
#include "tests/support/TestEnv.h"
#include "tests/support/TestIcpBrasil.h"

#include "core/db/ConnectionFile.h"
#include "core/dm/EnviadorDeEmail.h"
#include "core/orm/SimpleDAO.h"
#include "core/shell/BoletosDaNota.h"
#include "core/shell/ConfiguracaoFiscal.h"
#include "core/shell/DialogosDoMenu.h"
#include "fiscal/dfe/ws/Espera.h"
#include "fiscal/nfe/component/VIVoNFe.h"
#include "fiscal/nfe/danfe/VIVoNFeDANFeRL.h"
#include "fiscal/nfe/envio/FilaDeContingencia.h"
#include "fiscal/nfe/forms/ModelosDaNota.h"
#include "fiscal/nfe/forms/PainelDaContingencia.h"
#include "fiscal/nfe/forms/TF_Nfs.h"
#include "fiscal/nfe/forms/TfrmReimprimirDanfe.h"

#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QApplication>
#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QInputDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QPlainTextEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

class SemEspera final : public vx::dfe::TEsperaDFe
{
public:
    bool Aguardar(int, const std::atomic<bool> *cancelar) override { return cancelar && cancelar->load(); }
};

// The DANFE jobs, kept instead of shown.
class SaidaContada final : public nfe::TSaidaDANFe
{
public:
    void Visualizar(const report::Document &, const Opcoes &) override { ++visualizados; }
    void Imprimir(const report::Document &, const Opcoes &o) override
    {
        ++impressos;
        copias = o.impressora.copies;
    }
    int visualizados = 0, impressos = 0, copias = 0;
};

// The boleto screen of the registry, as a test sees it open.
class BoletosDeTeste final : public QWidget, public shell::IBoletosDaNota
{
public:
    explicit BoletosDeTeste(QList<shell::BoletosDaNota> &abertos, QWidget *dono) : QWidget(dono), m_abertos(abertos) {}
    void EmitirBoletos(const shell::BoletosDaNota &b) override { m_abertos << b; }

private:
    QList<shell::BoletosDaNota> &m_abertos;
};

class EnvioDaTelaTest : public NotaTest
{
protected:
    void SetUp() override
    {
        NotaTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        QSettings(u"Vendrix"_s, u"Vendrix"_s).clear();
        shell::ConfiguracaoFiscal::Gravar(u"KorvisnfC"_s, u"Schemas"_s, QStringLiteral(VX_NFE_SCHEMAS));
        sefaz = std::make_unique<SefazStandIn>();
        QFile tabela(home.path() + u"/VIVoNFeServicos.ini"_s);
        ASSERT_TRUE(tabela.open(QIODevice::WriteOnly));
        tabela.write(sefaz->tabelaDeServicos({u"NFe_SP_H"_s}).toUtf8());
        tabela.close();
        const CertificadoDeTeste &a1 = SefazPki::a1();
        QFile pfx(home.path() + u"/a1.pfx"_s);
        ASSERT_TRUE(pfx.open(QIODevice::WriteOnly));
        pfx.write(a1.pkcs12);
        pfx.close();
        alterarEmpresa({{u"CNPJEMP"_s, a1.cnpj}, {u"IEEMP"_s, u"110042490114"_s}, {u"DEEMP"_s, u"LOJA DE TESTE LTDA"_s},
                        {u"CIDEMP"_s, u"São Paulo"_s}, {u"ENDEMP"_s, u"AV PAULISTA"_s}, {u"NUMEMP"_s, u"1578"_s},
                        {u"BAIEMP"_s, u"BELA VISTA"_s}, {u"CEPEMP"_s, u"01310-200"_s},
                        {u"EMAILEMP"_s, u"loja@vendrix.example"_s}, {u"WWWEMP"_s, u" www.lojaazul.example "_s},
                        {u"CAMINHONFE"_s, home.path() + u"/nfe"_s},
                        {u"CAMINHODOCERTIFICADO"_s, pfx.fileName()},
                        {u"SENHADOCERTIFICADO"_s, QString::fromLatin1(a1.senha)}, {u"ULTNFEMP"_s, 120}});
        db().command(u"INSERT INTO T_CID (DECID, UF, IBGE) VALUES ('São Paulo', 'SP', 3550308)"_s);
        db().command(u"INSERT INTO T_FPGTO2 (CDFPGTO, DIASVENCTO, PERCPARC, SEQPARC) VALUES (1, 30, 100, 1)"_s);
        db().command(u"UPDATE T_CFOP SET ENTSAI = 'S' WHERE CDCFOP = '5102'"_s);
        cliente = inserirCliente(u"SP"_s, {{u"CIDCLI"_s, u"São Paulo"_s}, {u"CEPCLI"_s, u"01001-000"_s},
                                           {u"NUMCLI"_s, u"10"_s}, {u"EMAILCLI"_s, u"cliente@cliente.example"_s}});

        ConectarComoOLogin(contexto, info());
        contexto.empresa = *orm::TSimpleDAO<TT_EMP>(orm::TSimpleQuery::New(db())).Find(1);
        contexto.config.SetMODONFE(u"H"_s);
        contexto.usuario.SetCDUSU(u"ADMIN"_s);
        contexto.sessao.fantasia = u"Loja Azul"_s;
        contexto.sessao.ibgeemplog = 3550308;
        contexto.habilitados.insert(nfe::TF_Nfs::ItemDoMenu());
        contexto.habilitados.insert(u"NfeAutorizaNotaFiscalSemPedido1"_s);
        ASSERT_TRUE(smtp.erro().isEmpty()) << smtp.erro().toStdString();
        smtp.gravarConta();
        shell::ConfiguracaoFiscal::Gravar(u"KorvisnfC/Email"_s, u"CopiaDasNotas"_s, u"contato@fabricante.example"_s);
        shell::ConfiguracaoFiscal::Gravar(u"KorvisnfC/Email"_s, u"SiteDoFabricante"_s, u"www.fabricante.example"_s);
        MandarCorreioPara(contexto.dm, smtp);
    }
    void TearDown() override
    {
        EsquecerConfiguracaoDeConexao();
        QSettings(u"Vendrix"_s, u"Vendrix"_s).clear();
        sefaz.reset();
        NotaTest::TearDown();
    }

    std::unique_ptr<nfe::TF_Nfs> abrir()
    {
        auto tela = std::make_unique<nfe::TF_Nfs>(contexto);
        tela->VIVoNFe1().setEspera(std::make_shared<SemEspera>());
        tela->VIVoNFe1().Configuracoes().WebServices().TimeZoneConf.ModoDeteccao =
            vx::dfe::TTimeZoneModoDeteccao::tzPCN;
        tela->arquivoCA = TestPki::instance().caFile();
        tela->saidaDoDanfe = &saida;
        tela->show();
        QApplication::setActiveWindow(tela.get());
        return tela;
    }

    // An invoice without an order recorded by "Concluir": two items of
    // product 1 in the condition "30 DIAS"; leaves "nf" and its number in "Pedido".
    void gravar(nfe::TF_Nfs &tela)
    {
        TelaDeTeste::digitar(tela.DBEdit4, QString::number(cliente));
        TelaDeTeste::digitar(tela.DBEdit1, u"5102"_s);
        auto item = linha(u"2"_s, u"10,00"_s, u"18"_s);
        item.cditem = 1;
        item.empitem = 1;
        item.deitem = u"PARAFUSO"_s;
        item.und = u"UN"_s;
        item.codcla = u"22222222"_s;
        item.peso = money("2,5");
        tela.regras().itens = {item};
        tela.regras().RecalcularItens(true);
        tela.itens().atualizar();
        const int trintaDias = tela.cbParcelamento->findText(u"30 DIAS"_s);
        ASSERT_GE(trintaDias, 0);
        tela.cbParcelamento->setCurrentIndex(trintaDias);
        emit tela.cbParcelamento->activated(trintaDias);
        caixas.answer(u"Sim"_s);
        caixas.answer(u"OK"_s);
        ASSERT_TRUE(tela.btnConcluirClick()) << caixas.texts().join(u'|').toStdString();
        ASSERT_TRUE(tela.Edit1->text().startsWith(u"nf"_s));
        numero = tela.Edit1->text().mid(2).toInt();
    }

    // "nf121" left with Enter reopens the invoice; "Enviar" pressed and
    // confirmed; waits for the worker.
    // The boxes after the confirmation are answered with `depois`.
    void reabrirEEnviar(nfe::TF_Nfs &tela, const QStringList &depois = {})
    {
        tela.Edit1->setFocus();
        tela.Edit1->selectAll();
        QTest::keyClicks(tela.Edit1, u"nf"_s + QString::number(numero));
        QTest::keyClick(tela.Edit1, Qt::Key_Return);
        ASSERT_TRUE(tela.btnenv->isEnabled()) << caixas.texts().join(u'|').toStdString();
        caixas.answer(u"Sim"_s);
        for (const QString &r : depois)
            caixas.answer(r);
        QTest::mouseClick(tela.btnenv, Qt::LeftButton);
        if (tela.enviando())
            EXPECT_EQ(tela.status->text(), u"Enviando Nfe......"_s) << "the document filled, on its way";
        ASSERT_TRUE(esperar([&] { return !tela.enviando(); }));
    }

    // An invoice recorded, reopened and sent, its mail accepted: authorised.
    std::unique_ptr<nfe::TF_Nfs> autorizarUmaNota()
    {
        auto tela = abrir();
        gravar(*tela);
        caixas.clear();
        responderEmail();
        reabrirEEnviar(*tela, {u"OK"_s});
        return tela;
    }

    // An invoice recorded, reopened and sent while the authority fails:
    // issued in contingency, the contingency paper answered with `imprimir`.
    std::unique_ptr<nfe::TF_Nfs> emitirEmContingencia(const QString &imprimir)
    {
        auto tela = abrir();
        gravar(*tela);
        sefaz->falharProxima(SefazStandIn::Falha::Http500);
        caixas.clear();
        reabrirEEnviar(*tela, {u"OK"_s, u"OK"_s, imprimir});
        return tela;
    }

    // No invoice recorded yet, the next number 121 again: each case of a table starts there.
    void semNotas()
    {
        db().command(u"DELETE FROM T_REC"_s);
        db().command(u"DELETE FROM T_ITNFS"_s);
        db().command(u"DELETE FROM T_NFS"_s);
        db().command(u"UPDATE T_EMP SET ULTNFEMP = 120"_s);
    }

    // Order 700 of the customer, two of product 1 at 10,00, typed into "Pedido" and left by Enter.
    void digitarOPedido700(nfe::TF_Nfs &tela)
    {
        db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, CDFPG_V, TOTPRO_V, VDESC_V, PDESC_V, TOTVEN_V, "
                     "VLR_ACRESC, VLFRETE_V, STATUS_V, TROCREQ) VALUES (700, 1, ?, 1, 20, 0, 0, 20, 0, 0, 'E', 'N')"_s,
                     {cliente});
        db().command(u"INSERT INTO T_ITSVEN (EMPVEN, NRVEN_IV, CDITEM_IV, DEITEM_IV, UNDITEM_IV, QTDESOL_IV, QTDEATE_IV, "
                     "PRECPRA_IV, vDesc_iv, PESOBR_IV, EMPITEM, ST, CUSTO_IV) VALUES (1, 700, 1, 'PARAFUSO', 'UN', 2, 0, "
                     "10, 0, 1, 1, 'S', 1)"_s);
        tela.Edit1->setFocus();
        QTest::keyClicks(tela.Edit1, u"700"_s);
        QTest::keyClick(tela.Edit1, Qt::Key_Return);
    }

    // Order 700 typed in and recorded by "Concluir" in "30 DIAS", the boxes
    // after the confirmation answered "OK" from then on; `numero` is its invoice.
    void gravarOPedido700(nfe::TF_Nfs &tela)
    {
        ASSERT_NO_FATAL_FAILURE(digitarOPedido700(tela));
        ASSERT_EQ(tela.regras().itens.size(), 1u) << caixas.texts().join(u'|').toStdString();
        if (tela.regras().cab.cfop.isEmpty())
            TelaDeTeste::digitar(tela.DBEdit1, u"5102"_s);
        const int trintaDias = tela.cbParcelamento->findText(u"30 DIAS"_s);
        tela.cbParcelamento->setCurrentIndex(trintaDias);
        emit tela.cbParcelamento->activated(trintaDias);
        caixas.setDefaultAnswer(u"OK"_s);
        caixas.answer(u"Sim"_s);
        ASSERT_TRUE(tela.btnConcluirClick()) << caixas.texts().join(u'|').toStdString();
        numero = db().scalar(u"SELECT NUMNF FROM T_NFS WHERE NRVEN = 700"_s).toInt();
    }

    // "nf" and the number reopen the invoice; the condition named is chosen in "Parcelamento".
    void reabrirNaCondicao(nfe::TF_Nfs &tela, const QString &condicao)
    {
        tela.Edit1->setFocus();
        tela.Edit1->selectAll();
        QTest::keyClicks(tela.Edit1, u"nf"_s + QString::number(numero));
        QTest::keyClick(tela.Edit1, Qt::Key_Return);
        int escolhida = -1;
        for (int i = 0; i < tela.cbParcelamento->count(); ++i)
            if (tela.cbParcelamento->itemText(i).trimmed() == condicao)
                escolhida = i;
        ASSERT_GE(escolhida, 0);
        tela.cbParcelamento->setCurrentIndex(escolhida);
        emit tela.cbParcelamento->activated(escolhida);
    }

    // The worker's end comes through the event loop.
    static bool esperar(const std::function<bool()> &pronto)
    {
        QDeadlineTimer prazo(120000);
        while (!pronto() && !prazo.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(5);
        }
        return pronto();
    }

    QVariantList linhaDaNota()
    {
        QSqlQuery q = db().exec(u"SELECT ENV, IDNOTA, NRPROTOCOL, XML, TIPONFE, DTENVIO, OBSNOTA FROM T_NFS"
                                " WHERE NUMNF = ?"_s,
                                {numero});
        EXPECT_TRUE(q.next());
        return {q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5), q.value(6)};
    }

    static QString lerArquivoDeTexto(const QString &arquivo)
    {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    static ::testing::AssertionResult rodar(const QString &programa, const QStringList &argumentos,
                                            QString *saidaPadrao = nullptr)
    {
        QProcess p;
        p.start(programa, argumentos);
        if (!p.waitForFinished(60000))
            return ::testing::AssertionFailure() << programa.toStdString() << " did not finish";
        if (saidaPadrao)
            *saidaPadrao = QString::fromUtf8(p.readAllStandardOutput());
        if (p.exitCode() == 0)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << programa.toStdString() << ": " << p.readAllStandardError().toStdString()
                                             << p.readAllStandardOutput().toStdString();
    }
    static ::testing::AssertionResult validoPeloSchema(const QString &arquivo, const char *schema)
    {
        return rodar(u"xmllint"_s, {u"--noout"_s, u"--schema"_s,
                                    QStringLiteral(VX_NFE_SCHEMAS) + u'/' + QString::fromLatin1(schema), arquivo});
    }
    ::testing::AssertionResult assinaturaAceita(const QString &arquivo)
    {
        // The company's certificate is issued by the stand-ins' test authority.
        return rodar(u"xmlsec1"_s, {u"--verify"_s, u"--trusted-pem"_s, TestPki::instance().caFile(),
                                    u"--enabled-key-data"_s, u"x509"_s, u"--enabled-reference-uris"_s,
                                    u"same-doc"_s, u"--id-attr:Id"_s, u"infNFe"_s, arquivo});
    }

    // The DANFE in PDF in "enviados" shows the key (in groups of four) and
    // the protocol, read back by pdftotext; the customer got one mail with
    // the XML and that PDF.
    void danfeEEmailDaNotaAutorizada(const QString &chave, const QString &protocolo)
    {
        const QStringList pdfs = QDir(home.path() + u"/nfe/enviados"_s).entryList({u"*.pdf"_s}, QDir::Files, QDir::Time);
        ASSERT_FALSE(pdfs.isEmpty());
        QString texto;
        ASSERT_TRUE(rodar(u"pdftotext"_s, {u"-layout"_s, home.path() + u"/nfe/enviados/"_s + pdfs[0], u"-"_s}, &texto));
        QString agrupada;
        for (int i = 0; i < 44; i += 4)
            agrupada += (i ? u" "_s : QString()) + chave.mid(i, 4);
        EXPECT_TRUE(texto.contains(agrupada)) << texto.toStdString();
        ASSERT_FALSE(protocolo.trimmed().isEmpty());
        EXPECT_TRUE(texto.contains(protocolo.trimmed())) << "the protocol on the DANFE";
        // The company's site and e-mail under its address, trimmed.
        EXPECT_TRUE(texto.contains(u"www.lojaazul.example"_s)) << texto.toStdString();
        EXPECT_TRUE(texto.contains(u"loja@vendrix.example"_s)) << texto.toStdString();

        const QList<QJsonObject> m = smtp.mensagens();
        ASSERT_EQ(m.size(), 1);
        EXPECT_EQ(m[0][u"to"_s].toArray()[0].toString(), u"<cliente@cliente.example>"_s);
        EXPECT_TRUE(m[0][u"to"_s].toArray().contains(u"<contato@fabricante.example>"_s)) << "the maker's copy";
        const QJsonObject lida = m[0][u"parsed"_s].toObject();
        EXPECT_TRUE(lida[u"cc"_s].toString().contains(u"contato@fabricante.example"_s)) << lida[u"cc"_s].toString().toStdString();
        EXPECT_EQ(lida[u"subject"_s].toString(), u"Sua Nota Fiscal Eletrônica"_s);
        EXPECT_EQ(lida[u"from_name"_s].toString(), u"Loja Azul - NF-e: "_s + QString::number(numero));
        // The body whole, the customer's name as plain text whatever it holds.
        const QString nome = db().scalar(u"SELECT DECLI FROM T_CLI WHERE CDCLI = ?"_s, {cliente}).toString().trimmed();
        const QStringList linhas{u"Olá,"_s, u" "_s, nome.toHtmlEscaped(), u" "_s, u"Seguem, em anexo, os arquivos"_s,
                                 u"de sua Nota Fiscal Eletrônica Nrº.:"_s + QString::number(numero), u" "_s,
                                 u"Agradecemos por sua preferência, obrigado!"_s, u" "_s, u" "_s,
                                 u"Esta NF-e foi emitida pelo sistema Vendrix."_s,
                                 u"Faça como nós da Loja Azul, visite www.fabricante.example e conheça o sistema Vendrix."_s,
                                 u"Peça o Vendrix para a sua empresa também."_s, u" "_s, u" "_s};
        EXPECT_EQ(lida[u"html"_s].toString().trimmed(), linhas.join(u"<br>"_s) + u"<br>"_s);
        const QJsonArray anexos = lida[u"attachments"_s].toArray();
        ASSERT_EQ(anexos.size(), 2);
        EXPECT_EQ(anexos[0][u"filename"_s].toString(), chave + u"-nfe.xml"_s);
        EXPECT_EQ(anexos[1][u"type"_s].toString(), u"application/pdf"_s);
        // Both files as they are on disk, the PDF kept there.
        auto bytes = [](const QString &arquivo) {
            QFile f(arquivo);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        const QString pasta = home.path() + u"/nfe/enviados/"_s;
        EXPECT_EQ(QByteArray::fromBase64(anexos[0][u"data"_s].toString().toLatin1()), bytes(pasta + chave + u"-nfe.xml"_s));
        EXPECT_EQ(QByteArray::fromBase64(anexos[1][u"data"_s].toString().toLatin1()), bytes(pasta + pdfs[0]));
    }

    // The address prompt of the mail, answered with the customer's address as offered.
    void responderEmail()
    {
        modais.expect([](QWidget *w) {
            auto *d = qobject_cast<QInputDialog *>(w);
            ASSERT_TRUE(d);
            d->accept();
        });
    }

    struct TelaDeTeste
    {
        static void digitar(QLineEdit *e, const QString &texto) { DigitarESair(e, texto); }
    };

    ScopedHome home;
    DialogSink caixas;
    ModalGuard modais;
    RelogioParado relogio{QDateTime::currentDateTime()};
    ContextoDeTeste contexto{relogio};
    std::unique_ptr<SefazStandIn> sefaz;
    SmtpStandIn smtp;
    SaidaContada saida;
    int cliente = 0;
    int numero = 0;  // of the invoice just recorded
};

TEST_P(EnvioDaTelaTest, GravadaReabertaAutorizadaImpressaEEnviadaPorEmail)
{
    db().command(u"UPDATE T_CLI SET DECLI = 'TINTAS <COR> & CIA' WHERE CDCLI = ?"_s, {cliente});
    auto tela = abrir();
    gravar(*tela);
    caixas.clear();
    responderEmail();
    const int geracoes = tela->VIVoNFe1().NotasFiscais().Geracoes();
    reabrirEEnviar(*tela, {u"OK"_s}); // "Email enviado com sucesso!"
    EXPECT_EQ(caixas.texts(), (QStringList{u"Confirma o envio da Nota Fiscal?"_s, u"Email enviado com sucesso!"_s}));
    EXPECT_EQ(tela->VIVoNFe1().NotasFiscais().Geracoes() - geracoes, 1)
        << "one send writes the document once: built, signed, stored and sent as that one tree";

    const QVariantList r = linhaDaNota();
    EXPECT_EQ(r[0].toString(), u"S"_s);
    const QString chave = r[1].toString();
    ASSERT_EQ(chave.size(), 44);
    EXPECT_EQ(chave.mid(20, 2), u"55"_s);
    EXPECT_EQ(chave.mid(34, 1), u"1"_s) << "normal emission";
    EXPECT_FALSE(r[2].toString().isEmpty()) << "the protocol";
    EXPECT_EQ(r[3].toString(), home.path() + u"/nfe/enviados/"_s + chave + u"-nfe.xml"_s);
    EXPECT_TRUE(r[5].toDateTime().isValid()) << "the sending time";
    EXPECT_TRUE(sefaz->problemas().isEmpty()) << sefaz->problemas().join(u'\n').toStdString();
    EXPECT_TRUE(validoPeloSchema(r[3].toString(), "procNFe_v4.00.xsd"));
    EXPECT_TRUE(assinaturaAceita(r[3].toString()));
    EXPECT_TRUE(QFileInfo::exists(home.path() + u"/nfe/ProcNfe/"_s + chave + u"-nfe.xml"_s)) << "the signed copy";
    EXPECT_TRUE(QFileInfo::exists(home.path() + u"/NFE/ProcNfe/nfe000000012100001"_s)) << "the unsigned copy";
    {
        // The unsigned copy is the very document signed: its infNFe is the
        // signed copy's, byte for byte.
        const QString naoAssinado = lerArquivoDeTexto(home.path() + u"/NFE/ProcNfe/nfe000000012100001"_s);
        const QString assinado = lerArquivoDeTexto(home.path() + u"/nfe/ProcNfe/"_s + chave + u"-nfe.xml"_s);
        EXPECT_FALSE(naoAssinado.contains(u"<Signature"_s));
        auto infNFe = [](const QString &xml) {
            const qsizetype inicio = xml.indexOf(u"<infNFe"_s), fim = xml.indexOf(u"</infNFe>"_s);
            return inicio < 0 || fim < 0 ? QString() : xml.mid(inicio, fim - inicio);
        };
        EXPECT_FALSE(infNFe(naoAssinado).isEmpty());
        EXPECT_EQ(infNFe(naoAssinado), infNFe(assinado));
    }
    EXPECT_EQ(numero, 121) << "after the company's last number";

    // Printed with its preview, and the PDF beside the file shows key and protocol.
    EXPECT_EQ(saida.visualizados, 1);
    danfeEEmailDaNotaAutorizada(chave, r[2].toString());

    // The screen is ready for the next invoice, the keyboard on an empty
    // "Pedido"; reopened, a sent invoice keeps "Enviar" disabled.
    EXPECT_TRUE(tela->regras().itens.empty());
    EXPECT_EQ(tela->regras().cab.autoCod, 0);
    EXPECT_TRUE(tela->Edit1->text().isEmpty());
    EXPECT_EQ(tela->focusWidget(), tela->Edit1);
    EXPECT_FALSE(tela->regras().estado.carregandoANota);
    EXPECT_FALSE(tela->regras().estado.notaConsultada);
    tela->Edit1->setFocus();
    tela->Edit1->selectAll();
    QTest::keyClicks(tela->Edit1, u"NF"_s + QString::number(numero));
    QTest::keyClick(tela->Edit1, Qt::Key_Return);
    EXPECT_EQ(tela->regras().cab.numnf, numero);
    EXPECT_FALSE(tela->btnenv->isEnabled());
    EXPECT_EQ(sefaz->quantidade(u"NFeAutorizacao4"_s), 1);
}

// The whole way from an order: typed into "Pedido", recorded by
// "Concluir", reopened and authorised; the order's line counts what the
// invoice delivered and the stored document passes the schema and the
// signature check.
TEST_P(EnvioDaTelaTest, PedidoGravadoReabertoEAutorizado)
{
    auto tela = abrir();
    ASSERT_NO_FATAL_FAILURE(digitarOPedido700(*tela));
    ASSERT_EQ(tela->regras().itens.size(), 1u) << caixas.texts().join(u'|').toStdString();
    EXPECT_EQ(tela->regras().cab.nrven, 700);
    if (tela->regras().cab.cfop.isEmpty())
        TelaDeTeste::digitar(tela->DBEdit1, u"5102"_s);
    const int trintaDias = tela->cbParcelamento->findText(u"30 DIAS"_s);
    ASSERT_GE(trintaDias, 0);
    tela->cbParcelamento->setCurrentIndex(trintaDias);
    emit tela->cbParcelamento->activated(trintaDias);
    caixas.setDefaultAnswer(u"OK"_s);
    caixas.answer(u"Sim"_s);
    ASSERT_TRUE(tela->btnConcluirClick()) << caixas.texts().join(u'|').toStdString();
    EXPECT_EQ(tela->Edit1->text(), u"700"_s) << "the order stays in the field";
    numero = db().scalar(u"SELECT NUMNF FROM T_NFS WHERE NRVEN = 700"_s).toInt();
    EXPECT_EQ(numero, 121);
    caixas.setDefaultAnswer(std::nullopt);
    caixas.clear();
    responderEmail();
    reabrirEEnviar(*tela, {u"OK"_s});

    const QVariantList r = linhaDaNota();
    EXPECT_EQ(r[0].toString(), u"S"_s) << caixas.texts().join(u'|').toStdString();
    EXPECT_TRUE(validoPeloSchema(r[3].toString(), "procNFe_v4.00.xsd"));
    EXPECT_TRUE(assinaturaAceita(r[3].toString()));
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT QTDEATE_IV FROM T_ITSVEN WHERE NRVEN_IV = 700"_s)),
              money("2"));
    danfeEEmailDaNotaAutorizada(r[1].toString(), r[2].toString());
    EXPECT_TRUE(sefaz->problemas().isEmpty()) << sefaz->problemas().join(u'\n').toStdString();
}

// Without an NF-e folder set (empty or blanks) the authorised document and
// its DANFE go to "enviados" under the program's own folder, and that path is
// the one stored.
TEST_P(EnvioDaTelaTest, SemPastaDaNFeGravaNaPastaDoPrograma)
{
    for (const QString &pasta : {QString(), u"   "_s}) {
        SCOPED_TRACE(pasta.size());
        semNotas();
        alterarEmpresa({{u"CAMINHONFE"_s, pasta}});
        contexto.empresa = *orm::TSimpleDAO<TT_EMP>(orm::TSimpleQuery::New(db())).Find(1);
        QDir(home.path() + u"/NFE/enviados"_s).removeRecursively();
        auto tela = autorizarUmaNota();
        const QVariantList r = linhaDaNota();
        ASSERT_EQ(r[0].toString(), u"S"_s) << caixas.texts().join(u'|').toStdString();
        const QString chave = r[1].toString();
        EXPECT_EQ(r[3].toString(), home.path() + u"/NFE/enviados/"_s + chave + u"-nfe.xml"_s);
        EXPECT_TRUE(QFileInfo::exists(r[3].toString()));
        EXPECT_TRUE(validoPeloSchema(r[3].toString(), "procNFe_v4.00.xsd"));
        EXPECT_FALSE(QDir(home.path() + u"/NFE/enviados"_s).entryList({u"*.pdf"_s}, QDir::Files).isEmpty())
            << "the DANFE beside it";
        EXPECT_TRUE(QFileInfo::exists(home.path() + u"/NFE/ProcNfe/"_s + chave + u"-nfe.xml"_s)) << "the signed copy";
        EXPECT_FALSE(QDir(home.path() + u"/nfe"_s).exists()) << "no folder of the earlier setting";
    }
}

// The authorised DANFE carries as its logo the terminal's own, named by
// "Logo" in the terminal's settings file, before the company's NF-e logo;
// each logo is told apart in the PDF by its size.
TEST_P(EnvioDaTelaTest, DanfeComOLogoDoTerminal)
{
    const auto imagem = [&](const QString &nome, int largura, int altura) {
        QImage logo(largura, altura, QImage::Format_RGB32);
        logo.fill(Qt::blue);
        const QString arquivo = home.path() + u'/' + nome;
        EXPECT_TRUE(logo.save(arquivo, "PNG"));
        return arquivo;
    };
    const QString doTerminal = imagem(u"terminal.png"_s, 37, 23), daEmpresa = imagem(u"empresa.png"_s, 41, 19);
    const struct
    {
        const char *regra;
        QString terminal;
        QSize esperado;
    } casos[] = {
        {"the terminal's logo first", doTerminal, {37, 23}},
        {"none on the terminal: the company's NF-e logo", {}, {41, 19}},
        {"the terminal's file not there: the company's NF-e logo", home.path() + u"/falta.png"_s, {41, 19}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        semNotas();
        QDir(home.path() + u"/nfe/enviados"_s).removeRecursively();
        alterarEmpresa({{u"LOGONFE"_s, daEmpresa}});
        contexto.empresa = *orm::TSimpleDAO<TT_EMP>(orm::TSimpleQuery::New(db())).Find(1);
        contexto.camposFiscais.Logodanfe = c.terminal;
        auto tela = autorizarUmaNota();
        ASSERT_EQ(linhaDaNota()[0].toString(), u"S"_s) << caixas.texts().join(u'|').toStdString();
        const QStringList pdfs = QDir(home.path() + u"/nfe/enviados"_s).entryList({u"*.pdf"_s}, QDir::Files);
        ASSERT_EQ(pdfs.size(), 1);
        QString lista;
        ASSERT_TRUE(rodar(u"pdfimages"_s, {u"-list"_s, home.path() + u"/nfe/enviados/"_s + pdfs[0]}, &lista));
        QList<QSize> tamanhos;
        for (const QString &l : lista.split(u'\n').mid(2)) {
            const QStringList campos = l.simplified().split(u' ');
            if (campos.size() > 4)
                tamanhos << QSize(campos[3].toInt(), campos[4].toInt());
        }
        EXPECT_TRUE(tamanhos.contains(c.esperado)) << lista.toStdString();
        EXPECT_FALSE(tamanhos.contains(c.esperado == QSize(37, 23) ? QSize(41, 19) : QSize(37, 23)))
            << lista.toStdString();
    }
}

// The signed copy that cannot be written (a file stands where its folder
// goes) is told, whatever the send ends in, and the send goes on: to the
// authorisation, or to the contingency copy when the SEFAZ does not answer.
TEST_P(EnvioDaTelaTest, CopiaAssinadaQueNaoSeGravaDitaEOEnvioSegue)
{
    const struct
    {
        const char *regra;
        bool semResposta;
        QStringList respostas, caixas;
        const char *env;
    } casos[] = {
        {"authorised", false, {u"OK"_s, u"OK"_s},
         {u"Confirma o envio da Nota Fiscal?"_s, u"Não Consegui Salvar a Nota!!!"_s, u"Email enviado com sucesso!"_s},
         "S"},
        {"no answer, in contingency", true, {u"OK"_s, u"OK"_s, u"OK"_s, u"Não"_s},
         {u"Confirma o envio da Nota Fiscal?"_s, u"Não Consegui Salvar a Nota!!!"_s}, "N"},
    };
    ASSERT_TRUE(QDir().mkpath(home.path() + u"/nfe"_s));
    QFile bloqueio(home.path() + u"/nfe/ProcNfe"_s);
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        semNotas();
        sefaz->setRoteiro({});
        const int antes = sefaz->quantidade(u"NFeAutorizacao4"_s);
        auto tela = abrir();
        gravar(*tela);
        caixas.clear();
        if (c.semResposta)
            sefaz->falharProxima(SefazStandIn::Falha::Http500);
        else
            responderEmail();
        reabrirEEnviar(*tela, c.respostas);
        EXPECT_EQ(caixas.texts().mid(0, c.caixas.size()), c.caixas) << caixas.texts().join(u'|').toStdString();
        const QVariantList r = linhaDaNota();
        EXPECT_EQ(r[0].toString().toStdString(), c.env);
        EXPECT_TRUE(QFileInfo(home.path() + u"/nfe/ProcNfe"_s).isFile()) << "nothing written in its place";
        EXPECT_TRUE(QFileInfo::exists(r[3].toString())) << r[3].toString().toStdString();
        EXPECT_TRUE(assinaturaAceita(r[3].toString()));
        EXPECT_EQ(sefaz->quantidade(u"NFeAutorizacao4"_s) - antes, 1);
    }
}

// A mail the server refuses is told by the mail routine and then as the
// invoice's mailing problem; the invoice stays authorised and stored.
TEST_P(EnvioDaTelaTest, EmailRecusadoDitoEANotaFicaAutorizada)
{
    auto tela = abrir();
    gravar(*tela);
    caixas.clear();
    modais.expect([](QWidget *w) {
        auto *d = qobject_cast<QInputDialog *>(w);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->textValue(), u"cliente@cliente.example"_s) << "the customer's address offered";
        d->setTextValue(u"recusado@cliente.example"_s);
        d->accept();
    });
    reabrirEEnviar(*tela, {u"OK"_s, u"OK"_s});
    ASSERT_EQ(caixas.texts().size(), 3) << caixas.texts().join(u'|').toStdString();
    EXPECT_EQ(caixas.texts()[0], u"Confirma o envio da Nota Fiscal?"_s);
    EXPECT_TRUE(caixas.texts()[1].startsWith(u"Erro ao enviar e-mail.\n"_s)) << caixas.texts()[1].toStdString();
    EXPECT_EQ(caixas.texts()[2], u"Problemas no envio do email da Nota!!!"_s);
    EXPECT_FALSE(smtp.recusas().isEmpty()) << "the server was asked";
    EXPECT_TRUE(smtp.mensagens().isEmpty());
    const QVariantList r = linhaDaNota();
    EXPECT_EQ(r[0].toString(), u"S"_s);
    EXPECT_EQ(r[1].toString().size(), 44);
    EXPECT_TRUE(QFileInfo::exists(r[3].toString()));
    EXPECT_TRUE(tela->regras().itens.empty()) << "the screen is ready for the next invoice";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// With the order's total to be covered, an invoice reopened from its
// order's list must cover it again and is not sent; the same invoice
// reopened by "nf" and its number need not, and is authorised.
TEST_P(EnvioDaTelaTest, TotalDoPedidoConferidoSoPeloPedido)
{
    auto tela = abrir();
    ASSERT_NO_FATAL_FAILURE(gravarOPedido700(*tela));
    // The order grew after the invoice was recorded: 500,00 against 20,00.
    db().command(u"UPDATE T_VENDAS SET TOTVEN_V = 500 WHERE NRVEN_V = 700"_s);
    contexto.config.SetBATVLNOTAPEDIDO(u"S"_s);

    caixas.clear();
    tela->Edit1->setFocus();
    tela->Edit1->selectAll();
    QTest::keyClicks(tela->Edit1, u"700"_s);
    QTest::keyClick(tela->Edit1, Qt::Key_Return);
    ASSERT_TRUE(tela->cbnota->isVisibleTo(tela.get())) << caixas.texts().join(u'|').toStdString();
    tela->cbnota->setCurrentText(QString::number(numero));
    QTest::mouseClick(tela->btnconsultar, Qt::LeftButton);
    ASSERT_EQ(tela->regras().cab.numnf, numero);
    ASSERT_TRUE(tela->btnenv->isEnabled());
    caixas.clear();
    caixas.answer(u"Sim"_s);
    QTest::mouseClick(tela->btnenv, Qt::LeftButton);
    ASSERT_TRUE(esperar([&] { return !tela->enviando(); }));
    EXPECT_EQ(caixas.texts(), (QStringList{u"Confirma o envio da Nota Fiscal?"_s,
                                           u"Valor total não pode ser menor que o valor da Pré-Venda!!!"_s}));
    EXPECT_EQ(sefaz->quantidade(u"NFeAutorizacao4"_s), 0);
    EXPECT_EQ(linhaDaNota()[0].toString(), u"N"_s);

    caixas.setDefaultAnswer(std::nullopt);
    caixas.clear();
    QTest::mouseClick(tela->BitBtn1, Qt::LeftButton);
    responderEmail();
    reabrirEEnviar(*tela, {u"OK"_s});
    EXPECT_EQ(linhaDaNota()[0].toString(), u"S"_s) << caixas.texts().join(u'|').toStdString();
    EXPECT_EQ(sefaz->quantidade(u"NFeAutorizacao4"_s), 1);
}

// The screen the sales counter opened (its tag 2) keeps being that screen
// through the recording and the reopening, and closes when the send ends,
// authorised, in contingency or refused by the authority. A document the
// schema refuses never left: the screen keeps it, to be mended and sent, as
// one the filler cannot make.
TEST_P(EnvioDaTelaTest, TelaDoBalcaoFechaAoFimDoEnvio)
{
    const struct
    {
        const char *regra;
        bool semResposta;
        int protocolo;     // the stand-in's answer (0: authorised)
        bool ncmInvalido;  // a document the schema refuses
        QStringList respostas;
        const char *env;
        bool fecha;
    } casos[] = {
        {"authorised", false, 0, false, {u"OK"_s}, "S", true},
        {"no answer, in contingency", true, 0, false, {u"OK"_s, u"OK"_s, u"Não"_s}, "N", true},
        {"refused by the authority", false, 225, false, {u"OK"_s, u"OK"_s}, "N", true},
        {"refused by the schema, never sent", false, 0, true, {u"OK"_s}, "N", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        semNotas();
        SefazStandIn::Roteiro roteiro;
        if (c.protocolo)
            roteiro.protocolos = {c.protocolo};
        sefaz->setRoteiro(roteiro);
        auto tela = abrir();
        tela->regras().estado.tagTela = 2;
        gravar(*tela);
        EXPECT_EQ(tela->regras().estado.tagTela, 2) << "after the recording";
        if (c.ncmInvalido)
            db().command(u"UPDATE T_ITNFS SET CODCLA = '123'"_s);
        if (c.semResposta)
            sefaz->falharProxima(SefazStandIn::Falha::Http500);
        else if (!c.protocolo && !c.ncmInvalido)
            responderEmail();
        caixas.clear();
        reabrirEEnviar(*tela, c.respostas);
        EXPECT_EQ(linhaDaNota()[0].toString().toStdString(), c.env) << caixas.texts().join(u'|').toStdString();
        EXPECT_EQ(caixas.pendingAnswers(), 0) << caixas.texts().join(u'|').toStdString();
        EXPECT_EQ(tela->isVisible(), !c.fecha) << "the counter's screen closes when the send ends";
        if (!c.fecha) {
            EXPECT_EQ(tela->regras().cab.numnf, numero) << "the invoice kept";
            EXPECT_TRUE(tela->btnenv->isEnabled()) << "to be sent again";
        }
    }
}

// "Consultar status do serviço" asks the stand-in of the company's state:
// a service in operation shows nothing, a stopped one its status and reason.
TEST_P(EnvioDaTelaTest, StatusDoServicoPeloBotao)
{
    const struct
    {
        const char *regra;
        int cStat;
        QStringList caixas;
    } casos[] = {
        {"in operation: nothing said", 107, {}},
        {"stopped for a while", 108,
         {u"Status do Serviço não validado! Erro :108 - Serviço Paralisado Momentaneamente (curto prazo)"_s}},
        {"stopped without forecast", 109, {u"Status do Serviço não validado! Erro :109 - Serviço Paralisado sem Previsão"_s}},
    };
    auto tela = abrir();
    EXPECT_EQ(tela->SpeedButton13->toolTip(), u"Consultar status do serviço"_s);
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        auto r = sefaz->roteiro();
        r.cStatStatus = c.cStat;
        sefaz->setRoteiro(r);
        const int antes = sefaz->quantidade(u"NFeStatusServico4"_s);
        caixas.clear();
        caixas.setDefaultAnswer(u"OK"_s);
        QTest::mouseClick(tela->SpeedButton13, Qt::LeftButton);
        ASSERT_TRUE(esperar([&] { return !tela->enviando(); }));
        EXPECT_EQ(sefaz->quantidade(u"NFeStatusServico4"_s) - antes, 1);
        EXPECT_EQ(caixas.texts(), c.caixas);
    }
    {
        // A service that fails to answer is told with the failure's own text.
        SCOPED_TRACE("no answer");
        sefaz->falharProxima(SefazStandIn::Falha::Http500);
        caixas.clear();
        QTest::mouseClick(tela->SpeedButton13, Qt::LeftButton);
        ASSERT_TRUE(esperar([&] { return !tela->enviando(); }));
        EXPECT_EQ(caixas.texts(), QStringList{u"Status do Serviço não validado! Erro :O webservice 127.0.0.1 respondeu "
                                              "com erro HTTP 500: Servidor indisponível para manutenção"_s});
    }
    EXPECT_TRUE(sefaz->problemas().isEmpty()) << sefaz->problemas().join(u'\n').toStdString();
}

// While the service's status is asked the screen takes nothing else, as
// while a document is on its way: the query uses the screen's fiscal
// component, which a new invoice begun meanwhile ("Novo", an order typed
// into "Pedido") would configure again under it. Once answered the screen
// is given back with the keyboard where it was.
TEST_P(EnvioDaTelaTest, TelaPresaDuranteOStatusDoServico)
{
    auto tela = abrir();
    caixas.clear();
    caixas.answer(u"OK"_s);
    sefaz->falharProxima(SefazStandIn::Falha::Atraso, 1500);
    QTest::mouseClick(tela->SpeedButton13, Qt::LeftButton);
    ASSERT_TRUE(tela->enviando());
    EXPECT_FALSE(tela->Edit1->isEnabled()) << "no order typed in under the query";
    EXPECT_FALSE(tela->BitBtn1->isEnabled()) << "no new invoice begun under the query";
    EXPECT_FALSE(tela->btnenv->isEnabled());
    tela->close();
    EXPECT_TRUE(tela->isVisible());
    ASSERT_TRUE(esperar([&] { return !tela->enviando(); }));
    EXPECT_TRUE(tela->Edit1->isEnabled());
    EXPECT_TRUE(tela->BitBtn1->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), tela->SpeedButton13) << "the keyboard on the button clicked";
    EXPECT_EQ(caixas.texts(), QStringList{u"Status do Serviço não validado! Erro :Erro ao obter resposta do "
                                          "webservice: a resposta não é um XML aceitável (Documento XML inválido "
                                          "na linha 1: documento vazio.)."_s})
        << "answered late and with no document";
    EXPECT_EQ(sefaz->quantidade(u"NFeStatusServico4"_s), 1);
    tela->close();
    EXPECT_FALSE(tela->isVisible());
}

// A reopened invoice is not sent while one of its item cells is being
// edited or while an item change is not yet written; then the same screen
// sends it, by a type other than "1 - Normal" with no mail, and stores the
// observations as they are on the screen.
TEST_P(EnvioDaTelaTest, EnvioRecusadoEmEdicaoEDepoisSemEmail)
{
    auto tela = abrir();
    gravar(*tela);
    const auto reabrir = [&] {
        tela->Edit1->setFocus();
        tela->Edit1->selectAll();
        QTest::keyClicks(tela->Edit1, u"nf"_s + QString::number(numero));
        QTest::keyClick(tela->Edit1, Qt::Key_Return);
        ASSERT_TRUE(tela->btnenv->isEnabled()) << caixas.texts().join(u'|').toStdString();
    };
    ASSERT_NO_FATAL_FAILURE(reabrir());
    // "Não" to the question sends nothing and leaves the invoice on the screen.
    caixas.clear();
    caixas.answer(u"Não"_s);
    QTest::mouseClick(tela->btnenv, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Confirma o envio da Nota Fiscal?"_s});
    EXPECT_FALSE(tela->enviando());
    EXPECT_EQ(sefaz->quantidade(u"NFeAutorizacao4"_s), 0);
    EXPECT_EQ(tela->regras().cab.numnf, numero);
    EXPECT_TRUE(tela->btnenv->isEnabled());
    EXPECT_EQ(linhaDaNota()[0].toString(), u"N"_s);
    const QStringList recusas{u"Finalize a edição do item antes de enviar a nota."_s,
                              u"Existem alterações pendentes nos itens. Salve as informações do item antes de enviar a "
                              "nota."_s};
    for (const QString &recusa : recusas) {
        SCOPED_TRACE(recusa.toStdString());
        const bool editando = recusa.startsWith(u"Finalize"_s);
        if (editando) {
            const QModelIndex celula = tela->DBGrid1->model()->index(0, nfe::ItensDaNotaModel::qtde);
            tela->DBGrid1->setCurrentIndex(celula);
            tela->DBGrid1->setFocus();
            QTest::keyClicks(tela->DBGrid1, u"3"_s);
            QWidget *editor = QApplication::focusWidget();
            ASSERT_TRUE(editor && editor != tela->DBGrid1 && tela->DBGrid1->isAncestorOf(editor))
                << "a cell editor is open";
        } else {
            tela->regras().pendencias.RegistrarPendenciaDoItNfs(tela->regras().itens[0], tela->regras().cab.autoCod);
        }
        caixas.clear();
        caixas.answer(u"Sim"_s);
        caixas.answer(u"OK"_s);
        // Sent as a shortcut would, the keyboard staying where it is.
        tela->btnenvClick();
        EXPECT_EQ(caixas.texts(), (QStringList{u"Confirma o envio da Nota Fiscal?"_s, recusa}));
        EXPECT_FALSE(tela->enviando());
        EXPECT_EQ(sefaz->quantidade(u"NFeAutorizacao4"_s), 0);
        if (editando)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else
            tela->regras().pendencias.LimparPendencias();
    }
    {
        // A row being inserted, its code typed and put down but no company
        // holding it, is an item still being edited after the keys went to
        // the button.
        SCOPED_TRACE("a row being inserted");
        QAbstractItemModel &m = *tela->DBGrid1->model();
        const int linhas = m.rowCount();
        tela->DBGrid1->setFocus();
        tela->DBGrid1->setCurrentIndex(m.index(linhas - 1, nfe::ItensDaNotaModel::qtde));
        QTest::keyClick(tela->DBGrid1, Qt::Key_Down);
        QTest::keyClicks(tela->DBGrid1, u"999"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_EQ(m.rowCount(), linhas + 1) << "the typed row is there";
        caixas.clear();
        caixas.answer(u"Sim"_s);
        caixas.answer(u"OK"_s);
        QTest::mouseClick(tela->btnenv, Qt::LeftButton);
        EXPECT_EQ(m.rowCount(), linhas + 1) << "the typed row stays";
        EXPECT_EQ(caixas.texts(), (QStringList{u"Confirma o envio da Nota Fiscal?"_s, recusas[0]}));
        EXPECT_FALSE(tela->enviando());
        EXPECT_EQ(sefaz->quantidade(u"NFeAutorizacao4"_s), 0);
        // Up gives the typed row up.
        tela->DBGrid1->setFocus();
        tela->DBGrid1->setCurrentIndex(m.index(linhas, nfe::ItensDaNotaModel::cditem));
        QTest::keyClick(tela->DBGrid1, Qt::Key_Up);
        ASSERT_EQ(m.rowCount(), linhas);
    }
    EXPECT_EQ(linhaDaNota()[0].toString(), u"N"_s);

    tela->cbtiponfe->setCurrentIndex(1);
    ASSERT_FALSE(tela->cbtiponfe->currentText().startsWith(u'1'));
    tela->memObsNota->setPlainText(u"ENTREGAR A TARDE"_s);
    tela->edtNFRef->setText(u"REF 77"_s);
    caixas.clear();
    caixas.answer(u"Sim"_s);
    QTest::mouseClick(tela->btnenv, Qt::LeftButton);
    ASSERT_TRUE(esperar([&] { return !tela->enviando(); }));
    EXPECT_EQ(caixas.texts(), QStringList{u"Confirma o envio da Nota Fiscal?"_s});
    EXPECT_EQ(linhaDaNota()[0].toString(), u"S"_s);
    EXPECT_TRUE(smtp.mensagens().isEmpty()) << "no mail for a type other than normal";
    EXPECT_EQ(db().scalar(u"SELECT OBSNOTA FROM T_NFS WHERE NUMNF = ?"_s, {numero}).toString(), u"ENTREGAR A TARDE"_s);
    EXPECT_EQ(db().scalar(u"SELECT OBSNOTA2 FROM T_NFS WHERE NUMNF = ?"_s, {numero}).toString(), u"REF 77"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// While the document is on its way the screen takes nothing else: it is
// not closed (its outcome would never be told, nor the contingency paper
// offered) and no other invoice is reopened over it (the outcome, its
// DANFE and mail would go by the other's).
TEST_P(EnvioDaTelaTest, TelaPresaAteOFimDoEnvio)
{
    auto tela = abrir();
    gravar(*tela);
    const int enviada = numero;
    caixas.clear();
    tela->Edit1->setFocus();
    tela->Edit1->selectAll();
    QTest::keyClicks(tela->Edit1, u"nf"_s + QString::number(numero));
    QTest::keyClick(tela->Edit1, Qt::Key_Return);
    ASSERT_TRUE(tela->btnenv->isEnabled()) << caixas.texts().join(u'|').toStdString();
    // Answered late and with no document: the send ends in contingency.
    sefaz->falharProxima(SefazStandIn::Falha::Atraso, 1500);
    for (const QString &r : {u"Sim"_s, u"OK"_s, u"OK"_s, u"Não"_s})
        caixas.answer(r);
    QTest::mouseClick(tela->btnenv, Qt::LeftButton);
    ASSERT_TRUE(tela->enviando());
    EXPECT_FALSE(tela->Edit1->isEnabled()) << "no other invoice typed in";
    EXPECT_FALSE(tela->btnConcluir->isEnabled());
    EXPECT_FALSE(tela->DBGrid1->isEnabled());
    tela->close();
    EXPECT_TRUE(tela->isVisible()) << "the screen waits for the send's end";
    ASSERT_TRUE(esperar([&] { return !tela->enviando(); }));
    EXPECT_TRUE(tela->isVisible());
    EXPECT_TRUE(tela->Edit1->isEnabled()) << "given back for the next invoice";
    EXPECT_TRUE(tela->btnConcluir->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), tela->Edit1);
    numero = enviada;
    EXPECT_EQ(linhaDaNota()[0].toString(), u"N"_s);
    EXPECT_EQ(caixas.texts().value(3), u"Deseja imprimir a guia do NF-e em Contingência?"_s)
        << caixas.texts().join(u'|').toStdString();
    EXPECT_EQ(caixas.pendingAnswers(), 0) << caixas.texts().join(u'|').toStdString();
    EXPECT_EQ(modais.unexpectedCount(), 0);
    tela->close();
    EXPECT_FALSE(tela->isVisible()) << "closed once the send ended";
}

// A send that stops before the document leaves keeps the invoice on the
// screen to be mended and sent again: the keyboard is given back there, on
// "Enviar", as after the invoice was reopened; the screen taken from the
// user while the document was on its way must not stay without focus.
TEST_P(EnvioDaTelaTest, EnvioQueParaAntesDeSairDevolveOTeclado)
{
    const struct
    {
        const char *regra;
        QString ncm;
        QString senha;
        int pedido;
        QString mensagem;
    } casos[] = {
        {"the schema refuses it", u"123"_s, {}, 0, u"Erro ao enviar Nfe: Falha na validação dos dados da nota: "_s},
        {"the certificate cannot sign", {}, u"outra senha"_s, 0,
         u"Ops,\nEncontramos um Problema com o seu Certificado Digital!"_s},
        {"the order was cancelled", {}, {}, 700,
         u"Erro ao enviar Nfe: Pedido Cancelado, cancele esta nota e inutilize a numeração!"_s},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        semNotas();
        db().command(u"DELETE FROM T_ITSVEN"_s);
        db().command(u"DELETE FROM T_VENDAS"_s);
        auto tela = abrir();
        if (c.pedido) {
            ASSERT_NO_FATAL_FAILURE(gravarOPedido700(*tela));
            caixas.setDefaultAnswer(std::nullopt);
            db().command(u"UPDATE T_VENDAS SET STATUS_V = 'C' WHERE NRVEN_V = 700"_s);
        } else {
            ASSERT_NO_FATAL_FAILURE(gravar(*tela));
        }
        if (!c.ncm.isEmpty())
            db().command(u"UPDATE T_ITNFS SET CODCLA = ?"_s, {c.ncm});
        if (!c.senha.isEmpty()) {
            alterarEmpresa({{u"SENHADOCERTIFICADO"_s, c.senha}});
            contexto.empresa = *orm::TSimpleDAO<TT_EMP>(orm::TSimpleQuery::New(db())).Find(1);
        }
        caixas.clear();
        ASSERT_NO_FATAL_FAILURE(reabrirEEnviar(*tela, {u"OK"_s}));
        const QStringList t = caixas.texts();
        ASSERT_EQ(t.size(), 2) << t.join(u'|').toStdString();
        EXPECT_TRUE(t[1].startsWith(c.mensagem)) << t[1].toStdString();
        EXPECT_EQ(tela->regras().cab.numnf, numero) << "the screen keeps the invoice";
        EXPECT_TRUE(tela->isEnabled());
        EXPECT_TRUE(tela->btnenv->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), tela->btnenv)
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "no focus");
        EXPECT_EQ(linhaDaNota()[0].toString(), u"N"_s);
        alterarEmpresa({{u"SENHADOCERTIFICADO"_s, QString::fromLatin1(SefazPki::a1().senha)}});
        contexto.empresa = *orm::TSimpleDAO<TT_EMP>(orm::TSimpleQuery::New(db())).Find(1);
    }
}

// The authority does not answer and the contingency document cannot be
// written (its folder cannot be made): both boxes say why it was not sent
// and that it was not issued offline either; nothing is stored as issued
// and no contingency paper is offered.
TEST_P(EnvioDaTelaTest, ContingenciaQueNaoSeGravaDizOsDoisMotivos)
{
    auto tela = abrir();
    gravar(*tela);
    QDir().mkpath(home.path() + u"/nfe"_s);
    QFile bloqueio(home.path() + u"/nfe/Contigencia"_s);
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly)) << "a file where the folder would be";
    bloqueio.close();
    sefaz->falharProxima(SefazStandIn::Falha::Http500);
    caixas.clear();
    reabrirEEnviar(*tela, {u"OK"_s, u"OK"_s});
    const QString motivo = u"O webservice 127.0.0.1 respondeu com erro HTTP 500: Servidor indisponível para manutenção\n"
                           "A NF-e também não pôde ser emitida em contingência: Erro ao salvar. Não foi possível criar "
                           "a pasta "_s + home.path() + u"/nfe/Contigencia"_s;
    EXPECT_EQ(caixas.texts(), (QStringList{u"Confirma o envio da Nota Fiscal?"_s,
                                           u"Erro ao enviar Nota Fiscal.\n"_s + motivo,
                                           u"Erro ao enviar Nfe: "_s + motivo}));
    EXPECT_EQ(caixas.pendingAnswers(), 0);
    const QVariantList r = linhaDaNota();
    EXPECT_EQ(r[0].toString(), u"N"_s);
    EXPECT_TRUE(r[1].toString().isEmpty()) << "no contingency key";
    EXPECT_TRUE(r[3].toString().isEmpty());
    EXPECT_EQ(r[4].toInt(), 1);
    EXPECT_EQ(saida.visualizados + saida.impressos, 0);
    EXPECT_TRUE(QDir(home.path() + u"/nfe/enviados"_s).entryList({u"*-nfe.xml"_s, u"*.pdf"_s}, QDir::Files).isEmpty());
}

// A customer abroad: the screen names its country by the register's
// "País", and the document sent and stored carries it instead of Brazil,
// passing the schema and the signature check.
TEST_P(EnvioDaTelaTest, ClienteDoExteriorComOPaisDoCadastro)
{
    db().command(u"UPDATE T_CLI SET ESTCLI = 'EX', CIDCLI = 'MIAMI', CNPJ_CPFCLI = '', INSC_RGCLI = '', "
                 "PAIS = 'ESTADOS UNIDOS', DECLI = 'ACME IMPORTS INC' WHERE CDCLI = ?"_s,
                 {cliente});
    auto tela = abrir();
    gravar(*tela);
    caixas.clear();
    responderEmail();
    reabrirEEnviar(*tela, {u"OK"_s});
    const QVariantList r = linhaDaNota();
    ASSERT_EQ(r[0].toString(), u"S"_s) << caixas.texts().join(u'|').toStdString();
    const QString xml = lerArquivoDeTexto(r[3].toString());
    EXPECT_TRUE(xml.contains(u"<dest><idEstrangeiro></idEstrangeiro>"_s)) << xml.toStdString();
    EXPECT_TRUE(xml.contains(u"<cMun>9999999</cMun><xMun>EXTERIOR</xMun><UF>EX</UF>"_s)) << xml.toStdString();
    EXPECT_TRUE(xml.contains(u"<cPais>2496</cPais><xPais>Estados Unidos</xPais></enderDest>"_s));
    EXPECT_FALSE(xml.contains(u"<entrega>"_s));
    EXPECT_TRUE(validoPeloSchema(r[3].toString(), "procNFe_v4.00.xsd"));
    EXPECT_TRUE(assinaturaAceita(r[3].toString()));
}

// How a send that is not authorised ends.
struct Desfecho
{
    const char *regra;
    int protocolo;        // the stand-in's answer (0: authorised)
    QString ncm;          // the items' NCM put in the stored rows (empty: as recorded)
    QString mensagem;     // the start of the box shown after the confirmation
    bool pedidoEnviado;
    QString linhaDoCampo; // the line naming the field to correct (empty: none asked)
    QString aposONumero;  // the box whole: `mensagem`, the invoice's number, this (empty: not asked)
};

TEST_P(EnvioDaTelaTest, RejeicaoEErroDeSchemaNaoVaoParaContingencia)
{
    const Desfecho casos[] = {
        {"rejection shown with its status", 225, {}, u"Erro ao enviar Nota Fiscal.\n225 - "_s, true},
        // The schema's own line names the field, one a line, no carriage return.
        {"schema failure stops before sending, told with its field", 0, u"123"_s,
         u"Erro ao enviar Nfe: Falha na validação dos dados da nota: "_s, false, {},
         u"\n\nLinha 1, elemento NCM: valor fora do formato do leiaute"_s},
        // Nine digits are more than the field holds: the writer's own line
        // names it, where the certificate's message would send the user to
        // the wrong place.
        {"writer alert told with its field, not as the certificate's", 0, u"123456789"_s,
         u"Erro ao enviar Nfe: A NF-e não foi assinada porque há alertas de validação:\n"_s, false,
         u"ID:I05/NCM(Código NCM) - Tamanho maior que o máximo permitido [123456789]."_s},
    };
    for (const Desfecho &c : casos) {
        SCOPED_TRACE(c.regra);
        semNotas();
        SefazStandIn::Roteiro roteiro;
        if (c.protocolo)
            roteiro.protocolos = {c.protocolo};
        sefaz->setRoteiro(roteiro);
        const int antes = sefaz->quantidade(u"NFeAutorizacao4"_s);
        auto tela = abrir();
        gravar(*tela);
        if (!c.ncm.isEmpty())
            db().command(u"UPDATE T_ITNFS SET CODCLA = ?"_s, {c.ncm});
        caixas.clear();
        reabrirEEnviar(*tela, c.pedidoEnviado ? QStringList{u"OK"_s, u"OK"_s} : QStringList{u"OK"_s});
        const QStringList t = caixas.texts();
        ASSERT_EQ(t.size(), c.pedidoEnviado ? 3 : 2) << t.join(u'|').toStdString();
        EXPECT_TRUE(t[1].startsWith(c.mensagem)) << t[1].toStdString();
        if (!c.aposONumero.isEmpty())
            EXPECT_EQ(t[1].toStdString(), (c.mensagem + QString::number(numero) + c.aposONumero).toStdString());
        if (!c.linhaDoCampo.isEmpty()) {
            // The writer's lines follow whole, one a line, and nothing else.
            const QStringList linhas = t[1].mid(c.mensagem.size()).split(u'\n');
            EXPECT_EQ(linhas.size(), 1) << t[1].toStdString();
            EXPECT_TRUE(linhas.value(0).endsWith(c.linhaDoCampo)) << t[1].toStdString();
            EXPECT_TRUE(linhas.value(0).startsWith(u"TAG:"_s)) << t[1].toStdString();
            EXPECT_FALSE(t[1].contains(u'\r')) << t[1].toStdString();
        }
        if (c.pedidoEnviado) {
            // The authority's answer in the warning box, then as the send's error.
            EXPECT_EQ(caixas.shown()[1].caption, u"Aviso"_s);
            EXPECT_EQ(t[2], u"Erro ao enviar Nfe: "_s + t[1].mid(QStringLiteral("Erro ao enviar Nota Fiscal.\n").size()));
            EXPECT_GT(t[2].size(), QStringLiteral("Erro ao enviar Nfe: 225 - ").size()) << "with the reason";
        }
        EXPECT_EQ(sefaz->quantidade(u"NFeAutorizacao4"_s) - antes, c.pedidoEnviado ? 1 : 0);
        const QVariantList r = linhaDaNota();
        EXPECT_EQ(r[0].toString(), u"N"_s) << "the invoice stays unsent";
        EXPECT_TRUE(r[1].toString().isEmpty()) << "no contingency key";
        EXPECT_TRUE(QDir(home.path() + u"/nfe/Contigencia"_s).entryList(QDir::Files).isEmpty());
        EXPECT_EQ(saida.visualizados, 0);
        EXPECT_TRUE(sefaz->problemas().isEmpty()) << sefaz->problemas().join(u'\n').toStdString();
    }
}

// A document the authority refuses leaves the invoice as recorded (unsent,
// no key, no file, emission type normal), nothing in "enviados" or
// "Contigencia", and no DANFE; sent again once the authority accepts it, the
// same screen authorises it and stores what the authorisation gives.
TEST_P(EnvioDaTelaTest, RecusadaFicaComoGravadaEDepoisAutoriza)
{
    SefazStandIn::Roteiro roteiro;
    roteiro.protocolos = {228};
    sefaz->setRoteiro(roteiro);
    auto tela = abrir();
    gravar(*tela);
    const QVariantList gravada = linhaDaNota();
    caixas.clear();
    reabrirEEnviar(*tela, {u"OK"_s, u"OK"_s});
    const QString motivo = u"228 - Rejeição: Data de Emissão muito atrasada"_s;
    EXPECT_EQ(caixas.texts(), (QStringList{u"Confirma o envio da Nota Fiscal?"_s,
                                           u"Erro ao enviar Nota Fiscal.\n"_s + motivo,
                                           u"Erro ao enviar Nfe: "_s + motivo}));
    QVariantList r = linhaDaNota();
    EXPECT_EQ(r[0].toString(), u"N"_s);
    EXPECT_TRUE(r[1].toString().trimmed().isEmpty()) << "no key";
    EXPECT_TRUE(r[2].toString().trimmed().isEmpty()) << "no protocol";
    EXPECT_TRUE(r[3].toString().trimmed().isEmpty()) << "no file";
    EXPECT_EQ(r[4].toInt(), gravada[4].toInt()) << "the emission type as recorded";
    EXPECT_TRUE(r[5].isNull() || !r[5].toDateTime().isValid()) << "no sending time";
    EXPECT_TRUE(QDir(home.path() + u"/nfe/enviados"_s).entryList({u"*-nfe.xml"_s, u"*.pdf"_s}, QDir::Files).isEmpty());
    EXPECT_TRUE(QDir(home.path() + u"/nfe/Contigencia"_s).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(saida.visualizados + saida.impressos, 0);
    EXPECT_EQ(tela->regras().cab.autoCod, 0) << "the screen reset for the next invoice";

    sefaz->setRoteiro({});
    caixas.clear();
    responderEmail();
    reabrirEEnviar(*tela, {u"OK"_s});
    r = linhaDaNota();
    EXPECT_EQ(r[0].toString(), u"S"_s) << caixas.texts().join(u'|').toStdString();
    EXPECT_EQ(r[4].toInt(), 1);
    EXPECT_FALSE(r[2].toString().trimmed().isEmpty());
    EXPECT_EQ(r[3].toString(), home.path() + u"/nfe/enviados/"_s + r[1].toString() + u"-nfe.xml"_s);
    EXPECT_TRUE(validoPeloSchema(r[3].toString(), "procNFe_v4.00.xsd"));
    EXPECT_EQ(sefaz->quantidade(u"NFeAutorizacao4"_s), 2);
    EXPECT_TRUE(sefaz->problemas().isEmpty()) << sefaz->problemas().join(u'\n').toStdString();
}

// A certificate that cannot be opened is told as the certificate's problem;
// nothing reaches the SEFAZ and the invoice stays unsent, to be sent again.
TEST_P(EnvioDaTelaTest, CertificadoQueNaoAbreDizOProblemaENadaEnvia)
{
    auto tela = abrir();
    gravar(*tela);
    alterarEmpresa({{u"SENHADOCERTIFICADO"_s, u"outra senha"_s}});
    contexto.empresa = *orm::TSimpleDAO<TT_EMP>(orm::TSimpleQuery::New(db())).Find(1);
    const int antes = sefaz->quantidade(u"NFeAutorizacao4"_s);
    caixas.clear();
    reabrirEEnviar(*tela, {u"OK"_s});
    EXPECT_EQ(caixas.texts(), (QStringList{u"Confirma o envio da Nota Fiscal?"_s,
                                           u"Ops,\nEncontramos um Problema com o seu Certificado Digital!"_s}));
    EXPECT_EQ(sefaz->quantidade(u"NFeAutorizacao4"_s) - antes, 0);
    EXPECT_EQ(linhaDaNota()[0].toString(), u"N"_s) << "the invoice stays unsent";
    EXPECT_TRUE(tela->btnenv->isEnabled()) << "it can be sent again";
}

// A document that cannot be filled from the stored rows is not sent: the
// filler's message, nothing at the SEFAZ or on disk, the invoice unsent and
// the screen holding it, "Enviar" ready once the row is mended.
TEST_P(EnvioDaTelaTest, DocumentoQueNaoSePreencheNadaEnvia)
{
    auto tela = abrir();
    gravar(*tela);
    const QString cnpj = db().scalar(u"SELECT CNPJ_CPFCLI FROM T_CLI WHERE CDCLI = ?"_s, {cliente}).toString();
    const QString fantasia = db().scalar(u"SELECT FANTCLI FROM T_CLI WHERE CDCLI = ?"_s, {cliente}).toString();
    db().command(u"UPDATE T_CLI SET CNPJ_CPFCLI = '' WHERE CDCLI = ?"_s, {cliente});
    const int antes = sefaz->quantidade(u"NFeAutorizacao4"_s);
    caixas.clear();
    reabrirEEnviar(*tela, {u"OK"_s});
    EXPECT_EQ(caixas.texts(), (QStringList{u"Confirma o envio da Nota Fiscal?"_s,
                                           u"Erro: Cliente "_s + fantasia + u" está com CNPJ/CPF em branco. "_s
                                               + u"A identificação é obrigatória antes do endereço."_s}));
    EXPECT_EQ(sefaz->quantidade(u"NFeAutorizacao4"_s) - antes, 0);
    EXPECT_EQ(linhaDaNota()[0].toString(), u"N"_s);
    EXPECT_FALSE(QFileInfo::exists(home.path() + u"/NFE/ProcNfe/nfe000000012100001"_s)) << "no unsigned copy";
    EXPECT_EQ(tela->regras().cab.numnf, numero) << "the screen keeps the invoice";
    EXPECT_TRUE(tela->btnenv->isEnabled());
    EXPECT_TRUE(tela->status->text().isEmpty()) << tela->status->text().toStdString();

    db().command(u"UPDATE T_CLI SET CNPJ_CPFCLI = ? WHERE CDCLI = ?"_s, {cnpj, cliente});
    caixas.clear();
    responderEmail();
    reabrirEEnviar(*tela, {u"OK"_s});
    EXPECT_EQ(linhaDaNota()[0].toString(), u"S"_s) << caixas.texts().join(u'|').toStdString();
}

TEST_P(EnvioDaTelaTest, SemRespostaEmiteEmContingenciaEOEnvioSeguinteAutoriza)
{
    // The batch is refused by the server before any verdict: the key is
    // consulted first (unknown), then the document is made anew in FS-DA.
    // The contingency DANFE is printed only when the user asks for it; its
    // PDF is written either way.
    const struct
    {
        const char *regra;
        QString resposta;
        int impressos;
    } casos[] = {
        {"Sim prints the contingency DANFE", u"Sim"_s, 1},
        {"Não prints nothing", u"Não"_s, 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        semNotas();
        QDir(home.path() + u"/nfe/Contigencia"_s).removeRecursively();
        sefaz->setRoteiro({});
        saida.visualizados = saida.impressos = 0;
        auto tela = abrir();
        gravar(*tela);
        sefaz->falharProxima(SefazStandIn::Falha::Http500);
        caixas.clear();
        reabrirEEnviar(*tela, {u"OK"_s, u"OK"_s, c.resposta});
        ASSERT_EQ(caixas.texts().size(), 4) << caixas.texts().join(u'|').toStdString();
        const QString aviso = u"Erro ao enviar Nota Fiscal.\n"_s;
        ASSERT_TRUE(caixas.texts()[1].startsWith(aviso)) << caixas.texts()[1].toStdString();
        EXPECT_EQ(caixas.shown()[1].caption, u"Aviso"_s);
        EXPECT_EQ(caixas.shown()[1].kind, DialogRequest::Kind::Informacao);
        const QString falha = caixas.texts()[1].mid(aviso.size());
        EXPECT_FALSE(falha.trimmed().isEmpty());
        EXPECT_EQ(caixas.texts()[2], u"Erro ao enviar Nfe: "_s + falha) << "then as the send's error";
        const DialogRequest &pergunta = caixas.shown()[3];
        EXPECT_EQ(pergunta.text, u"Deseja imprimir a guia do NF-e em Contingência?"_s);
        EXPECT_EQ(pergunta.caption, u"Imprimir"_s);
        EXPECT_EQ(pergunta.buttons, (QStringList{u"Sim"_s, u"Não"_s}));
        QVariantList r = linhaDaNota();
        const QString chave = r[1].toString();
        ASSERT_EQ(chave.size(), 44);
        EXPECT_EQ(chave.mid(34, 1), u"5"_s) << "FS-DA, the form the settings leave";
        EXPECT_EQ(r[0].toString(), u"N"_s);
        EXPECT_EQ(r[4].toInt(), 5);
        EXPECT_EQ(r[3].toString(), home.path() + u"/nfe/Contigencia/"_s + chave + u"-nfe.xml"_s);
        EXPECT_TRUE(validoPeloSchema(r[3].toString(), "nfe_v4.00.xsd"));
        EXPECT_TRUE(assinaturaAceita(r[3].toString()));
        QFile f(r[3].toString());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray xml = f.readAll();
        EXPECT_TRUE(xml.contains("<tpEmis>5</tpEmis>"));
        EXPECT_TRUE(xml.contains("<dhCont>"));
        EXPECT_TRUE(xml.contains("<xJust>"));
        EXPECT_EQ(saida.visualizados + saida.impressos, c.impressos);
        EXPECT_FALSE(QDir(home.path() + u"/nfe/Contigencia"_s).entryList({u"*.pdf"_s}).isEmpty());
        EXPECT_EQ(tela->pnlContingencia->text().toStdString(), "NF-e em contingência: 1");
        EXPECT_FALSE(tela->pnlContingencia->isHidden());

        // Sent again while the authority answers: the same document goes out under its key.
        caixas.clear();
        responderEmail();
        reabrirEEnviar(*tela, {u"OK"_s});
        r = linhaDaNota();
        EXPECT_EQ(r[0].toString(), u"S"_s) << caixas.texts().join(u'|').toStdString();
        EXPECT_EQ(r[1].toString(), chave) << "authorised under the key it was issued with";
        // Nothing waits any more: the screen says so at once, not at the queue's next pass.
        EXPECT_EQ(tela->pnlContingencia->text().toStdString(), "NF-e em contingência: 0");
        EXPECT_TRUE(tela->pnlContingencia->isHidden());
        EXPECT_EQ(r[4].toInt(), 5);
        EXPECT_TRUE(validoPeloSchema(r[3].toString(), "procNFe_v4.00.xsd"));
        EXPECT_TRUE(sefaz->problemas().isEmpty()) << sefaz->problemas().join(u'\n').toStdString();
    }
}

// A document issued in contingency and sent again from the screen that the
// authority refuses: both boxes carry the status and its reason as the
// authority wrote it, whether it refused the document or the whole batch;
// the row keeps its contingency key and file, unsent.
TEST_P(EnvioDaTelaTest, ContingenciaReenviadaERecusadaDizOMotivo)
{
    const struct
    {
        const char *regra;
        int protocolo;
        int lote;
        QString motivo;
    } casos[] = {
        {"the document refused", 228, 0, u"228 - Rejeição: Data de Emissão muito atrasada"_s},
        {"the batch refused", 0, 225, u"225 - Rejeição: Falha no Schema XML do lote de NFe"_s},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        semNotas();
        sefaz->setRoteiro({});
        auto tela = abrir();
        gravar(*tela);
        sefaz->falharProxima(SefazStandIn::Falha::Http500);
        caixas.clear();
        reabrirEEnviar(*tela, {u"OK"_s, u"OK"_s, u"Não"_s});
        const QVariantList emitida = linhaDaNota();
        ASSERT_EQ(emitida[4].toInt(), 5) << caixas.texts().join(u'|').toStdString();

        SefazStandIn::Roteiro roteiro;
        if (c.protocolo)
            roteiro.protocolos = {c.protocolo};
        roteiro.cStatLote = c.lote;
        sefaz->setRoteiro(roteiro);
        caixas.clear();
        reabrirEEnviar(*tela, {u"OK"_s, u"OK"_s});
        EXPECT_EQ(caixas.texts(), (QStringList{u"Confirma o envio da Nota Fiscal?"_s,
                                               u"Erro ao enviar Nota Fiscal.\n"_s + c.motivo,
                                               u"Erro ao enviar Nfe: "_s + c.motivo}));
        EXPECT_EQ(caixas.pendingAnswers(), 0) << caixas.texts().join(u'|').toStdString();
        const QVariantList r = linhaDaNota();
        EXPECT_EQ(r[0].toString(), u"N"_s);
        EXPECT_EQ(r[1].toString(), emitida[1].toString()) << "the contingency key kept";
        EXPECT_EQ(r[3].toString(), emitida[3].toString());
        EXPECT_TRUE(QFileInfo::exists(r[3].toString()));
        // Only the batch's exchange files there: no authorised document.
        const QDir enviados(home.path() + u"/nfe/enviados"_s);
        EXPECT_TRUE(enviados.entryList({u"*-nfe.xml"_s}, QDir::Files).isEmpty())
            << enviados.entryList(QDir::Files).join(u' ').toStdString();
        EXPECT_TRUE(sefaz->problemas().isEmpty()) << sefaz->problemas().join(u'\n').toStdString();
    }
}

// Issued in contingency while the authority cannot be reached, the NF-e
// waits in the screen's queue, which sends that same document once the
// authority answers again; the row is authorised with its key and keeps
// what was recorded.
TEST_P(EnvioDaTelaTest, ContingenciaFicaNaFilaEEAutorizadaQuandoASefazVolta)
{
    auto tela = emitirEmContingencia(u"Sim"_s);
    QVariantList r = linhaDaNota();
    const QString chave = r[1].toString();
    const QString observacoes = r[6].toString();
    ASSERT_EQ(r[4].toInt(), 5) << caixas.texts().join(u'|').toStdString();
    EXPECT_EQ(tela->pnlContingencia->text(), u"NF-e em contingência: 1"_s);
    EXPECT_FALSE(tela->pnlContingencia->isHidden());
    EXPECT_TRUE(tela->pnlContingencia->Iniciada());

    nfe::FilaDeContingencia::Ambiente ambiente;
    ambiente.conexao = info();
    ambiente.empresaAtual = contexto.empresa;
    ambiente.config = contexto.config;
    ambiente.documentos = nfe::DocumentosEmContingencia::NFe;
    ambiente.terminal.PastaSchemas = QStringLiteral(VX_NFE_SCHEMAS);
    ambiente.prepararComponente = [](nfe::TVIVoNFe &c) {
        c.setEspera(std::make_shared<SemEspera>());
        c.Configuracoes().WebServices().setArquivoCA(TestPki::instance().caFile());
        c.Configuracoes().WebServices().TimeZoneConf.ModoDeteccao = vx::dfe::TTimeZoneModoDeteccao::tzPCN;
    };
    nfe::FilaDeContingencia fila(ambiente, 3600 * 1000);
    // Said from the queue's own thread, maybe before a spy's wait began:
    // heard here through the event loop and waited for as it is kept.
    QList<QList<nfe::NotaEmContingencia>> avisos;
    QObject::connect(&fila, &nfe::FilaDeContingencia::PendentesAtualizados, &fila,
                     [&avisos](const QList<nfe::NotaEmContingencia> &pendentes) { avisos << pendentes; });
    // The screen hears what the queue authorised, as from its own queue.
    QObject::connect(&fila, &nfe::FilaDeContingencia::NotasAutorizadas, tela->pnlContingencia,
                     &nfe::PainelDaContingencia::Autorizadas);
    const int impressos = saida.visualizados + saida.impressos;
    fila.Iniciar();
    ASSERT_TRUE(esperar([&] { return !avisos.isEmpty(); })) << "the queue's pass did not end";
    EXPECT_TRUE(avisos.at(0).isEmpty()) << "nothing waits any more";
    fila.Parar();
    ASSERT_TRUE(esperar([&] { return !smtp.mensagens().isEmpty(); })) << tela->status->text().toStdString();

    r = linhaDaNota();
    EXPECT_EQ(r[0].toString(), u"S"_s);
    EXPECT_EQ(r[1].toString(), chave) << "authorised under the key it was issued with";
    EXPECT_EQ(r[4].toInt(), 5);
    EXPECT_FALSE(r[2].toString().trimmed().isEmpty()) << "the protocol";
    EXPECT_EQ(r[6].toString(), observacoes);
    EXPECT_EQ(r[3].toString(), home.path() + u"/nfe/enviados/"_s + chave + u"-nfe.xml"_s);
    EXPECT_TRUE(validoPeloSchema(r[3].toString(), "procNFe_v4.00.xsd"));
    EXPECT_TRUE(assinaturaAceita(r[3].toString()));
    EXPECT_TRUE(sefaz->problemas().isEmpty()) << sefaz->problemas().join(u'\n').toStdString();

    // Its authorised DANFE and mail, as a send from the screen leaves them;
    // nothing printed again (the contingency DANFE was).
    danfeEEmailDaNotaAutorizada(chave, r[2].toString());
    EXPECT_EQ(saida.visualizados + saida.impressos, impressos);
    EXPECT_EQ(tela->status->text(), u"NF-e %1 autorizada pela SEFAZ: DANFE e XML enviados para "
                                     "cliente@cliente.example."_s.arg(numero));
}

// The screen closed while its queue is asking a slow authority about the
// document waiting in contingency closes at once: the exchange in progress
// is given up (the document waits for the next time, as it was), instead of
// the screen, and the program, hanging until the authority answers.
TEST_P(EnvioDaTelaTest, TelaFechadaNaoEsperaAFilaDeContingencia)
{
    auto tela = emitirEmContingencia(u"Não"_s);
    const QVariantList emitida = linhaDaNota();
    ASSERT_EQ(emitida[4].toInt(), 5) << caixas.texts().join(u'|').toStdString();
    ASSERT_TRUE(tela->pnlContingencia->Iniciada());

    // The authority takes 20 s for each of the queue's next questions.
    for (int i = 0; i < 4; ++i)
        sefaz->falharProxima(SefazStandIn::Falha::Atraso, 20000);
    const qsizetype antes = sefaz->pedidos().size();
    tela->pnlContingencia->ReenviarAgora();
    ASSERT_TRUE(esperar([&] { return sefaz->pedidos().size() > antes; })) << "the queue asked";
    QElapsedTimer fechamento;
    fechamento.start();
    tela->close();
    tela.reset();
    EXPECT_LT(fechamento.elapsed(), 10000) << "closed while the authority had not answered";
    EXPECT_EQ(sefaz->pedidos().size(), antes + 1) << "nothing more asked once closing";
    const QVariantList r = linhaDaNota();
    EXPECT_EQ(r[0].toString(), u"N"_s);
    EXPECT_EQ(r[1].toString(), emitida[1].toString()) << "the document still waits, as it was";
    EXPECT_EQ(r[3].toString(), emitida[3].toString());
    EXPECT_TRUE(QFileInfo::exists(r[3].toString()));
}

// A batch the authority takes for later is polled by its receipt: the
// invoice is authorised with that receipt's number stored beside the key
// and protocol.
TEST_P(EnvioDaTelaTest, LoteProcessadoDepoisGuardaORecibo)
{
    SefazStandIn::Roteiro roteiro;
    roteiro.processarDepois = true;
    sefaz->setRoteiro(roteiro);
    auto tela = abrir();
    gravar(*tela);
    caixas.clear();
    responderEmail();
    reabrirEEnviar(*tela, {u"OK"_s});
    ASSERT_EQ(linhaDaNota()[0].toString(), u"S"_s) << caixas.texts().join(u'|').toStdString();
    QString recibo;
    for (const SefazStandIn::Pedido &p : sefaz->pedidos())
        if (p.servico == u"NFeRetAutorizacao4"_s) {
            const QByteArray m = p.mensagem;
            const qsizetype i = m.indexOf("<nRec>"), f = m.indexOf("</nRec>");
            if (i >= 0 && f > i)
                recibo = QString::fromLatin1(m.mid(i + 6, f - i - 6));
        }
    ASSERT_EQ(recibo.size(), 15) << "the receipt polled";
    EXPECT_EQ(db().scalar(u"SELECT NRRECIBO FROM T_NFS WHERE NUMNF = ?"_s, {numero}).toString().trimmed(), recibo);
    EXPECT_TRUE(sefaz->problemas().isEmpty()) << sefaz->problemas().join(u'\n').toStdString();
}

TEST_P(EnvioDaTelaTest, TempoEsgotadoDepoisDeAutorizarNaoDuplica)
{
    auto tela = abrir();
    gravar(*tela);
    sefaz->falharProxima(SefazStandIn::Falha::QuedaDepoisDeAtender);
    caixas.clear();
    responderEmail();
    reabrirEEnviar(*tela, {u"OK"_s});
    const QVariantList r = linhaDaNota();
    EXPECT_EQ(r[0].toString(), u"S"_s) << caixas.texts().join(u'|').toStdString();
    EXPECT_EQ(r[4].toInt(), 1);
    EXPECT_EQ(sefaz->quantidade(u"NFeAutorizacao4"_s), 1);
    EXPECT_EQ(sefaz->quantidade(u"NFeConsultaProtocolo4"_s), 1);
    EXPECT_TRUE(validoPeloSchema(r[3].toString(), "procNFe_v4.00.xsd"));
}

// The boleto screen after "Concluir" takes the recorded invoice: its total,
// and as the title the invoice's number without an order, else the order's.
TEST_P(EnvioDaTelaTest, BoletosDaGravacaoPelaNotaOuPeloPedido)
{
    alterarEmpresa({{u"IMPBOLSN"_s, u"S"_s}});
    contexto.empresa = *orm::TSimpleDAO<TT_EMP>(orm::TSimpleQuery::New(db())).Find(1);
    QList<shell::BoletosDaNota> boletos;
    contexto.telas.registrar(u"TF_Boletos"_s, [&boletos](shell::IContextoDoMenu &, QWidget *dono) {
        return new BoletosDeTeste(boletos, dono);
    });
    const QString empresaDoCliente =
        db().scalar(u"SELECT CDEMP FROM T_CLI WHERE CDCLI = ?"_s, {cliente}).toString().trimmed();
    for (const bool comPedido : {false, true}) {
        SCOPED_TRACE(comPedido ? "an order" : "no order");
        semNotas();
        boletos.clear();
        auto tela = abrir();
        modais.expect([](QWidget *w) { w->close(); });
        if (comPedido) {
            ASSERT_NO_FATAL_FAILURE(gravarOPedido700(*tela));
            caixas.setDefaultAnswer(std::nullopt);
        } else {
            ASSERT_NO_FATAL_FAILURE(gravar(*tela));
        }
        ASSERT_EQ(boletos.size(), 1);
        const shell::BoletosDaNota &b = boletos[0];
        QSqlQuery q = db().exec(u"SELECT VLNF, AUTOCOD FROM T_NFS WHERE NUMNF = ?"_s, {numero});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(b.total, Currency::fromVariant(q.value(0)));
        EXPECT_EQ(b.total, money("20,00"));
        EXPECT_EQ(b.codnf, q.value(1).toInt());
        q.finish();
        EXPECT_EQ(b.lbtotal, u"Valor Total da Venda R$: 20,00"_s);
        EXPECT_EQ(b.tipo, u"N"_s);
        EXPECT_EQ(b.codtit, comPedido ? u"700"_s : QString::number(numero));
        EXPECT_EQ(b.empven, u"1"_s);
        EXPECT_EQ(b.codemp, u"1"_s);
        EXPECT_EQ(b.empcli, empresaDoCliente);
        EXPECT_EQ(b.cdcli, QString::number(cliente));
        EXPECT_EQ(b.portador, tela->cbpor->currentText());
        EXPECT_EQ(modais.unexpectedCount(), 0);
        db().command(u"DELETE FROM T_ITSVEN"_s);
        db().command(u"DELETE FROM T_VENDAS"_s);
    }
}

TEST_P(EnvioDaTelaTest, CondicaoTrocadaRefazOFaturamentoEAbreOsBoletos)
{
    alterarEmpresa({{u"IMPBOLSN"_s, u"S"_s}});
    contexto.empresa = *orm::TSimpleDAO<TT_EMP>(orm::TSimpleQuery::New(db())).Find(1);
    db().command(u"INSERT INTO T_FPGTO2 (CDFPGTO, DIASVENCTO, PERCPARC, SEQPARC) VALUES (2, 0, 50, 1), (2, 30, 50, 2)"_s);
    QList<shell::BoletosDaNota> boletos;
    contexto.telas.registrar(u"TF_Boletos"_s, [&boletos](shell::IContextoDoMenu &, QWidget *dono) {
        return new BoletosDeTeste(boletos, dono);
    });
    // The boleto screen opens modally, as the user sees it, and is closed.
    const auto fecharBoletos = [](QWidget *w) {
        EXPECT_FALSE(qobject_cast<QInputDialog *>(w)) << "the boleto screen, not the mail prompt";
        w->close();
    };
    auto tela = abrir();
    modais.expect(fecharBoletos);
    gravar(*tela);
    ASSERT_EQ(boletos.size(), 1) << "after the recording";
    EXPECT_EQ(boletos[0].codtit, QString::number(numero));
    const int antigo = db().scalar(u"SELECT AUTOCOD FROM T_REC WHERE CODNF IS NOT NULL"_s).toInt();

    // The administrator chooses another condition of two instalments.
    ASSERT_NO_FATAL_FAILURE(reabrirNaCondicao(*tela, u"A VISTA"_s));
    caixas.clear();
    caixas.answer(u"Sim"_s);  // "Confirma o envio da Nota Fiscal?"
    caixas.answer(u"Sim"_s);  // "Refazer o faturamento dessa nota?"
    caixas.answer(u"OK"_s);
    modais.expect(fecharBoletos);
    responderEmail();
    QTest::mouseClick(tela->btnenv, Qt::LeftButton);
    ASSERT_TRUE(esperar([&] { return !tela->enviando(); }));
    EXPECT_EQ(caixas.texts().mid(0, 2), (QStringList{u"Confirma o envio da Nota Fiscal?"_s,
                                                      u"Refazer o faturamento dessa nota?"_s}));
    EXPECT_EQ(db().scalar(u"SELECT STATIT FROM T_REC WHERE AUTOCOD = ?"_s, {antigo}).toString(), u"C"_s);
    // The old title says why, who and when.
    const QString serie = db().scalar(u"SELECT SERIE FROM T_NFS WHERE NUMNF = ?"_s, {numero}).toString().trimmed();
    ASSERT_FALSE(serie.isEmpty());
    const QString motivo = u"CANCELADA NA EMISSÃO DA NOTA FISCAL '"_s + QString::number(numero) + u"'  SÉRIE: '"_s
                         + serie + u"'"_s;
    QSqlQuery cancelado = db().exec(u"SELECT REC_MOTC, OBSTIT, USUSTA, DTSTA FROM T_REC WHERE AUTOCOD = ?"_s, {antigo});
    ASSERT_TRUE(cancelado.next());
    EXPECT_EQ(cancelado.value(0).toString().trimmed(), motivo);
    EXPECT_EQ(cancelado.value(1).toString().trimmed(), motivo);
    EXPECT_EQ(cancelado.value(2).toString().trimmed(), u"ADMIN"_s);
    EXPECT_FALSE(cancelado.value(3).isNull());
    cancelado.finish();
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_REC WHERE CODNF IS NOT NULL AND STATIT = 'A'"_s).toInt(), 2);
    EXPECT_EQ(db().scalar(u"SELECT CDFPG FROM T_NFS WHERE NUMNF = ?"_s, {numero}).toInt(), 2);
    ASSERT_EQ(boletos.size(), 2) << "after the re-billing";
    // The boleto screen of the send takes the stored invoice's values.
    const Currency vlnf = Currency::fromVariant(db().scalar(u"SELECT VLNF FROM T_NFS WHERE NUMNF = ?"_s, {numero}));
    EXPECT_EQ(boletos[1].total, vlnf);
    EXPECT_EQ(boletos[1].lbtotal, u"Valor Total da Venda R$: "_s + nfe::FormatarValor(vlnf, 2, 2));
    EXPECT_EQ(boletos[1].tipo, u"N"_s);
    EXPECT_EQ(boletos[1].codtit, QString::number(numero));
    EXPECT_EQ(boletos[1].empven, u"1"_s);
    EXPECT_EQ(boletos[1].codemp, u"1"_s);
    EXPECT_EQ(boletos[1].empcli,
              db().scalar(u"SELECT CDEMP FROM T_CLI WHERE CDCLI = ?"_s, {cliente}).toString().trimmed());
    EXPECT_EQ(boletos[1].cdcli, QString::number(cliente));
    EXPECT_EQ(boletos[1].portador, tela->cbpor->currentText());
    EXPECT_EQ(linhaDaNota()[0].toString(), u"S"_s);
}

// An invoice left without titles is billed under the condition chosen on
// the screen without being asked: its titles made, its condition stored.
TEST_P(EnvioDaTelaTest, NotaSemTitulosFaturadaSemPerguntar)
{
    db().command(u"INSERT INTO T_FPGTO2 (CDFPGTO, DIASVENCTO, PERCPARC, SEQPARC) VALUES (2, 0, 50, 1), (2, 30, 50, 2)"_s);
    auto tela = abrir();
    gravar(*tela);
    db().command(u"DELETE FROM T_REC"_s);
    ASSERT_NO_FATAL_FAILURE(reabrirNaCondicao(*tela, u"A VISTA"_s));
    caixas.clear();
    caixas.answer(u"Sim"_s); // "Confirma o envio da Nota Fiscal?"
    caixas.answer(u"OK"_s);
    responderEmail();
    QTest::mouseClick(tela->btnenv, Qt::LeftButton);
    ASSERT_TRUE(esperar([&] { return !tela->enviando(); }));
    EXPECT_EQ(caixas.texts(), (QStringList{u"Confirma o envio da Nota Fiscal?"_s, u"Email enviado com sucesso!"_s}));
    QStringList titulos;
    auto q = db().exec(u"SELECT SEQTIT, STATIT, VALTIT FROM T_REC WHERE CODNF IS NOT NULL ORDER BY SEQTIT"_s);
    while (q.next())
        titulos << q.value(0).toString() + u'/' + q.value(1).toString().trimmed() + u'/'
                       + Currency::fromVariant(q.value(2)).toString();
    q.finish();
    EXPECT_EQ(titulos, (QStringList{u"1/A/10,00"_s, u"2/A/10,00"_s}));
    EXPECT_EQ(db().scalar(u"SELECT CDFPG FROM T_NFS WHERE NUMNF = ?"_s, {numero}).toInt(), 2);
    EXPECT_EQ(linhaDaNota()[0].toString(), u"S"_s);
}

// "Não" to billing again under the condition chosen on the screen keeps the
// invoice's titles and condition as they were, and the invoice is sent.
TEST_P(EnvioDaTelaTest, NaoAoRefazerOFaturamentoMantemOsTitulos)
{
    contexto.config.SetIMPRIMIRFATURAEMNOTA(u"S"_s);
    db().command(u"INSERT INTO T_FPGTO2 (CDFPGTO, DIASVENCTO, PERCPARC, SEQPARC) VALUES (2, 0, 50, 1), (2, 30, 50, 2)"_s);
    auto tela = abrir();
    gravar(*tela);
    const auto titulos = [&] {
        QStringList l;
        auto q = db().exec(u"SELECT AUTOCOD, STATIT, VALTIT FROM T_REC WHERE CODNF IS NOT NULL ORDER BY AUTOCOD"_s);
        while (q.next())
            l << q.value(0).toString() + u'/' + q.value(1).toString().trimmed() + u'/'
                     + Currency::fromVariant(q.value(2)).toString();
        return l.join(u", "_s).toStdString();
    };
    const std::string antes = titulos();
    ASSERT_FALSE(antes.empty());
    ASSERT_NO_FATAL_FAILURE(reabrirNaCondicao(*tela, u"A VISTA"_s));
    caixas.clear();
    caixas.answer(u"Sim"_s); // "Confirma o envio da Nota Fiscal?"
    caixas.answer(u"Não"_s); // "Refazer o faturamento dessa nota?"
    caixas.answer(u"OK"_s);
    responderEmail();
    QTest::mouseClick(tela->btnenv, Qt::LeftButton);
    ASSERT_TRUE(esperar([&] { return !tela->enviando(); }));
    EXPECT_EQ(caixas.texts().mid(0, 2), (QStringList{u"Confirma o envio da Nota Fiscal?"_s,
                                                      u"Refazer o faturamento dessa nota?"_s}));
    EXPECT_EQ(titulos(), antes);
    EXPECT_EQ(db().scalar(u"SELECT CDFPG FROM T_NFS WHERE NUMNF = ?"_s, {numero}).toInt(), 1);
    const QVariantList r = linhaDaNota();
    EXPECT_EQ(r[0].toString(), u"S"_s);
    // The document bills what the titles hold: the one instalment of "30 DIAS".
    const QString xml = lerArquivoDeTexto(r[3].toString());
    EXPECT_TRUE(xml.contains(u"<dup><nDup>001</nDup>"_s)) << xml.toStdString();
    EXPECT_FALSE(xml.contains(u"<nDup>002</nDup>"_s));
}

TEST_P(EnvioDaTelaTest, BotoesDeImportacaoEOperacaoRecusada)
{
    auto tela = abrir();
    gravar(*tela);
    // A new invoice ("Novo": leaving "Pedido" would reopen the one just
    // recorded) takes the recorded one's items by its number.
    QTest::mouseClick(tela->BitBtn1, Qt::LeftButton);
    TelaDeTeste::digitar(tela->DBEdit4, QString::number(cliente));
    TelaDeTeste::digitar(tela->DBEdit1, u"5102"_s);
    modais.expect([this](QWidget *w) {
        auto *d = qobject_cast<QInputDialog *>(w);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->windowTitle(), u"Importar Itens da Nota"_s);
        EXPECT_EQ(d->labelText(), u"Número"_s);
        d->setTextValue(QString::number(numero));
        d->accept();
    });
    QTest::mouseClick(tela->SpeedButton10, Qt::LeftButton);
    ASSERT_EQ(tela->regras().itens.size(), 1u);
    EXPECT_EQ(tela->regras().itens[0].preco, preco("100")) << "today's price of the product";
    EXPECT_EQ(tela->DBEdit21->text(), u"200,00"_s);
    QTest::mouseClick(tela->SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(tela->regras().cab.peso, money("5")) << "2 × 2,5";

    // An operation of an industry is refused for this shop, the cursor back in the field.
    db().command(u"INSERT INTO T_CFOP (CDCFOP, DECFOP, ENTSAI, INDUSTRIA, ICMSCFOP) VALUES ('5101', 'VENDA IND', 'S', 'S', 18)"_s);
    caixas.clear();
    caixas.answer(u"OK"_s);
    TelaDeTeste::digitar(tela->DBEdit1, u"5101"_s);
    EXPECT_EQ(caixas.texts(), QStringList{u"CFOP NÃO PERMITIDO PARA ESTA EMPRESA!"_s});
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// "Consultar DF-e": the authorised invoice found by its number, its DANFE
// shown, printed and written as PDF again from the sent folder, from a file
// the clerk picks when that one is gone, and a DPEC note's protocol asked of
// the authority, which a normal note never is.
TEST_P(EnvioDaTelaTest, ReimpressaoDoDanfeDaPastaDeEnviados)
{
    auto tela = autorizarUmaNota();
    const QVariantList r = linhaDaNota();
    const QString chave = r[1].toString();
    ASSERT_EQ(chave.size(), 44);
    const QString protocolo = r[2].toString();
    const QString enviados = home.path() + u"/nfe/enviados/"_s;
    for (const QString &pdf : QDir(enviados).entryList({u"*.pdf"_s}))
        QFile::remove(enviados + pdf);

    contexto.sessao.CaminhoNFE = home.path() + u"/nfe"_s;
    nfe::TfrmReimprimirDanfe reimpressao(contexto);
    reimpressao.setSaidaDoDanfe(&saida);
    reimpressao.setFabricaDeComponente([&tela](const TT_EMP &, nfe::TpcnModeloDF) {
        return std::shared_ptr<nfe::TVIVoNFe>(&tela->VIVoNFe1(), [](nfe::TVIVoNFe *) {});
    });
    QStringList escolhas;
    QString arquivoEscolhido;
    reimpressao.setEscolhaDeArquivo([&](const QString &pasta) {
        escolhas << pasta;
        return arquivoEscolhido;
    });
    reimpressao.show();
    EXPECT_EQ(reimpressao.status->text(), u"Reimprimir DANFE"_s);
    EXPECT_TRUE(reimpressao.rbNFCe->isChecked());

    // The number finds no NFC-e; the NF-e option finds the key.
    TelaDeTeste::digitar(reimpressao.edNota, QString::number(numero));
    EXPECT_TRUE(reimpressao.EditNFeSituacao->text().isEmpty());
    reimpressao.Timer1Timer();
    EXPECT_FALSE(reimpressao.btnSituacaoNFe->isEnabled());
    QTest::mouseClick(reimpressao.rbNFe, Qt::LeftButton);
    EXPECT_EQ(reimpressao.EditNFeSituacao->text(), chave);
    reimpressao.Timer1Timer();
    ASSERT_TRUE(reimpressao.btnSituacaoNFe->isEnabled());

    // An order without invoice says so.
    caixas.answer(u"OK"_s);
    TelaDeTeste::digitar(reimpressao.Edit1, u"999"_s);
    EXPECT_EQ(caixas.last().text, u"Pedido não encontrado"_s);

    struct Caso
    {
        const char *nome;
        int opcao;
        int visualizados, impressos;
        bool pdf;
    };
    const QList<Caso> casos = {
        {"Visualizar", 2, 1, 0, false},
        {"Imprimir", 0, 0, 1, false},
        {"Gerar PDF: the preview, then the file", 1, 1, 0, true},
    };
    for (const Caso &c : casos) {
        const int antesV = saida.visualizados, antesI = saida.impressos;
        reimpressao.rdgOpcoesDanfe->button(c.opcao)->click();
        QTest::mouseClick(reimpressao.btnSituacaoNFe, Qt::LeftButton);
        EXPECT_EQ(reimpressao.status->text(), u"DANFE Gerado."_s) << c.nome << caixas.texts().join(u'|').toStdString();
        EXPECT_EQ(saida.visualizados - antesV, c.visualizados) << c.nome;
        EXPECT_EQ(saida.impressos - antesI, c.impressos) << c.nome;
        EXPECT_EQ(QDir(enviados).entryList({u"*.pdf"_s}).size(), c.pdf ? 1 : 0) << c.nome;
    }
    EXPECT_TRUE(escolhas.isEmpty()) << "the sent folder had the file";
    EXPECT_EQ(saida.copias, 1);
    TelaDeTeste::digitar(reimpressao.EditQtdDanfe, u"2"_s);
    reimpressao.rdgOpcoesDanfe->button(0)->click();
    QTest::mouseClick(reimpressao.btnSituacaoNFe, Qt::LeftButton);
    EXPECT_EQ(saida.copias, 2) << "two copies asked of the printer";
    TelaDeTeste::digitar(reimpressao.EditQtdDanfe, u"1"_s);
    const QStringList pdfs = QDir(enviados).entryList({u"*.pdf"_s});
    ASSERT_EQ(pdfs.size(), 1);
    QString texto;
    ASSERT_TRUE(rodar(u"pdftotext"_s, {u"-layout"_s, enviados + pdfs[0], u"-"_s}, &texto));
    EXPECT_TRUE(texto.contains(protocolo)) << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"CANCELADA"_s)) << texto.toStdString();
    QFile::remove(enviados + pdfs[0]);

    // A cancelled note prints with the mark, though its authorised file
    // still says authorised.
    db().command(u"UPDATE T_NFS SET ST = 'C' WHERE IDNOTA = ?"_s, {chave});
    reimpressao.rdgOpcoesDanfe->button(1)->click();
    QTest::mouseClick(reimpressao.btnSituacaoNFe, Qt::LeftButton);
    EXPECT_EQ(reimpressao.status->text(), u"DANFE Gerado."_s) << caixas.texts().join(u'|').toStdString();
    const QStringList canceladas = QDir(enviados).entryList({u"*.pdf"_s});
    ASSERT_EQ(canceladas.size(), 1);
    ASSERT_TRUE(rodar(u"pdftotext"_s, {u"-layout"_s, enviados + canceladas[0], u"-"_s}, &texto));
    EXPECT_TRUE(texto.contains(u"NF-e CANCELADA"_s)) << texto.toStdString();
    QFile::remove(enviados + canceladas[0]);
    db().command(u"UPDATE T_NFS SET ST = 'A' WHERE IDNOTA = ?"_s, {chave});

    // The file gone from the sent folder: the clerk's pick prints, after
    // the box that says why the folder's file did not load.
    const QString guardado = home.path() + u"/guardado-nfe.xml"_s;
    ASSERT_TRUE(QFile::rename(enviados + chave + u"-nfe.xml"_s, guardado));
    arquivoEscolhido = guardado;
    reimpressao.rdgOpcoesDanfe->button(2)->click();
    caixas.clear();
    caixas.answer(u"OK"_s);
    QTest::mouseClick(reimpressao.btnSituacaoNFe, Qt::LeftButton);
    EXPECT_EQ(escolhas, QStringList{enviados.chopped(1)});
    ASSERT_EQ(caixas.texts().size(), 1);
    EXPECT_TRUE(caixas.texts()[0].startsWith(u"Error: "_s));
    EXPECT_EQ(reimpressao.status->text(), u"DANFE Gerado."_s);

    // Nothing picked: nothing printed, and the screen says so.
    arquivoEscolhido.clear();
    const int antes = saida.visualizados;
    caixas.answer(u"OK"_s);
    QTest::mouseClick(reimpressao.btnSituacaoNFe, Qt::LeftButton);
    EXPECT_EQ(saida.visualizados, antes);
    EXPECT_EQ(reimpressao.status->text(), u"O DANFE Não foi Gerado."_s);
    EXPECT_FALSE(QApplication::overrideCursor()) << "the busy cursor is gone";
    EXPECT_EQ(sefaz->quantidade(u"NFeConsultaProtocolo4"_s), 0) << "a normal note asks nothing";

    // A DPEC note without its protocol in the file: the authority's answer
    // is what the PDF prints.
    const QString processado = lerArquivoDeTexto(guardado);
    const qsizetype inicio = processado.indexOf(u"<NFe"_s), final = processado.indexOf(u"</NFe>"_s);
    ASSERT_TRUE(inicio >= 0 && final > inicio);
    QString assinado = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>"_s +
                       processado.mid(inicio, final + 6 - inicio);
    ASSERT_TRUE(assinado.contains(u"<tpEmis>1</tpEmis>"_s));
    ASSERT_FALSE(assinado.contains(protocolo));
    assinado.replace(u"<tpEmis>1</tpEmis>"_s, u"<tpEmis>4</tpEmis>"_s);
    QFile dpec(enviados + chave + u"-nfe.xml"_s);
    ASSERT_TRUE(dpec.open(QIODevice::WriteOnly));
    dpec.write(assinado.toUtf8());
    dpec.close();
    reimpressao.rdgOpcoesDanfe->button(1)->click();
    QSignalSpy fim(&reimpressao, &nfe::TfrmReimprimirDanfe::reimpressaoConcluida);
    QTest::mouseClick(reimpressao.btnSituacaoNFe, Qt::LeftButton);
    ASSERT_TRUE(fim.count() > 0 || fim.wait(120000));
    EXPECT_EQ(reimpressao.status->text(), u"DANFE Gerado."_s) << caixas.texts().join(u'|').toStdString();
    EXPECT_EQ(sefaz->quantidade(u"NFeConsultaProtocolo4"_s), 1);
    const QStringList dpecPdf = QDir(enviados).entryList({u"*.pdf"_s});
    ASSERT_EQ(dpecPdf.size(), 1);
    ASSERT_TRUE(rodar(u"pdftotext"_s, {u"-layout"_s, enviados + dpecPdf[0], u"-"_s}, &texto));
    EXPECT_TRUE(texto.contains(protocolo)) << "the protocol the authority answered" << texto.toStdString();
}

VX_DB_TEST_SUITE(EnvioDaTelaTest);

} // namespace
} // namespace vx::test
