// The correction letter screen against the stand-in on both engines: the
// letter checked, dated now with the state's offset, kept and printed only
// when registered; pdftotext reads the printed event.
#include "EventosDeTeste.h"
#include "ServicoFixture.h"

#include "core/db/ConnectionFile.h"
#include "core/shell/ConfiguracaoFiscal.h"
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

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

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
        for (const vx::report::DisplayPage &p : doc.pages)
            for (const vx::report::DisplayItem &it : p.items)
                if (!it.control.isEmpty() && it.kind == vx::report::DisplayItem::Kind::Text)
                    campos.insert(it.control, it.text());
        vistos << campos;
    }
    void Imprimir(const vx::report::Document &, const Opcoes &) override { ++impressos; }
    QList<QMap<QString, QString>> vistos;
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
                            Recusa{u"Endereco de entrega corrigido"_s, u"21"_s, u"entre 1 e 20"_s}}) {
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
    EXPECT_TRUE(caixas.last().text.startsWith(u"Ocorreram erros ao tentar enviar a Carta de Correção"_s))
        << caixas.last().text.toStdString();
    EXPECT_EQ(tela->lblStatus->text(), u"Carta de correção não registrada."_s);
    EXPECT_EQ(tela->ArquivoPdf, pdfAnterior);
    EXPECT_EQ(saida.vistos.size(), 1) << "nothing shown for a letter not registered";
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
