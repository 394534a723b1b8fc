/*
 * Checks how entry notes are recorded and deleted, against the test database. A column check first
 * ties the header entity to the known list of inputs; the database tests then insert notes and
 * lines through the production functions and read the tables back. Deletion is followed through to
 * stock balances, purchase order quantities and stock movements. The failure tests commit after
 * the exception on purpose, so that a half-done change would show up in the row counts.
 */
#include "core/dm/NotasDeEntrada.h"
#include "core/db/Session.h"
#include "core/entities/TT_ITPDC.h"
#include "core/entities/TT_PDC.h"
#include "core/orm/SimpleDAO.h"
#include "core/procedures/ReceiptLines.h"
#include "tests/core/procedures/ProcedureFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace vx;

namespace {

// The inputs of the entry note's procedure (the order of the original call;
// here they go by name).
const char *const NoteInputs[] = {
    "empent", "empfat", "obscmp", "dtReq", "CodTrs", "CodFor", "StaReq", "DtSta", "UsuSta", "tpfre", "vlFre",
    "vlAva", "totpro", "vlDesc", "totnf", "fPgto", "prvFat", "CFOP", "vlIcms", "vlIPI", "prvEnt", "Dtche",
    "nrNFC", "suframa", "icmsvenda", "piscofins", "impRenda", "pesobr", "contSocial", "confre", "obs2", "obs3",
    "substrib", "despesas", "icmsNtf", "credicms", "credfre", "custoop", "AdicDesc", "Percfrete", "TribFed",
    "impNFE", "TotalProSub", "despesas2", "serie", "modelo", "baseCalc", "BCOutras", "Aliq", "pedcmp", "jaform",
    "cdemp", "empfor", "idnfe", "emprec", "TransfSN", "ModCte", "SerCte", "SubSerCte", "DtEmiCte", "IDCTe",
    "EmpTrs", "CFOPTrs", "VL_ABAT_NT", "DescPisCof", "MatUsoCons", "natOp", "tpNF", "idDest", "tpImp", "tpEmis",
    "cDV", "finNFe", "indFinal", "indPres", "xJust", "vBC", "vICMS", "vICMSDeson", "vFCP", "vBCST", "vST",
    "vFCPST", "vFCPSTRet", "vProd", "vFrete", "vSeg", "vDesc", "vII", "vIPI", "vIPIDevol", "vPIS", "vCOFINS",
    "vOutro", "vNF", "modFrete", "CRT", "VLTotConFre", "CMunOrigConFre", "CMunDestConFre", "DTChegConFre",
    "CredIcmsConFre", "COD_SIT", "VL_DOC", "VL_MERC", "VL_BC_ICMS", "VL_ICMS", "VL_BC_ICMS_ST", "VL_ICMS_ST",
    "VL_IPI", "VL_PIS", "VL_COFINS", "VL_PIS_ST", "VL_COFINS_ST", "COMP", "NUMNF", "DTEMI", "VLCONT", "BCALC",
    "OUTRAS", "ISENTAS", "VLNOTIFICACAOST", "ESTFOR", "CGCFOR", "IEFOR", "OBS", "ESP", "STATUS", "VLSEGURO",
    "VLFRETE", "CODERRO", "DTENT", "HOSTNAME", "VlrNtf",
};

// Compares names as sorted lower-case lists, so neither column order nor letter case matters. A
// name missing, added or repeated on one side still makes the lists differ, since duplicates are
// kept.
TEST(EntryNoteInputs, AreEveryColumnOfTheHeaderButItsNumber)
{
    std::vector<std::string> written, expected;
    // The generated number has to drop out through isWritten, because the input list has no entry
    // for it.
    for (const orm::ColumnDef &c : TT_PDC::definition().columns)
        if (c.isWritten())
            written.push_back(c.propertyName().toLower().toStdString());
    for (const char *n : NoteInputs)
        expected.push_back(QString::fromLatin1(n).toLower().toStdString());
    std::sort(written.begin(), written.end());
    std::sort(expected.begin(), expected.end());
    // The size is checked apart from the names, so an accidental edit of the list itself is
    // noticed too.
    EXPECT_EQ(expected.size(), 134u);
    EXPECT_EQ(written, expected);
}

// A value for each column that the column keeps exactly.
QVariant sampleValue(const orm::ColumnDef &c, int i)
{
    // Values depend on the column index, so two columns swapped on the way to the database would
    // normally be seen. Index 27 gives the text B27, the amount 27.25, the number 27.5 or the date
    // 2024-01-28 at 08:27:30.
    switch (c.type) {
    case orm::ValueType::String: {
        const QString text = QStringLiteral("%1%2").arg(QChar(u'A' + i % 26)).arg(i);
        // Text is cut to the column's length so that it fits: in a column of length 1, B27 is
        // stored as B. Short columns 26 places apart therefore share a value.
        return c.sql.length > 0 ? text.left(c.sql.length) : text;
    }
    case orm::ValueType::Currency:
        return QVariant::fromValue(Currency::fromInt(i) + *Currency::parseInvariant(QStringLiteral("0.25")));
    case orm::ValueType::Double:
    case orm::ValueType::Real:
        return double(i) + 0.5;
    case orm::ValueType::DateTime:
        // The remainder keeps the minute valid for indexes of 60 and above, and whole seconds
        // leave no fraction for a column to round.
        return QDateTime(QDate(2024, 1, 1).addDays(i), QTime(8, i % 60, 30));
    default:
        // The added one keeps the first column's value from being zero, which could pass for a
        // field that was never set.
        return i + 1;
    }
}

// Turns a value into text so that an entity's field and the one read back compare by content.
// Dates are compared down to the second and amounts by their invariant text.
QString shown(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (v.typeId() == qMetaTypeId<Currency>())
        return v.value<Currency>().toInvariantString();
    return v.toString();
}

class EntryNoteTest : public test::ProcedureTest
{
protected:
    // Records one receipt line for company 1 through the production procedure and returns that
    // procedure's result. The tests here call it inside an open transaction, after the note it
    // belongs to exists.
    int line(int nrreq, int cditem, double qtsol, const char *status = "E")
    {
        TT_ITPDC l;
        l.SetNRREQ(nrreq);
        l.SetCDEMP(1);
        l.SetCDITEM(cditem);
        l.SetEMPITEM(1);
        l.SetEMPREC(1);
        l.SetQTSOL(qtsol);
        l.SetSTATUS(QString::fromLatin1(status));
        return procedures::GravarItemDoRecebimento(db(), l);
    }
    // Records a header and returns the number it was given. Order 40 links the note to the
    // purchase order lines a test inserts, and 77 is the value later expected in CLIFOR of the
    // stock movements.
    int note(const char *invoice, const char *status)
    {
        TT_PDC h;
        h.SetnrNFC(QString::fromLatin1(invoice));
        h.SetStaReq(QString::fromLatin1(status));
        h.SetCFOP(QStringLiteral("1102"));
        h.Setcdemp(1);
        h.Setpedcmp(40);
        h.SetCodFor(77);
        return InserirNotaDeEntrada(db(), h).NrReq();
    }
};

TEST_P(EntryNoteTest, TheSameEntityComesBackWithOnlyItsNumberAndEveryColumnIsStored)
{
    TT_PDC nota;
    const orm::TableDef &def = TT_PDC::definition();
    // Fields that are not written keep their defaults, so the number can only come from the
    // insert.
    for (int i = 0; i < def.columnCount(); ++i)
        if (def.columns[std::size_t(i)].isWritten())
            nota.setField(i, sampleValue(def.columns[std::size_t(i)], i));
    // The insert works on the entity itself, so a copy is needed to tell whether it changed
    // anything besides the number.
    const TT_PDC before = nota;
    Transaction tx(db());
    TT_PDC &returned = InserirNotaDeEntrada(db(), nota);
    tx.commit();
    // Addresses are compared because the caller must get its own object back, not an equal copy.
    EXPECT_EQ(&returned, &nota);
    EXPECT_GT(nota.NrReq(), 0);
    orm::DaoCore dao(orm::TSimpleQuery::New(db()), def);
    TT_PDC stored;
    ASSERT_TRUE(dao.findByKey(nota.NrReq(), stored));
    for (int i = 0; i < def.columnCount(); ++i) {
        const QString name = def.columns[std::size_t(i)].propertyName();
        // The number is the one field meant to differ from the copy, and it was checked above.
        if (def.columns[std::size_t(i)].isAutoInc())
            continue;
        EXPECT_EQ(shown(nota.field(i)).toStdString(), shown(before.field(i)).toStdString()) << name.toStdString();
        EXPECT_EQ(shown(stored.field(i)).toStdString(), shown(before.field(i)).toStdString()) << name.toStdString();
    }
}

TEST_P(EntryNoteTest, ANoteThatCannotBeRecordedKeepsItsNumberAndLeavesNoRow)
{
    // The failure is tied to CodFor 66, the value this note carries, so it strikes at the header's
    // insert.
    injectFailure(QStringLiteral("T_PDC"), QStringLiteral("INSERT"), QStringLiteral("NEW.CodFor = 66"));
    TT_PDC nota;
    // A number set beforehand makes any change by the failed insert visible, which a default value
    // might hide.
    nota.SetNrReq(-1);
    nota.SetCodFor(66);
    {
        Transaction tx(db());
        EXPECT_THROW(InserirNotaDeEntrada(db(), nota), Error);
        // Committing instead of rolling back shows that the failed call itself leaves no row to be
        // kept.
        tx.commit();
    }
    EXPECT_EQ(nota.NrReq(), -1);
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_PDC")), 0);
}

// Product 10 has 20 in stock and product 20 has 10, as their totals say; the
// confirmed note brought 5 + 3 of 10 and 2 of 20 on purchase order 40.
TEST_P(EntryNoteTest, DeletingAConfirmedNoteTakesEachLinesStockBackOut)
{
    db().command(QStringLiteral("INSERT INTO T_CFOP (CDCFOP, MOVSN) VALUES ('1102', NULL)"));
    // The order lines start with nothing received, so what QTATE holds later comes from the lines
    // recorded below.
    db().command(QStringLiteral("INSERT INTO T_ITPEDCMP (NRREQ, CDITEM, EMPITEM, EMPREC, QTSOL, QTATE) "
                                "VALUES (40, 10, 1, 1, 12, 0), (40, 20, 1, 1, 4, 0)"));
    stockIn(1, 10, "20");
    stockIn(1, 20, "10");
    db().command(QStringLiteral("UPDATE T_ITENS SET SLDATUAL = 20 WHERE CDITEM = 10"));
    db().command(QStringLiteral("UPDATE T_ITENS SET SLDATUAL = 10 WHERE CDITEM = 20"));
    Transaction tx(db());
    const int confirmed = note("000123", "E");
    const int open = note("124", "A");
    line(confirmed, 10, 5);
    line(confirmed, 10, 3);
    line(confirmed, 20, 2);
    line(open, 10, 4);
    tx.commit();
    // 5 + 3 from the confirmed note and 4 from the open one make 12: recording a line counts it on
    // the purchase order even while its note is open.
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT QTATE FROM T_ITPEDCMP WHERE CDITEM = 10")), money("12"));

    Transaction del(db());
    ExcluirNotaDeEntrada(db(), QString::number(confirmed), QStringLiteral("1"), m_clock);
    // The blanks around the company number must not matter: this has to find the note of company
    // 1.
    ExcluirNotaDeEntrada(db(), QString::number(open), QStringLiteral(" 1 "), m_clock);
    del.commit();

    // The confirmed note takes out 5 + 3 of product 10, so 20 falls to 12, and 2 of product 20, so
    // 10 falls to 8. The open note's 4 must not be taken out, or product 10 would end at 8.
    EXPECT_EQ(balance(1, 10), money("12"));
    EXPECT_EQ(balance(1, 20), money("8"));
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT SLDATUAL FROM T_ITENS WHERE CDITEM = 10")), money("12"));
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT SLDATUAL FROM T_ITENS WHERE CDITEM = 20")), money("8"));
    // Of the 12 counted, the confirmed note's 8 come off and 4 remain after both deletions.
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT QTATE FROM T_ITPEDCMP WHERE CDITEM = 10")), money("4"))
        << "the open note's line stays counted until it is confirmed or goes";
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT QTATE FROM T_ITPEDCMP WHERE CDITEM = 20")), money("0"));
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_ITPDC")), 0);
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_PDC")), 0);

    // One expected outgoing movement, with the quantity and the two balances as they stood before
    // it.
    struct Return
    {
        int cditem;
        const char *qtde, *saldoant, *sldAntEmp;
    };
    // Balances run on from line to line: product 10 starts at 20, the first 5 leave 15 for the
    // next movement, and product 20 starts from its own 10. The rows are read in NRLAN order, so
    // the lines must also be returned in the order they were recorded.
    const Return returns[] = {{10, "5", "20", "20"}, {10, "3", "15", "15"}, {20, "2", "10", "10"}};
    QSqlQuery q = db().exec(QStringLiteral("SELECT CDITEM, QTDE, SALDOANT, SLDANTEMP, NUMDOC, CLIFOR FROM T_MOVEST "
                                           "WHERE ESPECIE = 'D' AND ST = 'S' ORDER BY NRLAN"));
    for (const Return &r : returns) {
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), r.cditem);
        EXPECT_EQ(Currency::fromVariant(q.value(1)), money(r.qtde));
        EXPECT_EQ(Currency::fromVariant(q.value(2)), money(r.saldoant));
        EXPECT_EQ(Currency::fromVariant(q.value(3)), money(r.sldAntEmp));
        // The invoice was given as 000123, and the movement holds it as the number 123.
        EXPECT_EQ(q.value(4).toInt(), 123);
        EXPECT_EQ(q.value(5).toInt(), 77);
    }
    // A fourth row would mean that the open note had moved stock as well.
    EXPECT_FALSE(q.next());
    q.finish();
}

TEST_P(EntryNoteTest, ANoteThatIsNotThereOrIsNotANumberIsRefusedAndNothingGoes)
{
    Transaction tx(db());
    const int nrreq = note("000123", "E");
    line(nrreq, 10, 5);
    tx.commit();
    // In turn: a note number that is not numeric, a company that is not numeric, a company the
    // note does not belong to, and a note number that was never given out.
    const std::pair<QString, QString> refused[] = {
        {QStringLiteral("12a"), QStringLiteral("1")},
        {QString::number(nrreq), QStringLiteral("x")},
        {QString::number(nrreq), QStringLiteral("2")},
        {QString::number(nrreq + 1), QStringLiteral("1")},
    };
    for (const auto &[number, company] : refused) {
        // Each attempt has its own transaction and commits after the refusal, so a line or header
        // deleted before the check failed would be missing from the counts below.
        Transaction attempt(db());
        EXPECT_THROW(ExcluirNotaDeEntrada(db(), number, company, m_clock), Error) << number.toStdString();
        attempt.commit();
    }
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_ITPDC")), 1);
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_PDC")), 1);
}

VX_DB_TEST_SUITE(EntryNoteTest);

} // namespace
