// The separation and requisition papers of a recorded order: golden files,
// one requisition per supplying location, the printing entry's decision
// table against recording printers, and a 40-column paper through the
// receipt-printer routine to a network printer stand-in.

#include "tests/sales/orders/printouts/PedidoDeTeste.h"

#include "core/db/ConnectionFile.h"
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
#include "tests/core/dm/DmFixture.h"
#include "tests/support/DialogSink.h"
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
    // Records the paper under the route "cupom", with its tags stripped from the first line.
    // value(0) gives an empty string for a paper with no lines, where at(0) would be out of range.
    // A refused port throws before anything is stored.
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
        // The same refusal as on the receipt route, so one setting of falhar makes a printer fail
        // in the 40-column and in the 80-column modes.
        if (porta == falhar)
            throw Error(u"porta fechada"_s);
        // Splitting at the line feed leaves the carriage return on each piece, and trimmed() takes
        // it off. The first piece with any text is the title; the empty lines that open a raw
        // paper are passed over.
        const QList<QByteArray> linhas = bytes.split('\n');
        QByteArray primeira;
        for (const QByteArray &l : linhas)
            if (!l.trimmed().isEmpty()) {
                primeira = l.trimmed();
                break;
            }
        // The control codes of the title left out.
        primeira.replace('\x0f', "").replace('\x0e', "").replace('\x12', "");
        // The prefix "porta" or "cupom" keeps the two routes apart, so a paper that took the wrong
        // route fails the comparison even when its printer and title are right.
        papeis << u"porta %1: "_s.arg(porta) + QString::fromLatin1(primeira);
        brutos << bytes;
    }

    // The destinations point back to this object, through both interfaces and through the lambda.
    // It must outlive them and stay at the same address while printing goes on.
    Destinos destinos()
    {
        Destinos d;
        d.cupom = this;
        d.porta = this;
        d.aviso = [this](const QString &m) { avisos << m; };
        return d;
    }

    // Null until a test sets it, so no named port fails by default.
    QString falhar;
    // papeis collects both routes in printing order, while textos gets only receipt papers and
    // brutos only raw ones. Their indexes match those of papeis as long as a test uses a single
    // route.
    QStringList papeis, avisos;
    QList<QStringList> textos;
    QList<QByteArray> brutos;
};

// Adds to the recorded order a service line at the selling company, so the tests of this suite
// also check that services stay off the papers and out of the item counts.
class ImpressosDaSeparacaoTest : public PedidoDeTeste
{
protected:
    void SetUp() override
    {
        PedidoDeTeste::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function. Without
        // this check the inserts below would run without the order they depend on.
        if (IsSkipped() || HasFatalFailure())
            return;
        // A service line, which no paper lists.
        db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, SERVICOSN) VALUES (60, 1, 'MONTAGEM', 'SV', 'S')"_s);
        // The line is at company 1 like the goods of the separation and carries ST 'S', so its
        // absence from the papers comes from being a service and not from its location or status.
        db().command(u"INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, DEITEM_IV, QTDESOL_IV, "
                     "PRECPRA_IV, UNDITEM_IV, ST, MP) VALUES (?, 1, 1, 60, 1, 'MONTAGEM', 1, 30, 'SV', 'S', 'N')"_s,
                     {m_pedido});
    }
    // Being a member, it is in place before SetUp and lasts until the fixture is destroyed, after
    // TearDown.
    ScopedHome m_home;
};

TEST_P(ImpressosDaSeparacaoTest, PapersMatchTheirGoldenFiles)
{
    // The papers are read once, with the 40-column environment, and then laid out in both widths:
    // the data read does not belong to a layout.
    const AmbienteDeImpressao a40 = ambiente(Modo40), a80 = ambiente(Modo80);
    const auto separacao = LerSeparacao(db(), a40, m_pedido, 1);
    ASSERT_TRUE(separacao);
    const QList<PapelDeSeparacao> requisicoes = LerRequisicoes(db(), a40, m_pedido, 1);
    // Fixes the order too: index 0 is the first supplying location and index 1 the second. The
    // golden files use one of them for each width, so each location is covered once.
    ASSERT_EQ(requisicoes.size(), 2);
    CompararComOuro(u"separacao40"_s, bytesDasLinhas(LinhasDaSeparacao40(*separacao, a40)));
    CompararComOuro(u"separacao80"_s, bytesDasLinhas(LinhasDaSeparacao80(*separacao, a80)));
    CompararComOuro(u"requisicao40"_s, bytesDasLinhas(LinhasDaRequisicao40(requisicoes.at(0), a40)));
    CompararComOuro(u"requisicao80"_s, bytesDasLinhas(LinhasDaRequisicao80(requisicoes.at(1), a80)));
}

TEST_P(ImpressosDaSeparacaoTest, AnOrderDrawingOnTwoLocationsGivesOneRequisitionForEach)
{
    Impressoras impressoras;
    // Calls the 40-column requisition routine directly, past the decision table of imprimir_req,
    // so the settings and the delivery gate play no part here.
    imprimir_req_40(db(), ambiente(Modo40), m_pedido, 1, 0, impressoras.destinos());
    EXPECT_EQ(impressoras.papeis,
              QStringList({u"cupom EXP1: REQUISICAO P/LOJA: NORTE"_s, u"cupom EXP1: REQUISICAO P/LOJA: SUL"_s}));
    ASSERT_EQ(impressoras.textos.size(), 2);
    // Joined into one text so that contains() can look for a fragment anywhere in the paper. On
    // the list itself it would compare whole lines.
    const QString norte = impressoras.textos.at(0).join(u'\n'), sul = impressoras.textos.at(1).join(u'\n');
    EXPECT_TRUE(norte.contains(u"TINTA ACRILICA"_s));
    EXPECT_FALSE(norte.contains(u"SERROTE"_s));
    EXPECT_TRUE(sul.contains(u"SERROTE"_s));
    EXPECT_TRUE(sul.contains(u"<n>Local: G-01</N>"_s));
    // The papers end with 14 empty lines and the copy of the last one stays.
    EXPECT_EQ(impressoras.textos.at(1).mid(impressoras.textos.at(1).size() - 14), QStringList(14, QString()));
    // Of the two papers printed, the file has to hold the second. Finding SUL shows that the copy
    // was written for the last paper too and not just for the first.
    QFile ultima(shell::ImpressaoMatricial::ArquivoUltimaImp());
    ASSERT_TRUE(ultima.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ultima.readAll().contains("REQUISICAO P/LOJA: SUL"));
}

TEST_P(ImpressosDaSeparacaoTest, SeparationListsOnlyTheOwnLocationsActiveGoods)
{
    const auto p = LerSeparacao(db(), ambiente(Modo40), m_pedido, 1);
    ASSERT_TRUE(p);
    QStringList codigos;
    // The codes are taken from the records read, before any layout, so a wrong list here points to
    // the reading and not to the printing.
    for (const auto &i : p->itens)
        codigos << QString::number(i.linha.i("CDITEM_IV"));
    // The hammer, the kit with its two raw materials and the cement; no service, nothing of 2 or 5.
    EXPECT_EQ(codigos, QStringList({u"10"_s, u"20"_s, u"21"_s, u"22"_s, u"30"_s}));
    EXPECT_EQ(p->itens.first().enderecos, QStringList({u"A1-P2"_s}));
    // Ordered by storage place instead: the hammer (A1-P2) before the raw materials (B3, B4).
    AmbienteDeImpressao porEndereco = ambiente(Modo40);
    porEndereco.ordsepreg = u"N"_s;
    // Emptied because the same list is filled again below; otherwise the second comparison would
    // see both readings one after the other.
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
    // The expected names are made of route, port and first line. The 40-column title is the bare
    // "SEPARACAO / VENDAS", while the 80-column one also carries the number, the delivery kind and
    // the seller.
    const QString sep40 = u"cupom EXP1: SEPARACAO / VENDAS"_s, imed40 = u"cupom IMED1: SEPARACAO / VENDAS"_s;
    const QString norte40 = u"cupom EXP1: REQUISICAO P/LOJA: NORTE"_s, sul40 = u"cupom EXP1: REQUISICAO P/LOJA: SUL"_s;
    // The number is padded with zeros to six digits, so an order 42 would be looked for as 000042.
    const QString sep80 = u"porta EXP1: SEPARACAO / VENDAS: %1  ENTREGAR       (ANA PAULA DE OLIVEIRA)"_s.arg(
                      m_pedido, 6, 10, QChar(u'0')),
                  norte80 = u"porta EXP1: REQUISICAO P/LOJA: NORTE"_s, sul80 = u"porta EXP1: REQUISICAO P/LOJA: SUL"_s;
    // Three decisions combine. The gate comes first: "TODAS" lets all kinds through, another text
    // must equal the name of the order's kind, and a refused kind prints nothing whatever the
    // other settings say. The separation then prints unless the requisitions-only setting is
    // exactly "S", and the requisitions print when their own setting is "S". With "S" and "N"
    // neither does, and the list is empty.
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
        // The order is changed in the database and keeps the value for the next round, so each
        // case states its kind even where the kind does not matter.
        db().command(u"UPDATE T_VENDAS SET TPENT = ? WHERE NRVEN_V = ? AND CDEMP_V = 1"_s,
                     {QString::fromLatin1(c.tpent), m_pedido});
        // A new environment for each case, so the settings of one case cannot leak into the next.
        AmbienteDeImpressao a = ambiente(c.modo);
        a.impsomentereq = QString::fromLatin1(c.somenteReq);
        a.impreqentlojas = QString::fromLatin1(c.reqLojas);
        a.stimpexp = QString::fromLatin1(c.stimpexp);
        Impressoras impressoras;
        imprimir_req(db(), a, m_pedido, 1, 0, impressoras.destinos());
        EXPECT_EQ(impressoras.papeis, c.esperado);
        // Tells an empty list apart from a failure: in the cases that print nothing, no printer
        // was tried and refused.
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
    // Three papers with two messages each: the error, then the notice that the printer is off. Six
    // messages also show that the separation's failure did not stop the requisitions.
    EXPECT_EQ(impressoras.avisos,
              QStringList({u"Erro: porta fechada"_s, u"Impressora Expedicao Desligada!"_s, u"Erro: porta fechada"_s,
                           u"Impressora Expedicao Desligada!"_s, u"Erro: porta fechada"_s,
                           u"Impressora Expedicao Desligada!"_s}));
    // A recorder of its own, so the messages of the 80-column run are not added to the six above.
    // The expected count is five: one for the separation and two for each of the two requisitions.
    Impressoras de80;
    de80.falhar = u"EXP1"_s;
    imprimir_req(db(), ambiente(Modo80), m_pedido, 1, 0, de80.destinos());
    // The separation tells only that the printer is off; each requisition
    // tells the error first.
    EXPECT_EQ(de80.avisos, QStringList({u"Impressora Expedicao Desligada!"_s, u"Erro: porta fechada"_s,
                                        u"Impressora Expedicao Desligada!"_s, u"Erro: porta fechada"_s,
                                        u"Impressora Expedicao Desligada!"_s}));
}

// The 40-column requisition of location 2, line by line where its rules
// branch: the street on one line up to 20 characters, on two or three
// beyond; the description on one to three lines; no cell phone; the
// observation rule both ways; lines that do not count; an immediate
// delivery at the immediate printer with the server's date.
TEST_P(ImpressosDaSeparacaoTest, RequisitionLinesFollowTheirBranches)
{
    Session &s = db();
    // Reads and lays out the first requisition again at each call, so it sees the updates made
    // just before. The checks inside are EXPECT because ASSERT ends in a plain return, which a
    // lambda with a result cannot have; value(0) and the isEmpty test keep an empty list from
    // being indexed.
    const auto requisicao = [&](const AmbienteDeImpressao &a) {
        const QList<PapelDeSeparacao> r = LerRequisicoes(s, a, m_pedido, 1);
        EXPECT_EQ(r.size(), 2);
        EXPECT_EQ(r.value(0).local.t("APELIDO"), u"NORTE"_s);
        return r.isEmpty() ? QStringList() : LinhasDaRequisicao40(r.first(), a);
    };
    // Changes the order's delivery street only. The district and the city stay, so the expected
    // lines differ from case to case just by the street.
    const auto endereco = [&](const char *rua) {
        s.command(u"UPDATE T_ENDENT SET ENDE = ? WHERE NRVEN = ? AND CDEMP = 1"_s, {QString::fromLatin1(rua), m_pedido});
    };
    // The limits are 20 characters for sharing a line with the district and 34 for the "END.:"
    // line. The street of 40 characters therefore ends its first line with "KUBIT", and the
    // remaining six, "SCHEKX", go below with an indent of five. A street made of blanks counts as
    // none, and the customer's is used.
    const struct
    {
        const char *regra, *rua;
        QStringList linhas, ausentes;
    } ruas[] = {
        {"20 characters: one line with the district", "RUA ABCDEFGHIJ 12345",
         {u"<n>RUA ABCDEFGHIJ 12345                REBOUCAS</N>"_s},
         {u"<n>BAIRRO: REBOUCAS                           </N>"_s}},
        {"21 characters: street and district apart", "RUA ABCDEFGHIJ 123456",
         {u"<n>END.:RUA ABCDEFGHIJ 123456                 </N>"_s, u"<n>BAIRRO: REBOUCAS                           </N>"_s},
         {}},
        {"40 characters: the rest of the street below", "AVENIDA PRESIDENTE JUSCELINO KUBITSCHEKX",
         {u"<n>END.:AVENIDA PRESIDENTE JUSCELINO KUBIT    </N>"_s,
          u"<n>     SCHEKX                                </N>"_s, u"<n>BAIRRO: REBOUCAS                           </N>"_s},
         {}},
        {"blank: the customer's street and number", "  ", {u"<n>RUA DAS PALMEIRAS 50                REBOUCAS</N>"_s}, {}},
    };
    for (const auto &c : ruas) {
        SCOPED_TRACE(c.regra);
        endereco(c.rua);
        const QStringList l = requisicao(ambiente(Modo40));
        // The whole paper goes into the failure message, since a missing line says little without
        // the lines that were printed instead.
        for (const QString &x : c.linhas)
            EXPECT_TRUE(l.contains(x)) << x.toStdString() << "\n" << l.join(u'\n').toStdString();
        for (const QString &x : c.ausentes)
            EXPECT_FALSE(l.contains(x)) << x.toStdString();
    }

    // The description column holds 60 characters.
    const QString d60 = u"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGH"_s;
    // The first line takes characters 1 to 29 of the description, ending in the second C, and the
    // next one characters 30 to 58. Of a text of 59 characters only the G is left for a third
    // line, and of 60 the G and the H.
    const QString l1 = u"<n>002   000040 ABCDEFGHIJKLMNOPQRSTUVWXYZABC  </N>"_s;
    const QString l2 = u"<n>             DEFGHIJKLMNOPQRSTUVWXYZABCDEF  </N>"_s;
    // The lengths lie on both sides of the first break, 29 and 30, and just past the second, 59,
    // with 60 as the longest text the column holds.
    const struct
    {
        int tamanho;
        QStringList linhas;
    } descricoes[] = {{29, {l1}}, {30, {l1, u"<n>             D                              </N>"_s}}, {59, {l1, l2, u"<n>             G                              </N>"_s}},
                       {60, {l1, l2, u"<n>             GH                             </N>"_s}}};
    for (const auto &c : descricoes) {
        SCOPED_TRACE(c.tamanho);
        s.command(u"UPDATE T_ITSVEN SET DEITEM_IV = ? WHERE NRVEN_IV = ? AND CDITEM_IV = 40"_s, {d60.left(c.tamanho), m_pedido});
        const QStringList l = requisicao(ambiente(Modo40));
        const qsizetype i = l.indexOf(l1);
        ASSERT_GE(i, 0) << l.join(u'\n').toStdString();
        // One line more than the description is compared, the one with quantity and price. A
        // superfluous continuation line would push it down and fail the check.
        EXPECT_EQ(l.mid(i, c.linhas.size() + 1),
                  c.linhas + QStringList{u"<n>           1 GL   X   R$ 189,90      SUVINIL</N>"_s});
    }

    {
        SCOPED_TRACE("no cell phone: no CEL part");
        // Two blanks and not an empty value, so the test also covers a number that is empty only
        // after trimming.
        s.command(u"UPDATE T_CLI SET CELCLI = '  ' WHERE CDCLI = 55"_s);
        const QStringList l = requisicao(ambiente(Modo40));
        EXPECT_TRUE(l.contains(u"<n>FONE: (41)99988-7766                        </N>"_s)) << l.join(u'\n').toStdString();
        EXPECT_FALSE(l.join(u'\n').contains(u"CEL:"_s));
        // The 80-column line formats the area code alone; without it, nothing.
        const auto linha80 = [&] {
            const QList<PapelDeSeparacao> r = LerRequisicoes(s, ambiente(Modo80), m_pedido, 1);
            return r.isEmpty() ? QStringList() : LinhasDaRequisicao80(r.first(), ambiente(Modo80));
        };
        QStringList l80 = linha80();
        // With no cell number the second phone is made from the area code alone: 41 filled with
        // zeros to eight digits and split in the middle gives 0000-0041.
        EXPECT_TRUE(l80.contains(u"         CURITIBA, PR FONE: (41)99988-7766, 0000-0041"_s)) << l80.join(u'\n').toStdString();
        // With no area code the phone is printed as it is stored, without parentheses, and nothing
        // follows the comma. The stored text already has its hyphen, so the formatting of plain
        // digits is not involved.
        s.command(u"UPDATE T_CLI SET DDDCLI = NULL, FONECLI = '3333-4444' WHERE CDCLI = 55"_s);
        l80 = linha80();
        EXPECT_TRUE(l80.contains(u"         CURITIBA, PR FONE: 3333-4444, "_s)) << l80.join(u'\n').toStdString();
        // Puts the area code and the phone back for the blocks below. The cell number stays blank
        // for the rest of the test.
        s.command(u"UPDATE T_CLI SET DDDCLI = '41', FONECLI = '999887766' WHERE CDCLI = 55"_s);
    }
    // An observation line has an indent of seven blanks. semObs is that line with nothing after
    // the indent, which is distinct from having no line at all.
    const QString obs = u"<n>       COR AZUL</N>"_s, semObs = u"<n>       </N>"_s;
    // With the setting "N" a line appears only for an observation that has text. With "S" even an
    // empty one gives its line, and a dash is what stands for none. The stored values have blanks
    // around them to show that they are trimmed first: " - " counts as the dash.
    const struct
    {
        const char *complemento, *observacao;
        QStringList presentes, ausentes;
    } observacoes[] = {
        {"N", "", {}, {semObs}},
        {"N", " COR AZUL ", {obs}, {semObs}},
        {"S", "", {semObs}, {}},
        {"S", " - ", {}, {semObs, u"<n>       -</N>"_s}},
    };
    for (const auto &c : observacoes) {
        SCOPED_TRACE(std::string(c.complemento) + " [" + c.observacao + "]");
        s.command(u"UPDATE T_ITSVEN SET OBS = ? WHERE NRVEN_IV = ? AND CDITEM_IV = 40"_s,
                  {QString::fromLatin1(c.observacao), m_pedido});
        // Made anew in each round and changed only in the complement setting, so the observation
        // alone and this one setting explain the difference between the cases.
        AmbienteDeImpressao a = ambiente(Modo40);
        a.itemcomple = QString::fromLatin1(c.complemento);
        const QStringList l = requisicao(a);
        for (const QString &x : c.presentes)
            EXPECT_TRUE(l.contains(x)) << x.toStdString() << "\n" << l.join(u'\n').toStdString();
        for (const QString &x : c.ausentes)
            EXPECT_FALSE(l.contains(x)) << x.toStdString() << "\n" << l.join(u'\n').toStdString();
    }

    {
        SCOPED_TRACE("an immediate delivery: the immediate printer and the server's date to deliver");
        // The change stays in force for the next block as well; the blocks of this test build on
        // one another's data.
        s.command(u"UPDATE T_VENDAS SET TPENT = 'I' WHERE NRVEN_V = ? AND CDEMP_V = 1"_s, {m_pedido});
        Impressoras impressoras;
        imprimir_req_40(s, ambiente(Modo40), m_pedido, 1, 0, impressoras.destinos());
        EXPECT_EQ(impressoras.papeis,
                  QStringList({u"cupom IMED1: REQUISICAO P/LOJA: NORTE"_s, u"cupom IMED1: REQUISICAO P/LOJA: SUL"_s}));
        ASSERT_FALSE(impressoras.textos.isEmpty());
        const QStringList &l = impressoras.textos.first();
        // The date is cut to the first eight characters of "25/03/2024 10:31:05", which gives
        // 25/03/20 with half of the year.
        EXPECT_TRUE(l.contains(u"<n>ENTREGAR: 25/03/20           TERM.: 10.0.0.5</N>"_s)) << l.join(u'\n').toStdString();
        EXPECT_TRUE(l.contains(u"<n>                  IMEDIATA                  </N>"_s));
    }
    {
        SCOPED_TRACE("a line not active at the location: the paper with no items");
        // Location 2 supplies a single line, so making it inactive leaves its requisition empty.
        // The paper must still come, as the lambda goes on expecting two requisitions.
        s.command(u"UPDATE T_ITSVEN SET ST = 'E' WHERE NRVEN_IV = ? AND CDITEM_IV = 40"_s, {m_pedido});
        const QStringList l = requisicao(ambiente(Modo40));
        EXPECT_TRUE(l.contains(u"<n>ITENS: 0           DATA: 25/03/2024 10:31:05</N>"_s)) << l.join(u'\n').toStdString();
        EXPECT_TRUE(l.contains(u"<n>EMP   CODIGO        DESCRICAO               </N>"_s));
        // "GL   X" belongs to the line with quantity and price, so its absence shows that no part
        // of the item was printed, not just that the count is 0.
        EXPECT_FALSE(l.join(u'\n').contains(u"GL   X"_s));
    }
}

TEST_P(ImpressosDaSeparacaoTest, EightyColumnPapersCarryNoReceiptTags)
{
    Impressoras impressoras;
    imprimir_req(db(), ambiente(Modo80), m_pedido, 1, 0, impressoras.destinos());
    // One separation and two requisitions, in that order, so index 0 below is the separation.
    ASSERT_EQ(impressoras.brutos.size(), 3);
    for (const QByteArray &b : impressoras.brutos) {
        EXPECT_FALSE(b.contains("<n>")) << b.constData();
        EXPECT_FALSE(b.contains("</N>"));
        // The closing bytes come on each paper and not once at the end of the job, since each one
        // is sent to the port on its own.
        EXPECT_TRUE(b.endsWith("\r\n\x1bm\r\n\x1bw"));
    }
    // In this layout the storage place stands at the start of its line, with no tag around it.
    EXPECT_TRUE(impressoras.brutos.at(0).contains("\r\nLocal: A1-P2\r\n"));
}

// The receipt-printer routine of the devices on a network printer: the tags
// become printer commands in the 40-column mode and in the graphic one.
TEST_P(ImpressosDaSeparacaoTest, FortyColumnPaperReachesANetworkPrinterWithItsTagsTranslated)
{
    for (const QString &modo : {Modo40, ModoGrafico}) {
        SCOPED_TRACE(modo.toStdString());
        // A new printer for each mode, so the bytes checked in the second round cannot come from
        // the first.
        CupomNoStandIn c;
        PrinterStandIn &impressora = c.impressora;
        const QString &porta = c.porta;
        devices::TImpressaoDoDM &cupom = c.cupom;
        AmbienteDeImpressao a = ambiente(modo);
        a.impexped = porta;
        // Leaves the separation as the only paper, so the title and the tags looked for below
        // belong to it.
        a.impreqentlojas = u"N"_s;
        // No raw port is given: in these two modes the papers go through the receipt printer
        // alone.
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
        // Taken only after the wait has succeeded, so the copy holds the complete paper and the
        // checks for absent tags mean something.
        const QByteArray b = impressora.tudo();
        // ESC/POS bold through the print-mode byte (ESC ! with bit 3), after the separation's title text.
        EXPECT_TRUE(b.contains("SEPARACAO / VENDAS") && b.contains(QByteArray("\x1b!\x08", 3)))
            << b.toHex(' ').left(600).constData();
        EXPECT_FALSE(b.contains("<n>"));
        EXPECT_FALSE(b.contains("</N>"));
        // The raw materials of the kit are laid out in <i> tags, so the separation does contain
        // them before the translation and this check is not an empty one.
        EXPECT_FALSE(b.contains("<i>"));
    }
}

// The session's environment leaves the footer's date to the database
// server: a terminal whose clock is on another day prints the server's.
TEST_P(ImpressosDaSeparacaoTest, TheFooterDateIsTheServersEvenWhenTheTerminalsClockDiffers)
{
    ContextoDeTeste contexto{m_relogio};
    ConectarComoCaixa(contexto, info());
    // The environment comes from the menu and not from ambiente(), because the point is what the
    // session itself sets. Its own clock says 25/03/2024, which is the date that must not reach
    // the footer.
    const AmbienteDeImpressao a = AmbienteDoMenu(contexto, Modo40);
    ASSERT_EQ(a.agora.date(), QDate(2024, 3, 25));
    // Asks the server for its date in the dialect of the database under test. Wrapping the value
    // in a Registro lets d() turn it into a date and time whatever form the engine returns.
    const QDate servidor =
        Registro({{u"AGORA"_s, db().scalar(u"SELECT "_s + db().dialect().now())}}).d("AGORA").date();
    // On the same day the two sources would print the same date and the checks below would pass
    // without proving anything.
    ASSERT_NE(servidor, a.agora.date()) << "the fixture needs two clocks on different days";
    const QList<PapelDeSeparacao> requisicoes = LerRequisicoes(db(), a, m_pedido, 1);
    ASSERT_FALSE(requisicoes.isEmpty());
    // Only the date and the blank after it are compared. The time goes on between the two queries
    // and would not match.
    EXPECT_TRUE(requisicoes.first().data.startsWith(servidor.toString(u"dd/MM/yyyy "_s)))
        << requisicoes.first().data.toStdString();
    const auto separacao = LerSeparacao(db(), a, m_pedido, 1);
    ASSERT_TRUE(separacao);
    EXPECT_TRUE(separacao->data.startsWith(servidor.toString(u"dd/MM/yyyy "_s))) << separacao->data.toStdString();
    // The counterpart of ConectarComoCaixa above, so the connection set up for this test does not
    // remain in force after it.
    EsquecerConfiguracaoDeConexao();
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
        // Held by a shared pointer because the data module keeps a share of it; the test's own
        // share lets it read the papers afterwards.
        auto impressoras = std::make_shared<Impressoras>();
        contexto.dm.DefinirImpressao(impressoras);
        Destinos d = DestinosDoMenu(contexto);
        QStringList avisos;
        // Replaces only the notice of the menu's destinations, so a failure is collected here and
        // not shown as a dialog. The printer and the port remain the ones the menu supplies.
        d.aviso = [&](const QString &m) { avisos << m; };
        imprimir_req(db(), ambiente(modo), m_pedido, 1, 0, d);
        EXPECT_TRUE(avisos.isEmpty()) << avisos.join(u" | "_s).toStdString();
        EXPECT_EQ(impressoras->papeis,
                  QStringList({u"cupom EXP1: SEPARACAO / VENDAS"_s, u"cupom EXP1: REQUISICAO P/LOJA: NORTE"_s,
                               u"cupom EXP1: REQUISICAO P/LOJA: SUL"_s}));
        // Checks the other route as well: a paper sent to both would satisfy the list of receipt
        // papers above.
        EXPECT_TRUE(dialogos.porta.enviado.isEmpty()) << "nothing raw to the ports in these modes";
    }
}

// A line is found by its product's code, whatever company the product's
// register carries: the saw registered at the head office and supplied by
// location 5, the hammer's register moved to another company.
TEST_P(ImpressosDaSeparacaoTest, ALineIsListedWhateverCompanyItsProductIsRegisteredAt)
{
    // Item 50 is supplied by location 5 but now registered at company 1, and the hammer below goes
    // to company 9, which has no part in the sale. Matching the company along with the code would
    // lose both lines.
    db().command(u"UPDATE T_ITENS SET CDEMP = 1 WHERE CDITEM = 50"_s);
    db().command(u"UPDATE T_ITENS SET CDEMP = 9 WHERE CDITEM = 10"_s);
    const AmbienteDeImpressao a = ambiente(Modo40);
    const auto p = LerSeparacao(db(), a, m_pedido, 1);
    ASSERT_TRUE(p);
    QStringList codigos;
    for (const auto &i : p->itens)
        codigos << QString::number(i.linha.i("CDITEM_IV"));
    // The same list as with the registers untouched: the hammer is neither missing nor repeated.
    EXPECT_EQ(codigos, QStringList({u"10"_s, u"20"_s, u"21"_s, u"22"_s, u"30"_s}));
    const QList<PapelDeSeparacao> requisicoes = LerRequisicoes(db(), a, m_pedido, 1);
    ASSERT_EQ(requisicoes.size(), 2);
    // Exactly one line, because a product matched more than once would show here as a duplicate.
    ASSERT_EQ(requisicoes.at(1).itens.size(), 1);
    EXPECT_EQ(requisicoes.at(1).itens.first().linha.i("CDITEM_IV"), 50);
    EXPECT_TRUE(LinhasDaRequisicao40(requisicoes.at(1), a).join(u'\n').contains(u"SERROTE 22 POLEGADAS"_s));
}

// The 40-column separation's street lines by the trimmed street's length:
// up to 20 beside the district, over 20 on "END.:" and "BAIRRO: " lines,
// over 34 with the continuation of characters 35 to 54.
TEST_P(ImpressosDaSeparacaoTest, TheFortyColumnStreetLinesFollowTheStreetsLength)
{
    const auto n = [](const QString &t) { return u"<n>"_s + t + u"</N>"_s; };
    // The last street is built around the limit of 34: "AVENIDA PRESIDENTE GETULIO VARGAS " takes
    // exactly 34 characters with its final blank, so the continuation starts cleanly at "1500 SALA
    // 4".
    const QString rua20 = u"RUA DAS FLORES 12345"_s, rua21 = u"RUA DAS FLORES 123456"_s,
                  rua45 = u"AVENIDA PRESIDENTE GETULIO VARGAS 1500 SALA 4"_s;
    // The second case is the first with two blanks on each side, 24 characters in all. It must
    // still give the single line, which shows that the length is measured after trimming.
    const struct
    {
        QString rua;
        QStringList linhas;
    } casos[] = {
        {rua20, {n(rua20 + u"    "_s + u"REBOUCAS"_s.rightJustified(20))}},
        {u"  "_s + rua20 + u"  "_s, {n(rua20 + u"    "_s + u"REBOUCAS"_s.rightJustified(20))}},
        {rua21, {n((u"END.:"_s + rua21).leftJustified(43)), n(u"BAIRRO: REBOUCAS"_s.leftJustified(43))}},
        {rua45,
         {n((u"END.:"_s + rua45.left(34)).leftJustified(43)), n((u"     1500 SALA 4"_s).leftJustified(43)),
          n(u"BAIRRO: REBOUCAS"_s.leftJustified(43))}},
    };
    const AmbienteDeImpressao a = ambiente(Modo40);
    for (const auto &c : casos) {
        SCOPED_TRACE(c.rua.toStdString());
        db().command(u"UPDATE T_ENDENT SET ENDE = ? WHERE NRVEN = ? AND CDEMP = 1"_s, {c.rua, m_pedido});
        const auto p = LerSeparacao(db(), a, m_pedido, 1);
        ASSERT_TRUE(p);
        const QStringList l = LinhasDaSeparacao40(*p, a);
        // The street begins at index 4 of the paper in all the cases; only the number of lines it
        // takes varies.
        EXPECT_EQ(l.mid(4, c.linhas.size()), c.linhas);
        // The city has to come right after the last street line, so a superfluous continuation
        // line would be noticed.
        EXPECT_TRUE(l.at(4 + c.linhas.size()).startsWith(u"<n>CIDADE:CURITIBA/PR"_s)) << l.at(4 + c.linhas.size()).toStdString();
    }
}

// Descriptions go on as many lines as they need: 29 characters a line for
// an ordinary item, 23 for a raw material, each continuation indented 13.
TEST_P(ImpressosDaSeparacaoTest, TheFortyColumnDescriptionsContinueOnTheirOwnLines)
{
    // Both helpers fill the text to 44 characters. An ordinary line is padded to that width at
    // once, while a raw material has six blanks of indent and 38 characters of text, which is why
    // its description breaks six characters earlier.
    const auto n = [](const QString &t) { return u"<n>"_s + t.leftJustified(44) + u"</N>"_s; };
    const auto i = [](const QString &t) { return u"<i>      "_s + t.leftJustified(38) + u"</i>"_s; };
    const QString d29 = u"PARAFUSADEIRA A BATERIA 12V C"_s, d30 = d29 + u"O"_s,
                  d59 = u"PARAFUSADEIRA A BATERIA 12V COM DUAS BATERIAS E MALETA PLXY"_s;
    const QString m23 = u"DOBRADICA REFORCADA 3PO"_s, m24 = m23 + u"L"_s,
                  m47 = u"DOBRADICA REFORCADA 3POL COM PARAFUSOS E BUCHAS"_s;
    // The breaks expected below depend on these lengths: 59 is 29 + 29 + 1 and 47 is 23 + 23 + 1,
    // so each longest text leaves a single character for its third line.
    ASSERT_EQ(d59.size(), 59);
    ASSERT_EQ(m47.size(), 47);
    // Each case changes an ordinary item and a raw material together: exactly one full line, one
    // character too many, and two full lines with one character left over.
    const struct
    {
        QString martelo, dobradica;
        QStringList linhasDoMartelo, linhasDaDobradica;
    } casos[] = {
        {d29, m23, {n(u"001   000010 "_s + d29)}, {i(u"001   000021 "_s + m23)}},
        {d30, m24, {n(u"001   000010 "_s + d29), n(QString(13, u' ') + u"O"_s)},
         {i(u"001   000021 "_s + m23), i(QString(13, u' ') + u"L"_s)}},
        {d59, m47,
         {n(u"001   000010 "_s + d59.left(29)), n(QString(13, u' ') + d59.mid(29, 29)), n(QString(13, u' ') + u"Y"_s)},
         {i(u"001   000021 "_s + m47.left(23)), i(QString(13, u' ') + m47.mid(23, 23)), i(QString(13, u' ') + u"S"_s)}},
    };
    const AmbienteDeImpressao a = ambiente(Modo40);
    for (const auto &c : casos) {
        SCOPED_TRACE(c.martelo.toStdString());
        // Both descriptions are overwritten in every round, so no case depends on the texts left
        // by the one before.
        db().command(u"UPDATE T_ITSVEN SET DEITEM_IV = ? WHERE NRVEN_IV = ? AND CDITEM_IV = 10"_s, {c.martelo, m_pedido});
        db().command(u"UPDATE T_ITSVEN SET DEITEM_IV = ? WHERE NRVEN_IV = ? AND CDITEM_IV = 21"_s, {c.dobradica, m_pedido});
        const auto p = LerSeparacao(db(), a, m_pedido, 1);
        ASSERT_TRUE(p);
        const QStringList l = LinhasDaSeparacao40(*p, a);
        const qsizetype martelo = l.indexOf(c.linhasDoMartelo.first());
        ASSERT_GT(martelo, 0);
        EXPECT_EQ(l.mid(martelo, c.linhasDoMartelo.size()), c.linhasDoMartelo);
        // The line with the quantity must follow directly. This rules out an empty continuation
        // line when a description fills its last line exactly, as the one of 29 characters does.
        EXPECT_EQ(l.at(martelo + c.linhasDoMartelo.size()), u"<n>            2 UN   TRAMONTINA</N>"_s);
        const qsizetype dobradica = l.indexOf(c.linhasDaDobradica.first());
        ASSERT_GT(dobradica, 0);
        EXPECT_EQ(l.mid(dobradica, c.linhasDaDobradica.size()), c.linhasDaDobradica);
        // The quantity of a raw material keeps the italic tag and the deeper indent of its
        // description.
        EXPECT_EQ(l.at(dobradica + c.linhasDaDobradica.size()), u"<i>             3 UN       PAPAIZ</i>"_s);
    }
}

// The customer without a cell phone, the observation rule both ways, an item
// with two storage places, an immediate delivery's date and printer, in
// both layouts.
TEST_P(ImpressosDaSeparacaoTest, PhonesObservationsStoragePlacesAndTheImmediateDeliveryInBothLayouts)
{
    db().command(u"UPDATE T_CLI SET CELCLI = '' WHERE CDCLI = 55"_s);
    // A dash on the cement, while the kit keeps its empty observation: the two items meet opposite
    // branches of the complement setting.
    db().command(u"UPDATE T_ITSVEN SET OBS = '-' WHERE NRVEN_IV = ? AND CDITEM_IV = 30"_s, {m_pedido});
    // A second stock row for the hammer, under another company's code and with a balance of 0. Its
    // place must still be printed, since the balance does not decide that.
    db().command(u"INSERT INTO T_SALDOIT (CDITEM, CDEMP, EMPITEM, SALDO, ENDEST) VALUES (10, 1, 9, 0, 'Z9-FUNDO')"_s);
    db().command(u"UPDATE T_VENDAS SET TPENT = 'I' WHERE NRVEN_V = ? AND CDEMP_V = 1"_s, {m_pedido});
    // With "S" the empty observation of the kit gets its line and the dash of the cement means
    // none. With "N" it is the reverse: an empty text gives no line and the dash is printed like
    // any other text.
    const struct
    {
        const char *complemento;
        bool kitComLinha, cimentoComLinha;
    } casos[] = {{"S", true, false}, {"N", false, true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.complemento);
        AmbienteDeImpressao a40 = ambiente(Modo40), a80 = ambiente(Modo80);
        a40.itemcomple = a80.itemcomple = QString::fromLatin1(c.complemento);
        // One reading serves both layouts, so a difference between the 40-column and the 80-column
        // checks comes from the layout alone.
        const auto p = LerSeparacao(db(), a40, m_pedido, 1);
        ASSERT_TRUE(p);
        EXPECT_EQ(ImpressoraDoPapel(*p, a40), u"IMED1"_s);
        const QStringList l40 = LinhasDaSeparacao40(*p, a40);
        EXPECT_EQ(l40.at(7), u"<n>"_s + u"FONE: (41)99988-7766"_s.leftJustified(44) + u"</N>"_s) << "no CEL part";
        const qsizetype martelo = l40.indexOf(u"<n>            2 UN   TRAMONTINA</N>"_s);
        ASSERT_GT(martelo, 0);
        // Each storage place has a line of its own below the quantity, A1-P2 before Z9-FUNDO.
        EXPECT_EQ(l40.mid(martelo + 1, 2), QStringList({u"<n>Local: A1-P2</N>"_s, u"<n>Local: Z9-FUNDO</N>"_s}));
        const qsizetype kit = l40.indexOf(u"<n>            1 KT      PROPRIA</N>"_s);
        ASSERT_GT(kit, 0);
        // Compares two truth values, so one statement requires the blank line in one case and its
        // absence in the other.
        EXPECT_EQ(l40.at(kit + 1) == u"<n>       </N>"_s, c.kitComLinha) << l40.at(kit + 1).toStdString();
        const qsizetype cimento = l40.indexOf(u"<n>            3 SC      VOTORAN</N>"_s);
        ASSERT_GT(cimento, 0);
        EXPECT_EQ(l40.at(cimento + 1) == u"<n>       -</N>"_s, c.cimentoComLinha) << l40.at(cimento + 1).toStdString();
        // The immediate delivery shows the first eight characters of the server's date and time.
        EXPECT_EQ(l40.last(), u"<n>"_s + u"ENTREGAR: 25/03/20"_s + u" TERM.: 10.0.0.5"_s.rightJustified(26) + u"</N>"_s);

        const QStringList l80 = LinhasDaSeparacao80(*p, a80);
        EXPECT_TRUE(l80.contains(u"         CURITIBA, PR FONE: (41)99988-7766, 0000-0041"_s))
            << "the area code alone, zero-filled: " << l80.join(u'|').toStdString();
        // This layout has room for the whole delivery date and time, which the 40-column one cuts
        // after eight characters. The 5 items are the hammer, the kit, its two raw materials and
        // the cement.
        EXPECT_EQ(l80.last(), u"ITENS: 5   DATA: 25/03/2024 10:31:05   ENTREGAR:25/03/2024 10:31:05       TERMINAL: 10.0.0.5"_s);
        // The observation is indented 23 blanks here, against seven in the 40-column paper, but
        // follows the same rule for the dash.
        EXPECT_EQ(l80.contains(QString(23, u' ') + u"-"_s), c.cimentoComLinha);
    }
}

// Lines at the company of the sale that are all services or not active
// still give the paper with 0 items; no line there at all gives none.
TEST_P(ImpressosDaSeparacaoTest, NoActiveGoodsGiveAnEmptyPaperAndNoLinesGiveNone)
{
    // The service is left out of the update, so it remains the one active line at the company. The
    // paper has to come out empty all the same.
    db().command(u"UPDATE T_ITSVEN SET ST = 'C' WHERE NRVEN_IV = ? AND CDEMP_IV = 1 AND CDITEM_IV <> 60"_s, {m_pedido});
    const AmbienteDeImpressao a = ambiente(Modo40);
    auto p = LerSeparacao(db(), a, m_pedido, 1);
    ASSERT_TRUE(p);
    const QStringList l = LinhasDaSeparacao40(*p, a);
    // The count is padded to 16 characters and the date aligned right in 28, which together fill
    // the 44 of the line.
    EXPECT_EQ(l.at(l.size() - 2), u"<n>"_s + u"ITENS: 0"_s.leftJustified(16) + u"DATA: 25/03/2024 10:31:05"_s.rightJustified(28)
                                      + u"</N>"_s);
    EXPECT_EQ(l.at(l.size() - 3), u"<n>"_s + QString(44, u'-') + u"</N>"_s);
    EXPECT_EQ(l.at(l.size() - 4), u"<n>"_s + QString(44, u'-') + u"</N>"_s) << "the headings, then no item";

    // Both tables lose their rows for company 1: with the requisition lines alone removed, the
    // separation would be read from the order lines.
    db().command(u"DELETE FROM T_ITSRQV WHERE NRVEN_V = ? AND CDEMP = 1"_s, {m_pedido});
    db().command(u"DELETE FROM T_ITSVEN WHERE NRVEN_IV = ? AND CDEMP_IV = 1"_s, {m_pedido});
    // No paper is an empty optional, which is distinct from the paper with 0 items above.
    EXPECT_FALSE(LerSeparacao(db(), a, m_pedido, 1));
    Impressoras impressoras;
    AmbienteDeImpressao soSeparacao = a;
    // The other locations still have lines, so their requisitions are switched off to leave the
    // missing separation as the only thing tried.
    soSeparacao.impreqentlojas = u"N"_s;
    imprimir_req(db(), soSeparacao, m_pedido, 1, 0, impressoras.destinos());
    EXPECT_TRUE(impressoras.papeis.isEmpty());
    // A separation that does not exist is passed over in silence and is not reported as a failure.
    EXPECT_TRUE(impressoras.avisos.isEmpty());
}

// A paper that cannot be read: in 80 columns each routine's failure is told
// on its own and the entry returns; in 40 columns the error reaches the
// caller after the requisitions were tried.
TEST_P(ImpressosDaSeparacaoTest, APaperThatCannotBeReadIsToldIn80ColumnsAndPassedOnIn40)
{
    // Without the stock table the queries that look up storage places fail, which makes the
    // reading break before anything reaches a printer.
    db().command(u"ALTER TABLE T_SALDOIT RENAME TO T_SALDOIT_FORA"_s);
    Impressoras de80;
    EXPECT_NO_THROW(imprimir_req(db(), ambiente(Modo80), m_pedido, 1, 0, de80.destinos()));
    // One message per routine and not per paper: the reading fails before the requisitions are
    // split by location, so there is a single message for the two.
    EXPECT_EQ(de80.avisos, QStringList({u"Falha ao imprimir a separação 80 Colunas"_s,
                                         u"Falha ao imprimir a requisição 80 Colunas"_s}));
    EXPECT_TRUE(de80.papeis.isEmpty());
    Impressoras de40;
    // No message is expected in this mode, so the exception is the only sign the caller gets and
    // it has to deal with it.
    EXPECT_THROW(imprimir_req(db(), ambiente(Modo40), m_pedido, 1, 0, de40.destinos()), Error);
    EXPECT_TRUE(de40.papeis.isEmpty());
    EXPECT_TRUE(de40.avisos.isEmpty()) << "no printer failure is told for it";
    // Restores the table for whatever uses the database next. The checks in between are EXPECT and
    // not ASSERT, so a failed one does not return before this point.
    db().command(u"ALTER TABLE T_SALDOIT_FORA RENAME TO T_SALDOIT"_s);
}

// The screens hand the papers the main form's destinations: the 40-column
// papers reach the data module's receipt printer at the company's port, and
// nothing is told; without a receipt printer in the data module the user is
// told the error and that the printer is off.
TEST_P(ImpressosDaSeparacaoTest, TheMenusFortyColumnPapersReachTheDataModulesReceiptPrinter)
{
    ContextoDeTeste contexto{m_relogio};
    ConectarComoCaixa(contexto, info());
    // The port is set on the company before the environment is built below, as that is where the
    // environment takes its printer from.
    contexto.empresa.SetIMPEXPED(u"EXP1"_s);
    DialogosDeTeste dialogos(contexto);
    const AmbienteDeImpressao a = AmbienteDoMenu(contexto, Modo40);
    ASSERT_EQ(a.impexped, u"EXP1"_s);
    DialogSink caixas;
    // The dialogs are answered with OK and their texts kept, so the messages meant for the user
    // can be counted and compared.
    caixas.setDefaultAnswer(u"OK"_s);
    {
        SCOPED_TRACE("no receipt printer in the data module");
        imprimir_req_40(db(), a, m_pedido, 1, 0, DestinosDoMenu(contexto));
        // Two requisitions with two messages each, the error and the notice that the printer is
        // off. The first failure did not stop the second paper.
        ASSERT_EQ(caixas.texts().size(), 4) << caixas.texts().join(u" | "_s).toStdString();
        EXPECT_TRUE(caixas.texts().at(0).startsWith(u"Erro: "_s));
        EXPECT_EQ(caixas.texts().at(1), u"Impressora Expedicao Desligada!"_s);
    }
    auto impressoras = std::make_shared<Impressoras>();
    contexto.dm.DefinirImpressao(impressoras);
    // Drops the four messages of the first part, so the final check sees only what the printing
    // with a receipt printer installed has told.
    caixas.clear();
    // The destinations are asked for again at each call, after the printer was put into the data
    // module, and are not kept from the failing part above.
    imprimir_sep_40(db(), a, m_pedido, 1, 0, DestinosDoMenu(contexto));
    imprimir_req_40(db(), a, m_pedido, 1, 0, DestinosDoMenu(contexto));
    EXPECT_EQ(impressoras->papeis,
              QStringList({u"cupom EXP1: SEPARACAO / VENDAS"_s, u"cupom EXP1: REQUISICAO P/LOJA: NORTE"_s,
                           u"cupom EXP1: REQUISICAO P/LOJA: SUL"_s}));
    // An empty list means that the same calls that failed before now end without a single dialog.
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    EsquecerConfiguracaoDeConexao();
}

// Without this instantiation the TEST_P bodies above would compile but not run.
VX_DB_TEST_SUITE(ImpressosDaSeparacaoTest);

} // namespace
} // namespace vx::test
