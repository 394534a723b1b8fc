// The separation and requisition papers of a recorded order: golden files,
// one requisition per supplying location, the printing entry's decision
// table against recording printers, and a 40-column paper through the
// receipt-printer routine to a network printer stand-in.

#include "tests/sales/orders/printouts/PedidoDeTeste.h"

#include "core/db/Session.h"
#include "core/dm/ImpressaoDoDM.h"
#include "core/entities/TT_EMP.h"
#include "core/shell/ImpressaoDeTexto.h"
#include "core/util/Error.h"
#include "core/util/VendrixHome.h"
#include "devices/escpos/TImpressaoDoDM.h"
#include "sales/orders/printouts/SeparacaoERequisicao.h"
#include "sales/orders/printouts/TextoDasImpressoes.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/PrinterStandIn.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace Qt::StringLiterals;
using namespace vx::sales::impressos;

namespace vx::test {
namespace {

// Every paper as it reached a printer: the route, the port and its first line.
struct Impressoras final : IImpressaoDoDM, shell::IPortaDeImpressao
{
    void ImprimirTexto(const QStringList &Texto, const QString &porta) override
    {
        if (porta == falhar)
            throw Error(u"porta fechada"_s);
        papeis << u"cupom %1: "_s.arg(porta) + QString(Texto.value(0)).remove(u"<n>"_s).remove(u"</N>"_s).trimmed();
        textos << Texto;
    }
    void ImprimirRecibo(bool, bool, bool, bool, const TT_RECIBO &, quint16, quint16, quint16, const QStringList &) override {}
    void ImprimirOrcamento(const TT_ORC &) override {}
    bool GravarDestinoEmArquivo(const QString &, const QString &, bool) override { return false; }
    void Enviar(const QString &porta, const QByteArray &bytes) override
    {
        if (porta == falhar)
            throw Error(u"porta fechada"_s);
        const QList<QByteArray> linhas = bytes.split('\n');
        QByteArray primeira;
        for (const QByteArray &l : linhas)
            if (!l.trimmed().isEmpty()) {
                primeira = l.trimmed();
                break;
            }
        // The control codes of the title left out.
        primeira.replace('\x0f', "").replace('\x0e', "").replace('\x12', "");
        papeis << u"porta %1: "_s.arg(porta) + QString::fromLatin1(primeira);
        brutos << bytes;
    }

    Destinos destinos()
    {
        Destinos d;
        d.cupom = this;
        d.porta = this;
        d.aviso = [this](const QString &m) { avisos << m; };
        return d;
    }

    QString falhar;
    QStringList papeis, avisos;
    QList<QStringList> textos;
    QList<QByteArray> brutos;
};

class ImpressosDaSeparacaoTest : public PedidoDeTeste
{
protected:
    void SetUp() override
    {
        PedidoDeTeste::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // A service line, which no paper lists.
        db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, SERVICOSN) VALUES (60, 1, 'MONTAGEM', 'SV', 'S')"_s);
        db().command(u"INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, DEITEM_IV, QTDESOL_IV, "
                     "PRECPRA_IV, UNDITEM_IV, ST, MP) VALUES (?, 1, 1, 60, 1, 'MONTAGEM', 1, 30, 'SV', 'S', 'N')"_s,
                     {m_pedido});
    }
    ScopedHome m_home;
};

TEST_P(ImpressosDaSeparacaoTest, PapersMatchTheirGoldenFiles)
{
    const AmbienteDeImpressao a40 = ambiente(Modo40), a80 = ambiente(Modo80);
    const auto separacao = LerSeparacao(db(), a40, m_pedido, 1);
    ASSERT_TRUE(separacao);
    const QList<PapelDeSeparacao> requisicoes = LerRequisicoes(db(), a40, m_pedido, 1);
    ASSERT_EQ(requisicoes.size(), 2);
    CompararComOuro(u"separacao40"_s, bytesDasLinhas(LinhasDaSeparacao40(*separacao, a40)));
    CompararComOuro(u"separacao80"_s, bytesDasLinhas(LinhasDaSeparacao80(*separacao, a80)));
    CompararComOuro(u"requisicao40"_s, bytesDasLinhas(LinhasDaRequisicao40(requisicoes.at(0), a40)));
    CompararComOuro(u"requisicao80"_s, bytesDasLinhas(LinhasDaRequisicao80(requisicoes.at(1), a80)));
}

TEST_P(ImpressosDaSeparacaoTest, AnOrderDrawingOnTwoLocationsGivesOneRequisitionForEach)
{
    Impressoras impressoras;
    imprimir_req_40(db(), ambiente(Modo40), m_pedido, 1, 0, impressoras.destinos());
    EXPECT_EQ(impressoras.papeis,
              QStringList({u"cupom EXP1: REQUISICAO P/LOJA: NORTE"_s, u"cupom EXP1: REQUISICAO P/LOJA: SUL"_s}));
    ASSERT_EQ(impressoras.textos.size(), 2);
    const QString norte = impressoras.textos.at(0).join(u'\n'), sul = impressoras.textos.at(1).join(u'\n');
    EXPECT_TRUE(norte.contains(u"TINTA ACRILICA"_s));
    EXPECT_FALSE(norte.contains(u"SERROTE"_s));
    EXPECT_TRUE(sul.contains(u"SERROTE"_s));
    EXPECT_TRUE(sul.contains(u"<n>Local: G-01</N>"_s));
    // The papers end with 14 empty lines and the copy of the last one stays.
    EXPECT_EQ(impressoras.textos.at(1).mid(impressoras.textos.at(1).size() - 14), QStringList(14, QString()));
    QFile ultima(shell::ImpressaoMatricial::ArquivoUltimaImp());
    ASSERT_TRUE(ultima.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ultima.readAll().contains("REQUISICAO P/LOJA: SUL"));
}

TEST_P(ImpressosDaSeparacaoTest, SeparationListsOnlyTheOwnLocationsActiveGoods)
{
    const auto p = LerSeparacao(db(), ambiente(Modo40), m_pedido, 1);
    ASSERT_TRUE(p);
    QStringList codigos;
    for (const auto &i : p->itens)
        codigos << QString::number(i.linha.i("CDITEM_IV"));
    // The hammer, the kit with its two raw materials and the cement; no service, nothing of 2 or 5.
    EXPECT_EQ(codigos, QStringList({u"10"_s, u"20"_s, u"21"_s, u"22"_s, u"30"_s}));
    EXPECT_EQ(p->itens.first().enderecos, QStringList({u"A1-P2"_s}));
    // Ordered by storage place instead: the hammer (A1-P2) before the raw materials (B3, B4).
    AmbienteDeImpressao porEndereco = ambiente(Modo40);
    porEndereco.ordsepreg = u"N"_s;
    codigos.clear();
    const auto ordenada = LerSeparacao(db(), porEndereco, m_pedido, 1);
    ASSERT_TRUE(ordenada);
    for (const auto &i : ordenada->itens)
        codigos << QString::number(i.linha.i("CDITEM_IV"));
    // Goods without a storage place first, on both engines.
    EXPECT_EQ(codigos, QStringList({u"20"_s, u"30"_s, u"10"_s, u"21"_s, u"22"_s}));
}

// imprimir_req by print mode, IMPSOMENTEREQ, IMPREQENTLOJAS, STIMPEXP and the
// order's delivery kind.
TEST_P(ImpressosDaSeparacaoTest, PrintingEntryFollowsItsDecisionTable)
{
    const QString sep40 = u"cupom EXP1: SEPARACAO / VENDAS"_s, imed40 = u"cupom IMED1: SEPARACAO / VENDAS"_s;
    const QString norte40 = u"cupom EXP1: REQUISICAO P/LOJA: NORTE"_s, sul40 = u"cupom EXP1: REQUISICAO P/LOJA: SUL"_s;
    const QString sep80 = u"porta EXP1: SEPARACAO / VENDAS: %1  ENTREGAR       (ANA PAULA DE OLIVEIRA)"_s.arg(
                      m_pedido, 6, 10, QChar(u'0')),
                  norte80 = u"porta EXP1: REQUISICAO P/LOJA: NORTE"_s, sul80 = u"porta EXP1: REQUISICAO P/LOJA: SUL"_s;
    const struct
    {
        const char *regra;
        QString modo;
        const char *somenteReq, *reqLojas, *stimpexp, *tpent;
        QStringList esperado;
    } casos[] = {
        {"40 columns: separation then requisitions", Modo40, "N", "S", "TODAS", "E", {sep40, norte40, sul40}},
        {"graphic mode prints the 40-column papers", ModoGrafico, "N", "S", "TODAS", "E", {sep40, norte40, sul40}},
        {"separation only", Modo40, "N", "N", "TODAS", "E", {sep40}},
        {"requisitions only", Modo40, "S", "S", "TODAS", "E", {norte40, sul40}},
        {"neither setting prints nothing", Modo40, "S", "N", "TODAS", "E", {}},
        {"lower-case s is not S", Modo40, "s", "N", "TODAS", "E", {sep40}},
        {"80 columns as raw text", Modo80, "N", "S", "TODAS", "E", {sep80, norte80, sul80}},
        {"80 columns requisitions only", Modo80, "S", "S", "TODAS", "E", {norte80, sul80}},
        {"two-column graphic mode prints nothing", ModoGrafico2Colunas, "N", "S", "TODAS", "E", {}},
        {"kind matches the gate (F is ENTREGAR)", Modo40, "N", "N", "ENTREGAR", "F", {sep40}},
        {"kind outside the gate", Modo40, "N", "S", "ENTREGAR", "V", {}},
        {"TODAS with blanks around it", Modo40, "N", "N", "  TODAS ", "V", {sep40}},
        {"immediate delivery goes to the immediate printer", Modo40, "N", "N", "IMEDIATA", "I", {imed40}},
        {"O is JA ENTREGUE at the gate", Modo40, "N", "N", "JA ENTREGUE", "O", {sep40}},
        {"blank gate takes only kinds without a name", Modo40, "N", "N", "", "X", {sep40}},
        {"blank gate refuses a named kind", Modo40, "N", "N", "", "E", {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        db().command(u"UPDATE T_VENDAS SET TPENT = ? WHERE NRVEN_V = ? AND CDEMP_V = 1"_s,
                     {QString::fromLatin1(c.tpent), m_pedido});
        AmbienteDeImpressao a = ambiente(c.modo);
        a.impsomentereq = QString::fromLatin1(c.somenteReq);
        a.impreqentlojas = QString::fromLatin1(c.reqLojas);
        a.stimpexp = QString::fromLatin1(c.stimpexp);
        Impressoras impressoras;
        imprimir_req(db(), a, m_pedido, 1, 0, impressoras.destinos());
        EXPECT_EQ(impressoras.papeis, c.esperado);
        EXPECT_TRUE(impressoras.avisos.isEmpty()) << impressoras.avisos.join(u" | "_s).toStdString();
    }
}

TEST_P(ImpressosDaSeparacaoTest, AFailingPrinterIsToldAndTheOtherPapersStillPrint)
{
    Impressoras impressoras;
    impressoras.falhar = u"EXP1"_s;
    AmbienteDeImpressao a = ambiente(Modo40);
    a.impexped = u"EXP1"_s;
    imprimir_req(db(), a, m_pedido, 1, 0, impressoras.destinos());
    EXPECT_TRUE(impressoras.papeis.isEmpty());
    EXPECT_EQ(impressoras.avisos,
              QStringList({u"Erro: porta fechada"_s, u"Impressora Expedicao Desligada!"_s, u"Erro: porta fechada"_s,
                           u"Impressora Expedicao Desligada!"_s, u"Erro: porta fechada"_s,
                           u"Impressora Expedicao Desligada!"_s}));
    Impressoras de80;
    de80.falhar = u"EXP1"_s;
    imprimir_req(db(), ambiente(Modo80), m_pedido, 1, 0, de80.destinos());
    EXPECT_EQ(de80.avisos, QStringList(3, u"Impressora Expedicao Desligada!"_s));
}

TEST_P(ImpressosDaSeparacaoTest, EightyColumnPapersCarryNoReceiptTags)
{
    Impressoras impressoras;
    imprimir_req(db(), ambiente(Modo80), m_pedido, 1, 0, impressoras.destinos());
    ASSERT_EQ(impressoras.brutos.size(), 3);
    for (const QByteArray &b : impressoras.brutos) {
        EXPECT_FALSE(b.contains("<n>")) << b.constData();
        EXPECT_FALSE(b.contains("</N>"));
        EXPECT_TRUE(b.endsWith("\r\n\x1bm\r\n\x1bw"));
    }
    EXPECT_TRUE(impressoras.brutos.at(0).contains("\r\nLocal: A1-P2\r\n"));
}

// The receipt-printer routine of the devices on a network printer: the tags
// become printer commands in the 40-column mode and in the graphic one.
TEST_P(ImpressosDaSeparacaoTest, FortyColumnPaperReachesANetworkPrinterWithItsTagsTranslated)
{
    for (const QString &modo : {Modo40, ModoGrafico}) {
        SCOPED_TRACE(modo.toStdString());
        PrinterStandIn impressora;
        const QString porta = u"TCP:127.0.0.1:%1"_s.arg(impressora.porta());
        QFile ini(m_home.path() + u'/' + VendrixHome::programName() + u".ini"_s);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(u"[CONFIG]\r\nModelo=1\r\nPorta=%1\r\n"_s.arg(porta).toLatin1());
        ini.close();
        auto empresa = std::make_shared<TT_EMP>();
        empresa->SetCDEMP(1);
        devices::TImpressaoDoDM cupom([empresa] { return std::shared_ptr<const TT_EMP>(empresa); });
        AmbienteDeImpressao a = ambiente(modo);
        a.impexped = porta;
        a.impreqentlojas = u"N"_s;
        Destinos d;
        d.cupom = &cupom;
        QStringList avisos;
        d.aviso = [&](const QString &m) { avisos << m; };
        imprimir_req(db(), a, m_pedido, 1, 0, d);
        EXPECT_TRUE(avisos.isEmpty()) << avisos.join(u" | "_s).toStdString();
        // The printer reads on a thread of its own: the checks wait until it
        // read every connection to its end, so a tag that is absent is absent
        // from all the paper, not only from the part read so far.
        ASSERT_TRUE(impressora.aguardarFim()) << "the printer's connections did not end; it read "
                                              << impressora.tudo().toHex(' ').left(600).constData();
        const QByteArray b = impressora.tudo();
        // ESC/POS bold through the print-mode byte (ESC ! with bit 3), after the separation's title text.
        EXPECT_TRUE(b.contains("SEPARACAO / VENDAS") && b.contains(QByteArray("\x1b!\x08", 3)))
            << b.toHex(' ').left(600).constData();
        EXPECT_FALSE(b.contains("<n>"));
        EXPECT_FALSE(b.contains("</N>"));
        EXPECT_FALSE(b.contains("<i>"));
    }
}

// The papers the order conclusion asks of the main form in the 40-column and
// graphic modes go through the main data module's receipt-printer routine,
// the one the program installs: none of them is lost as a printer failure.
TEST_P(ImpressosDaSeparacaoTest, TheMainFormsFortyColumnPapersReachTheDataModulesPrinter)
{
    for (const QString &modo : {Modo40, ModoGrafico}) {
        SCOPED_TRACE(modo.toStdString());
        ContextoDeTeste contexto(m_relogio);
        DialogosDeTeste dialogos(contexto);
        auto impressoras = std::make_shared<Impressoras>();
        contexto.dm.DefinirImpressao(impressoras);
        Destinos d = DestinosDoMenu(contexto);
        QStringList avisos;
        d.aviso = [&](const QString &m) { avisos << m; };
        imprimir_req(db(), ambiente(modo), m_pedido, 1, 0, d);
        EXPECT_TRUE(avisos.isEmpty()) << avisos.join(u" | "_s).toStdString();
        EXPECT_EQ(impressoras->papeis,
                  QStringList({u"cupom EXP1: SEPARACAO / VENDAS"_s, u"cupom EXP1: REQUISICAO P/LOJA: NORTE"_s,
                               u"cupom EXP1: REQUISICAO P/LOJA: SUL"_s}));
        EXPECT_TRUE(dialogos.porta.enviado.isEmpty()) << "nothing raw to the ports in these modes";
    }
}

// A line is found by its product's code, whatever company the product's
// register carries: the saw registered at the head office and supplied by
// location 5, the hammer's register moved to another company.
TEST_P(ImpressosDaSeparacaoTest, ALineIsListedWhateverCompanyItsProductIsRegisteredAt)
{
    db().command(u"UPDATE T_ITENS SET CDEMP = 1 WHERE CDITEM = 50"_s);
    db().command(u"UPDATE T_ITENS SET CDEMP = 9 WHERE CDITEM = 10"_s);
    const AmbienteDeImpressao a = ambiente(Modo40);
    const auto p = LerSeparacao(db(), a, m_pedido, 1);
    ASSERT_TRUE(p);
    QStringList codigos;
    for (const auto &i : p->itens)
        codigos << QString::number(i.linha.i("CDITEM_IV"));
    EXPECT_EQ(codigos, QStringList({u"10"_s, u"20"_s, u"21"_s, u"22"_s, u"30"_s}));
    const QList<PapelDeSeparacao> requisicoes = LerRequisicoes(db(), a, m_pedido, 1);
    ASSERT_EQ(requisicoes.size(), 2);
    ASSERT_EQ(requisicoes.at(1).itens.size(), 1);
    EXPECT_EQ(requisicoes.at(1).itens.first().linha.i("CDITEM_IV"), 50);
    EXPECT_TRUE(LinhasDaRequisicao40(requisicoes.at(1), a).join(u'\n').contains(u"SERROTE 22 POLEGADAS"_s));
}

VX_DB_TEST_SUITE(ImpressosDaSeparacaoTest);

} // namespace
} // namespace vx::test
