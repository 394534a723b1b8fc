#pragma once

#include "tests/core/dm/DmFixture.h"
#include "tests/finance/FinanceFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TestEnv.h"

#include "core/db/ConnectionFile.h"
#include "core/dm/ImpressaoDoDM.h"
#include "core/entities/TT_RECIBO.h"
#include "core/entities/TT_USERS.h"
#include "core/orm/SimpleDAO.h"
#include "finance/forms/BaixaDeTitulo.h"
#include "finance/forms/FinanceScreens.h"

#include <QImage>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace vx::test {

// What the receipt printer was asked to print, one line per receipt.
struct ImpressaoFalsa final : IImpressaoDoDM
{
    void ImprimirTexto(const QStringList &, const QString &) override {}
    void ImprimirRecibo(bool duasVias, bool grafico, bool assinatura, bool fornecedor, const TT_RECIBO &r, quint16 a,
                        quint16 d, quint16 m, const QStringList &mes) override
    {
        using namespace Qt::StringLiterals;
        assinaturas << assinatura;
        recibos << u"%1|%2|%3|%4|%5|%6/%7/%8|%9"_s.arg(r.RECNO())
                       .arg(r.DECLI())
                       .arg(r.VALOR().toString(2))
                       .arg(duasVias ? u"2 vias"_s : u"1 via"_s)
                       .arg(grafico ? u"grafico"_s : u"texto"_s)
                       .arg(d)
                       .arg(m)
                       .arg(a)
                       .arg(fornecedor ? u"fornecedor"_s : mes.value(m - 1));
    }
    void ImprimirOrcamento(const TT_ORC &) override {}
    QStringList recibos;
    QList<bool> assinaturas;  // the signature line asked, receipt by receipt
};

// The amounts an amount box refuses, each with the whole message it gives:
// a minus, and texts that are no number (a comma alone: the box takes no
// second one).
struct ValorRecusadoNaCaixa
{
    const char *digitado;
    QString recusa;
};
inline QList<ValorRecusadoNaCaixa> ValoresRecusadosNaCaixa()
{
    using namespace Qt::StringLiterals;
    return {{"-10", u"Valor negativo não é aceito: informe o valor sem o sinal de menos."_s},
            {",", u"Valor inválido: informe um número, como 12,50."_s},
            {"2x", u"Valor inválido: informe um número, como 12,50."_s}};
}

// What the receivable settlement shows of its title, in one list: the key
// handed over and the one loaded, the caption, its boxes from the number to
// the carrier, and whether the number and instalment take typing.
inline QStringList MostradoNaBaixa(const finance::forms::TF_BaixaRec &d)
{
    using namespace Qt::StringLiterals;
    QStringList l{u"handed %1/%2 %3"_s.arg(d.autocod).arg(d.cdemp).arg(d.Database.toString(u"dd/MM/yyyy"_s)),
                  u"loaded %1/%2"_s.arg(d.titulo() ? d.titulo()->autocod : 0).arg(d.titulo() ? d.titulo()->codemp : 0),
                  d.windowTitle()};
    for (const QLineEdit *e : {d.tit, d.seq, d.valor, d.vencto, d.baixa, d.Ddias, d.juros, d.multa, d.total,
                               d.valorBaixa, d.DBEdit3})
        l << e->text();
    l << u"tit %1 seq %2"_s.arg(d.tit->isEnabled()).arg(d.seq->isEnabled());
    return l;
}

// The finance office of FinanceTest seen by the screens: the context
// connected to the test database, company 1, the user ANA (password
// "Ana#2026"), the accounts of fines, interest and boleto fees configured,
// the finance screens registered.
class FinanceScreenTest : public FinanceTest
{
protected:
    void SetUp() override
    {
        using namespace Qt::StringLiterals;
        FinanceTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        TT_USERS u;
        u.SetCDUSU(u"ANA"_s);
        u.SetSENHA(u"Ana#2026"_s);
        u.SetADM(u"N"_s);
        u.SetATIVO(u"S"_s);
        orm::TSimpleDAO<TT_USERS>(orm::TSimpleQuery::New(db())).Insert(u);
        ApontarArquivoDeConexao(info());
        contexto.dm.AutorizarConexaoPorLogin();
        contexto.dm.Conexao();
        contexto.dm.DefinirImpressao(impressao);
        contexto.empresa.SetCDEMP(1);
        contexto.empresa.SetCNPJEMP(u"12345678000195"_s);
        contexto.usuario.SetCDUSU(u"ANA"_s);
        contexto.config.SetCTAMULTASREC(201);
        contexto.config.SetCTAJUROSREC(202);
        contexto.config.SetCTATXEMISBOL(203);
        finance::setupFinanceScreens(contexto.telas);
    }
    void TearDown() override
    {
        EsquecerConfiguracaoDeConexao();
        FinanceTest::TearDown();
    }
    // The screen registered as `classe`, made through the registry as the
    // menu makes it, shown and owned by `dono`; null (with a failure) when
    // the registry does not give one of type T.
    template <typename T> T *abrir(const QString &classe, std::unique_ptr<QWidget> &dono)
    {
        dono.reset(contexto.telas.criar(classe, contexto, nullptr));
        auto *f = qobject_cast<T *>(dono.get());
        EXPECT_NE(f, nullptr) << classe.toStdString();
        if (f) {
            f->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(f));
        }
        return f;
    }
    // Every row of a grid, its cells joined by "|".
    static QStringList textosDaGrade(QTableWidget *g)
    {
        QStringList linhas;
        for (int r = 0; r < g->rowCount(); ++r) {
            QStringList c;
            for (int k = 0; k < g->columnCount(); ++k)
                c << (g->item(r, k) ? g->item(r, k)->text() : QString());
            linhas << c.join(QStringLiteral("|"));
        }
        return linhas;
    }
    // Each box drawn flat: one plain line of the palette's dark colour
    // around it, the box's own colour (greyed when disabled) right inside
    // it, no sunken edge at the top.
    static void caixasPlanas(const QList<QLineEdit *> &caixas)
    {
        for (QLineEdit *caixa : caixas) {
            SCOPED_TRACE(caixa->objectName().toStdString());
            const QImage imagem = caixa->grab().toImage();
            ASSERT_GT(imagem.height(), 4);
            const int meio = imagem.height() / 2, centro = imagem.width() / 2;
            const QRgb linha = caixa->palette().color(QPalette::Active, QPalette::Dark).rgb();
            const QRgb fundo =
                caixa->palette().color(caixa->isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Base).rgb();
            EXPECT_EQ(imagem.pixel(0, meio), linha) << "the left edge";
            EXPECT_EQ(imagem.pixel(imagem.width() - 1, meio), linha) << "the right edge";
            EXPECT_EQ(imagem.pixel(centro, 0), linha) << "the top edge";
            EXPECT_EQ(imagem.pixel(centro, imagem.height() - 1), linha) << "the bottom edge";
            EXPECT_EQ(imagem.pixel(1, meio), fundo) << "no second line inside the left edge";
            EXPECT_EQ(imagem.pixel(centro, 1), fundo) << "no shadow under the top edge";
        }
    }
    static void digitar(QLineEdit *e, const QString &texto)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, texto);
    }
    ScopedHome home;
    DialogSink caixas;
    ModalGuard modais;
    ContextoDeTeste contexto{m_relogio};
    DialogosDeTeste dialogos{contexto};
    std::shared_ptr<ImpressaoFalsa> impressao = std::make_shared<ImpressaoFalsa>();
};

} // namespace vx::test
