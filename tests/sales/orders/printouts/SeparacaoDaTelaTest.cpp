// The order screen's own picking papers: the separation with the other
// locations' requisitions in one text, the remote separations, and the
// immediate-delivery paper with its receipt declaration, each written
// straight to its printer path.

#include "tests/sales/orders/printouts/PedidoDeTeste.h"

#include "core/db/Session.h"
#include "core/shell/ImpressaoDeTexto.h"
#include "core/util/Error.h"
#include "sales/orders/printouts/SeparacaoDaTela.h"
#include "sales/orders/printouts/TextoDasImpressoes.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace vx::sales::impressos;

namespace vx::test {
namespace {

// Each paper summed up as its printer and the titles in it, in order.
QString resumo(const PapelDaTela &p)
{
    // Control codes are taken out of each line first, because a title can be preceded by them and
    // startsWith would then miss it. A paper that joins several texts gives several titles: "EXP1:
    // SEPARACAO, NORTE, SUL" is one paper with three.
    QStringList titulos;
    // The line is taken by value on purpose: remove() edits the string, and the paper passed in
    // has to stay as it was.
    for (QString l : p.linhas) {
        l.remove(SI).remove(SO).remove(DC2);
        if (l.startsWith(u"SEPARACAO / VENDAS"_s))
            titulos << u"SEPARACAO"_s;
        else if (l.startsWith(u"REQUISICAO P/LOJA: "_s))
            titulos << l.mid(19);
        else if (l.startsWith(u"ENTREGA IMEDIATA"_s))
            titulos << u"IMEDIATA"_s;
    }
    // A paper with no recognised title still yields its printer followed by an empty list, so it
    // shows up as a difference instead of vanishing.
    return p.porta + u": "_s + titulos.join(u", "_s);
}

// Keeps the order of the papers, so comparing the result with a list checks the printing order as
// well as the contents.
QStringList resumos(const QList<PapelDaTela> &papeis)
{
    QStringList r;
    for (const PapelDaTela &p : papeis)
        r << resumo(p);
    return r;
}

// What each port got, as the printer reads it.
struct Portas final : shell::IPortaDeImpressao
{
    bool GravarDestinoEmArquivo(const QString &, const QString &, bool) override { return false; }
    // Throws before recording, so enviado holds just the papers that got through. The order of the
    // entries is the order of writing.
    void Enviar(const QString &porta, const QByteArray &bytes) override
    {
        if (porta == falhar)
            throw Error(u"porta fechada"_s);
        enviado << qMakePair(porta, bytes);
    }
    // The port that refuses. While it is unset it is a null QString, which compares equal to an
    // empty port name but to no named printer.
    QString falhar;
    QList<QPair<QString, QByteArray>> enviado;
};

class SeparacaoDaTelaTest : public PedidoDeTeste
{
protected:
    // Reads the order from the database at each call, so a change made by entrega() or by a direct
    // UPDATE counts only for calls made after it. BALCAO-3 is the terminal name that the footers
    // are expected to show.
    OrdemDaTela ordem() { return LerOrdemDaTela(db(), m_pedido, 1, u"BALCAO-3"_s); }
    void entrega(const char *tpent)
    {
        db().command(u"UPDATE T_VENDAS SET TPENT = ? WHERE NRVEN_V = ?"_s, {QString::fromLatin1(tpent), m_pedido});
    }
    // Built while the fixture object is constructed, before SetUp runs. googletest makes a new
    // fixture for each test, so settings changed in one test do not reach another, but within a
    // test they last from one case to the next.
    AmbienteDeImpressao a = ambiente(Modo80);
};

TEST_P(SeparacaoDaTelaTest, SeparationAndRequisitionsFollowTheSettingsAndTheDeliveryKind)
{
    // The delivery kind picks the printer and decides whether the own separation prints: "E" goes
    // to EXP1, "I" to IMED1, and "J" drops the separation but keeps the requisitions. The remote
    // separations come as papers of their own before the joined text, and the requisitions-only
    // setting suppresses them even when they are switched on.
    const struct
    {
        const char *nome, *tpent, *somenteReq, *remotas;
        QStringList esperado;
    } casos[] = {
        {"to deliver: one text at the expedition printer", "E", "N", "N", {u"EXP1: SEPARACAO, NORTE, SUL"_s}},
        {"requisitions only", "E", "S", "N", {u"EXP1: NORTE, SUL"_s}},
        {"already handed over: the requisitions still print", "J", "N", "N", {u"EXP1: NORTE, SUL"_s}},
        {"immediate: the immediate-delivery printer", "I", "N", "N", {u"IMED1: SEPARACAO, NORTE, SUL"_s}},
        {"remote separations first, each at its location's printer", "E", "N", "S",
         {u"EXP2: SEPARACAO"_s, u"EXP5: SEPARACAO"_s, u"EXP1: SEPARACAO, NORTE, SUL"_s}},
        {"requisitions only: no remote separation", "E", "S", "S", {u"EXP1: NORTE, SUL"_s}},
    };
    // The environment is shared by the cases, so both settings are written anew in each round;
    // leaving one out would carry over the value of the case before.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        entrega(c.tpent);
        a.impsomentereq = QString::fromLatin1(c.somenteReq);
        a.impdeprem = QString::fromLatin1(c.remotas);
        EXPECT_EQ(resumos(PapeisDaSeparacaoDaTela(db(), a, ordem())), c.esperado);
    }
}

TEST_P(SeparacaoDaTelaTest, TheSeparationsLinesAreLaidOutColumnByColumn)
{
    const QList<PapelDaTela> papeis = PapeisDaSeparacaoDaTela(db(), a, ordem());
    // Has to be an ASSERT, since first() must not be called on an empty list. A single paper also
    // shows that the fixture's settings leave the remote separations off.
    ASSERT_EQ(papeis.size(), 1);
    const QStringList &l = papeis.first().linhas;
    const QString numero = zeros(m_pedido, 6);
    const QString esc = QString(QChar(27));
    // The codes are spelled out by number instead of through the SI, SO and DC2 constants that
    // resumo() uses, so a changed constant would make these comparisons fail.
    const QString si = QString(QChar(15)), so = QString(QChar(14)), dc2 = QString(QChar(18)), tab = QString(QChar(9));
    // indexOf matches whole lines here, so any difference in the title gives -1 and stops the test
    // at the next check. The later offsets all count from this position.
    const qsizetype titulo = l.indexOf(si + so + u"SEPARACAO / VENDAS: "_s + numero + u" (ENTREGAR)  ANA PAULA DE OLIVEIRA"_s);
    ASSERT_EQ(titulo, 3) << "three blank lines before it";
    // The leading lines hold one blank each and are not empty strings, unlike the lines that close
    // the paper.
    EXPECT_EQ(l.mid(0, 3), QStringList(3, u" "_s));
    // The order's own delivery address, with no phones.
    EXPECT_EQ(l.mid(titulo + 1, 8),
              QStringList({QString(),
                           dc2 + si + u"CLIENTE :JOSE DA SILVA"_s + QString(48, u' ') + u" COD.55"_s,
                           u"         AV SETE DE SETEMBRO 3000 BLOCO B, REBOUCAS"_s,
                           u"         CURITIBA, PR FONE: , "_s,
                           u"Complemento: FUNDOS"_s,
                           u"Ponto de Ref. :AO LADO DA PADARIA"_s,
                           u"         LIGAR ANTES DE ENTREGAR"_s,
                           QString()}));
    EXPECT_EQ(l.at(titulo + 9), si + u"EMP ITEM        QTDE UND DESCRICAO"_s + tab + tab + tab + u"   "_s + tab + tab + u"    "_s
                                    + tab + u"      PRECO      FABRICANTE "_s + tab + u"    LOCAL DE ESTOQUE"_s);
    EXPECT_EQ(l.at(titulo + 10), si + u"COD. FABRICANTE"_s);
    EXPECT_EQ(l.at(titulo + 11), QString(136, u'-'));
    // The hammer, its complement in italics; the kit, whose empty column still
    // gives a complement line (only "-" stands for none); not the cement,
    // handed over at once.
    EXPECT_EQ(l.at(titulo + 12), u"001 10      "_s + u"       2  UN "_s + u"MARTELO UNHA 27MM"_s + QString(44, u' ') + u" 35,5    "_s
                                     + u" TRAMONTINA"_s + QString(8, u' ') + u" A1-P2"_s + QString(13, u' '));
    EXPECT_EQ(l.at(titulo + 13), esc + u"4"_s + QString(23, u' ') + u"CABO FIBRA"_s + esc + u"5"_s);
    EXPECT_TRUE(l.at(titulo + 14).startsWith(u"001 20      "_s + u"       1  KT KIT PORTAO"_s));
    EXPECT_EQ(l.at(titulo + 15), esc + u"4"_s + QString(23, u' ') + esc + u"5"_s);
    EXPECT_EQ(l.at(titulo + 16), QString(136, u'-'));
    // The count is of goods, not of printed lines: the hammer and the kit make 2, although their
    // complements take a line each.
    EXPECT_EQ(l.at(titulo + 17), u"ITENS: 2         DATA: 25/03/2024 10:31:05          TERMINAL: BALCAO-3"_s);
    // Then the first requisition with its location's address and heading B.
    const qsizetype norte = l.indexOf(si + so + u"REQUISICAO P/LOJA: NORTE"_s);
    // The footer stands at titulo + 17, so three lines separate it from the first requisition,
    // which is part of the same text and not a new paper.
    ASSERT_EQ(norte, titulo + 21);
    EXPECT_EQ(l.at(norte + 1), dc2 + u"ENDERECO: AV BRASIL, BOA VISTA, Fone: 30001111"_s);
    EXPECT_EQ(l.at(norte + 2), si + so + u"DE VENDAS PEDIDO NR: "_s + numero + u" (ENTREGAR )"_s);
    EXPECT_EQ(l.at(norte + 11), si + u"EMP ITEM        QTDE UND DESCRICAO"_s + tab.repeated(5) + QString(13, u' ')
                                    + u"PRECO         FABRICANTE "_s + tab + u"    LOCAL EST"_s);
    // The rules of the requisition are 138 characters wide against 136 in the separation. Code
    // that looks for a rule by its exact text therefore finds those of one part only.
    EXPECT_EQ(l.at(norte + 12), QString(138, u'-'));
    // A description of more than 60 characters is cut to 60.
    EXPECT_EQ(l.at(norte + 13).mid(25, 62), u"TINTA ACRILICA FOSCA BRANCO NEVE 18 LITROS RENDE ATE 380 M2 "_s + u"  "_s);
    EXPECT_EQ(l.mid(l.size() - 15), QStringList(15, QString()));
}

TEST_P(SeparacaoDaTelaTest, AnOwnLocationWithNothingToSeparateDoesNotCancelTheOthersPapers)
{
    // Every own line handed over at once, the order not being immediate.
    db().command(u"UPDATE T_ITSVEN SET ENTIMED_SN = 'S' WHERE NRVEN_IV = ? AND CDEMP_IV = 1"_s, {m_pedido});
    // With the remote separations on, the test can show both effects at once: the joined text at
    // EXP1 loses its own separation and keeps the requisitions, while the papers for EXP2 and EXP5
    // still come first.
    a.impdeprem = u"S"_s;
    EXPECT_EQ(resumos(PapeisDaSeparacaoDaTela(db(), a, ordem())),
              QStringList({u"EXP2: SEPARACAO"_s, u"EXP5: SEPARACAO"_s, u"EXP1: NORTE, SUL"_s}));
}

TEST_P(SeparacaoDaTelaTest, ImmediateDeliveryPaperAndTheOtherLocationsAtTheirOwnPrinters)
{
    // Here the requisitions are papers of their own, sent to the printer of the location that
    // supplies the goods. For an immediate order the location also gets its separation, right
    // after its requisition and before the next location's papers.
    const struct
    {
        const char *nome, *tpent;
        QStringList esperado;
    } casos[] = {
        {"to deliver", "E", {u"IMED1: IMEDIATA"_s, u"EXP2: NORTE"_s, u"EXP5: SUL"_s}},
        {"immediate: each location's separation after its requisition", "I",
         {u"IMED1: IMEDIATA"_s, u"EXP2: NORTE"_s, u"EXP2: SEPARACAO"_s, u"EXP5: SUL"_s, u"EXP5: SEPARACAO"_s}},
        {"already handed over: nothing", "J", {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        entrega(c.tpent);
        EXPECT_EQ(resumos(PapeisDaEntregaImediata(db(), a, ordem())), c.esperado);
    }
    // The last case left the order as "J", which yields no papers at all, so first() below would
    // have nothing to return. Going back to "E" makes the immediate paper the first one.
    entrega("E");
    // The lines are copied, because the list of papers is a temporary that is gone at the end of
    // this statement and a reference into it would dangle.
    const QStringList l = PapeisDaEntregaImediata(db(), a, ordem()).first().linhas;
    // The cement, handed over at once, is the only item; then the declaration and the signature.
    const qsizetype fim = l.indexOf(u"ITENS: 1         DATA: 25/03/2024 10:31:05          TERMINAL: BALCAO-3"_s);
    // Guards the offsets that follow: indexOf gives -1 for a missing footer, and fim - 3 would
    // then be outside the list.
    ASSERT_GT(fim, 0);
    EXPECT_TRUE(l.at(fim - 3).startsWith(u"001 30      "_s + u"       3  SC CIMENTO CP II 50KG"_s));
    EXPECT_EQ(l.at(fim - 2), QString(23, u' ')) << "no italics on this paper";
    EXPECT_EQ(l.at(fim - 1), QString(138, u'-'));
    // The declaration carries 10:30:00 and the footer 10:31:05, so the two times must not be
    // filled from the same value.
    EXPECT_EQ(l.at(fim + 4), u"Declaro que recebi o material acima em perfeito estado em: DATA: 25/03/2024 10:30:00"_s);
    EXPECT_EQ(l.at(fim + 9), QString(41, u' ') + QString(36, u'_'));
    EXPECT_EQ(l.at(fim + 10), QString(56, u' ') + u"Assinatura  "_s);
    // The signature caption is at fim + 10, which leaves eleven further lines to the end of the
    // paper.
    EXPECT_EQ(l.size(), fim + 22);
}

TEST_P(SeparacaoDaTelaTest, EachPaperIsWrittenOnItsOwnAndAFailingPrinterIsTold)
{
    entrega("I");
    Portas portas;
    portas.falhar = u"IMED1"_s;
    QStringList avisos;
    // An immediate order gives five papers, the first for IMED1. That one throws and gives a
    // single message, and the four for EXP2 and EXP5 go on.
    EscreverPapeisDaTela(PapeisDaEntregaImediata(db(), a, ordem()), portas, [&](const QString &m) { avisos << m; });
    EXPECT_EQ(avisos, QStringList{u"Impressora Imediata Desligada!"_s});
    ASSERT_EQ(portas.enviado.size(), 4) << "the other papers are still written";
    EXPECT_EQ(portas.enviado.at(0).first, u"EXP2"_s);
    // A reference into the list, so it is valid only until enviado is cleared below; both checks
    // on the bytes have to come before that.
    const QByteArray &bytes = portas.enviado.at(0).second;
    // The literal is split after \x12 because a hexadecimal escape takes as many hex digits as
    // follow it, and the E of ENDERECO would be read as one.
    EXPECT_TRUE(bytes.startsWith("\r\n\r\n\r\n\x0f\x0eREQUISICAO P/LOJA: NORTE\r\n\x12" "ENDERECO: "));
    EXPECT_TRUE(bytes.endsWith("\r\n\r\n\x1bm\r\n\x1bw"));

    portas.enviado.clear();
    avisos.clear();
    entrega("E");
    a.impdeprem = u"S"_s;
    portas.falhar = u"EXP2"_s;
    EscreverPapeisDaTela(PapeisDaSeparacaoDaTela(db(), a, ordem()), portas, [&](const QString &m) { avisos << m; });
    EXPECT_EQ(avisos, QStringList{u"Impressora de Expedição desligada!"_s});
    // Three papers are due, for EXP2, EXP5 and EXP1. With the first one refused, EXP5 is at index
    // 0 and the joined text at index 1.
    ASSERT_EQ(portas.enviado.size(), 2);
    EXPECT_EQ(portas.enviado.at(1).first, u"EXP1"_s);
}

// The customer's registered delivery address and phones when the order has
// none of its own; the complement rule with the flag clear (an empty serial
// column gives no line); the order lines read directly when the order has
// no requisition line; and the items by storage address with ORDSEPREG "N".
TEST_P(SeparacaoDaTelaTest, AddressComplementsSecondFormAndStorageOrder)
{
    db().command(u"DELETE FROM T_ENDENT WHERE NRVEN = ? AND CDEMP = 1"_s, {m_pedido});
    db().command(u"UPDATE T_CLI SET ENDENT = 'RUA DAS PALMEIRAS 50', BAIENT = 'BATEL', CIDENT = 'CURITIBA', "
                 "ESTENT = 'PR', COMENT = 'APTO 12' WHERE CDCLI = 55"_s);
    // Gives the kit a storage address that sorts before the hammer's A1-P2, so sorting by address
    // reverses the two and the result cannot be mistaken for the order by line.
    db().command(u"UPDATE T_SALDOIT SET ENDEST = 'A0-INICIO' WHERE CDITEM = 20 AND CDEMP = 1"_s);
    const QString si = QString(QChar(15)), dc2 = QString(QChar(18));
    // Returns the first 11 characters of each line between the first two 136-wide rules, trimmed.
    // An item gives "001 10"; a complement line gives just the escape code and the 4, since the
    // blanks after them are trimmed away and ESC does not count as white space.
    const auto itensDaSeparacao = [&](const QStringList &l) {
        QStringList codigos;
        const qsizetype inicio = l.indexOf(QString(136, u'-'));
        for (qsizetype i = inicio + 1; i < l.size() && l.at(i) != QString(136, u'-'); ++i)
            codigos << l.at(i).left(11).trimmed();
        return codigos;
    };
    const struct
    {
        const char *caso, *complemento, *ordem;
        bool semRequisicoes;
        QStringList itens;
    } casos[] = {
        // The requisition lines name the goods: the kit's raw materials have none.
        {"serial column holds complements", "S", "S", false, {u"001 10"_s, u"\x1b" "4"_s, u"001 20"_s, u"\x1b" "4"_s}},
        {"flag clear: only a filled serial column", "N", "S", false, {u"001 10"_s, u"\x1b" "4"_s, u"001 20"_s}},
        {"by storage address", "N", "N", false, {u"001 20"_s, u"001 10"_s, u"\x1b" "4"_s}},
        // Read directly, the order lines bring the raw materials too.
        {"no requisition line: the order lines", "N", "S", true, {u"001 10"_s, u"\x1b" "4"_s, u"001 20"_s, u"001 21"_s, u"001 22"_s}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // The rows are deleted for good within the test, so this case must stay last: any case
        // after it would also read the order lines directly.
        if (c.semRequisicoes)
            db().command(u"DELETE FROM T_ITSRQV WHERE NRVEN_V = ?"_s, {m_pedido});
        a.itemcomple = QString::fromLatin1(c.complemento);
        a.ordsepreg = QString::fromLatin1(c.ordem);
        const QList<PapelDaTela> papeis = PapeisDaSeparacaoDaTela(db(), a, ordem());
        ASSERT_EQ(papeis.size(), 1);
        const QStringList &l = papeis.first().linhas;
        // Three blank lines, the title and an empty line come first, so the customer is at index
        // 5. The phones appear here as plain digits joined by a comma.
        EXPECT_EQ(l.mid(5, 3), QStringList({dc2 + si + u"CLIENTE :JOSE DA SILVA"_s + QString(48, u' ') + u" COD.55"_s,
                                            u"         RUA DAS PALMEIRAS 50, BATEL"_s,
                                            u"         CURITIBA, PR FONE: 999887766, 988776655"_s}));
        EXPECT_EQ(l.at(8), u"Complemento: APTO 12"_s);
        EXPECT_EQ(l.at(9), u"Ponto de Ref. :PERTO DA IGREJA"_s);
        EXPECT_EQ(itensDaSeparacao(l), c.itens);
    }
}

// The order's observation: an empty one gives the separation no line and
// the requisition a line of nine blanks; one of a single blank gives the
// requisition none.
TEST_P(SeparacaoDaTelaTest, TheObservationLineOfTheSeparationAndOfTheRequisition)
{
    // A null expected text means that no observation line is due. For the separation the entry
    // then matches the empty line that closes the address block; a blank of its own gives ten
    // blanks, nine of indent and the one stored.
    const struct
    {
        const char *obs;
        QString naSeparacao, naRequisicao;
    } casos[] = {
        {"", QString(), QString(9, u' ')},
        {" ", QString(10, u' '), QString()},
        {"LIGAR ANTES", u"         LIGAR ANTES"_s, u"         LIGAR ANTES"_s},
    };
    const QString si = QString(QChar(15)), so = QString(QChar(14));
    for (const auto &c : casos) {
        SCOPED_TRACE(c.obs);
        db().command(u"UPDATE T_VENDAS SET OBSVEN_V = ? WHERE NRVEN_V = ?"_s, {QString::fromLatin1(c.obs), m_pedido});
        const QList<PapelDaTela> papeis = PapeisDaSeparacaoDaTela(db(), a, ordem());
        ASSERT_EQ(papeis.size(), 1);
        const QStringList &l = papeis.first().linhas;
        // The reference line occurs in the separation and again in the requisition, and indexOf
        // finds the first. The requisition is therefore checked by its distance from its own
        // title.
        const qsizetype separacao = l.indexOf(u"Ponto de Ref. :AO LADO DA PADARIA"_s);
        ASSERT_GT(separacao, 0);
        EXPECT_EQ(l.at(separacao + 1), c.naSeparacao);
        // Only when an observation was printed is the closing empty line one further down; without
        // one, the check above has already covered it.
        if (!c.naSeparacao.isEmpty())
            EXPECT_EQ(l.at(separacao + 2), QString());
        const qsizetype norte = l.indexOf(si + so + u"REQUISICAO P/LOJA: NORTE"_s);
        ASSERT_GT(norte, separacao);
        EXPECT_EQ(l.at(norte + 8), u"Ponto de Ref. :AO LADO DA PADARIA"_s);
        EXPECT_EQ(l.at(norte + 9), c.naRequisicao);
        if (!c.naRequisicao.isEmpty())
            EXPECT_EQ(l.at(norte + 10), QString());
    }
}

// TEST_P only defines the tests. googletest runs them through an instantiation of the suite, so a
// suite without one would test nothing.
VX_DB_TEST_SUITE(SeparacaoDaTelaTest);

} // namespace
} // namespace vx::test
