// The disablement screen against the stand-in on both engines: a range
// holding an issued note is refused, a homologated range shows its protocol
// and moves the numbering past it.
#include "EventosDeTeste.h"
#include "FechamentoDeTeste.h"
#include "ServicoFixture.h"

#include "core/db/ConnectionFile.h"
#include "core/ui/FormHelpers.h"
#include "fiscal/nfe/component/VIVoNFe.h"
#include "fiscal/nfe/forms/TfrmInutilizar.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"

#include <QApplication>
#include <QRegularExpression>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QGuiApplication>
#include <QTest>

#include <functional>

using namespace vx;
using namespace vx::nfe;
using namespace Qt::StringLiterals;

namespace {

class InutilizacaoScreenTest : public vx::nfe::test::BancoComServicos
{
protected:
    void SetUp() override
    {
        BancoComServicos::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db().command(u"INSERT INTO T_EMP (CDEMP, APELIDO, CNPJEMP, SERIENFE, ULTNFEMP) VALUES (1, 'LOJA', ?, '1', 8)"_s,
                     {vx::dfe::test::kCnpjEmitente});
        db().command(u"INSERT INTO T_NFS (AUTOCOD, CDEMP, NUMNF, SERIE, MODELO, ST) VALUES (50, 1, 5, '1', '55', 'A')"_s);
        db().command(u"INSERT INTO T_CONTADOR (NOME, VALOR) VALUES ('T_NFS.55.1.1', 9)"_s);
        vx::test::ConectarComoCaixa(contexto, info());
        contexto.empresa.SetCNPJEMP(vx::dfe::test::kCnpjEmitente);
        contexto.empresa.SetSERIENFE(u"1"_s);
        tela = std::make_unique<TfrmInutilizar>(contexto);
        tela->setFabricaDeComponente([this](const TT_EMP &, TpcnModeloDF) {
            return std::shared_ptr<TVIVoNFe>(ambiente.nfe.get(), [](TVIVoNFe *) {});
        });
        tela->show();
        QTest::mouseClick(tela->rbNFe, Qt::LeftButton);
    }
    void TearDown() override
    {
        tela.reset();
        EsquecerConfiguracaoDeConexao();
        BancoComServicos::TearDown();
    }
    void faixa(const QString &de, const QString &ate)
    {
        for (auto [e, t] : {std::pair{tela->EditIni, de}, std::pair{tela->EditFim, ate}}) {
            e->selectAll();
            QTest::keyClicks(e, t);
        }
    }
    int inutilizacoes() const { return ambiente.sefaz->quantidade(u"NFeInutilizacao4"_s); }
    void digitar(QLineEdit *e, const QString &t)
    {
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, t);
    }
    // One element of the last disablement request the authority received.
    QString pedido(const char *elemento) const
    {
        const auto pedidos = ambiente.sefaz->pedidos();
        for (auto p = pedidos.crbegin(); p != pedidos.crend(); ++p)
            if (p->servico == u"NFeInutilizacao4"_s) {
                const QString m = QString::fromUtf8(p->mensagem);
                const QString de = u"<%1>"_s.arg(QLatin1String(elemento)), ate = u"</%1>"_s.arg(QLatin1String(elemento));
                const qsizetype i = m.indexOf(de), j = m.indexOf(ate);
                return i < 0 || j < i ? QString() : m.mid(i + de.size(), j - i - de.size());
            }
        return {};
    }

    vx::test::DialogSink caixas;
    vx::test::ContextoDeTeste contexto{relogio};
    std::unique_ptr<TfrmInutilizar> tela;
};

TEST_P(InutilizacaoScreenTest, FaixaComNotaGravadaRecusadaEFaixaAcimaMoveANumeracao)
{
    tela->EditJustInutilizacao->setPlainText(u"Numeros pulados por falha do sistema"_s);
    EXPECT_EQ(tela->EditAno->text(), u"2025"_s);
    struct Recusa
    {
        const char *de, *ate, *texto;
    };
    for (const Recusa &r : {Recusa{"3", "7", "contém a nota 5 já gravada"}, Recusa{"12", "10", "menor ou igual"}}) {
        SCOPED_TRACE(r.texto);
        faixa(QString::fromLatin1(r.de), QString::fromLatin1(r.ate));
        caixas.answer(u"OK"_s);
        QTest::mouseClick(tela->Button1, Qt::LeftButton);
        EXPECT_TRUE(caixas.last().text.contains(QString::fromUtf8(r.texto))) << caixas.last().text.toStdString();
    }
    EXPECT_EQ(inutilizacoes(), 0);

    faixa(u"10"_s, u"12"_s);
    QSignalSpy fim(tela.get(), &TfrmInutilizar::inutilizacaoConcluida);
    QTest::mouseClick(tela->Button1, Qt::LeftButton);
    ASSERT_TRUE(fim.wait(120000));
    EXPECT_TRUE(tela->status->text().startsWith(u"Concluído. Faixa 10 a 12 inutilizada, protocolo "_s))
        << tela->status->text().toStdString() << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(inutilizacoes(), 1);
    EXPECT_EQ(db().scalar(u"SELECT ULTNFEMP FROM T_EMP WHERE CDEMP = 1"_s).toInt(), 12);
    EXPECT_EQ(db().scalar(u"SELECT VALOR FROM T_CONTADOR WHERE NOME = 'T_NFS.55.1.1'"_s).toInt(), 12);

    // The same range again: the authority had it (563), the screen says why.
    caixas.answer(u"OK"_s);
    QTest::mouseClick(tela->Button1, Qt::LeftButton);
    ASSERT_TRUE(fim.wait(120000));
    EXPECT_TRUE(caixas.last().text.startsWith(u"Erro: "_s)) << caixas.last().text.toStdString();
    EXPECT_EQ(tela->status->text(), u"Concluído."_s) << "the request ended; the box said why it failed";
    EXPECT_TRUE(ambiente.semProblemas());
}

// A homologated range moves the numbering only when it holds the next number
// of its series: one further ahead leaves the numbers before it to be issued,
// and one of another series leaves the company's own series where it is.
TEST_P(InutilizacaoScreenTest, NumeracaoSoPassaAFaixaQueTemOProximoNumero)
{
    tela->EditJustInutilizacao->setPlainText(u"Numeros pulados por falha do sistema"_s);
    QSignalSpy fim(tela.get(), &TfrmInutilizar::inutilizacaoConcluida);
    const auto contador = [this](const char *nome) {
        return db().scalar(u"SELECT VALOR FROM T_CONTADOR WHERE NOME = ?"_s, {QString::fromLatin1(nome)}).toInt();
    };
    struct Caso
    {
        const char *regra, *serie, *de, *ate;
        int ultima, serie1, serie2;
    };
    // The company's last NF-e is 8, series 1's counter 9 (its next number 10).
    const Caso casos[] = {
        {"a range far ahead of the next number", "1", "30", "31", 8, 9, 0},
        {"another one ahead of it", "1", "25", "26", 8, 9, 0},
        {"another series' range holding its next number", "2", "9", "15", 8, 9, 15},
        {"another series' range ahead of it", "2", "20", "22", 8, 9, 15},
        {"a range that begins below the next number and ends on it", "1", "9", "10", 10, 10, 15},
        {"the next number alone", "1", "11", "11", 11, 11, 15},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        digitar(tela->EdtSerie, QString::fromLatin1(c.serie));
        faixa(QString::fromLatin1(c.de), QString::fromLatin1(c.ate));
        const int antes = inutilizacoes();
        QTest::mouseClick(tela->Button1, Qt::LeftButton);
        ASSERT_TRUE(fim.wait(120000));
        ASSERT_EQ(inutilizacoes(), antes + 1);
        EXPECT_TRUE(tela->status->text().startsWith(u"Concluído. Faixa %1 a %2 inutilizada, protocolo "_s.arg(
            QString::fromLatin1(c.de), QString::fromLatin1(c.ate))))
            << tela->status->text().toStdString() << caixas.texts().join(u" | "_s).toStdString();
        EXPECT_EQ(db().scalar(u"SELECT ULTNFEMP FROM T_EMP WHERE CDEMP = 1"_s).toInt(), c.ultima);
        EXPECT_EQ(contador("T_NFS.55.1.1"), c.serie1);
        EXPECT_EQ(contador("T_NFS.55.1.2"), c.serie2);
    }
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_TRUE(ambiente.semProblemas());
}

// The screen opens with its status text, the reason the office replaces
// (or sends as it stands) and the default range 01 to 01.
TEST_P(InutilizacaoScreenTest, AbreComOStatusEAJustificativaPadraoQueVaiComoEsta)
{
    EXPECT_EQ(tela->windowTitle(), u"Inutilização de numeração NF-e"_s);
    // Each box under its own caption.
    const auto rotulo = [this](const QWidget *campo) {
        for (const QLabel *l : tela->findChildren<QLabel *>())
            if (l->buddy() == campo)
                return l->text();
        return QString();
    };
    const std::pair<QWidget *, QString> rotulos[] = {
        {tela->EditAno, u"Ano:"_s},
        {tela->EdtSerie, u"Série:"_s},
        {tela->EditIni, u"Numero Inicial:"_s},
        {tela->EditFim, u"Numero Final:"_s},
        {tela->EditJustInutilizacao, u"Justificativa:"_s},
    };
    for (const auto &[campo, texto] : rotulos)
        EXPECT_EQ(rotulo(campo), texto) << campo->objectName().toStdString();
    EXPECT_EQ(tela->rbNFCe->text() + u'|' + tela->rbNFe->text(), u"NFC-e|NF-e"_s);
    EXPECT_EQ(tela->status->text(), u"Inutilização NF-e 3.1"_s);
    EXPECT_EQ(tela->Button1->text(), u"Inutilização"_s);
    EXPECT_EQ(tela->Button1->toolTip(), u"Clique para inutilizar numeração."_s);
    EXPECT_EQ(tela->btn_fechar->toolTip() + u"|"_s + tela->btn_fechar->statusTip(),
              u"Fechar|Clique para fechar a janela"_s);
    EXPECT_TRUE(tela->rbNFe->isChecked()) << "clicked by the fixture";
    EXPECT_TRUE(TfrmInutilizar(contexto).rbNFCe->isChecked()) << "NFC-e checked at start";
    EXPECT_TRUE(tela->EdtSerie->text().isEmpty());
    EXPECT_EQ(tela->EditJustInutilizacao->toPlainText(), u"Teste Justificativa de inutilização"_s);
    EXPECT_EQ(tela->EditIni->text(), u"01"_s);
    EXPECT_EQ(tela->EditFim->text(), u"01"_s);
    faixa(u"20"_s, u"20"_s);
    QSignalSpy fim(tela.get(), &TfrmInutilizar::inutilizacaoConcluida);
    QTest::mouseClick(tela->Button1, Qt::LeftButton);
    ASSERT_TRUE(fim.wait(120000));
    // The component writes the reason without accents, as the authority's text takes it.
    EXPECT_EQ(pedido("xJust"), u"Teste Justificativa de inutilizacao"_s);
    EXPECT_EQ(pedido("nNFIni"), u"20"_s);
    EXPECT_EQ(pedido("nNFFin"), u"20"_s) << "one number";
    EXPECT_TRUE(ambiente.semProblemas());
}

// A year or number that is not a number stops the request with "Erro: "
// and nothing goes to the authority; the status reads that it ended.
TEST_P(InutilizacaoScreenTest, AnoOuNumeroQueNaoENumeroDaErro)
{
    struct Caso
    {
        QLineEdit *campo;
        const char *texto, *mensagem;
    };
    for (const Caso &c : {Caso{tela->EditAno, "2O25", "Erro: \"2O25\" não é um número válido para o ano."},
                          Caso{tela->EditIni, "1a", "Erro: \"1a\" não é um número válido para o número inicial."},
                          Caso{tela->EditFim, "", "Erro: \"\" não é um número válido para o número final."}}) {
        SCOPED_TRACE(c.texto);
        faixa(u"20"_s, u"21"_s);
        digitar(tela->EditAno, u"2025"_s);
        digitar(c.campo, QString::fromUtf8(c.texto));
        caixas.answer(u"OK"_s);
        QTest::mouseClick(tela->Button1, Qt::LeftButton);
        EXPECT_EQ(caixas.last().text, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(tela->status->text(), u"Concluído."_s);
        EXPECT_TRUE(tela->Button1->isEnabled());
    }
    EXPECT_EQ(inutilizacoes(), 0);
}

// The component's own checks are the only ones on the reason and the CNPJ:
// each ends the request with "Erro: " and its text, nothing goes out, the
// status reads that it ended.
TEST_P(InutilizacaoScreenTest, JustificativaECnpjVerificadosPeloComponente)
{
    struct Caso
    {
        const char *regra;
        QString cnpj, justificativa, mensagem;
    };
    const Caso casos[] = {
        {"an empty reason", vx::dfe::test::kCnpjEmitente, u"   "_s,
         u"Erro: Informar uma Justificativa para Inutilização de numeração da Nota Fiscal Eletronica"_s},
        {"13 characters once trimmed", vx::dfe::test::kCnpjEmitente, u"  Catorze letra  "_s,
         u"Erro: A Justificativa para Inutilização de numeração da Nota Fiscal Eletronica deve ter no minimo 15 "
         "caracteres"_s},
        {"a CNPJ whose digits do not check", u"11.222.333/0001-82"_s, u"Numeros pulados por falha do sistema"_s,
         u"Erro: CNPJ: 11222333000182, inválido."_s},
    };
    faixa(u"60"_s, u"60"_s);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        contexto.empresa.SetCNPJEMP(c.cnpj);
        tela->EditJustInutilizacao->setPlainText(c.justificativa);
        QSignalSpy fim(tela.get(), &TfrmInutilizar::inutilizacaoConcluida);
        caixas.answer(u"OK"_s);
        QTest::mouseClick(tela->Button1, Qt::LeftButton);
        ASSERT_TRUE(fim.count() > 0 || fim.wait(120000));
        EXPECT_EQ(caixas.last().text, c.mensagem);
        EXPECT_EQ(tela->status->text(), u"Concluído."_s);
        EXPECT_TRUE(tela->Button1->isEnabled());
    }
    EXPECT_EQ(inutilizacoes(), 0);
    // Fifteen characters go, and the button is disabled only while the request runs.
    contexto.empresa.SetCNPJEMP(vx::dfe::test::kCnpjEmitente);
    tela->EditJustInutilizacao->setPlainText(u"Quinze letras x"_s);
    QSignalSpy fim(tela.get(), &TfrmInutilizar::inutilizacaoConcluida);
    QTest::mouseClick(tela->Button1, Qt::LeftButton);
    EXPECT_FALSE(tela->Button1->isEnabled());
    EXPECT_EQ(tela->status->text(), u"Processando. Aguarde..."_s);
    ASSERT_TRUE(fim.wait(120000));
    EXPECT_TRUE(tela->Button1->isEnabled());
    EXPECT_EQ(pedido("xJust"), u"Quinze letras x"_s);
    EXPECT_EQ(pedido("CNPJ"), vx::dfe::test::kCnpjEmitente);
    EXPECT_EQ(inutilizacoes(), 1);
    EXPECT_TRUE(ambiente.semProblemas());
}

// The year typed with two digits or four reaches the authority as one year.
TEST_P(InutilizacaoScreenTest, AnoComDoisOuQuatroDigitosEOMesmoAno)
{
    QSignalSpy fim(tela.get(), &TfrmInutilizar::inutilizacaoConcluida);
    int n = 30;
    for (const char *ano : {"25", "2025"}) {
        SCOPED_TRACE(ano);
        digitar(tela->EditAno, QString::fromLatin1(ano));
        faixa(QString::number(n), QString::number(n));
        ++n;
        QTest::mouseClick(tela->Button1, Qt::LeftButton);
        ASSERT_TRUE(fim.wait(120000));
        EXPECT_TRUE(tela->status->text().startsWith(u"Concluído. Faixa"_s)) << tela->status->text().toStdString();
        EXPECT_EQ(pedido("ano"), u"25"_s);
    }
    EXPECT_EQ(inutilizacoes(), 2);
}

// The first and last numbers typed with their thousands marks go as those
// numbers.
TEST_P(InutilizacaoScreenTest, NumerosComPontosDeMilhar)
{
    QSignalSpy fim(tela.get(), &TfrmInutilizar::inutilizacaoConcluida);
    faixa(u"1.000"_s, u"1.002"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(tela->Button1, Qt::LeftButton);
    // Refused before sending, the box shows at once and nothing ends.
    ASSERT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    ASSERT_TRUE(fim.count() > 0 || fim.wait(120000));
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(pedido("nNFIni"), u"1000"_s);
    EXPECT_EQ(pedido("nNFFin"), u"1002"_s);
    EXPECT_EQ(inutilizacoes(), 1);
}

// A blank series box disables numbers of the company's series of the model
// chosen: the NF-e series for model 55, the NFC-e series for model 65.
TEST_P(InutilizacaoScreenTest, SerieEmBrancoEASerieDaEmpresaParaOModelo)
{
    // Each model's series of its own, neither the component's 1.
    contexto.empresa.SetSERIENFE(u" 2 "_s);
    contexto.empresa.SetSERIENFC(3);
    ASSERT_TRUE(tela->EdtSerie->text().isEmpty());
    QSignalSpy fim(tela.get(), &TfrmInutilizar::inutilizacaoConcluida);
    faixa(u"40"_s, u"40"_s);
    QTest::mouseClick(tela->Button1, Qt::LeftButton);
    ASSERT_TRUE(fim.wait(120000));
    EXPECT_EQ(pedido("mod"), u"55"_s);
    EXPECT_EQ(pedido("serie"), u"2"_s);

    QTest::mouseClick(tela->rbNFCe, Qt::LeftButton);
    ASSERT_TRUE(tela->rbNFCe->isChecked());
    faixa(u"41"_s, u"41"_s);
    QTest::mouseClick(tela->Button1, Qt::LeftButton);
    ASSERT_TRUE(fim.wait(120000));
    EXPECT_EQ(pedido("mod"), u"65"_s);
    EXPECT_EQ(pedido("serie"), u"3"_s);

    // A series typed goes as typed, whatever the company's.
    digitar(tela->EdtSerie, u"7"_s);
    faixa(u"42"_s, u"43"_s);
    QTest::mouseClick(tela->Button1, Qt::LeftButton);
    ASSERT_TRUE(fim.wait(120000));
    EXPECT_EQ(pedido("mod"), u"65"_s);
    EXPECT_EQ(pedido("serie"), u"7"_s);
    EXPECT_EQ(pedido("nNFIni"), u"42"_s);
    EXPECT_EQ(pedido("nNFFin"), u"43"_s);
    EXPECT_EQ(inutilizacoes(), 3);
}

// The screen in the theme's colours, its status panel in the secondary one,
// and the busy cursor while the request runs, the normal one after it.
TEST_P(InutilizacaoScreenTest, CoresDoTemaECursorOcupadoDuranteOPedido)
{
    contexto.estilo.BackgroundColor = QColor(u"#f0e8d8"_s);
    contexto.estilo.SecondaryColor = QColor(u"#204080"_s);
    auto outra = std::make_unique<TfrmInutilizar>(contexto);
    EXPECT_EQ(outra->palette().color(QPalette::Window), QColor(u"#f0e8d8"_s));
    EXPECT_TRUE(outra->status->autoFillBackground());
    EXPECT_EQ(outra->status->palette().color(QPalette::Window), QColor(u"#204080"_s));
    outra.reset();

    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    QSignalSpy fim(tela.get(), &TfrmInutilizar::inutilizacaoConcluida);
    faixa(u"50"_s, u"50"_s);
    QTest::mouseClick(tela->Button1, Qt::LeftButton);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
    ASSERT_TRUE(fim.wait(120000));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Opened from the menu and closed ("Fechar", which Esc presses, or the title
// bar) while the request runs: the window stays until the answer is in, so a range the
// authority disabled, holding the next number, always moves the company's numbering past it.
TEST_P(InutilizacaoScreenTest, FechadaDuranteOPedidoEsperaEMoveANumeracao)
{
    auto *modal = new TfrmInutilizar(contexto);
    modal->setFabricaDeComponente([this](const TT_EMP &, TpcnModeloDF) {
        return std::shared_ptr<TVIVoNFe>(ambiente.nfe.get(), [](TVIVoNFe *) {});
    });
    QPointer<TfrmInutilizar> viva(modal);
    QStringList recusados;
    QObject::connect(modal, &TfrmInutilizar::inutilizacaoConcluida, modal,
                     [modal] { QTimer::singleShot(0, modal, [modal] { modal->close(); }); });
    QTimer::singleShot(0, modal, [&] {
        QTest::mouseClick(modal->rbNFe, Qt::LeftButton);
        modal->EditJustInutilizacao->setPlainText(u"Numeros pulados por falha do sistema"_s);
        modal->EditIni->setText(u"10"_s);
        modal->EditFim->setText(u"31"_s);
        QTest::mouseClick(modal->Button1, Qt::LeftButton);
        recusados = vx::dfe::test::FechamentosRecusados(
            modal, {{"Fechar", [modal] { modal->btn_fechar->click(); }},
                    {"the title bar", [modal] { modal->close(); }}});
    });
    ExecutarTelaEDescartar(modal);
    EXPECT_TRUE(viva.isNull()) << "freed once closed";
    EXPECT_EQ(recusados, (QStringList{u"Fechar"_s, u"the title bar"_s})) << "closed while the request ran";
    ASSERT_TRUE(QTest::qWaitFor([this] { return inutilizacoes() > 0; }, 60000));
    QTest::qWait(200);
    EXPECT_EQ(db().scalar(u"SELECT ULTNFEMP FROM T_EMP WHERE CDEMP = 1"_s).toInt(), 31)
        << "disabled at the authority, so past it in the numbering";
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(ambiente.semProblemas());
}

// The request made by the keyboard alone: the model by the arrow keys, each
// box reached by Tab and typed over, the reason typed, the button pressed by
// the space bar; the request read whole as the authority got it.
TEST_P(InutilizacaoScreenTest, PeloTecladoEOPedidoInteiro)
{
    QSignalSpy fim(tela.get(), &TfrmInutilizar::inutilizacaoConcluida);
    tela->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(tela.get()));
    tela->rbNFe->setFocus();
    QTest::keyClick(tela->rbNFe, Qt::Key_Left);
    EXPECT_TRUE(tela->rbNFCe->isChecked()) << "the arrow chooses the other model";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    ASSERT_TRUE(tela->rbNFe->isChecked());
    for (auto [caixa, texto] : {std::pair{tela->EditAno, u"25"_s}, std::pair{tela->EdtSerie, u"1"_s},
                                std::pair{tela->EditIni, u"10"_s}, std::pair{tela->EditFim, u"0.012"_s}}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), caixa) << caixa->objectName().toStdString();
        QTest::keyClick(caixa, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(caixa, texto);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), tela->EditJustInutilizacao);
    QTest::keyClick(tela->EditJustInutilizacao, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(tela->EditJustInutilizacao, u"Numeros pulados por queda de energia"_s);
    tela->Button1->setFocus();
    QTest::keyClick(tela->Button1, Qt::Key_Space);
    ASSERT_TRUE(fim.wait(120000)) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(db().scalar(u"SELECT ULTNFEMP FROM T_EMP WHERE CDEMP = 1"_s).toInt(), 12);

    QString m;
    QStringList assinados;
    for (const auto &p : ambiente.sefaz->pedidos())
        if (p.servico == u"NFeInutilizacao4"_s)
            m = vx::dfe::test::semAssinatura(p.mensagem, &assinados);
    const QString id = u"ID35"_s + u"25"_s + vx::dfe::test::kCnpjEmitente + u"55001000000010000000012"_s;
    EXPECT_EQ(assinados, QStringList{id}) << "signed over its own Id";
    EXPECT_EQ(m, u"<inutNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><infInut Id=\""_s + id +
                     u"\"><tpAmb>2</tpAmb><xServ>INUTILIZAR</xServ><cUF>35</cUF><ano>25</ano><CNPJ>"_s +
                     vx::dfe::test::kCnpjEmitente +
                     u"</CNPJ><mod>55</mod><serie>1</serie><nNFIni>10</nNFIni><nNFFin>12</nNFFin>"
                     u"<xJust>Numeros pulados por queda de energia</xJust></infInut><Signature/></inutNFe>"_s);
    EXPECT_TRUE(ambiente.semProblemas());
}

// Esc closes the screen as "Fechar" does.
TEST_P(InutilizacaoScreenTest, EscFechaATela)
{
    EXPECT_EQ(tela->btn_fechar->text(), u"&Fechar"_s);
    tela->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(tela.get()));
    QTest::keyClick(tela->EditIni, Qt::Key_Escape);
    // The shortcut presses the button, which clicks once its press is shown
    // (a timer of the button's); the limit only guards a hang.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !tela->isVisible(); }, 30000)) << "Esc did not close the screen";
    EXPECT_EQ(inutilizacoes(), 0);
}

VX_DB_TEST_SUITE(InutilizacaoScreenTest);

} // namespace
