// The correction letter screen against the stand-in on both engines: the
// letter checked, dated now with the state's offset, kept and printed only
// when registered; pdftotext reads the printed event.
#include "EventosDeTeste.h"
#include "FechamentoDeTeste.h"
#include "ServicoFixture.h"

#include "core/db/ConnectionFile.h"
#include "core/shell/ConfiguracaoFiscal.h"
#include "core/ui/FormHelpers.h"
#include "fiscal/dfe/codes/ChaveAcesso.h"
#include "fiscal/nfe/component/VIVoNFe.h"
#include "core/report/DisplayList.h"
#include "fiscal/nfe/danfe/VIVoNFeDANFeRL.h"
#include "fiscal/nfe/forms/TFCartaCorrecao.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/support/FlagsDoAmbiente.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/FusoDoProcesso.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/MomentoNaLoja.h"
#include "tests/support/TestEnv.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QRadioButton>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMap>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <QTimer>
#include <QPointer>

using namespace vx;
using namespace vx::nfe;
using namespace Qt::StringLiterals;

namespace {

// The authority's answer is kept where each model's files live: an NF-e's
// among its sent files, an NFC-e's in the NFC-e folder as "retCarta-" and
// the key; an empty folder is the model's folder in the Vendrix home, never
// the folder the program was started from.
TEST(ArquivoDaRespostaDaCarta, EachModelInItsFolder)
{
    vx::test::ScopedHome home;
    const QString nfe = vx::dfe::test::chave(55, 701), nfce = vx::dfe::test::chave(65, 702);
    const struct
    {
        const char *regra;
        QString pasta, chave, esperado;
    } casos[] = {
        {"NF-e in its folder", u"/dados/nfe"_s, nfe, u"/dados/nfe/enviados/NFEretCarta"_s + nfe + u".xml"_s},
        {"NFC-e in its folder, by its own name", u"/dados/nfce"_s, nfce, u"/dados/nfce/retCarta-"_s + nfce + u".xml"_s},
        {"NFC-e without a folder", QString(), nfce, home.path() + u"/NFC/retCarta-"_s + nfce + u".xml"_s},
        {"NF-e without a folder", u"  "_s, nfe, home.path() + u"/NFE/enviados/NFEretCarta"_s + nfe + u".xml"_s},
        {"a relative folder is the home's", u"docs\\nfce"_s, nfce,
         home.path() + u"/docs/nfce/retCarta-"_s + nfce + u".xml"_s},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ArquivoDaRespostaDaCarta(c.pasta, c.chave), c.esperado) << c.regra;
}

// The clerk's output: what was shown, each named field's text.
class SaidaVista final : public TSaidaDANFe
{
public:
    void Visualizar(const vx::report::Document &doc, const Opcoes &) override
    {
        QMap<QString, QString> campos;
        bool logo = false;
        for (const vx::report::DisplayPage &p : doc.pages)
            for (const vx::report::DisplayItem &it : p.items) {
                if (!it.control.isEmpty() && it.kind == vx::report::DisplayItem::Kind::Text)
                    campos.insert(it.control, it.text());
                logo = logo || (it.control == u"rliLogo" && it.kind == vx::report::DisplayItem::Kind::Image && !it.image.isNull());
            }
        vistos << campos;
        comLogo << logo;
    }
    void Imprimir(const vx::report::Document &, const Opcoes &) override { ++impressos; }
    QList<QMap<QString, QString>> vistos;
    QList<bool> comLogo;
    int impressos = 0;
};

class CartaScreenTest : public vx::nfe::test::BancoComServicos
{
protected:
    void SetUp() override
    {
        BancoComServicos::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The event states the instant a São Paulo shop's clock shows at
        // 10:00, whatever zone this machine runs in.
        relogio.agora = vx::test::HoraDeSaoPaulo(QDate(2025, 3, 11), QTime(10, 0));
        k = vx::dfe::test::chave(55, 701);
        db().command(u"INSERT INTO T_NFS (AUTOCOD, CDEMP, NUMNF, SERIE, MODELO, IDNOTA, ST) VALUES "
                     "(60, 1, 701, '1', '55', ?, 'A')"_s,
                     {k});
        vx::test::ConectarComoCaixa(contexto, info());
        contexto.empresa.SetCAMINHONFE(ambiente.home.path() + u"/NFe"_s);
        tela = std::make_unique<TFCartaCorrecao>(contexto);
        tela->setFabricaDeComponente([this](const TT_EMP &, TpcnModeloDF) {
            return std::shared_ptr<TVIVoNFe>(ambiente.nfe.get(), [](TVIVoNFe *) {});
        });
        tela->setSaidaDoDanfe(&saida);
        tela->show();
    }
    void TearDown() override
    {
        tela.reset();
        EsquecerConfiguracaoDeConexao();
        BancoComServicos::TearDown();
    }
    void enviar()
    {
        QSignalSpy fim(tela.get(), &TFCartaCorrecao::envioConcluido);
        caixas.answer(u"OK"_s);
        QTest::mouseClick(tela->BitBtn1, Qt::LeftButton);
        ASSERT_TRUE(fim.wait(120000));
    }

    vx::test::DialogSink caixas;
    SaidaVista saida;
    vx::test::ContextoDeTeste contexto{relogio};
    std::unique_ptr<TFCartaCorrecao> tela;
    QString k;
};

TEST_P(CartaScreenTest, CartaRegistradaGuardadaEImpressaRecusadaComoFalha)
{
    // A machine on UTC: the printout still tells the shop's own clock.
    const vx::test::FusoDoProcesso utc("UTC");
    tela->EdtNumNota->setFocus();
    QTest::keyClicks(tela->EdtNumNota, u"701"_s);
    QTest::keyClick(tela->EdtNumNota, Qt::Key_Return);
    EXPECT_EQ(tela->EdtNumChave->text(), k);

    // Nothing typed to look up: said, and nothing sent.
    {
        TFCartaCorrecao vazia(contexto);
        caixas.answer(u"OK"_s);
        vazia.BitBtn1Click();
        EXPECT_EQ(caixas.last().text, u"Favor informar o número da NFC-e para correção."_s);
    }

    struct Recusa
    {
        QString texto, sequencia, mensagem;
    };
    for (const Recusa &r : {Recusa{u"curta demais"_s, u"1"_s, u"no mínimo 15 caracteres"_s},
                            Recusa{QString(1001, u'x'), u"1"_s, u"no máximo 1.000 caracteres"_s},
                            Recusa{u"Endereco de entrega corrigido"_s, u"21"_s, u"entre 1 e 20"_s},
                            Recusa{u"Endereco de entrega corrigido"_s, u"x"_s, u"entre 1 e 20"_s}}) {
        tela->memoJustificativa->setPlainText(r.texto);
        tela->EdtSequencial->setText(r.sequencia);
        caixas.answer(u"OK"_s);
        QTest::mouseClick(tela->BitBtn1, Qt::LeftButton);
        EXPECT_TRUE(caixas.last().text.contains(r.mensagem)) << caixas.last().text.toStdString();
    }
    EXPECT_EQ(ambiente.sefaz->quantidade(u"NFeRecepcaoEvento4"_s), 0);

    const QString correcao = u"Endereco de entrega corrigido para Rua das Flores 100"_s;
    tela->memoJustificativa->setPlainText(correcao);
    tela->EdtSequencial->setText(u"1"_s);
    enviar();
    EXPECT_EQ(caixas.last().text, u"Carta de Correção enviada com Sucesso!!!"_s);
    EXPECT_TRUE(QFile::exists(ambiente.home.path() + u"/NFe/enviados/NFEretCarta"_s + k + u".xml"_s));
    const QByteArray pedido = ambiente.sefaz->pedidos().last().mensagem;
    EXPECT_TRUE(pedido.contains("<dhEvento>2025-03-11T10:00:00-03:00</dhEvento>")) << pedido.toStdString();
    ASSERT_TRUE(QFile::exists(tela->ArquivoPdf)) << tela->ArquivoPdf.toStdString();
    QProcess texto;
    texto.start(u"pdftotext"_s, {tela->ArquivoPdf, u"-"_s});
    ASSERT_TRUE(texto.waitForFinished(60000))
        << texto.program().toStdString() << " did not end: " << texto.readAllStandardError().toStdString();
    QString lido = QString::fromUtf8(texto.readAllStandardOutput());
    EXPECT_TRUE(lido.simplified().contains(correcao)) << lido.toStdString();
    // It states what the event states: its conditions of use, its version
    // and its moment on the São Paulo shop's clock.
    const QString simples = lido.simplified();
    EXPECT_TRUE(simples.contains(u"A Carta de Correcao e disciplinada pelo paragrafo 1o-A"_s)) << lido.toStdString();
    EXPECT_TRUE(simples.contains(u"III - a data de emissao ou de saida."_s)) << lido.toStdString();
    EXPECT_TRUE(simples.contains(u"11/03/2025 10:00:00"_s)) << lido.toStdString();
    lido.remove(QRegularExpression(u"\\s"_s));
    EXPECT_TRUE(lido.contains(k)) << lido.toStdString();
    // Shown to the clerk, and the status says where the copy is.
    ASSERT_EQ(saida.vistos.size(), 1);
    const QMap<QString, QString> &campos = saida.vistos.first();
    EXPECT_EQ(campos.value(u"rllDataHoraEvento"_s), u"11/03/2025 10:00:00"_s);
    EXPECT_EQ(campos.value(u"rllVersaoEvento"_s), u"1.00"_s);
    EXPECT_TRUE(campos.value(u"rlmCondUso"_s).startsWith(u"A Carta de Correcao e disciplinada"_s))
        << campos.value(u"rlmCondUso"_s).toStdString();
    EXPECT_TRUE(tela->lblStatus->text().contains(QDir::toNativeSeparators(tela->ArquivoPdf)))
        << tela->lblStatus->text().toStdString();

    // The same sequence again: the authority refuses it, the screen says it failed.
    const QString pdfAnterior = tela->ArquivoPdf;
    enviar();
    EXPECT_EQ(caixas.last().text, u"Ocorreram erros ao tentar enviar a Carta de Correção:\r\nLote: 1\r\nAmbiente: 2\r\n"
                                  "Orgao: 35\r\n\r\nStatus: 573\r\nMotivo: Rejeição: Duplicidade de Evento"_s)
        << "the batch, the environment, the organ and the event's own refusal: " << caixas.last().text.toStdString();
    EXPECT_EQ(tela->lblStatus->text(), u"Carta de correção não registrada."_s);
    EXPECT_EQ(tela->ArquivoPdf, pdfAnterior);
    EXPECT_EQ(saida.vistos.size(), 1) << "nothing shown for a letter not registered";
    EXPECT_TRUE(ambiente.semProblemas());
}

// Enter in the number looks up the current company's note of that number,
// series and model; the label follows the key found; a number without a
// note empties the key box.
TEST_P(CartaScreenTest, BuscaPeloNumeroSerieModeloEEmpresa)
{
    const QString k2 = vx::dfe::test::chave(55, 701, 2), k3 = vx::dfe::test::chave(65, 701),
                  k4 = vx::dfe::test::chave(55, 701, 1, vx::dfe::test::kCnpjDestinatario),
                  k5 = vx::dfe::test::chave(55, 601234);
    db().command(u"INSERT INTO T_NFS (AUTOCOD, CDEMP, NUMNF, SERIE, MODELO, IDNOTA, ST) VALUES "
                 "(61, 1, 701, '2', '55', ?, 'A'), (62, 1, 701, '1', '65', ?, 'A'), (63, 2, 702, '1', '55', ?, 'A'), "
                 "(64, 1, 601234, '1', '55', ?, 'A')"_s,
                 {k2, k3, k4, k5});
    ASSERT_TRUE(tela->rbNFe->isChecked()) << "NF-e checked at start";
    EXPECT_EQ(tela->edtSerie->text(), u"1"_s);
    EXPECT_EQ(tela->EdtSequencial->text(), u"1"_s);
    EXPECT_EQ(tela->lblTipoDFE->text(), u"NF-e"_s);
    const auto buscar = [this](const QString &numero) {
        tela->EdtNumNota->setFocus();
        tela->EdtNumNota->selectAll();
        QTest::keyClicks(tela->EdtNumNota, numero);
        QTest::keyClick(tela->EdtNumNota, Qt::Key_Return);
    };
    struct Caso
    {
        const char *regra;
        QRadioButton *modelo;
        QString serie, numero, chave, tipo;
    };
    const Caso casos[] = {
        {"series 1 of the NF-e", tela->rbNFe, u"1"_s, u"701"_s, k, u"NF-e"_s},
        {"series 2", tela->rbNFe, u"2"_s, u"701"_s, k2, u"NF-e"_s},
        {"the NFC-e of that number", tela->rbNFCe, u"1"_s, u"701"_s, k3, u"NFC-e"_s},
        {"another company's note is not found, the label left", tela->rbNFe, u"1"_s, u"702"_s, QString(), u"NFC-e"_s},
        {"series 1 of the NF-e again", tela->rbNFe, u"1"_s, u"701"_s, k, u"NF-e"_s},
        {"typed with its thousands marks, as the DANFE prints it", tela->rbNFe, u"1"_s, u"000.601.234"_s, k5, u"NF-e"_s},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        c.modelo->setChecked(true);
        tela->edtSerie->setText(c.serie);
        buscar(c.numero);
        EXPECT_EQ(tela->EdtNumChave->text(), c.chave);
        EXPECT_EQ(tela->lblTipoDFE->text(), c.tipo);
        EXPECT_EQ(tela->focusWidget(), tela->memoJustificativa) << "on to the correction";
    }
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
}

// The letter as the authority receives it: the key typed by hand (blanks
// at both ends removed), its issuer and its state as author and organ, the
// sequence typed, the correction; an empty number box stops it first,
// whatever the key box holds.
TEST_P(CartaScreenTest, CartaComoChegaAAutoridade)
{
    // A note of Santa Catarina: its organ is the key's state, not the shop's (São Paulo).
    ambiente.servirTambem({u"NFe_SC_H"_s});
    const QString outra = vx::dfe::GerarChaveAcesso(42, QDate(2025, 3, 10), vx::dfe::test::kCnpjEmitente, 1, 720, 1, 12345678, 55);
    tela->EdtNumChave->setText(u"  "_s + outra + u" "_s);
    tela->memoJustificativa->setPlainText(u"Quantidade do item 2 corrigida para 3 unidades"_s);
    tela->EdtSequencial->setText(u"2"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(tela->BitBtn1, Qt::LeftButton);
    ASSERT_FALSE(tela->Ocupado()) << "sent without a number";
    ASSERT_EQ(caixas.texts(), QStringList{u"Favor informar o número da NFC-e para correção."_s});
    EXPECT_EQ(ambiente.sefaz->quantidade(u"NFeRecepcaoEvento4"_s), 0);

    tela->EdtNumNota->setText(u"720"_s);
    enviar();
    EXPECT_EQ(caixas.texts().mid(1, 1), QStringList{u"Carta de Correção enviada com Sucesso!!!"_s})
        << caixas.texts().join(u" | "_s).toStdString();
    const auto pedidos = ambiente.sefaz->pedidos();
    ASSERT_FALSE(pedidos.isEmpty());
    const QByteArray m = pedidos.last().mensagem;
    const auto elemento = [&m](const QString &nome) { return vx::dfe::test::elemento(m, nome); };
    EXPECT_EQ(elemento(u"chNFe"_s), outra);
    EXPECT_EQ(elemento(u"CNPJ"_s), outra.mid(6, 14));
    EXPECT_EQ(elemento(u"cOrgao"_s), u"42"_s);
    EXPECT_EQ(elemento(u"tpEvento"_s), u"110110"_s);
    EXPECT_EQ(elemento(u"nSeqEvento"_s), u"2"_s);
    EXPECT_EQ(elemento(u"xCorrecao"_s), u"Quantidade do item 2 corrigida para 3 unidades"_s);
    EXPECT_EQ(elemento(u"idLote"_s), u"1"_s);
    EXPECT_EQ(ambiente.sefaz->eventosRegistrados(), QStringList{outra + u"|110110|2"_s});
    EXPECT_TRUE(QFile::exists(ambiente.home.path() + u"/NFe/enviados/NFEretCarta"_s + outra + u".xml"_s))
        << "named by the key sent";
    EXPECT_TRUE(ambiente.semProblemas());
}

// A letter made by the keyboard alone: the number and Enter (the key found,
// on to the correction), the correction typed with accents, marks the XML
// escapes and a line break, the button pressed by the space bar; the message
// read whole as the authority got it, the text as the layout takes it.
TEST_P(CartaScreenTest, CartaPeloTecladoInteiraComoChegaAAutoridade)
{
    tela->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(tela.get()));
    tela->EdtNumNota->setFocus();
    QTest::keyClicks(tela->EdtNumNota, u"701"_s);
    QTest::keyClick(tela->EdtNumNota, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), tela->memoJustificativa);
    const auto teclar = [](const QString &texto) {
        for (const QChar c : texto) {
            QKeyEvent aperta(QEvent::KeyPress, 0, Qt::NoModifier, QString(c)),
                solta(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(QApplication::focusWidget(), &aperta);
            QApplication::sendEvent(QApplication::focusWidget(), &solta);
        }
    };
    teclar(u"Endereço & número corrigidos:"_s);
    QTest::keyClick(tela->memoJustificativa, Qt::Key_Return);
    teclar(u"Rua <das> Flores 100"_s);
    QSignalSpy fim(tela.get(), &TFCartaCorrecao::envioConcluido);
    caixas.answer(u"OK"_s);
    tela->BitBtn1->setFocus();
    QTest::keyClick(tela->BitBtn1, Qt::Key_Space);
    ASSERT_TRUE(fim.wait(120000));
    EXPECT_EQ(caixas.texts(), QStringList{u"Carta de Correção enviada com Sucesso!!!"_s});

    const auto pedidos = ambiente.sefaz->pedidos();
    ASSERT_EQ(pedidos.size(), 1);
    QStringList assinados;
    const QString m = vx::dfe::test::semAssinatura(pedidos.last().mensagem, &assinados);
    const QString id = u"ID110110"_s + k + u"01"_s;
    EXPECT_EQ(assinados, QStringList{id}) << "signed over its own Id";
    EXPECT_EQ(m, u"<envEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><idLote>1</idLote>"
                 u"<evento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><infEvento Id=\""_s +
                     id + u"\"><cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>"_s + k.mid(6, 14) + u"</CNPJ><chNFe>"_s + k +
                     u"</chNFe><dhEvento>2025-03-11T10:00:00-03:00</dhEvento><tpEvento>110110</tpEvento>"
                     u"<nSeqEvento>1</nSeqEvento><verEvento>1.00</verEvento><detEvento versao=\"1.00\">"
                     u"<descEvento>Carta de Correcao</descEvento><xCorrecao>Endereco &amp; numero corrigidos:|Rua "
                     u"&lt;das&gt; Flores 100</xCorrecao><xCondUso>A Carta de Correcao e disciplinada pelo paragrafo "
                     u"1o-A do art. 7o do Convenio S/N, de 15 de dezembro de 1970 e pode ser utilizada para "
                     u"regularizacao de erro ocorrido na emissao de documento fiscal, desde que o erro nao esteja "
                     u"relacionado com: I - as variaveis que determinam o valor do imposto tais como: base de calculo, "
                     u"aliquota, diferenca de preco, quantidade, valor da operacao ou da prestacao; II - a correcao de "
                     u"dados cadastrais que implique mudanca do remetente ou do destinatario; III - a data de emissao "
                     u"ou de saida.</xCondUso></detEvento></infEvento><Signature/></evento></envEvento>"_s);
    EXPECT_EQ(ambiente.sefaz->eventosRegistrados(), QStringList{k + u"|110110|1"_s});
    EXPECT_TRUE(ambiente.semProblemas());
}

// The layout box shows the configured layout and an NF-e's letter goes
// with the layout it says: 3.10's service is gone, so the letter is not
// registered; the component is back on the configured layout afterwards.
TEST_P(CartaScreenTest, LeiauteDaCaixaNaCartaDaNFe)
{
    contexto.config.SetVERSAONFE(u"4.00"_s);
    contexto.estilo.BackgroundColor = QColor(u"#f0e8d8"_s);
    contexto.estilo.SecondaryColor = QColor(u"#204080"_s);
    TFCartaCorrecao outra(contexto);
    EXPECT_EQ(outra.palette().color(QPalette::Window), QColor(u"#f0e8d8"_s));
    EXPECT_EQ(outra.painelDosBotoes->palette().color(QPalette::Window), QColor(u"#204080"_s));
    EXPECT_TRUE(outra.BitBtn1->parentWidget() == outra.painelDosBotoes);
    ASSERT_EQ(tela->ComboBox1->count(), 3);
    EXPECT_EQ((QStringList{tela->ComboBox1->itemText(0), tela->ComboBox1->itemText(1), tela->ComboBox1->itemText(2)}),
              (QStringList{u"3.10"_s, u"2.00"_s, u"4.00"_s}));
    contexto.config.SetVERSAONFE(u"3.10"_s);
    outra.show();
    EXPECT_EQ(outra.ComboBox1->currentText(), u"3.10"_s) << "shown as configured";
    QTest::mouseClick(outra.BitBtn2, Qt::LeftButton);
    EXPECT_FALSE(outra.isVisible()) << "\"Fechar\" closes";
    contexto.config.SetVERSAONFE(u"4.00"_s);

    tela->EdtNumNota->setText(u"701"_s);
    tela->EdtNumChave->setText(k);
    tela->memoJustificativa->setPlainText(u"Endereco de entrega corrigido para Rua das Flores 100"_s);
    tela->ComboBox1->setCurrentText(u"3.10"_s);
    enviar();
    EXPECT_NE(caixas.last().text, u"Carta de Correção enviada com Sucesso!!!"_s);
    EXPECT_TRUE(ambiente.sefaz->problemas().join(u" | "_s).contains(u"cabeçalho SOAP"_s))
        << "the old layout's envelope went: " << ambiente.sefaz->problemas().join(u" | "_s).toStdString();
    EXPECT_TRUE(ambiente.sefaz->eventosRegistrados().isEmpty());
    EXPECT_EQ(ambiente.nfe->Configuracoes().Geral().VersaoDF, TpcnVersaoDF::ve400) << "restored";

    tela->ComboBox1->setCurrentText(u"4.00"_s);
    enviar();
    EXPECT_EQ(caixas.last().text, u"Carta de Correção enviada com Sucesso!!!"_s)
        << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(ambiente.sefaz->eventosRegistrados(), QStringList{k + u"|110110|1"_s});
}

// An NFC-e's letter: the note looked up with the NFC-e option, sent as an
// NFC-e with the component's layout (not the box's), its answer kept in the
// NFC-e folder itself as "retCarta-" and the key, none among the NF-e files.
TEST_P(CartaScreenTest, CartaDaNFCeNaPastaDaNFCe)
{
    const QString kc = vx::dfe::test::chave(65, 705);
    db().command(u"INSERT INTO T_NFS (AUTOCOD, CDEMP, NUMNF, SERIE, MODELO, IDNOTA, ST) VALUES "
                 "(65, 1, 705, '3', '65', ?, 'A')"_s,
                 {kc});
    contexto.empresa.SetCAMINHONFC(ambiente.home.path() + u"/NFCe"_s);
    QList<TpcnModeloDF> modelos;
    QList<TpcnVersaoDF> versoes;
    tela->setFabricaDeComponente([this, &modelos, &versoes](const TT_EMP &, TpcnModeloDF modelo) {
        modelos << modelo;
        ambiente.configurar(modelo);
        versoes << ambiente.nfe->Configuracoes().Geral().VersaoDF;
        return std::shared_ptr<TVIVoNFe>(ambiente.nfe.get(), [](TVIVoNFe *) {});
    });
    QTest::mouseClick(tela->rbNFCe, Qt::LeftButton);
    tela->edtSerie->setText(u"3"_s);
    tela->EdtNumNota->setFocus();
    QTest::keyClicks(tela->EdtNumNota, u"705"_s);
    QTest::keyClick(tela->EdtNumNota, Qt::Key_Return);
    ASSERT_EQ(tela->EdtNumChave->text(), kc);
    EXPECT_EQ(tela->lblTipoDFE->text(), u"NFC-e"_s);
    EXPECT_EQ(tela->focusWidget(), tela->memoJustificativa) << "on to the correction";
    tela->ComboBox1->setCurrentText(u"3.10"_s);
    tela->memoJustificativa->setPlainText(u"Nome do consumidor corrigido para Maria Souza"_s);
    enviar();
    EXPECT_EQ(caixas.last().text, u"Carta de Correção enviada com Sucesso!!!"_s) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(modelos, QList<TpcnModeloDF>{TpcnModeloDF::moNFCe});
    ASSERT_EQ(versoes.size(), 1);
    EXPECT_EQ(ambiente.nfe->Configuracoes().Geral().VersaoDF, versoes.first()) << "the box's 3.10 is for an NF-e";
    EXPECT_EQ(ambiente.sefaz->eventosRegistrados(), QStringList{kc + u"|110110|1"_s});
    const QString resposta = ambiente.home.path() + u"/NFCe/retCarta-"_s + kc + u".xml"_s;
    ASSERT_TRUE(QFile::exists(resposta));
    QFile f(resposta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray conteudo = f.readAll();
    EXPECT_TRUE(conteudo.contains("<cStat>135</cStat>")) << conteudo.toStdString();
    EXPECT_FALSE(conteudo.contains('\n')) << "one line, as the authority answered";
    EXPECT_FALSE(QDir(ambiente.home.path() + u"/NFe"_s).exists()) << "nothing among the NF-e files";
    EXPECT_TRUE(ambiente.semProblemas());
}

// Opened from the menu and closed ("Fechar" or the title bar) while the
// authority answers: the window stays until the answer is in, so a letter
// it registered is always said so and shown, as the clerk hands it on.
TEST_P(CartaScreenTest, FechadaDuranteOEnvioEsperaEMostraACarta)
{
    auto *modal = new TFCartaCorrecao(contexto);
    modal->setFabricaDeComponente([this](const TT_EMP &, TpcnModeloDF) {
        return std::shared_ptr<TVIVoNFe>(ambiente.nfe.get(), [](TVIVoNFe *) {});
    });
    modal->setSaidaDoDanfe(&saida);
    QPointer<TFCartaCorrecao> viva(modal);
    QStringList recusados;
    QObject::connect(modal, &TFCartaCorrecao::envioConcluido, modal,
                     [modal] { QTimer::singleShot(0, modal, [modal] { modal->close(); }); });
    QTimer::singleShot(0, modal, [&] {
        modal->EdtNumNota->setText(u"701"_s);
        modal->BuscarNota();
        modal->memoJustificativa->setPlainText(u"Endereco de entrega corrigido para Rua das Flores 100"_s);
        caixas.answer(u"OK"_s);
        QTest::mouseClick(modal->BitBtn1, Qt::LeftButton);
        if (!modal->Ocupado())
            return;
        recusados = vx::dfe::test::FechamentosRecusados(
            modal, {{"Fechar", [modal] { modal->BitBtn2->click(); }},
                    {"the title bar", [modal] { modal->close(); }}});
    });
    ExecutarTelaEDescartar(modal);
    EXPECT_TRUE(viva.isNull()) << "freed once closed";
    EXPECT_EQ(recusados, (QStringList{u"Fechar"_s, u"the title bar"_s})) << "closed while the authority answered";
    EXPECT_EQ(ambiente.sefaz->eventosRegistrados(), QStringList{k + u"|110110|1"_s});
    EXPECT_TRUE(caixas.texts().contains(u"Carta de Correção enviada com Sucesso!!!"_s))
        << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(saida.vistos.size(), 1) << "the registered letter shown";
    EXPECT_TRUE(ambiente.semProblemas());
}

// A screen freed while the number holds the focus looks nothing up on its
// way out.
TEST_P(CartaScreenTest, LiberadaComOFocoNoNumero)
{
    auto outra = std::make_unique<TFCartaCorrecao>(contexto);
    outra->show();
    QApplication::setActiveWindow(outra.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(outra.get()));
    outra->EdtNumNota->setFocus();
    QTest::keyClicks(outra->EdtNumNota, u"701"_s);
    ASSERT_EQ(QApplication::focusWidget(), outra->EdtNumNota);
    QSignalSpy chave(outra->EdtNumChave, &QLineEdit::textChanged);
    outra.reset();
    EXPECT_EQ(chave.count(), 0) << "the lookup ran on a screen half destroyed";
}

// An NF-e's letter is shown and kept as PDF with the fiscal settings' logo
// when its file exists; without one, or when the file is gone, it has none.
TEST_P(CartaScreenTest, CartaDaNFeComOLogoDaConfiguracao)
{
    const QString logo = ambiente.home.path() + u"/logo-nfe.png"_s;
    QImage imagem(40, 20, QImage::Format_RGB32);
    imagem.fill(Qt::darkGreen);
    ASSERT_TRUE(imagem.save(logo));
    tela->EdtNumNota->setText(u"701"_s);
    tela->EdtNumChave->setText(k);
    tela->memoJustificativa->setPlainText(u"Endereco de entrega corrigido para Rua das Flores 100"_s);
    int sequencia = 0;
    for (const QString &configurado : {logo, ambiente.home.path() + u"/nenhum.png"_s}) {
        SCOPED_TRACE(configurado.toStdString());
        shell::ConfiguracaoFiscal::Gravar(u"KorvisnfC"_s, u"DanfeLogo"_s, configurado);
        tela->EdtSequencial->setText(QString::number(++sequencia));
        enviar();
        ASSERT_EQ(caixas.last().text, u"Carta de Correção enviada com Sucesso!!!"_s)
            << caixas.texts().join(u" | "_s).toStdString();
        ASSERT_EQ(saida.comLogo.size(), sequencia);
        EXPECT_EQ(saida.comLogo.last(), configurado == logo);
        QProcess imagens;
        imagens.start(u"pdfimages"_s, {u"-list"_s, tela->ArquivoPdf});
        ASSERT_TRUE(imagens.waitForFinished(60000));
        const QStringList linhas = QString::fromUtf8(imagens.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        EXPECT_EQ(linhas.size() > 2, configurado == logo) << "the PDF's images: " << linhas.join(u" | "_s).toStdString();
    }
    EXPECT_TRUE(ambiente.semProblemas());
}

// Leaving the number by Tab looks the key up as Enter does.
TEST_P(CartaScreenTest, AChaveVemAoSairDoNumeroComTab)
{
    vx::test::DigitarESair(tela->EdtNumNota, u"701"_s);
    EXPECT_EQ(tela->EdtNumChave->text(), k);
    EXPECT_EQ(tela->lblTipoDFE->text(), u"NF-e"_s);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
}

// The screens' own component signs with the company's certificate, as the
// send does: its file and password from the company register win over the
// fiscal settings file, which has none here.
TEST_P(CartaScreenTest, OComponenteDaTelaLevaOCertificadoDaEmpresa)
{
    const struct
    {
        const char *regra;
        QString arquivo, senha;
        bool temSenha;
    } casos[] = {
        {"the company's file and password", u"/dados/loja.pfx"_s, u"segredo"_s, true},
        {"a company without a file keeps the settings' (none here)", QString(), QString(), false},
    };
    for (const auto &c : casos) {
        TT_EMP empresa = contexto.empresa;
        empresa.SetCAMINHODOCERTIFICADO(c.arquivo);
        empresa.SetSENHADOCERTIFICADO(c.senha);
        const auto comp = ComponenteConfigurado(contexto, empresa, TpcnModeloDF::moNFe);
        EXPECT_EQ(comp->Configuracoes().Certificados().ArquivoPFX(), c.arquivo) << c.regra;
        EXPECT_EQ(comp->Configuracoes().Certificados().TemSenha(), c.temSenha) << c.regra;
    }
}

// The events' component (cancellation, correction letter, disablement and
// manifest screens alike) goes to the environment the labels name, by the one
// rule of the configuration row; a new database's row sends in homologation.
TEST_P(CartaScreenTest, TheEventsGoToTheEnvironmentTheLabelsName)
{
    for (const auto &c : vx::test::FlagsDoAmbiente(db().scalar(u"SELECT MODONFE FROM T_CONFIG"_s).toString())) {
        SCOPED_TRACE(c.regra);
        contexto.config.SetMODONFE(c.modonfe);
        for (const TpcnModeloDF modelo : {TpcnModeloDF::moNFe, TpcnModeloDF::moNFCe}) {
            const auto comp = ComponenteConfigurado(contexto, contexto.empresa, modelo);
            EXPECT_EQ(comp->Configuracoes().WebServices().Ambiente,
                      c.producao ? TVIVoTipoAmbiente::taProducao : TVIVoTipoAmbiente::taHomologacao);
            EXPECT_EQ(comp->Configuracoes().WebServices().Ambiente == TVIVoTipoAmbiente::taProducao,
                      shell::ConfiguracaoFiscal::NFeEmProducao(contexto.config))
                << "the rule the screens' labels use";
        }
    }
}

VX_DB_TEST_SUITE(CartaScreenTest);

} // namespace
